// The demo's road as a pad script; see demoroad.h.
#include "tools/lib/demoroad.h"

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
        case 11: w.comment("kit, stadium and sides (the pad takes no side), then the loading screen"); break;
        case 15: w.comment("into the match, where a pad without a side changes nothing"); break;
        default: break;
        }
        w.press(frame, 0, {"cross"});
    }
    return w.text;
}

namespace {

// Plugs controller 0 and presses cross four times from frame 900: the last
// leaves the title for the main menu, whose first entry is highlighted.
PADSCRIPTW toMainMenu(const char *what) {
    PADSCRIPTW w;
    w.comment(what);
    w.comment("Run with DEMO_MODE=0 and an empty memory card.");
    w.plug(0, 0, "motor");
    for (uint32_t i = 0; i < 4; ++i) w.press(FIRST_CROSS + i * CROSS_EVERY, 0, {"cross"});
    return w;
}

}  // namespace

std::string DEMOROAD_loadScript() {
    PADSCRIPTW w = toMainMenu("The load screen: the main menu's load entry on an empty memory card.");
    w.press(1300, 0, {"down"});
    w.press(1350, 0, {"down"});
    w.comment("load game");
    w.press(1400, 0, {"cross"});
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
    return w.text;
}

std::string DEMOROAD_tournamentScript() {
    PADSCRIPTW w = toMainMenu("The custom tournament's set-up, from the main menu to its team selection.");
    for (uint32_t f : {1300u, 1400u, 1500u}) w.press(f, 0, {"right"});
    w.comment("tournament; style and difficulty; the custom tournament; players, kind and size");
    for (uint32_t f = 1600; f <= 2200; f += CROSS_EVERY) w.press(f, 0, {"cross"});
    return w.text;
}
