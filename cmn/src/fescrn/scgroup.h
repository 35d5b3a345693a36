// The group and bracket screens (types 31 and 32): which teams were drawn
// into which group of the running competition, one list per group with
// the group's team names, the user's teams coloured.  The groups view
// shows four groups at a time, the bracket view ten; both page by two.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/tm/tourn/tminfo.h"

enum { SCGROUP_GROUPLISTS = 4, SCGROUP_BRACKETLISTS = 10, SCGROUP_MODES = 34 };

extern int32_t giGroupType;        // 0 the groups view, 1 the bracket view
extern int32_t groupDisplayStart;  // the listed group shown in the first list

void FESCREEN_SCGROUP_init();
int32_t SCGROUP_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t SCBRACK_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Fills lists "LST0".."LST<count-1>" with groups first.. of info: each
// list emptied, then the long names of its group in stored order (user
// teams "{c6}%s"); a list past the last group is hidden.  Only what the
// record holds is read: at most its listed groups and 8 teams a group.
void _FillGroups(FESCREENREC *screen, int32_t count, int32_t first, const TMCOMPINFO *info);
// Pages from the bar's last position to position (grew: down, shrank: up).
void _UpdateSliderOnDrag(FESCREENREC *screen, int32_t position, const TMCOMPINFO *info);

// The first group shown after a page up or down of a view of count lists
// over groups listed groups.
int32_t SCGROUP_pageStart(int32_t start, int32_t groups, int32_t count, bool down);
// The number of listed groups the record holds (at most its room).
int32_t SCGROUP_listedGroups(const TMCOMPINFO *info);
// The territory string of a game mode (0 outside the table).
int32_t SCGROUP_territoryString(int32_t mode);
