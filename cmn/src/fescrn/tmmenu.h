// A team-management visit: which team is edited and who drives it, the
// database's read flags and statistics slot for the competition, what is
// needed at the end to tell whether anything changed, the permission to
// create custom line-up records, and on leaving the controllers unlocked and
// an edited line-up handed to the running match.  Main thread only.
#pragma once
#include <cstdint>

struct VZDBMANAGE;
struct TEAMLIST;

// Side filters of the driving controller.
enum : int32_t { TMFILTER_HOME = 4, TMFILTER_AWAY = 5, TMFILTER_NONE = 6 };

// The menu has no page of its own: nothing is registered, and every message
// is accepted.
void FESCREEN_TMMENU_init();
int32_t FESCREEN_TMMENU_messageProc();

void TMMENU_enterTeamManagementMenu();
void TMMENU_exitTeamManagementScreen();
// Outside a match: the database's default read flags and the statistics
// slot by the fixture kind; inside a match nothing.
void TMMENU_setdbflags();
// The statistics slot: the competition's while an internal game mode is
// set, else 4 (all competitions).
int32_t TMMENU_getCompetition();
void TMMENU_setSideControl(int32_t slot);

int32_t TMMENU_getSelectedTeam();
void TMMENU_setSelectedTeam(int32_t teamId);
int32_t TMMENU_getSelectedLeague();
void TMMENU_setSelectedLeague(int32_t groupId);
// 1 while the visit runs inside a match.
int32_t TMMENU_isInGame();
int32_t TMMENU_getFilterMode();
int32_t TMMENU_getControllerIndex();

// The transfer pages' choice (reset to team 0, filter 1, league 0 at entry).
struct TMBUYSELLCHOICE {
    int32_t team, filter, league;
};
TMBUYSELLCHOICE *TMMENU_buySellChoice();
// The list widget of the visit (freed when the visit ends).
TEAMLIST *TMMENU_getTeamList();
void TMMENU_setTeamList(TEAMLIST *list);

// Line-up change: the copy taken at entry against the record read now.
void TMMENU_initTeamManageChanged();
int32_t TMMENU_isTeamManageChanged();
// Transfers made during the visit.
void TMMENU_initTransferChanged();
void TMMENU_setTransferChanged();
int32_t TMMENU_isTransferChanged();

// Custom line-up records and the permission to write them.
void TMMENU_initManageRecords();
void TMMENU_cleanupManageRecords();
int32_t TMMENU_isManageRecordsChanged();
int32_t TMMENU_isManageRecordsSaved();
void TMMENU_setManageRecordsSaved(int32_t flag);
// Stores the line-up record when writes are permitted and returns the
// database's result; without permission nothing is written and 1 comes
// back (with a report).
int32_t TMMENU_writeManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags);
