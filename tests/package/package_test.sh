#!/bin/sh
# package_test.sh CMAKE CPACK BUILD VERSION WEB_ARCHIVE_SCRIPT PROGRAM...
# Makes the Debian package of the tree BUILD with CPACK in a temporary folder, with
# a small web site folder to pack beside it, and checks what users get: the control
# fields, the file list and modes, lintian's verdict, the unpacked binaries (stripped,
# no run path, no build-tree path) and each program run headless from the unpacked
# tree, frame for frame the same as the program of the build tree. Nothing is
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
deb="$tmp/out/torv_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$tmp/out"; echo "FAIL: no $deb"; exit 1; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expectField() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"
}
expectField Package torv
expectField Version "$version"
expectField Architecture "$arch"
expectField Section science
expectField Priority optional
field Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' || fail "Maintainer '$(field Maintainer)'"
for library in libc6 libsdl2 libpng; do
    field Depends | grep -q "$library" || fail "Depends '$(field Depends)' lacks $library"
done
field Description | grep -q 'cellular automata' || fail "the description does not say what TORV is"
dpkg-deb -I "$deb" | grep -q ' md5sums' || fail "no md5sums"

# Files: exactly these, root's, 0755 for programs and folders, 0644 for the rest.
{
    for p in $programs; do
        echo "./usr/bin/$p"
        echo "./usr/share/applications/torv-$p.desktop"
        echo "./usr/share/man/man6/$p.6.gz"
    done
    echo ./usr/share/man/man6/torv.6.gz
    echo ./usr/lib/torv/modules/torv-window.so
    echo ./usr/share/icons/hicolor/scalable/apps/torv.svg
    echo ./usr/share/doc/torv/copyright
    echo ./usr/share/doc/torv/changelog.gz
} | sort > "$tmp/expected"
dpkg-deb -c "$deb" > "$tmp/contents"
awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sort > "$tmp/files"
diff "$tmp/expected" "$tmp/files" > "$tmp/files.diff" || fail "files (- missing, + extra): $(cat "$tmp/files.diff")"
awk '$2 != "root/root" ||
     ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
     ($1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x") ||
     ($1 !~ /^d/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--") ||
     $6 !~ /^\.\/usr\//' "$tmp/contents" > "$tmp/wrong"
[ -s "$tmp/wrong" ] && fail "owner, mode or place: $(cat "$tmp/wrong")"

lintian --fail-on error,warning "$deb" > "$tmp/lintian" 2>&1 || fail "lintian: $(cat "$tmp/lintian")"

# The unpacked tree.
root="$tmp/root"
dpkg -x "$deb" "$root"
doc="$root/usr/share/doc/torv"
man="$root/usr/share/man/man6"
head -n 1 "$doc/copyright" | grep -q '^Format: .*copyright-format/1.0/' || fail "copyright is not machine-readable"
for gz in "$doc/changelog.gz" "$man"/*.gz; do
    gzip -t "$gz" || fail "$gz is no gzip file"
    # Flags and time stamp zero: no file name, no time, so the bytes repeat.
    [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time"
done
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^torv ($version) " || fail "the changelog's newest entry is not $version"
gzip -dc "$man/torv.6.gz" | grep '^\.TH ' | grep -q "\"torv $version\"" || fail "the manual's title line is not of $version"

# frame N FILE: frame N of the dump FILE.
frame() { awk -v n="frame $1" '$0 == n { f = 1 } f { print } f && $0 == "end" { exit }' "$2"; }

keys='{dump} g'
for p in $programs; do
    binary="$root/usr/bin/$p"
    readelf -S "$binary" | grep -q '\.symtab' && fail "$p is not stripped"
    readelf -d "$binary" | grep -Eq 'RPATH|RUNPATH' && fail "$p has a run path"
    grep -qaF "$build" "$binary" && fail "$p holds the build-tree path $build"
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
echo "package $deb: every check passed"
