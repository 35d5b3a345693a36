// The demo's screen layouts (see demoscreens.h).
#include "tools/lib/demoscreens.h"

#include "tools/lib/bigwriter.h"
#include "tools/lib/blywriter.h"

namespace {

enum : uint16_t {
    HEADING = 7001,
    PLAY = 7002,
    QUIT = 7003,
    PAUSED = 7004,
    CONTINUE = 7005,
    SELECT = 7006,
    BACK = 7007,
    VOLUME = 7008,
    // The message boxes' texts and captions.
    SURE = 1014,
    CANCEL = 1102,
    NO = 1107,
    OK = 1108,
    YES = 1120,
    QUITGAME = 3107,
    QUITASK = 3112,
    UNSAVED = 6461,
};
enum : uint8_t { PICTURE = 0, TEXT = 1, BUTTON = 2, LIST = 4, ANIMBUTTON = 8, SLIDER = 9, RECT = 12, GROUP = 'g' };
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
};

void add(std::vector<BLYRECORD> &r, std::initializer_list<BLYRECORD> more) { r.insert(r.end(), more); }

void place(std::vector<BLYRECORD> &r, int x, int y, int w, int h) {
    add(r, {BLY_prop(34, {static_cast<uint32_t>(x)}), BLY_prop(35, {static_cast<uint32_t>(y)}),
            BLY_prop(33, {static_cast<uint32_t>(w)}), BLY_prop(15, {static_cast<uint32_t>(h)})});
}

void picture(std::vector<BLYRECORD> &r, const char *id, const char *file, const char *shape, int x, int y, int w, int h) {
    add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(id)}), BLY_text(9, file), BLY_prop(23, {BLY_id(shape)})});
    place(r, x, y, w, h);
}

void text(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, int w, int h, int colour) {
    add(r, {BLY_object(TEXT), BLY_prop(18, {BLY_id(id)}), BLY_prop(27, {textId}), BLY_prop(4, {1}),
            BLY_prop(72, {static_cast<uint32_t>(colour)}), BLY_prop(57, {0})});
    place(r, x, y, w, h);
}

// A menu button on the demo's button images; pressing it asks the mode for
// the screen of that number.
void button(std::vector<BLYRECORD> &r, const char *id, uint16_t textId, int x, int y, uint32_t screen) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(27, {textId}),
            BLY_prop(30, {0, 8, 1}), BLY_prop(72, {0}), BLY_prop(62, {2}), BLY_prop(115, {NAV_UP | NAV_DOWN}),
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
void boxButton(std::vector<BLYRECORD> &r, const char *id, int x, int y) {
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id(id)}), BLY_text(9, "buttons.ssh"), BLY_prop(71, {BLY_id("butn")}),
            BLY_prop(61, {BLY_id("buth")}), BLY_prop(83, {BLY_id("buth")}), BLY_prop(30, {0, 8, 1}),
            BLY_prop(72, {0}), BLY_prop(62, {2}), BLY_prop(115, {NAV_LEFT | NAV_RIGHT | NAV_UP | NAV_DOWN}),
            BLY_prop(208, {BUTTONUP, 0, CONFIRM, 0, BOX_PRESSED, 0, 0})});
    place(r, x, y, 128, 32);
}

// A message box: a panel, nine text lines (the box picks which show), the
// choice title and three choices, seven buttons and an optional picture.
// The tall box spaces its lines for four to six of them.
std::vector<BLYRECORD> messageBox(bool tall) {
    const int top = tall ? 100 : 140, height = tall ? 280 : 200, step = tall ? 24 : 28;
    // No first hilite of its own: the style picks it.
    std::vector<BLYRECORD> r;
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("BPNL")}), BLY_prop(111, {0xC0202040u})});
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

std::vector<uint8_t> build(const char *artDir, std::vector<BLYRECORD> records) {
    BLYFILE f;
    f.artDir = artDir;
    f.records = std::move(records);
    std::vector<uint8_t> out;
    BLYWRITER_build(f, out);
    return out;
}

// The console: select and back buttons, the icons shown in the icon row
// (forward and back), their shadows and the line under them.
std::vector<uint8_t> consoleGroup() {
    std::vector<BLYRECORD> r = {BLY_prop(219, {BLY_id("FRWD"), BLY_id("IBAC")})};
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("BUTA")}), BLY_prop(27, {SELECT}), BLY_prop(72, {0})});
    place(r, 40, 440, 96, 24);
    add(r, {BLY_object(BUTTON), BLY_prop(18, {BLY_id("BUTB")}), BLY_prop(27, {BACK}), BLY_prop(72, {0})});
    place(r, 140, 440, 96, 24);
    for (const char *icon : {"FRWD", "IBAC"}) {
        add(r, {BLY_object(ANIMBUTTON), BLY_prop(18, {BLY_id(icon)}), BLY_text(9, "icons.ssh"),
                BLY_prop(70, {BLY_id(icon[0] == 'F' ? "icna" : "icnb")}), BLY_prop(52, {1})});
        place(r, 0, 432, 32, 32);
    }
    for (int i = 0; i < 2; ++i) {
        add(r, {BLY_object(PICTURE), BLY_prop(18, {BLY_id(i ? "SHD1" : "SHD0")}), BLY_text(9, "icons.ssh"),
                BLY_prop(200, {BLY_id("ICSH")}), BLY_prop(5, {40})});
        place(r, 0, 436, 32, 32);
    }
    add(r, {BLY_object(RECT), BLY_prop(18, {BLY_id("LINA")}), BLY_prop(111, {0xC0FFFFFFu})});
    place(r, 300, 468, 0, 2);
    return build("COMMON", r);
}

}  // namespace

std::vector<DEMOSCREENFILE> DEMOSCREENS_files() {
    std::vector<BLYRECORD> back;
    picture(back, "BGND", "backgnd.ssh", "bgnd", 0, 0, 640, 480);

    std::vector<BLYRECORD> title = {BLY_prop(17, {BLY_id("PLAY")}), BLY_prop(85, {12}), BLY_prop(90, {225}),
                                    BLY_prop(91, {200})};
    picture(title, "PANL", "title.ssh", "panl", 192, 40, 256, 64);
    text(title, "HEAD", HEADING, 192, 60, 256, 24, 0);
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
    text(pause, "HEAD", PAUSED, 224, 140, 192, 24, 0);
    picture(pause, "PBAR", "pause.ssh", "pbar", 224, 168, 192, 24);
    button(pause, "CONT", CONTINUE, 256, 200, 0);
    text(pause, "VOLT", VOLUME, 224, 236, 192, 16, 0);
    slider(pause, "VOLS", 256, 256);
    add(pause, {BLY_object(GROUP), BLY_prop(18, {BLY_id("CONS")}), BLY_prop(34, {0}), BLY_prop(35, {0})});

    const std::vector<uint8_t> console = consoleGroup();
    BIGWRITEROPTIONS options;
    options.align = 16;
    std::vector<uint8_t> pauseBig;
    const std::vector<uint8_t> box = build("COMMON", messageBox(false)), tallBox = build("COMMON", messageBox(true));
    BIGWRITER_build({{"pause.bly", build("pause", pause)},
                     {"CONS.bly", console},
                     {"message.bly", box},
                     {"message2.bly", tallBox},
                     {"pmover1.bly", box},
                     {"pmover2.bly", tallBox}},
                    options, pauseBig);
    std::vector<DEMOSCREENFILE> files = {{"data/feart/backgnd.bly", build("COMMON", back)},
                                         {"data/feart/title.bly", build("title", title)},
                                         {"data/feart/message.bly", box},
                                         {"data/feart/message2.bly", tallBox},
                                         {"data/feart/common/CONS.bly", console},
                                         {"data/beart/pause.big", pauseBig}};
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
            {UNSAVED, u"There are unsaved changes."}};
}
