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

// From "SAFE" to "DESPERATE".
constexpr STATE STATES[] = {
    {"SAFE", 30, 60, 20, 70, 4, 2, 10, 10, 30, 70},
    {"CONTAIN", 35, 50, 30, 60, 3, 2, 15, 15, 20, 60},
    {"NORMAL", 40, 40, 40, 50, 2, 1, 20, 20, 10, 50},
    {"ATTACK", 40, 35, 50, 40, 1, 1, 25, 30, 5, 40},
    {"DESPERATE", 35, 30, 60, 30, 0, 0, 30, 35, 0, 30},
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
const char optionValues[] =
    "; Option values: the scale, then the weights and limits of each family.\n"
    "MAX_OPTION_VALUE=1000\n"
    "OPTION_VALUE_SHOT_DIST=2\n"
    "OPTION_VALUE_SHOT_ANGLE=8\n"
    "OPTION_VALUE_SHOT_NUMDEF=150\n"
    "OPTION_VALUE_CLEARRANCE=1\n"
    "OPTION_VALUE_CROSS=600\n"
    "OPTION_VALUE_DRIBBLE_FORWARD=2\n"
    "OPTION_VALUE_DRIBBLE_SAFE=400\n"
    "OPTION_VALUE_DRIBBLE=500\n"
    "OPTION_VALUE_DRIBBLE_BREAKAWAY=300\n"
    "OPTION_VALUE_DRIBBLE_MOMENTUM=1\n"
    "OPTION_VALUE_SPRINTDRIBBLE=450\n"
    "OPTION_VALUE_SPRINTDRIBBLE_NETDIST=1\n"
    "OPTION_VALUE_SPRINTDRIBBLE_SAFE=2\n"
    "OPTION_VALUE_45DEGREE_CROSS=700\n"
    "OPTION_VALUE_LONGPASS_KILLTIME=300\n"
    "OPTION_VALUE_LOB_PASS_FORWARD=2\n"
    "OPTION_VALUE_LOB_RECV_SAFE=300\n"
    "; Pass distances: lobs from 20 yards, ground passes 5 to 35 yards,\n"
    "; through passes 10 to 40 yards.\n"
    "OPTION_VALUE_MIN_LOB_PASS_DIST=960\n"
    "OPTION_VALUE_MAX_LOB_PASS_DIST=2880\n"
    "OPTION_VALUE_PASS_FORWARD=2\n"
    "OPTION_VALUE_PASS_SAFE=400\n"
    "OPTION_VALUE_RECV_SAFE=300\n"
    "OPTION_VALUE_MIN_PASS_DIST=240\n"
    "OPTION_VALUE_MAX_GROUND_PASS_DIST=1440\n"
    "OPTION_VALUE_MAX_PASS_DIST=1680\n"
    "OPTION_VALUE_THROUGH_PASS_FORWARD=3\n"
    "OPTION_VALUE_THROUGH_PASS_SAFE=1\n"
    "OPTION_VALUE_MIN_THROUGH_PASS_DIST=480\n"
    "OPTION_VALUE_MAX_THROUGH_PASS_DIST=1920\n"
    "OPTION_VALUE_WALLPASS=550\n";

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
    // Each demo team shoots a little more or less readily when it is level.
    const DBWDATABASE db = DEMODB_database();
    for (size_t i = 0; i < db.teams.size(); ++i) {
        const int id = db.teams[i].id;
        char name[32], text[160];
        std::snprintf(name, sizeof name, "tm%d.ini", id);
        std::snprintf(text, sizeof text, "; Team %d.\n[NORMAL]\nCPU_SHOT_DIST=%d\nCPU_SHOT_ANGLE=%d\n", id,
                      static_cast<int>(1 + i % 3), static_cast<int>(i % 2));
        out.push_back(BIGMEMBER{name, bytes(text)});
    }
    // One player passes more than his team in the normal state; every other
    // key comes from the stack below his file.
    char name[32];
    std::snprintf(name, sizeof name, "pl%d.ini", static_cast<int>(DEMOTACTICS_PLAYER));
    out.push_back(BIGMEMBER{name, bytes("; A playmaker.\n[NORMAL]\nCPU_PASS_PERCENT=50\n")});
    return out;
}
