// The demo's tactics members; see demotactics.h.
//
// The values are ours.  Percentages are whole numbers; the derived shares
// (shot = 100 - dribble - pass, ground pass = 100 - through - lob -
// clearance, and the normal, forward and forward-pass shares) follow from
// them.  A safe side dribbles and clears more and shoots less; a desperate
// one shoots from further out and plays the ball forward.  The option
// values are in the units of the scoring: MAX_OPTION_VALUE is the scale of
// every score, distances are world units (48 to a yard).
#include "tools/lib/demotactics.h"

#include <cstdio>
#include <string>

#include "tools/lib/demodb.h"

namespace {

std::vector<uint8_t> bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

struct STATE {
    const char *name;
    int dribble, pass, sprint, safeDribble, shotDist, shotAngle, lob, through, clearance, safePass;
};

// From "SAFE" to "DESPERATE".  The shot distance divisor (shotDist) divides
// the distance penalty of a shot, so it grows from the safe state to the
// desperate one; the angle divisor divides the open-angle bonus, so it
// falls.
//
// The long families take their share from the ground pass where a side
// plays them: a safe, containing or level side lobs and clears, 50 to 75 of
// each hundred of its passing share going long (a containing or level side
// 35 to 40 lobs and 35 to 40 clearances), so that its ground passes are
// worth less and a ball cleared from its own half or lobbed to a forward
// comes into play, and a cleared ball goes out for a throw-in about 27 times
// a match (with 30 and 25 clearances, 9 times); its through share goes to the lob, as a ball
// through can only be aimed beyond the last defender, keeper included, and
// no such point lies inside the pitch.  The attacking and desperate states
// keep their shares.
constexpr STATE STATES[] = {
    {"SAFE", 30, 60, 20, 70, 0, 2, 20, 0, 30, 70},
    {"CONTAIN", 35, 50, 30, 60, 1, 2, 35, 0, 40, 60},
    {"NORMAL", 40, 40, 40, 50, 2, 1, 40, 0, 35, 50},
    {"ATTACK", 40, 35, 50, 40, 3, 1, 25, 30, 5, 40},
    {"DESPERATE", 35, 30, 60, 30, 4, 0, 30, 35, 0, 30},
};

std::string stateSections() {
    std::string s;
    char line[160];
    for (const STATE &st : STATES) {
        std::snprintf(line, sizeof line,
                      "[%s]\nCPU_DRIBBLE_PERCENT=%d\nCPU_PASS_PERCENT=%d\nCPU_SPRINTDRIBBLE_PERCENT=%d\n"
                      "CPU_DRIBBLE_SAFE_PERCENT=%d\n",
                      st.name, st.dribble, st.pass, st.sprint, st.safeDribble);
        s += line;
        std::snprintf(line, sizeof line,
                      "CPU_SHOT_DIST=%d\nCPU_SHOT_ANGLE=%d\nCPU_LOBPASS_PERCENT=%d\nCPU_THROUGHPASS_PERCENT=%d\n"
                      "CPU_CLEARANCE_PERCENT=%d\nCPU_GROUNDPASS_SAFE_PERCENT=%d\n",
                      st.shotDist, st.shotAngle, st.lob, st.through, st.clearance, st.safePass);
        s += line;
    }
    return s;
}

// The option values, outside any section.  OPTION_VALUE_CLEARRANCE keeps
// the key's own double R.
//
// The scale is set by the scoring itself: its fixed terms are a pass
// played straight back (-100000), a pass on the wing (3000 per unit of
// angular gap, up to about 250000), a sprint dribble on the wing (1000 per
// unit of free angle) and a deke down the wing (50000), so the scale of
// every score, MAX_OPTION_VALUE, is 100000 and every other value is on it.
// Angles are 1024 to the turn, distances world units (48 to a yard).  With
// them the receiver's room dominates a ground pass: in the normal state its
// term (the nearest opponent's distance, at most 400 beyond halfway and 800
// in the own half, times OPTION_VALUE_RECV_SAFE, twice that from a defender
// or a midfielder) is 120000 to 240000 for a free receiver beyond halfway,
// against at most 68000 for the lane.  The ground passes a carrier chose in
// a whole match scored about 215000 on average after their share and the
// ratings, his dribbles about 50000: a carrier with a free team-mate in
// reach passes rather than runs with the ball.  With the shot's distance
// penalty at twice its unit a shot in the normal state with one defender in
// the way scored about 76000 from 12 yards (nearly always taken, more with
// nobody in the way), 46000 from 18 yards, 21000 from 25 and 6000 from 30;
// at three times the unit the longer ones lose more, so from outside the
// area a shot is struck only when no pass is on, as most shots of a real
// match come from inside it.
// (With half that distance penalty the computer struck most of its shots
// from 25 to 35 yards, over 40 a match, and the long ones, rising on the
// shot's elevation, mostly cleared the bar for goal kicks.)
const char optionValues[] =
    "; Option values: the scale, then the weights and limits of each family.\n"
    "MAX_OPTION_VALUE=100000\n"
    "; Shots: penalty per unit of the keeper's plus the carrier's distance\n"
    "; (times 15, over CPU_SHOT_DIST + 1; three times the unit, so that a shot\n"
    "; from outside the area rarely beats a pass: at twice the unit, once the\n"
    "; players jogged at their normal speed, the computer struck about 41 shots\n"
    "; a match, nearly half of them from 25 to 35 yards, and a fifth of its\n"
    "; goals came from there), bonus per unit of open goal angle\n"
    "; (times 11, over CPU_SHOT_ANGLE + 1) and penalty per defender in the way.\n"
    "OPTION_VALUE_SHOT_DIST=3\n"
    "OPTION_VALUE_SHOT_ANGLE=60\n"
    "OPTION_VALUE_SHOT_NUMDEF=8000\n"
    "; Clearances: penalty per unit of room (the nearest opponent's distance\n"
    "; plus the carrier's distance from his last man): cleared under pressure.\n"
    "; With 1500 units of room a clearance scores 41000 before its share,\n"
    "; about 115000 after it in the normal state, as much as a ground pass to\n"
    "; a receiver with some room.\n"
    "OPTION_VALUE_CLEARRANCE=6\n"
    "; Crosses: half the scale less this per unit of the cross's length, so a\n"
    "; cross of 20 yards to a team-mate in the box scores 40000.\n"
    "OPTION_VALUE_CROSS=10\n"
    "; Dribbles: gain per unit of forward progress, weight of the nearest\n"
    "; opponent's threat, base value scaled by safety, breakaway bonus and\n"
    "; weight per unit of sideways movement against the nearest opponent.\n"
    "OPTION_VALUE_DRIBBLE_FORWARD=200\n"
    "OPTION_VALUE_DRIBBLE_SAFE=400\n"
    "OPTION_VALUE_DRIBBLE=50000\n"
    "OPTION_VALUE_DRIBBLE_BREAKAWAY=30000\n"
    "OPTION_VALUE_DRIBBLE_MOMENTUM=100\n"
    "; Sprint dribbles and dekes: base value, penalty per unit of distance to\n"
    "; the goal (a sprint in the own half is worth nothing), bonus per unit of\n"
    "; free angle.  Their share is taken of ten times the score, so the base\n"
    "; stays well below the scale.\n"
    "OPTION_VALUE_SPRINTDRIBBLE=15000\n"
    "OPTION_VALUE_SPRINTDRIBBLE_NETDIST=15\n"
    "OPTION_VALUE_SPRINTDRIBBLE_SAFE=100\n"
    "; Lobs: a ball over the top to a forward (before its share), a long ball\n"
    "; that kills time when safe.  A lob from midfield to a forward in front\n"
    "; of goal scores about 96000 after its share, so it is played when no\n"
    "; ground pass finds a free team-mate, not in place of one (at 150000 and\n"
    "; more it won many such balls and fed shots and goals: at 90000, with the\n"
    "; level state's larger lob share, about 6 goals a match); the time-killing\n"
    "; lob of a side that is safe scores 216000, as much as a ground pass to a\n"
    "; free team-mate.\n"
    "OPTION_VALUE_45DEGREE_CROSS=60000\n"
    "OPTION_VALUE_LONGPASS_KILLTIME=90000\n"
    "OPTION_VALUE_LOB_PASS_FORWARD=200\n"
    "OPTION_VALUE_LOB_RECV_SAFE=300\n"
    "; Pass distances: lobs from 20 yards, ground passes 5 to 35 yards,\n"
    "; through passes 10 to 40 yards.\n"
    "OPTION_VALUE_MIN_LOB_PASS_DIST=960\n"
    "OPTION_VALUE_MAX_LOB_PASS_DIST=2880\n"
    "; Ground passes: gain per unit of forward progress, weights of the lane's\n"
    "; angular gap and of the receiver's room.\n"
    "OPTION_VALUE_PASS_FORWARD=20\n"
    "OPTION_VALUE_PASS_SAFE=400\n"
    "OPTION_VALUE_RECV_SAFE=300\n"
    "OPTION_VALUE_MIN_PASS_DIST=240\n"
    "OPTION_VALUE_MAX_GROUND_PASS_DIST=1440\n"
    "OPTION_VALUE_MAX_PASS_DIST=1680\n"
    "; Through passes: a safe one starts at the scale, less these per unit of\n"
    "; the point's distance from goal and of the pass's length.\n"
    "OPTION_VALUE_THROUGH_PASS_FORWARD=15\n"
    "OPTION_VALUE_THROUGH_PASS_SAFE=10\n"
    "OPTION_VALUE_MIN_THROUGH_PASS_DIST=480\n"
    "OPTION_VALUE_MAX_THROUGH_PASS_DIST=1920\n"
    "; A wall pass has no kick of its own (the carrier plays on), so it is\n"
    "; worth less than an ordinary pass.\n"
    "OPTION_VALUE_WALLPASS=20000\n";

// The styles shift the "NORMAL" and "ATTACK" shares: passing keeps the ball
// on the ground, the long ball lobs and plays through, dribbling runs with it.
const char passIni[] =
    "; Passing: more ground passes, fewer dribbles.\n"
    "[NORMAL]\nCPU_DRIBBLE_PERCENT=30\nCPU_PASS_PERCENT=55\nCPU_LOBPASS_PERCENT=10\n"
    "[ATTACK]\nCPU_DRIBBLE_PERCENT=30\nCPU_PASS_PERCENT=50\nCPU_LOBPASS_PERCENT=15\n";
const char longballIni[] =
    "; Long ball: lobs and through passes over the midfield.\n"
    "[NORMAL]\nCPU_LOBPASS_PERCENT=40\nCPU_THROUGHPASS_PERCENT=30\n"
    "[ATTACK]\nCPU_LOBPASS_PERCENT=45\nCPU_THROUGHPASS_PERCENT=35\n";
const char dribbleIni[] =
    "; Dribbling: the carrier runs with the ball, sprinting more often.\n"
    "[NORMAL]\nCPU_DRIBBLE_PERCENT=55\nCPU_PASS_PERCENT=30\nCPU_SPRINTDRIBBLE_PERCENT=55\n"
    "[ATTACK]\nCPU_DRIBBLE_PERCENT=55\nCPU_PASS_PERCENT=25\nCPU_SPRINTDRIBBLE_PERCENT=65\n";

}  // namespace

std::vector<BIGMEMBER> DEMOTACTICS_members() {
    std::vector<BIGMEMBER> out;
    out.push_back(BIGMEMBER{"default.ini", bytes("; The computer's tactics by mental state.\n" + stateSections() +
                                                 "[]\n" + optionValues)});
    out.push_back(BIGMEMBER{"pass.ini", bytes(passIni)});
    out.push_back(BIGMEMBER{"longball.ini", bytes(longballIni)});
    out.push_back(BIGMEMBER{"dribble.ini", bytes(dribbleIni)});
    // Each demo team shoots as readily as the default when it is level, or a
    // little less (its shot distance divisor from the default's 2 to 4).
    const DBWDATABASE db = DEMODB_database();
    for (size_t i = 0; i < db.teams.size(); ++i) {
        const int id = db.teams[i].id;
        char name[32], text[160];
        std::snprintf(name, sizeof name, "tm%d.ini", id);
        std::snprintf(text, sizeof text, "; Team %d.\n[NORMAL]\nCPU_SHOT_DIST=%d\nCPU_SHOT_ANGLE=%d\n", id,
                      static_cast<int>(2 + i % 3), static_cast<int>(i % 2));
        out.push_back(BIGMEMBER{name, bytes(text)});
    }
    // One player passes more than his team in the normal state; every other
    // key comes from the stack below his file.
    char name[32];
    std::snprintf(name, sizeof name, "pl%d.ini", static_cast<int>(DEMOTACTICS_PLAYER));
    out.push_back(BIGMEMBER{name, bytes("; A playmaker.\n[NORMAL]\nCPU_PASS_PERCENT=50\n")});
    return out;
}
