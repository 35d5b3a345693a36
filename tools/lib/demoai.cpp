// The demo data set's configuration of the match simulation; see demoai.h.
#include "tools/lib/demoai.h"

#include <cstdint>
#include <string>
#include <utility>

#include "tools/lib/demotactics.h"
#include "tools/lib/positioningwriter.h"

// The match simulation's configuration files, read by bare name from the
// match's ini archive "data/cmn/be/ai.big" (stage group 5).
const char DEMOAI_aiIni[] =
    "; The simulation: a regulation pitch of 74 x 115 yards at 48 units to\n"
    "; the yard, and 60 simulation ticks a second.\n"
    "FIELD_WIDTH=3552\n"
    "FIELD_LENGTH=5520\n"
    "GAME_SPEED=60\n"
    "; Computer managers make tactical substitutions.\n"
    "DO_CPU_SUB=1\n"
    "; Free kicks are taken at least 2 feet inside the touchlines and 3 feet\n"
    "; inside the goal lines.\n"
    "FK_EDGE_BUFFER=2\n"
    "FK_GOALLINE_BUFFER=3\n"
    "; The free-kick meter fills to 1.0 and drains; its target wedge is 0.15\n"
    "; of the bar wide.\n"
    "METER_REVERSE_LIMIT=1.0\n"
    "FK_MAX_WEDGE_SIZE=0.15\n"
    "; The kick meter is drawn a quarter of the screen in from the left and\n"
    "; three quarters of the way down.\n"
    "METER_X_RELATIVE=0.25\n"
    "METER_Y_RELATIVE=0.75\n"
    "; A free kick within 30 yards of the goal line is a shooting chance, one\n"
    "; within 40 is crossed or played short; from further out the taker\n"
    "; hits it 40 x 16 units up the pitch.  The aim markers fade in over a\n"
    "; second.\n"
    "FK_MAX_SHOT_RANGE=30\n"
    "FK_MAX_RANGE=40\n"
    "MAX_FREEKICK_DIST=40\n"
    "INDICATOR_FREEKICK_FADEIN=60\n"
    "; The computer's shot curves: power by distance (0 to 1 of the pitch\n"
    "; length), power by the shooting rating, accuracy by distance.\n"
    "SHOT_POWER=interpolation=Linear numpoints=3 scalars=[0 1 0 1] data=[0 0.6 0.5 0.9 1 1]\n"
    "SHOT_ATTRIB_POWER=interpolation=Linear numpoints=2 scalars=[0 15 0 1] data=[0 0.8 15 1]\n"
    "CPUSHOT_ACCURACY=interpolation=Linear numpoints=3 scalars=[0 1 0 1] data=[0 0.95 0.5 0.7 1 0.4]\n"
    "; The side-tackle region around a player: four reaches in feet, from\n"
    "; beside him to straight ahead, and three half-angles in degrees from his\n"
    "; facing for the first three.\n"
    "TACKLE_LENGTH_1=2\n"
    "TACKLE_LENGTH_2=4\n"
    "TACKLE_LENGTH_3=5\n"
    "TACKLE_LENGTH_4=6\n"
    "TACKLE_ANGLE_1=70\n"
    "TACKLE_ANGLE_2=45\n"
    "TACKLE_ANGLE_3=20\n"
    "; A two-player tackle fits when the tackler is within two feet of the\n"
    "; start that brings its contact onto the ball and of his place beside\n"
    "; the tacklee (keepers and outfield players alike); a miss when he can\n"
    "; reach his place by its hit at 6 units a tick.\n"
    "STRIPPER_BLIP_TOLERANCE=2\n"
    "STRIPPEE_BLIP_TOLERANCE=2\n"
    "TACKLER_BLIP_TOLERANCE=2\n"
    "TACKLEE_BLIP_TOLERANCE=2\n"
    "TACKLER_MISS_BLIP_TOLERANCE=6\n"
    "; Bodies: the capsules of the players' bodies at their modelled size, and\n"
    "; the reach of a tackled player's foot (a quarter of a yard).\n"
    "BODY_COLLISION_SCALING=1.0\n"
    "AGGRESSIVE_TACKLE_TACKLEE_FOOT_SIZE=12\n"
    "; A slide's foot plays the ball within 10 units, and meets a foot within\n"
    "; 20 units of height; one slide in 50 carries an injury, 60 in 100 of\n"
    "; those only wind the player.\n"
    "AGGRESSIVE_TACKLE_BALL_SIZE=10\n"
    "AGGRESSIVE_TACKLE_FOOT_HEIGHT=20\n"
    "INJURY_PERCENTAGE=2\n"
    "INJURY_CHANCE_OF_WINDING=60\n"
    "; Players step in to take a loose ball and react when they run into\n"
    "; each other.\n"
    "AUTO_TACKLING=1\n"
    "COLLISION_DETECTION=1\n"
    "; The computer ball carrier weighs every family of options, with his\n"
    "; ratings scaling their values once they reach the limits below (on the\n"
    "; option values' scale of 100000: a good dribble, shot or pass); no\n"
    "; side's tactics are reloaded before its decisions (-1).\n"
    "CPULOBPASS=1\n"
    "CPUTHROUGHPASSES=1\n"
    "CPUCLEARANCE=1\n"
    "CPUSHOTS=1\n"
    "CPUCROSS=1\n"
    "CPUWALLPASS=1\n"
    "CPUKEEPAWAY=1\n"
    "CPUDRIBBLE=1\n"
    "INIVADER_CONTROL_TEAM=-1\n"
    "PLAYER_ATTR_CPU_EFFECT_ON=1\n"
    "TEAM_ATTACKSTYLE_GOOD_DRIBBLE_LIMIT=30000\n"
    "TEAM_ATTACKSTYLE_GOOD_SHOT_LIMIT=40000\n"
    "TEAM_ATTACKSTYLE_GOOD_PASS_LIMIT=30000\n"
    "; A human's player keeps running along the stick's last direction for\n"
    "; this many idle ticks before he stops.\n"
    "PAD_STOP_THRESHOLD=10\n"
    "; A human chasing a dribbler runs goal side of him (0), not straight\n"
    "; along his stick.\n"
    "USER_CONTROLLED_MARKMODE=0\n"
    "; A human's passes travel 20 to 70 feet in 20 to 30 ticks by the power\n"
    "; held, his lobs 30 to 90 feet with a peak of 6 to 14 feet.\n"
    "MIN_USER_PASS_DIST=20\n"
    "CPU_HEADER_SKILL_RANGE=4\n"
    "MAX_USER_PASS_DIST=70\n"
    "MIN_USER_PASS_TIME=20\n"
    "MAX_USER_PASS_TIME=30\n"
    "MIN_USER_LOB_DIST=30\n"
    "MAX_USER_LOB_DIST=90\n"
    "MIN_USER_LOB_HEIGHT=6\n"
    "MAX_USER_LOB_HEIGHT=14\n"
    "; The smart pass looks for a receiver within 25 degrees of the stick and\n"
    "; 100 feet of the passer.\n"
    "SMART_PASS_ASSISTED_ANGLE_START=25\n"
    "SMART_PASS_ASSISTED_DISTANCE_START=100\n"
    "; Widening by half again while nobody qualifies, up to 90 degrees and 100\n"
    "; feet (50 for a loose ball), never nearer than 5 feet.\n"
    "SMART_PASS_ASSISTED_ANGLE_MAX=90\n"
    "SMART_PASS_ASSISTED_DISTANCE_MIN=5\n"
    "SMART_PASS_ASSISTED_DISTANCE_MAX=100\n"
    "SMART_SHORT_PASS_ASSISTED_DISTANCE_MAX=50\n"
    "; A human's shot within 10 degrees of the goal's middle is steered onto\n"
    "; the mouth; one up to 20 degrees off goes just wide of the post.\n"
    "SHOT_ASSISTED_ANGLE=10\n"
    "SHOT_NEARMISS_ANGLE=20\n"
    "; A digital pad's direction turns smoothly, and snaps to a turn of 60\n"
    "; degrees or more.\n"
    "DIGITAL_SNAPTOANGLE=60\n"
    "; A penalty reaches full power after about a third of a second held; its\n"
    "; aim spans nine tenths of the goal's width and height.\n"
    "PK_POWERUP_RATE=25\n"
    "PK_WIDTH_SCALAR=0.9\n"
    "PK_HEIGHT_SCALAR=0.9\n"
    "; Dribbling: a touch may bend the path by up to 30 degrees, a sprinting\n"
    "; dribbler is re-aimed between touches, and a lob is meant for a team-mate\n"
    "; unless an opponent stands clearly nearer its landing.\n"
    "DRIBBLE_MAX_BEND_ANGLE=30\n"
    "SPRINT_PATH_WARPING=1\n"
    "FORCE_TEAMMATE_ADVANTAGE=64\n"
    "; The computer's attackers: runners go on beyond the offside line and may\n"
    "; be passed to there (rather than wait 9 feet short of it), and a deke is\n"
    "; tried on an opponent within 4 feet.\n"
    "CPURUNOFFSIDE=1\n"
    "DRIBBLE_KNOCK_OPPONENT_DISTANCE=4\n"
    "; A deke fools the defender it goes at straight more often than one at\n"
    "; 45 or 90 degrees to him.\n"
    "DRIBBLE_KNOCK_0DEGREE_SUCCESS=0.6\n"
    "DRIBBLE_KNOCK_45DEGREE_SUCCESS=0.45\n"
    "DRIBBLE_KNOCK_90DEGREE_SUCCESS=0.3\n"
    "; A loose ball goes to whoever reaches it first: a player sets off 4 ticks\n"
    "; after it comes loose at 7 units a tick at best, 12 ticks after at 5 at\n"
    "; worst, and plays it no higher than 7 feet.  After a run he waits a\n"
    "; second before he takes up his position again.\n"
    "EVALBALL_BESTCASEDELAY=4\n"
    "EVALBALL_BESTCASESPEED=7.0\n"
    "EVALBALL_WORSTCASEDELAY=12\n"
    "EVALBALL_WORSTCASESPEED=5.0\n"
    "EVALBALL_MAX_PLAYABLE_HEIGHT=7\n"
    "AFTER_RUN_WAIT_TIME=60\n"
    "; Goalkeepers: the fastest ball (units a tick) each style still catches,\n"
    "; the ticks an opponent's receiver is left alone, the charge strip in feet,\n"
    "; the style thresholds on the 0..6 ratings and the deflection speeds.\n"
    "; The speed is the shot's over its first ten ticks, which for the\n"
    "; computer's shots runs from about 30 (a scuffed one) to 47, most of them\n"
    "; 43 to 45: a sure-handed keeper holds the shots up to 44, about two in\n"
    "; three, and parries the harder ones; a flamboyant or a bad one holds\n"
    "; only the softer ones, up to 42, one in ten, and parries the rest.\n"
    "; (At 30 and 24, below nearly every shot, every save was a parry.)\n"
    "FLAMBOYANT_MAX_CATCH_SPEED=42\n"
    "CONSERVATIVE_MAX_CATCH_SPEED=44\n"
    "KEEPER_INTERCEPTION_AMNESTY_FRAMES=8\n"
    "CHARGE_STRIP_BOX_WIDTH=40\n"
    "CHARGE_STRIP_BOX_LENGTH=18\n"
    "FLAMBOYANT_AGGRESSION_THRESHOLD=5\n"
    "BAD_SKILLS_THRESHOLD=6\n"
    "GOALIE_BAD_DEFLECTION_SPEED=6\n"
    "GOALIE_FLAMBOYANT_DEFLECTION_SPEED=9\n"
    "GOALIE_CONSERVATIVE_DEFLECTION_SPEED=8\n"
    "; Goalkeeper positioning: he reads the ball half its travel ahead (a third\n"
    "; for his anchor) over up to 20 ticks, less within 60 feet of it; his\n"
    "; anchor moves up to 8 feet along the line, less for balls wider than 60\n"
    "; degrees; he stands 12, 9 or 6 feet off it as the play is in the far,\n"
    "; middle or near third; wider than 12 feet at a tight angle he covers\n"
    "; the near post.\n"
    "TARGET_ANTICIPATION=50\n"
    "ANCHOR_ANTICIPATION=30\n"
    "MAX_BALL_PREDICT_TIME=20\n"
    "BALL_PREDICT_RANGE=60\n"
    "ANCHOR_WIDTH=16\n"
    "ANCHOR_MAX_BALL_ANGLE=60\n"
    "FARTHIRD_LINEDISTANCE=12\n"
    "MIDDLETHIRD_LINEDISTANCE=9\n"
    "NEARTHIRD_LINEDISTANCE=6\n"
    "DEADZONE_X=12\n"
    "DEADZONE_Z=18\n"
    "; He always charges a carrier in the 30 by 12 foot box before his goal,\n"
    "; never outside 80 by 36 feet; inside that, within 20 feet or at an\n"
    "; attacker who owns more than 12 of the goal's 24 feet with no team-mate\n"
    "; owning 8.  At 6 feet he tackles, slides in within 90 degrees of the\n"
    "; carrier's front or clears; a charge holds 30 ticks and stops 2 feet\n"
    "; short.  A back pass may not be picked up.\n"
    "CHARGE_ALWAYS_BOX_WIDTH=30\n"
    "CHARGE_ALWAYS_BOX_LENGTH=12\n"
    "CHARGE_MAX_BOX_WIDTH=80\n"
    "CHARGE_MAX_BOX_LENGTH=36\n"
    "CHARGE_ALWAYS_RANGE=20\n"
    "THREAT_WIDTH=24\n"
    "PRIMARY_THREAT_WIDTH=12\n"
    "SECONDARY_THREAT_WIDTH=8\n"
    "CHARGE_STRIP_RANGE=6\n"
    "CHARGE_TACKLE_ANGLE=90\n"
    "CHARGE_COMMIT_TIME=30\n"
    "CHARGE_STOP_RANGE=2\n"
    "ALLOW_BACKPASS_PICKUP=0\n"
    "; Distribution: a human keeper asks for 4 units a tick with the ball, up\n"
    "; the pitch and across or back alike (a keeper never walks: below the\n"
    "; jog's speed he would not move at all); the computer holds it 90 ticks,\n"
    "; anybody kicks after 300; throws of 60 feet or more are long, rolls\n"
    "; leave at 30 a tick.\n"
    "GOALIE_RUN_FORWARD_WITH_BALL=4\n"
    "GOALIE_RUN_SIDEWAYS_WITH_BALL=4\n"
    "GOALIE_TIME_BEFORE_CPU_KICK=90\n"
    "GOALIE_TIME_BEFORE_USER_KICK=300\n"
    "GOALIE_THROW_THRESHOLD=60\n"
    "GOALIE_ROLL_SPEED=30\n";
// The difficulty levels of the computer's play, one section per level from
// the beginners' "BG" over "AM" and "PR" to the world-class "WC": bad
// choices get rarer, the goalkeeper better, tackles start further out and
// closing down is faster and keener, marking tighter (distances in feet).
// The HUMAN_ keys tune the computer-run team-mates of a human side, who
// help the human less as the level rises.  Read from
// "data/cmn/be/aicpu.big".
// The goalkeeper's skill s (0..100) sets how far he reaches in the ticks a
// shot gives him: his effort to get to a ball passing him carries a fixed
// 128 / (10 (s + 25) / 50) ticks.  At 60 that is 8 ticks, so a shot from
// inside the area, at him within 10, was past him whatever its line and
// four in ten shots on target went in; from 75 he reaches the ones struck
// near him.
// The computer aims every shot it does not spoil just inside a post, with no
// error of its own: the bad-shot percentage is the whole of its
// inaccuracy, the share of its shots meant to go wide (or at the
// goalkeeper).  Professionals put about a third of their shots on target,
// so the levels spoil from 70 down to 35 in a hundred; a side that leads or
// draws spoils more still while most of the match remains.  At 25 in a
// hundred two shots in three were on target and hardly one went out for a
// goal kick.
// A defender sets off to tackle from 64 (4 feet) at the two lowest levels
// alike, the shortest the positioning takes: at 80 at the demo's level,
// "AM", the computer tackled about 92 times a match, at 64 about 80 (before
// the markers came to close down later).
// The two lowest levels mark from further off (at half way 45 and 35 feet,
// in the third 36 and 28, at the area 26 and 20, at the goal 18 and 14; they
// were 30, 24, 18 and 12 and 25, 20, 15 and 10): a receiver's marker stands
// off him, so fewer first touches are tackled.  With the later closing down
// alone the computer tackled 38.9 times in 20 matches and shot 30 times for
// 3.35 goals; with the wider marks as well 38 times, 23.8 shots and 2.25
// goals.  The demo's level spoils 60 shots in a hundred (it was 55): with
// 16000 a defender in the way and these marks, 55 gave 30.3 shots, 10.6 on
// target, 2.9 goals and 9.3 goal kicks, 60 gave 30 shots, 9.7 on target,
// 2.95 goals and 10.1 goal kicks, 65 gave 27.7 shots and 2.15 goals.
const char DEMOAI_cpuDiffIni[] =
    "[BG]\n"
    "CPU_BAD_DRIBBLE_PERCENT=30\nCPU_BAD_PASS_PERCENT=35\nCPU_BAD_SHOT_PERCENT=70\nCPU_GOALIE_SKILL=50\n"
    "CPU_TACKLE_DIST=64\nCPU_CLOSEDOWN_RATE_OWNTHIRD=40\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=20\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=120\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=80\n"
    "CPU_BAD_MARKBALL_PERCENT=30\nCPU_BAD_MARKPLAYER_PERCENT=35\n"
    "CPU_MARKDIST_HALF=45\nCPU_MARKDIST_THIRD=36\nCPU_MARKDIST_18YARDS=26\nCPU_MARKDIST_GOAL=18\n"
    "HUMAN_GOALIE_SKILL=90\nHUMAN_TACKLE_DIST=96\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=80\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=50\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=220\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=150\nHUMAN_BAD_MARKBALL_PERCENT=5\nHUMAN_BAD_MARKPLAYER_PERCENT=6\n"
    "HUMAN_MARKDIST_HALF=15\nHUMAN_MARKDIST_THIRD=12\nHUMAN_MARKDIST_18YARDS=9\nHUMAN_MARKDIST_GOAL=6\n"
    "[AM]\n"
    "CPU_BAD_DRIBBLE_PERCENT=20\nCPU_BAD_PASS_PERCENT=22\nCPU_BAD_SHOT_PERCENT=60\nCPU_GOALIE_SKILL=75\n"
    "CPU_TACKLE_DIST=64\nCPU_CLOSEDOWN_RATE_OWNTHIRD=55\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=30\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=160\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=110\n"
    "CPU_BAD_MARKBALL_PERCENT=20\nCPU_BAD_MARKPLAYER_PERCENT=24\n"
    "CPU_MARKDIST_HALF=35\nCPU_MARKDIST_THIRD=28\nCPU_MARKDIST_18YARDS=20\nCPU_MARKDIST_GOAL=14\n"
    "HUMAN_GOALIE_SKILL=80\nHUMAN_TACKLE_DIST=88\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=70\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=45\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=200\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=140\nHUMAN_BAD_MARKBALL_PERCENT=10\nHUMAN_BAD_MARKPLAYER_PERCENT=12\n"
    "HUMAN_MARKDIST_HALF=18\nHUMAN_MARKDIST_THIRD=14\nHUMAN_MARKDIST_18YARDS=10\nHUMAN_MARKDIST_GOAL=7\n"
    "[PR]\n"
    "CPU_BAD_DRIBBLE_PERCENT=10\nCPU_BAD_PASS_PERCENT=12\nCPU_BAD_SHOT_PERCENT=45\nCPU_GOALIE_SKILL=85\n"
    "CPU_TACKLE_DIST=96\nCPU_CLOSEDOWN_RATE_OWNTHIRD=70\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=45\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=200\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=140\n"
    "CPU_BAD_MARKBALL_PERCENT=12\nCPU_BAD_MARKPLAYER_PERCENT=14\n"
    "CPU_MARKDIST_HALF=20\nCPU_MARKDIST_THIRD=16\nCPU_MARKDIST_18YARDS=12\nCPU_MARKDIST_GOAL=8\n"
    "HUMAN_GOALIE_SKILL=70\nHUMAN_TACKLE_DIST=80\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=60\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=40\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=180\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=130\nHUMAN_BAD_MARKBALL_PERCENT=15\nHUMAN_BAD_MARKPLAYER_PERCENT=18\n"
    "HUMAN_MARKDIST_HALF=21\nHUMAN_MARKDIST_THIRD=16\nHUMAN_MARKDIST_18YARDS=11\nHUMAN_MARKDIST_GOAL=8\n"
    "[WC]\n"
    "CPU_BAD_DRIBBLE_PERCENT=4\nCPU_BAD_PASS_PERCENT=5\nCPU_BAD_SHOT_PERCENT=35\nCPU_GOALIE_SKILL=95\n"
    "CPU_TACKLE_DIST=112\nCPU_CLOSEDOWN_RATE_OWNTHIRD=85\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=60\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=240\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=170\n"
    "CPU_BAD_MARKBALL_PERCENT=5\nCPU_BAD_MARKPLAYER_PERCENT=6\n"
    "CPU_MARKDIST_HALF=15\nCPU_MARKDIST_THIRD=12\nCPU_MARKDIST_18YARDS=9\nCPU_MARKDIST_GOAL=6\n"
    "HUMAN_GOALIE_SKILL=60\nHUMAN_TACKLE_DIST=72\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=50\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=35\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=160\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=120\nHUMAN_BAD_MARKBALL_PERCENT=20\nHUMAN_BAD_MARKPLAYER_PERCENT=24\n"
    "HUMAN_MARKDIST_HALF=24\nHUMAN_MARKDIST_THIRD=18\nHUMAN_MARKDIST_18YARDS=12\nHUMAN_MARKDIST_GOAL=9\n";
// Two human sides: both keepers alike at every level, so that neither
// player is handed an easier goal; everything else as for one human side.
const char DEMOAI_userDiffIni[] =
    "[BG]\nHUMAN_GOALIE_SKILL=75\n"
    "[AM]\nHUMAN_GOALIE_SKILL=75\n"
    "[PR]\nHUMAN_GOALIE_SKILL=75\n"
    "[WC]\nHUMAN_GOALIE_SKILL=75\n";
const char DEMOAI_aiPropIni[] =
    "; Player properties of the simulation: none differ from the built-in ones.\n";
const char DEMOAI_aiDiffIni[] =
    "; Difficulty of the simulation: none differs from the built-in values.\n";

std::vector<BIGMEMBER> DEMOAI_cpuMembers() {
    auto bytes = [](const char *text) { return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text)); };
    std::vector<BIGMEMBER> cpu = {BIGMEMBER{"cpudiff.ini", bytes(DEMOAI_cpuDiffIni)},
                                  BIGMEMBER{"userdiff.ini", bytes(DEMOAI_userDiffIni)}};
    for (BIGMEMBER &m : DEMOTACTICS_members()) cpu.push_back(std::move(m));
    cpu.push_back(POSWRITER_demoMember());
    return cpu;
}
