// The player charts screen; see spcharts.h.
#include "cmn/src/fescrn/spcharts.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// The command lists hold the address of teamIDs inside this object, so it has to stay in place
// while they are in use.
SPCHARTSSTATE spcharts;

// The list object each tab shows, closed by an empty entry. Tabs 0 and 1 chart the team and 2 and
// 3 the whole competition; from 4 on, goals and cards alternate and reuse the team's LST3 and
// LST4.
const SPCHARTSTAB SPCHARTS_tabList[SPCHARTS_TABS + 1] = {
    {0, FE_ID("LST3")}, {1, FE_ID("LST4")},  {2, FE_ID("LST1")},  {3, FE_ID("LST2")},  {4, FE_ID("LST3")},
    {5, FE_ID("LST4")}, {6, FE_ID("LST3")},  {7, FE_ID("LST4")},  {8, FE_ID("LST3")},  {9, FE_ID("LST4")},
    {10, FE_ID("LST3")}, {11, FE_ID("LST4")}, {0, 0}};
// The statistics index the sort uses for each tab: 4 for the first four tabs, then 0 to 3, each
// for a pair of goals and cards.
const int32_t SPCHARTS_tabToComp[SPCHARTS_TABS] = {4, 4, 4, 4, 0, 0, 1, 1, 2, 2, 3, 3};

namespace {

enum : int32_t {
    SCREEN_TYPE = 15,
    MSG_SCROLLBAR = 22,
    LIST_UP = 1000,
    LIST_DOWN = 1001,
    LIST_SHOWN = 1006,
    LIST_LINES = 1008,
    SLIDER_VALUE = 1301,
    KEY_GOALS = 2,
    KEY_CARDS = 3,
    SEASON_TABS = 12,
    PLAIN_TABS = 4,
    // A list takes 4 opening commands, 2 for each column less one, and 2 closing ones. The longest
    // here has 6 columns and takes 4 + 11 + 2 = 17; more than 9 columns would run past the array,
    // which makeCommands does not check.
    COMMANDS = 24,
};

// The screen makes one button visible, so only TA01 receives titles, and presses on the other ids
// do not step the strip.
const FEOBJID tabIDs[SPCHARTS_TABS] = {FE_ID("TA01"), FE_ID("TA02"), FE_ID("TA03"), FE_ID("TA04"),
                                       FE_ID("TA03"), FE_ID("TA04"), FE_ID("TA03"), FE_ID("TA04"),
                                       FE_ID("TA03"), FE_ID("TA04"), FE_ID("TA03"), FE_ID("TA04")};
const FEOBJID tabIconIDs[] = {FE_ID("BTBD"), 0};
// Title strings: the team's goals and cards, the competition's goals and
// cards, then (goals, cards) of competitions 0 to 3.
const int32_t fixedTitles[4] = {8539, 8540, 8902, 8919};
const int32_t competitionTitles[SPCHARTS_COMPETITIONS][2] = {{8904, 8921}, {8905, 8922}, {8907, 8924}, {8906, 8923}};
const FEOBJID hiddenOnChange[] = {FE_ID("LST1"), FE_ID("LST2"), FE_ID("LST3"), FE_ID("LST4"),
                                  FE_ID("TEMH"), FE_ID("GOAL"), FE_ID("GP00"), FE_ID("GP01"),
                                  FE_ID("GPG0"), FE_ID("YELC"), FE_ID("REDC")};

// The command lists of the charts.
LTPLISTCMD playerTeamGoals[COMMANDS], playerTeamCards[COMMANDS];
LTPLISTCMD playerLeagueGoals[COMMANDS], playerLeagueCards[COMMANDS];
LTPLISTCMD playerCompetitionGoals[SPCHARTS_COMPETITIONS][COMMANDS];
LTPLISTCMD playerCompetitionCards[SPCHARTS_COMPETITIONS][COMMANDS];

// A player list bound to object, of the charted team (or of the whole
// competition), one column per format code.
void makeCommands(LTPLISTCMD *out, bool competition, FEOBJID object, std::initializer_list<uint32_t> columns) {
    int32_t n = 0;
    out[n++] = LTPLISTCMD{0, 0};
    out[n++] = LTPLISTCMD{LTPCMD_BIND, 1};
    out[n++] = LTPLISTCMD{LTPCMD_OBJECT, object};
    // The address of the team ids is stored, not their values. The lists can therefore be built at
    // init, before a team is chosen, and follow whatever the screen writes there later.
    out[n++] = competition ? LTPLISTCMD{LTPCMD_COMPETITION, 0}
                           : LTPLISTCMD{LTPCMD_TEAMS, reinterpret_cast<uintptr_t>(spcharts.teamIDs)};
    bool first = true;
    for (uint32_t code : columns) {
        // The column separator goes between format codes, so the first code has none before it.
        if (!first) out[n++] = LTPLISTCMD{LTPCMD_FORMAT, LTPFMT_COLUMN};
        out[n++] = LTPLISTCMD{LTPCMD_FORMAT, code};
        first = false;
    }
    out[n++] = LTPLISTCMD{LTPCMD_FORMAT, LTPFMT_RESTART};
    out[n++] = LTPLISTCMD{LTPCMD_END, 0};
}

void makeCommandLists() {
    makeCommands(playerTeamGoals, false, FE_ID("LST3"), {70, 11, 29, 30, 31});
    makeCommands(playerTeamCards, false, FE_ID("LST4"), {70, 11, 29, 32, 33});
    makeCommands(playerLeagueGoals, true, FE_ID("LST1"), {70, 11, 4, 29, 30, 31});
    makeCommands(playerLeagueCards, true, FE_ID("LST2"), {70, 11, 4, 29, 32, 33});
    // The format codes move up by 5 for each competition: competition 0 uses 34, 35, 36 for goals
    // and 34, 37, 38 for cards; competition 3 uses 49, 50, 51 and 49, 52, 53.
    for (uint32_t c = 0; c < SPCHARTS_COMPETITIONS; ++c) {
        const uint32_t n = c + 1;
        makeCommands(playerCompetitionGoals[c], false, FE_ID("LST3"), {70, 11, 29 + 5 * n, 30 + 5 * n, 31 + 5 * n});
        makeCommands(playerCompetitionCards[c], false, FE_ID("LST4"), {70, 11, 29 + 5 * n, 32 + 5 * n, 33 + 5 * n});
    }
}

void send(FESCREENREC *screen, FEOBJID id, int32_t message) {
    if (FEOBJECT *o = screen ? FEOBJ_findObj(screen, id) : nullptr) FEOBJ_sendMessage(o, message, 0, 0);
}

// Gives 0 for a tab outside the table, which the callers treat as a list that is not found.
FEOBJID currentList() {
    const int32_t tab = spcharts.currentTab;
    return tab >= 0 && tab < SPCHARTS_TABS ? SPCHARTS_tabList[tab].list : 0;
}

// A chart slot: made when missing, its sort set before its command list
// (which fills the list at once).
void chart(int32_t slot, LTPLISTSORTFN sort, const LTPLISTCMD *commands) {
    if (!LTPLIST_get(slot, 0)) LTPLIST_create(slot, LTPKIND_PLAYER, 1);
    LTPLIST_setListSortFunction(slot, 0, sort);
    LTPLIST_setCommandList(slot, 0, commands);
}

// The scroll bar follows the tab's list.
void showList(FESCREENREC *screen) {
    FEOBJECT *list = screen ? FEOBJ_findObj(screen, currentList()) : nullptr;
    const int32_t lines = list ? FEOBJ_sendMessage(list, LIST_LINES, 0, 0) : 0;
    const int32_t shown = list ? FEOBJ_sendMessage(list, LIST_SHOWN, 0, 0) : 0;
    // The slider maximum is the number of lines that do not fit: 30 lines with 12 shown give 18. A
    // list that fits gives 0 or less, which initSliderExtents raises to 0; with no arrow ids
    // passed, the bar stays shown.
    initSliderExtents(screen, FE_ID("SBR1"), lines - shown, 0, 0, 0, 0);
}

// Runs from tabSetVisible on every tab change. It hides the objects of all charts, fills the list
// of the new tab and then shows what that chart needs. Goals use list slot 0 and cards slot 1.
void tabCallback(FESCREENREC *screen, int32_t tab) {
    LTPLIST_remove(0);
    // This must be set before the list is filled: the competition sorts find their statistics
    // through currentTab, and showList finds its object through it.
    spcharts.currentTab = tab;
    for (FEOBJID id : hiddenOnChange) send(screen, id, FEMSG_HIDE);
    LTPLIST_create(0, LTPKIND_PLAYER, 1);
    static const FEOBJID goals[] = {FE_ID("LST3"), FE_ID("GOAL")};
    static const FEOBJID cards[] = {FE_ID("LST4"), FE_ID("YELC"), FE_ID("REDC")};
    static const FEOBJID leagueGoals[] = {FE_ID("LST1"), FE_ID("TEMH"), FE_ID("GOAL")};
    static const FEOBJID leagueCards[] = {FE_ID("LST2"), FE_ID("TEMH"), FE_ID("YELC"), FE_ID("REDC")};
    const FEOBJID *show = goals;
    int32_t count = 2;
    if (tab == 0) {
        chart(0, LTPLIST_sortPlayersByGoals, playerTeamGoals);
    } else if (tab == 1) {
        chart(1, LTPLIST_sortPlayersByCards, playerTeamCards);
        show = cards, count = 3;
    } else if (tab == 2) {
        chart(0, LTPLIST_sortPlayersByGoals, playerLeagueGoals);
        show = leagueGoals, count = 3;
    } else if (tab == 3) {
        chart(1, LTPLIST_sortPlayersByCards, playerLeagueCards);
        show = leagueCards, count = 4;
    } else if (tab >= 4 && tab < SPCHARTS_TABS) {
        // Tabs go in pairs from 4 on: tab 7 gives (7 - 4) / 2 = 1, and being odd it shows the
        // cards of competition 1.
        const int32_t competition = (tab - 4) / 2;
        if (tab % 2 == 0) {
            chart(0, SPCHARTS_sortPlayersByGoals, playerCompetitionGoals[competition]);
        } else {
            chart(1, SPCHARTS_sortPlayersByCards, playerCompetitionCards[competition]);
            show = cards, count = 3;
        }
    }
    for (int32_t i = 0; i < count; ++i) send(screen, show[i], FEMSG_SHOW);
    // Comes after the fill, because the bar's range is worked out from the lines the list now
    // holds.
    showList(screen);
}

// A title: a format with the team's short name where it takes one text,
// else the string as it is.
void setTitle(int32_t title, int32_t stringId, const uint16_t *shortName) {
    if (title < 0 || title >= SPCHARTS_TABS) return;
    const uint16_t *format = LANGUAGE_getString(stringId);
    uint16_t *out = spcharts.tabTitleText[title];
    static const uint16_t empty[1] = {0};
    // Only a string with exactly one '%' goes through the formatter, since one argument is all
    // there is to give. Any other string is copied unformatted, and a missing one becomes the
    // empty text.
    if (format && countStringFormatModifiers(format) == 1)
        USTR_snprintf(out, SPCHARTS_TITLECHARS, format, shortName ? shortName : empty);
    else
        USTR_ncopy(out, format ? format : empty, SPCHARTS_TITLECHARS - 1);
}

void sortCompetition(int32_t slot, int32_t list, int32_t key) {
    const int32_t tab = spcharts.currentTab;
    const int32_t stats = tab >= 0 && tab < SPCHARTS_TABS ? SPCHARTS_tabToComp[tab] : 4;
    LTPLIST_sortPlayersByStatistic(slot, list, key, stats);
}

}  // namespace

// The first four titles are written in every mode; without played, no others are.
void SPCHARTS_setTitles(const uint16_t *shortName, const int32_t *played) {
    for (int32_t t = 0; t < 4; ++t) setTitle(t, fixedTitles[t], shortName);
    int32_t next = 4;
    for (int32_t c = 0; c < SPCHARTS_COMPETITIONS; ++c) {
        if (!played || !played[c]) continue;
        setTitle(next++, competitionTitles[c][0], shortName);
        setTitle(next++, competitionTitles[c][1], shortName);
    }
}

// A sort function receives just the slot and the list, so the key is fixed here and the
// competition comes from the current tab.
void SPCHARTS_sortPlayersByGoals(int32_t slot, int32_t list) { sortCompetition(slot, list, KEY_GOALS); }
void SPCHARTS_sortPlayersByCards(int32_t slot, int32_t list) { sortCompetition(slot, list, KEY_CARDS); }

void _nextTab(FESCREENREC *screen) {
    const int32_t next = spcharts.currentTab + 1 >= spcharts.maxTab ? 0 : spcharts.currentTab + 1;
    tabSetVisible(screen, next);
}

// Moves the current tab's list one step for the up object SUA1 or the down object SDA1; other
// objects do nothing.
void scrollList(FESCREENREC *screen, FEOBJECT *object) {
    FEOBJECT *list = screen ? FEOBJ_findObj(screen, currentList()) : nullptr;
    if (!list || !object) return;
    if (object->id == FE_ID("SUA1")) FEOBJ_sendMessage(list, LIST_UP, 0, 0);
    if (object->id == FE_ID("SDA1")) FEOBJ_sendMessage(list, LIST_DOWN, 0, 0);
}

void FESCREEN_SPCHARTS_setUserTeam(int32_t teamId) { spcharts.selectedTeam = static_cast<int16_t>(teamId); }
int32_t FESCREEN_SPCHARTS_getUserTeam() { return spcharts.selectedTeam; }

int32_t FESCREEN_SPCHARTS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // The bar position seen last; it outlives the screen, so opening the screen sets it back to 0.
    static int32_t lastBarPosition = 0;
    bool defaults = true;
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        spcharts.currentTab = 2;
        spcharts.maxTab = 5;
        static VZDBTEAM team;
        std::memset(&team, 0, sizeof team);
        // The id is kept in a signed 16-bit field, and this cast undoes the sign: 40000 is stored
        // as -25536 and read back as 40000.
        const uint32_t teamId = static_cast<uint16_t>(spcharts.selectedTeam);
        VZDB_readTeam(&team, teamId, 0);
        const bool season = TOURN_isTrueSeasonMode(TOURN_getGameMode()) != 0;
        for (int32_t c = 0; c < SPCHARTS_COMPETITIONS; ++c)
            spcharts.compPlayed[c] = season ? TOURN_isTeamActiveInComp(teamId, c) : 0;
        spcharts.tabCount = season ? SEASON_TABS : PLAIN_TABS;
        // The team must be in place before tabSetVisible below, whose callback fills the first
        // list from these ids.
        spcharts.teamIDs[0] = teamId;
        spcharts.teamIDs[1] = 0;
        SPCHARTS_setTitles(team.mediumName, spcharts.compPlayed);
        tabInit(screen, spcharts.tabCount, 1, tabIDs, nullptr, tabIconIDs, tabCallback);
        // The titles go in after tabInit, which clears them, and before tabSetVisible, which sends
        // them to the button.
        for (int32_t t = 0; t < spcharts.tabCount; ++t) tabSetTitleStr(t, spcharts.tabTitleText[t]);
        tabSetVisible(screen, 0);
        chart(0, LTPLIST_sortPlayersByGoals, playerTeamGoals);
        chart(1, LTPLIST_sortPlayersByCards, playerTeamCards);
        lastBarPosition = 0;
        showList(screen);
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        break;
    }
    case FESMSG_REMOVING:
        tabUninit();
        AFLAG_purge(screen);
        break;
    case FESMSG_TICK: AFLAG_tick(screen); break;
    // Both keys leave by the same mode message, and the default handler is kept from acting on
    // them as well.
    case FESMSG_FORWARD:
    case FESMSG_BACK:
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        defaults = false;
        break;
    case MSG_SCROLLBAR: {
        const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
        if (o && o->id == FE_ID("SBR1")) {
            const int32_t position = FEOBJ_sendMessage(FE_PTR<FEOBJECT>(p1), SLIDER_VALUE, 0, 0);
            // Only the direction of the change counts: each message moves the list by one step,
            // and an unchanged position moves nothing.
            if (position > lastBarPosition) send(screen, currentList(), LIST_DOWN);
            if (position < lastBarPosition) send(screen, currentList(), LIST_UP);
            lastBarPosition = position;
        }
        defaults = false;
        break;
    }
    case FESMSG_CONSOLEACT: defaults = false; break;
    case 1304:
    case 1305:
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        defaults = false;
        break;
    default: break;
    }
    // The strip sees every message, including those handled above, so a console action reaches it
    // although the default handler is skipped. After removal it has no tabs and ignores the
    // message.
    tabMessageProc(screen, message, p1, p2);
    if (defaults) FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void FESCREEN_SPCHARTS_init() {
    // The lists are built before the procedure is registered, so it never runs with empty ones.
    makeCommandLists();
    FESCREEN_registerScreenMsgProc(SCREEN_TYPE, 0, FESCREEN_SPCHARTS_messageProc);
}
