// The kick-takers page of team management: who takes the team's four
// dead-ball kicks (corners, free kicks, the match penalty) and the five
// shoot-out penalties, with the players' card and injury icons, the
// captain's marker and the highlighted player's attributes.  Changes go to
// the team sheet edit buffer and are stored when the page is left.  Main
// thread only.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct FESCREENREC;
struct VZDBPLAYERSTATS;

void FESCREEN_TMKICKRS_init();
int32_t FESCREEN_TMKICKRS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);

// Reads the edited team's players from the edit buffer, places the
// captain marker, sets the row icons and fills the attribute list.
void _updateAttrList(FESCREENREC *screen);
// The row icons from the players' statistics (outside a match) or from the
// running match; the page calls it every frame.
void _initCardPanes(FESCREENREC *screen);

// The edit buffer entry of a taker-list row ("KIKR" dead balls, "PNNM"
// penalties); -1 for a row without one.
int32_t TMKICK_entryForRow(FEOBJID list, int32_t row);
// The list the highlight moves to from list, given its highlighted row now
// and at the last button release; 0 for none.  lastTakerList is where the
// player list leads.
FEOBJID TMKICK_jumpTarget(FEOBJID list, int32_t row, int32_t rowAtRelease, FEOBJID lastTakerList);

struct TMKICKSTATE {
    int32_t injured, longTerm, booked, sentOff;
};
// From the player's statistics record (outside a match), or from his match
// statistics flags (inside a match).
TMKICKSTATE TMKICK_stateFromStats(const VZDBPLAYERSTATS &stats);
TMKICKSTATE TMKICK_stateFromMatch(uint32_t flags);
// The shapes of a row's "CR" and "CD" icons (0: hidden).
struct TMKICKICONS {
    FEOBJID cr, cd;
};
TMKICKICONS TMKICK_icons(const TMKICKSTATE &state);
// The captain marker's y for his row, or -1 when it is hidden (rows from
// 11 on).
int32_t TMKICK_captainY(int32_t row, int32_t inMatch);
// A player counts as a goalkeeper by his slot code, or by his preferred
// position when he sits on the bench or among the reserves.
int32_t TMKICK_isKeeper(int32_t slotCode, int32_t preferredPosition);
