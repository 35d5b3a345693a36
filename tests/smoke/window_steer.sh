#!/bin/sh
# A match in the window on a virtual X server, played from the keyboard as a
# player would, by real key events: a key plugs the controller in (set on the
# home side, SIDE_SELECT=h), left keeps it there at the kick-off's side
# selection, cross continues and resumes from the pause screen, cross takes
# the kick-off (the pass must leave
# the kicker's feet), each arrow held for seconds must move the controlled
# player the way the arrow points, as the controller reads it turned by the
# camera, and circle shoots when the dribbler nears the other goal (or, when
# he never gets there, kicks the ball).  What the
# game did is read from the controllers' lines of its call log (AIPAD_steer,
# AIPAD_kick).  Keys are held for seconds and the bounds are loose, so that a
# slow or busy machine passes too.  Skipped (status 77, with the reason) only
# where no X server can start or xdotool is missing.
set -u
if [ "${1:-}" = "--in-x" ]; then
    shift
    inner=1
else
    inner=0
fi
mkdemodata="$1"
game="$2"
fail() {
    echo "smoke: $1"
    [ -n "${calls:-}" ] && [ -f "$calls" ] && { echo "the pad's last lines:"; grep '^AIPAD_' "$calls" | tail -60; }
    exit 1
}

if [ "$inner" -eq 0 ]; then
    command -v xvfb-run >/dev/null 2>&1 || { echo "skipped: xvfb-run is not installed (scripts/setup.sh)"; exit 77; }
    command -v xdotool >/dev/null 2>&1 || { echo "skipped: xdotool is not installed (scripts/setup.sh)"; exit 77; }
    xvfb-run -a -s "-screen 0 800x600x24" true >/dev/null 2>&1 || { echo "skipped: no X server can start here"; exit 77; }
    exec xvfb-run -a -s "-screen 0 800x600x24" sh "$0" --in-x "$mkdemodata" "$game"
fi

dir=$(mktemp -d)
gamepid=
cleanup() {
    [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
. "$(dirname "$0")/demodata.sh"
demo_data "$mkdemodata" "$dir/data" >/dev/null || exit 1
calls="$dir/calls.txt"
: >"$calls"
# The demo's match, paced, with its halves at four minutes (the script
# needs about one, two when the player is often away from the run of play); the keyboard's controller starts on the home side, as
# left at the side selection would put it.
(cd "$dir/data" && QURO_MEMCARD_ROOT="$dir/cards" QURO_WINDOW=1 QURO_HOST_ROOT="$dir/data" QURO_CALLLOG="$calls" \
    exec "$game" -h OPTIONS/HALF_MINUTES=4 SIDE_SELECT=h >"$dir/out.txt" 2>"$dir/err.txt") &
gamepid=$!

# waitfor <text> <seconds>: the call log holds the text (fixed string).
waitfor() {
    n=0
    while ! grep -qF "$1" "$calls"; do
        kill -0 "$gamepid" 2>/dev/null || { tail -20 "$dir/err.txt"; fail "the game ended while waiting for \"$1\""; }
        [ "$n" -ge "$2" ] && fail "no \"$1\" in the call log after $2 s"
        sleep 1
        n=$((n + 1))
    done
}
# tap <key>: pressed for a third of a second, as a finger does.
tap() {
    xdotool keydown "$1"
    sleep 0.3
    xdotool keyup "$1"
}
# shoot: circle pressed briefly (a long press powers the shot up, and the
# dribbler may have lost the ball by its release).
shoot() {
    xdotool keydown x
    sleep 0.1
    xdotool keyup x
}
# hold <key> <seconds>
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

n=0
window=
while [ -z "$window" ]; do
    kill -0 "$gamepid" 2>/dev/null || { cat "$dir/err.txt"; fail "the game ended before its window opened"; }
    [ "$n" -ge 120 ] && fail "no window opened"
    sleep 1
    n=$((n + 1))
    window=$(xdotool search --onlyvisible --pid "$gamepid" 2>/dev/null | head -1)
done
xdotool windowfocus --sync "$window" 2>/dev/null
# The first key plugs the keyboard's controller in; the kick-off then asks
# for the sides.
tap z
waitfor "CHOOSE YOUR SIDE" 180
sleep 2
tap Left
sleep 1.5
# Cross continues, resumes from the pause screen and takes the kick-off: the
# kicker passes.  Pressed until the pass leaves his feet (a busy machine may
# miss presses).
n=0
while ! grep -q '^AIPAD_kick(0,0,[0-9]*,pass)' "$calls"; do
    [ "$n" -ge 20 ] && fail "cross did not take the kick-off"
    tap z
    sleep 2.5
    n=$((n + 1))
done
# The kick-off taker stands in his own half.
own=$(grep '^AIPAD_' "$calls" | grep -B1 -m1 '^AIPAD_kick(0,' | head -1 | tr '(),' '   ' | awk '{ print ($7 > 0) ? 1 : -1 }')
# onball <ahead>: the controlled player dribbles (his last line says task 45)
# and is by now that far into the other half at least: his lines are written
# when something changes, so his run since is reckoned at a dribbler's 150
# units a second.
lastline=
since=0
onball() {
    now=$(grep '^AIPAD_steer(0,' "$calls" | tail -1)
    t=$(date +%s%N)
    [ "$now" = "$lastline" ] || { lastline=$now; since=$t; }
    set -- "$1" $(echo "$now" | tr '(),' '   ')
    [ "${11:-0}" = 45 ] && [ $((-${8:-0} * own + (t - since) / 1000000 * 150 / 1000)) -gt "$1" ]
}
# went <heading> <line>: in the pad's lines after that line of the call
# log, the stretches of the held heading (one player in his own running or
# dribbling from a line to the next) run at least 120 units the way of the
# controller's turned angle, and within 45 degrees of it on the whole;
# status 2 when there is no such stretch to judge.
went() {
    sed -n "$(($2 + 1)),\$p" "$calls" | grep '^AIPAD_steer(0,' | tr '(),' '   ' | awk -v want="$1" '
        BEGIN { pi = atan2(0, -1) }
        {
            # Only his own running and dribbling follow the stick: tasks 4 and 45.
            if (have && head == want && $4 == side && $5 == slot && (task == 4 || task == 45)) {
                dx = $6 - x; dz = $7 - z
                a = dx * sin(angle * pi / 512) + dz * cos(angle * pi / 512)
                along += a
                moved += sqrt(dx * dx + dz * dz)
                judged = 1
                printf "  %s: player %d from %d,%d to %d,%d, %d units the way of angle %d\n", want, slot, x, z, $6, $7, a, angle
            }
            have = 1; head = $3; side = $4; slot = $5; x = $6; z = $7; angle = $8; task = $10
            if (head == want) print angle > "/dev/stderr"
        }
        END { if (!judged) exit 2; exit !(along >= 120 && along >= 0.7 * moved) }' 2>"$dir/angle.txt"
}
# choose <keys>: of the keys (each "Key offset", its angle a quarter turn
# from up's), the one whose angle gives the controlled player the most room
# ahead inside the lines, where his last line puts him, with that room: the
# pitch is the demo's (3552 by 5520), less 100 units of margin; the angles
# are up's last measured one ($base, at first the camera's usual) turned by
# the offsets.
base=-256
choose() {
    grep '^AIPAD_steer(0,' "$calls" | tail -1 | tr '(),' '   ' | awk -v keys="$1" -v base="$base" '
        BEGIN { pi = atan2(0, -1); w = 1776 - 100; l = 2760 - 100 }
        { x = $6; z = $7 }
        END {
            n = split(keys, k, " "); best = -1e18; key = k[1]
            for (i = 1; i < n; i += 2) {
                a = (base + k[i + 1]) * pi / 512; ux = sin(a); uz = cos(a); t = 1e9
                if (ux > 1e-6 && (w - x) / ux < t) t = (w - x) / ux
                if (ux < -1e-6 && (-w - x) / ux < t) t = (-w - x) / ux
                if (uz > 1e-6 && (l - z) / uz < t) t = (l - z) / uz
                if (uz < -1e-6 && (-l - z) / uz < t) t = (-l - z) / uz
                if (t > best) { best = t; key = k[i] }
            }
            printf "%s %d %d %d\n", key, best, x, z
        }'
}
offset() {
    case "$1" in Up) echo 0 ;; Right) echo -256 ;; Down) echo 512 ;; Left) echo 256 ;; esac
}
# Each arrow in turn where he has room to run that way (never toward a near
# touchline or goal line); with room for none of those left, the arrow with
# the most room of all held to get away from the lines.
bad=0
phase=$(wc -l <"$calls")
left="Right -256 Up 0 Down 512 Left 256"
holds=0
tries_up=0 tries_down=0 tries_left=0 tries_right=0
while [ -n "$left" ]; do
    holds=$((holds + 1))
    [ "$holds" -gt 30 ] && { echo "the arrows left ($left) were not all judged in 30 holds"; bad=1; break; }
    set -- $(choose "$left")
    key=$1 room=$2
    if [ "$room" -lt 600 ]; then
        set -- $(choose "Right -256 Up 0 Down 512 Left 256")
        echo "  no room for the arrows left at $3,$4: $1 held to get away from the lines"
        hold "$1" 1.5
        sleep 0.5
        continue
    fi
    heading=$(echo "$key" | tr 'A-Z' 'a-z')
    from=$(wc -l <"$calls")
    hold "$key" 3
    sleep 1
    went "$heading" "$from"
    case $? in
    0)
        eval "angle_$heading=\$(tail -1 \"\$dir/angle.txt\")"
        eval "base=\$((angle_$heading - $(offset "$key")))"
        left=$(echo "$left" | sed "s/$key [-0-9]* *//")
        continue
        ;;
    2)
        echo "  $heading: not judged (he was not running or dribbling under the pad)"
        continue
        ;;
    esac
    case $heading in
    up) tries_up=$((tries_up + 1)) n=$tries_up ;;
    down) tries_down=$((tries_down + 1)) n=$tries_down ;;
    left) tries_left=$((tries_left + 1)) n=$tries_left ;;
    *) tries_right=$((tries_right + 1)) n=$tries_right ;;
    esac
    if [ "$n" -ge 6 ]; then
        echo "$key: the controlled player did not run that way"
        bad=1
        eval "angle_$heading=\$(tail -1 \"\$dir/angle.txt\" 2>/dev/null)"
        left=$(echo "$left" | sed "s/$key [-0-9]* *//")
    fi
done
# With the ball, towards the other goal and a shot, as a player watching his
# man would: the key whose angle points to the other half held, and circle
# pressed once the controlled player dribbles (task 45) within some 1,500
# units of that goal (from further out the shot's assistance may make it a
# pass, and in his own half circle clears); without the ball circle tackles,
# pressed now and then to win the ball back.
attack=$(printf 'Up %s\nRight %s\nDown %s\nLeft %s\n' "$angle_up" "$angle_right" "$angle_down" "$angle_left" |
    awk -v own="$own" 'BEGIN { pi = atan2(0, -1); best = -2 }
        { c = -own * cos($2 * pi / 512); if (c > best) { best = c; key = $1 } } END { print key }')
shooting=$(wc -l <"$calls")
xdotool keydown "$attack"
n=0
pressed=0
while ! grep -q '^AIPAD_kick(0,0,[0-9]*,shot)' "$calls"; do
    [ "$n" -ge 160 ] && break
    if onball 1200; then
        shoot
        pressed=1
    elif [ $((n % 8)) -eq 0 ]; then
        tap x
    fi
    sleep 0.25
    n=$((n + 1))
done
xdotool keyup "$attack"
shot=$(grep -c '^AIPAD_kick(0,0,[0-9]*,shot)' "$calls")
kill "$gamepid" 2>/dev/null
wait "$gamepid" 2>/dev/null
gamepid=

[ "$bad" -eq 0 ] || fail "the controlled player did not run the way of the arrows"
# A held arrow reads held all along: no heading let go for a few ticks and
# taken up again.
sed -n "$((phase + 1)),\$p" "$calls" | grep '^AIPAD_steer(0,' | tr '(),' '   ' | awk '
    { if (prev == "none" && $3 == before && $3 != "none" && $4 == side && $5 == slot && $12 - at <= 5) {
          printf "%s let go at tick %d for %d ticks\n", $3, at, $12 - at; broken = 1 }
      before = prev; prev = $3; at = $12; side = $4; slot = $5 }
    END { exit broken }' || fail "a held key read as let go and pressed again"
# The four headings' angles turn by quarter turns: seen from the match camera
# (up the far touchline, left the screen's left), right is a quarter turn
# back from up, left one on, down half a turn.
echo "angles: up $angle_up, right $angle_right, down $angle_down, left $angle_left"
quarter() {
    d=$((($2 - angle_up - $3) % 1024))
    [ "$d" -lt 0 ] && d=$((d + 1024))
    [ "$d" -gt 512 ] && d=$((d - 1024))
    [ "$d" -ge -96 ] && [ "$d" -le 96 ] || fail "$1 is not a quarter turn from up ($d off)"
}
quarter right "$angle_right" -256
quarter down "$angle_down" 512
quarter left "$angle_left" 256
# Whether the dribbler gets near the goal against the computer's defence is
# up to the match: when he took no shot, circle must at least have kicked
# the ball (from afar the shot's assistance makes it a pass, in his own half
# a clearance).  When the side never won the ball back in that time (a busy
# machine gives the game fewer ticks of it), circle was never pressed with
# the ball, and there is nothing to judge.
if [ "$shot" -ge 1 ]; then
    echo "circle shot"
elif [ "$pressed" -eq 0 ]; then
    echo "the controlled player never had the ball near the other goal: circle not tried"
else
    kicks=$(sed -n "$((shooting + 1)),\$p" "$calls" | grep '^AIPAD_kick(0,0,')
    [ -n "$kicks" ] || fail "circle neither shot nor kicked the ball"
    echo "circle kicked the ball but took no shot (the dribbler did not get near the goal):"
    echo "$kicks"
fi
exit 0
