// The save choice: when a shot is struck, which save the goalkeeper makes,
// where his hands meet the ball and after how many ticks; the fall-backs for
// shots no save fits and for shots he must let in; and the free save at a
// loose ball in his area.  Results go into the goalkeeper's GOALIEDATA.
//
// Directions are GOALIEMATH_getAngle's (1,024 to a turn), distances are in
// x and z only, and every division truncates.
#pragma once
#include <cstdint>

struct PLAYER;

// One save: the contact and end points relative to the goalkeeper's fake
// facing (angles positive to his right), the hands' height at contact
// (65535: never qualifies), the animations, the move directions it may
// start from, its type (GOALIESAVE_*), and what follows.
struct GOALIESAVE {
    int32_t contactAngle;
    int32_t contactDistance;
    int32_t endAngle;
    int32_t endDistance;
    int32_t contactHeight;
    const char *saveSequence;
    const char *moveSequence;  // null for none
    int32_t mask;
    int32_t type;
    int32_t audio;
    int32_t positionTime;
    const char *nextPosition;
};

enum { GOALIESAVE_FRAMES = 80, GOALIEFREESAVE_COUNT = 66 };

// One list of saves per tick count to contact.
struct GOALIESAVETABLE {
    const GOALIESAVE *lists[GOALIESAVE_FRAMES];
    int32_t counts[GOALIESAVE_FRAMES];
};

// Free-save flags.
enum : int32_t {
    FREESAVE_HANDS = 1,
    FREESAVE_CHARGE = 4,
    FREESAVE_DIVEB = 16,
    FREESAVE_DIVEC = 32,
    FREESAVE_AWAY = 64,
};

// One free save: the start point relative to the ball along the entry's
// base direction, the end point from the start, the contact height, flags,
// frames from the start to contact and the sound cue.
struct GOALIEFREESAVE {
    const char *saveSequence;
    int32_t angle;
    int32_t distance;
    int32_t endAngle;
    int32_t endDistance;
    int32_t contactHeight;
    int32_t flags;
    int32_t frames;
    int32_t audio;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(GOALIESAVE) == 12 * 4);
static_assert(sizeof(GOALIEFREESAVE) == 9 * 4);
#endif

extern const GOALIESAVE GOALIESAVE_penaltyMiss[4];
extern const GOALIESAVE GOALIESAVE_noChance[14];
// The built-in tables.
const GOALIESAVETABLE *GOALIESAVE_builtinTable();
const GOALIEFREESAVE *GOALIESAVE_builtinFreeSaves();

// The tables the searches use: null puts back the built-in ones.
void GGETSAVE_setTables(const GOALIESAVETABLE *table);
void GGETSAVE_setFreeSaves(const GOALIEFREESAVE *entries, int32_t count);

// 1 when the goalkeeper tries to stop the shot just struck; records the
// shot difficulty.
int32_t GGETSAVE_ShouldSave(PLAYER *goalie);
// Chooses the save for the shot just struck: mode 0 save, 1 miss, 2 penalty
// miss; forcedKind 0 by the ball's speed, 1 deflections only, 2 catches
// allowed.  1 with a table save, 0 after the no-chance fall-back.
int32_t GGETSAVE_GetBestSave(PLAYER *goalie, int32_t *location, int32_t *frames, int32_t mode, int32_t forcedKind);
// The best entry of one tick count; 1 when one qualifies.
int32_t GGETSAVE_ExactBestForFrame(const PLAYER *goalie, int32_t frame, const GOALIESAVE **entry, int32_t *location,
                                   int32_t *dv, int32_t *dAngle, int32_t *dHeight, int32_t mode, int32_t kind);
// The no-chance save for the ball's path; the tick at which it passes him.
int32_t GGETSAVE_NoChanceSave(const PLAYER *goalie, const GOALIESAVE **entry, int32_t *location);
// The free save at a loose ball (chargeFlag: the charge task with an
// opponent in the box).
void GGETSAVE_GetLooseBall(PLAYER *goalie, int32_t chargeFlag);
void GGETSAVE_ClearDebug();
