// The front end's screens as a player sees them on the demo's roads: each
// screen's picture at a fixed blank of a pad-script road, compared with its
// golden picture (tests/support/frameroad.h; QURO_GOLDEN_REWRITE=1 rewrites
// them after a deliberate change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/frameroad.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demoroad.h"

// What the competition screens of a road said, read from the texts the
// game drew: the club a finished competition's hub names, the rows of a
// league table and of the fixtures list.
namespace {

bool holds(const FRAMEROADDRAWN &p, const std::string &text) {
    return std::any_of(p.texts.begin(), p.texts.end(), [&](const FRAMEROADTEXT &t) { return t.text == text; });
}

// The last picture before `end` (null: of them all) that holds every one
// of the texts; null when none does.
const FRAMEROADDRAWN *lastHolding(const std::vector<FRAMEROADDRAWN> &drawn, std::initializer_list<const char *> texts,
                                  const FRAMEROADDRAWN *end = nullptr) {
    for (const FRAMEROADDRAWN *p = end ? end : drawn.data() + drawn.size(); p-- != drawn.data();)
        if (std::all_of(texts.begin(), texts.end(), [&](const char *t) { return holds(*p, t); })) return p;
    return nullptr;
}

// The texts on the line at height y, from the left.
std::vector<FRAMEROADTEXT> line(const FRAMEROADDRAWN &p, int32_t y) {
    std::vector<FRAMEROADTEXT> out;
    for (const FRAMEROADTEXT &t : p.texts)
        if (t.y == y && std::none_of(out.begin(), out.end(), [&](const FRAMEROADTEXT &o) { return o.x == t.x; }))
            out.push_back(t);
    std::sort(out.begin(), out.end(), [](const FRAMEROADTEXT &a, const FRAMEROADTEXT &b) { return a.x < b.x; });
    return out;
}

// The last picture of the hub of a finished competition, whose play button
// reads `button`.
const FRAMEROADDRAWN *finishedHub(const std::vector<FRAMEROADDRAWN> &drawn, const char *button) {
    return lastHolding(drawn, {button, "COMPETITION MENU"});
}

// The club that hub names: its home side's name, on its line at height 190
// left of the "v" that a finished competition's hub hides; empty for none.
std::string hubWinner(const FRAMEROADDRAWN *hub) {
    const std::vector<FRAMEROADTEXT> names = hub ? line(*hub, 190) : std::vector<FRAMEROADTEXT>{};
    return names.empty() || names.front().x >= 316 ? "" : names.front().text;
}

// The demo database's club shown by a name: the screens write a club's long
// name, or its medium name where the long one does not fit; 0 for none.
uint32_t clubNamed(const std::string &name) {
    static const DBWDATABASE db = DEMODB_database();
    const std::u16string wide(name.begin(), name.end());
    const std::vector<DBWTEAMNAME> &names = db.languages.at(0).teams;
    for (size_t i = 0; i < names.size() && i < db.teams.size(); i++)
        if (names[i].longName == wide || names[i].mediumName == wide) return db.teams[i].id;
    return 0;
}

// The club on the league table's first row (the rank "1" at its left) on
// the last picture of the standings' league tab before `end`.
std::string tableTop(const std::vector<FRAMEROADDRAWN> &drawn, const FRAMEROADDRAWN *end) {
    const FRAMEROADDRAWN *table = lastHolding(drawn, {"LEAGUE", "PTS"}, end);
    if (!table) return "";
    for (const FRAMEROADTEXT &t : table->texts)
        if (t.text == "1" && t.x < 81) {
            const std::vector<FRAMEROADTEXT> row = line(*table, t.y);
            if (row.size() > 1) return row[1].text;
        }
    return "";
}

struct FIXTUREROW {
    int32_t date;  // the year, month and day shown, in one number that keeps their order
    std::string home, away;
    int32_t homeGoals, awayGoals;
};

// The played rows of the fixtures list on the last picture of its tab of
// all matches: a date ("NOV 13  '02"), the home club, the score ("0-0") and
// the away club on one line.
std::vector<FIXTUREROW> allMatches(const std::vector<FRAMEROADDRAWN> &drawn) {
    static const char *const MONTHS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::vector<FIXTUREROW> rows;
    const FRAMEROADDRAWN *list = lastHolding(drawn, {"ALL MATCHES"});
    if (!list) return rows;
    std::vector<int32_t> heights;
    for (const FRAMEROADTEXT &t : list->texts)
        if (std::find(heights.begin(), heights.end(), t.y) == heights.end()) heights.push_back(t.y);
    for (int32_t y : heights) {
        const std::vector<FRAMEROADTEXT> l = line(*list, y);
        char month[4] = {};
        int day = 0, year = 0, home = 0, away = 0;
        if (l.size() != 4 || std::sscanf(l[0].text.c_str(), "%3s %d '%d", month, &day, &year) != 3 ||
            std::sscanf(l[2].text.c_str(), "%d-%d", &home, &away) != 2)
            continue;
        const auto m = std::find_if(std::begin(MONTHS), std::end(MONTHS), [&](const char *n) { return std::string(n) == month; });
        rows.push_back({(year * 12 + static_cast<int32_t>(m - MONTHS)) * 32 + day, l[1].text, l[3].text, home, away});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const FIXTUREROW &a, const FIXTUREROW &b) { return a.date < b.date; });
    return rows;
}

// The cup's winner as its hub names it is the winner of its final as the
// fixtures list of all matches shows it: one of the two clubs of the final's
// legs (the list's last rows, by date, between one pair of clubs), and the
// one ahead over them unless they leave the two level, when a shoot-out,
// which the list does not show, decided it.
std::string cupWinnerWonTheFinal(const std::vector<FRAMEROADDRAWN> &drawn) {
    const std::string named = hubWinner(finishedHub(drawn, "FINISH"));
    if (named.empty()) return "no hub of the finished cup names a club";
    const std::vector<FIXTUREROW> rows = allMatches(drawn);
    if (rows.empty()) return "the fixtures list of all matches shows no played match";
    const FIXTUREROW &last = rows.back();
    const uint32_t a = clubNamed(last.home), b = clubNamed(last.away), winner = clubNamed(named);
    for (const std::string *name : {&last.home, &last.away, &named})
        if (!clubNamed(*name)) return "\"" + *name + "\" is the name of no club of the data set";
    int32_t goalsA = 0, goalsB = 0;
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const uint32_t home = clubNamed(r->home), away = clubNamed(r->away);
        if (home == a && away == b) goalsA += r->homeGoals, goalsB += r->awayGoals;
        else if (home == b && away == a) goalsA += r->awayGoals, goalsB += r->homeGoals;
        else break;
    }
    const std::string final = "the final: " + last.home + " " + std::to_string(goalsA) + "-" + std::to_string(goalsB) +
                              " " + last.away + " over its legs";
    if (winner != a && winner != b) return "the hub names " + named + " the cup's winner, who did not play " + final;
    if (goalsA != goalsB && winner != (goalsA > goalsB ? a : b))
        return "the hub names " + named + " the cup's winner, who lost " + final;
    return "";
}

// A finished season's hub names its champion: the club on top of the
// league table as the standings last showed it before that hub, whom the
// season's end message names the league's champions as well.
std::string seasonHubNamesTheChampion(const std::vector<FRAMEROADDRAWN> &drawn) {
    const FRAMEROADDRAWN *hub = finishedHub(drawn, "NEXT SEASON");
    const std::string named = hubWinner(hub);
    if (named.empty()) return "no hub of the finished season names a club";
    const std::string top = tableTop(drawn, hub);
    if (top.empty()) return "no league table before the finished season's hub";
    if (clubNamed(named) != clubNamed(top) || !clubNamed(top))
        return "the finished season's hub names " + named + ", the league table's top is " + top;
    const std::string CHAMPIONS = "League champions: ";
    for (const FRAMEROADDRAWN &p : drawn)
        for (const FRAMEROADTEXT &t : p.texts)
            if (t.text.rfind(CHAMPIONS, 0) == 0) {
                const std::string said = t.text.substr(CHAMPIONS.size());
                return clubNamed(said) == clubNamed(top) ? ""
                                                          : "the season's end names " + said +
                                                                " the league's champions, the table's top is " + top;
            }
    return "no season's end message names the league's champions";
}

}  // namespace

// The single match's road: title, main menu, the game style and difficulty
// questions, both sides' league and team, the kits, the stadium, the sides
// and the getting-ready screen (each just before the press that leaves it);
// in the match, the pause menu's quit ends the run by itself.  The road
// waits for the title and the main menu, and in the match for its menus.
TEST(FrontEndRoad, SingleMatchScreens) {
    FRAMEROAD road{"singlematch",
                   DEMOROAD_singleMatchQuitScript(),
                   {{1176, "title"},
                    {1276, "mainmenu"},
                    {1376, "gamestyle"},
                    {1476, "difficulty"},
                    {1576, "homeleague"},
                    {1676, "hometeam"},
                    {1776, "awayleague"},
                    {1876, "awayteam"},
                    {1976, "homekit"},
                    {2076, "awaykit"},
                    {2176, "stadium"},
                    {2276, "sides"},
                    {2376, "gettingready"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The load screen on an empty memory card: the card check's message, then
// the screen saying there is nothing to load; back to the main menu, whose
// exit ends the run by itself.
TEST(FrontEndRoad, LoadScreens) {
    FRAMEROAD road{"loadgame", DEMOROAD_loadScript(), {{1476, "checking"}, {1576, "nosavedgames"}}, {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The options hub, the options screen, the hub on team management and the
// team management's league question; back to the hub, whose exit ends the
// run by itself.
TEST(FrontEndRoad, OptionsScreens) {
    FRAMEROAD road{"options",
                   DEMOROAD_optionsScript(),
                   {{1676, "hub"}, {1776, "options"}, {1976, "hubteams"}, {2076, "teamsleague"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A custom tournament's set-up: the tournament selection, the number of
// players, the tournament's kind and size, and its team selection; back to
// the main menu, whose exit ends the run by itself.
TEST(FrontEndRoad, TournamentScreens) {
    FRAMEROAD road{"tournament",
                   DEMOROAD_tournamentScript(),
                   {{1876, "select"}, {1976, "players"}, {2076, "kind"}, {2176, "size"}, {2276, "teams"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A season played as a player would: the first match simulated from the
// fixtures (its result then in the fixtures list), the standings, the game saved to the memory card; then a second
// run of the program loads it through the load screen and shows the same
// standings, row by row.  Each run then quits through the hub and ends by
// itself.
TEST(FrontEndRoad, SeasonSavedAndLoaded) {
    FRAMEROAD save{"seasonsave",
                   DEMOROAD_seasonSaveScript(),
                   {{1976, "hub"},
                    {2176, "centralhub"},
                    {2426, "fixtures"},
                    {2526, "simulate"},
                    {2701, "result"},
                    {2826, "played"},
                    {3026, "standings"},
                    {3526, "savequestion"},
                    {4176, "saved"}},
                   {"DEMO_MODE=0"}};
    FRAMEROAD load{"seasonload", DEMOROAD_seasonLoadScript(), {{1576, "loadlist"}, {2501, "standings"}},
                   {"DEMO_MODE=0"}};
    save.endsGame = load.endsGame = true;
    EXPECT_TRUE(
        FRAMEROAD_runTwo(save, load, {{"standings", "standings"}}, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A season played to its end over three runs: saved before its last match,
// the last match simulated, the final standings, the central hub of a
// finished season (which offers no saving), the season's end on the hub
// (the year, the winners, the relegated and the promoted clubs), the hub
// after it, and its first choice: the next year, its first match; then
// the hub's quit, whose yes ends the run by itself.  The second run loads
// the save, simulates the last match and must show the same result and the
// same final standings, row by row; it goes on into the next year, whose
// central hub saves over the game loaded, and shows that year's standings
// (the relegated club gone, the promoted one in) and fixtures.  The third
// loads that save (the load list naming its second season) and must show
// the same standings and fixtures, row by row.  In the first two runs the
// finished season's hub names the club on top of the final table, as the
// season's end does.  Each picture of the first run is
// taken well inside the time its screen stands (the saved message from
// 8151 to 8426, the last result from 9451 to 9576), so that a few frames
// more or less on the way there move none of them onto another screen.
TEST(FrontEndRoad, SeasonToItsEnd) {
    FRAMEROAD save{"seasonendsave",
                   DEMOROAD_seasonEndSaveScript(),
                   {{8301, "saved"},
                    {9501, "lastresult"},
                    {9851, "finalstandings"},
                    {10001, "finishedhub"},
                    {10101, "seasonover"},
                    {10301, "seasonend"},
                    {10551, "nextseason"},
                    {10826, "quitquestion"}},
                   {"DEMO_MODE=0"}};
    FRAMEROAD load{"seasonendload",
                   DEMOROAD_seasonEndLoadScript(),
                   {{2901, "lastresult"},
                    {3701, "finalstandings"},
                    {4476, "nextseason"},
                    {5076, "saveover"},
                    {5401, "saved"},
                    {6051, "nextstandings"},
                    {6401, "nextfixtures"}},
                   {"DEMO_MODE=0"}};
    FRAMEROAD next{"seasonnextload",
                   DEMOROAD_seasonNextYearLoadScript(),
                   {{1576, "loadlist"}, {2501, "standings"}, {2851, "fixtures"}},
                   {"DEMO_MODE=0"}};
    save.endsGame = load.endsGame = next.endsGame = true;
    save.check = load.check = seasonHubNamesTheChampion;
    EXPECT_TRUE(FRAMEROAD_runAll({save, load, next},
                                 {{"lastresult", "lastresult"},
                                  {"finalstandings", "finalstandings"},
                                  {"nextstandings", "standings", 1, 2},
                                  {"nextfixtures", "fixtures", 1, 2}},
                                 QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The club championship's club screens as its flow reaches them: the club
// analysis once the championship starts (its list locked to the user's
// club), then reopened from the central hub with every club, the next club
// highlighted, its roster and the roster's next player; then back to the
// hub, whose quit ends the run by itself.
TEST(FrontEndRoad, ClubAnalysisAndRoster) {
    FRAMEROAD road{"clubs",
                   DEMOROAD_clubScreensScript(),
                   {{1876, "locked"}, {2976, "analysis"}, {3101, "nextclub"}, {3226, "roster"}, {3376, "rosternext"},
                    {3976, "quitquestion"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The game ended as a player ends it: the main menu on its exit, the
// question to quit the game, and yes ends the run by itself, with status 0
// and "Ending Demo".
TEST(FrontEndRoad, ExitFromTheMainMenu) {
    FRAMEROAD road{"exit", DEMOROAD_exitScript(), {{1776, "mainmenu"}, {1876, "quitquestion"}}, {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The demo's match as a viewer sees it (the standard start, no controller),
// each picture chosen by what the game did (its call log), not by a fixed
// blank, and only the pictures just before each written one drawn: the
// kick-off camera over the centre circle just after the kick-off is taken (once the
// pre-match statistics have gone), open play under the scheme's own camera,
// then the first set piece (a throw-in on the near touch line at 18:52)
// under its own camera once the wipe into it is over.  A shot must not fall in a wipe: a wipe fades from the
// picture before it, which the partial drawing left undrawn.  Once those are taken, a controller plugged in
// leaves the match from the pause menu, which ends the run; the demo's pause menu offers its quit only when
// the demo need not play one game alone (DEMO_ONE_GAME_ONLY=0, which changes nothing else before the match's
// end).
TEST(FrontEndRoad, DemoMatchCameras) {
    FRAMEROAD road{"demomatch",
                   DEMOROAD_watchThenQuitScript({{"CAM_setCamera(0,2)", 1200}, {"CHOREO_taskSwitchCamera", 150}}),
                   {{0, "kickoff", "CAM_setCamera(0,2)", 380},
                    {0, "openplay", "CAM_setCamera(0,2)", 1200},
                    {0, "setpiece", "CHOREO_taskSwitchCamera", 150}},
                   {"DEMO_ONE_GAME_ONLY=0"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The side wipe from the pre-match pictures into the kick-off camera, half
// way: its black panel over the whole picture but a strip of the old one at
// the left, and the branding's band of chevrons along the bottom, pointing
// the way the panel travels.  Every picture is drawn, so that the wipe
// starts from the picture before it.
TEST(FrontEndRoad, DemoMatchWipeIntoTheKickOff) {
    FRAMEROAD road{"demomatch", "# No controller: the computer plays both sides.\n",
                   {{0, "wipe", "RMTRANS_start(10", 50}}, {}};
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The demo's match in the stadium by night, in open play under the match
// camera: the floodlights' glows along the far stand's roof at the top of
// the picture, the haze of their shafts over the sky and the far half of
// the pitch, and each person's soft shadows; then the pause menu's quit
// ends the run, as in the road above.
TEST(FrontEndRoad, DemoMatchAtNight) {
    FRAMEROAD road{"demonight",
                   DEMOROAD_watchThenQuitScript({{"CAM_setCamera(0,2)", 3000}}),
                   {{0, "openplay", "CAM_setCamera(0,2)", 1200}, {0, "floodlights", "CAM_setCamera(0,2)", 3000}},
                   {"STADIUM_MODEL=2", "DEMO_ONE_GAME_ONLY=0"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The demo's road with the player waiting `delay` frames longer before one
// of its steps: every step from that one on comes that much later.  Held
// back on the getting-ready screen, the match keeps its seed and only its
// timing moves; held back on the sides screen, whose cross starts the
// loading, the match starts at another time and so has another seed.  The
// pad is moved to neither side on the sides screen (right, as the sides
// road shows), so both sides are the computer's: a human side's goal kick
// or throw-in would wait for a press the road never makes.
namespace {

constexpr uint32_t READY_CROSS = 2400, SIDES_CROSS = 2300, SIDES_RIGHT = 2240;

std::string singleMatchHeldBack(uint32_t delay, uint32_t from = READY_CROSS) {
    std::string text, line;
    std::istringstream in(DEMOROAD_script());
    bool moved = false;
    while (std::getline(in, line)) {
        char *rest = nullptr;
        const unsigned long frame = std::strtoul(line.c_str(), &rest, 10);
        if (rest != line.c_str() && frame >= SIDES_RIGHT && !moved) {
            text += std::to_string(SIDES_RIGHT) + " 0 buttons right\n" + std::to_string(SIDES_RIGHT + 6) + " 0 buttons\n";
            moved = true;
        }
        if (rest != line.c_str() && frame >= from) line = std::to_string(frame + delay) + rest;
        text += line + "\n";
    }
    EXPECT_TRUE(moved) << "the road reaches no sides screen";
    return text;
}

}  // namespace

// The single match's road played on into its match (the pause menus off,
// which the road's pad would never answer), the sides screen left 19
// frames later (so that its match has a seed of its own), so that a goal is
// scored in play (the away side's, at 79:45; of hold-backs 0 to 2, 4 to 6,
// 8 to 10, 12 to 14 and 19 there, 5, 12 and 19 once gave one, the others
// none or only in the shoot-out; since the standing dribble's quicker turns
// 5 gives no celebration and 12 does; with the demo's poses standing at
// their state's place as well, 12 gives none and 19 does; with the start-up
// pictures, the roster's facts and the carrier's marker closing down onto
// the ball, 19 and 22 give none, 20, 21 and 23 do; with the demo teams'
// shots from further out and the lob to a forward dearer, of 0 to 19 only
// 4, 7, 9 and 19 do; with the demo's knees bending as a person's, its
// markers closing down later and its shots weighing the defenders in the
// way more, of 9 to 14 and 19 only 11 does; with its markers closing down
// later still, marking looser at the two lowest levels and its shots
// weighing the defenders in the way a little less, of 0 to 19 only 19
// does): the ball in
// the net, the close-up of the scorer's celebration once the camera has
// cut to it (low, his caption over him),
// then the automatic replay of the goal from the replay's cameras, first
// the build-up at full speed, then the finish slowed to half speed from
// the second camera.  With the pause menus off nothing can leave the
// match: the run ends by itself when the match does.
TEST(FrontEndRoad, SingleMatchGoalAndReplay) {
    FRAMEROAD road{"singlematch",
                   singleMatchHeldBack(19, SIDES_CROSS),
                   {{0, "goal", "AiAUDIOSFX_goalCrowdEvent", 25},
                    {0, "goalcloseup", "CAMPIPE_startMoment(RE_CELEBRATE", 60},
                    {0, "goalreplay", "CAM_setCamera(12,0)", 90},
                    {0, "goalreplayslow", "CAM_setCamera(12,0)", 210}},
                   {"DEMO_MODE=0", "DISABLE_PAUSE_MENU=1"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The single match's road held back on the sides screen (so that its match
// has a seed of its own), each picture chosen by what the game did, each
// the first of its kind: the first corner (in added time, at 90:00) once
// its camera has eased from the flag to its height on the near side (the
// taker at the flag, the penalty area and the players waiting in it in
// view), the first save the crowd takes (at 90:00), and the first won
// tackle the commentary speaks of (at 22:45, near a touch line).  Which
// match the road plays moves with the play, the road's timing and the sizes
// of the data set's stage groups: when it comes to have none of these,
// another hold-back is found by playing the road with QURO_CALLLOG set and
// looking for the events below ("CAM_setCamera(5," and "CAM_setCamera(6,"
// are the corner cameras of either end; of the hold-backs tried from 0 to
// 33 there, only 29, 30 and 33 gave a corner; since the standing dribble's
// quicker turns and the demo's poses standing at their state's place, of
// 19, 29 to 31 and 33 to 35 only 19 does; with the start-up pictures, the
// roster's facts and the carrier's marker closing down onto the ball, of 19
// to 26 only 23 gives all three; with the demo teams' shots from further
// out and the lob to a forward dearer, each of 10 to 13 does; with the
// demo's knees bending as a person's, its markers closing down later and
// its shots weighing the defenders in the way more, of 9 to 14 and 19 only
// 9, 11 and 13 do, and 11 is taken; with its markers closing down later
// still, marking looser at the two lowest levels and its shots weighing
// the defenders in the way a little less, of 0 to 3 only 2 does).  The run
// ends by itself when the match does, as in the goal's road.
TEST(FrontEndRoad, SingleMatchTackleSaveAndCorner) {
    constexpr uint32_t HOLDBACK = 2;
    // A standing tackle that wins the ball, in midfield, near a touch line
    // or in the attacking third; a save by either keeper, easy or hard.
    constexpr const char *WON_TACKLE =
        "AUDSPC_playSpeech(3141)|AUDSPC_playSpeech(3146)|AUDSPC_playSpeech(3148)|AUDSPC_playSpeech(3149)";
    constexpr const char *SAVE = "AiAUDIOSFX_crowdEvent(20)|AiAUDIOSFX_crowdEvent(21)|AiAUDIOSFX_crowdEvent(28)|"
                                 "AiAUDIOSFX_crowdEvent(29)";
    FRAMEROAD road{"singlematch",
                   singleMatchHeldBack(HOLDBACK, SIDES_CROSS),
                   {{0, "tackle", WON_TACKLE, 25},
                    {0, "save", SAVE, 25},
                    {0, "corner", "CAM_setCamera(5,|CAM_setCamera(6,", 200}},
                   {"DEMO_MODE=0", "DISABLE_PAUSE_MENU=1"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A cup played by simulation: its hub, the first simulated result, the
// fixtures once the player's club is out (both semi-final legs played),
// the hub naming the winner once the cup has been played to its end, and
// the fixtures of all matches, the final last; then the hub's quit, whose
// yes ends the run by itself.  The club the hub names must have won the
// final as that list shows it.
TEST(FrontEndRoad, CupToItsWinner) {
    FRAMEROAD road{"cupwinner",
                   DEMOROAD_cupScript(),
                   {{2376, "hub"},
                    {3076, "result"},
                    {4476, "out"},
                    {4676, "winner"},
                    {5201, "allmatches"},
                    {5676, "quitquestion"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    road.check = cupWinnerWonTheFinal;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The options changed and saved to the memory card; the next run loads
// them at its start and its options screen shows the same settings.  Each
// run ends through the hub's exit.
TEST(FrontEndRoad, OptionsSavedAndLoaded) {
    FRAMEROAD save{"optionssave",
                   DEMOROAD_optionsSaveScript(),
                   {{1826, "changed"}, {1926, "savequestion"}, {2576, "saved"}, {2776, "options"}},
                   {"DEMO_MODE=0"}};
    FRAMEROAD load{"optionsload",
                   DEMOROAD_optionsLoadScript(),
                   {{1326, "loading"}, {1426, "loaded"}, {1576, "mainmenu"}, {2001, "options"}},
                   {"DEMO_MODE=0"}};
    save.endsGame = load.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_runTwo(save, load, {{"options", "options"}}, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// Team management as a player goes through it: the line-up, strategy and
// kick-takers pages of the first club, the buy page with the player to buy
// and again once he is bought (the selling club without him), the sell
// page, the question to save the team changes and the saved message; then
// the same pages again to the buy page.  The next run loads the team
// changes from the card at its start and must show that buy page the same
// way.  Each run ends through the hub's exit.
TEST(FrontEndRoad, TransferSavedAndLoaded) {
    FRAMEROAD save{"transfersave",
                   DEMOROAD_transferSaveScript(),
                   {{2076, "lineup"},
                    {2226, "strategy"},
                    {2426, "kickers"},
                    {2676, "buy"},
                    {2776, "bought"},
                    {2876, "sell"},
                    {3076, "savequestion"},
                    {3726, "saved"},
                    {4376, "again"}},
                   {"DEMO_MODE=0"}};
    FRAMEROAD load{"transferload", DEMOROAD_transferLoadScript(), {{2476, "again"}}, {"DEMO_MODE=0"}};
    save.endsGame = load.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_runTwo(save, load, {{"again", "again"}}, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// Team management's own edits: the line-up page once two starters are
// exchanged, the strategy on the next formation, the kick takers once the
// player chosen is made the first set-piece taker, and the strategy again
// after the round of the other pages, holding the formation stored; then
// the sell page reached from the buy page on another club, which keeps it;
// the changes left unsaved, the hub's exit ends the run by itself.
TEST(FrontEndRoad, TeamEdits) {
    FRAMEROAD road{"teamedit",
                   DEMOROAD_teamEditScript(),
                   {{2126, "chosen"}, {2276, "exchanged"}, {2476, "formation"}, {2826, "kicktaker"},
                    {3176, "formationkept"}, {3576, "sellkeepsclub"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A substitution made through the pause menu, as a player makes one: the
// pause menu on team management, its substitutions page, the tenth player
// chosen, the page once the first substitute is named for him, and the
// pop-up that shows him coming on when the substitution is made, at the
// next restart; then, once that pop-up has come, the pause menu's quit ends
// the run by itself.  Each picture is taken by what the game did, as the
// road presses: the page's two after its presses there, counted from the
// page's coming up.
TEST(FrontEndRoad, SubstitutionInTheMatch) {
    constexpr const char *SUBSTITUTIONS = "FEMESSAGE_sendMessage(0,10006,110)";
    FRAMEROAD road{"substitution",
                   DEMOROAD_substitutionScript(),
                   {{0, "pausemenu", "RMFONT_drawTextW(84,168,FFA0FFFF,TEAM MANAGEMENT)", 75},
                    {0, "subspage", SUBSTITUTIONS, 100},
                    {0, "chosen", SUBSTITUTIONS, 700},
                    {0, "substituted", SUBSTITUTIONS, 900},
                    {0, "popup", "CHOREO_taskRunPopup(13", 100}},
                   {"DEMO_MODE=0"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The sides screen as the pad moves: on the home side at the start, right
// to neither (the home column empty), right again to the away column, then
// left back across to home, where a further left leaves it; back to the
// main menu, whose exit ends the run by itself.
TEST(FrontEndRoad, SidesFollowThePad) {
    FRAMEROAD road{"sides",
                   DEMOROAD_sidesScript(),
                   {{2226, "home"}, {2276, "neither"}, {2326, "away"}, {2476, "homeagain"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A season's standings on their tabs: the national cup's knock-out tree
// inside its box with none of the table's stripes, then the group cup's
// table striped only as far as its rows; then back to the hub, whose quit
// ends the run by itself.
TEST(FrontEndRoad, SeasonStandingsTabs) {
    FRAMEROAD road{"seasontabs", DEMOROAD_seasonTabsScript(), {{2376, "cuptree"}, {2476, "groupcup"}}, {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A season before its first match: the charts (no goals or cards yet) and
// the kit hall; then back to the hub, whose quit ends the run by itself.
TEST(FrontEndRoad, SeasonBeforeItsFirstMatch) {
    FRAMEROAD road{"seasonempty",
                   DEMOROAD_seasonEmptyScript(),
                   {{2376, "charts"}, {2476, "centralhub"}, {2826, "kithall"}},
                   {"DEMO_MODE=0"}};
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The pause menu's quit in a match: the menu with its quit highlighted, the
// question it asks (its text, yes and no), the question with yes
// highlighted; yes ends the match, and with it the run, by itself.  Each
// picture is taken by what the game did: the quit, the question and its yes
// first drawn.
TEST(FrontEndRoad, QuitTheMatch) {
    FRAMEROAD road{"quitmatch",
                   DEMOROAD_quitMatchScript(),
                   {{0, "pausemenu", "RMFONT_drawTextW(104,392,FFA0FFFF,QUIT MATCH)", 100},
                    {0, "question", "FEMESSAGE_sendMessage(0,10006,45)", 75},
                    {0, "yes", "RMFONT_drawTextW(202,332,FFA0FFFF,YES)", 25}},
                   {"DEMO_MODE=0"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The pause menu's restart question: its text in the box and NO
// highlighted, the pause menu's choices greyed behind it; no takes the
// player back to the pause menu with its choices active and RESUME
// highlighted; the quit's yes then ends the run by itself.  Each picture is
// taken by what the game did: the question asked, and answered no.
TEST(FrontEndRoad, RestartQuestionAnsweredNo) {
    FRAMEROAD road{"restartmatch",
                   DEMOROAD_restartQuestionScript(),
                   {{0, "question", "FEMESSAGE_sendMessage(0,10006,46)", 75}, {0, "pausemenu", "FEFLOW(pauseMenu,10017", 75}},
                   {"DEMO_MODE=0"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A single match played to its end (one-minute halves, the computer on
// both sides, level at full time and drawn on the tie screen): the
// full-time screen on its continue, replay greyed; its exit asks whether to
// leave the game, no highlighted; left to yes, and yes ends the run by
// itself.
TEST(FrontEndRoad, ExitQuestionAtFullTime) {
    constexpr const char *FULL_TIME = "FEMESSAGE_sendMessage(0,10006,101)";
    constexpr const char *QUESTION = "FEMESSAGE_sendMessage(0,10006,44)";
    FRAMEROAD road{"fulltimeexit",
                   DEMOROAD_fullTimeExitScript(),
                   {{0, "fulltime", FULL_TIME, 50}, {0, "question", QUESTION, 50}, {0, "yes", QUESTION, 150}},
                   {"DEMO_MODE=0", "OPTIONS/HALF_MINUTES=1"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A controller pulled out in play stops the match on the controls screen
// (its controller listed with no side to move to); plugged in again it is
// on neither side, and left takes the home side again; cross goes on to the
// pause menu, whose quit's yes ends the run by itself.  The question a
// disconnected controller could ask is opened by nothing in this game.  The
// pictures are counted from the kick-off (the match on), as the road's
// presses in the match are.
TEST(FrontEndRoad, ControllerPulledOutInPlay) {
    constexpr const char *MATCH_ON = "FEMESSAGE_sendMessage(0,10008)";
    FRAMEROAD road{"pulledcontroller",
                   DEMOROAD_pulledControllerScript(),
                   {{0, "pulled", MATCH_ON, 1225},
                    {0, "pluggedin", MATCH_ON, 1325},
                    {0, "homeagain", MATCH_ON, 1425},
                    {0, "pausemenu", MATCH_ON, 1525}},
                   {"DEMO_MODE=0", "OPTIONS/HALF_MINUTES=1"}};
    road.drawn = 3;
    road.endsGame = true;
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}
