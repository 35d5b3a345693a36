#!/bin/sh
# Boots the game on a freshly made demo data set, unpaced, and checks that it
# runs the front-end pass and the match of two halves to its end and exits
# with status 0, reading its stage archives and string table on the way and
# going through the platform hooks; that the start through the front end's
# intro mode shows the title and plays its match too; that with sound on the
# sound library starts and the run still ends; that a data set without the
# match's ini archive, or without the simulation's configuration, stops; and
# that starts which could never play are refused.  Each refusal is one the user can mend:
# its message, then status 1 (not an abort).
set -u
mkdemodata="$1"
game="$2"
# The parts run as tests of their own, side by side: "main" (the demo's run
# and the refusals), "sound" (a half without and one with sound), "menus",
# "soak"; "all" or none runs every part.
part="${3:-all}"
want() { [ "$part" = all ] || [ "$part" = "$1" ]; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "smoke: $1"
    exit 1
}
# stopped <status> <output> <what>: the run ended with status 1.
stopped() {
    [ "$1" -eq 1 ] || { cat "$2"; fail "$3 ended with status $1, not 1"; }
}
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" || exit 1
cd "$dir/data" || exit 1
if want main; then
# Halves of two minutes (the data set's are four) keep the whole run short.
QURO_CALLLOG="$dir/calls.txt" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h OPTIONS/HALF_MINUTES=2 >"$dir/out.txt" 2>&1
rc=$?
cat "$dir/out.txt"
[ "$rc" -eq 0 ] || fail "exit status $rc"
grep -q "Ending Demo" "$dir/out.txt" || fail "no \"Ending Demo\""
grep -q "Trying host0:" "$dir/out.txt" || fail "no module loads"
if grep -q "Trying cdrom0:" "$dir/out.txt"; then fail "host mode tried the disc"; fi
grep -q "LANGUAGE: read eng.loc" "$dir/out.txt" || fail "the string table was not read"
grep -q "ldstage1.big\*" "$dir/out.txt" || fail "the first stage group was not loaded"
grep -q "DIFF bad shot = " "$dir/out.txt" || fail "the difficulty archive was not read"
# Every file the run reads after its first stage group is loaded comes from
# the groups in memory: the disc's notice is left only for the title picture
# and the camera files, read at start-up before any group is loaded.
seeks=$(grep 'cost us a seek' "$dir/out.txt" |
    grep -v -e '^WARNING! Loading data\\feart\\loading.ssh ' -e '^WARNING! Loading data/cmn/be/cam\(era\|scrpt\).dat ')
[ -z "$seeks" ] || fail "files read from the disc past the start-up: $seeks"

# The platform layer: the match entry hook, the pre-match background
# screen (the language's picture, which the data set has, drawn for its
# second; the plain one is not looked for) and the end through the launcher.
grep -q -- "---- SKUBE_enter()" "$dir/out.txt" || fail "no match entry hook"
grep -q 'Loading : data\\back\\demo_eng.ssh' "$dir/out.txt" || fail "the background screen's picture was not loaded"
if grep -q -e 'Loading : data\\back\\demo.ssh' -e 'Could not find' "$dir/out.txt"; then
    fail "the background screen looked further than the language's picture"
fi
grep -A1 "Ending Demo" "$dir/out.txt" | grep -q "demo: back to the launcher" || fail "the end did not go to the launcher"
pictures=$(grep -c '^SGRIM_drawSprite(640x480,0,0,' "$dir/calls.txt")
[ "$pictures" -ge 50 ] || fail "the background picture was drawn in $pictures frames, not for its second"

# The commentary's last words, queued at full time, are heard out before the
# match audio goes: the end waits for them (a few seconds at most).
grep -q '^beloop_letSpeechFinish([0-9]*,0)$' "$dir/calls.txt" ||
    fail "the speech queued at the end was cut: $(grep '^beloop_letSpeechFinish' "$dir/calls.txt")"

# The match loop ends the match with its final score
# from the statistics: one scorer for each goal, then the end of the demo.
score=$(grep '^FINAL SCORE ' "$dir/out.txt")
[ "$(printf '%s\n' "$score" | grep -c .)" -eq 1 ] || fail "not one final score line: $score"
grep -A40 '^FINAL SCORE ' "$dir/out.txt" | grep -q "Ending Demo" || fail "the final score line does not come before the end"
goals=$(printf '%s\n' "$score" | sed -n "s/^FINAL SCORE [0-9]* \([0-9]*\) - \([0-9]*\) [0-9]*.*/\1 \2/p")
[ -n "$goals" ] || fail "the final score line has no score: $score"
set -- $goals
scorers=$(printf '%s\n' "$score" | grep -o "[0-9]*' [0-9]* ([0-9]*)" | wc -l)
[ "$scorers" -eq $(($1 + $2)) ] || fail "$scorers scorers for $1 - $2: $score"

# The call log of the stand-ins: two halves (the first ends on the match
# clock, or the second would not start), and no event subscription refused.
# The pop-ups of the match are shown from their layouts: the teams at the
# kick-off and, for a match with goals, the goal pop-up.
grep -q '^BEPOPUP_show(2,1)$' "$dir/calls.txt" || fail "the teams pop-up was not shown"
if [ $(($1 + $2)) -gt 0 ]; then
    grep -q '^BEPOPUP_show([3-8],1)$' "$dir/calls.txt" || fail "no goal pop-up for $1 - $2"
fi
halves=$(grep -c '^GAME_initHalf$' "$dir/calls.txt")
[ "$halves" -eq 2 ] || fail "$halves halves started, not 2"
if grep -q 'refused$' "$dir/calls.txt"; then
    grep 'refused$' "$dir/calls.txt"
    fail "an event subscription was refused"
fi

# With sound on the sound library starts against the driver stand-in and
# shuts down at the end; the mix goes to the WAV file (headless run).  One
# half keeps the sanitizer run short.
# The demo's configuration turns sound on: the library starts once, and the
# speech bank is loaded, so the commentary's ducking slot is installed.
[ "$(grep -c '^SNDPLATFORM_init$' "$dir/calls.txt")" -eq 1 ] || fail "the demo's run did not start the sound library"
grep -q '^AiAUDIOSFX_setSfxCallBack(........1)$' "$dir/calls.txt" || fail "the demo's run loaded no speech bank"

# The commentary frames the match: the opening of the walk-on (2305 to
# 2392), the half-time score line (2114 to 2137), then the full-time result
# or score line (1795 to 1844), in that order.
speech=$(sed -n 's/^AUDSPC_playSpeech(\([0-9]*\))$/\1/p' "$dir/calls.txt" | tr '\n' ' ')
first_of() { # first position in the spoken ids of an id in [lo, hi]
    printf '%s\n' $speech | awk -v lo="$1" -v hi="$2" '$1 >= lo && $1 <= hi { print NR; exit }'
}
opening=$(first_of 2305 2392); halftime=$(first_of 2114 2137); fulltime=$(first_of 1795 1844)
[ -n "$opening" ] && [ -n "$halftime" ] && [ -n "$fulltime" ] ||
    fail "opening, half-time or full-time line not spoken: $speech"
[ "$opening" -lt "$halftime" ] && [ "$halftime" -lt "$fulltime" ] ||
    fail "the opening, half-time and full-time lines are out of order: $speech"
# The walk-on's pre-match sequence starts the crowd's singing: the home
# anthem, then the chants.
grep -q '^AUDCHT_play(4)$' "$dir/calls.txt" || fail "the home anthem was not played"
[ "$(grep -c '^AUDCHT_play(' "$dir/calls.txt")" -ge 10 ] || fail "the crowd hardly sang"
fi
if want sound; then
QURO_CALLLOG="$dir/silent.calls" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h AUDIO=0 DEMO_MAX_HALVES=1 OPTIONS/HALF_MINUTES=2 >"$dir/silent.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$dir/silent.txt"; fail "the run with AUDIO=0 ended with status $rc"; }
if grep -q '^SNDPLATFORM_init$' "$dir/silent.calls"; then fail "AUDIO=0 started the sound library"; fi
if grep -q '^AUDSPC_init$' "$dir/silent.calls"; then fail "AUDIO=0 loaded match audio"; fi

QURO_WAV="$dir/sound.wav" QURO_CALLLOG="$dir/sound.calls" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h AUDIO=1 DEMO_MAX_HALVES=1 OPTIONS/HALF_MINUTES=2 >"$dir/sound.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$dir/sound.txt"; fail "the run with sound ended with status $rc"; }
grep -q "Ending Demo" "$dir/sound.txt" || { cat "$dir/sound.txt"; fail "the run with sound did not end the demo"; }
if grep -q "^sound: " "$dir/sound.txt"; then grep "^sound: " "$dir/sound.txt"; fail "the sound library reported a fault"; fi
[ "$(grep -c '^GAME_initHalf$' "$dir/sound.calls")" -eq 1 ] || fail "the run with sound did not play its half"
grep -A10 '^AUDSYS_purge$' "$dir/sound.calls" | grep -q '^SNDPLATFORM_restore$' || fail "the sound library was not started and shut down"
[ "$(grep -c '^SNDPLATFORM_init$' "$dir/sound.calls")" -eq 1 ] || fail "the sound library did not start once"
bytes=$(wc -c <"$dir/sound.wav" 2>/dev/null || echo 0)
[ "$bytes" -gt 1000000 ] || fail "the run with sound wrote $bytes bytes of sound"

fi
if want main; then
# The match system starts the animation system on the motion image that the
# platform hooks loaded; without the sequence table it stops.
grep -q '^ACTOR_initAnim(image,0)$' "$dir/calls.txt" || fail "the match system started without the motion image"
grep -q '^FERES_loadPath(pause)$' "$dir/calls.txt" || fail "the match's front-end engine did not start its screens"
grep -q '^FEFLOW(pauseMenu,10000,0,0)$' "$dir/calls.txt" || fail "the match entry did not enter the pause-menu mode"
grep -q '^RMFONT_loadFont(data\\feart\\demofont.sfn,0)$' "$dir/calls.txt" || fail "the preference texts' font was not loaded"
cp -R "$dir/data" "$dir/noseq"
# The first stage group holds a copy of the table: without it the table is
# looked for on the disc.
rm "$dir/noseq/qurodemo/data/cmn/be/animlist.bin" "$dir/noseq/qurodemo/data/bedata/ldstage1.big"
(cd "$dir/noseq" && QURO_UNPACED=1 QURO_HOST_ROOT="$dir/noseq" "$game" -h >"$dir/noseq.txt" 2>&1)
stopped $? "$dir/noseq.txt" "a run without animlist.bin"
grep -q 'Could not load data\\cmn\\be\\animlist.bin' "$dir/noseq.txt" || { cat "$dir/noseq.txt"; fail "no message for the missing sequence table"; }

# Without the match's ini archive the run stops at the legal-screen loading.
cp -R "$dir/data" "$dir/noinis"
rm "$dir/noinis/qurodemo/data/bedata/inis.big"
(cd "$dir/noinis" && QURO_UNPACED=1 QURO_HOST_ROOT="$dir/noinis" "$game" -h >"$dir/noinis.txt" 2>&1)
stopped $? "$dir/noinis.txt" "a run without inis.big"
grep -q 'Fatal error. Missing data\\bedata\\inis.big' "$dir/noinis.txt" || { cat "$dir/noinis.txt"; fail "no message for the missing inis.big"; }
if grep -q "Ending Demo" "$dir/noinis.txt"; then fail "a run without inis.big played on"; fi

# Without the simulation's configuration the match system refuses to start:
# there is no pitch.
cp -R "$dir/data" "$dir/noai"
rm "$dir/noai/qurodemo/data/cmn/be/ai.big"
(cd "$dir/noai" && QURO_UNPACED=1 QURO_HOST_ROOT="$dir/noai" "$game" -h >"$dir/noai.txt" 2>&1)
stopped $? "$dir/noai.txt" "a run without ai.big"
grep -q 'ERROR: "FIELD_WIDTH" 0 and "FIELD_LENGTH" 0' "$dir/noai.txt" || { cat "$dir/noai.txt"; fail "no message for the missing pitch"; }

# Disc mode without a disc image, and a game speed that would never end a
# half: refused at start-up.
env -u QURO_DISC_IMAGE QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" >"$dir/bare.txt" 2>&1
stopped $? "$dir/bare.txt" "a start without a disc"
grep -q "ERROR: no game disc" "$dir/bare.txt" || { cat "$dir/bare.txt"; fail "no message for the missing disc"; }
for speed in GAME_SPEED=0 GAME_SPEED=fast; do
    QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h $speed >"$dir/speed.txt" 2>&1
    stopped $? "$dir/speed.txt" "a start with $speed"
    grep -q 'ERROR: "GAME_SPEED"' "$dir/speed.txt" || { cat "$dir/speed.txt"; fail "no message for $speed"; }
done

fi
if want menus; then
# Without the demo mode the menus' intro mode runs (a memory card in the
# slot, so that the boot screen's card check goes on by itself): the legal
# screen's loading still loads the match data, and the match the idle menus
# start plays to its end.
QURO_MEMCARD_ROOT="$dir/cards" QURO_CALLLOG="$dir/menus.calls" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h DEMO_MODE=0 >"$dir/menus.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$dir/menus.txt"; fail "the start through the menus ended with status $rc"; }
grep -q "Ending Demo" "$dir/menus.txt" || { cat "$dir/menus.txt"; fail "the start through the menus did not end the demo"; }
grep -q '^FEMESSAGE_sendMessage(0,10009,introMode,0)$' "$dir/menus.calls" || fail "the start with DEMO_MODE=0 skipped the menus"
grep -q '^GAME_initHalf$' "$dir/menus.calls" || fail "the start through the menus played no match"

fi
if want soak; then
# The soak road goes through the front end too: its engine starts its
# screens on the global art, the intro mode shows the title, the idle menus
# start the attract match, and the match's engine starts on the pause art.
QURO_MEMCARD_ROOT="$dir/cards" QURO_CALLLOG="$dir/soak.calls" QURO_UNPACED=1 QURO_HOST_ROOT="$dir/data" "$game" -h SUPER_SOAK=1 >"$dir/soak.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || { cat "$dir/soak.txt"; fail "the soak start ended with status $rc"; }
grep -q "Ending Demo" "$dir/soak.txt" || { cat "$dir/soak.txt"; fail "the soak start did not end the demo"; }
grep -q '^FERES_loadPath(global)$' "$dir/soak.calls" || fail "the soak start's front end did not start its screens"
# The intro mode's road (card check, movie, legal screen, movie) ends on the
# title screen, drawn in the frame that shows it: its panel picture and its
# button texts.
grep -q '^FEMESSAGE_sendMessage(0,10009,introMode,0)$' "$dir/soak.calls" || fail "the soak start's front end entered no intro mode"
grep -q '^FEMESSAGE_sendMessage(0,10006,5)$' "$dir/soak.calls" || fail "the soak start's intro mode did not reach the title"
title=$(sed -n '/^FEMESSAGE_sendMessage(0,10006,5)$/,$p' "$dir/soak.calls" | sed -n '/^FEENGINE_draw(0)$/,/^FEENGINE_process$/p')
printf '%s\n' "$title" | grep -q '^RMSIMPLE_drawQuad(1,192,40,256,64,' || fail "the title's frame drew no title panel"
for text in "DEMO FOOTBALL" PLAY QUIT; do
    printf '%s\n' "$title" | grep -q "^RMFONT_drawTextW(.*,$text)\$" || fail "the title's frame drew no \"$text\""
done
grep -q '^FETM_gotoBackEnd$' "$dir/soak.calls" || fail "the soak start's idle menus started no match"
grep -q '^FERES_loadPath(pause)$' "$dir/soak.calls" || fail "the soak start's match did not start its pause menus"
grep -q '^GAME_initHalf$' "$dir/soak.calls" || fail "the soak start played no match"
fi
exit 0
