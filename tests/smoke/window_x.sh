#!/bin/sh
# Opens the game's window on a virtual X server as a player would and checks
# a screenshot of it against the frame it shows (the server is not reset
# when the first window closes and the second opens).  Skipped (status 77, with
# the reason) only where no X server can start.
set -u
test="$1"
command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed (scripts/setup.sh)"; exit 77; }
command -v xwd >/dev/null 2>&1 || { echo "skipped: xwd is not installed (scripts/setup.sh)"; exit 77; }
xvfb-run -a -s "-screen 0 800x600x24" true >/dev/null 2>&1 || { echo "skipped: no X server can start here"; exit 77; }
QURO_XSMOKE=1 xvfb-run -a -s "-screen 0 800x600x24 -noreset" "$test" --gtest_filter='*GsWindowX.*'
