#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: nothing is installed when everything is present, and the
# package lists are refreshed only when something is missing.
set -euo pipefail

packages=(
  g++ cmake make pkgconf ninja-build
  qt6-base-dev qt6-base-dev-tools libpng-dev
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-vlgothic
  clang-14 libclang-rt-14-dev
  xvfb xauth
  # The desktop databases the file association rebuilds; xdg-utils, the
  # mimetype tool and gio let the tests ask the system what it made of a
  # document and start the program the way desktops do.
  desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl libglib2.0-bin ccache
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
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
