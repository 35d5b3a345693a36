// The fixtures screen; see ffixtures.h.
#include "cmn/src/fescrn/ffixtures.h"

#include <cstring>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// Shows the running competition's fixtures in a list widget, with a slider, cup icons and a
// current-fixture arrow kept in step with it. A refresh reads the record into buffer, then sets
// the entry count and topLine, from which the marks are drawn; the widget fetches its row texts
// through _setItemCB. Tab changes, MSG_REFRESH and a simulated match all go through refresh, while
// scrolling only moves topLine and redraws the marks. The row count must be known before the first
// refresh, as the first line and the slider range depend on it.
FEFIXTURSTATE fefixtur = {0, 2, 1};
int32_t totalNumOfEntrys = 0;
int32_t topLine = 0;

namespace {

enum : int32_t {
    MSG_SCROLLBAR = 22,
    MSG_REFRESH = 43,
    MSG_SETPICTURE = 700,
    LIST_UP = 1000,
    LIST_DOWN = 1001,
    LIST_ROWS = 1006,
    LIST_CAPACITY = 1009,
    LIST_SETITEM = 1010,
    LIST_TOPLINE = 1024,
    LIST_CALLBACK = 1042,
    LIST_ITEMS = 1043,
    LIST_SETTOP = 1051,
    BAR_UP = 1208,
    BAR_DOWN = 1209,
    SLIDER_POS = 1300,
    SLIDER_VALUE = 1301,
    SLIDER_MAX = 1303,
    SECOND_ACTION = 0x80000,
    FONT = 1,
    NAMECHARS = 48,
};

const FEOBJID tabIDs[] = {FE_ID("TA01"), FE_ID("TA02")};
const FEOBJID tabIconIDs[] = {FE_ID("TI00"), 0};
const int32_t tabTitles[] = {5261, 5222};
// Used in place of tabTitles in game modes 13 and 14; only the second title differs.
const int32_t tabTournTitles[] = {5261, 8869};
// Indexed by the zero-based month; the text ids do not follow calendar order, so they cannot be
// computed from it.
const int32_t yearMonthTextID[12] = {5352, 5351, 5355, 5348, 5356, 5354, 5353, 5349, 5359, 5358, 5357, 5350};
const FEOBJID keyObjects[] = {FE_ID("KEC0"), FE_ID("KEC1"), FE_ID("KEC2"), FE_ID("KEY1"), FE_ID("KEY2"),
                              FE_ID("KEY3")};

// The list record: a head and FEFIXTUR_ENTRIES entries.
union {
    TMFIXTURESINFO info;
    // Reserves the room for the entries that follow the head; info is the typed view of the same
    // bytes.
    uint8_t bytes[TMINFO_fixturesBytes(FEFIXTUR_ENTRIES)];
} buffer;
VZDBTEAM nameTeam;

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }
FEOBJECT *find(FESCREENREC *screen, FEOBJID id) { return screen ? FEOBJ_findObj(screen, id) : nullptr; }
// An object the screen lacks is skipped silently, so callers need not test for it.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p2 = 0) {
    if (FEOBJECT *o = find(screen, id)) FEOBJ_sendMessage(o, message, 0, p2);
}
void sendMode(int32_t message) { FEMESSAGE_sendMessage(0, message, nullptr, 0); }
bool isObject(uint32_t p1, FEOBJID id) {
    const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
    return o && o->id == id;
}
FEOBJID markId(const char *prefix, int32_t i) { return utilGetIdFromStrAndNum(prefix, i); }

bool seasonComplete() {
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    return status.seasonComplete != 0;
}

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

void showSimulate(FESCREENREC *screen) {
    const int32_t message = fefixtur.simulateAllowed ? FEMSG_SHOW : FEMSG_HIDE;
    send(screen, FE_ID("TBT1"), message);
    send(screen, FE_ID("BUTX"), message);
}

// Marks belong to visible rows, not to fixtures, so they must be redrawn whenever topLine changes.
// With topLine 5, row 0 stands for entry 5 and uses cup number 1 but arrow number 0: the two sets
// are numbered from different starts.
void drawMarks(FESCREENREC *screen) {
    const TMFIXTURESINFO &info = buffer.info;
    for (int32_t i = 0; i < FEFIXTUR_MARKS && i < fefixtur.visibleRows; ++i) {
        const int32_t entry = topLine + i;
        const FEOBJID cup = markId("CP", i + 1);
        // The bound is tested before the entry is read; rows below the last fixture get shape 0
        // and so a hidden icon.
        const FEOBJID shape = entry < totalNumOfEntrys ? FEFIXTUR_cupShape(info.entries[entry].competition) : 0;
        if (shape) {
            send(screen, cup, MSG_SETPICTURE, shape);
            send(screen, cup, FEMSG_SHOW);
        } else {
            send(screen, cup, FEMSG_HIDE);
        }
        send(screen, markId("SE", i), entry == info.current ? FEMSG_SHOW : FEMSG_HIDE);
    }
}

// Reads the list of the tab's kind; the count is the record's, within its
// capacity.
void refreshData(FESCREENREC *screen) {
    if (!TOURN_returningFromSimOverlay()) {
        FETM_tournamentUpdate(0);
        FETM_tournamentUpdate(0);
    }
    fefixtur.simulateAllowed = !seasonComplete() && !TOURN_disableSim() ? 1 : 0;
    // The second tab (1) asks for kind 0, all fixtures; the first asks for kind 2, the user teams'
    // fixtures.
    fefixtur.listKind = tabGetVisible() == 1 ? 0 : 2;
    // Clears the previous tab's entries, so a read that fills in nothing leaves a count of 0.
    std::memset(&buffer, 0, sizeof buffer);
    TOURN_getFixturesInfo(&buffer.info, FEFIXTUR_ENTRIES, fefixtur.listKind, 65535);
    // Rows are checked against totalNumOfEntrys alone before they index the entries, so it must
    // not exceed the buffer: a count of 1100 becomes 1024.
    totalNumOfEntrys = buffer.info.count > FEFIXTUR_ENTRIES ? int32_t{FEFIXTUR_ENTRIES} : int32_t{buffer.info.count};
    // Nor more than the list can hold.
    if (FEOBJECT *list = find(screen, FE_ID("LST1"))) {
        const int32_t most = FEOBJ_sendMessage(list, LIST_CAPACITY, 0, 0);
        // A negative answer sets no limit. With 300 fixtures and a list that holds 200, the total
        // becomes 200.
        if (most >= 0 && totalNumOfEntrys > most) totalNumOfEntrys = most;
    }
}

void refreshList(FESCREENREC *screen) {
    topLine = FEFIXTUR_firstLine(totalNumOfEntrys, fefixtur.visibleRows, buffer.info.current);
    if (FEOBJECT *list = find(screen, FE_ID("LST1"))) {
        // The flags lie beyond the common object header, so the type is checked before the cast.
        if (list->type == FEOBJTYPE_LISTWIDGET) reinterpret_cast<FEOBJ_LIST *>(list)->listFlags |= FEOLIST_SCROLLED;
        FEOBJ_sendMessage(list, LIST_ITEMS, 0, static_cast<uint32_t>(totalNumOfEntrys));
        FEOBJ_sendMessage(list, LIST_SETTOP, 0, static_cast<uint32_t>(topLine));
    }
    // The slider's value is a top line, not a fixture: 40 fixtures in 11 rows give a range of 29,
    // and 5 fixtures give 0.
    const int32_t range = totalNumOfEntrys - fefixtur.visibleRows;
    send(screen, FE_ID("SBR1"), SLIDER_MAX, static_cast<uint32_t>(range > 0 ? range : 0));
    send(screen, FE_ID("SBR1"), SLIDER_POS, static_cast<uint32_t>(topLine));
}

// The order matters: refreshList needs the count and current fixture read by refreshData,
// drawMarks needs the topLine set by refreshList, and showSimulate needs the simulateAllowed flag
// refreshData has just worked out.
void refresh(FESCREENREC *screen) {
    refreshData(screen);
    refreshList(screen);
    drawMarks(screen);
    showSimulate(screen);
}

// The tab index passed in is not needed, as refreshData asks tabGetVisible itself.
void tabChanged(FESCREENREC *screen, int32_t) { refresh(screen); }

// The text of a team at font 1: the long name, or the short one when the
// long is too wide; team 0 is not yet known.  A failed read keeps the
// previous team's name.
void teamName(uint16_t teamId, uint16_t *out) {
    if (teamId == 0) {
        USTR_snprintf(out, NAMECHARS, U(u"%s"), LANGUAGE_getString(FEFIXTUR_UNKNOWNTEAM));
        return;
    }
    VZDB_readTeam(&nameTeam, teamId, 0);
    // The font is global state: it is switched for the measurement only and put back, so other
    // text drawing is not affected.
    const int32_t previous = FER_getFont();
    FER_setFont(FONT);
    float width = 0;
    FER_getTextRect(nameTeam.longName, nullptr, nullptr, &width, nullptr);
    FER_setFont(previous);
    // A long name exactly 125 wide is still used; anything wider gives way to mediumName.
    USTR_snprintf(out, NAMECHARS, U(u"%s"), width > static_cast<float>(FEFIXTUR_NAMEWIDTH) ? nameTeam.mediumName : nameTeam.longName);
}

void scrollTo(FESCREENREC *screen, int32_t position) {
    // Each step moves the list one line; a list that stops moving ends it.
    for (int32_t guard = 0; guard <= totalNumOfEntrys && topLine != position; ++guard) {
        const int32_t before = topLine;
        FEFIXTUR_remoteScrollList(screen, position > topLine ? 1 : -1);
        if (topLine == before) break;
    }
    drawMarks(screen);
}

}  // namespace

const TMFIXTURESINFO *FEFIXTUR_record() { return &buffer.info; }

// Puts the current fixture near the middle, or shows the last page when fewer than rows entries
// remain from it on. For 40 fixtures and 11 rows, current 20 gives 20 - 5 = 15, and current 35
// leaves 5 entries, so 40 - 11 = 29. A list shorter than the page, say 5 fixtures, would give -6
// and is raised to 0.
int32_t FEFIXTUR_firstLine(int32_t count, int32_t rows, int32_t current) {
    const int32_t fromCurrent = count - current;
    const int32_t line = rows > fromCurrent ? count - rows : current - rows / 2;
    return line < 0 ? 0 : line;
}

// The shape numbers do not follow the competition index: 1 gives "CUP3". A result of 0 makes
// drawMarks hide the icon.
FEOBJID FEFIXTUR_cupShape(int32_t competition) {
    switch (competition) {
    case 1: return FE_ID("CUP3");
    case 2: return FE_ID("CUP1");
    case 3: return FE_ID("CUP2");
    default: return 0;
    }
}

void FEFIXTUR_formatRow(const FEOBJ_LIST *list, int32_t row, uint16_t *out) {
    // Emptied first, so a row outside the record yields an empty text rather than old contents.
    out[0] = 0;
    if (row < 0 || row >= totalNumOfEntrys) return;
    const TMFIXTUREENTRY &e = buffer.info.entries[row];
    // The remainder keeps the table index below 12 for a month number that is too large.
    const uint16_t *month = LANGUAGE_getString(yearMonthTextID[e.month % 12]);
    uint16_t homeScore[8], awayScore[8];
    if (e.played) {
        USTR_snprintf(homeScore, 8, U(u"%d"), e.homeGoals);
        USTR_snprintf(awayScore, 8, U(u"%d"), e.awayGoals);
    } else {
        USTR_snprintf(homeScore, 8, U(u"-"));
        USTR_snprintf(awayScore, 8, U(u"-"));
    }
    uint16_t home[NAMECHARS], away[NAMECHARS];
    teamName(e.homeTeam, home);
    teamName(e.awayTeam, away);
    // The current fixture, else an unplayed one, else a user team's, else
    // a played one.
    int c = 0;
    // Without a list there are no colours to take, and the row is written with colour 0.
    if (list) {
        if (row == buffer.info.current)
            c = list->currentColour;
        else if (!e.played)
            c = list->normalColour;
        else if (e.homeIsUser || e.awayIsUser)
            c = list->markedColour;
        else
            c = list->unavailableColour;
    }
    // Day and month are stored from 0 and the year is an offset from 2: stored day 0, month 7,
    // year 0 becomes 1, 8 and "02".
    const int day = e.day + 1, monthNumber = e.month + 1, year = e.year + 2;
    const int32_t n = FEFIXTUR_ROWCHARS;
    // The language decides only how the date is written; the fields after it keep the same order
    // in all cases. Day 1, month 8, year 2 reads " 1. <month>  '02" in language 3, "8/1  '02" in
    // 12 and "'02  8/1" in 11. The argument order changes with the format, so the two must be
    // edited together. The colour tag is repeated in each filled field.
    switch (OPTIONS_getCurrActiveOptions()->TextLanguage) {
    case 3:
        USTR_snprintf(out, n, U(u"{c%d}%2d. %s  '%02d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, day, month, year, c, home, c,
                      homeScore, awayScore, c, away);
        break;
    case 0:
    case 9:
    case 10:
        USTR_snprintf(out, n, U(u"{c%d}%s %2d  '%02d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, month, day, year, c, home, c,
                      homeScore, awayScore, c, away);
        break;
    case 12:
        USTR_snprintf(out, n, U(u"{c%d}%d/%d  '%02d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, monthNumber, day, year, c, home,
                      c, homeScore, awayScore, c, away);
        break;
    case 2:
        USTR_snprintf(out, n, U(u"{c%d}%2d %s  %02d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, day, month, year, c, home, c,
                      homeScore, awayScore, c, away);
        break;
    case 11:
        USTR_snprintf(out, n, U(u"{c%d}'%02d  %d/%d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, year, monthNumber, day, c, home,
                      c, homeScore, awayScore, c, away);
        break;
    default:
        USTR_snprintf(out, n, U(u"{c%d}%2d %s  '%02d;;{c%d}%s;{c%d}%s-%s;{c%d}%s"), c, day, month, year, c, home, c,
                      homeScore, awayScore, c, away);
        break;
    }
}

void _setItemCB(FEOBJ_LIST *list, int32_t row) {
    // One static buffer serves all rows: it outlives this call, but its text lasts only until the
    // next row is formatted.
    static uint16_t text[FEFIXTUR_ROWCHARS];
    FEFIXTUR_formatRow(list, row, text);
    if (list) FEOBJ_sendMessage(&list->h, LIST_SETITEM, FE_WORD(text), static_cast<uint32_t>(row));
}

void FEFIXTUR_remoteScrollList(FESCREENREC *screen, int32_t direction) {
    FEOBJECT *list = find(screen, FE_ID("LST1"));
    if (!list) return;
    FEOBJ_sendMessage(list, direction > 0 ? LIST_DOWN : LIST_UP, 0, 0);
    // Read back from the list instead of counted here, so a list that cannot move further leaves
    // topLine unchanged; scrollTo relies on that to stop.
    topLine = FEOBJ_sendMessage(list, LIST_TOPLINE, 0, 0);
}

// Asks the list itself and leaves topLine alone; a screen without the list answers 0.
int32_t FEFIXTUR_topListLine(FESCREENREC *screen) {
    FEOBJECT *list = find(screen, FE_ID("LST1"));
    return list ? FEOBJ_sendMessage(list, LIST_TOPLINE, 0, 0) : 0;
}

int32_t FEFIXTUR_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        fefixtur.visibleRows = 1;
        fefixtur.simulateAllowed = seasonComplete() ? 0 : 1;
        showSimulate(screen);
        if (FEOBJECT *list = find(screen, FE_ID("LST1"))) {
            const int32_t rows = FEOBJ_sendMessage(list, LIST_ROWS, 0, 0);
            // Kept at 1 or more, as this count sets the page size for FEFIXTUR_firstLine, the
            // slider range and the marks.
            fefixtur.visibleRows = rows > 0 ? rows : 1;
            FEOBJ_sendMessage(list, LIST_CALLBACK, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(_setItemCB)),
                              0);
        }
        const int32_t mode = internalMode();
        // The tabs are given tabChanged only after the row count and row callback are in place,
        // because a refresh needs both.
        tabInit(screen, 2, 1, tabIDs, mode == 13 || mode == 14 ? tabTournTitles : tabTitles, tabIconIDs, tabChanged);
        if (mode == 13 || mode == 14 || mode == 37 || mode == 38)
            for (FEOBJID id : keyObjects) send(screen, id, FEMSG_HIDE);
        tabSetVisible(screen, 0);
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        break;
    }
    case MSG_REFRESH: refresh(screen); break;
    case MSG_SCROLLBAR: {
        FEOBJECT *bar = find(screen, FE_ID("SBR1"));
        // A p1 of 0 is an arrow step, with the direction in p2, and the slider is moved here by
        // one within 0 to range. Otherwise p1 is the slider itself. Either way the slider's value
        // is then read back and the list follows it, so the slider decides the position.
        if (p1 == 0) {
            if (bar) {
                const int32_t value = FEOBJ_sendMessage(bar, SLIDER_VALUE, 0, 0);
                const int32_t range = totalNumOfEntrys - fefixtur.visibleRows > 0 ? totalNumOfEntrys -
                                                                                        fefixtur.visibleRows
                                                                                  : 0;
                if (p2 == BAR_UP && value > 0) FEOBJ_sendMessage(bar, SLIDER_POS, 0, static_cast<uint32_t>(value - 1));
                if (p2 == BAR_DOWN && value < range)
                    FEOBJ_sendMessage(bar, SLIDER_POS, 0, static_cast<uint32_t>(value + 1));
            }
        } else {
            bar = FE_PTR<FEOBJECT>(p1);
        }
        if (bar) scrollTo(screen, FEOBJ_sendMessage(bar, SLIDER_VALUE, 0, 0));
        break;
    }
    case 1304:
    case 1305:
        // p1 holds the address of the answer; with none given the query is left alone.
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        break;
    case FESMSG_CONSOLEACT:
        if (isObject(p1, FE_ID("TBT1"))) {
            // Only a forfeit check of 1 settles the match here; any other result moves the flow
            // forward. The refresh comes after the simulation, so the fixtures are read again
            // before the season dialog opens.
            if (FORFIT_forfitCheck() == 1) {
                FETM_tournamentUpdate(0);
                TOURN_simulateUserMatch();
                refresh(screen);
                FETM_launchSeasonDialog();
            } else {
                sendMode(FEMODE_FORWARD);
            }
        }
        break;
    case FESMSG_BUTTONUP:
        // The same step forward from a button instead of the on-screen object, refused once the
        // season is complete.
        if ((p2 & SECOND_ACTION) && !seasonComplete()) sendMode(FEMODE_FORWARD);
        break;
    case FESMSG_FORWARD: break;
    case FESMSG_BACK: sendMode(FEMODE_BACK); break;
    case FESMSG_TICK:
        scrollTextTick();
        AFLAG_tick(screen);
        break;
    case FESMSG_REMOVING:
        scrollTextUninit();
        tabUninit();
        AFLAG_purge(screen);
        break;
    default: break;
    }
    // Forward and back are kept from the default handler, since this screen answers them itself;
    // the tab code still receives every message.
    if (message != FESMSG_FORWARD && message != FESMSG_BACK) FESCREEN_defMessageProc(screen, message, p1, p2);
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

void FEFIXTUR_init() { FESCREEN_registerScreenMsgProc(14, 0, FEFIXTUR_messageProc); }
