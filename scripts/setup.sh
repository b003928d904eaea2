#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: nothing is installed when everything is present, and the
# package lists are refreshed only when something is missing.
set -euo pipefail

packages=(
  g++ cmake make pkgconf ninja-build
  qt6-base-dev qt6-base-dev-tools libpng-dev
  libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-vlgothic
  clang-14 libclang-rt-14-dev
  xvfb xauth
  # The desktop databases the file association rebuilds; xdg-utils, the
  # mimetype tool and gio let the tests ask the system what it made of a
  # document and start the program the way desktops do.
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin ccache
  # file(1), which the tests ask what it makes of a document without its
  # extension.
  file
  python3-icalendar python3-dateutil
  # iCalendar files read and their repetitions expanded (libical); the tests
  # check them against an independent expansion.
  libical-dev python3-recurring-ical-events
  help2man appstream
  hyperfine gcal remind remind-tools
  poppler-utils
  liberfa-dev
  # Qt's own dialogs and buttons in the user's language.
  qt6-translations-l10n
  # Our own texts in the user's language (lupdate, lrelease), and the
  # system's reasons in it: the locales the tests run the programs under,
  # and the C library's translations of its messages.
  qt6-l10n-tools locales libc-l10n
  # The accessibility tests read the window as a screen reader does: a
  # session bus of their own, the AT-SPI bus and registry, pyatspi.
  dbus-daemon at-spi2-core python3-pyatspi
)

# The locales the tests run the programs under: the same picture and one
# language per locale.
locales=(ja_JP.UTF-8 en_US.UTF-8)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# `locale -a` spells them in lower case without the dash ("ja_JP.utf8").
absent=()
for l in "${locales[@]}"; do
  spelled=$(printf '%s' "$l" | sed 's/UTF-8$/utf8/')
  locale -a 2>/dev/null | grep -qx "$spelled" || absent+=("$l")
done
if [ ${#absent[@]} -ne 0 ]; then
  echo "setup: generating the locales ${absent[*]}" >&2
  for l in "${absent[@]}"; do
    $SUDO sed -i "s/^# *\($l UTF-8\)\$/\1/" /etc/locale.gen
    grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
