// Dialogs and message boxes; see fedialog.h.
#include "cmn/src/feeng/engine/fedialog.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/lang/language.h"
#include "core/ustr.h"

namespace {

// MSG_REPORT carries the dialog handle in p1 and the result code in p2 to the screen that opened
// the box. The two MODE values are sent as messages of their own by BTN1 and BTN3.
enum : int32_t {
    MSG_REPORT = 12,
    MSG_PRESSED = 31,
    MSG_SETSHAPE = 700,
    MSG_SETTEXT = 601,
    MODE_BTN1 = 10016,
    MODE_BTN3 = 10017,
    SOUND_PRIORITY = 2,
    TYPE_TEXT = 1,
    TYPE_BUTTON = 2,
    BUTTONS = 7,
    STYLE_TIMED = 6,
    STYLE_CHOICES = 11,
    STYLE_SHAPE = 21,
};
// CLEARHILITE drops the current hilite, NOLINES skips the text lines, SHAPE shows BUT1 when a
// shape was given, CHOICES uses the CTN objects, and KEEPSOUNDS leaves the previous box's sounds
// in place.
enum : uint8_t { CLEARHILITE = 0x1, NOLINES = 0x2, SHAPE = 0x4, CHOICES = 0x8, KEEPSOUNDS = 0x10 };

// Buttons BTN1 to BTN7 as bits 0 to 6.
enum : uint8_t { B1 = 0x01, B2 = 0x02, B3 = 0x04, B4 = 0x08, B5 = 0x10, B6 = 0x20 };

// One row describes how a style sets up the layout. Style 1, for example, shows BTN1 and BTN2 with
// texts 1108 and 1102 and hilites BTN1 first.
struct STYLE {
    int8_t style;
    // Bit b shows button b + 1; buttons without a bit are hidden.
    uint8_t shown;
    uint16_t captions[BUTTONS];  // 0: none
    // Indexed by the number given to play(), not by button: BTN1, BTN4 and BTN7 use 0, BTN3 and
    // BTN5 use 1, BTN2 and BTN6 use 2.
    int8_t sounds[3];
    int8_t first;  // button 1 to 7, 0 none, -1 the choice CTN1
    uint8_t flags;
};

// The styles; the last row is any other style.
const STYLE styles[] = {
    {0, B3, {0, 0, 1108}, {10, 5, 10}, 3, 0},
    {1, B1 | B2, {1108, 1102}, {5, 10, 0}, 1, 0},
    {2, B3, {0, 0, 1102}, {10, 0, 10}, 3, 0},
    {15, B3, {0, 0, 1102}, {10, 0, 10}, 3, 0},
    {16, B3, {0, 0, 1102}, {10, 0, 10}, 3, 0},
    {3, B3, {0, 0, 1120}, {10, 5, 10}, 3, 0},
    {4, B3, {0, 0, 1107}, {10, 0, 10}, 3, 0},
    {5, B1 | B2, {1120, 1107}, {5, 10, 0}, 1, 0},
    {25, B1 | B2, {1120, 1107}, {5, 10, 0}, 1, 0},
    {6, 0, {}, {10, 10, 10}, 0, CLEARHILITE},
    {7, B1 | B2, {1108, 1102}, {0, 10, 5}, 2, 0},
    {8, B1 | B2, {1120, 1107}, {5, 10, 0}, 2, 0},
    {9, 0, {}, {10, 10, 10}, 0, CLEARHILITE},
    {10, B1 | B2, {1116, 1102}, {5, 10, 0}, 1, 0},
    {11, 0, {}, {}, -1, CHOICES | KEEPSOUNDS},
    {12, B4 | B6, {0, 0, 0, 7387, 7388, 3104}, {5, 5, 0}, 6, NOLINES},
    {13, B4 | B5 | B6, {0, 0, 0, 7410, 6078, 3104}, {5, 5, 0}, 6, NOLINES},
    {14, B5 | B6, {0, 0, 0, 0, 0, 3104}, {5, 5, 0}, 6, NOLINES},
    {17, B4 | B5 | B6, {0, 0, 0, 7199, 7200, 3104}, {5, 5, 0}, 4, 0},
    {19, B6, {0, 0, 0, 7392, 7162, 3104, 7391}, {5, 5, 0}, 6, NOLINES},
    {20, B5 | B6, {}, {10, 5, 5}, 6, 0},
    {21, B3, {0, 0, 1108}, {10, 5, 10}, 3, SHAPE},
    {22, B4 | B5 | B6, {0, 0, 0, 7240, 7248, 3104}, {5, 5, 0}, 4, NOLINES},
    {23, B4 | B6, {0, 0, 0, 7241, 7248, 3104}, {5, 10, 0}, 4, NOLINES},
    {26, B4 | B5, {}, {5, 5, 10}, 4, NOLINES},
    {30, B1 | B2, {8075, 1102}, {5, 10, 0}, 2, 0},
    {31, B1 | B2, {8116, 1116}, {5, 10, 0}, 2, 0},
    {32, B1 | B2, {1104, 1116}, {5, 10, 0}, 1, 0},
    {33, B4 | B5 | B6, {0, 0, 0, 8115, 1104, 1116}, {5, 5, 0}, 4, 0},
    {34, B4 | B5 | B6, {0, 0, 0, 8115, 1103, 1116}, {5, 5, 0}, 4, 0},
    {35, B1 | B2, {1120, 1104}, {5, 10, 0}, 2, 0},
    {36, B1 | B2, {1103, 1116}, {5, 10, 0}, 1, 0},
    {-1, B1 | B2, {}, {}, 0, KEEPSOUNDS},
};

const STYLE &styleOf(int32_t style) {
    // The search stops at the -1 row, so that row must stay last and new styles go above it.
    const STYLE *row = styles;
    while (row->style != -1 && row->style != style) ++row;
    return *row;
}

// Styles whose unnamed box hilites BTN2 first.
bool swapsButtons(int32_t style) {
    // This list is separate from the first column of the styles table, so a new style may need an
    // entry in both.
    for (int32_t s : {2, 4, 7, 8, 15, 16, 30, 31, 32, 35, 36})
        if (s == style) return true;
    return false;
}

// The state of the one box that can be open. Opening another overwrites the return screen, handle
// and style, while both callbacks stay set until they are replaced.
struct {
    uint16_t lines[FEDIALOG_LINES + 1][FEDIALOG_LINELEN + 1];
    // Set when lines were supplied beforehand; the next setup() then keeps them and resets this.
    int32_t linesSet;
    FESCREENREC *returnScreen;
    int32_t style;
    uint32_t tickTime;
    int32_t timerOn;
    // Engine tick at which a timed box expires; tickTime is the duration it is computed from.
    uint32_t endTime;
    int32_t handle;
    // When set, it receives the result instead of the return screen.
    FEDIALOGFN callback;
    FEDIALOGTICKFN tickCallback;
    int32_t noDraw;
    // Raised by gotoBox(), used up by FEDIALOG_switchButtons().
    int32_t swap;
    int32_t sounds[3];
    uint32_t shapeId;
    // The name of the screen last initialised, which displayLines() looks up; shownName is the
    // name gotoBox() asked for.
    char boxName[FESCREEN_NAMELEN + 1];
    char shownName[FESCREEN_NAMELEN + 1];
} box;

const FEOBJID buttonIds[BUTTONS] = {FE_ID("BTN1"), FE_ID("BTN2"), FE_ID("BTN3"), FE_ID("BTN4"),
                                    FE_ID("BTN5"), FE_ID("BTN6"), FE_ID("BTN7")};
const FEOBJID lineIds[9] = {FE_ID("LIN1"), FE_ID("LIN2"), FE_ID("LIN3"), FE_ID("LIN4"), FE_ID("LIN5"),
                            FE_ID("LIN6"), FE_ID("LIN7"), FE_ID("LIN8"), FE_ID("LIN9")};

// size counts the terminator and must be at least 1; a longer name is cut and a null one becomes
// empty.
void copyName(char *dst, size_t size, const char *src) {
    if (!src) src = "";
    const size_t n = std::min(std::strlen(src), size - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

// A line of at most 100 characters, always terminated.
void setLine(int32_t index, const uint16_t *text) {
    if (index < 0 || index >= FEDIALOG_LINES) return;
    uint16_t *line = box.lines[index];
    int32_t n = 0;
    // A null text stores an empty line.
    for (; text && text[n] && n < FEDIALOG_LINELEN; ++n) line[n] = text[n];
    line[n] = 0;
}

void clearLines() { std::memset(box.lines, 0, sizeof box.lines); }

// The number of lines shown: the last non-empty one of lines 1 to 5, or 1.
int32_t lineCount() {
    for (int32_t k = FEDIALOG_LINES - 1; k >= 1; --k)
        if (box.lines[k][0]) return k + 1;
    return 1;
}

// The text style of the stay: 1 in the front end, 0 in a match.
void setTextStyle(FEOBJECT *o) {
    if (!o) return;
    const int8_t style = FEENGINE_isIngame() ? 0 : 1;
    // The type tag decides which structure the object really is, so it must be checked before the
    // cast.
    if (o->type == TYPE_TEXT) reinterpret_cast<FEOBJ_TEXT *>(o)->font = style;
    if (o->type == TYPE_BUTTON) reinterpret_cast<FEOBJ_BUTTON *>(o)->font = style;
}

// Shared start of every box. It releases the hilite and input mode of the calling screen, then
// records what initScreen() and report() need later.
void setup(FESCREENREC *screen, int32_t style, uint32_t tickTime, int32_t handle, int32_t noDraw) {
    // Stops a timer left by an earlier box; initScreen() starts it again for the timed style.
    box.timerOn = 0;
    FEOBJ_sendMessage(FEOBJ_findHilitedObj(screen), FEMSG_UNHILITE, 0, 0);
    FESCREEN_resetInputMode(screen);
    // Must come before linesSet is reset below, or lines set beforehand would be lost.
    if (!box.linesSet) clearLines();
    box.returnScreen = screen;
    box.style = style;
    box.tickTime = tickTime;
    box.handle = handle;
    box.noDraw = noDraw;
    box.linesSet = 0;
    box.swap = 0;
}

void gotoBox(const char *name) {
    if (!name) {
        // Only an unnamed box asks for the swap; a caller that names its layout keeps that
        // layout's own initial hilite.
        if (swapsButtons(box.style)) box.swap = 1;
        name = "message";
    }
    copyName(box.shownName, sizeof box.shownName, name);
    FEENGINE_gotoScreen(name, 0);
}

// The layout for a box named name: "message2" for a "message" of four lines
// or more, in a match "pmover1" (style 0) or "pmover2".
const char *chooseBox(const char *name) {
    // The line count is read here, so the lines must already be stored. In the front end a null
    // name passes through, and gotoBox() then applies its default.
    if (name && !strcasecmp(name, "message") && lineCount() >= 4) return "message2";
    if (FEENGINE_isIngame()) return box.style != 0 ? "pmover2" : "pmover1";
    return name;
}

void displayLines() {
    FESCREENREC *screen = FESCREEN_findScreen(box.boxName);
    if (!screen) return;
    const int32_t count = lineCount();
    enum { L1, L2, L3, L4, L5, L6, L7, L8 };
    // Entry k names the object that takes text line k. Four lines go to LIN6, LIN1, LIN2 and LIN3,
    // and a single line goes to LIN2. Each table needs as many entries as its line count, because
    // the loop below reads that many.
    static const int8_t six[] = {L7, L6, L1, L2, L3, L8}, five[] = {L6, L1, L2, L3, L8}, four[] = {L6, L1, L2, L3},
                        three[] = {L1, L2, L3}, one[] = {L2}, twoMatch[] = {L3, L4}, twoOver[] = {L4, L5},
                        twoWide[] = {L6, L1}, twoNarrow[] = {L1, L5};
    const int8_t *chosen = one;
    switch (count) {
    case 6: chosen = six; break;
    case 5: chosen = five; break;
    case 4: chosen = four; break;
    case 3: chosen = three; break;
    case 2:
        // Two lines depend on the layout: pmover2 uses LIN4 and LIN5, other match boxes LIN3 and
        // LIN4. In the front end, having a LIN7 selects LIN6 and LIN1, otherwise LIN1 and LIN5.
        if (FEENGINE_isIngame())
            chosen = strcasecmp(box.boxName, "pmover2") ? twoMatch : twoOver;
        else
            chosen = FEOBJ_findObj(screen, lineIds[L7]) ? twoWide : twoNarrow;
        break;
    default: break;
    }
    // Hides all nine first so that objects this text does not use cannot show.
    for (FEOBJID id : lineIds) FESCREEN_sendMessage(screen, id, FEMSG_HIDE, 0, 0);
    for (int32_t k = 0; k < count; ++k) {
        FEOBJECT *o = FEOBJ_findObj(screen, lineIds[chosen[k]]);
        if (!o) continue;
        setTextStyle(o);
        FEOBJ_sendMessage(o, FEMSG_SHOW, 0, 0);
        FEOBJ_sendMessage(o, MSG_SETTEXT, FE_WORD(box.lines[k]), 0);
    }
}

// The choices of style 11: the title and three choices from lines 0 to 3,
// a choice of an empty line hidden.
void showChoices(FESCREENREC *screen) {
    static const FEOBJID ids[4] = {FE_ID("VIEW"), FE_ID("CTN1"), FE_ID("CTN2"), FE_ID("CTN3")};
    for (int32_t k = 0; k < 4; ++k) {
        FEOBJECT *o = FEOBJ_findObj(screen, ids[k]);
        if (!o) continue;
        // The title at k = 0 is shown even when empty.
        if (k > 0 && !box.lines[k][0]) {
            FEOBJ_sendMessage(o, FEMSG_HIDE, 0, 0);
            continue;
        }
        setTextStyle(o);
        FEOBJ_sendMessage(o, FEMSG_SHOW, 0, 0);
        FEOBJ_sendMessage(o, MSG_SETTEXT, FE_WORD(box.lines[k]), 0);
    }
}

// Applies the recorded style to the layout once its screen is set up. It depends on setup() and
// the lines having been stored before the screen change.
void initScreen(FESCREENREC *screen) {
    // Must precede displayLines(), which finds the screen by this name.
    copyName(box.boxName, sizeof box.boxName, screen->name);
    const STYLE &s = styleOf(box.style);
    // The rows with KEEPSOUNDS have no sounds of their own, so copying them would overwrite the
    // current ones with zeros.
    if (!(s.flags & KEEPSOUNDS))
        for (int32_t k = 0; k < 3; ++k) box.sounds[k] = s.sounds[k];
    const bool choices = (s.flags & CHOICES) != 0;
    // The choices style leaves BTN1 to BTN3 alone and hides the rest, since its row shows no
    // buttons.
    for (int32_t b = choices ? 3 : 0; b < BUTTONS; ++b) {
        FEOBJECT *o = FEOBJ_findObj(screen, buttonIds[b]);
        if (!o) continue;
        // BTN7 is always hidden here, even if its row has a caption for it.
        const bool shown = b < 6 && (s.shown & (1u << b));
        if (shown) setTextStyle(o);
        FEOBJ_sendMessage(o, shown ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
        // A caption of 0 keeps the text the button already has.
        if (s.captions[b]) FEOBJ_sendMessage(o, FEMSG_SETTEXTID, 0, s.captions[b]);
    }
    if (choices) showChoices(screen);
    if (box.style == STYLE_TIMED) {
        box.timerOn = 1;
        // Counted from the box's appearance, so time spent changing screens does not shorten it.
        box.endTime = FEENGINE_getTick() + box.tickTime;
    }
    if (!(s.flags & NOLINES)) displayLines();
    if (FEOBJECT *shape = FEOBJ_findObj(screen, FE_ID("BUT1"))) {
        if ((s.flags & SHAPE) && box.shapeId) {
            FEOBJ_sendMessage(shape, MSG_SETSHAPE, 0, box.shapeId);
            FEOBJ_sendMessage(shape, FEMSG_SHOW, 0, 0);
        } else {
            FEOBJ_sendMessage(shape, FEMSG_HIDE, 0, 0);
        }
    }
    if (box.noDraw) FESCREEN_messageProc(screen, FESMSG_NODRAW, 0, 1);
    // Comes before the hilite below, which it would otherwise remove.
    if (s.flags & CLEARHILITE) FESCREEN_unhilite();
    FEOBJID first = 0;
    // first counts from 1, so 3 selects buttonIds[2], BTN3. With 0 nothing is hilited here.
    if (s.first > 0) first = buttonIds[s.first - 1];
    if (s.first < 0) first = FE_ID("CTN1");
    if (first) FESCREEN_sendMessage(screen, first, FEMSG_HILITE, 0, 0);
}

// Closes the box and delivers its result, either to the callback or as MSG_REPORT to the return
// screen. The callback gets only the code; it can ask for the handle with
// FEDIALOG_getDialogHandle().
void report(int32_t code) {
    FEENGINE_gotoScreen(nullptr, 0);
    if (box.callback) {
        // Carries out the requested screen change now, so the callback does not run while it is
        // still pending.
        FEENGINE_realGotoScreen();
        box.callback(code);
        return;
    }
    FESCREEN_messageProc(box.returnScreen, MSG_REPORT, static_cast<uint32_t>(box.handle), static_cast<uint32_t>(code));
}

void play(int32_t which) { FEOSND_play(nullptr, box.sounds[which], SOUND_PRIORITY); }

void pressed(const FEOBJECT *button) {
    if (!button) return;
    struct RESULT {
        FEOBJID id;
        int8_t sound;  // -1 none
        int32_t code;
    };
    // Sound index and result code for each object. BTN6 plays sounds[2] and reports 9; the choices
    // play nothing here and report 3, 4 and 5.
    static const RESULT results[] = {{FE_ID("BTN2"), 2, 0}, {FE_ID("BTN4"), 0, 7}, {FE_ID("BTN5"), 1, 8},
                                     {FE_ID("BTN6"), 2, 9}, {FE_ID("BTN7"), 0, 11}, {FE_ID("CTN1"), -1, 3},
                                     {FE_ID("CTN2"), -1, 4}, {FE_ID("CTN3"), -1, 5}};
    // BTN1 and BTN3 send a message instead of calling report(), so this function does not close
    // the box for them.
    if (button->id == FE_ID("BTN1")) {
        play(0);
        FEMESSAGE_sendMessage(0, MODE_BTN1, nullptr, 0);
        return;
    }
    if (button->id == FE_ID("BTN3")) {
        play(1);
        FEMESSAGE_sendMessage(0, MODE_BTN3, nullptr, 0);
        return;
    }
    for (const RESULT &r : results) {
        if (r.id != button->id) continue;
        if (r.sound >= 0) play(r.sound);
        report(r.code);
        return;
    }
}

void timerCheck(FESCREENREC *screen, int32_t message) {
    // The signed difference survives a wrap of the tick counter: tick 0x10 against end 0xFFFFFFF0
    // gives 32, which is past the end. On the end tick itself the difference is 0 and the box
    // stays.
    if (box.timerOn && static_cast<int32_t>(FEENGINE_getTick() - box.endTime) > 0) {
        box.timerOn = 0;  // reported once
        report(FEDIALOG_TIMED);
        return;
    }
    if (!box.tickCallback) return;
    // Asked on every check that does not time out; any value but FEDIALOG_TICKNONE closes the box
    // with that code.
    const int32_t r = box.tickCallback(screen, message);
    if (r != FEDIALOG_TICKNONE) report(r);
}

}  // namespace

void FEDIALOG_messageBoxScreen(FESCREENREC *screen, const uint16_t *text, int32_t style, uint32_t tickTime,
                               int32_t handle, const char *boxName, int32_t noDraw) {
    box.shapeId = 0;
    setup(screen, style, tickTime, handle, noDraw);
    // The order matters: setup() may clear the lines, and chooseBox() needs both the split lines
    // and the recorded style.
    FEDIALOG_splitLines(text);
    gotoBox(chooseBox(boxName));
}

// Takes lines that are already divided and uses boxName as given, so a long text does not switch
// to "message2".
void FEDIALOG_messageBoxScreenSetLines(FESCREENREC *screen, const uint16_t *const *lines, int32_t style,
                                       uint32_t tickTime, int32_t handle, const char *boxName, int32_t noDraw) {
    box.shapeId = 0;
    setup(screen, style, tickTime, handle, noDraw);
    // A given array must hold FEDIALOG_LINES entries, as every one is read; null entries, or a
    // null array, give empty lines.
    for (int32_t k = 0; k < FEDIALOG_LINES; ++k) setLine(k, lines ? lines[k] : nullptr);
    gotoBox(boxName);
}

void FEDIALOG_messageBoxScreenSetPointers(FESCREENREC *screen, const uint16_t *line0, const uint16_t *line1,
                                          const uint16_t *line2, int32_t style, uint32_t tickTime, int32_t handle,
                                          const char *boxName, int32_t noDraw) {
    // The entries after line2 are null and come out as empty lines.
    const uint16_t *lines[FEDIALOG_LINES] = {line0, line1, line2};
    FEDIALOG_messageBoxScreenSetLines(screen, lines, style, tickTime, handle, boxName, noDraw);
}

// The text argument is not used. The shape appears only with a style whose row has SHAPE, which is
// style 21.
void FEDIALOG_messageBoxScreenShape(FESCREENREC *screen, const uint16_t *, int32_t style, uint32_t tickTime,
                                    int32_t handle, const char *boxName, int32_t noDraw, uint32_t shapeId) {
    box.shapeId = shapeId;
    // Must be set before setup(), which would otherwise clear the lines.
    box.linesSet = 1;  // the lines stay as set before
    setup(screen, style, tickTime, handle, noDraw);
    const char *name = boxName;
    if (name && !strcasecmp(name, "message") && lineCount() >= 4) name = "message2";
    gotoBox(name);
}

void FEDIALOG_seasonPopUp(FESCREENREC *screen, const uint16_t *s1, const uint16_t *s2, const uint16_t *s3,
                          const uint16_t *s4, int32_t handle, const char *boxName) {
    // Passing the texts through "%s" keeps any percent sign in them from being read as a format.
    static const uint16_t format[] = {'%', 's', 0};
    static const uint16_t empty[] = {0};
    box.shapeId = 0;
    setup(screen, STYLE_CHOICES, 0, handle, 0);
    // s1 is the title and s2 to s4 are the choices; a null or empty choice is hidden by
    // showChoices().
    const uint16_t *given[4] = {s1, s2, s3, s4};
    for (int32_t k = 0; k < 4; ++k)
        USTR_snprintf(box.lines[k], FEDIALOG_LINELEN + 1, format, given[k] ? given[k] : empty);
    gotoBox(boxName);
}

void FEDIALOG_initQuitWin95MessageBoxScreen(FESCREENREC *screen, int32_t handle, const char *boxName) {
    const uint16_t *lines[FEDIALOG_LINES] = {LANGUAGE_getString(3107), LANGUAGE_getString(1014)};
    FEDIALOG_messageBoxScreenSetLines(screen, lines, 8, 0, handle, boxName, 0);
}

void FEDIALOG_initAreYouSureWantToQuitMessageBox(FESCREENREC *screen, int32_t handle) {
    const uint16_t *lines[FEDIALOG_LINES] = {LANGUAGE_getString(3112), LANGUAGE_getString(1014)};
    // With no box name, style 8 in the front end or a match also requests the swap that makes BTN2
    // the initial hilite.
    FEDIALOG_messageBoxScreenSetLines(screen, lines, 8, 0, handle, nullptr, 0);
}

void FEDIALOG_initAreYouSureMessageBox(FESCREENREC *screen, int32_t handle) {
    // Style 5 is not among the swapped styles, so BTN1 is hilited first, unlike in the quit box
    // above.
    FEDIALOG_messageBoxScreen(screen, LANGUAGE_getString(1014), 5, 0, handle, nullptr, 0);
}

void FEDIALOG_initUnsavedChangesMessageBox(FESCREENREC *screen, int32_t handle) {
    FEDIALOG_messageBoxScreen(screen, LANGUAGE_getString(6461), 5, 0, handle, nullptr, 0);
}

// Lines from count onward keep their old text. The openers that take text or an array overwrite
// every line, so lines set here are shown by FEDIALOG_messageBoxScreenShape.
void FEDIALOG_setLines(const uint16_t *const *lines, int32_t count) {
    if (!lines) return;
    for (int32_t k = 0; k < count && k < FEDIALOG_LINES; ++k) setLine(k, lines[k]);
    box.linesSet = 1;
}

void FEDIALOG_setLine(const uint16_t *text, int32_t index) {
    if (index < 0 || index >= FEDIALOG_LINES) return;
    setLine(index, text);
    box.linesSet = 1;
}

void FEDIALOG_setCallback(FEDIALOGFN function) { box.callback = function; }
void FEDIALOG_setTickCallback(FEDIALOGTICKFN function) { box.tickCallback = function; }
int32_t FEDIALOG_getDialogHandle() { return box.handle; }

void FEDIALOG_removeMessageBox() {
    enum { REMOVED = 2 };
    // Reports to the return screen before leaving, the reverse of report(), and does not call the
    // callback.
    FESCREEN_messageProc(box.returnScreen, MSG_REPORT, static_cast<uint32_t>(box.handle), REMOVED);
    FEENGINE_gotoScreen(nullptr, 0);
}

// Works once per request: swap is cleared so that a later screen keeps its own initial hilite.
void FEDIALOG_switchButtons(FESCREENREC *screen) {
    if (!box.swap || !screen) return;
    screen->initialHilite = FE_ID("BTN2");
    box.swap = 0;
}

void FEDIALOG_splitLines(const uint16_t *text) {
    const bool ingame = FEENGINE_isIngame() != 0;
    // The font must be chosen before splitting, because the line width of 250 or 380 is meant for
    // that font.
    FER_setFont(ingame ? 0 : 1);
    uint16_t *split[FEDIALOG_LINES] = {};
    int32_t count = 0;
    if (text) FESUB_splitText(text, &count, split, FEDIALOG_LINES, ingame ? 250.0f : 380.0f);
    clearLines();
    for (int32_t k = 0; k < count && k < FEDIALOG_LINES; ++k) setLine(k, split[k]);
    // Releases the pieces only after setLine() has copied them.
    FESUB_splitTextPurge(count, split);
}

void FEDIALOG_initMessageBox() {}
void FEDIALOG_purgeMessageBox() {}

// Returns the live storage, so the text changes when another box is opened. An invalid index gives
// the empty text.
const uint16_t *FEDIALOG_getLine(int32_t index) {
    static const uint16_t empty[1] = {0};
    return index >= 0 && index < FEDIALOG_LINES ? box.lines[index] : empty;
}
int32_t FEDIALOG_getStyle() { return box.style; }
const char *FEDIALOG_getBoxName() { return box.shownName; }

int32_t FESCREEN_MESSAGEBOX_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Only the low 16 bits identify the message; the default procedure also gets this reduced
    // value.
    const int32_t m = message & 0xFFFF;
    switch (m) {
    case FESMSG_MODESPECIFICS:
        // The style is applied before the default procedure sees the message.
        if (screen) initScreen(screen);
        break;
    case FESMSG_BUTTONUP:
        // A button release without one of these bits, or without a screen that has objects, ends
        // here and never reaches the default procedure.
        if (!(p2 & 0x7C040000u) || !screen || !screen->objects) return 1;
        break;
    case MSG_PRESSED:
        // p1 refers to the pressed object. The timer and tick callback are checked on a press as
        // well as on every tick.
        pressed(FE_PTR<const FEOBJECT>(p1));
        timerCheck(screen, m);
        break;
    case FESMSG_TICK: timerCheck(screen, m); break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, m, p1, p2);
    return 1;
}
