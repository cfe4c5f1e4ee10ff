#!/bin/sh
# tools/check-format.sh: checks that every C++ source and header of the project is laid
# out as .clang-format says, changing nothing. Lists the files that clang-format would
# change and exits 1 if there is any; 2 if clang-format is missing. Build trees and the
# generated font tables are not checked.
cd "$(dirname "$0")/.." || exit 2
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null 2>&1; then
  echo "check-format: $format not found" >&2
  exit 2
fi
list=$(mktemp) || exit 2
trap 'rm -f "$list"' EXIT
find console core workbench compact probability debruijn programs python tests bench fuzz tools \
  -type d -name 'build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
  ! -name font_data.cpp -print | sort >"$list"
status=0
while IFS= read -r file; do
  if ! "$format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file"
    status=1
  fi
done <"$list"
[ "$status" -eq 0 ] || echo "check-format: the files above differ from .clang-format" >&2
exit "$status"
