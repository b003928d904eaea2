#!/bin/sh
# Every message of the tool has its Japanese (and every reason of the
# document reader its English): lupdate, run over the code into copies of
# the translation files, finds nothing new or unfinished.
#   translations_complete.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source=$2
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$source/src/cli/translations/pelto-render_ja.ts" "$source/src/cli/translations/pelto-render_en.ts" "$copy/"
"$lupdate" -silent -no-obsolete -locations none "$source/src/cli" "$source/src/export/picture_dpi.cpp" "$source/src/export/output.cpp" -ts "$copy/pelto-render_ja.ts"
"$lupdate" -silent -no-obsolete -locations none "$source/src/persist/kini.cpp" -ts "$copy/pelto-render_en.ts"
for ts in "$copy"/*.ts; do
  if grep -n -B2 'type="unfinished"' "$ts" >&2; then
    echo "untranslated messages: bring src/cli/translations/$(basename "$ts") up to date" >&2
    exit 1
  fi
done
echo "translations: complete"
