// The kick-takers page; see tmkick.h.
#include "cmn/src/fescrn/tmkick.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/ustr.h"

namespace {

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// Object and list messages, row limits and sounds of the page. ICON_ROWS covers the starters' rows
// that have icon objects; players further down the list have none.
enum : int32_t {
    PAGE_KICKERS = 37,
    TAB_KICKERS = 2,
    MSG_SHOW = 272,
    MSG_HIDE = 273,
    MSG_HILITE = 268,
    MSG_SETTEXT = 601,
    MSG_PICTURE = 700,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_SELECT = 1011,
    LIST_CURRENT = 1012,
    LIST_CHOOSE = 1014,
    LIST_MARK = 1027,
    LIST_UNMARK = 1028,
    ROW_PICKED = 2,
    MSG_JUMP = 20,
    MSG_LISTMOVED = 1047,
    DEADBALL_TAKERS = 4,
    PENALTIES = 5,
    ICON_ROWS = 11,
    LINECHARS = 160,
    // The two sources number injuries differently: long-term starts at kind 29 in the stored
    // statistics but at 28 in the match flags.
    LONGTERM_STATS = 29,
    LONGTERM_MATCH = 28,
    LANGUAGE_JAPANESE = 11,
    LANGUAGE_KOREAN = 12,
    SOUND_PLACE = 2,
    SOUND_TOLIST = 5,
    SOUND_JUMP = 7,
};

const FEOBJID PLYR = FE_ID("PLYR"), KIKR = FE_ID("KIKR"), PNNM = FE_ID("PNNM");
// Maps list rows to entries of the role array: indexes 0 to 4 are KIKR rows, 5 to 9 are PNNM rows.
// PNNM row 2 reads index 7 and gives role 6; KIKR row 4 has no role and gives -1.
const int32_t gKickenum[10] = {0, 1, 2, 3, -1, 4, 5, 6, 7, 8};
// Row 0 is for outfield players, row 1 for keepers. The first five columns are the same and the
// last three differ.
const int32_t headingIds[2][8] = {{6065, 6003, 5949, 5951, 5957, 5953, 5955, 5960},
                                  {6065, 6003, 5949, 5951, 5957, 7006, 7007, 7008}};
// Indexes into the player's attributes, column for column under headingIds, so both tables must
// change together. A keeper's sixth column shows attributes[9].
const int32_t attributeColumns[2][8] = {{5, 1, 0, 2, 8, 3, 7, 4}, {5, 1, 0, 2, 8, 9, 10, 11}};

// Player ids by list row, with -1 after the last used row. Both arrays are rebuilt from the
// working copy by updateKickTakers.
int32_t kickers[10];
int32_t penaltyTakers[10];
int32_t teamid[2] = {-1, -1};
int32_t playerid[2] = {-1, -1};
// The player waiting to be given a kick, and his row. Both are set by selectKPlayer and cleared by
// resetKPlayer; while pickedPlayer is negative, choosing a taker row assigns nothing.
int32_t pickedPlayer = -1;
int32_t pickedRow = -1;
// The list whose current row decides which player's attributes _updateAttrList shows.
FEOBJID lastList = PLYR;
// The taker list that choosing a player jumps to.
FEOBJID lastTakerList = KIKR;
// The rows of both taker lists at the last button release. A jump between them needs the row to
// have been at the edge already then, so merely arriving at the edge does not leave the list.
int32_t kikrRowAtRelease, pnnmRowAtRelease;
// The captain's index in players, or -1 if he is not listed.
int32_t captainPlayerNum = -1;
// Set while the page selects its own tab, so that a forward message raised by that does not store
// and leave the page.
int32_t bIgnoreForward;
// The edited team's players in line-up order.
VZDBLISTENTRY players[DBMANAGE_LISTMAX];
int32_t numPlayers;

// The id of the object a screen message names (p1 points at it).
FEOBJID idOf(uint32_t p1) { return p1 ? FE_PTR<const FEOBJECT>(p1)->id : 0; }
bool inMatch() { return FEENGINE_isIngame() != 0; }
FEOBJECT *find(FESCREENREC *screen, FEOBJID id) { return FEOBJ_findObj(screen, id); }
// An object missing from the screen is skipped and yields 0, so listRow also reports row 0 for a
// missing list.
int32_t send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    return find(screen, id) ? FESCREEN_sendMessage(screen, id, message, p1, p2) : 0;
}
int32_t listRow(FESCREENREC *screen, FEOBJID id) { return send(screen, id, LIST_CURRENT); }

// Reads the working copy, so the rows follow unsaved edits. The count is clamped to the array
// because the other functions use it as their loop bound.
void fillPlayers() {
    numPlayers = 0;
    TMFORMSTATIC *form = TMFORM_get();
    if (!form) return;
    numPlayers = VZDB_getListOfTeamPlayers(&form->working, players, 0);
    if (numPlayers < 0) numPlayers = 0;
    if (numPlayers > DBMANAGE_LISTMAX) numPlayers = DBMANAGE_LISTMAX;
}

const uint16_t *shownName(const VZDBPLAYER &p) {
    if (!inMatch()) return p.displayName;
    const int32_t language = OPTIONS_getCurrActiveOptions()->TextLanguage;
    return language == LANGUAGE_JAPANESE || language == LANGUAGE_KOREAN ? p.secondName : p.shortName;
}

// Builds the three semicolon-separated columns of a row: shirt, name, position. The picked row
// gets an empty shirt column, so the list must be refilled whenever pickedRow changes.
void playerLine(int32_t row, uint16_t *line) {
    static VZDBPLAYER p;
    p = VZDBPLAYER{};
    VZDB_readPlayer(&p, players[row].playerId);
    uint16_t shirt[8] = {0};
    if (row != pickedRow) USTR_snprintf(shirt, 8, U(u"%i"), static_cast<int>(players[row].shirt));
    TMFORMSTATIC *form = TMFORM_get();
    const int32_t code = form ? VZDB_getPlayerFieldPosition(&form->working, players[row].playerId) : -1;
    USTR_snprintf(line, LINECHARS, U(u"%s;%s;%s"), shirt, shownName(p), getPositionName(code));
}

void setPlayerListNames(FESCREENREC *screen) {
    if (!find(screen, PLYR)) return;
    // Clearing the list loses the current row, so it is read before and selected again after the
    // refill.
    const int32_t row = listRow(screen, PLYR);
    send(screen, PLYR, LIST_CLEAR);
    uint16_t line[LINECHARS];
    for (int32_t r = 0; r < numPlayers; ++r) {
        playerLine(r, line);
        send(screen, PLYR, LIST_ADD, FE_WORD(line));
    }
    if (pickedRow >= 0) send(screen, PLYR, LIST_MARK, static_cast<uint32_t>(pickedRow), ROW_PICKED);
    send(screen, PLYR, LIST_SELECT, 0, static_cast<uint32_t>(row));
}

void fillTakerList(FESCREENREC *screen, FEOBJID list, const int32_t *ids) {
    if (!find(screen, list)) return;
    const int32_t row = listRow(screen, list);
    send(screen, list, LIST_CLEAR);
    static VZDBPLAYER p;
    // The list ends at -1. An empty role arrives here as 65535, so it still takes up a row and the
    // takers below it keep the rows that TMKICK_entryForRow expects.
    for (int32_t i = 0; ids[i] != -1 && i < 10; ++i) {
        p = VZDBPLAYER{};
        VZDB_readPlayer(&p, static_cast<uint32_t>(ids[i]));
        send(screen, list, LIST_ADD, FE_WORD(p.secondName));
    }
    send(screen, list, LIST_SELECT, 0, static_cast<uint32_t>(row));
}

void updateKickTakers(FESCREENREC *screen) {
    int32_t entries[DBMANAGE_ROLES];
    // TMFORM_getKickTakers writes nothing without a buffer, so the entries start as -1.
    for (int32_t &e : entries) e = -1;
    TMFORM_getKickTakers(entries);
    for (int32_t i = 0; i < 10; ++i) kickers[i] = penaltyTakers[i] = -1;
    // The mask undoes the sign extension: ids above 32767 become positive again, and an empty -1
    // becomes 65535 instead of the list's end mark.
    for (int32_t i = 0; i < DEADBALL_TAKERS; ++i) kickers[i] = entries[i] & 0xFFFF;
    for (int32_t i = 0; i < PENALTIES; ++i) penaltyTakers[i] = entries[TMFORM_PENALTYFIRST + i] & 0xFFFF;
    fillTakerList(screen, KIKR, kickers);
    fillTakerList(screen, PNNM, penaltyTakers);
}

// These objects are numbered from 1, so row 0 is number 1. The SE arrows are numbered from 0 and
// do not go through here.
FEOBJID rowObject(const char *prefix, int32_t row) { return utilGetIdFromStrAndNum(prefix, row + 1); }

// Finds the side playing as the selected team, then uses the player's slot in its info as the
// index into the match statistics. A player not found gets a state with nothing set.
TMKICKSTATE matchState(uint32_t playerId) {
    const int32_t team = TMMENU_getSelectedTeam();
    for (int32_t side = 0; side < 2; ++side) {
        const FETEAMINFO &info = FEteaminfo[side];
        if (!info.team || info.team->teamId != team) continue;
        for (int32_t k = 0; k < FETEAMINFO_SLOTS && k < STATS_PLAYERS; ++k)
            if (info.playerId[k] == static_cast<int32_t>(playerId))
                return TMKICK_stateFromMatch(AIstats.team[side].players[k].flags);
    }
    return TMKICKSTATE{};
}

void setCaptain(FESCREENREC *screen);

}  // namespace

// Visits all 11 icon rows, even those beyond numPlayers, so that icons of rows no longer filled
// are hidden.
void _initCardPanes(FESCREENREC *screen) {
    const uint32_t team = static_cast<uint32_t>(TMMENU_getSelectedTeam());
    const int32_t slot = TMMENU_getCompetition();
    for (int32_t r = 0; r < ICON_ROWS; ++r) {
        const FEOBJID cr = rowObject("CR", r), cd = rowObject("CD", r);
        TMKICKICONS icons{};
        if (r < numPlayers) {
            TMKICKSTATE state{};
            if (inMatch()) {
                state = matchState(players[r].playerId);
            } else {
                VZDBPLAYERSTATS stats{};
                VZDB_readPlayerStats(&stats, team, players[r].playerId, slot);
                state = TMKICK_stateFromStats(stats);
            }
            icons = TMKICK_icons(state);
        }
        if (icons.cr) {
            send(screen, cr, MSG_PICTURE, 0, icons.cr);
            send(screen, cr, MSG_SHOW);
        } else {
            send(screen, cr, MSG_HIDE);
        }
        if (icons.cd) {
            send(screen, cd, MSG_PICTURE, 0, icons.cd);
            send(screen, cd, MSG_SHOW);
            // The second icon takes the place of the captain's marker. setCaptain shows the
            // marker, so it has to run before this function, as it does in _updateAttrList.
            if (r == captainPlayerNum) send(screen, FE_ID("CAPT"), MSG_HIDE);
        } else {
            send(screen, cd, MSG_HIDE);
        }
    }
}

namespace {

void setCaptain(FESCREENREC *screen) {
    FEOBJECT *marker = find(screen, FE_ID("CAPT"));
    if (!marker) return;
    const int32_t y = TMKICK_captainY(captainPlayerNum, inMatch());
    if (y < 0) {
        send(screen, FE_ID("CAPT"), MSG_HIDE);
        return;
    }
    marker->y = static_cast<float>(y);
    send(screen, FE_ID("CAPT"), MSG_SHOW);
}

}  // namespace

// Refreshes the players, captain marker and card icons first, then shows the attributes of the
// current player in the list last used. With no valid row it stops early and the attribute panel
// keeps its contents.
void _updateAttrList(FESCREENREC *screen) {
    fillPlayers();
    TMFORMSTATIC *form = TMFORM_get();
    captainPlayerNum = -1;
    for (int32_t r = 0; form && r < numPlayers; ++r)
        if (players[r].playerId == form->working.captain) captainPlayerNum = r;
    setCaptain(screen);
    _initCardPanes(screen);
    int32_t id = -1;
    if (lastList == KIKR) {
        const int32_t row = listRow(screen, KIKR);
        if (row >= 0 && row < DEADBALL_TAKERS) id = kickers[row];
    } else if (lastList == PNNM) {
        const int32_t row = listRow(screen, PNNM);
        if (row >= 0 && row < PENALTIES) id = penaltyTakers[row];
    } else {
        const int32_t row = listRow(screen, PLYR);
        if (row >= 0 && row < numPlayers) id = players[row].playerId;
    }
    playerid[0] = id;
    if (id < 0) return;
    // His kind: by his slot, or by his preferred position on the bench.
    int32_t code = 0;
    for (int32_t r = 0; r < numPlayers; ++r)
        if (players[r].playerId == id) code = players[r].position;
    static VZDBPLAYER p;
    p = VZDBPLAYER{};
    VZDB_readPlayer(&p, static_cast<uint32_t>(id));
    const int32_t kind = TMKICK_isKeeper(code, p.position) ? 1 : 0;
    uint16_t line[LINECHARS];
    const uint16_t *h[8];
    // Each heading is copied before the next is fetched (shared buffers).
    uint16_t labels[8][32];
    for (int32_t k = 0; k < 8; ++k) {
        USTR_snprintf(labels[k], 32, U(u"%s"), LANGUAGE_getString(headingIds[kind][k]));
        h[k] = labels[k];
    }
    send(screen, FE_ID("ATRI"), LIST_CLEAR);
    USTR_snprintf(line, LINECHARS, U(u"%s;%s;%s;%s;%s;%s;%s;%s"), h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
    send(screen, FE_ID("ATRI"), LIST_ADD, FE_WORD(line));
    const uint8_t *a = p.attributes;
    const int32_t *c = attributeColumns[kind];
    // Attributes are stored from 0 and shown from 1, so a stored 6 appears as 7.
    USTR_snprintf(line, LINECHARS, U(u"%d;%d;%d;%d;%d;%d;%d;%d"), a[c[0]] + 1, a[c[1]] + 1, a[c[2]] + 1, a[c[3]] + 1,
                  a[c[4]] + 1, a[c[5]] + 1, a[c[6]] + 1, a[c[7]] + 1);
    send(screen, FE_ID("ATTR"), LIST_CLEAR);
    send(screen, FE_ID("ATTR"), LIST_ADD, FE_WORD(line));
}

namespace {

void hideArrows(FESCREENREC *screen) {
    for (int32_t r = 0; r < ICON_ROWS; ++r) send(screen, utilGetIdFromStrAndNum("SE", r), MSG_HIDE);
}

// The row is unmarked while pickedRow still names it. Clearing pickedRow before the refill brings
// the shirt number back and keeps the mark from being set again.
void resetKPlayer(FESCREENREC *screen) {
    if (pickedRow >= 0) send(screen, PLYR, LIST_UNMARK, static_cast<uint32_t>(pickedRow), ROW_PICKED);
    pickedPlayer = pickedRow = -1;
    hideArrows(screen);
    setPlayerListNames(screen);
}

// Unmarks every row first, so one pick at most is marked. The refill comes last because it relies
// on the new pickedRow to blank the shirt and mark the row.
void selectKPlayer(FESCREENREC *screen) {
    for (int32_t r = 0; r < numPlayers; ++r) send(screen, PLYR, LIST_UNMARK, static_cast<uint32_t>(r), ROW_PICKED);
    const int32_t row = listRow(screen, PLYR);
    if (row < 0 || row >= numPlayers) return;
    send(screen, PLYR, LIST_SELECT, 0, static_cast<uint32_t>(row));
    send(screen, PLYR, LIST_MARK, static_cast<uint32_t>(row), ROW_PICKED);
    send(screen, PLYR, LIST_CHOOSE, 0, static_cast<uint32_t>(row));
    hideArrows(screen);
    if (row < ICON_ROWS) send(screen, utilGetIdFromStrAndNum("SE", row), MSG_SHOW);
    pickedRow = row;
    pickedPlayer = players[row].playerId;
    setPlayerListNames(screen);
}

void kickerChange(FESCREENREC *screen, FEOBJID list) {
    const int32_t entry = TMKICK_entryForRow(list, listRow(screen, list));
    if (entry >= 0 && pickedPlayer >= 0) TMFORM_setKickTaker(entry, pickedPlayer);
}

// Moves the highlight to the list TMKICK_jumpTarget names, if there is one.
void jumpLists(FESCREENREC *screen, FEOBJID object) {
    const int32_t row = listRow(screen, object);
    const int32_t atRelease = object == KIKR ? kikrRowAtRelease : object == PNNM ? pnnmRowAtRelease : -1;
    const FEOBJID target = TMKICK_jumpTarget(object, row, atRelease, lastTakerList);
    if (!target || !find(screen, target)) return;
    send(screen, target, MSG_HILITE);
    // The entered list starts at the edge next to the one just left: penalties at row 0, dead
    // balls at row 3.
    if (object == KIKR) send(screen, PNNM, LIST_CHOOSE, 0, 0);
    else if (object == PNNM) send(screen, KIKR, LIST_CHOOSE, 0, DEADBALL_TAKERS - 1);
    FEOSND_play(find(screen, target), object == PLYR ? SOUND_TOLIST : SOUND_JUMP, 0);
}

// TMFORM_setTeam has to come first, since the player and taker lists are filled from its working
// copy. The release rows start at -1, so no jump between taker lists happens before a button
// release.
void initKScreen(FESCREENREC *screen) {
    const int32_t team = TMMENU_getSelectedTeam();
    TMFORM_setTeam(team);
    static VZDBTEAM record;
    record = VZDBTEAM{};
    VZDB_readTeam(&record, static_cast<uint32_t>(team), 2);
    send(screen, FE_ID("TMNM"), MSG_SETTEXT, FE_WORD(getTeamNameFit(find(screen, FE_ID("TMNM")), &record)));
    pickedPlayer = pickedRow = -1;
    lastList = PLYR;
    lastTakerList = KIKR;
    kikrRowAtRelease = pnnmRowAtRelease = -1;
    teamid[0] = team;
    playerid[0] = -1;
    fillPlayers();
    setPlayerListNames(screen);
    updateKickTakers(screen);
    _initCardPanes(screen);
    hideArrows(screen);
}

// Two pairs of help icons share the page: language 11 keeps BTN1 and BTN2, the others keep BTN3
// and BTN4.
void correctHelpIcons(FESCREENREC *screen) {
    const bool japanese = OPTIONS_getLocalInstalledLanguage() == LANGUAGE_JAPANESE;
    send(screen, japanese ? FE_ID("BTN4") : FE_ID("BTN1"), MSG_HIDE);
    send(screen, japanese ? FE_ID("BTN3") : FE_ID("BTN2"), MSG_HIDE);
}

// The changes are written before the message goes out, so they are stored before the mode reacts
// to it.
void storeAndSend(int32_t message) {
    TMFORM_writeTeamKickerChanges();
    FEMESSAGE_sendMessage(0, message, nullptr, 0);
}

}  // namespace

int32_t TMKICK_entryForRow(FEOBJID list, int32_t row) {
    if (list == KIKR && row >= 0 && row < DEADBALL_TAKERS + 1) return gKickenum[row];
    if (list == PNNM && row >= 0 && row < PENALTIES) return gKickenum[5 + row];
    return -1;
}

// Dead balls lead to penalties from row 3, and penalties lead back from row 0, each only if the
// list was on that row at the last release too. The player list leads to the last used taker list;
// 0 means no jump.
FEOBJID TMKICK_jumpTarget(FEOBJID list, int32_t row, int32_t rowAtRelease, FEOBJID lastTaker) {
    if (list == KIKR) return row == DEADBALL_TAKERS - 1 && rowAtRelease == DEADBALL_TAKERS - 1 ? PNNM : 0;
    if (list == PNNM) return row == 0 && rowAtRelease == 0 ? KIKR : 0;
    if (list == PLYR) return lastTaker;
    return 0;
}

// Bits 13 to 20 of the word hold the injury count and bits 8 to 12 the kind: 0x3D00 is count 1,
// kind 29, a long-term injury. An even number of yellows does not count as booked.
TMKICKSTATE TMKICK_stateFromStats(const VZDBPLAYERSTATS &stats) {
    TMKICKSTATE s{};
    const uint32_t injuries = stats.word >> 13 & 0xFF, kind = stats.word >> 8 & 0x1F;
    s.injured = injuries != 0;
    s.longTerm = s.injured && kind >= LONGTERM_STATS;
    s.booked = stats.yellow & 1;
    s.sentOff = stats.red != 0;
    return s;
}

// The low byte is the injury kind, 0 for none. Booked means exactly one of the two yellow flags is
// set, so a second yellow clears it.
TMKICKSTATE TMKICK_stateFromMatch(uint32_t flags) {
    TMKICKSTATE s{};
    const uint32_t injury = flags & 0xFF;
    s.injured = injury != 0;
    s.longTerm = injury >= LONGTERM_MATCH;
    s.booked = ((flags & STATSFLAG_YELLOW) != 0) != ((flags & STATSFLAG_YELLOW2) != 0);
    s.sentOff = (flags & STATSFLAG_RED) != 0;
    return s;
}

// The first place is filled before the second: an injury takes it and pushes the card to the
// second, while a card alone moves up. A red card wins over a booking.
TMKICKICONS TMKICK_icons(const TMKICKSTATE &s) {
    const FEOBJID card = s.sentOff ? FE_ID("TMRC") : s.booked ? FE_ID("TMYC") : 0;
    if (s.injured) return {s.longTerm ? FE_ID("TMSI") : FE_ID("TMNI"), card};
    return {card, 0};
}

// Rows are 18 apart, with the list starting higher in a match: row 2 gives 173 there and 191
// outside. A row without icons gives -1, which hides the marker.
int32_t TMKICK_captainY(int32_t row, int32_t inMatchNow) {
    if (row < 0 || row >= ICON_ROWS) return -1;
    return (inMatchNow ? 137 : 155) + 18 * row;
}

// Slot code 0 is the keeper. On the bench, up to code 35, the preferred position decides, so a
// keeper placed in an outfield slot is shown with outfield attributes.
int32_t TMKICK_isKeeper(int32_t slotCode, int32_t preferredPosition) {
    return slotCode == 0 || (slotCode >= DBMANAGE_BENCH && slotCode <= 35 && preferredPosition == 0);
}

int32_t FESCREEN_TMKICKRS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        correctHelpIcons(screen);
        initKScreen(screen);
        _updateAttrList(screen);
        tabInitIcons(screen);
        bIgnoreForward = 1;
        tabSetVisible(screen, TAB_KICKERS);
        bIgnoreForward = 0;
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        // Repeated each tick so that an injury or card during a match appears without any list
        // moving.
        _initCardPanes(screen);
        break;
    case FESMSG_BUTTONUP:
        // The rows are recorded before the default handling, so a later jump message can be
        // compared with them.
        kikrRowAtRelease = listRow(screen, KIKR);
        pnnmRowAtRelease = listRow(screen, PNNM);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
        if (!bIgnoreForward) storeAndSend(FEMODE_FORWARD);
        break;
    case FESMSG_BACK: storeAndSend(FEMODE_BACK); break;
    case FESMSG_CONSOLE:
        if (idOf(p1) == FE_ID("FRWD") || idOf(p1) == FE_ID("IBAC")) storeAndSend(FEMODE_FORWARD);
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_CONSOLEACT: {
        const FEOBJID id = idOf(p1);
        if (id == PLYR) {
            selectKPlayer(screen);
            jumpLists(screen, PLYR);
        } else if ((id == KIKR || id == PNNM) && pickedPlayer >= 0) {
            kickerChange(screen, id);
            updateKickTakers(screen);
            _updateAttrList(screen);
            resetKPlayer(screen);
        }
        FEOSND_play(find(screen, id), SOUND_PLACE, 0);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    }
    case MSG_JUMP:
        jumpLists(screen, idOf(p1));
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case MSG_LISTMOVED: {
        const FEOBJID id = idOf(p1);
        if (id == PLYR) {
            _updateAttrList(screen);
            updateKickTakers(screen);
        } else if (id == KIKR && lastList == PLYR && lastTakerList == PNNM) {
            send(screen, PNNM, MSG_HILITE);
        } else if (id == KIKR || id == PNNM) {
            lastTakerList = id;
            // Set before the attribute update, which uses lastList to find the player to show.
            lastList = id;
            _updateAttrList(screen);
        }
        lastList = id;
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    }
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    // The tab strip sees each message too, after the page has handled it.
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

// The page needs a TMFORM buffer by the time it opens; without one it lists no players and stores
// no changes.
void FESCREEN_TMKICKRS_init() { FESCREEN_registerScreenMsgProc(PAGE_KICKERS, 0, FESCREEN_TMKICKRS_messageProc); }
