// The clock and score box of the match screen: the match clock, the two
// team names and the two scores in the top-left corner of the title-safe
// area, printed through text display lists that the font store draws after
// the scene (rmfont.h).  Shown only while the world view's overlay switch
// overlay.bShowClock is set.
//
// Each list is rebuilt only when its value changes.  The time text has one,
// two or three minute digits; its x offset from the time position right-
// aligns the three forms in the built-in overlay font (another font may
// want other offsets: they are the RMCLOCK_EXTRA values).  A score shows its
// last two digits.
#pragma once
#include <cstdint>

enum {
    RMCLOCK_EXTRA_ONE = 11,    // "m:ss"
    RMCLOCK_EXTRA_TWO = 5,     // "mm:ss"
    RMCLOCK_EXTRA_THREE = 2,   // "mmm:ss"
    RMCLOCK_NAMECHARS = 40,    // characters kept of a team name
};

struct RMCLOCKCOORD {
    int32_t x, y;
};

// Positions from the title-safe rectangle's corner (sx, sy), whole pixels:
// time (sx + 93, sy + 13), names (sx + 10, sy + 4) and (sx + 10, sy + 23),
// the scores' right edges (sx + 87, sy + 4) and (sx + 87, sy + 23).
extern RMCLOCKCOORD gTimeCoord, gHomeTeamNameCoord, gAwayTeamNameCoord, gHomeScoreCoord, gAwayScoreCoord;
extern uint16_t gHomeTeamName[RMCLOCK_NAMECHARS + 1], gAwayTeamName[RMCLOCK_NAMECHARS + 1];
extern char gClockText[8];
extern char gHomeTeamScore[4], gAwayTeamScore[4];
extern int32_t gExtraSpace;
extern int32_t gHomeScoreWidth, gAwayScoreWidth;
extern int32_t gInitializedTeamNameLists;
extern int32_t gLastTimeUpdate, gLastHomeScoreUpdate, gLastAwayScoreUpdate;

// Scene slot functions: the render-layer object handle of the slot is unused.
// init: positions, the sides' team names, the five display lists.
void RMCLOCK_init(void *object = nullptr);
void RMCLOCK_render(void *object = nullptr);
// Frees the five display lists.
void RMCLOCK_purge(void *object = nullptr);
