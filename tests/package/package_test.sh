#!/bin/sh
# package_test.sh CMAKE CPACK BUILD VERSION WEB_ARCHIVE_SCRIPT PROGRAM...
# (TORV_PYTHON_MODULE in the environment: the Python module's file name, when the
# tree builds it; TORV_PYTHON: the Python that imports it.)
# Makes the Debian packages of the tree BUILD with CPACK in a temporary folder, with
# a small web site folder to pack beside them, and checks what users get: torv (the
# programs) and, with the module, python3-torv (the module), each with its control
# fields, its file list and modes, lintian's verdict, its documents, its unpacked
# binaries (stripped, no run path, no build-tree path), and, unpacked alone, the
# programs run headless, frame for frame the same as the build tree's, and the module
# imported. `cmake --install` still installs what both packages hold. Nothing is
# installed into the machine.
set -eu
cmake=$1 cpack=$2 build=$3 version=$4 webScript=$5
shift 5
programs=$*

tmp=$(mktemp -d "${TMPDIR:-/tmp}/torv-package-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A web site folder as the browser build leaves it: files and a subfolder.
mkdir -p "$tmp/site/js"
echo '<!doctype html><title>TORV</title>' > "$tmp/site/index.html"
echo 'run();' > "$tmp/site/js/torv.js"

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" -D CPACK_TORV_WEB_SITE_DIR="$tmp/site" \
    > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)

# The packages made: torv, and python3-torv with the module; nothing else.
packages=torv
[ -n "${TORV_PYTHON_MODULE:-}" ] && packages="torv python3-torv"
for name in $packages; do echo "${name}_${version}_${arch}.deb"; done | sort > "$tmp/debs.expected"
ls "$tmp/out" | grep '\.deb$' | sort > "$tmp/debs" || true
diff "$tmp/debs.expected" "$tmp/debs" > "$tmp/debs.diff" || fail "packages (- missing, + extra): $(cat "$tmp/debs.diff")"

# The files of each package, without its documents.
for p in $programs; do
    echo "./usr/bin/$p"
    echo "./usr/share/applications/torv-$p.desktop"
    echo "./usr/share/man/man6/$p.6.gz"
done > "$tmp/torv.files"
echo ./usr/share/man/man6/torv.6.gz >> "$tmp/torv.files"
echo ./usr/lib/torv/modules/torv-window.so >> "$tmp/torv.files"
echo ./usr/share/icons/hicolor/scalable/apps/torv.svg >> "$tmp/torv.files"
[ -n "${TORV_PYTHON_MODULE:-}" ] && echo "./usr/lib/python3/dist-packages/$TORV_PYTHON_MODULE" > "$tmp/python3-torv.files"

# The package being checked, and its control fields.
deb=
field() { dpkg-deb -f "$deb" "$1"; }
expectField() {
    [ "$(field "$1")" = "$2" ] || fail "$name: $1 is '$(field "$1")', not '$2'"
}
expectDepends() {
    for dependency in "$@"; do
        field Depends | grep -qF "$dependency" || fail "$name: Depends '$(field Depends)' lacks $dependency"
    done
}

# checkPackage NAME SECTION: the checks every package passes; unpacks it alone into
# $tmp/NAME and sets deb and root. Its files: exactly $tmp/NAME.files and its own
# /usr/share/doc/NAME/{copyright,changelog.gz}, root's, 0755 for programs and
# folders, 0644 for the rest.
checkPackage() {
    name=$1
    deb="$tmp/out/${name}_${version}_${arch}.deb"
    root="$tmp/$name"
    expectField Package "$name"
    expectField Version "$version"
    expectField Architecture "$arch"
    expectField Section "$2"
    expectField Priority optional
    field Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' || fail "$name: Maintainer '$(field Maintainer)'"
    expectDepends libc6 libstdc++6
    dpkg-deb -I "$deb" | grep -q ' md5sums' || fail "$name: no md5sums"

    doc="./usr/share/doc/$name"
    { cat "$tmp/$name.files"; echo "$doc/copyright"; echo "$doc/changelog.gz"; } | sort > "$tmp/$name.expected"
    dpkg-deb -c "$deb" > "$tmp/$name.contents"
    awk '$1 !~ /^d/ { print $6 }' "$tmp/$name.contents" | sort > "$tmp/$name.unpacked"
    diff "$tmp/$name.expected" "$tmp/$name.unpacked" > "$tmp/$name.diff" ||
        fail "$name: files (- missing, + extra): $(cat "$tmp/$name.diff")"
    awk '$2 != "root/root" ||
         ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
         ($1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x") ||
         ($1 !~ /^d/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--") ||
         $6 !~ /^\.\/usr\//' "$tmp/$name.contents" > "$tmp/$name.wrong"
    [ -s "$tmp/$name.wrong" ] && fail "$name: owner, mode or place: $(cat "$tmp/$name.wrong")"

    lintian --fail-on error,warning "$deb" > "$tmp/$name.lintian" 2>&1 || fail "$name: lintian: $(cat "$tmp/$name.lintian")"

    dpkg -x "$deb" "$root"
    head -n 1 "$root/$doc/copyright" | grep -q '^Format: .*copyright-format/1.0/' ||
        fail "$name: copyright is not machine-readable"
    checkGzip "$root/$doc/changelog.gz"
    gzip -dc "$root/$doc/changelog.gz" | head -n 1 | grep -q "^torv ($version) " ||
        fail "$name: the changelog's newest entry is not $version"
}

# checkGzip FILE: a gzip file without a name or a time stamp, so its bytes repeat.
checkGzip() {
    gzip -t "$1" || fail "$1 is no gzip file"
    # Flags and time stamp zero.
    [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = 0000000000 ] || fail "$1 keeps a name or a time"
}

# checkBinary FILE: stripped, without a run path or the build tree's path.
checkBinary() {
    readelf -S "$1" | grep -q '\.symtab' && fail "$1 is not stripped"
    readelf -d "$1" | grep -Eq 'RPATH|RUNPATH' && fail "$1 has a run path"
    if grep -qaF "$build" "$1"; then fail "$1 holds the build-tree path $build"; fi
}

# The programs' package: no Python, whether or not the tree builds the module.
checkPackage torv science
expectDepends libsdl2
# The programs encode their pictures and animations themselves.
field Depends | grep -Eq 'libpng|libgif|zlib' && fail "torv depends on an image library: '$(field Depends)'"
field Depends | grep -q python && fail "torv depends on Python: '$(field Depends)'"
field Description | grep -q 'cellular automata' || fail "the description does not say what TORV is"
man="$root/usr/share/man/man6"
for gz in "$man"/*.gz; do
    checkGzip "$gz"
done
gzip -dc "$man/torv.6.gz" | grep '^\.TH ' | grep -q "\"torv $version\"" || fail "the manual's title line is not of $version"

# frame N FILE: frame N of the dump FILE.
frame() { awk -v n="frame $1" '$0 == n { f = 1 } f { print } f && $0 == "end" { exit }' "$2"; }

keys='{dump} g'
for p in $programs; do
    binary="$root/usr/bin/$p"
    checkBinary "$binary"
    [ "$(gzip -dc "$man/$p.6.gz")" = ".so man6/torv.6" ] || fail "man 6 $p is not the manual"
    [ "$("$binary" --version)" = "$p $version" ] || fail "$p --version: $("$binary" --version)"

    # The start screen, then one evolution screen waiting at its prompt.
    frames="$tmp/$p.frames"
    "$binary" --headless --keys "$keys" --dump "$frames" || fail "$p ended with status $?"
    "$build/$p" --headless --keys "$keys" --dump "$tmp/$p.built" || true
    cmp -s "$frames" "$tmp/$p.built" || fail "$p draws other frames than the build tree's $p"
    [ "$(grep -c '^frame ' "$frames")" = 2 ] || fail "$p: not two frames"
    frame 1 "$frames" | grep -qx 'mode 3' && frame 1 "$frames" | grep -q 'TORV in One Dimension' ||
        fail "$p: no start screen"
    frame 2 "$frames" | grep -qx 'mode 4' && frame 2 "$frames" | grep -q 'y/n/cr' ||
        fail "$p: no evolution screen at its prompt"
    frame 2 "$frames" | awk '/^pixels$/ { p = 1; next } /^state$/ { p = 0 } p && /[123]/ { found = 1 } END { exit !found }' ||
        fail "$p: the evolution screen is blank"
    # The window host module is found where the package puts it: at a display that
    # does not answer, SDL itself reports the failure.
    answer=$(DISPLAY=:4093 SDL_VIDEODRIVER=x11 "$binary" 2>&1 </dev/null) || true
    case "$answer" in
    "$p: cannot open a window: "*.so*) fail "$p does not load its window host: $answer" ;;
    "$p: cannot open a window: "*) ;;
    *) fail "$p without an answering display: $answer" ;;
    esac
done

# The module's package: the Python it is built for, numpy; unpacked alone, the module
# imports and evolves rule 110.
if [ -n "${TORV_PYTHON_MODULE:-}" ]; then
    checkPackage python3-torv python
    python=$("$TORV_PYTHON" -c 'import sys; print(sys.version_info[0], sys.version_info[1])')
    set -- $python
    expectDepends "python3 (>= $1.$2)" "python3 (<< $1.$(($2 + 1)))" python3-numpy
    field Description | grep -q 'Python 3 module' && field Description | grep -q 'numpy' ||
        fail "the description of python3-torv does not say what the module is"
    module="$root/usr/lib/python3/dist-packages"
    checkBinary "$module/$TORV_PYTHON_MODULE"
    rows=$(PYTHONPATH="$module" "$TORV_PYTHON" -c \
        'import torv; print(torv.evolve(2, 1, torv.wolfram_rule(110), [0, 0, 0, 1], 2).tolist())') ||
        fail "the unpacked Python module does not import"
    [ "$rows" = "[[0, 0, 0, 1], [0, 0, 1, 1], [0, 1, 1, 1]]" ] || fail "the unpacked module evolves $rows"
fi

# `cmake --install` under /usr: what the packages hold, without the module package's
# own documents.
DESTDIR="$tmp/installed" "$cmake" --install "$build" --prefix /usr > "$tmp/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$tmp/install.log")"
{ cat "$tmp"/*.files; echo ./usr/share/doc/torv/copyright; echo ./usr/share/doc/torv/changelog.gz; } |
    sort > "$tmp/installed.expected"
(cd "$tmp/installed" && find . ! -type d) | sort > "$tmp/installed.files"
diff "$tmp/installed.expected" "$tmp/installed.files" > "$tmp/installed.diff" ||
    fail "cmake --install (- missing, + extra): $(cat "$tmp/installed.diff")"

# The web site archive: its files under torv-web-VERSION/; and nothing without a site.
web="$tmp/out/torv-web-$version.tar.gz"
if [ -f "$web" ]; then
    tar -tzf "$web" | sort > "$tmp/web"
    printf '%s\n' "torv-web-$version/" "torv-web-$version/index.html" "torv-web-$version/js/" \
        "torv-web-$version/js/torv.js" > "$tmp/web.expected"
    diff "$tmp/web.expected" "$tmp/web" > "$tmp/web.diff" || fail "web archive: $(cat "$tmp/web.diff")"
else
    fail "no $web"
fi
mkdir "$tmp/none"
"$cmake" -D CPACK_TORV_WEB_SITE_DIR="$tmp/no-site" -D CPACK_PACKAGE_DIRECTORY="$tmp/none" \
    -D CPACK_TORV_WEB_ARCHIVE="torv-web-$version" -D CPACK_TOPLEVEL_DIRECTORY="$tmp/none" -P "$webScript" ||
    fail "the web archive script fails without a site"
[ -z "$(ls "$tmp/none")" ] || fail "without a site the web archive script leaves $(ls "$tmp/none")"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "packages $packages: every check passed"
