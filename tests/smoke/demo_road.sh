#!/bin/sh
# Walks the demo's road through the menus with a pad script: the game starts
# with DEMO_MODE=0 on a fresh demo data set and an empty memory card, and
# the road's script (mkdemoroad) plays controller 0: intro, title, main menu,
# the single match's team, kit, stadium and side screens, the loading screen,
# the match between two computer-controlled sides through its periods (the
# pause menus off: the road's pad answers none of the match's menus), and
# the end of the demo.
set -u
mkdemodata="$1"
mkdemoroad="$2"
game="$3"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "smoke: $1"
    exit 1
}
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" || exit 1
"$mkdemoroad" "$dir/road.pad" || exit 1
# The road leaves the pad on the home side, which it never steers; a human
# side's goal kick or throw-in waits for its player's press, so here the pad
# moves to neither side on the sides screen (right, as the sides road shows)
# and both sides are the computer's.
awk '$1 == "2300" && !moved { print "2240 0 buttons right"; print "2246 0 buttons"; moved = 1 } { print }' \
    "$dir/road.pad" >"$dir/road2.pad" && mv "$dir/road2.pad" "$dir/road.pad" || exit 1
grep -q '^2240 0 buttons right$' "$dir/road.pad" || fail "the sides screen's press was not added"
mkdir "$dir/cards"
cd "$dir/data" || exit 1
# Halves of two minutes (the data set's are four) keep the run short.
QURO_MEMCARD_ROOT="$dir/cards" QURO_PADSCRIPT="$dir/road.pad" QURO_CALLLOG="$dir/calls.txt" QURO_UNPACED=1 \
    QURO_HOST_ROOT="$dir/data" "$game" -h DEMO_MODE=0 DISABLE_PAUSE_MENU=1 OPTIONS/HALF_MINUTES=2 >"$dir/out.txt" 2>&1
rc=$?
cat "$dir/out.txt"
# The screens the mode flows asked for, in order, and the modes entered.
screens=$(sed -n 's/^FEMESSAGE_sendMessage(0,\(1000[69]\),\([^,)]*\).*$/\1:\2/p' "$dir/calls.txt" | tr '\n' ' ')
echo "smoke: screens and modes: $screens"
[ "$rc" -eq 0 ] || fail "exit status $rc"
# A quiet road: the menus' files come from the group loaded with the legal
# screens, the match's from its stage groups.  The disc's notice is left only
# for the files read at start-up, before the legal screens load any group:
# the title picture, the audio settings and the camera files.
seeks=$(grep 'cost us a seek' "$dir/out.txt" |
    grep -v -e '^WARNING! Loading data\\feart\\loading.ssh ' -e '^WARNING! Loading data/audio/mchaudio.ini ' \
        -e '^WARNING! Loading data/cmn/be/cam\(era\|scrpt\).dat ')
[ -z "$seeks" ] || fail "files read from the disc past the start-up: $seeks"
missing=$(grep 'Could not find' "$dir/out.txt")
[ -z "$missing" ] || fail "files the data set lacks: $missing"
# intro (card check, movie, legal screens, movie) and title; main menu with
# the game style and difficulty questions (an empty card has no settings);
# the single match's team, kit, stadium and side screens and its loading;
# then the match's pause-menu mode.
road="10009:introMode 10006:1 10006:128 10006:2 10006:3 10006:128 10006:5 10009:topMenu 10006:6 10006:51 10006:52
10009:friendly 10006:7 10006:9 10006:10 10006:8 10006:26"
case " $screens" in
*" $(echo $road) "*) ;;
*) fail "the road is not walked in order: $screens" ;;
esac
grep -q '^FEFLOW(pauseMenu,10000,0,0)$' "$dir/calls.txt" || fail "the match did not enter the pause-menu mode"
# The match: at least two periods, each ended on its clock, then one final
# score between the two teams the team screen chose (the national pool).
halves=$(grep -c '^GAME_initHalf$' "$dir/calls.txt")
[ "$halves" -ge 2 ] || fail "$halves periods played, not two or more"
score=$(grep '^FINAL SCORE ' "$dir/out.txt")
[ "$(printf '%s\n' "$score" | grep -c .)" -eq 1 ] || fail "not one final score line: $score"
printf '%s\n' "$score" | grep -q '^FINAL SCORE 140[12] [0-9]* - [0-9]* 140[12]' || fail "not the chosen teams: $score"
grep -A40 '^FINAL SCORE ' "$dir/out.txt" | grep -q "Ending Demo" || fail "the final score line does not come before the end"
[ "$(grep -v "^FRAMES " "$dir/out.txt" | tail -n 2 | head -n 1)" = "Ending Demo" ] || fail "the run did not end with \"Ending Demo\""
exit 0
