#!/bin/sh
# Runs the program named by PELTO_MAN_PROGRAM with the arguments help2man
# gives, turning the help's own headings ("Exit status:") into help2man's
# marks for sections of their own ("*Exit status*"), so that the manual
# page's sections come from the program's help, as the terminal shows it.
# help2man finds Options, Environment, Files and Examples by itself.
set -e
"$PELTO_MAN_PROGRAM" "$@" >"${TMPDIR:-/tmp}/pelto-man.$$" || { status=$?; rm -f "${TMPDIR:-/tmp}/pelto-man.$$"; exit $status; }
sed -e 's/^\(Exit status\|Keys in the window\|List formats\):$/*\1*/' "${TMPDIR:-/tmp}/pelto-man.$$"
rm -f "${TMPDIR:-/tmp}/pelto-man.$$"
