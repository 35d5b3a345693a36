// The strategy page of team management: the team's formation and playing
// style, stored in its line-up record as one formation index, with a small
// pitch previewing the formation.  Main thread only.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum : int32_t { TMSTRAT_FORMATIONS = 9, TMSTRAT_DEFENSIVE = 0, TMSTRAT_NORMAL = 1, TMSTRAT_ATTACKING = 2 };

void FESCREEN_TMSTRATG_init();
int32_t FESCREEN_TMSTRATG_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// The line-up record's formation index of a (formation, style) pair; -1
// for a pair that has none.
int32_t _getDBIndexFromFormationAndPlayingStyle(int32_t formation, int32_t style);
// The pair of an index; an index that names none leaves both unchanged.
void _setFormationAndPlayingStyleGivenDBIndex(int32_t index, int32_t *formation, int32_t *style);
// The table name of a formation ("2-3-5" ...), and the name the list shows.
const char *TMSTRAT_formationName(int32_t formation);
const char *TMSTRAT_listName(int32_t formation);
// 1 when the formation offers a choice of playing style.
int32_t TMSTRAT_hasStyles(int32_t formation);
