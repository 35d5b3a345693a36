// The front end's screens as a player sees them on the demo's roads: each
// screen's picture at a fixed blank of a pad-script road, compared with its
// golden picture (tests/support/frameroad.h; QURO_GOLDEN_REWRITE=1 rewrites
// them after a deliberate change).
#include <gtest/gtest.h>

#include "tests/support/frameroad.h"
#include "tools/lib/demoroad.h"

// The single match's road: title, main menu, the game style and difficulty
// questions, both sides' league and team, the kits, the stadium, the sides
// and the getting-ready screen (each just before the press that leaves it).
TEST(FrontEndRoad, SingleMatchScreens) {
    const FRAMEROAD road{"singlematch",
                         DEMOROAD_script(),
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
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The load screen on an empty memory card: the card check's message, then
// the screen saying there is nothing to load.
TEST(FrontEndRoad, LoadScreens) {
    const FRAMEROAD road{"loadgame", DEMOROAD_loadScript(), {{1476, "checking"}, {1576, "nosavedgames"}}, {"DEMO_MODE=0"}};
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// The options hub, the options screen, the hub on team management and the
// team management's league question.
TEST(FrontEndRoad, OptionsScreens) {
    const FRAMEROAD road{"options",
                         DEMOROAD_optionsScript(),
                         {{1676, "hub"}, {1776, "options"}, {1976, "hubteams"}, {2076, "teamsleague"}},
                         {"DEMO_MODE=0"}};
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}

// A custom tournament's set-up: the tournament selection, the number of
// players, the tournament's kind and size, and its team selection.
TEST(FrontEndRoad, TournamentScreens) {
    const FRAMEROAD road{"tournament",
                         DEMOROAD_tournamentScript(),
                         {{1876, "select"}, {1976, "players"}, {2076, "kind"}, {2176, "size"}, {2276, "teams"}},
                         {"DEMO_MODE=0"}};
    EXPECT_TRUE(FRAMEROAD_run(road, QURO_MKDEMODATA, QURO_GAME, QURO_SOURCE_DIR));
}
