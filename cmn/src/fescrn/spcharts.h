// The player charts screen (type 15): the top scorers and the most booked
// players of the charted team and of the whole competition, and in the
// domestic league season modes of the team in each of the season's four
// competitions.  Each chart is a tab of the tab strip and a list the list
// provider fills from a static command list, sorted by goals or cards and
// cut to the best 50.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"

enum { SPCHARTS_TABS = 12, SPCHARTS_TITLECHARS = 40, SPCHARTS_COMPETITIONS = 4 };

struct SPCHARTSTAB {
    int32_t tab;
    FEOBJID list;
};

struct SPCHARTSSTATE {
    int16_t selectedTeam;
    uint32_t teamIDs[2];  // the charted team, then the terminator 0
    int32_t currentTab;
    int32_t maxTab;
    uint16_t tabTitleText[SPCHARTS_TABS][SPCHARTS_TITLECHARS];
    int32_t compPlayed[SPCHARTS_COMPETITIONS];
    int32_t tabCount;
};
extern SPCHARTSSTATE spcharts;
// The list object of each tab (ended by a pair of zeros) and the
// statistics slot each tab's sort reads.
extern const SPCHARTSTAB SPCHARTS_tabList[SPCHARTS_TABS + 1];
extern const int32_t SPCHARTS_tabToComp[SPCHARTS_TABS];

void FESCREEN_SPCHARTS_init();
void FESCREEN_SPCHARTS_setUserTeam(int32_t teamId);
int32_t FESCREEN_SPCHARTS_getUserTeam();
int32_t FESCREEN_SPCHARTS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// The titles 0 to 3, then two per competition played (goals, cards) packed
// from title 4 on in competition order, each a format with the team's
// short name; titles not reached keep their text.
void SPCHARTS_setTitles(const uint16_t *shortName, const int32_t *played);

// The competition sorts: like the provider's, over the statistics slot of
// the current tab.
void SPCHARTS_sortPlayersByGoals(int32_t slot, int32_t list);
void SPCHARTS_sortPlayersByCards(int32_t slot, int32_t list);

// Without callers in this build: the next tab (back to 0 at maxTab), and a
// scroll of the current list by a bound arrow or to the scroll bar.
void _nextTab(FESCREENREC *screen);
void scrollList(FESCREENREC *screen, FEOBJECT *object);
