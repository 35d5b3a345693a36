// The demo's screen layouts (see demoscreens.h).
#include "tools/lib/demoscreens.h"

#include <array>
#include <cstdio>
#include <string>

#include "tools/lib/bigwriter.h"
#include "tools/lib/blywriter.h"
#include "tools/lib/creditswriter.h"

namespace {

enum : uint16_t {
    HEADING = 7001,
    PLAY = 7002,
    QUIT = 7003,
    PAUSED = 7004,
    CONTINUE = 7005,
    // Apart from 7006 to 7008, the kick takers' headings of a goalkeeper.
    SELECT = 7033,
    BACK = 7034,
    VOLUME = 7035,
    // The message boxes' texts and captions.
    SURE = 1014,
    CANCEL = 1102,
    NO = 1107,
    OK = 1108,
    YES = 1120,
    QUITGAME = 3107,
    QUITASK = 3112,
    UNSAVED = 6461,
    // The flows' screens and the stock dialogs.
    SCR_CARDCHECK = 7010,
    SCR_LEGAL = 7011,
    SCR_MOVIE = 7012,
    SCR_MAINMENU = 7013,
    SCR_HUB = 7060,
    SCR_ABOUT = 7061,
    SCR_CREDITS = 7062,
    SCR_TEAMS = 7063,
    SCR_KITS = 7064,
    SCR_STADIUM = 7065,
    SCR_SIDES = 7066,
    SIDES_ROW = 7080,
    ARROW_LEFT = 7081,
    ARROW_RIGHT = 7082,
    SCR_LOADING = 7067,
    SCR_OPTIONS = 7068,
    // The options screen's buttons.
    OPT_RESET = 9460,
    OPT_SAVE = 9461,
    SCR_LOADGAME = 7069,
    SCR_MULTIPLAYER = 7070,
    SCR_STATISTICS = 7071,
    SCR_TMLINEUP = 7078,
    SCR_TMSTRATEGY = 7041,
    SCR_TMKICKERS = 7042,
    SCR_TMBUY = 7043,
    SCR_TMSELL = 7044,
    SCR_SOCCER = 7072,
    SCR_FOOTBALL = 7073,
    SCR_DELETEGAME = 8229,
    LS_LOADTITLE = 5347,
    LS_LOADLEGEND = 7240,
    LS_DELETELEGEND = 7248,
    LS_NOGAMES = 7501,
    LS_VERSUS = 7187,
    LS_SEASON = 6204,
    LS_USERS = 6582,
    BOOT_NOCARD = 1256,
    BOOT_CHECKING = 7676,
    BOOT_ROOM = 1247,
    BOOT_NOROOM = 1257,
    BOOT_NOSAVE = 1248,
    BOOT_CHOICE = 1249,
    BOOT_RETRY = 1116,
    DLG_QUITGAME = 1016,
    DLG_RESTART = 1028,
    DLG_SIMULATE = 1030,
    DLG_RESETOPTIONS = 1026,
    DLG_NOTSAVED = 1155,
    DLG_QUITMODE = 3111,
    DLG_SIMRESULTVS = 5012,
    DLG_TOURNSIZE = 5237,
    DLG_QUITFRIENDLY = 6011,
    DLG_BUTTONCLASH = 7036,
    DLG_RESETCONTROLS = 7039,
    DLG_QUITCOMP = 8231,
    DLG_UNSAVEDMODE = 8362,
    DLG_STYLE = 8577,
    DLG_STYLE_ARCADE = 8578,
    DLG_STYLE_SIM = 8576,
    DLG_STYLE_ARCADETEXT = 8893,
    DLG_STYLE_SIMTEXT = 8894,
    DLG_DIFFICULTY = 8583,
    DLG_PLAYERS = 8584,
    DLG_PICKTEAM = 8588,
    DLG_PICKLEAGUE = 8807,
    DLG_PICKCLUB = 8808,
    DLG_EASY = 5770,
    DLG_NORMAL = 8971,
    DLG_HARD = 5772,
    DLG_EXPERT = 5774,
    DLG_CONTINUE = 6444,
    // The memory card's conversations: saving and loading a game.
    CARD_YES = 6446,
    CARD_NO = 6447,
    CARD_CANCEL = 6445,
    CARD_SAVEGAME = 7259,
    CARD_SAVESETTINGS = 7568,
    CARD_OVERWRITESETTINGS = 8078,
    CARD_SAVETEAMS = 8868,
    CARD_OVERWRITETEAMS = 7741,
    CARD_SAVINGSETTINGS = 8150,
    CARD_SAVINGTEAMS = 8837,
    CARD_SETTINGSSAVED = 8079,
    CARD_TEAMSSAVED = 8899,
    CARD_DAMAGEDSAVE = 8361,
    CARD_LOADSETTINGS = 8137,
    CARD_LOADTEAMS = 8897,
    CARD_SETTINGSLOADED = 8218,
    CARD_TEAMSLOADED = 8898,
    CARD_NOSETTINGS = 8145,
    CARD_NOTEAMS = 8900,
    CARD_AUTOLOADSETTINGS = 8910,
    CARD_AUTOLOADTEAMS = 8909,
    CARD_AUTOLOADBOTH = 8025,
    CARD_OVERWRITE = 8073,
    CARD_FULL = 8074,
    CARD_REPLACE = 8075,
    CARD_CREATE = 1259,
    CARD_CREATING = 8146,
    CARD_SAVED = 8077,
    CARD_SAVEFAILED = 1266,
    CARD_NOTREAD = 1086,
    CARD_LOADFAILED = 1267,
    CARD_LOADING = 8153,
    CARD_ACCESSING = 8308,
    CARD_BROKEN = 1078,
    CARD_GIVEUP = 1104,
    CARD_LOADGAME = 8135,
    CARD_DELETEGAME = 7257,
    // The season dialog on the cup's news.
    SEASON_CUP = 8851,
    SEASON_OUTOFCUP = 1241,
    // The season dialog at the end of a season: its years, the winners of
    // the league and the three cups, the relegated and the promoted clubs.
    SEASON_OVER = 8777,
    SEASON_CHAMPIONS = 8778,
    SEASON_CUPWINNERS = 8779,
    SEASON_CONTINENTALWINNERS = 8780,
    SEASON_SECONDCUPWINNERS = 8781,
    SEASON_PROMOTED = 8782,
    SEASON_RELEGATED = 8783,
    // The team selection screen.
    TEAM_SECONDSIDE = 8481,
    TEAM_FIRSTSIDE = 8482,
    TEAM_LEAGUE = 8803,
    TEAM_CHOOSER = 8804,
    TEAM_COMPUTER = 8860,
    // The kit and stadium screens.
    KIT_HOME = 5611,
    KIT_AWAY = 5604,
    KIT_THIRD = 8478,
    KIT_HOMESIDE = 8714,
    KIT_AWAYSIDE = 8715,
    KIT_AWAYCAPTION = 7074,
    STAD_CAPACITY = 7075,
    STAD_OPENED = 7076,
    STAD_HOME = 7077,
    STAD_NOFACTS = 5038,
    STAD_LOCKED = 8912,
    // The title, the main menu, the options hub, the maker-information
    // menu, the credits and the loading screen.
    TITLE_PRESS = 1111,
    MENU_FRIENDLY = 8473,
    MENU_SECOND = 8474,
    MENU_SEASON = 8475,
    MENU_TOURNAMENT = 8476,
    MENU_QUICK = 8477,
    MENU_LOAD = 7045,
    MENU_OPTIONS = 7046,
    MENU_ABOUT = 7047,
    MENU_STATS = 7048,
    MENU_EXIT = 7049,
    HUB_OPTIONS = 7050,
    HUB_TEAMS = 7051,
    HUB_LOADSETTINGS = 7052,
    HUB_LOADTM = 8928,
    HUB_LANGUAGE = 7053,
    HUB_BACK = 3002,
    ABOUT_MOVIE = 8526,
    ABOUT_CREDITS = 26,
    ABOUT_STATS = 7054,
    CREDITS_MAKERS = 7055,
    CREDITS_THANKS = 7056,
    LOAD_TITLE = 6255,
    LOAD_KEEPER = 6330,
    LOAD_DEFENCE = 8574,
    LOAD_MIDFIELD = 8573,
    LOAD_ATTACK = 7275,
    // The pause menus (7602 to 7615 name positions).
    PM_RESUME = 7801,
    PM_REPLAY = 7802,
    PM_CAMERAS = 7803,
    PM_TEAM = 7804,
    PM_CONTROLS = 7805,
    PM_OPTIONS = 7806,
    PM_FACTS = 7807,
    PM_SCORE = 7808,
    PM_BOOKINGS = 7809,
    PM_RESTART = 7810,
    PM_QUIT = 7811,
    PM_EXIT = 7812,
    PM_CONTINUE = 7813,
    PM_FULLTIME = 7814,
    PM_GOLDEN = 7815,
    PM_PENALTIES = 7816,
    PM_DRAW = 7817,
    PM_LEVEL = 7818,
    PM_GOALS = 7819,
    PM_ONTARGET = 7820,
    PM_SHOTS = 7821,
    PM_CORNERS = 7822,
    PM_PASSING = 7079,
    PM_POSSESSION = 7824,
    PM_TACKLES = 7825,
    PM_FOULS = 7826,
    PM_OFFSIDES = 7827,
    PM_MATCHFACTS = 7828,
    PM_CONFIRMNEXT = 1103,  // the facts' prompt at a period end
    PM_BACKTOMENU = 3104,   // and otherwise
    PM_MINUTE = 2002,       // a nominal match minute
    // The replay viewer, the summaries, the coach and the chat screen.
    PM_CHAT = 7660,
    PM_COACH = 7661,
    PM_PLAYPAUSE = 7662,
    PM_SLOWER = 7663,
    PM_FASTER = 7664,
    PM_SAVE = 7665,
    PM_NUMBER = 5576,
    PM_OWNGOAL = 6006,
    PM_PENALTYNOTE = 2040,
    PM_HOMESIDE = 31,
    PM_AWAYSIDE = 5577,
    CO_INJURIES = 7279,
    CO_INJURY = 7278,
    CO_TIRED = 7289,
    CO_TIREDONE = 7288,
    CO_MAKESUBS = 7286,
    CO_TEAM = 18,
    CO_RESUME = 5680,
    CO_RAISE = 8303,
    CO_LOWER = 8304,
    CO_ROW = 7283,
};
enum : uint8_t { PICTURE = 0, TEXT = 1, BUTTON = 2, LIST = 4, ANIMBUTTON = 8, SLIDER = 9, RECT = 12, VIDEO = 18, FADETEXT = 22, GROUP = 'g' };
enum : uint32_t {
    BUTTONDOWN = 264,
    CONFIRM = 0x00040000,
    BOX_PRESSED = 31,
    BUTTONUP = 265,
    SLIDER_ADD = 1302,
    GAMEMODE_SCREEN = 10006,
    NAV_UP = 0x04000000,
    NAV_DOWN = 0x08000000,
    NAV_LEFT = 0x20000000,
    NAV_RIGHT = 0x10000000,
    LIST_UP = 1015,
    LIST_DOWN = 1016,
    SCREEN_ACTIVATE = 18,
    HILITE = 268,
    HILITE_CHANGED = 19,
    FEMSG_SHOWN = 272,
    FEMSG_HIDDEN = 273,
    // The colour of a focused list's current row: light, on the dark bar.
    LIST_CURRENT = 4,
    // A button's text: white on the blue button, light yellow on the dark
    // highlighted one (the dark navy of DARK_TEXT hardly reads on the blue).
    BUTTON_TEXT = 0,
    BUTTON_HILITED_TEXT = 4,
    // A disabled button's: white at four fifths, dimmer on its greyed box.
    BUTTON_DISABLED_TEXT = 11,
    // Text on the light title and pause panels.
    DARK_TEXT = 2,
    // A pause screen's request to leave (second parameter 1).
    LEAVE_REQUEST = 17,
};

void add(std::vector<BLYRECORD> &r, std::initializer_list<BLYRECORD> more) { r.insert(r.end(), more); }

void place(std::vector<BLYRECORD> &r, int x, int y, int w, int h) {
    add(r, {BLY_prop(34, {static_cast<uint32_t>(x)}), BLY_prop(35, {static_cast<uint32_t>(y)}),
            BLY_prop(33, {static_cast<uint32_t>(w)}), BLY_prop(15, {static_cast<uint32_t>(h)})});
}

// The shape is stretched over the picture's box: the demo's art reuses
// larger shapes (a button's picture) for small icons.
void picture(std::vector<BLYRECORD> &r, const char *id, const char *file, const char *shape, int x, int y, int w, int h) {
    add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(id)}), BLY_text(9, file), BLY_prop(23, {BLY_id(shape)}),
            BLY_prop(211, {1})});
    place(r, x, y, w, h);
}

// A text object takes its colour from property 28 (72 is the colour of the
// other kinds).
void text(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, int w, int h, int colour) {
    add(r, {BLY_object(TEXT), BLY_prop(18, {BLY_id(id)}), BLY_prop(27, {textId}), BLY_prop(4, {1}),
            BLY_prop(72, {static_cast<uint32_t>(colour)}), BLY_prop(57, {0})});
    if (colour) add(r, {BLY_prop(28, {static_cast<uint32_t>(colour)})});
    place(r, x, y, w, h);
}

// A move arrow: the font's "<" or ">" in a box of its own.
void arrow(std::vector<BLYRECORD> &r, const char *id, bool left, int x, int y) {
    text(r, id, left ? ARROW_LEFT : ARROW_RIGHT, x, y, 12, 12, 0);
}

// A text that breaks into lines of its own width (a message of several
// sentences).
void wrappedText(std::vector<BLYRECORD> &r, const char *id, int x, int y, int w, int h) {
    add(r, {BLY_object(TEXT), BLY_prop(18, {BLY_id(id)}), BLY_prop(27, {0}), BLY_prop(4, {1}), BLY_prop(49, {1}),
            BLY_prop(72, {0}), BLY_prop(57, {0})});
    place(r, x, y, w, h);
}

// A menu button on the demo's button images; pressing it asks the mode for
// the screen of that number.
void button(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, uint32_t screen) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(27, {textId}),
            BLY_prop(30, {0, 8, 1}), BLY_prop(72, {BUTTON_TEXT}), BLY_prop(62, {BUTTON_HILITED_TEXT}),
            BLY_prop(115, {NAV_UP | NAV_DOWN}),
            BLY_prop(208, {BUTTONUP, 0, 0, 0, GAMEMODE_SCREEN, screen, 0})});
    place(r, x, y, 128, 32);
}

// A slider of 0 to 10 on the pause art: left and right step it, up and
// down leave it.
void slider(std::vector<BLYRECORD> &r, const char *id, int x, int y) {
    const uint32_t self = BLY_id(id);
    add(r, {BLY_object(SLIDER), BLY_prop(18, {self}), BLY_text(9, "slider.ssh"), BLY_prop(70, {BLY_id("strk")}),
            BLY_prop(60, {BLY_id("stkh")}), BLY_prop(89, {BLY_id("sthm")}), BLY_prop(220, {BLY_id("sthm")}),
            BLY_prop(221, {BLY_id("sthm")}), BLY_prop(79, {0, 4}), BLY_prop(82, {0, 0}), BLY_prop(80, {0}),
            BLY_prop(81, {112}), BLY_prop(68, {0}), BLY_prop(67, {10}),
            BLY_prop(115, {NAV_UP | NAV_DOWN | NAV_LEFT | NAV_RIGHT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, self, SLIDER_ADD, 0, 0xFFFFFFFFu}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, self, SLIDER_ADD, 0, 1})});
    place(r, x, y, 128, 16);
}

// A message box's button: confirming it tells the box procedure which
// button was pressed; the box gives it its caption.
struct BOXROUTE {
    uint32_t direction;
    const char *to;
};

// A dialog's screen does no navigation of its own: a button passes the
// hilite on to its neighbours by routes (a hidden neighbour passes it on
// in the same direction).
void boxButton(std::vector<BLYRECORD> &r, const char *id, int x, int y, std::initializer_list<BOXROUTE> routes = {}) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(30, {0, 8, 1}),
            BLY_prop(72, {BUTTON_TEXT}), BLY_prop(62, {BUTTON_HILITED_TEXT}),
            BLY_prop(115, {NAV_LEFT | NAV_RIGHT | NAV_UP | NAV_DOWN}),
            BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, BOX_PRESSED, 0, 0})});
    for (const BOXROUTE &route : routes)
        add(r, {BLY_prop(208, {BUTTONUP, 0, route.direction, BLY_id(route.to), HILITE, 0, 0})});
    place(r, x, y, 128, 32);
}

// A message box: a panel, nine text lines (the box picks which show), the
// choice title and three choices, seven buttons and an optional picture.
// The tall box spaces its lines for four to six of them.
std::vector<BLYRECORD> messageBox(bool tall) {
    // Opaque, so that the screen under a box does not show through its texts.
    const int top = tall ? 100 : 140, height = tall ? 280 : 200, step = tall ? 24 : 28;
    // No first hilite of its own: the style picks it.
    std::vector<BLYRECORD> r;
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("BPNL")}), BLY_prop(111, {0xFF202040u})});
    place(r, 110, top, 420, height);
    // LIN6 and LIN7 stand above LIN1 to LIN3, LIN8 below them; LIN4, LIN5 and
    // LIN9 are the placings of a two-line text in a match.
    const struct {
        const char *id;
        int row;
    } lines[] = {{"LIN7", 0}, {"LIN6", 1}, {"LIN1", 2}, {"LIN2", 3}, {"LIN3", 4},
                 {"LIN8", 5}, {"LIN4", 2}, {"LIN5", 3}, {"LIN9", 5}};
    for (const auto &l : lines) text(r, l.id, 0, 130, top + 16 + l.row * step, 380, 20, 0);
    text(r, "VIEW", 0, 130, top + 16, 380, 20, 0);
    for (int k = 0; k < 3; ++k) {
        const char id[5] = {'C', 'T', 'N', static_cast<char>('1' + k), 0};
        boxButton(r, id, 256, top + 48 + k * 36);
    }
    const int buttons = top + height - 44;
    boxButton(r, "BTN1", 150, buttons);
    boxButton(r, "BTN2", 362, buttons);
    boxButton(r, "BTN3", 256, buttons);
    boxButton(r, "BTN4", 120, buttons);
    boxButton(r, "BTN5", 256, buttons);
    boxButton(r, "BTN6", 392, buttons);
    boxButton(r, "BTN7", 256, buttons - 36);
    picture(r, "BUT1", "buttons.ssh", "butn", 500, top + 8, 32, 32);
    return r;
}

// The match's tall box, which the pause menus' questions share with the
// match's message boxes: the tall box with the questions' text ("TEXT") and
// routes along each row of buttons (a hidden neighbour passes the hilite on).
// The questions address only the text and buttons 1 to 3, so the box's lines,
// choices, other buttons and picture start hidden; a message box shows those
// it uses.
std::vector<BLYRECORD> matchBox() {
    std::vector<BLYRECORD> r = messageBox(true);
    wrappedText(r, "TEXT", 130, 130, 380, 80);
    static const struct {
        const char *id;
        std::initializer_list<BOXROUTE> routes;
    } rows[] = {{"BTN1", {{NAV_RIGHT, "BTN3"}}},
                {"BTN3", {{NAV_LEFT, "BTN1"}, {NAV_RIGHT, "BTN2"}}},
                {"BTN2", {{NAV_LEFT, "BTN3"}}},
                {"BTN4", {{NAV_RIGHT, "BTN5"}}},
                {"BTN5", {{NAV_LEFT, "BTN4"}, {NAV_RIGHT, "BTN6"}}},
                {"BTN6", {{NAV_LEFT, "BTN5"}}}};
    static const char *const hidden[] = {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5", "LIN6", "LIN7", "LIN8", "LIN9",
                                         "VIEW", "CTN1", "CTN2", "CTN3", "BTN4", "BTN5", "BTN6", "BTN7", "BUT1"};
    std::vector<BLYRECORD> out;
    uint32_t current = 0;
    for (const BLYRECORD &record : r) {
        out.push_back(record);
        if (record.tag == 18) current = record.words.empty() ? 0 : record.words[0];
        else continue;
        for (const char *id : hidden)
            if (current == BLY_id(id)) out.push_back(BLY_prop(213, {1}));
        for (const auto &row : rows)
            if (current == BLY_id(row.id))
                for (const BOXROUTE &route : row.routes)
                    out.push_back(BLY_prop(208, {BUTTONUP, 0, route.direction, BLY_id(route.to), HILITE, 0, 0}));
    }
    return out;
}

std::vector<uint8_t> build(const char *artDir, std::vector<BLYRECORD> records) {
    BLYFILE f;
    f.artDir = artDir;
    f.records = std::move(records);
    std::vector<uint8_t> out;
    BLYWRITER_build(f, out);
    return out;
}

// The console: select and back buttons at buttonsY, the icons shown in the
// icon row (forward and back) at iconsY, their shadows and the line under
// them.  The front end draws its 640 x 480 layouts from the top of the
// picture's 448 lines, the match's menus 16 lines higher: the console lies
// inside the picture either way (the front end's icons end at 440, the
// match's at 424 + 32 - 16 = 440), its help texts on the last lines, under
// the screens' own help and the pause menu's last button.
std::vector<uint8_t> consoleGroup(int buttonsY, int iconsY) {
    std::vector<BLYRECORD> r = {BLY_prop(219, {BLY_id("FRWD"), BLY_id("IBAC")})};
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("BUTA")}), BLY_prop(27, {SELECT}), BLY_prop(72, {0})});
    place(r, 40, buttonsY, 96, 10);
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("BUTB")}), BLY_prop(27, {BACK}), BLY_prop(72, {0})});
    place(r, 140, buttonsY, 96, 10);
    for (const char *icon : {"FRWD", "IBAC"}) {
        add(r, {BLY_object(ANIMBUTTON), BLY_prop(18, {BLY_id(icon)}), BLY_text(9, "icons.ssh"),
                BLY_prop(70, {BLY_id(icon[0] == 'F' ? "icna" : "icnb")}), BLY_prop(52, {1})});
        place(r, 0, iconsY, 32, 32);
    }
    for (int i = 0; i < 2; ++i) {
        add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(i ? "SHD1" : "SHD0")}), BLY_text(9, "icons.ssh"),
                BLY_prop(200, {BLY_id("ICSH")}), BLY_prop(5, {40})});
        place(r, 0, iconsY + 4, 32, 32);
    }
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("LINA")}), BLY_prop(111, {0xC0FFFFFFu})});
    place(r, 300, iconsY + 36, 0, 2);
    return build("COMMON", r);
}

// A plain screen of the flows: the background panel and its heading
// ("TXT1"), with the console help buttons.
std::vector<uint8_t> plainScreen(uint16_t heading) {
    std::vector<BLYRECORD> r;
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("PANL")}), BLY_prop(111, {0xC0303050u})});
    place(r, 80, 60, 480, 360);
    text(r, "TXT1", heading, 100, 80, 440, 24, 0);
    return build("COMMON", r);
}

// The boot screen's card check: the plain screen with the title artwork of
// both regions (the screen hides the one that does not apply).
std::vector<uint8_t> bootScreen() {
    std::vector<BLYRECORD> r;
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("PANL")}), BLY_prop(111, {0xC0303050u})});
    place(r, 80, 60, 480, 360);
    text(r, "TXT1", SCR_CARDCHECK, 100, 80, 440, 24, 0);
    picture(r, "SOC0", "title.ssh", "panl", 192, 140, 256, 64);
    text(r, "SOC1", SCR_SOCCER, 192, 212, 256, 24, 0);
    picture(r, "FOO0", "title.ssh", "panl", 192, 140, 256, 64);
    text(r, "FOO1", SCR_FOOTBALL, 192, 212, 256, 24, 0);
    return build("COMMON", r);
}

// The load/save game screen: its title, the list of saved games with its
// scroll bar, the confirm legend (two placings by language), a dark panel
// kept hidden and the console, whose back icon leaves the screen (the list
// itself takes the confirm button).
std::vector<uint8_t> loadGameScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TXT1")}), BLY_prop(219, {0, BLY_id("IBAC")})};
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("PANL")}), BLY_prop(111, {0xC0303050u})});
    place(r, 60, 50, 520, 380);
    text(r, "TITD", SCR_LOADGAME, 80, 64, 480, 24, 0);
    // A saved game's line is two lines of text, longer than a list's 63
    // characters by default (date, both clubs, the competition, the season
    // and the players).
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("TXT1")}), BLY_text(58, "w460 al{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {5}), BLY_prop(74, {1}), BLY_prop(75, {5}), BLY_prop(63, {56}), BLY_prop(64, {128}),
            BLY_prop(65, {460}),
            BLY_prop(135, {1 | 16}), BLY_prop(72, {0}), BLY_prop(62, {2}),
            // The confirm button picks the line: the screen is told with the button's word.
            BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, SCREEN_ACTIVATE, 0, CONFIRM})});
    place(r, 80, 100, 460, 280);
    slider(r, "SBR1", 544, 100);
    for (const char *id : {"BUTC", "BUTB"}) {
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_prop(27, {SELECT}), BLY_prop(72, {0})});
        place(r, id[3] == 'C' ? 80 : 200, 392, 110, 24);
    }
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("DRK0")}), BLY_prop(111, {0xC0000000u})});
    place(r, 60, 50, 520, 380);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// A stock dialog: its panel, the message texts ("TEXT", "LIN6", the
// explanation "DEFN", the season title "TXT0" and lines "TM00".."TM15"), the
// two lists ("TXT1", "TXT2") with their arrows, seven buttons, the objects
// that go with the second button in a match, the icon and the help buttons.
std::vector<uint8_t> dialog(bool columnButtons = true, bool listFirst = false, bool oneButton = false) {
    // Opaque, so that the screen under a dialog does not show through its texts.
    std::vector<BLYRECORD> r;
    // A list dialog names no first button: its first list takes the pad,
    // and forward and back come from the console's buttons.
    if (listFirst) {
        r.push_back(BLY_prop(17, {BLY_id("TXT1")}));
        r.push_back(BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")}));
    }
    // The screen under the dialog is dimmed as a whole, so that none of its
    // texts reads cut off at the panel's edges, and the panel holds the
    // dialog's own help line.
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("VEIL")}), BLY_prop(111, {0xF0000000u})});
    place(r, 0, 0, 640, 480);
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("DPNL")}), BLY_prop(111, {0xFF202040u})});
    place(r, 100, 90, 440, 340);
    wrappedText(r, "TEXT", 120, 104, 400, 40);
    text(r, "LIN6", 0, 120, 104, 400, 40, 0);
    text(r, "DEFN", 0, 120, 150, 400, 20, 0);
    text(r, "TXT0", 0, 120, 104, 400, 20, 0);
    for (int i = 0; i < 16; ++i) {
        const char id[5] = {'T', 'M', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
        text(r, id, 0, 120, 126 + i * 14, 400, 14, 0);
    }
    // One name a row, the current one on the lists' highlight bar.
    for (const char *list : {"TXT1", "TXT2"}) {
        add(r, {BLY_object(4), BLY_prop(18, {BLY_id(list)}), BLY_text(58, "w190 al{%s}"), BLY_prop(73, {1}),
                BLY_prop(76, {7}), BLY_prop(63, {16}), BLY_prop(65, {190}), BLY_text(9, "buttons.ssh"),
                BLY_prop(50, {BLY_id("lsth")}), BLY_prop(211, {1}), BLY_prop(135, {2 | 8 | 16}), BLY_prop(87, {1}),
                BLY_prop(145, {190, 16}), BLY_prop(72, {0}), BLY_prop(62, {LIST_CURRENT}),
                BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, BLY_id(list), LIST_UP, 0, 0}),
                BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, BLY_id(list), LIST_DOWN, 0, 0})});
        place(r, list[3] == '1' ? 120 : 330, 180, 190, 112);
    }
    // The league list's arrows belong to the list dialogs alone.
    if (listFirst) {
        arrow(r, "ARL1", true, 104, 230);
        arrow(r, "ARR1", false, 312, 230);
    }
    const int row = 360;
    if (oneButton) {
        // The season's messages caption their first button alone: a second
        // or third would stand there blank.
        boxButton(r, "BTN1", 130, row);
    } else {
        // The row reads BTN1, BTN3, BTN2 from left to right.
        boxButton(r, "BTN1", 130, row, {{NAV_RIGHT, "BTN3"}});
        boxButton(r, "BTN2", 382, row, {{NAV_LEFT, "BTN3"}});
        boxButton(r, "BTN3", 256, row, {{NAV_LEFT, "BTN1"}, {NAV_RIGHT, "BTN2"}});
    }
    // The column of four (the difficulty's answers): only in the layouts of
    // the dialogs that name them, since the others leave them as they are.
    if (columnButtons) {
        boxButton(r, "BTN7", 256, 200, {{NAV_DOWN, "BTN4"}});
        boxButton(r, "BTN4", 256, 236, {{NAV_UP, "BTN7"}, {NAV_DOWN, "BTN5"}});
        boxButton(r, "BTN5", 256, 272, {{NAV_UP, "BTN4"}, {NAV_DOWN, "BTN6"}});
        boxButton(r, "BTN6", 256, 308, {{NAV_UP, "BTN5"}});
    }
    // A 32-pixel icon (the buttons' picture is 128 pixels wide).
    picture(r, "ICON", "icons.ssh", "icna", 500, 98, 32, 32);
    // Confirm and back help (help buttons 1 and 2); the dialogs use no third
    // or fourth help, whose objects stay without a caption (and so disabled)
    // for the eastern languages' exchange of the help buttons.
    const struct {
        const char *id;
        uint16_t caption;
    } help[] = {{"BUTC", SELECT}, {"BUTA", BACK}, {"BUTB", 0}, {"BUTX", 0}};
    int x = 120;
    for (const auto &h : help) {
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(h.id)}), BLY_prop(27, {h.caption}), BLY_prop(72, {0})});
        place(r, x, 404, 96, 20);
        x += 100;
    }
    return build("COMMON", r);
}

// A list of the team selection screen: up and down move its row (wrapping
// at the ends), and each move also presses the arrow beside it, which tells
// the screen.
void chooserList(std::vector<BLYRECORD> &r, const char *id, const char *up, const char *down, int x, int y) {
    const uint32_t self = BLY_id(id);
    // At most 128 rows (the longest demo list, a league's clubs, has 63): a
    // list reserves its whole grid, 700 rows when the layout names none, and
    // a screen of several such lists runs out of the front end's memory.
    add(r, {BLY_object(LIST), BLY_prop(18, {self}), BLY_text(58, "w200 al{%s}"), BLY_prop(73, {1}), BLY_prop(76, {7}),
            BLY_prop(75, {128}),
            BLY_prop(63, {16}), BLY_prop(65, {200}), BLY_text(9, "buttons.ssh"), BLY_prop(50, {BLY_id("lsth")}),
            BLY_prop(211, {1}), BLY_prop(135, {2 | 8 | 16}), BLY_prop(87, {1}),
            BLY_prop(145, {200, 16}), BLY_prop(72, {0}), BLY_prop(62, {LIST_CURRENT}), BLY_prop(134, {1}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, self, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, self, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, BLY_id(up), BUTTONDOWN, 0, NAV_UP}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, BLY_id(down), BUTTONDOWN, 0, NAV_DOWN})});
    place(r, x, y, 200, 112);
    for (const char *arrow : {up, down}) {
        const bool isUp = arrow == up;
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(arrow)}), BLY_prop(72, {0}),
                BLY_prop(208, {BUTTONDOWN, 0, isUp ? NAV_UP : NAV_DOWN, 0, SCREEN_ACTIVATE, 0, 0})});
        place(r, x + 92, isUp ? y - 14 : y + 116, 16, 12);
    }
}

void rect(std::vector<BLYRECORD> &r, const char *id, uint32_t colour, int x, int y, int w, int h) {
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id(id)}), BLY_prop(111, {colour})});
    place(r, x, y, w, h);
}

void flag(std::vector<BLYRECORD> &r, const char *id, int x, int y, int side) {
    add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(id)})});
    place(r, x, y, side, side);
}

// The team selection screen: the league list ("TXT2") with its flags
// before, at and after the selection ("FLG1".."FLG3"), the team list
// ("TXT4") with its crests ("FLG4".."FLG6"), the first side's crest and
// markers, the rating bar, box frames, the title, the progress markers of
// the user teams, the mode logo and the console.
std::vector<uint8_t> teamScreen(const char *artDir) {
    // Forward and back come from the console icons.
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TXT2")}),
                                BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TSTI", TEAM_LEAGUE, 60, 52, 520, 24, 0);
    const char *frames[] = {"B1B1", "B1B2", "B1R1", "B1R2", "B2B1", "B2B2", "B2R1", "B2R2"};
    for (int i = 0; i < 8; ++i)
        rect(r, frames[i], i % 4 < 2 ? 0x80FFFFFFu : 0x80FF4040u, i < 4 ? 60 : 330, 90 + (i % 2) * 150, 250, 2);
    chooserList(r, "TXT2", "ARL2", "ARR2", 80, 110);
    chooserList(r, "TXT4", "ARL4", "ARR4", 350, 110);
    const char *leagueFlags[] = {"FLG1", "FLG2", "FLG3"}, *teamFlags[] = {"FLG4", "FLG5", "FLG6"};
    const char *leagueTabs[] = {"tab1", "tab2", "tab3"}, *teamTabs[] = {"tab4", "tab5", "tab6"};
    for (int i = 0; i < 3; ++i) {
        flag(r, leagueFlags[i], 80 + 72 * i, 260, 48);
        flag(r, teamFlags[i], 350 + 72 * i, 260, 48);
        if (i != 1) rect(r, leagueTabs[i], 0x80FFFFFFu, 78 + 72 * i, 258, 52, 52);
        rect(r, teamTabs[i], 0x80FFFFFFu, 348 + 72 * i, 258, 52, 52);
    }
    flag(r, "TEM0", 60, 330, 48);
    rect(r, "TEA0", 0xFFFFFFFFu, 112, 346, 16, 16);
    rect(r, "TEA1", 0xFFFFFFFFu, 132, 346, 16, 16);
    for (int k = 0; k < 10; ++k) {
        const char lit[5] = {'P', 'W', 'R', static_cast<char>('0' + k), 0};
        const char unlit[5] = {'P', 'W', 'G', static_cast<char>('0' + k), 0};
        rect(r, lit, 0xFF40FF40u, 350 + 20 * k, 330, 16, 12);
        rect(r, unlit, 0xFF404040u, 350 + 20 * k, 330, 16, 12);
    }
    for (int i = 0; i < 8; ++i) {
        const char yes[5] = {'P', 'I', 'Y', static_cast<char>('0' + i), 0};
        const char no[5] = {'P', 'I', 'N', static_cast<char>('0' + i), 0};
        rect(r, yes, 0xFFFFFF40u, 200 + 20 * i, 380, 12, 12);
        rect(r, no, 0xFF606060u, 200 + 20 * i, 380, 12, 12);
    }
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    // An art directory of its own: the flags it loads join that art.
    return build(artDir, r);
}

// The controller-side screen: per row (1 to 8) the row label, the move
// arrows, and a pad picture and frame in the home and the away column; the
// two team names, the mode-4 team name, the button help and the logo.  The
// match's pause menu shows the same screen from its own art.
std::vector<uint8_t> sidesScreen(const char *art = "COMMON") {
    const bool inMatch = std::string(art) == "pause";
    // Forward and back come from the console icons; in a match the confirm
    // button belongs to the continue button, which asks to leave (the
    // screen's forward does nothing there).
    std::vector<BLYRECORD> r;
    if (inMatch)
        r = {BLY_prop(17, {BLY_id("DONE")}), BLY_prop(219, {0, BLY_id("IBAC")})};
    else
        r = {BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_SIDES, 60, 52, 520, 24, 0);
    // The team names come from the screen (the mode-4 name only in that mode).
    text(r, "HOME", 0, 60, 84, 180, 20, 0);
    text(r, "VIST", 0, 400, 84, 180, 20, 0);
    text(r, "TMNM", 0, 240, 84, 160, 20, 0);
    for (int row = 0; row < 8; ++row) {
        const char n = static_cast<char>('1' + row);
        const int y = 110 + 36 * row;
        const char ply[5] = {'P', 'L', 'Y', n, 0}, dil[5] = {'D', 'I', 'L', n, 0}, dir[5] = {'D', 'I', 'R', n, 0};
        const char ctl[5] = {'C', 'T', 'L', n, 0}, ctr[5] = {'C', 'T', 'R', n, 0};
        const char bbl[5] = {'B', 'B', 'L', n, 0}, bbr[5] = {'B', 'B', 'R', n, 0};
        text(r, ply, SIDES_ROW, 270, y, 100, 20, 0);
        arrow(r, dil, true, 250, y);
        arrow(r, dir, false, 378, y);
        picture(r, ctl, "buttons.ssh", "CPAD", 120, y, 32, 32);
        picture(r, ctr, "buttons.ssh", "CPAD", 460, y, 32, 32);
        rect(r, bbl, 0x80FFFFFFu, 116, y - 2, 40, 36);
        rect(r, bbr, 0x80FFFFFFu, 456, y - 2, 40, 36);
    }
    picture(r, "BTPT", "buttons.ssh", "BTPT", 260, 410, 120, 20);
    if (inMatch) {
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("DONE")}), BLY_text(9, "buttons.ssh"),
                BLY_prop(71, {BLY_id("butn")}), BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}),
                BLY_prop(27, {CONTINUE}), BLY_prop(30, {0, 8, 1}), BLY_prop(72, {BUTTON_TEXT}),
                BLY_prop(62, {BUTTON_HILITED_TEXT}),
                BLY_prop(211, {1}), BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, LEAVE_REQUEST, 0, 1})});
        place(r, 256, 398, 128, 28);
    }
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build(art, r);
}

// A carousel list of the kit and stadium screens: left and right move its
// row (wrapping at the ends), and each move also presses the arrow beside
// it, which tells the screen.
void carouselList(std::vector<BLYRECORD> &r, const char *id, const char *left, const char *right, int x, int y,
                  int rows) {
    const uint32_t self = BLY_id(id);
    // At most 32 rows (the stadiums are 28): see chooserList.
    add(r, {BLY_object(LIST), BLY_prop(18, {self}), BLY_text(58, "w240 al{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {static_cast<uint32_t>(rows)}), BLY_prop(75, {32}), BLY_prop(63, {16}), BLY_prop(65, {240}),
            BLY_text(9, "buttons.ssh"), BLY_prop(50, {BLY_id("lsth")}), BLY_prop(211, {1}), BLY_prop(135, {2 | 8 | 16}), BLY_prop(87, {1}), BLY_prop(145, {240, 16}), BLY_prop(72, {0}), BLY_prop(62, {LIST_CURRENT}),
            BLY_prop(134, {1}), BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, self, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, self, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, BLY_id(left), BUTTONDOWN, 0, NAV_LEFT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, BLY_id(right), BUTTONDOWN, 0, NAV_RIGHT})});
    place(r, x, y, 240, 16 * rows);
    for (const char *arrow : {left, right}) {
        const bool isLeft = arrow == left;
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(arrow)}), BLY_prop(72, {0}),
                BLY_prop(208, {BUTTONDOWN, 0, isLeft ? NAV_LEFT : NAV_RIGHT, 0, SCREEN_ACTIVATE, 0, 0})});
        place(r, isLeft ? x - 16 : x + 244, y, 12, 12);
    }
}

// The kit selection screen: per side a kit list ("TXT2" home, "TXT4" away)
// with its arrows, three kit pictures (left, current, right: "JSY1".."JSY3"
// and "JSY4".."JSY6") in frames ("tab1".."tab6"), the box frames, the title
// ("ABCD"), the away caption ("TIT2"), both crests, the logo and the console.
std::vector<uint8_t> kitScreen(const char *artDir) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TXT2")}),
                                BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "ABCD", SCR_KITS, 60, 52, 520, 24, 0);
    text(r, "TIT2", KIT_AWAYCAPTION, 340, 84, 240, 20, 0);
    const char *frames[] = {"B1B1", "B1B2", "B1R1", "B1R2", "B2B1", "B2B2", "B2R1", "B2R2"};
    for (int i = 0; i < 8; ++i)
        rect(r, frames[i], i % 4 < 2 ? 0x80FFFFFFu : 0x80FF4040u, i < 4 ? 60 : 330, 106 + (i % 2) * 200, 250, 2);
    // A row is the team's name and the kit's word: the longest demo name
    // with "third" fills 240 pixels, so the columns start 270 apart.
    carouselList(r, "TXT2", "ARL2", "ARR2", 64, 116, 3);
    carouselList(r, "TXT4", "ARL4", "ARR4", 336, 116, 3);
    const char *home[] = {"JSY1", "JSY2", "JSY3"}, *away[] = {"JSY4", "JSY5", "JSY6"};
    const char *homeTabs[] = {"tab1", "tab2", "tab3"}, *awayTabs[] = {"tab4", "tab5", "tab6"};
    for (int i = 0; i < 3; ++i) {
        flag(r, home[i], 80 + 76 * i, 200, 64);
        flag(r, away[i], 350 + 76 * i, 200, 64);
        rect(r, homeTabs[i], 0x80FFFFFFu, 78 + 76 * i, 198, 68, 68);
        rect(r, awayTabs[i], 0x80FFFFFFu, 348 + 76 * i, 198, 68, 68);
    }
    flag(r, "TEM0", 80, 320, 48);
    flag(r, "TEM1", 350, 320, 48);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build(artDir, r);
}

// The stadium selection screen: the list of stadiums ("TXT2") with its
// arrows, the pictures of the previous, current and next stadium
// ("STD1".."STD3", every shape of the stadium art), the facts ("CAP1",
// "BUI1", "HOM1") under their captions, both crests, the logo and the
// console.
std::vector<uint8_t> stadiumScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TXT2")}),
                                BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_STADIUM, 60, 52, 520, 24, 0);
    carouselList(r, "TXT2", "ARL2", "ARR2", 200, 84, 1);
    const char *pictures[] = {"STD1", "STD2", "STD3"};
    for (int i = 0; i < 3; ++i) {
        add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(pictures[i])}), BLY_text(9, "stadium.ssh"),
                BLY_prop(23, {BLY_id("0001")}), BLY_prop(66, {1})});
        place(r, 72 + 176 * i, 120, 144, 72);
    }
    const struct {
        const char *caption, *fact;
        uint16_t text;
        int y;
    } facts[] = {{"CAPT", "CAP1", STAD_CAPACITY, 220}, {"BUIT", "BUI1", STAD_OPENED, 248}, {"HOMT", "HOM1", STAD_HOME, 276}};
    for (const auto &f : facts) {
        text(r, f.caption, f.text, 120, f.y, 180, 20, 0);
        text(r, f.fact, 0, 320, f.y, 220, 20, 0);
    }
    flag(r, "TEM0", 80, 320, 48);
    flag(r, "TEM1", 350, 320, 48);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// A menu button: up and down move between the buttons; confirming it
// tells the screen which button was chosen.
void menuButton(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(27, {textId}),
            BLY_prop(30, {0, 8, 1}), BLY_prop(72, {BUTTON_TEXT}), BLY_prop(62, {BUTTON_HILITED_TEXT}),
            BLY_prop(115, {NAV_UP | NAV_DOWN}),
            BLY_prop(211, {1}), BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, BOX_PRESSED, 0, 0})});
    // The button's picture is stretched over the whole box its label is
    // centred in.
    place(r, x, y, 160, 28);
}

// The frame pair beside a menu button (shown while it is highlighted).
void frames(std::vector<BLYRECORD> &r, const char *first, const char *second, int x, int y) {
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id(first)}), BLY_prop(111, {0xC0FFFFFFu})});
    place(r, x - 6, y, 4, 28);
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id(second)}), BLY_prop(111, {0xC0FFFFFFu})});
    place(r, x + 162, y, 4, 28);
}

std::vector<BLYRECORD> panel(uint16_t heading) {
    std::vector<BLYRECORD> r;
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("PANL")}), BLY_prop(111, {0xC0303050u})});
    place(r, 80, 60, 480, 360);
    text(r, "TXT1", heading, 100, 80, 440, 24, 0);
    return r;
}

// The title screen: the title art with the demo's sides and the press-start
// prompt, and the title artwork of both regions (the screen hides the one
// that does not apply).
std::vector<BLYRECORD> titleScreen(std::vector<BLYRECORD> r) {
    text(r, "PRES", TITLE_PRESS, 192, 300, 256, 24, 0);
    text(r, "SOC1", SCR_SOCCER, 192, 330, 256, 24, 0);
    text(r, "FOO1", SCR_FOOTBALL, 192, 330, 256, 24, 0);
    picture(r, "SOC0", "title.ssh", "tbar", 192, 360, 256, 16);
    picture(r, "FOO0", "title.ssh", "tbar", 192, 360, 256, 16);
    return r;
}

// The main menu: the carousel's four icons with their arrows and the
// column of buttons with their frames.
std::vector<uint8_t> topMenuScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BTN1")})};
    const std::vector<BLYRECORD> p = panel(SCR_MAINMENU);
    r.insert(r.end(), p.begin(), p.end());
    const char *icons[] = {"IC20", "IC10", "IC30", "IC40"};
    for (int i = 0; i < 4; ++i) {
        add(r, {BLY_object(ANIMBUTTON), BLY_prop(18, {BLY_id(icons[i])}), BLY_text(9, "icons.ssh"),
                BLY_prop(70, {BLY_id("icna")}), BLY_prop(52, {1})});
        place(r, 110 + 90 * i, 120, 64, 64);
    }
    const char *arrows[] = {"AR1R", "AR2L", "AR2R", "AR3L", "AR3R", "AR4L"};
    // Beside the icons as they are drawn (32 pixels of their 64-pixel boxes).
    const int arrowX[] = {146, 186, 236, 276, 326, 366};
    for (int i = 0; i < 6; ++i) arrow(r, arrows[i], arrows[i][3] == 'L', arrowX[i], 146);
    const struct {
        const char *id, *first, *second;
        uint16_t text;
    } buttons[] = {{"BTN1", "B1B1", "B1B2", MENU_QUICK},  {"BTN2", "B2B2", "B2B3", MENU_SECOND},
                   {"BTN3", "B3B3", "B3B4", MENU_LOAD},   {"BTN4", "B4B4", "B4B5", MENU_OPTIONS},
                   {"BTN5", "B5B5", "B5B6", MENU_ABOUT},  {"BTN6", "B6B6", "B6B7", MENU_STATS},
                   {"EXIT", "EXB1", "EXB2", MENU_EXIT}};
    int y = 200;
    for (const auto &b : buttons) {
        menuButton(r, b.id, b.text, 240, y);
        frames(r, b.first, b.second, 240, y);
        y += 30;
    }
    return build("COMMON", r);
}

// The options hub: its buttons with their frames, the language row with its
// arrows and flag.
std::vector<uint8_t> hubScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BTN1")})};
    const std::vector<BLYRECORD> p = panel(SCR_HUB);
    r.insert(r.end(), p.begin(), p.end());
    const struct {
        const char *id, *first, *second;
        uint16_t text;
    } buttons[] = {{"BTN1", "B1B1", "B1B2", HUB_OPTIONS},      {"BTN2", "B2B2", "B2B3", HUB_TEAMS},
                   {"BTN3", "B3B3", "B3B4", HUB_LOADSETTINGS}, {"BTN4", "B4B4", "B4B5", HUB_LOADTM},
                   {"BTN5", "B5B5", "B5B6", HUB_LANGUAGE},     {"BTN8", "B6B6", "B6B7", MENU_STATS},
                   {"BTN7", "B7B7", "B7B8", MENU_STATS},       {"EXIT", "EXB1", "EXB2", MENU_EXIT}};
    int y = 120;
    for (const auto &b : buttons) {
        menuButton(r, b.id, b.text, 240, y);
        frames(r, b.first, b.second, 240, y);
        y += 34;
    }
    arrow(r, "ARL2", true, 220, 264);
    arrow(r, "ARR2", false, 408, 264);
    flag(r, "ENG0", 430, 256, 24);
    text(r, "BTNA", HUB_BACK, 100, 392, 200, 20, 0);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// The maker-information menu: the movie, the credits and the statistics.
std::vector<uint8_t> aboutScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BTN1")})};
    const std::vector<BLYRECORD> p = panel(SCR_ABOUT);
    r.insert(r.end(), p.begin(), p.end());
    const struct {
        const char *id, *first, *second;
        uint16_t text;
    } buttons[] = {{"BTN1", "B1B1", "B1B2", ABOUT_MOVIE},
                   {"BTN4", "B2B2", "B2B3", ABOUT_CREDITS},
                   {"BTN7", "B3B3", "B3B4", ABOUT_STATS}};
    int y = 160;
    for (const auto &b : buttons) {
        menuButton(r, b.id, b.text, 240, y);
        frames(r, b.first, b.second, 240, y);
        y += 40;
    }
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// The credits: the block's header and the page's lines fade in and out.
std::vector<uint8_t> creditsScreen() {
    std::vector<BLYRECORD> r = panel(SCR_CREDITS);
    add(r, {BLY_object(FADETEXT), BLY_prop(18, {BLY_id("FAD1")}), BLY_prop(140, {30}), BLY_prop(141, {20})});
    place(r, 100, 110, 440, 40);
    add(r, {BLY_object(FADETEXT), BLY_prop(18, {BLY_id("FAD2")}), BLY_prop(140, {30}), BLY_prop(141, {20})});
    place(r, 100, 160, 440, 240);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// A movie screen: the video widget over the whole screen.
std::vector<uint8_t> movieScreen() {
    std::vector<BLYRECORD> r = panel(SCR_MOVIE);
    add(r, {BLY_object(VIDEO), BLY_prop(18, {BLY_id("VIDE")})});
    place(r, 0, 0, 640, 480);
    return build("COMMON", r);
}

// The competition loading screen: the title, both teams' names, flags and
// line-ups.
std::vector<uint8_t> loadingScreen() {
    std::vector<BLYRECORD> r = panel(SCR_LOADING);
    text(r, "TITL", LOAD_TITLE, 100, 104, 440, 20, 0);
    text(r, "TM01", 0, 100, 124, 200, 20, 0);
    text(r, "TM02", 0, 340, 124, 200, 20, 0);
    flag(r, "LOG1", 100, 146, 40);
    flag(r, "LOG2", 340, 146, 40);
    // One line a row (shirt number, gap, name: the three columns of the
    // format), room for the eleven, four group headings and the three gaps
    // between the groups; the last row ends above the load bar (at y 410).
    for (const char *list : {"LIS1", "LIS2"}) {
        add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id(list)}), BLY_text(58, "w30 ar{%s}w10 al{%s}w160 al{%s}"),
                BLY_prop(73, {1}), BLY_prop(76, {18}), BLY_prop(74, {1}), BLY_prop(75, {18}), BLY_prop(63, {12}),
                BLY_prop(65, {200}), BLY_prop(135, {16}), BLY_prop(72, {0})});
        place(r, list[3] == '1' ? 100 : 340, 188, 200, 216);
    }
    return build("COMMON", r);
}

// ---- the competition hubs and the tournament selection ----

enum : uint16_t {
    CHUB_PLAY = 7100,
    CHUB_MENU = 7101,
    CHUB_EXIT = 7102,
    CHUB_VERSUS = 7103,
    CHUB_STANDINGS = 7104,
    CHUB_FIXTURES = 7105,
    CHUB_CHARTS = 7106,
    CHUB_TEAMMANAGEMENT = 7107,
    CHUB_OPTIONS = 7108,
    CHUB_KITS = 7109,
    CHUB_SAVE = 7110,
    CHUB_CLUBS = 7111,
    SCR_TOURNSEL = 7112,
    TOURNSEL_LOCKED = 7113,
    SCR_STANDINGS = 7114,
    SCR_KNOCKOUT = 7115,
    SCR_FIXTURES = 7116,
    SCR_CHARTS = 7117,
    SCR_KITHALL = 7118,
    SCR_GROUPS = 7119,
    SCR_BRACKET = 7120,
    SCR_CLUBANALYSIS = 7121,
    SCR_ROSTER = 7122,
    SCR_DEBUGGER = 7123,
};

// The standings and fixtures screens: column headings, captions and the
// colour key (their own block), then the game's strings they show.
enum : uint16_t {
    STAND_PLAYED = 9392,
    STAND_WON = 9393,
    STAND_LOST = 9394,
    STAND_DRAWN = 9395,
    STAND_FOR = 9396,
    STAND_AGAINST = 9397,
    STAND_POINTS = 9398,
    FIX_SIMULATE = 9399,
    FIX_KEYCURRENT = 9400,
    FIX_KEYPLAYED = 9401,
    FIX_KEYUSER = 9402,
    STAND_GROUPWORD = 9391,
    FIX_UNKNOWNTEAM = 8954,
};

// A button that tells the screen it was chosen (activation, message 31).
void hubButton(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, bool menuGroup = false,
               int width = 128) {
    std::vector<BLYRECORD> b = {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"),
                                BLY_prop(71, {BLY_id("butn")}), BLY_prop(61, {BLY_id("buth")}),
                                BLY_prop(83, {BLY_id("buth")}), BLY_prop(55, {BLY_id("butd")}), BLY_prop(27, {textId}),
                                BLY_prop(30, {0, 8, 1}), BLY_prop(72, {BUTTON_TEXT}), BLY_prop(62, {BUTTON_HILITED_TEXT}),
                                BLY_prop(56, {BUTTON_DISABLED_TEXT}),
                                BLY_prop(115, {NAV_LEFT | NAV_RIGHT | NAV_UP | NAV_DOWN}),
                                BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, BOX_PRESSED, 0, 0})};
    // On a screen whose console takes the confirm button as "forward", only
    // the buttons of group "GRP2" get that press themselves.
    if (menuGroup) b.push_back(BLY_prop(200, {BLY_id("GRP2")}));
    // A wider button stretches its picture over its box.
    if (width != 128) b.push_back(BLY_prop(211, {1}));
    r.insert(r.end(), b.begin(), b.end());
    place(r, x, y, width, 32);
}

// The competition hub: both teams (name, table position, flag), "VERS",
// the stadium, the date and competition, play, the central hub and exit,
// the mode logo and the console.
std::vector<uint8_t> competitionHubScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BTN1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "GRUP", 0, 60, 60, 520, 24, 0);
    for (int side = 0; side < 2; ++side) {
        const int x = side ? 360 : 80;
        flag(r, side ? "FLG2" : "FLG1", x + 56, 110, 64);
        text(r, side ? "TEM3" : "TEM1", 0, x, 190, 200, 24, 0);
        text(r, side ? "TEM4" : "TEM2", 0, x, 220, 200, 20, 0);
    }
    text(r, "VERS", CHUB_VERSUS, 300, 190, 40, 24, 0);
    text(r, "STAD", 0, 60, 260, 520, 20, 0);
    // Wider than the other menus' buttons: the central hub's caption is
    // sixteen characters, a 128-pixel button's whole width.
    hubButton(r, "BTN1", CHUB_PLAY, 104, 320, true, 160);
    hubButton(r, "BTN2", CHUB_MENU, 376, 320, true, 160);
    hubButton(r, "EXIT", CHUB_EXIT, 240, 370, true, 160);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The central hub: its eight choices (the eighth with its frames, the club
// analysis of the club championship), the logo and the console.
std::vector<uint8_t> centralHubScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BTN1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", CHUB_MENU, 60, 52, 520, 24, 0);
    const uint16_t captions[] = {CHUB_STANDINGS, CHUB_FIXTURES, CHUB_CHARTS, CHUB_TEAMMANAGEMENT,
                                 CHUB_OPTIONS,   CHUB_KITS,     CHUB_SAVE,   CHUB_CLUBS};
    for (int i = 0; i < 8; ++i) {
        const char id[5] = {'B', 'T', 'N', static_cast<char>('1' + i), 0};
        // One column: the pad's up and down step through the choices in order.
        hubButton(r, id, captions[i], 256, 84 + i * 40, true);
    }
    rect(r, "B8B1", 0x80FFFFFFu, 254, 362, 132, 2);
    rect(r, "B8B2", 0x80FFFFFFu, 254, 398, 132, 2);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The tournament selection: the kinds' list with its arrows, the locked
// note, a second note, the three emblems, the logo and the console.
std::vector<uint8_t> tournamentSelectScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TXT1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "HEAD", SCR_TOURNSEL, 60, 52, 520, 24, 0);
    chooserList(r, "TXT1", "ARL1", "ARR1", 220, 250);
    text(r, "TXT2", TOURNSEL_LOCKED, 60, 390, 520, 20, 0);
    text(r, "TXT3", 0, 60, 410, 520, 20, 0);
    flag(r, "TRN1", 120, 110, 64);
    flag(r, "TRN2", 280, 96, 80);
    flag(r, "TRN3", 456, 110, 64);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}


// ---- the kit hall, the club screens, the match debugger and the
// localisation statistics ----

enum : uint16_t {
    KHALL_HELP = 7300,
    CLUB_RANKLABEL = 2003,
    CLUB_SCORERLABEL = 2004,
    CLUB_MANAGERLABEL = 2005,
    CLUB_FACTLABEL = 2006,
    CLUB_HELP = 8565,
    CLUB_CAPACITY = 8566,
    ROSTER_DEBUT = 8572,
    ROSTER_SUBSTITUTE = 107,
    // The layouts' own captions of the facts that the screens number or
    // show without a word.
    CLUB_FOUNDED = 9403,
    CLUB_NICKNAME = 9404,
    CLUB_STADIUM = 9405,
    CLUB_GROUND = 9406,
    ROSTER_POSITION = 9407,
    ROSTER_NUMBER = 9408,
    ROSTER_BORN = 9409,
    ROSTER_HEIGHT = 9410,
    ROSTER_WEIGHT = 9411,
    ROSTER_FACE = 9412,
    ROSTER_PROFILE = 9413,
    ROSTER_CAPS = 9414,
    ROSTER_GOALS = 9415,
    DBG_VERSION = 3,
    DBG_DATE = 2,
};

// A highlighted stand-in that turns pad directions into the screen's
// arrows: left and right press the league arrows, up and down ask the
// screen to scroll (message 22 with 1208 or 1209).
void kitHallNavigator(std::vector<BLYRECORD> &r) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("KNAV")}), BLY_prop(72, {0}),
            BLY_prop(115, {NAV_LEFT | NAV_RIGHT | NAV_UP | NAV_DOWN}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, BLY_id("ARWL"), BUTTONDOWN, 0, NAV_LEFT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, BLY_id("ARWR"), BUTTONDOWN, 0, NAV_RIGHT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, 0, 22, 0, 1208}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, 0, 22, 0, 1209})});
    place(r, 0, 0, 1, 1);
    for (const char *arrow : {"ARWL", "ARWR"}) {
        const bool left = arrow[3] == 'L';
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(arrow)}), BLY_prop(72, {0}),
                BLY_prop(208, {BUTTONDOWN, 0, left ? NAV_LEFT : NAV_RIGHT, 0, SCREEN_ACTIVATE, 0, 0})});
        place(r, left ? 164 : 464, 88, 12, 12);
    }
    for (const char *arrow : {"SUA1", "SDA1"}) {
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(arrow)}), BLY_prop(72, {0})});
        place(r, 560, arrow[1] == 'U' ? 130 : 360, 12, 12);
    }
}

// The kit hall: the league name between its arrows, two team rows of a
// name and three kits on white or grey backings, the team scroll bar with
// its arrows, the logo and the console.
std::vector<uint8_t> kitHallScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("KNAV")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT2", SCR_KITHALL, 60, 52, 520, 24, 0);
    text(r, "LEAG", 0, 180, 84, 280, 20, 0);
    kitHallNavigator(r);
    for (int row = 0; row < 2; ++row) {
        const int y = 130 + row * 130;
        text(r, row ? "TXT1" : "TXT0", 0, 80, y, 440, 20, 0);
        for (int kit = 0; kit < 3; ++kit) {
            const int slot = row * 3 + kit, x = 100 + kit * 150;
            const char white[5] = {'T', 'A', 'W', static_cast<char>('1' + slot), 0};
            const char grey[5] = {'T', 'A', 'G', static_cast<char>('1' + slot), 0};
            const char picture[5] = {'J', 'R', 'S', static_cast<char>('0' + slot), 0};
            rect(r, white, 0xC0FFFFFFu, x, y + 24, 96, 96);
            rect(r, grey, 0xC0808080u, x, y + 24, 96, 96);
            flag(r, picture, x + 8, y + 32, 80);
        }
    }
    slider(r, "SBR1", 520, 240);
    text(r, "HELP", KHALL_HELP, 60, 410, 520, 20, 0);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// A button that tells the screen it was chosen (screen message 18).
void activeButton(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, int w, int h) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(27, {textId}),
            BLY_prop(30, {0, 8, 1}), BLY_prop(72, {BUTTON_TEXT}), BLY_prop(62, {BUTTON_HILITED_TEXT}),
            BLY_prop(115, {NAV_LEFT | NAV_RIGHT | NAV_UP | NAV_DOWN}), BLY_prop(211, {1}),
            BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, SCREEN_ACTIVATE, 0, 0})});
    // Of any size: the picture is stretched over the box.
    place(r, x, y, w, h);
}

// The club analysis: the club list with its arrows, the labels and facts,
// the stadium and chart pictures, the roster button, the help line, the
// logo and the console.
std::vector<uint8_t> clubAnalysisScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TNAM")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_CLUBANALYSIS, 60, 52, 520, 24, 0);
    chooserList(r, "TNAM", "BTAL", "BTAR", 60, 100);
    // The first three labels name their facts; the last four are numbers
    // alone, which the layout's captions beside them name.
    const uint16_t captions[4] = {CLUB_FOUNDED, CLUB_NICKNAME, CLUB_STADIUM, CLUB_GROUND};
    for (int i = 0; i < 7; ++i) {
        const char label[5] = {'T', 'X', static_cast<char>('0' + (7 + i) / 10), static_cast<char>('0' + (7 + i) % 10), 0};
        const char fact[5] = {'E', 'D', '0', static_cast<char>('1' + i), 0};
        const char caption[5] = {'T', 'L', '0', static_cast<char>('1' + i), 0};
        if (i < 3) {
            text(r, label, 0, 280, 96 + i * 26, 120, 20, 0);
        } else {
            text(r, label, 0, 280, 96 + i * 26, 32, 20, 0);
            text(r, caption, captions[i - 3], 312, 96 + i * 26, 88, 20, 0);
        }
        text(r, fact, 0, 400, 96 + i * 26, 180, 20, 0);
    }
    // The club's ground from the stadium art, the club's chart from the
    // charts of this screen's own art, each chosen by shape id.
    const struct {
        const char *id, *file, *shape;
        int x, w, h;
    } pictures[] = {{"STAD", "stadium.ssh", "0001", 80, 64, 32}, {"GRPH", "charts.ssh", "0001", 160, 64, 64}};
    for (const auto &p : pictures) {
        add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(p.id)}), BLY_text(9, p.file), BLY_prop(23, {BLY_id(p.shape)}),
                BLY_prop(66, {1})});
        place(r, p.x, 240, p.w, p.h);
    }
    activeButton(r, "SLBN", SCR_ROSTER, 256, 320, 128, 32);
    text(r, "BUTC", 0, 60, 380, 520, 20, 0);
    text(r, "HELP", 0, 60, 404, 520, 20, 0);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("trov", r);
}

// A tab strip of n tab texts ("TA01".."TA0n"), its icons and frames.
void tabStrip(std::vector<BLYRECORD> &r, int tabs, int icons) {
    for (int i = 0; i < tabs; ++i) {
        const char id[5] = {'T', 'A', '0', static_cast<char>('1' + i), 0};
        text(r, id, 0, 100 + i * 120, 64, 116, 20, 0);
    }
    for (int i = 0; i < icons; ++i) {
        const char id[5] = {'T', 'I', '0', static_cast<char>('0' + i), 0};
        picture(r, id, "icons.ssh", "icna", 72 + i * 24, 62, 20, 20);
    }
}

// An arrow button that tells the screen it was chosen (message 18).
void arrowButton(std::vector<BLYRECORD> &r, const char *id, uint32_t direction, int x, int y) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_prop(72, {0}),
            BLY_prop(208, {BUTTONDOWN, 0, direction, 0, SCREEN_ACTIVATE, 0, 0})});
    place(r, x, y, 16, 12);
}

void helpButtons(std::vector<BLYRECORD> &r) {
    const struct {
        const char *id;
        uint16_t text;
    } help[] = {{"BUTA", BACK}, {"BUTB", SELECT}, {"BUTC", CONTINUE}};
    for (int i = 0; i < 3; ++i) {
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(help[i].id)}), BLY_prop(27, {help[i].text}),
                BLY_prop(72, {0})});
        place(r, 80 + i * 120, 404, 110, 20);
    }
}

// Routes of the object just added: when it is shown or hidden, so are
// the decorations named.
void followedBy(std::vector<BLYRECORD> &r, std::initializer_list<const char *> ids) {
    for (const char *id : ids)
        for (uint32_t message : {FEMSG_SHOWN, FEMSG_HIDDEN})
            add(r, {BLY_prop(208, {message, 0, 0, BLY_id(id), message, 0, 0})});
}

// The knock-out tree: only the cells that begin inside its clip are drawn
// (the arrows scroll the rest of a large tree into view).  A cell must
// begin past the clip's left and top edges, so the clip starts a little
// before the box; its names are drawn whole, so it ends a cell (128 by 32)
// before the box's right and bottom edges.  Names wider than 92 give way
// to the abbreviation, before the score column.
void knockoutTree(std::vector<BLYRECORD> &r) {
    add(r, {BLY_object(17), BLY_prop(18, {BLY_id("PLOF")}), BLY_prop(128, {92, 0}), BLY_prop(7, {56, 88, 452, 362})});
    place(r, 60, 92, 520, 300);
}

// The standings: the group list with its arrows, the table with its
// headings, row bars and scroll bar, the knock-out tree with its arrows,
// the title, the tab strip, the help buttons, the logo and the console.
std::vector<uint8_t> standingsScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "COMP", SCR_STANDINGS, 60, 40, 520, 20, 0);
    tabStrip(r, 4, 3);
    rect(r, "BT00", 0x80FFFFFFu, 96, 86, 480, 2);
    rect(r, "BT01", 0x80FFFFFFu, 96, 60, 480, 2);
    rect(r, "TBR2", 0x40FFFFFFu, 240, 92, 160, 20);
    const uint32_t groups = BLY_id("GRUP");
    add(r, {BLY_object(LIST), BLY_prop(18, {groups}), BLY_text(58, "w160 ac{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {1}), BLY_prop(63, {20}), BLY_prop(65, {160}), BLY_prop(135, {1 | 16}),
            BLY_prop(72, {0}), BLY_prop(62, {2}), BLY_prop(134, {1}),
            BLY_prop(115, {NAV_UP | NAV_DOWN}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, groups, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, groups, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, BLY_id("ARL2"), BUTTONDOWN, 0, NAV_LEFT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, BLY_id("ARR2"), BUTTONDOWN, 0, NAV_RIGHT})});
    // The list's bar is shown and hidden with the list (the tree hides both).
    followedBy(r, {"TBR2"});
    place(r, 240, 92, 160, 20);
    arrowButton(r, "ARL2", NAV_LEFT, 220, 96);
    arrowButton(r, "ARR2", NAV_RIGHT, 404, 96);
    const struct {
        const char *id;
        uint16_t text;
        int x;
    } headings[] = {{"PTXT", STAND_PLAYED, 263}, {"WTXT", STAND_WON, 307},   {"DTXT", STAND_DRAWN, 351},
                    {"LTXT", STAND_LOST, 395},   {"FTXT", STAND_FOR, 439},   {"ATXT", STAND_AGAINST, 483},
                    {"PTST", STAND_POINTS, 527}};
    // Each heading centred over its number: the table's columns from x 60
    // are the rank (21), the name (160), then 44 pixels a number.
    for (const auto &h : headings) text(r, h.id, h.text, h.x - 20, 120, 40, 18, 0);
    for (int i = 0; i < 9; ++i) {
        const char id[5] = {'L', 'B', 'R', static_cast<char>('1' + i), 0};
        rect(r, id, i % 2 ? 0x20FFFFFFu : 0x10FFFFFFu, 60, 140 + i * 26, 520, 26);
    }
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("LST1")}),
            BLY_text(58, " w21 al {%s} w160 al {%s} w44 ac {%s} w44 {%s} w44 {%s} w44 {%s} w44 {%s} w44 {%s} w44 {%s}"),
            BLY_prop(73, {1}), BLY_prop(76, {9}), BLY_prop(75, {32}), BLY_prop(64, {256}), BLY_prop(63, {26}), BLY_prop(65, {520}),
            BLY_prop(72, {0}), BLY_prop(62, {6}), BLY_prop(115, {NAV_UP | NAV_DOWN})});
    // The row stripes come and go with the table (the tree hides it; the
    // screen then hides the stripes below the table's last row).
    followedBy(r, {"LBR1", "LBR2", "LBR3", "LBR4", "LBR5", "LBR6", "LBR7", "LBR8", "LBR9"});
    place(r, 60, 140, 520, 234);
    rect(r, "SBB1", 0x40FFFFFFu, 584, 140, 12, 234);
    slider(r, "SBR1", 584, 140);
    arrowButton(r, "SUA1", NAV_UP, 582, 124);
    arrowButton(r, "SDA1", NAV_DOWN, 582, 376);
    knockoutTree(r);
    arrowButton(r, "AR01", NAV_UP, 312, 80);
    arrowButton(r, "AR02", NAV_DOWN, 312, 394);
    arrowButton(r, "AR03", NAV_LEFT, 44, 236);
    arrowButton(r, "AR04", NAV_RIGHT, 582, 236);
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("VIRT")}), BLY_prop(72, {0})});
    place(r, 60, 92, 0, 0);
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("ZZZZ")}), BLY_prop(72, {0})});
    place(r, 0, 0, 0, 0);
    helpButtons(r);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The group and bracket screens, the knock-out tree and the player charts:
// their column headings.
enum : uint16_t {
    CHART_TEAM = 7130,
    CHART_GOALS = 7131,
    CHART_YELLOW = 7132,
    CHART_RED = 7133,
};

// The groups (four lists) or the bracket (ten): one list per group, the
// scroll bar, the territory text, the help buttons, the logo and the
// console.
std::vector<uint8_t> groupsScreen(int lists, uint16_t heading) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("SBR1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", heading, 60, 44, 400, 20, 0);
    text(r, "TERR", 0, 60, 68, 400, 20, 0);
    const int columns = lists == 4 ? 2 : 5, width = lists == 4 ? 240 : 100;
    for (int k = 0; k < lists; ++k) {
        const char id[5] = {'L', 'S', 'T', static_cast<char>('0' + k), 0};
        add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id(id)}), BLY_text(58, "w240 al{%s}"), BLY_prop(73, {1}),
                BLY_prop(76, {8}), BLY_prop(75, {8}), BLY_prop(63, {18}), BLY_prop(65, {static_cast<uint32_t>(width)}),
                BLY_prop(72, {0})});
        place(r, 60 + (k % columns) * (width + 8), 100 + (k / columns) * 150, width, 144);
    }
    slider(r, "SBR1", 584, 100);
    helpButtons(r);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The knock-out tree: the tree with its arrows, the object that takes the
// highlight, the help buttons, the logo and the console.
std::vector<uint8_t> knockoutScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_KNOCKOUT, 60, 44, 400, 20, 0);
    knockoutTree(r);
    arrowButton(r, "AR01", NAV_UP, 312, 80);
    arrowButton(r, "AR02", NAV_DOWN, 312, 394);
    arrowButton(r, "AR03", NAV_LEFT, 44, 236);
    arrowButton(r, "AR04", NAV_RIGHT, 582, 236);
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("VIRT")}), BLY_prop(72, {0})});
    place(r, 60, 92, 0, 0);
    helpButtons(r);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The player charts: the four chart lists (rank, name, [team,] games,
// goals or cards, goals per game), their headings, the tab strip with its
// icon, the scroll bar, the logo and the console.
std::vector<uint8_t> chartsScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("SBR1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_CHARTS, 60, 40, 400, 20, 0);
    tabStrip(r, 4, 0);
    picture(r, "BTBD", "icons.ssh", "icna", 72, 62, 20, 20);
    const struct {
        const char *id, *format;
    // The name starts a space's width after the rank (x42), and ends where
    // the next column starts (42 + 188 = 30 + 200).
    } lists[] = {{"LST1", "w30 ar{%s} x42 w188 al{%s} w60 al{%s} w1 {%s} w50 ac{%s} w1 {%s}"},
                 {"LST2", "w30 ar{%s} x42 w188 al{%s} w60 al{%s} w1 {%s} w50 ac{%s} w50 ac{%s}"},
                 {"LST3", "w30 ar{%s} x42 w248 al{%s} w1 {%s} w50 ac{%s} w1 {%s}"},
                 {"LST4", "w30 ar{%s} x42 w248 al{%s} w1 {%s} w50 ac{%s} w50 ac{%s}"}};
    for (const auto &l : lists) {
        add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id(l.id)}), BLY_text(58, l.format), BLY_prop(73, {1}),
                BLY_prop(76, {12}), BLY_prop(75, {64}), BLY_prop(64, {128}), BLY_prop(63, {22}), BLY_prop(65, {500}),
                BLY_prop(72, {0}), BLY_prop(62, {2})});
        place(r, 60, 120, 500, 264);
    }
    const struct {
        const char *id;
        uint16_t text;
        int x;
    } headings[] = {{"TEMH", CHART_TEAM, 290}, {"GOAL", CHART_GOALS, 360}, {"YELC", CHART_YELLOW, 360},
                    {"REDC", CHART_RED, 410},  {"GP00", 0, 340},           {"GP01", 0, 340},
                    {"GPG0", 0, 420}};
    for (const auto &h : headings) text(r, h.id, h.text, h.x, 96, 50, 18, 0);
    slider(r, "SBR1", 584, 120);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The roster: the player list with its arrows, the facts with the debut
// label, the logo and the console.
std::vector<uint8_t> rosterScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("PLYR")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_ROSTER, 60, 52, 520, 24, 0);
    chooserList(r, "PLYR", "PLUP", "PLDN", 60, 100);
    // Each fact beside its caption; the debut under them, after the line
    // that names the club ("TX06").
    const struct {
        const char *fact;
        uint16_t caption;
    } facts[] = {{"ED01", ROSTER_POSITION}, {"ED02", ROSTER_NUMBER}, {"ED03", ROSTER_BORN},
                 {"ED04", ROSTER_HEIGHT},   {"ED05", ROSTER_WEIGHT}, {"ED07", ROSTER_FACE},
                 {"ED08", ROSTER_PROFILE},  {"ED10", ROSTER_CAPS},   {"ED11", ROSTER_GOALS}};
    for (int i = 0; i < 9; ++i) {
        const char caption[5] = {'T', 'L', '0', static_cast<char>('1' + i), 0};
        text(r, caption, facts[i].caption, 264, 96 + i * 26, 120, 20, 0);
        text(r, facts[i].fact, 0, 384, 96 + i * 26, 200, 20, 0);
    }
    text(r, "TX06", 0, 60, 380, 300, 20, 0);
    text(r, "ED06", 0, 360, 380, 200, 20, 0);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The match debugger: per side its name, pad, star and result marks, bias
// tag and score; eleven player rows (name button, goals, card and injury
// pictures, fatigue with its step buttons, card and injury buttons); the
// page, result, simulation and leave buttons and the version labels.
std::vector<uint8_t> debuggerScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("GTBE")})};
    rect(r, "PANL", 0xC0303050u, 8, 8, 624, 464);
    for (int side = 0; side < 2; ++side) {
        const int x = side ? 330 : 16;
        text(r, side ? "AWAY" : "HOME", 0, x, 12, 60, 16, 0);
        text(r, side ? "NAM2" : "NAM1", 0, x + 64, 12, 160, 16, 0);
        text(r, side ? "RES2" : "RES1", 0, x + 228, 12, 24, 16, 0);
        text(r, side ? "TBSA" : "TBSH", 0, x + 256, 12, 16, 16, 0);
        rect(r, side ? "PADA" : "PADH", 0xC000C000u, x, 30, 8, 8);
        rect(r, side ? "STRA" : "STRH", 0xC0FFFF00u, x + 12, 30, 8, 8);
        rect(r, side ? "GLRA" : "GLRH", 0xC0FFFFFFu, x + 24, 30, 8, 8);
        activeButton(r, side ? "ABUT" : "HBUT", 0, x + 40, 28, 40, 12);
    }
    const char rows[] = "123456789AB";
    for (int row = 0; row < 11; ++row) {
        const int y = 48 + row * 26;
        auto id = [&](const char *prefix) {
            return std::string{prefix[0], prefix[1], prefix[2], rows[row]};
        };
        activeButton(r, id("PYH").c_str(), 0, 16, y, 160, 22);
        text(r, id("GLH").c_str(), 0, 180, y, 24, 22, 0);
        flag(r, id("CDH").c_str(), 208, y, 22);
        flag(r, id("IJH").c_str(), 234, y, 22);
        text(r, id("FTG").c_str(), 0, 260, y, 40, 22, 0);
        activeButton(r, id("SCH").c_str(), 0, 304, y, 22, 22);
        activeButton(r, id("SIH").c_str(), 0, 330, y, 22, 22);
        activeButton(r, id("SGH").c_str(), 0, 356, y, 22, 22);
        activeButton(r, id("SGL").c_str(), 0, 382, y, 22, 22);
    }
    const char *buttons[] = {"GTBE", "RTFE", "WGAM", "LGAM", "DGAM", "SSIM", "SSEA",
                             "HTM1", "ATM1", "HTM2", "ATM2", "TAGW", "TAGL"};
    for (int i = 0; i < 13; ++i) activeButton(r, buttons[i], 0, 420 + (i % 2) * 104, 48 + (i / 2) * 30, 100, 26);
    text(r, "FLG1", 0, 420, 270, 200, 16, 0);
    text(r, "DBVR", 0, 420, 440, 100, 16, 0);
    text(r, "TMVR", 0, 524, 440, 100, 16, 0);
    return build("COMMON", r);
}

// The localisation statistics: the mode selector, the 18-line list with
// its paging arrows and the console.
std::vector<uint8_t> statisticsScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("LIST")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 20, 560, 440);
    text(r, "TXT1", SCR_STATISTICS, 60, 28, 520, 24, 0);
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("SEL1")}), BLY_text(58, "w200 al{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {2}), BLY_prop(63, {16}), BLY_prop(65, {200}), BLY_prop(135, {1}),
            BLY_prop(145, {200, 16}), BLY_prop(72, {0})});
    place(r, 60, 56, 200, 32);
    const uint32_t self = BLY_id("LIST");
    add(r, {BLY_object(LIST), BLY_prop(18, {self}), BLY_text(58, "w520 al{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {18}), BLY_prop(63, {18}), BLY_prop(65, {520}), BLY_prop(135, {1}),
            BLY_prop(145, {520, 18}), BLY_prop(72, {0}), BLY_prop(62, {2}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, BLY_id("AU01"), BUTTONDOWN, 0, NAV_UP}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, BLY_id("AD01"), BUTTONDOWN, 0, NAV_DOWN})});
    place(r, 60, 96, 520, 18 * 18);
    for (const char *arrow : {"AU01", "AD01"}) {
        const bool up = arrow[1] == 'U';
        add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(arrow)}), BLY_prop(72, {0}),
                BLY_prop(208, {BUTTONDOWN, 0, up ? NAV_UP : NAV_DOWN, 0, SCREEN_ACTIVATE, 0, 0})});
        place(r, 584, up ? 96 : 404, 12, 12);
    }
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// The fixtures: the list with its scroll bar, a cup icon and an arrow per
// visible row, the simulate button and its caption, the colour key, the
// tab strip, the logo and the console.
std::vector<uint8_t> fixturesScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("LST1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TXT1", SCR_FIXTURES, 60, 40, 520, 20, 0);
    tabStrip(r, 2, 1);
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("LST1")}),
            BLY_text(58, "w96 al{%s} w8 {%s} w150 ar{%s} w50 ac{%s} w150 al{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {11}), BLY_prop(75, {1024}), BLY_prop(64, {128}), BLY_prop(63, {24}), BLY_prop(65, {460}),
            BLY_prop(72, {0}), BLY_prop(62, {6}), BLY_prop(84, {3}), BLY_prop(56, {4}),
            BLY_prop(115, {NAV_UP | NAV_DOWN})});
    place(r, 100, 96, 460, 264);
    slider(r, "SBR1", 564, 96);
    for (int i = 0; i < 11; ++i) {
        char cup[5], arrow[5];
        std::snprintf(cup, sizeof cup, "CP%02d", i + 1);
        std::snprintf(arrow, sizeof arrow, "SE%02d", i);
        picture(r, cup, "fixcups.ssh", "CUP1", 76, 98 + i * 24, 20, 20);
        picture(r, arrow, "icons.ssh", "icna", 52, 98 + i * 24, 20, 20);
    }
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("TBT1")}), BLY_text(9, "buttons.ssh"),
            BLY_prop(71, {BLY_id("butn")}), BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}),
            BLY_prop(27, {FIX_SIMULATE}), BLY_prop(30, {0, 6, 1}), BLY_prop(72, {BUTTON_TEXT}),
            BLY_prop(62, {BUTTON_HILITED_TEXT}),
            BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, SCREEN_ACTIVATE, 0, 0})});
    place(r, 100, 368, 128, 28);
    text(r, "BUTX", FIX_SIMULATE, 236, 372, 120, 20, 0);
    const uint16_t keys[3] = {FIX_KEYCURRENT, FIX_KEYPLAYED, FIX_KEYUSER};
    for (int i = 0; i < 3; ++i) {
        const char colour[5] = {'K', 'E', 'C', static_cast<char>('0' + i), 0};
        const char caption[5] = {'K', 'E', 'Y', static_cast<char>('1' + i), 0};
        // Above the help buttons' row.
        rect(r, colour, i == 0 ? 0xFF20E0E0u : i == 1 ? 0xFFE0E0E0u : 0xFFE0E020u, 380, 352 + i * 16, 12, 12);
        text(r, caption, keys[i], 396, 350 + i * 16, 160, 14, 0);
    }
    helpButtons(r);
    flag(r, "LG00", 540, 48, 40);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("tourn", r);
}

// The pause menus' clock: the team abbreviations, the score and the time.
void pauseClock(std::vector<BLYRECORD> &r) {
    text(r, "TEHO", 0, 360, 60, 72, 20, 0);
    text(r, "SCHM", 0, 436, 60, 24, 20, 0);
    text(r, "SCAW", 0, 464, 60, 24, 20, 0);
    text(r, "TEAW", 0, 492, 60, 72, 20, 0);
    text(r, "TIM3", 0, 436, 84, 52, 20, 0);
}

// A pause screen of buttons in a column (ids and captions), the first
// highlighted, beside the clock.
std::vector<BLYRECORD> pauseColumn(const char *first, const char *const *ids, const uint16_t *captions, int count,
                                   uint16_t heading) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id(first)})};
    rect(r, "BACK", 0xA0101020u, 40, 40, 560, 400);
    text(r, "TIT1", heading, 60, 46, 280, 24, 0);
    for (int i = 0; i < count; ++i) hubButton(r, ids[i], captions[i], 80, 76 + i * 32);
    pauseClock(r);
    flag(r, "LEAG", 520, 380, 48);
    picture(r, "BTPX", "buttons.ssh", "butn", 360, 400, 32, 32);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return r;
}

// The main pause screen: its eleven choices.
std::vector<uint8_t> pauseMainScreen() {
    static const char *const ids[] = {"RESM", "RPLY", "CAMS", "TEAM", "CONS", "OPTN",
                                      "FACT", "SCOR", "BOOK", "RSTM", "QUIT"};
    static const uint16_t captions[] = {PM_RESUME, PM_REPLAY, PM_CAMERAS, PM_TEAM,    PM_CONTROLS, PM_OPTIONS,
                                        PM_FACTS,  PM_SCORE,  PM_BOOKINGS, PM_RESTART, PM_QUIT};
    return build("pause", pauseColumn("RESM", ids, captions, 11, PAUSED));
}

// The post-match screen: replay, facts, score, bookings, restart, exit and
// continue.
std::vector<uint8_t> pausePostMatchScreen() {
    static const char *const ids[] = {"CONT", "RPLY", "FACT", "SCOR", "BOOK", "RSTM", "EXIT"};
    static const uint16_t captions[] = {PM_CONTINUE, PM_REPLAY, PM_FACTS, PM_SCORE, PM_BOOKINGS, PM_RESTART, PM_EXIT};
    return build("pause", pauseColumn("CONT", ids, captions, 7, PM_FULLTIME));
}

// The tie screen: golden goal, penalties or the draw.
std::vector<uint8_t> pauseTieScreen() {
    static const char *const ids[] = {"GOLD", "PNLT", "DRAW"};
    static const uint16_t captions[] = {PM_GOLDEN, PM_PENALTIES, PM_DRAW};
    return build("pause", pauseColumn("GOLD", ids, captions, 3, PM_LEVEL));
}

// The match facts: the ten facts with both sides' values, the score, the
// team names and logos, the caption of the picked-out event and the prompt.
std::vector<uint8_t> pauseFactsScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("GOAL")})};
    rect(r, "BAC0", 0xA0101020u, 40, 40, 560, 400);
    text(r, "TIT1", PM_MATCHFACTS, 60, 46, 280, 24, 0);
    text(r, "TMHM", 0, 200, 76, 150, 20, 0);
    text(r, "HSCR", 0, 360, 76, 40, 20, 0);
    text(r, "ASCR", 0, 404, 76, 40, 20, 0);
    text(r, "TMAW", 0, 448, 76, 150, 20, 0);
    flag(r, "TTTH", 150, 72, 32);
    flag(r, "TTTA", 560, 72, 32);
    static const struct {
        const char *id;
        uint16_t caption;
        const char *home, *away;
    } facts[] = {{"GOAL", PM_GOALS, nullptr, nullptr},   {"ONTR", PM_ONTARGET, "ST03", "ST04"},
                 {"SHOT", PM_SHOTS, "ST01", "ST02"},     {"CORN", PM_CORNERS, "ST11", "ST12"},
                 {"PASS", PM_PASSING, "ST15", "ST16"},   {"POSE", PM_POSSESSION, "ST17", "ST18"},
                 {"TACK", PM_TACKLES, "ST05", "ST06"},   {"FOUL", PM_FOULS, "ST07", "ST08"},
                 {"BOOK", PM_BOOKINGS, "ST09", "ST10"},  {"OFFS", PM_OFFSIDES, "ST13", "ST14"}};
    for (int i = 0; i < 10; ++i) {
        hubButton(r, facts[i].id, facts[i].caption, 80, 104 + i * 30);
        if (!facts[i].home) continue;
        text(r, facts[i].home, 0, 360, 110 + i * 30, 40, 20, 0);
        text(r, facts[i].away, 0, 404, 110 + i * 30, 40, 20, 0);
    }
    text(r, "INFO", 0, 220, 404, 360, 32, 0);
    text(r, "BCKB", 0, 80, 410, 120, 20, 0);
    picture(r, "BTPX", "buttons.ssh", "butn", 44, 404, 32, 32);
    picture(r, "BTPT", "buttons.ssh", "buth", 44, 404, 32, 32);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("pause", r);
}

// The score and bookings summaries: the list of events (time; player;
// side), its slider with the bar and arrows, back, the prompt, the clock,
// and on the bookings layout a card pane beside each of the eleven rows.
std::vector<uint8_t> pauseSummaryScreen(bool bookings) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("CABI")})};
    rect(r, "BACK", 0xA0101020u, 40, 40, 560, 400);
    text(r, "TIT1", bookings ? PM_BOOKINGS : PM_SCORE, 60, 46, 280, 24, 0);
    const uint32_t self = BLY_id("LST1");
    add(r, {BLY_object(LIST), BLY_prop(18, {self}), BLY_text(58, "w60 al{%s}w260 al{%s}w150 al{%s}"),
            BLY_prop(73, {3}), BLY_prop(76, {11}), BLY_prop(63, {24}), BLY_prop(65, {470}),
            BLY_prop(135, {1 | 16}), BLY_prop(145, {470, 24}), BLY_prop(72, {0}), BLY_prop(62, {2}),
            BLY_prop(134, {1}), BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, self, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, self, LIST_DOWN, 0, 0})});
    place(r, 100, 96, 470, 264);
    if (bookings)
        for (int n = 1; n <= 11; ++n) {
            char id[5];
            std::snprintf(id, sizeof id, "CR%02d", n);
            add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "cards.ssh"),
                    BLY_prop(23, {BLY_id("YEL1")}), BLY_prop(66, {1})});
            place(r, 66, 100 + (n - 1) * 24, 16, 20);
        }
    slider(r, "SBR1", 576, 96);
    rect(r, "SBB1", 0x80404060u, 576, 96, 12, 264);
    arrowButton(r, "SUA1", NAV_UP, 574, 80);
    arrowButton(r, "SDA1", NAV_DOWN, 574, 364);
    arrowButton(r, "UARO", NAV_UP, 320, 80);
    arrowButton(r, "DARO", NAV_DOWN, 320, 364);
    hubButton(r, "CABI", PM_BACKTOMENU, 80, 396);
    picture(r, "BTPT", "buttons.ssh", "buth", 44, 400, 32, 32);
    pauseClock(r);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("pause", r);
}

// The replay viewer: the position slider, the camera list, play and pause,
// the four speed buttons, save and back, the overlay's hint and the prompt.
std::vector<uint8_t> pauseReplayScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("BAR1")})};
    text(r, "TIT1", PM_REPLAY, 60, 330, 200, 24, 0);
    slider(r, "BAR1", 256, 340);
    chooserList(r, "CAMS", "CAMU", "CAMD", 400, 80);
    const struct {
        const char *id;
        uint16_t text;
        int x;
    } buttons[] = {{"REWD", PM_FASTER, 60}, {"FRRE", PM_SLOWER, 140}, {"PLAY", PM_PLAYPAUSE, 220},
                   {"PAUS", PM_PLAYPAUSE, 220}, {"FRFO", PM_SLOWER, 300}, {"FSFO", PM_FASTER, 380}};
    for (const auto &b : buttons) hubButton(r, b.id, b.text, b.x, 370);
    hubButton(r, "SAVE", PM_SAVE, 460, 370);
    hubButton(r, "CABI", PM_BACKTOMENU, 460, 410);
    text(r, "MOZT", PM_REPLAY, 60, 40, 200, 24, 0);
    picture(r, "BTPT", "buttons.ssh", "buth", 24, 410, 32, 32);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("pause", r);
}

// A coach screen: the team's name, the summary text, and either the five
// suggestion rows (with three injury marks on the injury screen) and the
// substitute, team-management and resume buttons, or the yes and no of a
// difficulty change.
std::vector<uint8_t> pauseCoachScreen(bool substitutions, bool injuries) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id(substitutions ? "SUBS" : "NOB1")})};
    rect(r, "BACK", 0xA0101020u, 40, 40, 560, 400);
    text(r, "TIT1", PM_COACH, 60, 46, 280, 24, 0);
    text(r, "TMNM", 0, 60, 76, 280, 24, 0);
    text(r, "LEFT", 0, 60, 104, 520, 24, 0);
    if (substitutions) {
        for (int n = 1; n <= 5; ++n) {
            char id[5];
            std::snprintf(id, sizeof id, "PLY%d", n);
            hubButton(r, id, 0, 100, 136 + (n - 1) * 36);
            if (injuries && n <= 3) {
                std::snprintf(id, sizeof id, "PLI%d", n);
                text(r, id, 0, 64, 142 + (n - 1) * 36, 30, 20, 0);
            }
        }
        hubButton(r, "SUBS", CO_MAKESUBS, 80, 330);
        hubButton(r, "CTEA", CO_TEAM, 220, 330);
        hubButton(r, "CRES", CO_RESUME, 360, 330);
    } else {
        hubButton(r, "YES1", YES, 160, 200);
        hubButton(r, "NOB1", NO, 320, 200);
    }
    picture(r, "BUPX", "buttons.ssh", "butn", 44, 400, 32, 32);
    pauseClock(r);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("pause", r);
}

// The chat screen: a panel with its heading and a way back.
std::vector<uint8_t> pauseChatScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("CABI")})};
    rect(r, "BACK", 0xA0101020u, 40, 40, 560, 400);
    text(r, "TIT1", PM_CHAT, 60, 46, 280, 24, 0);
    hubButton(r, "CABI", PM_BACKTOMENU, 80, 396);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("pause", r);
}

// ---- the team-management pages ----

enum : uint16_t {
    TM_TAB_LINEUP = 6255,
    TM_TAB_STRATEGY = 6387,
    TM_TAB_KICKERS = 5333,
    TM_TAB_TRANSFERS = 166,
    TM_OWNCLUB = 7140,
    TM_FROMCLUB = 7141,
    TM_TOCLUB = 7142,
    TM_BANK = 7143,
    TM_VALUE = 7144,
    TM_POSITION = 7145,
    TM_RATING = 7146,
    TM_BUYHELP = 7147,
    TM_SELLHELP = 7148,
    TM_TOSELL = 7149,
    TM_TOBUY = 7150,
    TM_LINEUPNOTE = 7139,
    TM_SWAPHELP = 7179,
    TM_RESETHELP = 7180,
    TM_PICKHELP = 7177,
    TM_NEXTHELP = 7178,
    TM_CAPTAIN = 7138,
    TM_SETPIECES = 7137,
    TM_PENALTIES = 7136,
    TM_KICK_LONGFREE = 7135,
    TM_KICK_SHORTFREE = 7134,
    TM_KICK_LEFTCORNER = 7170,
    TM_KICK_RIGHTCORNER = 7171,
    TM_PENALTY1 = 7172,  // the five rows to 7176
    TM_STATUS = 105,
    TM_FORMATION = 8523,
    TM_STYLE = 8875,
    TM_DEFENSIVE = 8866,
    TM_NORMAL = 8867,
    TM_ATTACKING = 3241,
    TM_HEAD_FITNESS = 6065,
    TM_HEAD_SHOOTING = 6003,
    TM_HEAD_SPEED = 5949,
    TM_HEAD_PASSING = 5951,
    TM_HEAD_AWARENESS = 5957,
    TM_HEAD_HEADING = 5953,
    TM_HEAD_STRENGTH = 5955,
    TM_HEAD_TACKLING = 5960,
    TM_HEAD_AGILITY = 7006,
    TM_HEAD_POSITIONING = 7007,
    TM_HEAD_BRAVERY = 7008,
    TM_MONEY = 8809,
    TM_MONEYNA = 7632,
    TM_ATTR_SHOOTING = 7151,
    TM_ATTR_STRENGTH = 7152,
    TM_ATTR_SPEED = 7153,
    TM_ATTR_PASSING = 7154,
    TM_ATTR_HEADING = 7155,
    TM_ATTR_AWARENESS = 7156,
    TM_ATTR_TACKLING = 7157,
    TM_ATTR_FITNESS = 7158,
    TM_ATTR_AGILITY = 7159,
    TM_ATTR_POSITIONING = 7160,
    TM_ATTR_BRAVERY = 7161,
};

enum : uint32_t { PAD_L1 = 0x00100000, PAD_R1 = 0x00200000, LIST_RIGHT = 1017, LIST_LEFT = 1018 };

// An arrow button showing the font's "<" or ">" that tells the screen it
// was chosen (message 18) when the given direction reaches it.
void textArrowButton(std::vector<BLYRECORD> &r, const char *id, bool left, uint32_t direction, int x, int y) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_prop(27, {left ? ARROW_LEFT : ARROW_RIGHT}),
            BLY_prop(72, {0}), BLY_prop(208, {BUTTONDOWN, 0, direction, 0, SCREEN_ACTIVATE, 0, 0})});
    place(r, x, y, 14, 14);
}

// The rule of a list whose rows the page picks: cross released on it tells
// the page the list was chosen (message 18).
BLYRECORD chosenRule() { return BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, SCREEN_ACTIVATE, 0, 0}); }

// A list of the team-management pages: one column of the given width, the
// current row on the lists' highlight bar.
void tmList(std::vector<BLYRECORD> &r, const char *id, int x, int y, int w, int rows, int rowHeight,
            std::initializer_list<BLYRECORD> rules, bool barAlways = false, int barHeight = 0) {
    // The text stands at the top of its row: a lower bar keeps to the text.
    const uint32_t bar = static_cast<uint32_t>(barHeight ? barHeight : rowHeight);
    char format[32];
    std::snprintf(format, sizeof format, "w%d al{%%s}", w);
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id(id)}), BLY_text(58, format), BLY_prop(73, {1}),
            BLY_prop(76, {static_cast<uint32_t>(rows)}), BLY_prop(75, {64}), BLY_prop(63, {static_cast<uint32_t>(rowHeight)}),
            BLY_prop(65, {static_cast<uint32_t>(w)}), BLY_text(9, "buttons.ssh"), BLY_prop(50, {BLY_id("lsth")}),
            BLY_prop(211, {1}), BLY_prop(135, {barAlways ? 2u | 8u | 16u : 2u | 8u}), BLY_prop(87, {1}),
            BLY_prop(145, {static_cast<uint32_t>(w), bar}), BLY_prop(72, {0}),
            BLY_prop(62, {LIST_CURRENT}), BLY_prop(134, {1})});
    r.insert(r.end(), rules);
    place(r, x, y, w, rows * rowHeight);
}

// A list that shows one of its rows at a time and steps sideways (object
// messages 1017 and 1018), as the transfer pages move their club lists.
void tmCarousel(std::vector<BLYRECORD> &r, const char *id, int x, int y, int w) {
    char format[32];
    std::snprintf(format, sizeof format, "w%d al{%%s}", w);
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id(id)}), BLY_text(58, format), BLY_prop(73, {1}), BLY_prop(74, {64}),
            BLY_prop(76, {1}), BLY_prop(75, {1}), BLY_prop(63, {18}), BLY_prop(65, {static_cast<uint32_t>(w)}),
            BLY_prop(72, {0}), BLY_prop(62, {0}), BLY_prop(134, {1})});
    place(r, x, y, w, 18);
}

// The frame of every team-management page: the panel, the current tab's
// title ("TA01") with the shoulder icons, the logo, the help buttons and
// the console.
// On the pages where cross acts on a list (picking or buying a player) it
// does not also lead on: circle, the tab button, does.
std::vector<BLYRECORD> tmPage(const char *first, bool crossLeadsOn = true) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id(first)})};
    if (crossLeadsOn) r.push_back(BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")}));
    else r.push_back(BLY_prop(219, {0, BLY_id("IBAC")}));
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    text(r, "TA01", 0, 200, 46, 240, 20, 0);
    for (int i = 0; i < 3; ++i) {
        const char id[5] = {'T', 'I', '0', static_cast<char>('0' + i), 0};
        picture(r, id, "icons.ssh", "icna", 150 + i * 300, 46, 20, 20);
    }
    rect(r, "TBAR", 0x80FFFFFFu, 56, 68, 528, 2);
    return r;
}

std::vector<uint8_t> tmFinish(std::vector<BLYRECORD> r) {
    helpButtons(r);
    flag(r, "LG00", 544, 44, 32);
    add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build("COMMON", r);
}

// A text from the left of its box.
void leftText(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, int w) {
    text(r, id, textId, x, y, w, 16, 0);
    r.push_back(BLY_prop(4, {0}));
}

// A caption and the value the page writes beside it.
void captioned(std::vector<BLYRECORD> &r, const char *captionId, uint16_t caption, const char *valueId, int x, int y,
               int captionWidth, int valueWidth) {
    leftText(r, captionId, caption, x, y, captionWidth);
    leftText(r, valueId, 0, x + captionWidth, y, valueWidth);
}

// Each of the 11 visible player rows' two marks (from y, 18 a row): "CR"
// the card or injury, "CD" a card beside an injury; the page picks the
// shape of "tmicons.ssh" each shows, or hides it.
void playerMarks(std::vector<BLYRECORD> &r, int y, int x = 268) {
    for (int i = 0; i < 11; ++i) {
        char cr[5], cd[5];
        std::snprintf(cr, sizeof cr, "CR%02d", i + 1);
        std::snprintf(cd, sizeof cd, "CD%02d", i + 1);
        for (const char *id : {cr, cd}) {
            picture(r, id, "tmicons.ssh", "TMYC", id == cr ? x : x + 16, y + 1 + i * 18, 12, 16);
            r.push_back(BLY_prop(66, {1}));
        }
    }
}

// The line-up page (inside a match the pause menu's substitutions): the
// team's name; its players in line-up order (shirt number, name, position,
// status and rating; up and down, cross chooses two players to exchange)
// with a colour box of each visible row's group and the chosen player's
// arrow, each row's card and injury marks; the help lines, the reset
// offer among them.
std::vector<uint8_t> tmLineupScreen(bool inMatch) {
    std::vector<BLYRECORD> r = tmPage("PLYR", false);
    leftText(r, "TMNM", 0, 56, 80, 300);
    for (int i = 0; i < 11; ++i) {
        char box[5], mark[5];
        std::snprintf(box, sizeof box, "ST%02d", i + 1);
        std::snprintf(mark, sizeof mark, "SE%02d", i);
        arrow(r, mark, false, 44, 105 + i * 18);
        rect(r, box, 0x80375B7Eu, 58, 105 + i * 18, 8, 12);
    }
    const uint32_t players = BLY_id("PLYR");
    add(r, {BLY_object(LIST), BLY_prop(18, {players}),
            BLY_text(58, "w34 ac{%s} w190 al{%s} w140 al{%s} w110 al{%s} w40 ac{%s}"), BLY_prop(73, {1}),
            BLY_prop(76, {11}), BLY_prop(75, {64}), BLY_prop(63, {18}), BLY_prop(65, {514}),
            BLY_text(9, "buttons.ssh"), BLY_prop(50, {BLY_id("lsth")}), BLY_prop(211, {1}),
            BLY_prop(135, {2 | 8 | 16}), BLY_prop(87, {1}), BLY_prop(145, {514, 18}), BLY_prop(72, {0}),
            BLY_prop(62, {LIST_CURRENT}), BLY_prop(134, {1}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, players, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, players, LIST_DOWN, 0, 0}), chosenRule()});
    place(r, 70, 103, 514, 198);
    // Between the position and the status columns.
    playerMarks(r, 103, 404);
    leftText(r, "SWHL", TM_SWAPHELP, 56, 318, 528);
    if (!inMatch) leftText(r, "BUTX", TM_RESETHELP, 56, 338, 528);
    leftText(r, "NXHL", TM_NEXTHELP, 56, inMatch ? 338 : 358, 528);
    if (inMatch) {
        helpButtons(r);
        return build("COMMON", r);
    }
    return tmFinish(std::move(r));
}

// The strategy page: the team's name, the formation and the playing style
// between their arrows (left and right change the formation, L1 and R1 the
// style) beside the preview of the formation (its markers on a small pitch,
// at the place where the preview draws them), and the help line.
std::vector<uint8_t> tmStrategyScreen() {
    std::vector<BLYRECORD> r = tmPage("FRM2");
    leftText(r, "TMNM", 0, 56, 80, 300);
    // The pitch: its grass, touchlines, halfway line and penalty areas.
    rect(r, "PTCH", 0xFF2E6B34u, 118, 132, 175, 226);
    for (const auto &line : {std::array<int, 4>{118, 132, 175, 2}, std::array<int, 4>{118, 356, 175, 2},
                             std::array<int, 4>{118, 132, 2, 226}, std::array<int, 4>{291, 132, 2, 226},
                             std::array<int, 4>{118, 244, 175, 2}, std::array<int, 4>{160, 132, 91, 34},
                             std::array<int, 4>{160, 324, 91, 34}})
        rect(r, "PTLN", 0x60FFFFFFu, line[0], line[1], line[2], line[3]);
    add(r, {BLY_object(15), BLY_prop(18, {BLY_id("TMFL")}), BLY_text(9, "field.ssh"),
            BLY_prop(156, {BLY_id("fmrk")})});
    place(r, 118, 132, 175, 226);
    const uint32_t formations = BLY_id("FRM2"), styles = BLY_id("ATK2");
    leftText(r, "FRM1", 0, 320, 140, 116);
    textArrowButton(r, "ARL7", true, NAV_LEFT, 440, 140);
    tmList(r, "FRM2", 456, 140, 100, 1, 18,
           {BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, formations, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, formations, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, BLY_id("ARL7"), BUTTONDOWN, 0, NAV_LEFT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, BLY_id("ARR7"), BUTTONDOWN, 0, NAV_RIGHT}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_L1, styles, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_R1, styles, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_L1, BLY_id("ARL3"), BUTTONDOWN, 0, PAD_L1}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_R1, BLY_id("ARR3"), BUTTONDOWN, 0, PAD_R1})},
           false, 11);
    textArrowButton(r, "ARR7", false, NAV_RIGHT, 560, 140);
    leftText(r, "ATK1", 0, 320, 166, 116);
    textArrowButton(r, "ARL3", true, PAD_L1, 440, 166);
    tmList(r, "ATK2", 456, 166, 100, 1, 18, {}, false, 11);
    textArrowButton(r, "ARR3", false, PAD_R1, 560, 166);
    tmList(r, "STAT", 56, 370, 528, 1, 18, {});
    return tmFinish(std::move(r));
}

// The kick-takers page: the team's name; its players (number, name,
// position; up and down, cross picks one) with the captain's mark and the
// picked player's arrow; the set-piece and penalty takers' rows under
// their labels (cross places the picked player on the highlighted row);
// the highlighted player's attributes under their headings.
std::vector<uint8_t> tmKickersScreen() {
    std::vector<BLYRECORD> r = tmPage("PLYR", false);
    leftText(r, "TMNM", 0, 56, 80, 300);
    for (int i = 0; i < 11; ++i) {
        char id[5];
        std::snprintf(id, sizeof id, "SE%02d", i);
        arrow(r, id, false, 44, 157 + i * 18);
    }
    const uint32_t players = BLY_id("PLYR");
    // The bar only while the list is highlighted: cross moves the highlight
    // to a taker list, where the picked player is marked by his arrow.
    add(r, {BLY_object(LIST), BLY_prop(18, {players}), BLY_text(58, "w30 ac{%s} w130 al{%s} w50 al{%s}"),
            BLY_prop(73, {1}), BLY_prop(76, {11}), BLY_prop(75, {64}), BLY_prop(63, {18}), BLY_prop(65, {210}),
            BLY_text(9, "buttons.ssh"), BLY_prop(50, {BLY_id("lsth")}), BLY_prop(211, {1}),
            BLY_prop(135, {2 | 8}), BLY_prop(87, {1}), BLY_prop(145, {210, 18}), BLY_prop(72, {0}),
            BLY_prop(62, {LIST_CURRENT}), BLY_prop(134, {1}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, players, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, players, LIST_DOWN, 0, 0}), chosenRule()});
    place(r, 56, 155, 210, 198);
    playerMarks(r, 155);
    text(r, "CAPT", TM_CAPTAIN, 298, 155, 28, 18, 0);
    leftText(r, "KIKC", TM_SETPIECES, 340, 110, 244);
    const uint16_t setPieces[] = {TM_KICK_LONGFREE, TM_KICK_SHORTFREE, TM_KICK_LEFTCORNER, TM_KICK_RIGHTCORNER};
    for (int i = 0; i < 4; ++i) {
        char id[5];
        std::snprintf(id, sizeof id, "KL%02d", i + 1);
        leftText(r, id, setPieces[i], 340, 130 + i * 18, 132);
    }
    tmList(r, "KIKR", 476, 130, 108, 4, 18, {chosenRule()});
    leftText(r, "PNNC", TM_PENALTIES, 340, 214, 244);
    for (int i = 0; i < 5; ++i) {
        char id[5];
        std::snprintf(id, sizeof id, "PL%02d", i + 1);
        leftText(r, id, static_cast<uint16_t>(TM_PENALTY1 + i), 340, 234 + i * 18, 132);
    }
    tmList(r, "PNNM", 476, 234, 108, 5, 18, {chosenRule()});
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("ATRI")}),
            BLY_text(58, "w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s}"),
            BLY_prop(73, {1}), BLY_prop(76, {1}), BLY_prop(75, {2}), BLY_prop(63, {18}), BLY_prop(65, {528}),
            BLY_prop(72, {0}), BLY_prop(62, {0})});
    place(r, 56, 360, 528, 18);
    add(r, {BLY_object(LIST), BLY_prop(18, {BLY_id("ATTR")}),
            BLY_text(58, "w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s} w66 ac{%s}"),
            BLY_prop(73, {1}), BLY_prop(76, {1}), BLY_prop(75, {2}), BLY_prop(63, {18}), BLY_prop(65, {528}),
            BLY_prop(72, {0}), BLY_prop(62, {0})});
    place(r, 56, 378, 528, 18);
    return tmFinish(std::move(r));
}

// The buy and sell pages: the edited club with its bank roll; the other
// club's league and team between their arrows (L1 and R1 change the
// league, left and right the team) with its bank roll; the player list
// (up and down, cross buys or sells the highlighted player, square goes to
// the other page); the highlighted player's details and attributes.
std::vector<uint8_t> tmTransferScreen(bool buy) {
    std::vector<BLYRECORD> r = tmPage("PLYR", false);
    leftText(r, "OWNC", TM_OWNCLUB, 56, 78, 240);
    leftText(r, "TTEM", 0, 56, 96, 240);
    captioned(r, "BNK1", TM_BANK, "SAL1", 56, 114, 70, 170);
    leftText(r, "OTHC", buy ? TM_FROMCLUB : TM_TOCLUB, 56, 140, 240);
    textArrowButton(r, "AR11", true, PAD_L1, 56, 158);
    tmCarousel(r, "BLEG", 72, 158, 208);
    textArrowButton(r, "AR12", false, PAD_R1, 284, 158);
    textArrowButton(r, "AR14", true, NAV_LEFT, 56, 178);
    tmCarousel(r, "BTEM", 72, 178, 208);
    textArrowButton(r, "AR13", false, NAV_RIGHT, 284, 178);
    captioned(r, "BNK2", TM_BANK, "SAL2", 56, 198, 70, 170);
    leftText(r, "PKHL", TM_PICKHELP, 330, 382, 250);
    rect(r, "PLBG", 0x20FFFFFFu, 56, 226, 240, 160);
    // The buy page marks where the pad is: a bar left of the player list
    // and of the league and club rows, lit on the highlighted one.
    // Each knows every shape of its file, so that the page can light it.
    if (buy) {
        for (const auto &bar : {std::array<int, 3>{'4', 158, 16}, std::array<int, 3>{'5', 178, 16},
                                std::array<int, 3>{'6', 226, 160}}) {
            const char id[5] = {'B', 'A', 'R', static_cast<char>(bar[0]), 0};
            picture(r, id, "tmicons.ssh", "PLBR", 48, bar[1], 4, bar[2]);
            r.push_back(BLY_prop(66, {1}));
        }
    }
    const uint32_t players = BLY_id("PLYR"), leagues = BLY_id("BLEG"), teams = BLY_id("BTEM");
    tmList(r, "PLYR", 64, 226, 224, 8, 20,
           {BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, players, LIST_UP, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, players, LIST_DOWN, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_UP, BLY_id("AR09"), BUTTONDOWN, 0, NAV_UP}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_DOWN, BLY_id("AR10"), BUTTONDOWN, 0, NAV_DOWN}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, teams, LIST_LEFT, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, teams, LIST_RIGHT, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_LEFT, BLY_id("AR14"), BUTTONDOWN, 0, NAV_LEFT}),
            BLY_prop(208, {BUTTONDOWN, 0, NAV_RIGHT, BLY_id("AR13"), BUTTONDOWN, 0, NAV_RIGHT}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_L1, leagues, LIST_LEFT, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_R1, leagues, LIST_RIGHT, 0, 0}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_L1, BLY_id("AR11"), BUTTONDOWN, 0, PAD_L1}),
            BLY_prop(208, {BUTTONDOWN, 0, PAD_R1, BLY_id("AR12"), BUTTONDOWN, 0, PAD_R1})});
    // The buy page lights the player list's bar when the list takes the
    // highlight: the list tells the page (screen message 19).
    if (buy) r.push_back(BLY_prop(208, {HILITE, 0, 0, 0, HILITE_CHANGED, 0, 0}));
    arrowButton(r, "AR09", NAV_UP, 170, 212);
    arrowButton(r, "AR10", NAV_DOWN, 170, 388);
    leftText(r, "NAM1", 0, 330, 78, 250);
    leftText(r, "TEA2", 0, 330, 96, 250);
    captioned(r, "VALC", TM_VALUE, "VAL2", 330, 122, 110, 140);
    captioned(r, "POSC", TM_POSITION, "POS2", 330, 140, 110, 140);
    captioned(r, "RATC", TM_RATING, "RAT1", 330, 158, 110, 140);
    rect(r, "ATBG", 0x20FFFFFFu, 326, 180, 258, 146);
    for (int i = 0; i < 8; ++i) {
        const char label[5] = {'A', 'T', 'R', static_cast<char>('2' + i), 0};
        const char value[5] = {'R', 'A', 'T', static_cast<char>('2' + i), 0};
        captioned(r, label, 0, value, 334, 182 + i * 18, 180, 60);
    }
    leftText(r, "TBT1", buy ? TM_BUYHELP : TM_SELLHELP, 330, 328, 250);
    leftText(r, "TBT2", buy ? TM_TOSELL : TM_TOBUY, 330, 346, 250);
    leftText(r, "NXHL", TM_NEXTHELP, 330, 364, 250);
    return tmFinish(std::move(r));
}

// The options screen: the page selector ("TYP1") and the controller list
// ("TYP2") with their arrows, nine rows of label, value list, arrows and
// (rows 1 to 6) slider, the controller page's button pictures, the reset
// and save buttons, the tabs, the sound logo, the help icons and legends,
// the logo and the console.  Each arrow pair is (decrease, increase).
std::vector<uint8_t> optionsScreen(const char *artDir, bool inMatch) {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("SEL1")}), BLY_prop(219, {2, BLY_id("FRWD"), 0, BLY_id("IBAC")})};
    rect(r, "PANL", 0xC0303050u, 40, 40, 560, 400);
    const char *tabs[] = {"TB01", "TB02", "TB03", "TB04", "TB05"};
    for (int i = 0; i < 5; ++i) text(r, tabs[i], 0, 60 + 104 * i, 48, 100, 20, 0);
    carouselList(r, "TYP1", "AR20", "AR19", 200, 76, 1);
    carouselList(r, "TYP2", "AR18", "AR17", 200, 100, 1);
    for (int n = 1; n <= 9; ++n) {
        const int y = 128 + 28 * (n - 1);
        char op[5], sel[5], dec[5], inc[5];
        std::snprintf(op, sizeof op, "OP%02d", n);
        std::snprintf(sel, sizeof sel, "SEL%d", n);
        std::snprintf(dec, sizeof dec, "AR%02d", n == 9 ? 22 : 2 * n);
        std::snprintf(inc, sizeof inc, "AR%02d", n == 9 ? 21 : 2 * n - 1);
        text(r, op, 0, 60, y, 160, 20, 0);
        carouselList(r, sel, dec, inc, 250, y, 1);
        if (n <= 6) {
            char thu[5], but[5];
            std::snprintf(thu, sizeof thu, "THU%d", n);
            std::snprintf(but, sizeof but, "BUT%d", n);
            slider(r, thu, 440, y + 4);
            picture(r, but, "btnpics.ssh", "BTNA", 520, y, 24, 24);
        }
    }
    // The buttons and the help legends above the console (its icons from
    // line 408 at the right).
    activeButton(r, "RSET", OPT_RESET, 120, 374, 128, 28);
    activeButton(r, "SAVE", OPT_SAVE, 392, 374, 128, 28);
    picture(r, "MOSL", "buttons.ssh", "butn", 540, 340, 32, 32);
    picture(r, "BTN1", "buttons.ssh", "butn", 60, 410, 16, 16);
    picture(r, "BTN2", "buttons.ssh", "buth", 60, 410, 16, 16);
    picture(r, "BTPT", "buttons.ssh", "BTPT", 260, 410, 120, 16);
    picture(r, "T001", "buttons.ssh", "BTPC", 400, 410, 120, 16);
    flag(r, "LG00", 540, 48, 40);
    if (!inMatch) add(r, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});
    return build(artDir, r);
}

// The camera settings of the pause menu: the camera names ("TELE") between
// the previous and next arrows, reset and save, the two ways back and the
// button prompt.
std::vector<uint8_t> cameraScreen() {
    std::vector<BLYRECORD> r = {BLY_prop(17, {BLY_id("TELE")})};
    picture(r, "PPNL", "pause.ssh", "ppnl", 224, 120, 192, 128);
    text(r, "HEAD", PM_CAMERAS, 224, 128, 192, 24, DARK_TEXT);
    carouselList(r, "TELE", "LAR0", "RAR0", 200, 160, 1);
    // Confirming a button activates it (screen message 31).
    const struct {
        const char *id, *caption;
        uint16_t text;
        int x, y;
    } buttons[] = {{"RSET", "CAP1", OPT_RESET, 232, 192}, {"SAVE", "CAP2", OPT_SAVE, 324, 192},
                   {"CABI", "CAP3", BACK, 232, 220}, {"FORW", "CAP4", OK, 324, 220}};
    for (const auto &b : buttons) {
        boxButton(r, b.id, b.x, b.y);
        text(r, b.caption, b.text, b.x, b.y + 6, 88, 20, 0);
    }
    picture(r, "BTPT", "buttons.ssh", "buth", 230, 252, 32, 16);
    return build("pause", r);
}

}  // namespace

std::vector<DEMOSCREENFILE> DEMOSCREENS_files() {
    std::vector<BLYRECORD> back;
    picture(back, "BGND", "backgnd.ssh", "bgnd", 0, 0, 640, 480);

    std::vector<BLYRECORD> title = {BLY_prop(17, {BLY_id("PLAY")}), BLY_prop(85, {12}), BLY_prop(90, {225}),
                                    BLY_prop(91, {200})};
    picture(title, "PANL", "title.ssh", "panl", 192, 40, 256, 64);
    // Dark on the light title art.
    text(title, "HEAD", HEADING, 192, 60, 256, 24, DARK_TEXT);
    picture(title, "TBAR", "title.ssh", "tbar", 192, 104, 256, 16);
    // The sides of the demo match: a number and a name per row, the current
    // row under the title bar's image.
    add(title, {BLY_object(LIST), BLY_prop(18, {BLY_id("TEAM")}), BLY_text(9, "title.ssh"),
                BLY_prop(50, {BLY_id("tbar")}), BLY_text(58, "w40 ar{%s}w200 al{%s}"), BLY_prop(73, {1}),
                BLY_prop(76, {2}), BLY_prop(74, {1}), BLY_prop(75, {2}), BLY_prop(63, {16}), BLY_prop(65, {256}),
                BLY_prop(135, {2 | 1 | 16}), BLY_prop(145, {256, 16}),  // image, else rectangle; always shown
                BLY_prop(72, {0}), BLY_prop(62, {2})});
    place(title, 192, 140, 256, 32);
    button(title, "PLAY", PLAY, 256, 200, 1);
    button(title, "QUIT", QUIT, 256, 250, 2);
    add(title, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});

    std::vector<BLYRECORD> pause = {BLY_prop(17, {BLY_id("CONT")})};
    picture(pause, "PPNL", "pause.ssh", "ppnl", 224, 120, 192, 128);
    text(pause, "HEAD", PAUSED, 224, 140, 192, 24, DARK_TEXT);
    picture(pause, "PBAR", "pause.ssh", "pbar", 224, 168, 192, 24);
    button(pause, "CONT", CONTINUE, 256, 200, 0);
    text(pause, "VOLT", VOLUME, 224, 236, 192, 16, DARK_TEXT);
    slider(pause, "VOLS", 256, 256);
    add(pause, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});

    const std::vector<uint8_t> console = consoleGroup(438, 408), matchConsole = consoleGroup(446, 424);
    BIGWRITEROPTIONS options;
    options.align = 16;
    std::vector<uint8_t> pauseBig;
    const std::vector<uint8_t> box = build("COMMON", messageBox(false)), tallBox = build("COMMON", messageBox(true));
    BIGWRITER_build({{"pause.bly", build("pause", pause)},
                     {"CONS.bly", matchConsole},
                     {"message.bly", box},
                     {"message2.bly", tallBox},
                     {"pmover1.bly", box},
                     {"pmover2.bly", build("COMMON", matchBox())},
                     {"pmsubs.bly", tmLineupScreen(true)},
                     {"pmstrat.bly", plainScreen(SCR_TMSTRATEGY)},
                     {"pmkick.bly", plainScreen(SCR_TMKICKERS)},
                     {"pmb0.bly", pauseMainScreen()},
                     {"pmpostg.bly", pausePostMatchScreen()},
                     {"pmmatch.bly", pauseFactsScreen()},
                     {"pmpausg.bly", pauseFactsScreen()},
                     {"pmendg.bly", pauseTieScreen()},
                     {"pmcontr.bly", sidesScreen("pause")},
                     {"pmscore.bly", pauseSummaryScreen(false)},
                     {"pmboksum.bly", pauseSummaryScreen(true)},
                     {"pmcustom.bly", cameraScreen()},
                     {"pmreplay.bly", pauseReplayScreen()},
                     {"pmcoachi.bly", pauseCoachScreen(true, true)},
                     {"pmcoachf.bly", pauseCoachScreen(true, false)},
                     {"pmcoachd.bly", pauseCoachScreen(false, false)},
                     {"pmcoachu.bly", pauseCoachScreen(false, false)},
                     {"pmchat.bly", pauseChatScreen()},
                     {"pmoption.bly", optionsScreen("pause", true)},
                     {"pmmain.bly", plainScreen(PM_TEAM)}},
                    options, pauseBig);
    std::vector<DEMOSCREENFILE> files = {{"data/feart/backgnd.bly", build("COMMON", back)},
                                         {"data/feart/title.bly", build("title", title)},
                                         {"data/feart/message.bly", box},
                                         {"data/feart/message2.bly", tallBox},
                                         {"data/feart/common/CONS.bly", console},
                                         {"data/beart/pause.big", pauseBig}};
    // The screens of the mode tables, by directory and layout.
    files.push_back({"data/feart/title/title.bly", build("title", titleScreen(title))});
    const struct {
        const char *path;
        uint16_t heading;
    } screens[] = {{"legalscr/legalscr", SCR_LEGAL},
                   {"legal2/legalstd", SCR_LEGAL},        {"legal2/legallnf", SCR_LEGAL},
                   {"friendly/fload", SCR_LOADING},
                   {"mltiplyr/multmain", SCR_MULTIPLAYER},
                   };
    for (const auto &sc : screens)
        files.push_back({std::string("data/feart/") + sc.path + ".bly", plainScreen(sc.heading)});
    for (const char *path : {"video/fevideo", "common/fevideo"})
        files.push_back({std::string("data/feart/") + path + ".bly", movieScreen()});
    files.push_back({"data/feart/tm/tmstart.bly", tmLineupScreen(false)});
    files.push_back({"data/feart/tm/tmstrat.bly", tmStrategyScreen()});
    files.push_back({"data/feart/tm/tmkick.bly", tmKickersScreen()});
    files.push_back({"data/feart/tm/tmtrbuy.bly", tmTransferScreen(true)});
    files.push_back({"data/feart/tm/tmtrsell.bly", tmTransferScreen(false)});
    files.push_back({"data/feart/options/options.bly", optionsScreen("COMMON", false)});
    files.push_back({"data/feart/topmenu/topmenu.bly", topMenuScreen()});
    files.push_back({"data/feart/topmenu/ophub.bly", hubScreen()});
    files.push_back({"data/feart/topmenu/insidezv.bly", aboutScreen()});
    files.push_back({"data/feart/topmenu/credits.bly", creditsScreen()});
    for (const char *path : {"tourn/touload", "common/load"})
        files.push_back({std::string("data/feart/") + path + ".bly", loadingScreen()});
    files.push_back({"data/feart/credits.txt", CREDITSWRITER_build(DEMOSCREENS_credits())});
    files.push_back({"data/feart/friendly/fteam.bly", teamScreen("friendly")});
    files.push_back({"data/feart/friendly/fcontr.bly", sidesScreen()});
    files.push_back({"data/feart/tourn/toucontr.bly", sidesScreen()});
    files.push_back({"data/feart/tourn/touteam.bly", teamScreen("tourn")});
    files.push_back({"data/feart/friendly/kitsel.bly", kitScreen("friendly")});
    files.push_back({"data/feart/tourn/toukitsl.bly", kitScreen("tourn")});
    files.push_back({"data/feart/friendly/stadsel.bly", stadiumScreen()});
    files.push_back({"data/feart/title/bootup.bly", bootScreen()});
    files.push_back({"data/feart/loadgame/loadgame.bly", loadGameScreen()});
    // The dialogs that name the column of four (the difficulty's answers
    // and the card's questions of seven buttons, which hide those they do
    // not use).
    const std::vector<uint8_t> stock = dialog();
    for (const char *name : {"message2", "message7", "bkmsg2"})
        files.push_back({std::string("data/feart/common/") + name + ".bly", stock});
    // The questions of three answers at most (the saves' questions, the
    // game style, the custom tournament's kind, the simulated result)
    // without the column of four, which they leave as it is and which would
    // stand empty over them; the season's messages (large and small) with
    // their one button.
    for (const char *name : {"message", "message1", "bkmsg1", "bkmsg3"})
        files.push_back({std::string("data/feart/common/") + name + ".bly", dialog(false)});
    for (const char *name : {"message3", "message5"})
        files.push_back({std::string("data/feart/common/") + name + ".bly", dialog(false, false, true)});
    // The list dialogs: the team and the number of players (message4) and
    // the league-and-team pick (message6).
    const std::vector<uint8_t> lists = dialog(false, true);
    for (const char *name : {"message4", "message6"})
        files.push_back({std::string("data/feart/common/") + name + ".bly", lists});
    files.push_back({"data/feart/tourn/touhubw.bly", competitionHubScreen()});
    files.push_back({"data/feart/tourn/touhubc.bly", centralHubScreen()});
    files.push_back({"data/feart/tourn/tousel.bly", tournamentSelectScreen()});
    files.push_back({"data/feart/tourn/toustand.bly", standingsScreen()});
    files.push_back({"data/feart/tourn/toufix.bly", fixturesScreen()});
    files.push_back({"data/feart/tourn/touknock.bly", knockoutScreen()});
    files.push_back({"data/feart/tourn/touperf.bly", chartsScreen()});
    files.push_back({"data/feart/tourn/tougroup.bly", groupsScreen(4, SCR_GROUPS)});
    files.push_back({"data/feart/tourn/toubrack.bly", groupsScreen(10, SCR_BRACKET)});
    files.push_back({"data/feart/tourn/toukithl.bly", kitHallScreen()});
    files.push_back({"data/feart/tourn/trovanal.bly", clubAnalysisScreen()});
    files.push_back({"data/feart/tourn/roster.bly", rosterScreen()});
    files.push_back({"data/feart/debugger/debugger.bly", debuggerScreen()});
    files.push_back({"data/feart/debugger/dbgstats.bly", statisticsScreen()});
    for (const DEMOSCREENFILE &f : files)
        if (f.bytes.empty()) return {};
    return files;
}

std::vector<DEMOSCREENTEXT> DEMOSCREENS_texts() {
    return {{HEADING, u"DEMO FOOTBALL"}, {PLAY, u"PLAY"},     {QUIT, u"QUIT"},  {PAUSED, u"PAUSED"},
            {CONTINUE, u"CONTINUE"},     {SELECT, u"SELECT"}, {BACK, u"BACK"},  {VOLUME, u"VOLUME"},
            {SURE, u"Are you sure?"},    {CANCEL, u"CANCEL"}, {NO, u"NO"},      {OK, u"OK"},
            {YES, u"YES"},               {QUITGAME, u"Quit the game."},
            {QUITASK, u"Do you want to quit the match?"},
            {UNSAVED, u"There are unsaved changes."},
            {SCR_CARDCHECK, u"CHECKING THE MEMORY CARD"},
            {SCR_LEGAL, u"A DEMONSTRATION BUILD"},
            {SCR_MOVIE, u"MOVIE"},
            {SCR_MAINMENU, u"MAIN MENU"},
            {SCR_HUB, u"OPTIONS AND EXTRAS"},
            {SCR_ABOUT, u"ABOUT THE GAME"},
            {SCR_CREDITS, u"CREDITS"},
            {SCR_TEAMS, u"CHOOSE THE TEAMS"},
            {SCR_KITS, u"CHOOSE THE KITS"},
            {SCR_STADIUM, u"CHOOSE THE STADIUM"},
            {SCR_SIDES, u"CHOOSE YOUR SIDE"},
            {SIDES_ROW, u"CONTROLLER %d"},
            {ARROW_LEFT, u"<"},
            {ARROW_RIGHT, u">"},
            {SCR_LOADING, u"GETTING READY"},
            {SCR_OPTIONS, u"OPTIONS"},
            {SCR_LOADGAME, u"LOAD A GAME"},
            {SCR_MULTIPLAYER, u"MULTIPLAYER"},
            {SCR_STATISTICS, u"STATISTICS"},
            {SCR_TMLINEUP, u"LINE-UP"},
            {SCR_TMSTRATEGY, u"STRATEGY"},
            {SCR_TMKICKERS, u"SET-PIECE TAKERS"},
            {SCR_TMBUY, u"BUY PLAYERS"},
            {SCR_TMSELL, u"SELL PLAYERS"},
            {SCR_SOCCER, u"SOCCER"},
            {SCR_FOOTBALL, u"FOOTBALL"},
            {SCR_DELETEGAME, u"DELETE A GAME"},
            {LS_LOADTITLE, u"LOAD A GAME"},
            {LS_LOADLEGEND, u"LOAD"},
            {LS_DELETELEGEND, u"DELETE"},
            {LS_NOGAMES, u"There are no saved games."},
            {LS_VERSUS, u"v"},
            {LS_SEASON, u"season"},
            {LS_USERS, u"players"},
            {BOOT_NOCARD, u"There is no memory card in MEMORY CARD slot %s."},
            {BOOT_CHECKING, u"Checking the memory card in MEMORY CARD slot %s..."},
            {BOOT_ROOM, u"Saving needs %d KB of free space."},
            {BOOT_NOROOM, u"The memory card in MEMORY CARD slot %s has less than %d KB free."},
            {BOOT_NOSAVE, u"Without it, progress cannot be saved."},
            {BOOT_CHOICE, u"Continue without saving, or try again?"},
            {BOOT_RETRY, u"TRY AGAIN"},
            {DLG_QUITGAME, u"Leave the game?"},
            {DLG_RESTART, u"Start the match again?"},
            {DLG_SIMULATE, u"Let the computer play your match?"},
            {DLG_RESETOPTIONS, u"Put every option back to its default?"},
            {DLG_NOTSAVED, u"The language choice was not saved."},
            {DLG_QUITMODE, u"Leave this competition?"},
            {DLG_SIMRESULTVS, u"v"},
            {DLG_TOURNSIZE, u"How many teams take part?"},
            // The custom tournament's kind, in the order of its buttons.
            {8585, u"What kind of tournament?"},
            {6579, u"LEAGUE"},
            {8586, u"GROUPS + CUP"},
            {8587, u"KNOCK-OUT"},
            {DLG_QUITFRIENDLY, u"Leave this match?"},
            {DLG_BUTTONCLASH, u"That button is already in use."},
            {DLG_RESETCONTROLS, u"Put the controls back to their defaults?"},
            {DLG_QUITCOMP, u"Leave this match? It counts as lost."},
            {DLG_UNSAVEDMODE, u"Progress that is not saved will be lost."},
            {DLG_STYLE, u"How do you like to play?"},
            {DLG_STYLE_ARCADE, u"FAST"},
            {DLG_STYLE_SIM, u"REALISTIC"},
            {DLG_STYLE_ARCADETEXT, u"Quick passing and plenty of goals."},
            {DLG_STYLE_SIMTEXT, u"A patient game, as it is played."},
            {DLG_DIFFICULTY, u"Choose the difficulty."},
            {DLG_PLAYERS, u"How many players?"},
            {DLG_PICKTEAM, u"Which team?"},
            {DLG_PICKLEAGUE, u"Choose a league."},
            {DLG_PICKCLUB, u"Choose a club."},
            {DLG_EASY, u"EASY"},
            {DLG_NORMAL, u"NORMAL"},
            {DLG_HARD, u"HARD"},
            {DLG_EXPERT, u"EXPERT"},
            {DLG_CONTINUE, u"CONTINUE"},
            {CARD_YES, u"YES"},
            {CARD_NO, u"NO"},
            {CARD_CANCEL, u"CANCEL"},
            {CARD_SAVEGAME, u"Save the game to the memory card?"},
            {CARD_SAVESETTINGS, u"Save the settings to the memory card?"},
            {CARD_OVERWRITESETTINGS, u"Save over the settings on the memory card?"},
            {CARD_SAVETEAMS, u"Save the team changes to the memory card?"},
            {CARD_OVERWRITETEAMS, u"Save over the team changes on the memory card?"},
            {CARD_SAVINGSETTINGS, u"Saving the settings. Do not remove the memory card."},
            {CARD_SAVINGTEAMS, u"Saving the team changes. Do not remove the memory card."},
            {CARD_SETTINGSSAVED, u"The settings were saved."},
            {CARD_TEAMSSAVED, u"The team changes were saved."},
            {CARD_DAMAGEDSAVE, u"The save file on the memory card is damaged."},
            {CARD_LOADSETTINGS, u"Load the settings from the memory card?"},
            {CARD_LOADTEAMS, u"Load the team changes from the memory card?"},
            {CARD_SETTINGSLOADED, u"The settings were loaded."},
            {CARD_TEAMSLOADED, u"The team changes were loaded."},
            {CARD_NOSETTINGS, u"The memory card holds no settings."},
            {CARD_NOTEAMS, u"The memory card holds no team changes."},
            {CARD_AUTOLOADSETTINGS, u"Loading the settings from the memory card..."},
            {CARD_AUTOLOADTEAMS, u"Loading the team changes from the memory card..."},
            {CARD_AUTOLOADBOTH, u"Loading the settings and team changes from the memory card..."},
            {CARD_OVERWRITE, u"Save over the game that was loaded?"},
            {CARD_FULL, u"Every save slot is in use. Save over one of them?"},
            {CARD_REPLACE, u"CHOOSE"},
            {CARD_CREATE, u"The memory card holds no save file. Make one?"},
            {CARD_CREATING, u"Saving. Do not remove the memory card."},
            {CARD_SAVED, u"The game was saved."},
            {CARD_SAVEFAILED, u"The game could not be saved."},
            {CARD_NOTREAD, u"The memory card could not be read."},
            {CARD_LOADFAILED, u"The game could not be loaded."},
            {CARD_LOADING, u"Loading. Do not remove the memory card."},
            {CARD_ACCESSING, u"Reading the saved game..."},
            {CARD_BROKEN, u"The memory card does not answer."},
            {CARD_GIVEUP, u"GIVE UP"},
            {CARD_LOADGAME, u"Load this game? Progress that is not saved will be lost."},
            {SEASON_CUP, u"THE CUP"},
            {SEASON_OUTOFCUP, u"%s are out of the cup."},
            {SEASON_OVER, u"THE %s SEASON IS OVER"},
            {SEASON_CHAMPIONS, u"League champions:"},
            {SEASON_CUPWINNERS, u"Cup winners:"},
            {SEASON_CONTINENTALWINNERS, u"Continental cup winners: %s"},
            {SEASON_SECONDCUPWINNERS, u"Second cup winners: %s"},
            {SEASON_RELEGATED, u"Relegated:"},
            {SEASON_PROMOTED, u"Promoted:"},
            {CARD_DELETEGAME, u"Delete this game from the memory card?"},
            {TEAM_SECONDSIDE, u"AWAY TEAM"},
            {TEAM_FIRSTSIDE, u"HOME TEAM"},
            {TEAM_LEAGUE, u"CHOOSE A LEAGUE"},
            {TEAM_CHOOSER, u"TEAM OF PLAYER %d"},
            {TEAM_COMPUTER, u"COMPUTER TEAM %d"},
            {KIT_HOME, u"home"},
            {KIT_AWAY, u"away"},
            {KIT_THIRD, u"third"},
            {KIT_HOMESIDE, u"HOME TEAM: CHOOSE A KIT"},
            {KIT_AWAYSIDE, u"AWAY TEAM: CHOOSE A KIT"},
            {KIT_AWAYCAPTION, u"AWAY TEAM"},
            {STAD_CAPACITY, u"CAPACITY"},
            {STAD_OPENED, u"OPENED"},
            {STAD_HOME, u"HOME CLUB"},
            {STAD_NOFACTS, u"-"},
            {STAD_LOCKED, u"LOCKED"},
            // The stadiums' names.
            {8101, u"Castle Lane"},
            {8098, u"Reedbank Ground"},
            {8096, u"North Park"},
            {8095, u"Mill Street"},
            {8089, u"Harbour Road"},
            {8628, u"Demo Arena"},
            {8100, u"Willow Fields"},
            {8090, u"Old Quarry"},
            {8093, u"Station Park"},
            {8087, u"Hillcrest"},
            {8084, u"Brackenfold"},
            {8086, u"Market Ground"},
            {8627, u"Copperbowl"},
            {8629, u"Coast Stadium"},
            {8630, u"Summit Park"},
            {8097, u"Forest Way"},
            {8085, u"Kestrel Meadow"},
            {8626, u"Night Dome"},
            {6587, u"Legends Ground"},
            {8099, u"Canal Side"},
            {8091, u"Abbot Lane"},
            {8094, u"Westgate"},
            {8088, u"Foundry Lane"},
            {8092, u"Lakeside"},
            {8625, u"Training Pitch"},
            {KHALL_HELP, u"Left and right change the league, up and down the teams."},
            {CLUB_RANKLABEL, u"%d. LEAGUE RANK"},
            {CLUB_SCORERLABEL, u"%d. TOP SCORER"},
            {CLUB_MANAGERLABEL, u"%d. MANAGER"},
            {CLUB_FACTLABEL, u"%d."},
            {CLUB_HELP, u"Press SELECT to see the club's players."},
            {CLUB_CAPACITY, u"Capacity"},
            {CLUB_FOUNDED, u"FOUNDED"},
            {CLUB_NICKNAME, u"NICKNAME"},
            {CLUB_STADIUM, u"STADIUM"},
            {CLUB_GROUND, u"GROUND"},
            {ROSTER_POSITION, u"POSITION"},
            {ROSTER_NUMBER, u"SHIRT"},
            {ROSTER_BORN, u"BORN"},
            {ROSTER_HEIGHT, u"HEIGHT"},
            {ROSTER_WEIGHT, u"WEIGHT"},
            {ROSTER_FACE, u"FACE"},
            {ROSTER_PROFILE, u"PROFILE"},
            {ROSTER_CAPS, u"CAPS"},
            {ROSTER_GOALS, u"INT. GOALS"},
            {ROSTER_DEBUT, u"Debut for %s"},
            {ROSTER_SUBSTITUTE, u"Substitute"},
            // The team-management pages.
            {TM_TAB_STRATEGY, u"STRATEGY"},
            {TM_TAB_KICKERS, u"SET-PIECE TAKERS"},
            {TM_TAB_TRANSFERS, u"TRANSFERS"},
            // The positions' names, by position code 0 to 31 (the codes of
            // the bench and the reserves share 6054 and 7614).
            {5845, u"GK"},
            {5548, u"RB"},
            {6047, u"CB"},
            {5855, u"RCB"},
            {5856, u"LB"},
            {5864, u"SW"},
            {5847, u"RWB"},
            {5846, u"LWB"},
            {6048, u"DM"},
            {7602, u"RM"},
            {7603, u"CM"},
            {7604, u"LM"},
            {7605, u"RCM"},
            {7606, u"LCM"},
            {7607, u"AM"},
            {5863, u"RW"},
            {5858, u"LW"},
            {5869, u"PM"},
            {5849, u"RF"},
            {5854, u"LF"},
            {7608, u"CF"},
            {7609, u"ST"},
            {7610, u"SS"},
            {7611, u"TM"},
            {7612, u"RS"},
            {7613, u"LS"},
            {5859, u"DEF"},
            {5868, u"MID"},
            {5853, u"WNG"},
            {7614, u"FWD"},
            {6054, u"ATT"},
            {7615, u"STR"},
            {TM_CAPTAIN, u"(C)"},
            {TM_SETPIECES, u"SET PIECES"},
            {TM_PENALTIES, u"PENALTIES"},
            {TM_KICK_LONGFREE, u"LONG FREE KICK"},
            {TM_KICK_SHORTFREE, u"SHORT FREE KICK"},
            {TM_KICK_LEFTCORNER, u"LEFT CORNER"},
            {TM_KICK_RIGHTCORNER, u"RIGHT CORNER"},
            {TM_PENALTY1, u"PENALTY 1"},
            {TM_PENALTY1 + 1, u"PENALTY 2"},
            {TM_PENALTY1 + 2, u"PENALTY 3"},
            {TM_PENALTY1 + 3, u"PENALTY 4"},
            {TM_PENALTY1 + 4, u"PENALTY 5"},
            {TM_STATUS, u"Left and right change the formation, L1 and R1 the style."},
            {TM_FORMATION, u"FORMATION"},
            {TM_STYLE, u"PLAYING STYLE"},
            {TM_DEFENSIVE, u"DEFENSIVE"},
            {TM_NORMAL, u"NORMAL"},
            {TM_ATTACKING, u"ATTACKING"},
            {TM_HEAD_FITNESS, u"FIT"},
            {TM_HEAD_SHOOTING, u"SHO"},
            {TM_HEAD_SPEED, u"SPD"},
            {TM_HEAD_PASSING, u"PAS"},
            {TM_HEAD_AWARENESS, u"AWA"},
            {TM_HEAD_HEADING, u"HEA"},
            {TM_HEAD_STRENGTH, u"STR"},
            {TM_HEAD_TACKLING, u"TAC"},
            {TM_HEAD_AGILITY, u"AGI"},
            {TM_HEAD_POSITIONING, u"POS"},
            {TM_HEAD_BRAVERY, u"BRA"},
            {TM_LINEUPNOTE, u"Press SELECT or CIRCLE for the next page."},
            {TM_SWAPHELP, u"CROSS  choose two players to exchange them"},
            {TM_RESETHELP, u"SQUARE  undo every team's changes"},
            {7274, u"Out long"},
            {8973, u"Injured"},
            {7273, u"Injured"},
            {5034, u"Suspended"},
            {5035, u"Suspended"},
            {5023, u"Playing"},
            {5033, u"Bench"},
            {6067, u"Reserve"},
            {5030, u"Starter"},
            {5027, u"Reserve"},
            {TM_OWNCLUB, u"YOUR CLUB"},
            {TM_FROMCLUB, u"BUY FROM"},
            {TM_TOCLUB, u"SELL TO"},
            {TM_PICKHELP, u"L1 R1 league, left right club"},
            {TM_BANK, u"BANK"},
            {TM_VALUE, u"VALUE"},
            {TM_POSITION, u"POSITION"},
            {TM_RATING, u"RATING"},
            {TM_BUYHELP, u"CROSS  buy the player"},
            {TM_SELLHELP, u"CROSS  sell the player"},
            {TM_TOSELL, u"SQUARE  sell players"},
            {TM_TOBUY, u"SQUARE  buy players"},
            {TM_NEXTHELP, u"CIRCLE  next page"},
            {TM_MONEY, u"%d CR"},
            {TM_MONEYNA, u"$%d"},
            {TM_ATTR_SHOOTING, u"SHOOTING"},
            {TM_ATTR_STRENGTH, u"STRENGTH"},
            {TM_ATTR_SPEED, u"SPEED"},
            {TM_ATTR_PASSING, u"PASSING"},
            {TM_ATTR_HEADING, u"HEADING"},
            {TM_ATTR_AWARENESS, u"AWARENESS"},
            {TM_ATTR_TACKLING, u"TACKLING"},
            {TM_ATTR_FITNESS, u"FITNESS"},
            {TM_ATTR_AGILITY, u"AGILITY"},
            {TM_ATTR_POSITIONING, u"POSITIONING"},
            {TM_ATTR_BRAVERY, u"BRAVERY"},
            {DBG_VERSION, u"1.0"},
            {DBG_DATE, u"29/12/2026"},
            {6331, u"Right back"},
            {8691, u"Right wing-back"},
            {6338, u"Centre back"},
            {6339, u"Left back"},
            {6344, u"Sweeper"},
            {6333, u"Right midfield"},
            {6332, u"Defensive midfield"},
            {8692, u"Left wing-back"},
            {8694, u"Right centre back"},
            {8796, u"Centre midfield"},
            {8695, u"Left centre back"},
            {8797, u"Right centre midfield"},
            {8696, u"Right defensive midfield"},
            {8697, u"Left defensive midfield"},
            {6343, u"Left midfield"},
            {6341, u"Attacking midfield"},
            {6346, u"Right wing"},
            {6335, u"Centre forward"},
            {8698, u"Left centre midfield"},
            {8699, u"Right attacking midfield"},
            {8700, u"Left attacking midfield"},
            {8799, u"Second striker"},
            {8701, u"Right forward"},
            {6342, u"Left wing"},
            {6345, u"Striker"},
            {6336, u"Left forward"},
            {8702, u"Deep forward"},
            {8693, u"Libero"},
            {8703, u"Target forward"},
            {8800, u"Reserve"},
            {8801, u"Reserve keeper"},
            {8802, u"Youth player"},
            {TITLE_PRESS, u"PRESS START"},
            {MENU_FRIENDLY, u"FRIENDLY MATCH"},
            {MENU_SECOND, u"CLUB CHAMPIONSHIP"},
            {MENU_SEASON, u"SEASON"},
            {MENU_TOURNAMENT, u"TOURNAMENT"},
            {MENU_QUICK, u"QUICK MATCH"},
            {MENU_LOAD, u"LOAD GAME"},
            {MENU_OPTIONS, u"OPTIONS AND EXTRAS"},
            {MENU_ABOUT, u"ABOUT THE GAME"},
            {MENU_STATS, u"STATISTICS"},
            {MENU_EXIT, u"EXIT"},
            {HUB_OPTIONS, u"OPTIONS"},
            {HUB_TEAMS, u"TEAM MANAGEMENT"},
            {HUB_LOADSETTINGS, u"LOAD SETTINGS"},
            {HUB_LOADTM, u"LOAD TEAMS"},
            {HUB_LANGUAGE, u"LANGUAGE"},
            {HUB_BACK, u"BACK"},
            {ABOUT_MOVIE, u"MOVIE"},
            {ABOUT_CREDITS, u"CREDITS"},
            {ABOUT_STATS, u"STATISTICS"},
            {CREDITS_MAKERS, u"MADE BY"},
            {CREDITS_THANKS, u"WITH THANKS"},
            {LOAD_TITLE, u"LINE-UP"},
            {LOAD_KEEPER, u"GOALKEEPER"},
            {LOAD_DEFENCE, u"DEFENCE"},
            {LOAD_MIDFIELD, u"MIDFIELD"},
            {LOAD_ATTACK, u"ATTACK"},
            {CHUB_PLAY, u"PLAY"},
            {CHUB_MENU, u"COMPETITION MENU"},
            {CHUB_EXIT, u"QUIT"},
            {CHUB_VERSUS, u"v"},
            {CHUB_STANDINGS, u"STANDINGS"},
            {CHUB_FIXTURES, u"FIXTURES"},
            {CHUB_CHARTS, u"CHARTS"},
            {CHUB_TEAMMANAGEMENT, u"TEAM"},
            {CHUB_OPTIONS, u"OPTIONS"},
            {CHUB_KITS, u"KITS"},
            {CHUB_SAVE, u"SAVE"},
            {CHUB_CLUBS, u"CLUBS"},
            {SCR_TOURNSEL, u"CHOOSE A TOURNAMENT"},
            {TOURNSEL_LOCKED, u"Win other competitions to open this one."},
            {SCR_STANDINGS, u"STANDINGS"},
            {SCR_KNOCKOUT, u"KNOCK-OUT"},
            {SCR_FIXTURES, u"FIXTURES"},
            {SCR_CHARTS, u"CHARTS"},
            {SCR_KITHALL, u"KITS"},
            {SCR_GROUPS, u"GROUPS"},
            {SCR_BRACKET, u"DRAW"},
            {SCR_CLUBANALYSIS, u"CLUBS"},
            {SCR_ROSTER, u"SQUAD"},
            {SCR_DEBUGGER, u"MATCH SET-UP"},
            // The hub's texts: positions, stadiums, competitions, the play
            // button's captions.
            {8806, u"NEXT SEASON"},
            {8037, u"FINISH"},
            {8496, u"NEW SEASON"},
            // The standings and fixtures screens.
            {STAND_PLAYED, u"P"},
            {STAND_WON, u"W"},
            {STAND_LOST, u"L"},
            {STAND_DRAWN, u"D"},
            {STAND_FOR, u"F"},
            {STAND_AGAINST, u"A"},
            {STAND_POINTS, u"PTS"},
            {FIX_SIMULATE, u"SIMULATE"},
            {FIX_KEYCURRENT, u"NEXT MATCH"},
            {FIX_KEYPLAYED, u"PLAYED"},
            {FIX_KEYUSER, u"YOUR MATCHES"},
            {STAND_GROUPWORD, u"GROUP"},
            {FIX_UNKNOWNTEAM, u"TO BE DECIDED"},
            // A tie of the knock-out tree decided in extra time.
            {8795, u"AET"},
            {5273, u"GROUP A"}, {5277, u"GROUP B"}, {5281, u"GROUP C"}, {5285, u"GROUP D"},
            {5289, u"GROUP E"}, {5293, u"GROUP F"}, {5297, u"GROUP G"}, {5301, u"GROUP H"},
            {5305, u"GROUP I"}, {5307, u"GROUP J"}, {5309, u"GROUP K"}, {5311, u"GROUP L"},
            {5313, u"GROUP M"}, {5315, u"GROUP N"}, {5317, u"GROUP O"}, {5319, u"GROUP P"},
            {6602, u"EAST"}, {6604, u"CENTRE"}, {6603, u"WEST"},
            {5222, u"LEAGUE"}, {5214, u"NATIONAL CUP"}, {5261, u"YOUR FIXTURES"}, {8869, u"ALL MATCHES"},
            {5352, u"JAN"}, {5351, u"FEB"}, {5355, u"MAR"}, {5348, u"APR"}, {5356, u"MAY"}, {5354, u"JUN"},
            {5353, u"JUL"}, {5349, u"AUG"}, {5359, u"SEP"}, {5358, u"OCT"}, {5357, u"NOV"}, {5350, u"DEC"},
            {6063, u"CUP"},
            {8793, u"CONTINENTAL CUP"},
            {8489, u"CUSTOM TOURNAMENT"},
            {3231, u"FEDERATION CUP"},
            {3230, u"CHAMPIONS CUP"},
            {8638, u"WORLD TOURNAMENT"},
            {8640, u"REGIONAL TOURNAMENT"},
            {8639, u"LADDER"},
            {8870, u"SPECIAL CUP"},
            {8642, u"WORLD LEAGUE"},
            {6246, u"INTERNATIONAL CUP"},
            {6248, u"CLUB CUP"},
            {8641, u"ALL STARS"},
            // The charts: column headings and tab titles.
            {CHART_TEAM, u"TEAM"},
            {CHART_GOALS, u"GOALS"},
            {CHART_YELLOW, u"Y"},
            {CHART_RED, u"R"},
            {8539, u"%s SCORERS"},
            {8540, u"%s BOOKINGS"},
            {8902, u"TOP SCORERS"},
            {8919, u"BOOKINGS"},
            {8904, u"%s LEAGUE SCORERS"},
            {8921, u"%s LEAGUE BOOKINGS"},
            {8905, u"%s CUP SCORERS"},
            {8922, u"%s CUP BOOKINGS"},
            {8907, u"%s CONTINENTAL SCORERS"},
            {8924, u"%s CONTINENTAL BOOKINGS"},
            {8906, u"%s SECOND CUP SCORERS"},
            {8923, u"%s SECOND CUP BOOKINGS"},
            {8739, u"2nd"},  // also the text of the 30th, 60th, ... places
            {8738, u"1st"},
            {8740, u"3rd"},
            {8741, u"4th"},
            {8742, u"5th"},
            {8743, u"6th"},
            {8744, u"7th"},
            {8745, u"8th"},
            {8746, u"9th"},
            {8747, u"10th"},
            {8748, u"11th"},
            {8749, u"12th"},
            {8750, u"13th"},
            {8751, u"14th"},
            {8752, u"15th"},
            {8753, u"16th"},
            {8754, u"17th"},
            {8755, u"18th"},
            {8756, u"19th"},
            {8757, u"20th"},
            {8758, u"21st"},
            {8759, u"22nd"},
            {8760, u"23rd"},
            {8761, u"24th"},
            {8762, u"25th"},
            {8763, u"26th"},
            {8764, u"27th"},
            {8765, u"28th"},
            {8766, u"29th"},
            {PM_RESUME, u"RESUME"},
            {PM_REPLAY, u"REPLAY"},
            {PM_CAMERAS, u"CAMERAS"},
            {PM_TEAM, u"TEAM MANAGEMENT"},
            {PM_CONTROLS, u"CONTROLS"},
            {PM_OPTIONS, u"OPTIONS"},
            {PM_FACTS, u"MATCH FACTS"},
            {PM_SCORE, u"SCORERS"},
            {PM_BOOKINGS, u"BOOKINGS"},
            {PM_RESTART, u"RESTART MATCH"},
            {PM_QUIT, u"QUIT MATCH"},
            {PM_EXIT, u"EXIT"},
            {PM_CONTINUE, u"CONTINUE"},
            {PM_FULLTIME, u"FULL TIME"},
            {PM_GOLDEN, u"GOLDEN GOAL"},
            {PM_PENALTIES, u"PENALTIES"},
            {PM_DRAW, u"ACCEPT THE DRAW"},
            {PM_LEVEL, u"ALL LEVEL"},
            {PM_GOALS, u"GOALS"},
            {PM_ONTARGET, u"ON TARGET"},
            {PM_SHOTS, u"SHOTS"},
            {PM_CORNERS, u"CORNERS"},
            {PM_PASSING, u"PASSING %"},
            {PM_POSSESSION, u"POSSESSION %"},
            {PM_TACKLES, u"TACKLES"},
            {PM_FOULS, u"FOULS"},
            {PM_OFFSIDES, u"OFFSIDES"},
            {PM_MATCHFACTS, u"MATCH FACTS"},
            {PM_CONFIRMNEXT, u"NEXT PERIOD"},
            {PM_BACKTOMENU, u"BACK"},
            {PM_MINUTE, u"%d'"},
            {PM_CHAT, u"CHAT"},
            {PM_COACH, u"THE COACH"},
            {PM_PLAYPAUSE, u"PLAY / PAUSE"},
            {PM_SLOWER, u"SLOW"},
            {PM_FASTER, u"FAST"},
            {PM_SAVE, u"SAVE"},
            {PM_NUMBER, u"#"},
            {PM_OWNGOAL, u"(o.g.)"},
            {PM_PENALTYNOTE, u"(pen.)"},
            {PM_HOMESIDE, u"HOME"},
            {PM_AWAYSIDE, u"AWAY"},
            {CO_INJURIES, u"%1 injured players can be replaced; %2 substitutions left."},
            {CO_INJURY, u"An injured player can be replaced; %1 substitutions left."},
            {CO_TIRED, u"%1 tired players can be replaced; %2 substitutions left."},
            {CO_TIREDONE, u"A tired player can be replaced; %1 substitutions left."},
            {CO_MAKESUBS, u"SUBSTITUTE"},
            {CO_TEAM, u"TEAM MANAGEMENT"},
            {CO_RESUME, u"RESUME"},
            {CO_RAISE, u"You are well ahead. Raise the difficulty from %1 to %2?"},
            {CO_LOWER, u"You are well behind. Lower the difficulty from %1 to %2?"},
            {CO_ROW, u"%1 on for %2"},
            // The options screen's pages, rows and values.
            {OPT_RESET, u"DEFAULTS"}, {OPT_SAVE, u"SAVE"},
            {8499, u"MATCH"}, {8501, u"GAME"}, {8936, u"VISUAL"}, {8503, u"CONTROLLER"}, {8505, u"AUDIO"},
            {5404, u"DIFFICULTY"},
            {5415, u"HALF LENGTH"}, {5804, u"2 MINUTES"}, {5808, u"4 MINUTES"}, {5812, u"6 MINUTES"},
            {5814, u"8 MINUTES"}, {5801, u"10 MINUTES"}, {5806, u"20 MINUTES"}, {5810, u"45 MINUTES"},
            {5452, u"CAMERA"}, {8651, u"BROADCAST"}, {8653, u"WIDE"}, {5907, u"HIGH"}, {8652, u"STAND"},
            {7639, u"BEHIND"}, {5745, u"END"}, {7638, u"PLAYER"}, {5762, u"TOP"}, {5765, u"FREE"},
            {5413, u"GAME SPEED"}, {6625, u"SLOW"}, {5782, u"NORMAL"}, {7707, u"STANDARD"}, {5776, u"FAST"},
            {5780, u"VERY FAST"}, {5417, u"INJURIES"}, {5433, u"RADAR"}, {5739, u"OFF"}, {5741, u"ON"},
            {7277, u"COACH"}, {7581, u"RUN INDICATORS"}, {7580, u"POWER-UP SPEED"}, {5397, u"BOOKINGS"},
            {6098, u"INDICATORS"}, {6597, u"WIDE SCREEN"}, {5448, u"VIBRATION"}, {6591, u"SOUND MIX"},
            {6592, u"MUSIC ONLY"}, {6593, u"EFFECTS ONLY"}, {8176, u"FULL MIX"}, {5400, u"COMMENTARY"},
            {5411, u"MATCH EFFECTS"}, {5421, u"MENU EFFECTS"}, {5424, u"MUSIC"}, {8938, u"AUDIO MODE"},
            {8931, u"STEREO"}, {8930, u"MONO"}, {8844, u"SURROUND"}, {8967, u"HEADPHONES"},
            {5908, u"10%"}, {5909, u"20%"}, {5910, u"30%"}, {5911, u"40%"}, {5912, u"50%"}, {5913, u"60%"},
            {5914, u"70%"}, {5915, u"80%"}, {5916, u"90%"}, {5917, u"100%"},
            {7040, u"TIME DISPLAY"}, {7623, u"SIDE"},
            // The controller page: the functions, the controller slots.
            {7014, u"SHOOT"}, {7015, u"PASS"}, {7016, u"LOB"},
            {8834, u"SPRINT"}, {8833, u"SPECIAL"}, {3155, u"TACTICS"},
            {7022, u"NOT CONNECTED"}, {7023, u"CONTROLLER 1"}, {7024, u"CONTROLLER 2"}, {7025, u"CONTROLLER 1-A"},
            {7026, u"CONTROLLER 1-B"}, {7027, u"CONTROLLER 1-C"}, {7028, u"CONTROLLER 1-D"}, {7029, u"CONTROLLER 2-A"},
            {7030, u"CONTROLLER 2-B"}, {7031, u"CONTROLLER 2-C"}, {7032, u"CONTROLLER 2-D"},
            {9470, u"ENGLISH"}, {9471, u"ENGLISH (UK)"}};
}

std::vector<CREDITSLINE> DEMOSCREENS_credits() {
    return {{CREDITS_MAKERS, u"The project's engineers"},
            {0, u"Front end and flows"},
            {0, u"Match simulation and presentation"},
            {CREDITS_THANKS, u"Everyone who played the demonstration"}};
}
