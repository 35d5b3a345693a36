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
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/fescrn/tmmenu.h"

namespace {

enum : int32_t {
    PAGE_LINEUP = 34,
    STARTER_ROWS = 11,
    READ_APPLYSUBS = 2,
    MODE_KEEPER = 10016,
    MODE_NOSUBS = 10017,
    TAB_LINEUP = 0,
};

int32_t bIgnoreForward;

void emptyTable(int32_t table) {
    DBLIST &list = DBLists[table];
    if (list.count <= 0) return;
    VZDB_clearListNodes(&list);
    VZDB_clearUndo(&list);
}

}  // namespace

// The page has no edits of its own yet, but it must lead on: it takes its
// place in the tab strip, and forward, back and the console's shortcuts
// move through the team-management pages as on the other pages (without
// them the first page was a dead end and the other pages unreachable).
int32_t FESCREEN_TMSTART_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    const FEOBJID console = message == FESMSG_CONSOLE && p1 ? FE_PTR<const FEOBJECT>(p1)->id : 0;
    switch (message) {
    case FESMSG_MODESPECIFICS:
        tabInitIcons(screen);
        bIgnoreForward = 1;
        tabSetVisible(screen, TAB_LINEUP);
        bIgnoreForward = 0;
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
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
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

void FESCREEN_TMSTART_init() { FESCREEN_registerScreenMsgProc(PAGE_LINEUP, 0, FESCREEN_TMSTART_messageProc); }

int32_t TMSTART_resetAllTeams() {
    emptyTable(DB_TEAMMANAGE);
    emptyTable(DB_TRANSFER);
    TMMENU_setManageRecordsSaved(1);
    return 1;
}

int32_t TMSTART_calcOverallFromPlayerID() { return 0; }
void TMSTART_setCaptain() {}

int32_t TMSTART_swapAnswer(int32_t inMatch, int32_t codeA, int32_t codeB, int32_t rowA, int32_t rowB,
                           int32_t subsLeft, int32_t queryAllowed, int32_t *message) {
    *message = 0;
    if ((codeA == 0) != (codeB == 0) && (inMatch || rowA < STARTER_ROWS || rowB < STARTER_ROWS)) {
        *message = MODE_KEEPER;
        return 1;
    }
    if (inMatch && subsLeft <= 0 && (codeA >= DBMANAGE_BENCH || codeB >= DBMANAGE_BENCH)) {
        *message = MODE_NOSUBS;
        return 2;
    }
    return queryAllowed ? 0 : 1;
}

int32_t TMSTART_swapPlayers(int32_t rowA, int32_t rowB) {
    TEAMLIST *widget = TMMENU_getTeamList();
    if (!widget) return 1;
    TEAMLISTPLAYER *a = TEAMLIST_getPlayer(widget, rowA), *b = TEAMLIST_getPlayer(widget, rowB);
    if (!a || !b || rowA >= TEAMLIST_getNumPlayers(widget) || rowB >= TEAMLIST_getNumPlayers(widget)) return 1;
    int32_t team = 0;
    TEAMLIST_getSelectedID(widget, nullptr, &team);
    const uint16_t idA = a->player.playerId, idB = b->player.playerId;
    static VZDBMANAGE manage;
    VZDB_readManage(&manage, static_cast<uint32_t>(team), READ_APPLYSUBS);
    const VZDBSLOT *slotA = VZDB_getPlayerPositionDef(&manage, idA);
    const VZDBSLOT *slotB = VZDB_getPlayerPositionDef(&manage, idB);
    if (!slotA || !slotB) return 1;
    const int32_t inMatch = TMMENU_isInGame() ? 1 : 0;
    const uint32_t competition = static_cast<uint32_t>(TMMENU_getCompetition());
    const int32_t allowed = VZDB_querySubRequest(static_cast<uint32_t>(team), idA, idB, inMatch, competition);
    const int32_t subsLeft = inMatch ? LINEUP_IngameSubsLeft(static_cast<uint32_t>(team)) : 1;
    int32_t message = 0;
    const int32_t answer =
        TMSTART_swapAnswer(inMatch, slotA->position, slotB->position, rowA, rowB, subsLeft, allowed, &message);
    if (message) FEMESSAGE_sendMessage(0, message, nullptr, 0);
    if (answer == 0) TMFORM_swapPlayers(idA, idB);
    return answer;
}
