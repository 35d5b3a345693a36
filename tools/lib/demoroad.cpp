// The demo's road as a pad script; see demoroad.h.
#include "tools/lib/demoroad.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "tools/lib/padscriptwriter.h"

namespace {

// Frames of the pad library from the start of the run.  The intro (card
// check, maker movie, legal screens, intro movie) ends on the title at
// about frame 850, and the title takes no input for its first 400 ticks:
// crosses before then are dropped or only skip what can be skipped.
constexpr uint32_t FIRST_CROSS = 900;
constexpr uint32_t CROSS_EVERY = 100;
constexpr uint32_t CROSSES = 26;
// The title's cross (the fourth) opens the main menu; the carousel's second
// entry is the single match, between the fourth and the fifth cross.
constexpr uint32_t MENU_RIGHT = FIRST_CROSS + 3 * CROSS_EVERY + CROSS_EVERY / 2;

}  // namespace

std::string DEMOROAD_script() {
    PADSCRIPTW w;
    w.comment("The demo's road: title, main menu, single match, team, kit, stadium and side screens,");
    w.comment("loading and the match; run with DEMO_MODE=0 and an empty memory card.");
    w.plug(0, 0, "motor");
    for (uint32_t i = 0; i < CROSSES; ++i) {
        const uint32_t frame = FIRST_CROSS + i * CROSS_EVERY;
        if (i == 4) {
            w.comment("main menu: the single match");
            w.press(MENU_RIGHT, 0, {"right"});
        }
        switch (i) {
        case 3: w.comment("title: play"); break;
        case 5: w.comment("game style and difficulty: the highlighted answers"); break;
        case 7: w.comment("teams: league and team of each side"); break;
        case 11: w.comment("kit, stadium and sides (the pad stays on the home side, where it starts), then the loading screen"); break;
        case 15: w.comment("into the match, where nothing steers the pad's side"); break;
        default: break;
        }
        w.press(frame, 0, {"cross"});
    }
    return w.text;
}

namespace {

// Calls the game records as its front end moves on, which the roads wait
// for after a load: a screen shown (the title, the main menu, the load
// screen, a competition's hub), a dialog taken down, the screens refreshed
// once the start's card check has loaded what the card holds, and the
// highlighted CONTINUE of the card's message box, first drawn for the
// message that ends a save (a wait's text has no blanks, so not that
// message's).  Each wait's frame lies a little after its call as the roads
// run today, so that their pictures keep their frames; a longer load moves
// the steps after it.
constexpr const char *TITLE_UP = "FEMESSAGE_sendMessage(0,10006,5)";
constexpr const char *MAIN_MENU_UP = "FEMESSAGE_sendMessage(0,10006,6)";
constexpr const char *LOAD_SCREEN_UP = "FEMESSAGE_sendMessage(0,10006,16)";
constexpr const char *HUB_UP = "FEMESSAGE_sendMessage(0,10006,22)";
constexpr const char *DIALOG_DOWN = "FEMESSAGE_sendMessage(0,10013)";
constexpr const char *CARD_LOADED = "FEMESSAGE_sendMessage(0,10012)";
constexpr const char *SAVED_CONTINUE = "RMFONT_drawTextW(288,368,FFA0FFFF,CONTINUE)";

// Plugs controller 0 and presses cross four times from frame 900: the
// first ends the intro, the others fall once the title (its art loaded) is
// up, and the last leaves it for the main menu, whose first entry is
// highlighted; the road's own steps wait for that menu.
PADSCRIPTW toMainMenu(const char *what) {
    PADSCRIPTW w;
    w.comment(what);
    w.comment("Run with DEMO_MODE=0 and an empty memory card.");
    w.plug(0, 0, "motor");
    w.press(FIRST_CROSS, 0, {"cross"});
    w.wait(FIRST_CROSS + 25, TITLE_UP);
    for (uint32_t i = 1; i < 4; ++i) w.press(FIRST_CROSS + i * CROSS_EVERY, 0, {"cross"});
    w.wait(FIRST_CROSS + 3 * CROSS_EVERY + 25, MAIN_MENU_UP);
    return w;
}

}  // namespace

namespace {

void presses(PADSCRIPTW &w, std::initializer_list<std::pair<uint32_t, const char *>> steps) {
    for (const auto &s : steps) w.press(s.first, 0, {s.second});
}

// The game ended as a player ends it, from frame f: `downs` times down from
// the highlighted button to the exit (on the main menu, whose highlight is
// on its first button when it comes back, five), cross, and left and cross
// answer yes to the question whether to quit.
void quitThroughExit(PADSCRIPTW &w, uint32_t f, uint32_t downs = 5) {
    w.comment("down to the exit: the game asks whether to quit, yes ends it");
    for (uint32_t k = 0; k < downs; ++k) w.press(f + 100 * k, 0, {"down"});
    f += 100 * downs;
    presses(w, {{f, "cross"}, {f + 100, "left"}, {f + 150, "cross"}});
}

// Back from the single match's screens to the main menu, from frame f:
// triangle every 100 frames, twelve times, as many as the screens between
// (more on the main menu do nothing).
void backToTheMainMenu(PADSCRIPTW &w, uint32_t f) {
    w.comment("back through the screens to the main menu");
    for (uint32_t k = 0; k < 12; ++k) w.press(f + 100 * k, 0, {"triangle"});
}

// The same from a competition's hub, whose quit is one down from its first
// choice.
void quitFromTheHub(PADSCRIPTW &w, uint32_t f) {
    w.comment("the hub's quit: the game asks whether to leave, yes ends it");
    presses(w, {{f, "down"}, {f + 100, "cross"}, {f + 200, "left"}, {f + 250, "cross"}});
}

// The main menu's load entry from frame f (two downs and cross), the steps
// after it held until the card's check is over and the load list is up.
void openTheLoadList(PADSCRIPTW &w, uint32_t f) {
    presses(w, {{f, "down"}, {f + 50, "down"}, {f + 100, "cross"}});
    w.wait(f + 125, LOAD_SCREEN_UP);
    w.wait(f + 200, DIALOG_DOWN);
}

}  // namespace

std::string DEMOROAD_loadScript() {
    PADSCRIPTW w = toMainMenu("The load screen: the main menu's load entry on an empty memory card.");
    w.comment("load game; once the card is checked and found empty, back to the main menu");
    openTheLoadList(w, 1300);
    w.press(1650, 0, {"triangle"});
    quitThroughExit(w, 1800);
    return w.text;
}

std::string DEMOROAD_optionsScript() {
    PADSCRIPTW w = toMainMenu("The options hub, its options screen and team management's league question.");
    for (uint32_t f : {1300u, 1400u, 1500u}) w.press(f, 0, {"down"});
    w.comment("options and extras, then options");
    w.press(1600, 0, {"cross"});
    w.press(1700, 0, {"cross"});
    w.comment("back to the hub, then team management");
    w.press(1800, 0, {"triangle"});
    w.press(1900, 0, {"down"});
    w.press(2000, 0, {"cross"});
    w.comment("back to the hub, on team management");
    w.press(2150, 0, {"triangle"});
    quitThroughExit(w, 2300, 4);
    return w.text;
}

std::string DEMOROAD_tournamentScript() {
    PADSCRIPTW w = toMainMenu("The custom tournament's set-up, from the main menu to its team selection.");
    for (uint32_t f : {1300u, 1400u, 1500u}) w.press(f, 0, {"right"});
    w.comment("tournament; style and difficulty; the custom tournament; players, kind and size");
    for (uint32_t f = 1600; f <= 2200; f += CROSS_EVERY) w.press(f, 0, {"cross"});
    w.comment("back to the tournament selection and the main menu");
    presses(w, {{2300, "triangle"}, {2400, "triangle"}});
    quitThroughExit(w, 2550);
    return w.text;
}

std::string DEMOROAD_seasonSaveScript() {
    PADSCRIPTW w = toMainMenu("A season: its first match simulated from the fixtures, then saved to the memory card.");
    w.comment("the season; game style, difficulty, one player, league and team; the central hub's fixtures");
    presses(w, {{1300, "right"}, {1350, "right"}, {1400, "cross"}, {1500, "cross"}, {1600, "cross"},
                {1700, "cross"}, {1800, "cross"}, {1900, "cross"}, {2000, "right"}, {2050, "right"},
                {2100, "cross"}, {2200, "down"}, {2250, "cross"}});
    w.comment("the computer plays the player's match; its result");
    presses(w, {{2450, "square"}, {2550, "left"}, {2600, "cross"}, {2750, "cross"}});
    w.comment("back to the central hub, its standings and back");
    presses(w, {{2850, "triangle"}, {2950, "cross"}, {3050, "triangle"}});
    w.comment("the save entry: save the game, make the save file, continue after the saved message");
    for (uint32_t f = 3150; f <= 3400; f += 50) w.press(f, 0, {"down"});
    presses(w, {{3450, "cross"}, {3550, "left"}, {3600, "cross"}, {3700, "left"}, {3750, "cross"}});
    w.wait(3950, SAVED_CONTINUE);
    w.press(4200, 0, {"cross"});
    w.comment("back to the hub");
    w.press(4350, 0, {"triangle"});
    quitFromTheHub(w, 4500);
    return w.text;
}

namespace {

// From the start to the hub of the game saved on the card: the main menu's
// load entry, the saved game's line (cross at 1650), left and cross (1800)
// answer yes, and the steps after wait for the hub.
PADSCRIPTW loadTheSavedGame(const char *what) {
    PADSCRIPTW w = toMainMenu(what);
    w.comment("load game: the saved game's line, yes; the hub once the game is loaded");
    openTheLoadList(w, 1300);
    presses(w, {{1650, "cross"}, {1750, "left"}, {1800, "cross"}});
    w.wait(2000, HUB_UP);
    return w;
}

}  // namespace

std::string DEMOROAD_seasonLoadScript() {
    PADSCRIPTW w = loadTheSavedGame("The saved season loaded from the memory card, and its standings.");
    w.comment("the hub (after the first match no season's message is due); the central hub and its standings");
    presses(w, {{2200, "right"}, {2250, "right"}, {2300, "cross"}, {2400, "cross"}});
    w.comment("back to the central hub and the hub");
    presses(w, {{2600, "triangle"}, {2700, "triangle"}});
    quitFromTheHub(w, 2850);
    return w.text;
}

namespace {

// The computer plays the player's next match from the fixtures: square at
// frame f asks, left and cross answer yes, cross leaves the result.
void simulateMatch(PADSCRIPTW &w, uint32_t f) {
    presses(w, {{f, "square"}, {f + 100, "left"}, {f + 150, "cross"}, {f + 300, "cross"}});
}

}  // namespace

namespace {

// From the competition hub to the central hub's fixtures, starting at
// frame f; the frame after.
uint32_t hubToFixtures(PADSCRIPTW &w, uint32_t f) {
    presses(w, {{f, "right"}, {f + 50, "right"}, {f + 100, "cross"}, {f + 200, "down"}, {f + 250, "cross"}});
    return f + 450;
}

}  // namespace

std::string DEMOROAD_seasonEndSaveScript() {
    PADSCRIPTW w = toMainMenu("A season played to its end: saved before its last match, which is then simulated, and the next year begun.");
    w.comment("the season; game style, difficulty, one player, the first league and its third club; the central hub's fixtures");
    presses(w, {{1300, "right"}, {1350, "right"}, {1400, "cross"}, {1500, "cross"}, {1600, "cross"},
                {1700, "cross"}, {1800, "cross"}, {1840, "down"}, {1870, "down"}, {1900, "cross"}, {2000, "right"},
                {2050, "right"}, {2100, "cross"}, {2200, "down"}, {2250, "cross"}});
    w.comment("ten of the player's eleven matches simulated: the league's last (the seventh) ends on the final table,");
    w.comment("whose cross leads to the hub and from there back to the fixtures");
    uint32_t f = 2450;
    for (uint32_t i = 0; i < 7; ++i, f += 400) simulateMatch(w, f);
    w.press(f, 0, {"cross"});
    f = hubToFixtures(w, f + 100);
    for (uint32_t i = 0; i < 3; ++i, f += 400) simulateMatch(w, f);
    w.comment("back to the central hub; the save entry: save the game, make the save file, continue");
    w.press(f, 0, {"triangle"});
    for (uint32_t k = 1; k <= 6; ++k) w.press(f + 100 * k, 0, {"down"});
    f += 700;
    presses(w, {{f, "cross"}, {f + 100, "left"}, {f + 150, "cross"}, {f + 250, "left"}, {f + 300, "cross"}});
    w.wait(f + 500, SAVED_CONTINUE);
    w.press(f + 750, 0, {"cross"});
    w.comment("up to the fixtures; the last match simulated");
    f += 850;
    for (uint32_t k = 0; k < 5; ++k) w.press(f + 100 * k, 0, {"up"});
    w.press(f + 550, 0, {"cross"});
    simulateMatch(w, f + 750);
    f += 1150;
    w.comment("the central hub's final standings, back, and back to the hub and the season's end;");
    w.comment("then the hub's next season: the next year's first match");
    presses(w, {{f, "triangle"}, {f + 100, "cross"}, {f + 250, "triangle"}, {f + 350, "triangle"}, {f + 550, "cross"},
                {f + 750, "cross"}});
    w.comment("the hub's quit: the game asks whether to leave, yes ends it");
    presses(w, {{f + 950, "down"}, {f + 1050, "cross"}, {f + 1150, "left"}, {f + 1200, "cross"}});
    return w.text;
}

std::string DEMOROAD_seasonEndLoadScript() {
    PADSCRIPTW w = loadTheSavedGame("The season saved before its last match loaded, the last match simulated, the standings.");
    w.comment("the hub (its messages were shown before the save); the central hub and its fixtures");
    presses(w, {{2200, "right"}, {2250, "right"}, {2300, "cross"}, {2400, "down"}, {2450, "cross"}});
    w.comment("the last match simulated, whose result leads back to the fixtures as in the run that saved;");
    w.comment("back to the central hub and its final standings");
    simulateMatch(w, 2650);
    presses(w, {{3050, "triangle"}, {3150, "cross"}});
    w.comment("back to the central hub and the hub, whose season's end message cross leaves;");
    w.comment("the hub's first choice starts the next year");
    presses(w, {{3800, "triangle"}, {3900, "triangle"}, {4100, "cross"}, {4300, "cross"}});
    w.comment("the next year's central hub: the save entry, yes over the game loaded, continue after the saved message");
    presses(w, {{4500, "right"}, {4550, "right"}, {4600, "cross"}});
    for (uint32_t k = 0; k < 6; ++k) w.press(4700 + 50 * k, 0, {"down"});
    presses(w, {{5000, "cross"}, {5100, "left"}, {5150, "cross"}});
    w.wait(5300, SAVED_CONTINUE);
    w.press(5550, 0, {"cross"});
    w.comment("up to the standings of the next year, back, its fixtures, back to the central hub and the hub");
    for (uint32_t k = 0; k < 6; ++k) w.press(5650 + 50 * k, 0, {"up"});
    presses(w, {{5950, "cross"}, {6150, "triangle"}, {6250, "down"}, {6300, "cross"}, {6500, "triangle"},
                {6600, "triangle"}});
    quitFromTheHub(w, 6750);
    return w.text;
}

std::string DEMOROAD_seasonNextYearLoadScript() {
    PADSCRIPTW w = loadTheSavedGame("The season saved in its next year loaded: that year's standings and fixtures.");
    w.comment("the central hub's standings, back, its fixtures, back to the central hub and the hub");
    presses(w, {{2200, "right"}, {2250, "right"}, {2300, "cross"}, {2400, "cross"}, {2600, "triangle"},
                {2700, "down"}, {2750, "cross"}, {2950, "triangle"}, {3050, "triangle"}});
    quitFromTheHub(w, 3200);
    return w.text;
}

std::string DEMOROAD_clubScreensScript() {
    PADSCRIPTW w = toMainMenu("The club championship's club analysis, locked and open, and a club's roster.");
    w.comment("the club championship; game style, difficulty, one player, the team: the locked club analysis");
    presses(w, {{1300, "down"}, {1400, "cross"}, {1500, "cross"}, {1600, "cross"}, {1700, "cross"}, {1800, "cross"}});
    w.comment("the hub, the central hub and its last entry, the club analysis");
    presses(w, {{1900, "cross"}, {2000, "right"}, {2050, "right"}, {2100, "cross"}});
    for (uint32_t f = 2200; f <= 2800; f += 100) w.press(f, 0, {"down"});
    w.press(2900, 0, {"cross"});
    w.comment("the next club, its roster and its next player");
    presses(w, {{3050, "down"}, {3150, "cross"}, {3300, "down"}});
    w.comment("back to the club analysis, the central hub and the hub; its quit: yes ends the game");
    presses(w, {{3450, "triangle"}, {3550, "triangle"}, {3650, "triangle"}, {3800, "down"}, {3900, "cross"},
                {4000, "left"}, {4050, "cross"}});
    return w.text;
}

std::string DEMOROAD_exitScript() {
    PADSCRIPTW w = toMainMenu("The main menu's exit: the game asks whether to quit, yes ends it.");
    quitThroughExit(w, 1300);
    return w.text;
}

std::string DEMOROAD_cupScript() {
    PADSCRIPTW w = toMainMenu("A cup: the player's matches simulated from the fixtures until the cup has its winner.");
    w.comment("the tournaments; game style, difficulty, the federation cup, one player, league and team");
    presses(w, {{1300, "right"}, {1400, "right"}, {1500, "right"}, {1600, "cross"}, {1700, "cross"},
                {1800, "cross"}, {1850, "down"}, {1900, "cross"}, {2000, "cross"}, {2100, "cross"}, {2200, "cross"}});
    w.comment("the groups screen, the hub, the central hub's fixtures");
    presses(w, {{2300, "cross"}, {2400, "right"}, {2450, "right"}, {2500, "cross"}, {2600, "down"}, {2650, "cross"}});
    w.comment("four matches simulated, each result left for the fixtures");
    for (uint32_t f = 2850; f < 4450; f += 400)
        presses(w, {{f, "square"}, {f + 100, "left"}, {f + 150, "cross"}, {f + 300, "cross"}});
    w.comment("back to the central hub and the hub, which names the winner");
    presses(w, {{4500, "triangle"}, {4600, "triangle"}});
    w.comment("the central hub's fixtures again, on the tab of all matches, the final's among them");
    hubToFixtures(w, 4700);
    w.press(5100, 0, {"circle"});
    w.comment("back to the central hub and the hub");
    presses(w, {{5250, "triangle"}, {5350, "triangle"}});
    quitFromTheHub(w, 5500);
    return w.text;
}

std::string DEMOROAD_optionsSaveScript() {
    PADSCRIPTW w = toMainMenu("The options changed and saved to the memory card.");
    w.comment("the options hub, the options, the difficulty one step on");
    presses(w, {{1300, "down"}, {1400, "down"}, {1500, "down"}, {1600, "cross"}, {1700, "cross"}, {1750, "right"}});
    w.comment("back: save the settings, make the save file, continue after the saved message; the options again");
    presses(w, {{1850, "triangle"}, {1950, "left"}, {2000, "cross"}, {2200, "left"}, {2250, "cross"}});
    w.wait(2400, SAVED_CONTINUE);
    presses(w, {{2600, "cross"}, {2700, "cross"}});
    w.comment("back to the hub (nothing changed since the save), on the options");
    w.press(2800, 0, {"triangle"});
    quitThroughExit(w, 2950);
    return w.text;
}

std::string DEMOROAD_optionsLoadScript() {
    PADSCRIPTW w = toMainMenu("The options loaded from the memory card at the start, then shown.");
    w.comment("after the card's messages: the options hub and the options");
    w.wait(1475, CARD_LOADED);
    presses(w, {{1600, "down"}, {1650, "down"}, {1700, "down"}, {1800, "cross"}, {1900, "cross"}});
    w.comment("back to the hub (nothing changed), on the options");
    w.press(2100, 0, {"triangle"});
    quitThroughExit(w, 2250);
    return w.text;
}

std::string DEMOROAD_transferSaveScript() {
    PADSCRIPTW w = toMainMenu("A player bought in team management, saved to the memory card and seen again.");
    w.comment("the options hub, team management's league question, its first club: the line-up page");
    presses(w, {{1300, "down"}, {1400, "down"}, {1500, "down"}, {1600, "cross"}, {1700, "down"}, {1800, "cross"},
                {1900, "cross"}});
    w.comment("the strategy, the kick takers, the buy page: the second player bought");
    presses(w, {{2100, "circle"}, {2300, "cross"}, {2500, "circle"}, {2600, "down"}, {2700, "cross"}});
    w.comment("the sell page, up to the last player (the one bought)");
    presses(w, {{2800, "square"}, {2850, "up"}});
    w.comment("back: save the team changes, make the save file, continue after the saved message");
    presses(w, {{3000, "triangle"}, {3100, "left"}, {3150, "cross"}, {3350, "left"}, {3400, "cross"}});
    w.wait(3700, SAVED_CONTINUE);
    w.press(3750, 0, {"cross"});
    w.comment("team management again from the hub, to the buy page");
    presses(w, {{3850, "down"}, {3900, "cross"}, {4000, "cross"}, {4100, "circle"}, {4200, "cross"}, {4300, "circle"}});
    w.comment("back to the hub (nothing changed since the save), on the options");
    w.press(4400, 0, {"triangle"});
    quitThroughExit(w, 4550);
    return w.text;
}

std::string DEMOROAD_transferLoadScript() {
    PADSCRIPTW w = toMainMenu("The saved transfer loaded from the memory card at the start, then seen on the buy page.");
    w.comment("after the card's messages: the options hub, team management, the same club");
    w.wait(1475, CARD_LOADED);
    presses(w, {{1600, "down"}, {1650, "down"}, {1700, "down"}, {1800, "cross"}, {1900, "down"}, {2000, "cross"},
                {2100, "cross"}});
    w.comment("the strategy, the kick takers, the buy page");
    presses(w, {{2200, "circle"}, {2300, "cross"}, {2400, "circle"}});
    w.comment("back to the hub (nothing changed), on the options");
    w.press(2500, 0, {"triangle"});
    quitThroughExit(w, 2650);
    return w.text;
}

std::string DEMOROAD_teamEditScript() {
    PADSCRIPTW w = toMainMenu("Team management's own edits: two starters exchanged, a formation and a kick taker.");
    w.comment("the options hub, team management's league question, its first club: the line-up page");
    presses(w, {{1300, "down"}, {1400, "down"}, {1500, "down"}, {1600, "cross"}, {1700, "down"}, {1800, "cross"},
                {1900, "cross"}});
    w.comment("the third and fourth players exchanged");
    presses(w, {{2000, "down"}, {2050, "down"}, {2100, "cross"}, {2150, "down"}, {2200, "cross"}});
    w.comment("the strategy: the next formation");
    presses(w, {{2300, "circle"}, {2400, "right"}});
    w.comment("the kick takers: the second player chosen and made the first taker");
    presses(w, {{2500, "circle"}, {2600, "down"}, {2650, "cross"}, {2750, "cross"}});
    w.comment("the buy page, the line-up page and the strategy again, with the formation chosen");
    presses(w, {{2900, "circle"}, {3000, "circle"}, {3100, "circle"}});
    w.comment("the kick takers, the buy page on the next club, the sell page");
    presses(w, {{3200, "circle"}, {3300, "circle"}, {3400, "right"}, {3500, "square"}});
    w.comment("back: the team changes are not saved (no, the highlighted answer), the hub on the options");
    presses(w, {{3600, "triangle"}, {3750, "cross"}});
    quitThroughExit(w, 3900);
    return w.text;
}

namespace {
// The demo's road under the heading's lines, the pad moved on the sides
// screen (half a cross before the stadium's) as `move` says, up to its last
// cross into the match, every press at its frame.
PADSCRIPTW movedSide(std::initializer_list<const char *> heading, const char *move, const char *what) {
    PADSCRIPTW w;
    for (const char *line : heading) w.comment(line);
    w.plug(0, 0, "motor");
    for (uint32_t i = 0; i < CROSSES; ++i) {
        const uint32_t frame = FIRST_CROSS + i * CROSS_EVERY;
        if (i == 4) w.press(MENU_RIGHT, 0, {"right"});
        if (i == 14) {
            w.comment(what);
            w.press(frame - CROSS_EVERY / 2, 0, {move});
        }
        w.press(frame, 0, {"cross"});
    }
    return w;
}

// Calls the game records as its match moves on, which the roads that play
// in it wait for: the side menu, the pause menu and team management's
// substitutions shown, the match going on once its menus are down, the
// first controller's row of the side menu with its arrows (drawn while that
// controller is plugged in), and the questions whether to restart the
// match, leave it, or leave the game at full time.  As with the front
// end's, each wait's frame lies a little after its call as the roads run
// today; a longer load or a later moment of play moves the steps after it.
constexpr const char *SIDE_MENU_UP = "FEMESSAGE_sendMessage(0,10006,95)";
constexpr const char *PAUSE_MENU_UP = "FEMESSAGE_sendMessage(0,10006,94)";
constexpr const char *SUBSTITUTIONS_UP = "FEMESSAGE_sendMessage(0,10006,110)";
constexpr const char *MATCH_ON = "FEMESSAGE_sendMessage(0,10008)";
constexpr const char *CONTROLLER_LISTED = "RMFONT_drawTextW(252,94,FFFFFFFF,<)";
constexpr const char *RESTART_ASKED = "FEMESSAGE_sendMessage(0,10006,46)";
constexpr const char *LEAVE_MATCH_ASKED = "FEMESSAGE_sendMessage(0,10006,45)";
constexpr const char *LEAVE_GAME_ASKED = "FEMESSAGE_sendMessage(0,10006,44)";

// The single match's road for the roads that go on in its match, under the
// heading's lines: the title's and the main menu's presses as the front
// end's roads wait for them, the screens to the sides, where the pad moves
// as `move` says (none: it stays on the home side, where it starts), whose
// cross starts the loading; once the match has loaded, cross on its side
// menu (the pad keeps its side) and on the pause menu before the kick-off
// (resume), and once the match is on, a cross every 100 frames from 2700 to
// 3400, as on the demo's road (a human side's restart waits for one).  The
// demo's road's cross on the loading screen (2400) is left out: that
// screen takes none, and where the match opens with a scene before its side
// menu (the stadium by night) it would skip the scene.
PADSCRIPTW intoTheMatch(std::initializer_list<const char *> heading, const char *move = nullptr,
                        const char *what = nullptr) {
    PADSCRIPTW w;
    for (const char *line : heading) w.comment(line);
    w.plug(0, 0, "motor");
    w.comment("title: play; main menu: the single match");
    w.press(FIRST_CROSS, 0, {"cross"});
    w.wait(FIRST_CROSS + 25, TITLE_UP);
    for (uint32_t i = 1; i < 4; ++i) w.press(FIRST_CROSS + i * CROSS_EVERY, 0, {"cross"});
    w.wait(FIRST_CROSS + 3 * CROSS_EVERY + 25, MAIN_MENU_UP);
    w.press(MENU_RIGHT, 0, {"right"});
    w.comment("game style, difficulty, both sides' league and team, kits, stadium and sides");
    for (uint32_t i = 4; i <= 14; ++i) {
        const uint32_t frame = FIRST_CROSS + i * CROSS_EVERY;
        if (i == 14 && move) {
            w.comment(what);
            w.press(frame - CROSS_EVERY / 2, 0, {move});
        }
        w.press(frame, 0, {"cross"});
    }
    w.comment("once the match has loaded: its side menu, then the pause menu before the kick-off");
    w.wait(2450, SIDE_MENU_UP);
    w.press(2500, 0, {"cross"});
    w.wait(2525, PAUSE_MENU_UP);
    w.press(2600, 0, {"cross"});
    w.comment("the match on");
    w.wait(2625, MATCH_ON);
    for (uint32_t f = 2700; f <= 3400; f += CROSS_EVERY) w.press(f, 0, {"cross"});
    return w;
}

// The same with the pad taking the home side (left).
PADSCRIPTW homeSide(std::initializer_list<const char *> heading) {
    return intoTheMatch(heading, "left", "the sides: the pad takes the home side");
}

}  // namespace

namespace {
// On the pause menu, up by frame f: down ten times from f + 100 to its
// quit, cross (f + 400), and once the question whether to leave the match
// is up, left and cross (f + 500, f + 550) answer it yes, which ends the
// match and with it the run.
void pauseMenuQuit(PADSCRIPTW &w, uint32_t f) {
    for (uint32_t k = 0; k < 10; ++k) w.press(f + 100 + 20 * k, 0, {"down"});
    w.press(f + 400, 0, {"cross"});
    w.wait(f + 425, LEAVE_MATCH_ASKED);
    w.comment("left and cross answer yes: the match ends, and with it the run");
    presses(w, {{f + 500, "left"}, {f + 550, "cross"}});
}

// The match left from its pause menu, from frame f: start, and once the
// menu is up, its quit answered yes.
void quitTheMatch(PADSCRIPTW &w, uint32_t f) {
    w.comment("the pause menu, once it is up down to its quit: the game asks whether to leave the match");
    w.press(f, 0, {"start"});
    w.wait(w.last, PAUSE_MENU_UP);
    pauseMenuQuit(w, f);
}
}  // namespace

std::string DEMOROAD_substitutionScript() {
    PADSCRIPTW w = homeSide({"A substitution made in the pause menu: the demo's road with the pad on the home side,",
                             "then, in the match, team management's substitutions; run with DEMO_MODE=0 and an empty card."});
    w.comment("the pause menu, once it is up down to team management: its substitutions");
    w.press(4000, 0, {"start"});
    w.wait(w.last, PAUSE_MENU_UP);
    presses(w, {{4100, "down"}, {4150, "down"}, {4200, "down"}, {4300, "cross"}});
    w.comment("once they are up, the tenth player chosen, then the first substitute brought on for him");
    w.wait(4325, SUBSTITUTIONS_UP);
    for (uint32_t f = 4420; f <= 4900; f += 60) w.press(f, 0, {"down"});
    presses(w, {{4960, "cross"}, {5020, "down"}, {5080, "down"}, {5140, "cross"}});
    w.comment("back to the pause menu and, once it is up, on with the match; once the match is on, cross takes");
    w.comment("the home side's restarts");
    w.press(5260, 0, {"triangle"});
    w.wait(5275, PAUSE_MENU_UP);
    w.press(5400, 0, {"cross"});
    w.wait(5425, MATCH_ON);
    for (uint32_t f = 5600; f < 14000; f += 100) w.press(f, 0, {"cross"});
    w.comment("once the substitution's pop-up has come and gone, the pause menu's quit: yes ends the run");
    w.wait(14000, "CHOREO_taskRunPopup(13");
    quitTheMatch(w, 14200);
    return w.text;
}

std::string DEMOROAD_sidesScript() {
    PADSCRIPTW w;
    w.comment("The sides screen of the single match: the pad moved across the sides and back.");
    w.comment("Run with DEMO_MODE=0 and an empty memory card.");
    w.plug(0, 0, "motor");
    // The single match's road up to its sides screen (the stadium's cross).
    for (uint32_t i = 0; i < 14; ++i) {
        if (i == 4) w.press(MENU_RIGHT, 0, {"right"});
        w.press(FIRST_CROSS + i * CROSS_EVERY, 0, {"cross"});
    }
    w.comment("right twice (home to neither, neither to away), left three times (back home, then nothing)");
    presses(w, {{2240, "right"}, {2290, "right"}, {2340, "left"}, {2390, "left"}, {2440, "left"}});
    backToTheMainMenu(w, 2550);
    quitThroughExit(w, 3800);
    return w.text;
}

std::string DEMOROAD_seasonTabsScript() {
    PADSCRIPTW w = toMainMenu("A season's standings: the league, then the cup's tree and the group cup's table on their tabs.");
    w.comment("the season; game style, difficulty, one player, league and team; the central hub's standings");
    presses(w, {{1300, "right"}, {1350, "right"}, {1400, "cross"}, {1500, "cross"}, {1600, "cross"},
                {1700, "cross"}, {1800, "cross"}, {1900, "cross"}, {2000, "right"}, {2050, "right"},
                {2100, "cross"}, {2200, "cross"}});
    w.comment("circle: the next tab, twice");
    presses(w, {{2300, "circle"}, {2400, "circle"}});
    w.comment("back to the central hub and the hub");
    presses(w, {{2500, "triangle"}, {2600, "triangle"}});
    quitFromTheHub(w, 2750);
    return w.text;
}

std::string DEMOROAD_homeSideScript() {
    return movedSide({"The demo's road with the pad on the home side, into the match; run with DEMO_MODE=0 and an",
                      "empty memory card."},
                     "left", "the sides: the pad takes the home side")
        .text;
}

std::string DEMOROAD_seasonEmptyScript() {
    PADSCRIPTW w = toMainMenu("A season before its first match: the charts and the kit hall, which have nothing to list yet.");
    w.comment("the season; game style, difficulty, one player, league and team; the central hub's charts");
    presses(w, {{1300, "right"}, {1350, "right"}, {1400, "cross"}, {1500, "cross"}, {1600, "cross"},
                {1700, "cross"}, {1800, "cross"}, {1900, "cross"}, {2000, "right"}, {2050, "right"},
                {2100, "cross"}, {2200, "down"}, {2250, "down"}, {2300, "cross"}});
    w.comment("back to the central hub (on its first entry), down to the kits");
    presses(w, {{2400, "triangle"}, {2500, "down"}, {2550, "down"}, {2600, "down"}, {2650, "down"}, {2700, "down"},
                {2750, "cross"}});
    w.comment("back to the central hub and the hub");
    presses(w, {{2950, "triangle"}, {3050, "triangle"}});
    quitFromTheHub(w, 3200);
    return w.text;
}

std::string DEMOROAD_quitMatchScript() {
    PADSCRIPTW w = homeSide({"A match left from its pause menu: the demo's road with the pad on the home side, then, in",
                             "the match, the pause menu's quit; run with DEMO_MODE=0 and an empty memory card."});
    quitTheMatch(w, 4000);
    return w.text;
}

std::string DEMOROAD_restartQuestionScript() {
    PADSCRIPTW w = homeSide({"The pause menu's restart question answered no, then the match left: the demo's road with",
                             "the pad on the home side; run with DEMO_MODE=0 and an empty memory card."});
    const uint32_t f = 4000;
    w.comment("the pause menu, once it is up down to its restart: the game asks whether to restart the match");
    w.press(f, 0, {"start"});
    w.wait(w.last, PAUSE_MENU_UP);
    for (uint32_t k = 0; k < 9; ++k) w.press(f + 100 + 20 * k, 0, {"down"});
    w.press(f + 400, 0, {"cross"});
    w.comment("once it is asked, cross answers no (the question starts there): back to the pause menu, its choices");
    w.comment("active again once the question is down");
    w.wait(f + 425, RESTART_ASKED);
    w.press(f + 500, 0, {"cross"});
    w.wait(f + 525, DIALOG_DOWN);
    w.comment("then down to its quit, and once it is asked, yes: the match ends, and with it the run");
    for (uint32_t k = 0; k < 10; ++k) w.press(f + 600 + 20 * k, 0, {"down"});
    w.press(f + 900, 0, {"cross"});
    w.wait(f + 925, LEAVE_MATCH_ASKED);
    presses(w, {{f + 1000, "left"}, {f + 1050, "cross"}});
    return w.text;
}

std::string DEMOROAD_watchThenQuitScript(std::vector<DEMOROADMOMENT> moments) {
    PADSCRIPTW w;
    w.comment("No controller: the computer plays both sides.  Once the moments watched are over, a controller is");
    w.comment("plugged in and the pause menu's quit ends the match, and with it the run.");
    // Each moment's wait as far before the end of the longest as the moment
    // lasts: the steps after the last wait then come after every moment.
    std::sort(moments.begin(), moments.end(),
              [](const DEMOROADMOMENT &a, const DEMOROADMOMENT &b) { return a.frames > b.frames; });
    const uint32_t f = moments.empty() ? 0 : moments.front().frames;
    for (const DEMOROADMOMENT &m : moments) w.wait(f - m.frames, m.calls);
    w.comment("the controller plugged in opens the side menu: it takes the home side and goes on to the pause menu");
    w.plug(f + 300, 0, "motor");
    w.wait(f + 300, "BEMENU_gotoMenu(16,");
    w.press(f + 400, 0, {"left"});
    w.press(f + 500, 0, {"cross"});
    w.comment("once the pause menu is up, down past the two other choices the demo offers to its quit; yes");
    w.wait(w.last, "BEMENU_gotoMenu(1,");
    for (uint32_t k = 0; k < 3; ++k) w.press(f + 600 + 50 * k, 0, {"down"});
    w.press(f + 800, 0, {"cross"});
    w.wait(f + 825, LEAVE_MATCH_ASKED);
    w.press(f + 900, 0, {"left"});
    w.press(f + 950, 0, {"cross"});
    return w.text;
}

std::string DEMOROAD_singleMatchQuitScript() {
    PADSCRIPTW w = intoTheMatch({"The demo's road into the match, the pad on the home side, where it starts, then the pause",
                                 "menu's quit; run with DEMO_MODE=0 and an empty memory card."});
    quitTheMatch(w, 4000);
    return w.text;
}

std::string DEMOROAD_fullTimeExitScript() {
    PADSCRIPTW w = intoTheMatch({"A single match played to its end, then left from the full-time screen's exit: the demo's road",
                                 "with the pad on neither side; run with DEMO_MODE=0 and an empty memory card."},
                                "right", "the sides: the pad goes to neither side, so that the computer plays both");
    w.comment("half time: the first half's statistics, which cross leaves for the second half");
    w.wait(3500, "BEMENU_gotoMenu(7,");
    w.press(3600, 0, {"cross"});
    w.comment("full time level: the tie screen, down twice from its golden goal to the draw, cross");
    w.wait(3700, "BEMENU_gotoMenu(11,");
    presses(w, {{3800, "down"}, {3850, "down"}, {3900, "cross"}});
    w.comment("the full-time screen: down five times from continue past the greyed replay to the exit, cross;");
    w.comment("the game asks whether to leave it, left and cross answer yes, which ends the run");
    w.wait(4000, "BEMENU_gotoMenu(1,");
    for (uint32_t k = 0; k < 5; ++k) w.press(4100 + 20 * k, 0, {"down"});
    w.press(4300, 0, {"cross"});
    w.wait(4325, LEAVE_GAME_ASKED);
    presses(w, {{4400, "left"}, {4500, "cross"}});
    return w.text;
}

std::string DEMOROAD_pulledControllerScript() {
    PADSCRIPTW w = homeSide({"A controller pulled out in play and plugged in again: the demo's road with the pad on the home",
                             "side; run with DEMO_MODE=0 and an empty memory card."});
    w.comment("in play, the home side's controller pulled out: the match stops on the controls screen");
    w.unplug(3700, 0);
    w.comment("once it is up, plugged in again; once the screen lists it (on neither side), left takes the home");
    w.comment("side again, cross goes on to the pause menu");
    w.wait(3710, SIDE_MENU_UP);
    w.plug(3850, 0, "motor");
    w.wait(3870, CONTROLLER_LISTED);
    presses(w, {{3950, "left"}, {4050, "cross"}});
    w.comment("once it is up, down to its quit: the game asks whether to leave the match");
    w.wait(4060, PAUSE_MENU_UP);
    pauseMenuQuit(w, 4050);
    return w.text;
}
