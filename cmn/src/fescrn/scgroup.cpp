// The group and bracket screens; see scgroup.h.
#include "cmn/src/fescrn/scgroup.h"

#include <cstring>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// Shows the teams of each group in rows of list objects, for two screen types that share one
// message procedure. The two entry points differ only in the giGroupType they set, which decides
// how many lists a view has. Each message first refetches the competition into info, and
// _FillGroups turns that record into list rows. The up and down buttons and the scroll bar both
// end in page, which moves groupDisplayStart and refills the lists. Both screens share this state,
// so it is reset when a screen is set up.
int32_t giGroupType = 0;
int32_t groupDisplayStart = 0;

namespace {

enum : int32_t {
    TYPE_GROUPS = 31,
    TYPE_BRACKET = 32,
    MSG_MESSAGEBOX = 12,
    MSG_SCROLLBAR = 22,
    MSG_SETTEXT = 601,
    LIST_ADD = 1003,
    LIST_RESET = 1005,
    SLIDER_VALUE = 1301,
    NAMECHARS = 96,
    USER_COLOUR = 6,
};

// Territory strings by game mode.
const int32_t territory[SCGROUP_MODES] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                          0,    0,    0,    0,    0,    0,    0,    0,    3231, 3230, 8638, 8640,
                                          8639, 8641, 8642, 8642, 6246, 8489, 6248, 8642, 8642, 8641};

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// The record, fetched afresh for every message: the competition may change
// between frames.
TMCOMPINFO info;
// The scroll bar's position as last seen.
int32_t lastBarPosition = 0;

int32_t listCount() { return giGroupType ? SCGROUP_BRACKETLISTS : SCGROUP_GROUPLISTS; }

FEOBJECT *find(FESCREENREC *screen, FEOBJID id) { return screen ? FEOBJ_findObj(screen, id) : nullptr; }
// The messages handled here can carry an object in p1; a null one matches no id.
bool isObject(uint32_t p1, FEOBJID id) {
    const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
    return o && o->id == id;
}

// Reads info, so it must hold the current record before a page: sharedProc refetches it, and
// _UpdateSliderOnDrag copies its argument in.
void page(FESCREENREC *screen, bool down) {
    groupDisplayStart = SCGROUP_pageStart(groupDisplayStart, SCGROUP_listedGroups(&info), listCount(), down);
    _FillGroups(screen, listCount(), groupDisplayStart, &info);
}

// Only the direction against the last position counts, and an unchanged position leaves the lists
// alone. The new position is stored last because both tests need the old one.
void barMoved(FESCREENREC *screen, int32_t position) {
    if (position > lastBarPosition) page(screen, true);
    if (position < lastBarPosition) page(screen, false);
    lastBarPosition = position;
}

// Cases that break still go on to the engine's default procedure at the end, while those that
// return 1 keep the message from it.
int32_t sharedProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Cleared first, so that a fetch that fills nothing in leaves zero groups, and every list is
    // then hidden.
    std::memset(&info, 0, sizeof info);
    TOURN_getCompetitionInfo(&info);
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        groupDisplayStart = 0;
        lastBarPosition = 0;
        _FillGroups(screen, listCount(), 0, &info);
        // One bar step stands for a page of two groups, less the pairs already in view (2 for four
        // lists, 5 for ten). With 8 groups in the groups view this gives 8 / 2 - 2 = 2 steps, for
        // the starts 0, 2 and 4.
        const int32_t range = SCGROUP_listedGroups(&info) / 2 - (giGroupType ? 5 : 2);
        initSliderExtents(screen, FE_ID("SBR1"), range, 0, 0, 0, 0);
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        if (FEOBJECT *text = find(screen, FE_ID("TERR")))
            FEOBJ_sendMessage(text, MSG_SETTEXT,
                              FE_WORD(LANGUAGE_getString(SCGROUP_territoryString(TOURN_getGameMode()))), 0);
        break;
    }
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK: AFLAG_tick(screen); break;
    case MSG_MESSAGEBOX:
        // p1 takes the same numbers that the boxes under FESMSG_CONSOLE are opened with: 0 for
        // "EXIT", 1 for "IBAC" and "QUIT". Any other p2 changes nothing.
        if (p2 == 1) {
            if (p1 == 0) FEENGINE_setQuitState(1);
            if (p1 == 1) FEENGINE_gotoScreen("matchsel", 0);
        }
        return 1;
    case FESMSG_BUTTONUP:
        if (p2 == FEBTN_UP) page(screen, false);
        if (p2 == FEBTN_DOWN) page(screen, true);
        break;
    case FESMSG_FORWARD: FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0); return 1;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); return 1;
    case MSG_SCROLLBAR:
        // The message only says which object moved, so the position is asked of the bar itself.
        if (isObject(p1, FE_ID("SBR1"))) barMoved(screen, FEOBJ_sendMessage(FE_PTR<FEOBJECT>(p1), SLIDER_VALUE, 0, 0));
        return 1;
    case FESMSG_CONSOLE:
        if (isObject(p1, FE_ID("FRWD")))
            FETM_groupingsGotoNextScreen();
        else if (isObject(p1, FE_ID("IBAC")) || isObject(p1, FE_ID("QUIT")))
            FEDIALOG_initAreYouSureWantToQuitMessageBox(screen, 1);
        else if (isObject(p1, FE_ID("EXIT")))
            FEDIALOG_initQuitWin95MessageBoxScreen(screen, 0, nullptr);
        return 1;
    case 1304:
    case 1305:
        // The reply is written through p1, which may be null.
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

}  // namespace

int32_t SCGROUP_listedGroups(const TMCOMPINFO *record) {
    if (!record) return 0;
    return record->groupCount < TMINFO_LISTEDGROUPS ? int32_t{record->groupCount} : int32_t{TMINFO_LISTEDGROUPS};
}

int32_t SCGROUP_territoryString(int32_t mode) { return mode >= 0 && mode < SCGROUP_MODES ? territory[mode] : 0; }

// Down stops where the last list shows the last group, up stops at 0. With 9 groups and 4 lists,
// down from 4 gives 6, but only 3 groups would be left, so the start becomes 9 - 4 = 5; up from
// there gives 3. With fewer groups than lists the difference is negative and the start stays 0.
int32_t SCGROUP_pageStart(int32_t start, int32_t groups, int32_t count, bool down) {
    if (!down) return start - 2 > 0 ? start - 2 : 0;
    start += 2;
    if (groups - start < count) start = groups - count;
    return start > 0 ? start : 0;
}

void _FillGroups(FESCREENREC *screen, int32_t count, int32_t first, const TMCOMPINFO *record) {
    static VZDBTEAM team;
    static uint16_t line[NAMECHARS];
    const int32_t groups = SCGROUP_listedGroups(record);
    for (int32_t k = 0; k < count; ++k) {
        // A layout need not have all the lists; a missing one is skipped and the later ones keep
        // their group numbers.
        FEOBJECT *list = find(screen, utilGetIdFromStrAndNum("LST", k));
        if (!list) continue;
        FEOBJ_sendMessage(list, LIST_RESET, 0, 0);
        const int32_t g = first + k;
        // A null record counts as 0 groups, so every list is hidden here and record is never read
        // below.
        if (g < 0 || g >= groups) {
            FEOBJ_sendMessage(list, FEMSG_HIDE, 0, 0);
            continue;
        }
        FEOBJ_sendMessage(list, FEMSG_SHOW, 0, 0);
        const int32_t teams = record->groupTeamCounts[g] < TMINFO_LISTEDTEAMS ? int32_t{record->groupTeamCounts[g]}
                                                                             : int32_t{TMINFO_LISTEDTEAMS};
        for (int32_t t = 0; t < teams; ++t) {
            const uint16_t id = record->groupTeams[g][t];
            // The buffer is reused for each team, so it is cleared to keep the previous name from
            // showing if the read fills nothing in.
            std::memset(&team, 0, sizeof team);
            VZDB_readTeam(&team, id, 0);
            // The colour number is printed into the text as a prefix, so a user team's row starts
            // with "{c6}".
            if (TOURN_isUserTeam(id))
                USTR_snprintf(line, NAMECHARS, U(u"{c%d}%s"), USER_COLOUR, team.longName);
            else
                USTR_snprintf(line, NAMECHARS, U(u"%s"), team.longName);
            FEOBJ_sendMessage(list, LIST_ADD, FE_WORD(line), 0);
        }
    }
}

void _UpdateSliderOnDrag(FESCREENREC *screen, int32_t position, const TMCOMPINFO *record) {
    // page fills the lists from info, so another record has to be copied there first. A null
    // record keeps the one already held.
    if (record && record != &info) info = *record;
    barMoved(screen, position);
}

int32_t SCGROUP_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Set on every message, not just at set-up, because the other screen's procedure changes the
    // same variable.
    giGroupType = 0;
    return sharedProc(screen, message, p1, p2);
}

int32_t SCBRACK_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    giGroupType = 1;
    return sharedProc(screen, message, p1, p2);
}

void FESCREEN_SCGROUP_init() {
    FESCREEN_registerScreenMsgProc(TYPE_GROUPS, 0, SCGROUP_messageProc);
    FESCREEN_registerScreenMsgProc(TYPE_BRACKET, 0, SCBRACK_messageProc);
}
