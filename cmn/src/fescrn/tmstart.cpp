// The starting line-up page; see tmstart.h.
#include "cmn/src/fescrn/tmstart.h"

#include "cmn/src/ai/lineup.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/ustr.h"

namespace {

// Both types are 16 bits wide; the cast only lets u"" literals go to the functions that take
// uint16_t text.
const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

enum : int32_t {
    PAGE_LINEUP = 34,
    STARTER_ROWS = 11,
    READ_APPLYSUBS = 2,
    MODE_KEEPER = 10016,
    MODE_NOSUBS = 10017,
    MODE_RESETALL = 10018,
    TAB_LINEUP = 0,
    MSG_SHOW = 272,
    MSG_HIDE = 273,
    MSG_SETTEXT = 601,
    MSG_PICTURE = 700,
    MSG_RECTCOLOUR = 515,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_SELECT = 1011,
    LIST_CURRENT = 1012,
    LIST_TOPROW = 1024,
    LIST_SETTOPROW = 1051,
    NAME_CHARS = 30,
    LINE_CHARS = 160,
    SOUND_PICK = 2,
};

enum : uint32_t {
    BUTTON_RESET = 0x80000,
    BOX_GREY = 0x80ABABABu,
    BOX_STARTER = 0x80375B7Eu,
    BOX_SUBSTITUTE = 0x8024D1CFu,
    BOX_RESERVE = 0x80A7D1CFu,
};

// The marks that bar a player inside and outside a match. Injuries are left out, because an
// injured player may still be exchanged during a match.
constexpr uint32_t MARKED = TLSTATUS_SUSPENDED | TLSTATUS_UNAVAILABLE;

const FEOBJID PLYR = FE_ID("PLYR");

// Set while startup selects the tab, so that a forward message raised by that selection does not
// leave the page at once.
int32_t bIgnoreForward;
// The first chosen row (-1: none) and the rows the page marks unavailable.
int32_t firstRow = -1;
// Filled by markRows and indexed by list row, like the widget's entries.
bool unavailable[TEAMLIST_MAXPLAYERS];

void emptyTable(int32_t table) {
    DBLIST &list = DBLists[table];
    if (list.count <= 0) return;
    VZDB_clearListNodes(&list);
    VZDB_clearUndo(&list);
}

bool inMatch() { return TMMENU_isInGame() != 0; }
FEOBJID idOf(uint32_t p1) { return p1 ? FE_PTR<const FEOBJECT>(p1)->id : 0; }
// An object the screen does not have gives 0, so a missing list reads as row 0 and optional
// objects need no test by the caller.
int32_t send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    return FEOBJ_findObj(screen, id) ? FESCREEN_sendMessage(screen, id, message, p1, p2) : 0;
}

// The visit's list widget, made by the first visit of the page: only the
// edited team, its players in line-up order.
TEAMLIST *visitList(FESCREENREC *screen) {
    TEAMLIST *widget = TMMENU_getTeamList();
    if (widget) {
        TEAMLIST_enterScreen(screen, widget);
        return widget;
    }
    // No list ids are passed, since the page fills its list itself and needs only the entries. The
    // widget belongs to the visit and is freed by TMMENU_exitTeamManagementScreen; it is null when
    // the reservation fails.
    widget = TEAMLIST_init(screen, 0, 0, 0, TMMENU_getSelectedLeague(), TMMENU_getSelectedTeam(), 1, 1, -1.0f,
                           nullptr);
    TMMENU_setTeamList(widget);
    return widget;
}

// The most serious mark wins: long-term injury, injury, suspension or unavailability, and only
// then the player's group. Inside a match most of these have other texts.
const uint16_t *statusText(const TEAMLISTPLAYER &p) {
    const bool match = inMatch();
    if (p.status & TLSTATUS_LONGTERM) return LANGUAGE_getString(7274);
    if (p.status & TLSTATUS_INJURED) return LANGUAGE_getString(match ? 8973 : 7273);
    if (p.status & MARKED) return LANGUAGE_getString(match ? 5034 : 5035);
    static const int32_t byGroup[2][3] = {{5030, 107, 5027}, {5023, 5033, 6067}};
    const int32_t group = p.group >= TLGROUP_STARTER && p.group <= TLGROUP_RESERVE ? p.group : TLGROUP_RESERVE;
    return LANGUAGE_getString(byGroup[match ? 1 : 0][group]);
}

void markRows(TEAMLIST *widget) {
    const uint32_t team = static_cast<uint32_t>(TMMENU_getSelectedTeam());
    // Runs over all 40 rows, so that rows past the last player are cleared of marks from a longer
    // list.
    for (int32_t r = 0; r < TEAMLIST_MAXPLAYERS; ++r) {
        const TEAMLISTPLAYER *p = r < TEAMLIST_getNumPlayers(widget) ? TEAMLIST_getPlayer(widget, r) : nullptr;
        unavailable[r] = p && TMSTART_rowUnavailable(p->status, p->group,
                                                     VZDB_hasPlayerSubbed(p->player.playerId, team));
    }
}

// Rebuilds the list from the database and keeps the highlight and scroll position where they were.
void fillRows(FESCREENREC *screen, TEAMLIST *widget) {
    if (!FEOBJ_findObj(screen, PLYR)) return;
    // Both must be read before the list is cleared below.
    const int32_t row = send(screen, PLYR, LIST_CURRENT), top = send(screen, PLYR, LIST_TOPROW);
    TEAMLIST_fillPlayers(widget, TMMENU_getSelectedTeam());
    markRows(widget);
    static VZDBMANAGE manage;
    VZDB_readManage(&manage, static_cast<uint32_t>(TMMENU_getSelectedTeam()), READ_APPLYSUBS);
    send(screen, PLYR, LIST_CLEAR);
    const int32_t count = TEAMLIST_getNumPlayers(widget);
    uint16_t line[LINE_CHARS], shirt[8], name[48];
    for (int32_t r = 0; r < count; ++r) {
        const TEAMLISTPLAYER &p = *TEAMLIST_getPlayer(widget, r);
        shirt[0] = 0;
        const VZDBSLOT *slot = VZDB_getPlayerPositionDef(&manage, p.player.playerId);
        // The chosen row shows no number, since rowMarks puts its arrow there; a player without a
        // slot in the record shows none either.
        if (slot && r != firstRow) USTR_snprintf(shirt, 8, U(u"%i"), static_cast<int>(slot->shirt));
        if (inMatch()) USTR_snprintf(name, NAME_CHARS + 1, U(u"%s"), p.player.shortName);
        else getPlayerNameFit(&p.player, NAME_CHARS, name);
        // The list splits a row at the semicolons into shirt, name, position, status and rating,
        // so the order here is the order of the columns.
        USTR_snprintf(line, LINE_CHARS, U(u"%s;%s;%s;%s;%d"), shirt, name, getPositionName(p.position),
                      statusText(p), static_cast<int>(p.player.rating));
        send(screen, PLYR, LIST_ADD, FE_WORD(line));
    }
    if (count > 0) {
        send(screen, PLYR, LIST_SETTOPROW, static_cast<uint32_t>(top > 0 ? top : 0));
        // If the list has become shorter than the old row, the highlight goes to the top row.
        send(screen, PLYR, LIST_SELECT, 0, static_cast<uint32_t>(row > 0 && row < count ? row : 0));
    }
}

// The colour boxes and the chosen row's arrow beside the visible rows.
void rowMarks(FESCREENREC *screen, TEAMLIST *widget) {
    const int32_t top = send(screen, PLYR, LIST_TOPROW);
    for (int32_t v = 0; v < STARTER_ROWS; ++v) {
        const int32_t r = top + v;
        const TEAMLISTPLAYER *p = r < TEAMLIST_getNumPlayers(widget) ? TEAMLIST_getPlayer(widget, r) : nullptr;
        const FEOBJID box = utilGetIdFromStrAndNum("ST", v + 1);
        if (p) {
            send(screen, box, MSG_RECTCOLOUR, 0, TMSTART_boxColour(p->status, p->group));
            send(screen, box, MSG_SHOW);
        } else {
            send(screen, box, MSG_HIDE);
        }
        send(screen, utilGetIdFromStrAndNum("SE", v), r == firstRow ? MSG_SHOW : MSG_HIDE);
        // The card and injury marks, as the kick-takers page shows them.
        const TMKICKICONS icons = p ? TMSTART_rowIcons(p->status, p->yellow, p->red) : TMKICKICONS{};
        const FEOBJID marks[2] = {utilGetIdFromStrAndNum("CR", v + 1), utilGetIdFromStrAndNum("CD", v + 1)};
        const FEOBJID shapes[2] = {icons.cr, icons.cd};
        for (int32_t k = 0; k < 2; ++k) {
            // The shape is set before the icon is shown, so an old picture never appears beside a
            // new player.
            if (shapes[k]) send(screen, marks[k], MSG_PICTURE, 0, shapes[k]);
            send(screen, marks[k], shapes[k] ? MSG_SHOW : MSG_HIDE);
        }
    }
}

// Only outside a match, in game mode 0, and when at least one edited line-up or transfer exists to
// be undone.
bool resetOffered() {
    return !inMatch() && OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 0 &&
           (DBLists[DB_TEAMMANAGE].count > 0 || DBLists[DB_TRANSFER].count > 0);
}

void showReset(FESCREENREC *screen) { send(screen, FE_ID("BUTX"), resetOffered() ? MSG_SHOW : MSG_HIDE); }

void refresh(FESCREENREC *screen) {
    TEAMLIST *widget = TMMENU_getTeamList();
    if (!widget) return;
    fillRows(screen, widget);
    rowMarks(screen, widget);
    showReset(screen);
}

void startPage(FESCREENREC *screen) {
    const int32_t team = TMMENU_getSelectedTeam();
    // The edit buffer writes the swaps: it must hold the edited team even
    // when this page comes before the kick-takers page.
    TMFORM_setTeam(team);
    firstRow = -1;
    static VZDBTEAM record;
    record = VZDBTEAM{};
    VZDB_readTeam(&record, static_cast<uint32_t>(team), READ_APPLYSUBS);
    // The name is fitted to the text object that will show it, which is why the object is looked
    // up as well.
    send(screen, FE_ID("TMNM"), MSG_SETTEXT, FE_WORD(getTeamNameFit(FEOBJ_findObj(screen, FE_ID("TMNM")), &record)));
    if (TEAMLIST *widget = visitList(screen)) {
        fillRows(screen, widget);
        // fillRows restores the old position, but a newly opened page begins at the first player.
        send(screen, PLYR, LIST_SETTOPROW, 0);
        send(screen, PLYR, LIST_SELECT, 0, 0);
        rowMarks(screen, widget);
    }
    showReset(screen);
}

// Acts on the highlighted row by the rules of TMSTART_pickResult. A refused row leaves an earlier
// choice standing, and the sound and redraw follow for every result.
void pick(FESCREENREC *screen) {
    TEAMLIST *widget = TMMENU_getTeamList();
    if (!widget) return;
    const int32_t row = send(screen, PLYR, LIST_CURRENT), count = TEAMLIST_getNumPlayers(widget);
    if (row < 0 || row >= count) return;
    const TEAMLISTPLAYER *first = firstRow >= 0 ? TEAMLIST_getPlayer(widget, firstRow) : nullptr;
    const TEAMLISTPLAYER *second = TEAMLIST_getPlayer(widget, row);
    const int32_t result =
        TMSTART_pickResult(inMatch(), firstRow, first ? first->status : 0, first ? unavailable[firstRow] : false,
                           row, second->status, unavailable[row]);
    if (result == TMSTART_PICKFIRST) {
        firstRow = row;
    } else if (result == TMSTART_PICKSWAP) {
        const int32_t a = firstRow;
        // The choice is dropped before the exchange, so it is gone even when the exchange is
        // refused.
        firstRow = -1;
        TMSTART_swapPlayers(a, row);
    } else if (result == TMSTART_PICKDROP) {
        firstRow = -1;
    }
    FEOSND_play(FEOBJ_findObj(screen, PLYR), SOUND_PICK, 0);
    // TMSTART_swapPlayers changes the stored line-up but not the widget's entries; they are read
    // again here.
    refresh(screen);
}

}  // namespace

uint32_t TMSTART_boxColour(uint32_t status, int32_t group) {
    // Grey covers suspension, unavailability and long-term injury; a short injury keeps the colour
    // of the group.
    if (status & (MARKED | TLSTATUS_LONGTERM)) return BOX_GREY;
    if (group == TLGROUP_STARTER) return BOX_STARTER;
    return group == TLGROUP_SUBSTITUTE ? BOX_SUBSTITUTE : BOX_RESERVE;
}

int32_t TMSTART_rowUnavailable(uint32_t status, int32_t group, int32_t inSubRequest) {
    // A substitute is also barred once a requested substitution names him; for the other groups
    // such a request has no effect here.
    return (status & MARKED) || (group == TLGROUP_SUBSTITUTE && inSubRequest) ? 1 : 0;
}

// Decides what pressing on a row does, without changing anything. The caller passes -1 as the
// first row while nobody is chosen.
int32_t TMSTART_pickResult(int32_t inMatchNow, int32_t firstRowNow, uint32_t firstStatus, int32_t firstUnavailable,
                           int32_t row, uint32_t status, int32_t rowUnavailable) {
    if (rowUnavailable) return TMSTART_PICKNONE;
    // Pressing the chosen row again gives it up. A first row of -1 never matches, as list rows
    // start at 0.
    if (row == firstRowNow) return TMSTART_PICKDROP;
    const uint32_t anyMark = TLSTATUS_SUSPENDED | TLSTATUS_INJURED | TLSTATUS_UNAVAILABLE;
    // As a first choice outside a match, any mark, even a short injury, is refused. Inside a match
    // an injured player can be chosen, so that he can be taken off.
    if (firstRowNow < 0) return !inMatchNow && (status & anyMark) ? TMSTART_PICKDROP : TMSTART_PICKFIRST;
    if (firstUnavailable) return TMSTART_PICKDROP;
    if (inMatchNow) {
        const bool starterA = firstRowNow < STARTER_ROWS, starterB = row < STARTER_ROWS;
        // Each player is judged by the row he would move to: with first row 13 and second row 4, a
        // mark on the first player drops the choice, because he would become a starter. Between
        // two rows from 11 on this test does not apply.
        if ((starterB && (firstStatus & MARKED)) || (starterA && (status & MARKED))) return TMSTART_PICKDROP;
    } else if ((firstStatus | status) & anyMark) {
        return TMSTART_PICKDROP;
    }
    return TMSTART_PICKSWAP;
}

// The page lists the edited team's players in line-up order (the starters,
// the substitutes, the reserves), each with his shirt number, name,
// position, status and rating beside a colour box of his group.  Cross
// chooses a player and, on a second player, exchanges the two (inside a
// match as a substitution); square offers to reset every team's edits; the
// tab strip, forward and back lead on as on the other pages.
int32_t FESCREEN_TMSTART_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // p1 points to an object only for some messages, so it is followed only where the message is
    // known to carry one.
    const FEOBJID console = message == FESMSG_CONSOLE ? idOf(p1) : 0;
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // The page contents come first and the tab strip after them; the default handling runs
        // last on the finished page.
        startPage(screen);
        tabInitIcons(screen);
        bIgnoreForward = 1;
        tabSetVisible(screen, TAB_LINEUP);
        bIgnoreForward = 0;
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    // The choice is a row number and means nothing once the page has gone.
    case FESMSG_REMOVING: firstRow = -1; break;
    case FESMSG_BUTTONUP:
        // The condition is tested again, because the button also arrives while its hint is hidden.
        if (p2 == BUTTON_RESET && resetOffered()) FEMESSAGE_sendMessage(0, MODE_RESETALL, nullptr, 0);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_CONSOLEACT:
        if (idOf(p1) == PLYR) pick(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case TMSTART_MSG_LISTMOVED:
        // Scrolling changes which players stand beside the fixed boxes, so only the marks are
        // redrawn and the list's text is left alone.
        if (idOf(p1) == PLYR)
            if (TEAMLIST *widget = TMMENU_getTeamList()) rowMarks(screen, widget);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_TICK:
        // The reset dialog empties the tables under the page.
        showReset(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
        // Forward and back are turned into mode messages and are not passed to the default
        // handling.
        if (!bIgnoreForward) FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        break;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); break;
    case FESMSG_CONSOLE:
        if (console == FE_ID("FRWD")) FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        else if (console == FE_ID("IBAC")) FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    // The tab strip sees every message, including those handled above.
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

void FESCREEN_TMSTART_init() { FESCREEN_registerScreenMsgProc(PAGE_LINEUP, 0, FESCREEN_TMSTART_messageProc); }

int32_t TMSTART_resetAllTeams() {
    emptyTable(DB_TEAMMANAGE);
    emptyTable(DB_TRANSFER);
    // With both tables emptied there is room for new records again, so a permission refused at
    // entry is given back.
    TMMENU_setManageRecordsSaved(1);
    return 1;
}

// Translates the widget's status bits into the state the kick-takers page uses, so both pages draw
// the same icons. The long-term bit counts only together with the injured bit. A suspension
// without a red card gives no card icon.
TMKICKICONS TMSTART_rowIcons(uint32_t status, uint32_t yellow, uint32_t red) {
    TMKICKSTATE state{};
    state.injured = (status & TLSTATUS_INJURED) != 0;
    state.longTerm = state.injured && (status & TLSTATUS_LONGTERM) != 0;
    state.booked = yellow != 0;
    state.sentOff = red != 0;
    return TMKICK_icons(state);
}

int32_t TMSTART_calcOverallFromPlayerID() { return 0; }
void TMSTART_setCaptain() {}

// Returns 0 when the exchange may go ahead, 1 when it is refused and 2 when no substitutions are
// left. The first two tests also name a dialog; a refusal by the database's query alone leaves
// message at 0.
int32_t TMSTART_swapAnswer(int32_t inMatch, int32_t codeA, int32_t codeB, int32_t rowA, int32_t rowB,
                           int32_t subsLeft, int32_t queryAllowed, int32_t *message) {
    *message = 0;
    // True when exactly one of the two holds the slot with code 0. Codes 0 and 5 in rows 0 and 4
    // stop here, while two outfield codes pass. Outside a match, rows from 11 on are exempt when
    // both players are there.
    if ((codeA == 0) != (codeB == 0) && (inMatch || rowA < STARTER_ROWS || rowB < STARTER_ROWS)) {
        *message = MODE_KEEPER;
        return 1;
    }
    // Two starters can still change places with no substitutions left, since both codes lie below
    // DBMANAGE_BENCH.
    if (inMatch && subsLeft <= 0 && (codeA >= DBMANAGE_BENCH || codeB >= DBMANAGE_BENCH)) {
        *message = MODE_NOSUBS;
        return 2;
    }
    return queryAllowed ? 0 : 1;
}

// Exchanges the players of two list rows if the rules allow it and returns the answer; only 0
// means that the line-up was changed. Missing widgets, rows or slots count as refused and open no
// dialog.
int32_t TMSTART_swapPlayers(int32_t rowA, int32_t rowB) {
    TEAMLIST *widget = TMMENU_getTeamList();
    if (!widget) return 1;
    TEAMLISTPLAYER *a = TEAMLIST_getPlayer(widget, rowA), *b = TEAMLIST_getPlayer(widget, rowB);
    // TEAMLIST_getPlayer accepts any index below 40, so rows past the last player have to be
    // caught here.
    if (!a || !b || rowA >= TEAMLIST_getNumPlayers(widget) || rowB >= TEAMLIST_getNumPlayers(widget)) return 1;
    int32_t team = 0;
    TEAMLIST_getSelectedID(widget, nullptr, &team);
    // The exchange works with player ids, not rows, as the rows are only the widget's order.
    const uint16_t idA = a->player.playerId, idB = b->player.playerId;
    static VZDBMANAGE manage;
    VZDB_readManage(&manage, static_cast<uint32_t>(team), READ_APPLYSUBS);
    const VZDBSLOT *slotA = VZDB_getPlayerPositionDef(&manage, idA);
    const VZDBSLOT *slotB = VZDB_getPlayerPositionDef(&manage, idB);
    if (!slotA || !slotB) return 1;
    const int32_t inMatch = TMMENU_isInGame() ? 1 : 0;
    const uint32_t competition = static_cast<uint32_t>(TMMENU_getCompetition());
    const int32_t allowed = VZDB_querySubRequest(static_cast<uint32_t>(team), idA, idB, inMatch, competition);
    // Outside a match substitutions are not counted, and 1 stands for enough.
    const int32_t subsLeft = inMatch ? LINEUP_IngameSubsLeft(static_cast<uint32_t>(team)) : 1;
    int32_t message = 0;
    const int32_t answer =
        TMSTART_swapAnswer(inMatch, slotA->position, slotB->position, rowA, rowB, subsLeft, allowed, &message);
    if (message) FEMESSAGE_sendMessage(0, message, nullptr, 0);
    // The edit buffer makes the change, so it must already hold this team; startPage sees to that
    // when the page opens.
    if (answer == 0) TMFORM_swapPlayers(idA, idB);
    return answer;
}
