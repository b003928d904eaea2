#!/bin/sh
# Every message of the tool has its Japanese: lupdate, run over the code
# into a copy of the translation file, finds nothing new or unfinished.
#   translations_complete.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$source/src/cli/translations/pelto-render_ja.ts" "$copy/"
"$lupdate" -silent -no-obsolete -locations none "$source/src/cli" "$source/src/export/picture_dpi.cpp" -ts "$copy/pelto-render_ja.ts"
if grep -n -B2 'type="unfinished"' "$copy/pelto-render_ja.ts" >&2; then
  echo "untranslated messages: bring src/cli/translations/pelto-render_ja.ts up to date" >&2
  exit 1
fi
echo "translations: complete"
