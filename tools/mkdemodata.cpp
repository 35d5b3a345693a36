// Builds the demo data set: the folder of files the game runs on, made with
// the writers of this directory (no original game data exists or is used).
//
// <folder>/rodazidi/iop/*.irx       the I/O-processor modules start-up loads
// <folder>/qurodemo/soccer.ini      the start-up configuration
// <folder>/qurodemo/data/bedata/    the archives of the stage file groups
// <folder>/qurodemo/data/feart/     the English string table, the team and player database
// <folder>/qurodemo/data/feart/loading.ssh, data/beart/load12.ssh,
//                  data/back/demo.ssh  the title, load-bar and background pictures
//
// The game runs on it from <folder> in host mode ("-h").
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/memory/eemap.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/collidwriter.h"
#include "tools/lib/democollid.h"
#include "tools/lib/demoaimain.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demotactics.h"
#include "tools/lib/positioningwriter.h"
#include "tools/lib/demofaces.h"
#include "tools/lib/demomotion.h"
#include "tools/lib/formwriter.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/runwriter.h"
#include "tools/lib/shapewriter.h"

namespace {

const char *const moduleNames[] = {"sio2man.irx", "mtapman.irx", "padman.irx", "libsd.irx",
                                   "sdrdrv.irx",  "snddrv.irx",  "mcman.irx",  "mcserv.irx"};

const char soccerIni[] =
    "// Start-up configuration of the demo data set.\n"
    "// The front end is not there yet: run one demonstration game.\n"
    "GAME_SPEED=60\n"
    "DEMO_MODE=1\n"
    "DISABLE_PAUSE_MENU=1\n"
    "DEMO_MAX_HALVES=2\n"
    "DEMO_ONE_GAME_ONLY=1\n"
    "// Before the match: the background picture data/back/demo.ssh for one\n"
    "// second, skippable, shown at every match.\n"
    "PREGAME_SCREEN1=demo, 1, 1, 0\n"
    "// The attract-mode match (with SUPER_SOAK=1 on the command line, matches\n"
    "// one after the other) plays the two demo squads.\n"
    "ATTRACT_HOME_TEAMID=1318\n"
    "ATTRACT_AWAY_TEAMID=1335\n"
    "// Short halves of two minutes, so that the demonstration match ends soon.\n"
    "[OPTIONS]\n"
    "HALF_MINUTES=2\n";

// The match simulation's configuration files, read by bare name from the
// match's ini archive "data/cmn/be/ai.big" (stage group 5).
const char aiIni[] =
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
    "; ratings scaling their values once they reach the limits below; no\n"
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
    "TEAM_ATTACKSTYLE_GOOD_DRIBBLE_LIMIT=300\n"
    "TEAM_ATTACKSTYLE_GOOD_SHOT_LIMIT=400\n"
    "TEAM_ATTACKSTYLE_GOOD_PASS_LIMIT=300\n"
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
    "; The computer's attackers: no through pass to a team-mate already beyond\n"
    "; the offside line, and a deke tried on an opponent within 4 feet.\n"
    "CPURUNOFFSIDE=0\n"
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
    "FLAMBOYANT_MAX_CATCH_SPEED=30\n"
    "CONSERVATIVE_MAX_CATCH_SPEED=24\n"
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
    "; Distribution: a human keeper walks 4 units a tick up the pitch with the\n"
    "; ball, 2 sideways; the computer holds it 90 ticks, anybody kicks after\n"
    "; 300; throws of 60 feet or more are long, rolls leave at 30 a tick.\n"
    "GOALIE_RUN_FORWARD_WITH_BALL=4\n"
    "GOALIE_RUN_SIDEWAYS_WITH_BALL=2\n"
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
const char cpuDiffIni[] =
    "[BG]\n"
    "CPU_BAD_DRIBBLE_PERCENT=30\nCPU_BAD_PASS_PERCENT=35\nCPU_BAD_SHOT_PERCENT=40\nCPU_GOALIE_SKILL=40\n"
    "CPU_TACKLE_DIST=64\nCPU_CLOSEDOWN_RATE_OWNTHIRD=40\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=20\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=120\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=80\n"
    "CPU_BAD_MARKBALL_PERCENT=30\nCPU_BAD_MARKPLAYER_PERCENT=35\n"
    "CPU_MARKDIST_HALF=30\nCPU_MARKDIST_THIRD=24\nCPU_MARKDIST_18YARDS=18\nCPU_MARKDIST_GOAL=12\n"
    "HUMAN_GOALIE_SKILL=90\nHUMAN_TACKLE_DIST=96\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=80\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=50\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=220\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=150\nHUMAN_BAD_MARKBALL_PERCENT=5\nHUMAN_BAD_MARKPLAYER_PERCENT=6\n"
    "HUMAN_MARKDIST_HALF=15\nHUMAN_MARKDIST_THIRD=12\nHUMAN_MARKDIST_18YARDS=9\nHUMAN_MARKDIST_GOAL=6\n"
    "[AM]\n"
    "CPU_BAD_DRIBBLE_PERCENT=20\nCPU_BAD_PASS_PERCENT=22\nCPU_BAD_SHOT_PERCENT=25\nCPU_GOALIE_SKILL=60\n"
    "CPU_TACKLE_DIST=80\nCPU_CLOSEDOWN_RATE_OWNTHIRD=55\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=30\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=160\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=110\n"
    "CPU_BAD_MARKBALL_PERCENT=20\nCPU_BAD_MARKPLAYER_PERCENT=24\n"
    "CPU_MARKDIST_HALF=25\nCPU_MARKDIST_THIRD=20\nCPU_MARKDIST_18YARDS=15\nCPU_MARKDIST_GOAL=10\n"
    "HUMAN_GOALIE_SKILL=80\nHUMAN_TACKLE_DIST=88\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=70\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=45\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=200\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=140\nHUMAN_BAD_MARKBALL_PERCENT=10\nHUMAN_BAD_MARKPLAYER_PERCENT=12\n"
    "HUMAN_MARKDIST_HALF=18\nHUMAN_MARKDIST_THIRD=14\nHUMAN_MARKDIST_18YARDS=10\nHUMAN_MARKDIST_GOAL=7\n"
    "[PR]\n"
    "CPU_BAD_DRIBBLE_PERCENT=10\nCPU_BAD_PASS_PERCENT=12\nCPU_BAD_SHOT_PERCENT=12\nCPU_GOALIE_SKILL=80\n"
    "CPU_TACKLE_DIST=96\nCPU_CLOSEDOWN_RATE_OWNTHIRD=70\nCPU_CLOSEDOWN_RATE_THEIRTHIRD=45\n"
    "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=200\nCPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=140\n"
    "CPU_BAD_MARKBALL_PERCENT=12\nCPU_BAD_MARKPLAYER_PERCENT=14\n"
    "CPU_MARKDIST_HALF=20\nCPU_MARKDIST_THIRD=16\nCPU_MARKDIST_18YARDS=12\nCPU_MARKDIST_GOAL=8\n"
    "HUMAN_GOALIE_SKILL=70\nHUMAN_TACKLE_DIST=80\nHUMAN_CLOSEDOWN_RATE_OWNTHIRD=60\n"
    "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD=40\nHUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD=180\n"
    "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD=130\nHUMAN_BAD_MARKBALL_PERCENT=15\nHUMAN_BAD_MARKPLAYER_PERCENT=18\n"
    "HUMAN_MARKDIST_HALF=21\nHUMAN_MARKDIST_THIRD=16\nHUMAN_MARKDIST_18YARDS=11\nHUMAN_MARKDIST_GOAL=8\n"
    "[WC]\n"
    "CPU_BAD_DRIBBLE_PERCENT=4\nCPU_BAD_PASS_PERCENT=5\nCPU_BAD_SHOT_PERCENT=5\nCPU_GOALIE_SKILL=95\n"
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
const char userDiffIni[] =
    "[BG]\nHUMAN_GOALIE_SKILL=75\n"
    "[AM]\nHUMAN_GOALIE_SKILL=75\n"
    "[PR]\nHUMAN_GOALIE_SKILL=75\n"
    "[WC]\nHUMAN_GOALIE_SKILL=75\n";
const char aiPropIni[] =
    "; Player properties of the simulation: none differ from the built-in ones.\n";
const char aiDiffIni[] =
    "; Difficulty of the simulation: none differs from the built-in values.\n";

bool makeFolders(const std::string &path) {
    for (size_t i = 1; i <= path.size(); i++) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            fprintf(stderr, "mkdemodata: cannot make %s: %s\n", part.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

bool writeFile(const std::string &path, const void *data, size_t size) {
    FILE *f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(data, 1, size, f) == size;
    if (f && fclose(f) != 0) ok = false;
    if (!ok) fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
    return ok;
}

std::vector<uint8_t> bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> packed(const std::vector<uint8_t> &data) {
    int32_t length = static_cast<int32_t>(data.size());
    std::vector<uint8_t> out(static_cast<size_t>(REF_encode(data.data(), length, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(data.data(), length, out.data())));
    return out;
}

bool saveBig(const std::string &path, const std::vector<BIGMEMBER> &members) {
    if (BIGWRITER_save(path.c_str(), members, BIGWRITEROPTIONS{})) return true;
    fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
    return false;
}

// The demo's team and player database in <game>/data/feart (see demodb.h).
bool writeDatabase(const std::string &game) {
    std::string folder = game + "/data/feart";
    if (makeFolders(folder) && DBWRITER_save(folder.c_str(), DEMODB_database())) return true;
    fprintf(stderr, "mkdemodata: cannot write the database in %s\n", folder.c_str());
    return false;
}

// ------------------------------------------------------------ pictures
// Plain generated patterns: stripes, rings, checks and gradients.

SHAPEATTACHMENT attachment(uint8_t type, const std::string &data) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.data = bytes(data);
    return a;
}

SHAPEIMAGE picture(const std::string &name, uint8_t type, int w, int h) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = type;
    s.w = static_cast<uint16_t>(w);
    s.h = static_cast<uint16_t>(h);
    return s;
}

// A 32-bit picture; colour(x, y) gives red, green, blue and alpha.
template <typename F>
SHAPEIMAGE truecolour(const std::string &name, int w, int h, F colour) {
    SHAPEIMAGE s = picture(name, 0x05, w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = colour(x, y);
            for (int i = 0; i < 4; i++) s.pixels.push_back(static_cast<uint8_t>(c >> (8 * i)));
        }
    return s;
}

uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(a & 0xFF) << 24;
}

// A title: 8-bit indices into a two-hue ramp, stored refpack-packed, found
// by its long name.
SHAPEIMAGE title(const std::string &name, const std::string &longName, int hue) {
    SHAPEIMAGE s = picture(name.substr(0, 4), 0x82, 256, 128);
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 256; x++) {
            int dx = x - 128, dy = 2 * (y - 64);
            s.pixels.push_back(static_cast<uint8_t>(((dx * dx + dy * dy) / 96 + (x / 32) * hue) & 0xFF));
        }
    SHAPEATTACHMENT clut;
    clut.type = 0x21;
    clut.w = 256;
    for (int i = 0; i < 256; i++) {
        uint32_t c = rgba(i, (i * hue) & 0xFF, 255 - i, 255);
        for (int b = 0; b < 4; b++) clut.data.push_back(static_cast<uint8_t>(c >> (8 * b)));
    }
    s.chain = {clut, attachment('p', longName), attachment('o', "demo title pattern")};
    return s;
}

// A DXT1 picture of 4 x 4 blocks shading from one end colour to the other.
SHAPEIMAGE blocks(const std::string &name, int w, int h) {
    SHAPEIMAGE s = picture(name, 0x60, w, h);
    for (int by = 0; by < h / 4; by++)
        for (int bx = 0; bx < w / 4; bx++) {
            uint16_t c0 = static_cast<uint16_t>((bx * 31 / (w / 4)) << 11 | (by * 63 / (h / 4)) << 5 | 12);
            uint16_t c1 = static_cast<uint16_t>(c0 ^ 0x001F);
            if (c0 < c1) std::swap(c0, c1);  // four-colour blocks
            uint8_t rows = static_cast<uint8_t>((bx + by) & 1 ? 0x1B : 0xE4);
            s.pixels.insert(s.pixels.end(), {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8),
                                             static_cast<uint8_t>(c1), static_cast<uint8_t>(c1 >> 8), rows, rows,
                                             rows, rows});
        }
    return s;
}

// Load-bar pieces, placed inside the texture page by the position fields of
// their flags (x in bits 0-11, y in bits 16-27).
SHAPEIMAGE piece(const std::string &name, int w, int h, int px, int py, uint32_t colour) {
    SHAPEIMAGE s = truecolour(name, w, h, [&](int x, int y) {
        bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return edge ? rgba(255, 255, 255, 255) : colour;
    });
    s.flags = static_cast<uint32_t>(px) | static_cast<uint32_t>(py) << 16;
    return s;
}

bool savePictures(const std::string &game) {
    SHAPEFILEDESC loading;
    loading.shapes.push_back(title("foot", "football", 3));
    loading.shapes.push_back(title("socc", "soccer", 5));
    loading.shapes.push_back(truecolour("0000", 128, 32, [](int x, int y) {
        return ((x / 8 + y / 8) & 1) ? rgba(240, 240, 240, 255) : rgba(20, 60, 20, 255);
    }));

    SHAPEFILEDESC bar;
    bar.shapes.push_back(piece("fram", 64, 32, 0, 0, rgba(0, 0, 64, 160)));
    bar.shapes.push_back(piece("last", 16, 16, 64, 0, rgba(255, 200, 0, 255)));
    bar.shapes.push_back(piece("seg", 16, 16, 80, 0, rgba(0, 160, 0, 255)));
    bar.shapes.push_back(piece("flsh", 16, 16, 96, 0, rgba(255, 255, 255, 128)));
    SHAPEIMAGE page = truecolour("XX00", 128, 64, [](int x, int y) { return rgba(x * 2, y * 4, 128, 255); });
    std::string metal = "VEXO240 metal bin attachment for runtime texture management";
    metal.resize(240, '\0');
    page.chain = {attachment('i', metal)};
    bar.shapes.push_back(page);

    SHAPEFILEDESC back;
    back.shapes.push_back(blocks("demo", 256, 128));

    const std::pair<std::string, const SHAPEFILEDESC *> files[] = {
        {"/data/feart/loading.ssh", &loading}, {"/data/beart/load12.ssh", &bar}, {"/data/back/demo.ssh", &back}};
    for (const auto &[name, desc] : files) {
        std::string path = game + name;
        if (!makeFolders(path.substr(0, path.rfind('/'))) || !SHAPEWRITER_save(path.c_str(), *desc)) {
            fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

// The match's scripted sequences: each script with its ".scb" control block
// (16 bytes at least), and one control block without a script.  The bytes are
// placeholders: the scripts' own format is the script player's.
bool saveScripts(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    std::vector<BIGMEMBER> members;
    for (const char *name : {"kickoff", "corner", "goal"}) {
        members.push_back(BIGMEMBER{std::string(name) + ".scr", bytes(std::string("script ") + name + "\n")});
        members.push_back(BIGMEMBER{std::string(name) + ".scb", std::vector<uint8_t>(16, 0)});
    }
    members.push_back(BIGMEMBER{"unused.scb", std::vector<uint8_t>(16, 0)});
    return saveBig(folder + "/aiscript.viv", members);
}

// The stadium's collision geometry: rows of advertising boards around the
// demo's 74 x 115-yard pitch.
bool saveCollision(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    return COLLIDWRITER_save((folder + "/collid0.bin").c_str(), DEMOCOLLID_boards(3552, 5520)) == 1;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The packer works in the core library's memory.
    uint32_t base = EEMAP_ramBase();
    if (MEM_initadr(EEMAP_ptr(base), static_cast<int32_t>(EEMAP_ramEnd() - base)) <= 0) {
        fprintf(stderr, "mkdemodata: no memory\n");
        return 1;
    }
    std::string root = argv[1];
    std::string iop = root + "/rodazidi/iop";
    std::string game = root + "/qurodemo";
    std::string bedata = game + "/data/bedata";
    std::string fe = game + "/data/feart";
    if (!makeFolders(iop) || !makeFolders(bedata) || !makeFolders(fe)) return 1;

    for (const char *name : moduleNames) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(iop + "/" + name, text.data(), text.size())) return 1;
    }
    // The sound library loads its two driver modules once more by its own
    // prefix, "host0:", from the top of the host tree.
    for (const char *name : {"libsd.irx", "snddrv.irx"}) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(root + "/" + name, text.data(), text.size())) return 1;
    }
    if (!writeFile(game + "/soccer.ini", soccerIni, sizeof soccerIni - 1)) return 1;

    std::vector<uint8_t> note = bytes("Stage data of the demo: nothing to load yet.\n");
    std::string longNote;
    for (int i = 0; i < 40; i++) longNote += "The demo's miscellaneous data, packed.\n";
    std::vector<BIGMEMBER> reminder(1), stage1(1), misc(2), inis(1);
    reminder[0] = BIGMEMBER{"reminder.txt", note};
    stage1[0] = BIGMEMBER{"ldstage1.txt", note};
    misc[0] = BIGMEMBER{"miscdata.txt", note};
    misc[1] = BIGMEMBER{"packed.txt", packed(bytes(longNote))};
    inis[0] = BIGMEMBER{"demo.ini", bytes("; INI files of the demo\n")};
    if (!saveBig(bedata + "/reminder.big", reminder) || !saveBig(bedata + "/ldstage1.big", stage1) ||
        !saveBig(bedata + "/miscdata.big", misc) || !saveBig(bedata + "/inis.big", inis))
        return 1;

    if (!writeDatabase(game) || !saveScripts(game) || !saveCollision(game)) return 1;
    std::vector<BIGMEMBER> ai = {BIGMEMBER{"ai.ini", bytes(aiIni)}, BIGMEMBER{"aiprop.ini", bytes(aiPropIni)},
                                 BIGMEMBER{"aidiff.ini", bytes(aiDiffIni)}, BIGMEMBER{"aimain.ini", bytes(DEMOAIMAIN_ini)}};
    if (!saveBig(game + "/data/cmn/be/ai.big", ai)) return 1;
    std::vector<BIGMEMBER> cpu = {BIGMEMBER{"cpudiff.ini", bytes(cpuDiffIni)},
                                  BIGMEMBER{"userdiff.ini", bytes(userDiffIni)}};
    for (BIGMEMBER &m : DEMOTACTICS_members()) cpu.push_back(std::move(m));
    cpu.push_back(POSWRITER_demoMember());
    if (!saveBig(game + "/data/cmn/be/aicpu.big", cpu)) return 1;
    const std::string formations = game + "/data/cmn/be/formdata.kpr";
    if (!makeFolders(game + "/data/cmn/be") || !FORMWRITER_save(formations.c_str(), FORMWRITER_demo())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", formations.c_str());
        return 1;
    }
    const std::string runs = game + "/data/cmn/be/default.run";
    if (!RUNWRITER_save(runs.c_str(), RUNWRITER_demo())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", runs.c_str());
        return 1;
    }
    const std::string moai = game + "/data/cmn/be/moai.viv";
    if (!MOTIONWRITER_save(moai.c_str(), DEMOMOTION_anims(), DEMOFACES_members())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", moai.c_str());
        return 1;
    }
    const std::string animlist = game + "/data/cmn/be/animlist.bin";
    if (!ANIMLISTWRITER_save(animlist.c_str(), DEMOANIMLIST_list())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", animlist.c_str());
        return 1;
    }

    LOCTABLE strings;
    strings.indexed = true;
    strings.ids = {54, 6397};
    strings.blocks = {{u"LOADING", u"Please wait"}};
    if (!LOCWRITER_save((fe + "/eng.loc").c_str(), strings)) {
        fprintf(stderr, "mkdemodata: cannot write %s/eng.loc\n", fe.c_str());
        return 1;
    }
    if (!savePictures(game)) return 1;
    // The ball tables of the demo's tuning, as the game computes them.
    const std::string tables = game + "/data/cmn/be/balltab.bin";
    const std::string command = std::string("'") + QURO_MKBALLTAB + "' '" + tables + "'";
    if (std::system(command.c_str()) != 0) {
        fprintf(stderr, "mkdemodata: cannot make %s\n", tables.c_str());
        return 1;
    }
    return 0;
}
