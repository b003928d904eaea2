#!/bin/sh
# What `make install` puts on a system, checked as a packager would: the two
# programs and their manual pages, the desktop entry and the AppStream
# metainfo (each accepted by its validator), and the icons.
#   install_test.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in \
  bin/pelto \
  bin/pelto-render \
  libexec/pelto/pelto-render-pictures \
  share/man/man1/pelto.1 \
  share/man/man1/pelto-render.1 \
  share/applications/pelto.desktop \
  share/metainfo/com.dunmerle.pelto.metainfo.xml \
  share/icons/hicolor/16x16/apps/pelto.png \
  share/icons/hicolor/256x256/apps/pelto.png \
  share/icons/hicolor/scalable/apps/pelto.svg \
  share/doc/Pelto/LICENSE \
  share/pelto/screenshots/pelto-month.png \
  share/pelto/screenshots/pelto-week.png
do
  [ -s "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done

desktop-file-validate "$prefix/share/applications/pelto.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.dunmerle.pelto.metainfo.xml"

# The licence is named, and every screenshot the metainfo names is one the
# program made and installed, of the size it says.
metainfo="$prefix/share/metainfo/com.dunmerle.pelto.metainfo.xml"
grep -q '<project_license>MIT</project_license>' "$metainfo"
grep -q '^MIT License' "$prefix/share/doc/Pelto/LICENSE"
python3 - "$metainfo" "$prefix/share/pelto/screenshots" <<'PY'
import os, struct, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
images = root.findall('./screenshots/screenshot/image')
assert images, 'no screenshots'
for image in images:
    path = os.path.join(sys.argv[2], image.text.rsplit('/', 1)[1])
    head = open(path, 'rb').read(24)
    assert head[:8] == b'\x89PNG\r\n\x1a\n', path
    assert struct.unpack('>II', head[16:24]) == (int(image.get('width')), int(image.get('height'))), path
desc = ET.tostring(root.find('description'), encoding='unicode')
assert 'PNG' in desc and 'PDF' in desc, desc
PY

# The 256-pixel icon is what its folder says; the scalable one is SVG.
python3 - "$prefix/share/icons/hicolor/256x256/apps/pelto.png" <<'PY'
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
assert head[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
assert struct.unpack('>II', head[16:24]) == (256, 256), struct.unpack('>II', head[16:24])
PY
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/pelto.svg"

# The manual pages come from the programs' own help and name every command
# and option; the installed tool runs.
page=$(sed 's/\\-/-/g' "$prefix/share/man/man1/pelto-render.1")
for word in picture series days moons ics init --show-today --raw --force --format --dpi --calendar pdf; do
  printf '%s' "$page" | grep -q -- "$word" || { echo "pelto-render.1 lacks $word" >&2; exit 1; }
done
grep -q '^\.TH PELTO "1"' "$prefix/share/man/man1/pelto.1"
# Their sections come from the programs' help too: what the programs read
# from the environment, the files they use, their exit status, the lists'
# formats and the window's keys.
for section in ENVIRONMENT FILES "EXIT STATUS" "LIST FORMATS"; do
  grep -q "^\.SH \"\?$section\"\?\$" "$prefix/share/man/man1/pelto-render.1" || { echo "pelto-render.1 lacks $section" >&2; exit 1; }
done
for section in ENVIRONMENT FILES "EXIT STATUS" "KEYS IN THE WINDOW"; do
  grep -q "^\.SH \"\?$section\"\?\$" "$prefix/share/man/man1/pelto.1" || { echo "pelto.1 lacks $section" >&2; exit 1; }
done
desktop=$(sed 's/\\-/-/g' "$prefix/share/man/man1/pelto.1")
for word in TZ XDG_CONFIG_HOME XDG_DATA_HOME last-document F1 Ctrl+O Ctrl+Shift+S Ctrl+P Ctrl+C PgUp PgDown Home; do
  printf '%s' "$desktop" | grep -q -- "$word" || { echo "pelto.1 lacks $word" >&2; exit 1; }
done
for word in TZ json csv tsv first-quarter solar-term --week-rows --years; do
  printf '%s' "$page" | grep -q -- "$word" || { echo "pelto-render.1 lacks $word" >&2; exit 1; }
done
"$prefix/bin/pelto-render" --version | grep -q '^pelto-render '
# The installed tool finds its picture program in libexec and draws.
HOME=$prefix XDG_RUNTIME_DIR=$prefix "$prefix/bin/pelto-render" picture --date 2016-01-15 -o "$prefix/jan.png"
head -c 4 "$prefix/jan.png" | grep -q PNG
"$prefix/bin/pelto" --version | grep -q '^pelto '
echo "install: ok"
