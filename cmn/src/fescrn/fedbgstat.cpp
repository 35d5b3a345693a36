// The localisation statistics screen; see fedbgstat.h.
#include "cmn/src/fescrn/fedbgstat.h"

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/lang/language.h"
#include "core/locale.h"
#include "core/ustr.h"

namespace {

// HEADERLINES is the number of lines before the first string entry: version, date and two blank
// ones.
enum : int32_t {
    LIST_ADD = 1003,
    LIST_EMPTY = 1005,
    LIST_SETLINE = 1010,
    LIST_CALLBACK = 1042,
    LIST_LINES = 1043,
    STR_VERSION = 3,
    STR_DATE = 2,
    LINECHARS = 512,
    HEADERLINES = 4,
};

// Ids that have a string in the current language, in rising order. Reserved in setUp and released
// in removing; null when the reservation failed.
int32_t *pStringIDList = nullptr;
int32_t iNumStringIDs = 0;
// Despite its name, this is the text line shown in the top row of the list, moved by scroll.
int32_t lineCount = 0;
int32_t displayMode = 0;
FESCREENREC *gScreen = nullptr;
// Set when the visible lines change, so refresh sends them once and not on every tick.
bool redraw = false;

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }
// Gives the "%s" arguments an empty text in place of null.
const uint16_t *orEmpty(const uint16_t *t) {
    static const uint16_t empty[1] = {0};
    return t ? t : empty;
}

void setUp(FESCREENREC *screen) {
    gScreen = screen;
    lineCount = 0;
    displayMode = 0;
    iNumStringIDs = 0;
    // Reserved only when none is held, so a repeated set-up reuses the same memory.
    if (!pStringIDList)
        pStringIDList = static_cast<int32_t *>(FERES_reservememadr("dbgstats", DBGSTAT_MAXIDS * 4, 0));
    const void *strings = LANGUAGE_getCurrentStringFile();
    if (pStringIDList && strings)
        for (int32_t id = 1; id <= DBGSTAT_LASTID && iNumStringIDs < DBGSTAT_MAXIDS; ++id)
            if (LOCALE_getstr(strings, id)) pStringIDList[iNumStringIDs++] = id;
    FESCREEN_sendMessage(screen, FE_ID("SEL1"), LIST_ADD, FE_WORD(U(u"Localization")), 0);
    FESCREEN_sendMessage(screen, FE_ID("SEL1"), LIST_ADD, FE_WORD(U(u"Player database")), 0);
    const FEOBJID list = FE_ID("LIST");
    FESCREEN_sendMessage(screen, list, LIST_CALLBACK,
                         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&DBGSTAT_lineCallback)), 0);
    FESCREEN_sendMessage(screen, list, LIST_EMPTY, 0, 0);
    FESCREEN_sendMessage(screen, list, LIST_LINES, 0, DBGSTAT_LINES);
    redraw = true;
}

// The list draws no lines through its callback itself: the screen hands
// the visible lines over whenever they changed.
void refresh() {
    if (!redraw || !gScreen) return;
    // Cleared before the list is looked up, so a layout without "LIST" is not searched again on
    // every tick.
    redraw = false;
    auto *list = reinterpret_cast<FEOBJ_LIST *>(FEOBJ_findObj(gScreen, FE_ID("LIST")));
    if (!list) return;
    for (int32_t line = 0; line < DBGSTAT_LINES; ++line) DBGSTAT_lineCallback(list, line);
}

// Moves by a whole page. Paging back stops at 0, and paging on stops at DBGSTAT_MAXIDS, where
// lines beyond the ids found are drawn empty. Other objects change nothing and ask for no redraw.
void scroll(const FEOBJECT *object) {
    if (!object) return;
    if (object->id == FE_ID("AD01")) lineCount = lineCount + DBGSTAT_LINES > DBGSTAT_MAXIDS ? DBGSTAT_MAXIDS : lineCount + DBGSTAT_LINES;
    else if (object->id == FE_ID("AU01")) lineCount = lineCount < DBGSTAT_LINES ? 0 : lineCount - DBGSTAT_LINES;
    else return;
    redraw = true;
}

void removing() {
    if (pStringIDList) FERES_purgememadr(pStringIDList);
    // Null makes the next setUp reserve afresh; the cleared gScreen below stops refresh until
    // then.
    pStringIDList = nullptr;
    iNumStringIDs = 0;
    gScreen = nullptr;
}

}  // namespace

bool DBGSTAT_lineText(int32_t n, uint16_t *out, int32_t capacity) {
    if (!out || capacity < 1) return false;
    out[0] = 0;
    // A line outside the list counts as success with empty text, so rows past the end are
    // overwritten and not left with old text.
    if (n < 0 || n >= iNumStringIDs) return true;
    int32_t written = 0;
    if (n == 0) written = USTR_snprintf(out, capacity, U(u"Text Database version %s"), orEmpty(LANGUAGE_getString(STR_VERSION)));
    else if (n == 1) written = USTR_snprintf(out, capacity, U(u"Process date %s"), orEmpty(LANGUAGE_getString(STR_DATE)));
    else if (n < HEADERLINES) written = USTR_snprintf(out, capacity, U(u" "));
    else {
        const int32_t id = pStringIDList ? pStringIDList[n - (HEADERLINES - 1)] : 0;
        written = USTR_snprintf(out, capacity, U(u"%i - %s"), static_cast<int>(id), orEmpty(LANGUAGE_getString(id)));
    }
    // False when formatting failed or the text did not fit in capacity.
    return written >= 0 && written < capacity;
}

void DBGSTAT_lineCallback(FEOBJ_LIST *list, int32_t line) {
    // line is the row in the visible window, from 0 to DBGSTAT_LINES - 1; adding lineCount gives
    // the line of the whole text.
    if (displayMode != 0 || !list || line < 0 || line >= DBGSTAT_LINES) return;
    uint16_t text[LINECHARS];
    DBGSTAT_lineText(lineCount + line, text, LINECHARS);
    FEOBJ_sendMessage(&list->h, LIST_SETLINE, FE_WORD(text), static_cast<uint32_t>(line));
}

int32_t DBGSTAT_numStringIDs() { return iNumStringIDs; }
int32_t DBGSTAT_lineCount() { return lineCount; }

void FESCREEN_DBGSTAT_init() { FESCREEN_registerScreenMsgProc(49, 0, FESCREEN_DBGSTAT_messageProc); }

// Every message also goes to the default handler after the work here, so on removal the id list is
// released first.
int32_t FESCREEN_DBGSTAT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); break;
    case FESMSG_TICK: refresh(); break;
    case FESMSG_CONSOLEACT: scroll(FE_PTR<const FEOBJECT>(p1)); break;
    case FESMSG_REMOVING: removing(); break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}
