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
// plays them: a safe side keeps the ball on the ground most (35 of each
// hundred of its passing share), a containing or level one plays it long,
// 45 to 50 lobs and 40 to 45 clearances of each hundred, so that a ball won
// in its own half is cleared upfield or lobbed to a forward rather than
// passed square.  With 35 lobs and 35 to 40 clearances the computer's long
// balls were about 2 % of its kicks and the ball went out for a throw-in
// about 21 times a match; with these, about 10 % of the kicks it plays
// from its search (about 290 clearances and 8 lobs to a forward a match of
// about 2,900) and about 27 throw-ins, 18 of them from clearances.  The
// shares cannot rise further: with 50 lobs and 40 clearances a level
// side's ground pass keeps 10 of each hundred, and above 100 between them
// every ground pass scores less than nothing (tried: 70 and 55, the
// computer cleared the ball a thousand times a match and passed 48 times).
// Its through share goes to the lob, as a ball through can only be aimed
// beyond the last defender, keeper included, and no such point lies inside
// the pitch.  The attacking and desperate states keep their shares.
//
// A level side's shot distance divisor is 3: with 2 a shot from outside the
// area nearly never beat a pass (about 13 shots a match, with the former
// long-ball shares); with the team files' former 3 and 4 and an angle
// divisor of 0 it beat one from 30 yards (about 37 shots a match, half of
// them from 25 to 35 yards).
//
// A level side dribbles 30 and passes 50 of each hundred (it was 40 and
// 40): each dribble it carries on is another touch that a defender close
// by can tackle.  With the defenders' later closing down and the shot
// weights below it tackled about 54 times a match (a real match: 25 to
// 45), against 55 with 40 and 40 and 52 with 25 and 55.
constexpr STATE STATES[] = {
    {"SAFE", 30, 60, 20, 70, 0, 2, 30, 0, 35, 70},
    {"CONTAIN", 35, 50, 30, 60, 1, 2, 45, 0, 45, 60},
    {"NORMAL", 30, 50, 40, 50, 3, 1, 50, 0, 40, 50},
    {"ATTACK", 40, 35, 50, 40, 4, 1, 25, 30, 5, 40},
    {"DESPERATE", 35, 30, 60, 30, 5, 0, 30, 35, 0, 30},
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
// nobody in the way), 46000 from 18 yards, 21000 from 25 and 6000 from 30
// (with 8000 a defender; at 17000 each one in the way costs 9000 more, so
// a shot through a crowd is struck only when no pass is on, and one with a
// clear sight of goal from the edge of the area beats most passes).
// (With half that distance penalty the computer struck most of its shots
// from 25 to 35 yards, over 40 a match, and the long ones, rising on the
// shot's elevation, mostly cleared the bar for goal kicks.)
const char optionValues[] =
    "; Option values: the scale, then the weights and limits of each family.\n"
    "MAX_OPTION_VALUE=100000\n"
    "; Shots: penalty per unit of the keeper's plus the carrier's distance\n"
    "; (times 15, over CPU_SHOT_DIST + 1), bonus per unit of open goal angle\n"
    "; (times 11, over CPU_SHOT_ANGLE + 1) and penalty per defender in the way.\n"
    "; The distance costs twice the unit and each defender in the way 17000\n"
    "; (they were three times and 8000): a shot with nobody between it and\n"
    "; the goal is worth as much from a little further out, one through a\n"
    "; crowd less.  Nearly every goal kick is a shot gone wide, and the\n"
    "; longer ones go wide more often.  The defender's weight holds the\n"
    "; count: with the knees bending as a person's and the later closing\n"
    "; down, in 20 matches 17000 gave 26.9 shots and 3.3 goals a match, 15000\n"
    "; 34.6 shots, 4.1 goals and 12.3 goal kicks (25 shots, 2.35 goals and\n"
    "; 7.7 goal kicks before); on the tree before the knees 14000 gave 35\n"
    "; shots, 16000 26; the distance at its unit with 18000 a defender gave\n"
    "; 47 shots and 21 goal kicks.  With the later closing down and the\n"
    "; wider marks of the lowest levels (fewer tackles, so more carriers\n"
    "; reach a shot) 17000 gave 23.8 shots, 2.25 goals and 6.1 goal kicks,\n"
    "; 15000 29.6 shots and 3.5 goals; 16000, with 60 shots in a hundred\n"
    "; spoilt, gives 30 shots, 9.7 on target, 7.1 saves, 2.95 goals (0.15\n"
    "; own goals), 36 tackles, 10.1 goal kicks and 4.35 corners, and 75 % of\n"
    "; 2,330 passes completed.\n"
    "OPTION_VALUE_SHOT_DIST=2\n"
    "OPTION_VALUE_SHOT_ANGLE=60\n"
    "OPTION_VALUE_SHOT_NUMDEF=16000\n"
    "; Clearances: penalty per unit of room (the nearest opponent's distance\n"
    "; plus the carrier's distance from his last man): cleared under pressure.\n"
    "; With 1500 units of room a clearance scores 47000 before its share,\n"
    "; about 150000 after it in the normal state, as much as a ground pass to\n"
    "; a free receiver; at 6 a unit it scored 41000 and was rarely played.\n"
    "OPTION_VALUE_CLEARRANCE=2\n"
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
    "; of goal scores about 480000 after its share in the normal state, one\n"
    "; from deeper half that, so it beats nearly every pass\n"
    "; wherever a forward stands 1500 units ahead (at 60000 it lost to nearly\n"
    "; every pass: a tenth of a lob a match; at 120000 about 6.5 lobs a match\n"
    "; and 1.75 goals, at this value about 8.5 lobs; so few forwards stand\n"
    "; that far ahead that the value matters less than their place).  The\n"
    "; time-killing lob of a side that is safe scores 540000, above any pass;\n"
    "; a side is safe so seldom that it is played about once in ten matches.\n"
    "OPTION_VALUE_45DEGREE_CROSS=240000\n"
    "OPTION_VALUE_LONGPASS_KILLTIME=150000\n"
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
// The long ball's shares in the normal state leave the ground pass 10 (with
// the default's clearances its share fell below 0, and every ground pass
// scored less than nothing).
const char longballIni[] =
    "; Long ball: lobs and through passes over the midfield.\n"
    "[NORMAL]\nCPU_LOBPASS_PERCENT=45\nCPU_THROUGHPASS_PERCENT=30\nCPU_CLEARANCE_PERCENT=15\n"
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
    // Each demo team shoots a little more readily than the default when it
    // is level, or as readily: its shot distance divisor 4 or the default's
    // 3 (a greater divisor cuts the distance penalty, so a team shoots from
    // further out), its angle divisor the default's 1.  Nearly every ball
    // that goes out for a goal kick is a shot gone wide: with divisors of 3
    // and 2 the computer shot about 18.5 times a match for 1.75 goals and
    // 4.65 goal kicks; with 4 and 3, 25.5 shots, 2.4 goals and 7.75 goal
    // kicks; with two teams in three at 4 and one at 3, 31 shots (more than
    // a real match), 2.7 goals and 12 goal kicks.
    constexpr int shotDist[3] = {4, 3, 3};
    const DBWDATABASE db = DEMODB_database();
    for (size_t i = 0; i < db.teams.size(); ++i) {
        const int id = db.teams[i].id;
        char name[32], text[160];
        std::snprintf(name, sizeof name, "tm%d.ini", id);
        std::snprintf(text, sizeof text, "; Team %d.\n[NORMAL]\nCPU_SHOT_DIST=%d\nCPU_SHOT_ANGLE=%d\n", id,
                      shotDist[i % 3], 1);
        out.push_back(BIGMEMBER{name, bytes(text)});
    }
    // One player passes more than his team in the normal state; every other
    // key comes from the stack below his file.
    char name[32];
    std::snprintf(name, sizeof name, "pl%d.ini", static_cast<int>(DEMOTACTICS_PLAYER));
    out.push_back(BIGMEMBER{name, bytes("; A playmaker.\n[NORMAL]\nCPU_PASS_PERCENT=50\n")});
    return out;
}
