// The goalkeeper's tasks: positioning (18), the save lead-in (19), the run
// to a free save (20), shot and free saves (21, 22), the charge (26) and
// getting up (28); holding and releasing the ball (25, 27) are in
// gkdistrib.h.  The handlers are declared with the task table (ptask.h).
#pragma once
#include <cstdint>

struct PLAYER;

// End callback of a save's lead-in: the save itself follows.
int32_t goalie_cbStartSaving(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                             int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// End callback of a save: the ball held goes to task 25 (or, for a back
// pass he may not pick up, the outfield possess task 32).
int32_t goalie_cbResumePlay(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                            int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);

// The shared body of tasks 21 and 22.
void gtask_doSave(PLAYER *goalie);
// Sends the ball off inside the save sequence's deflection cone.
void gtask_deflectBall(PLAYER *goalie);
// The get-up sequence name for the goalkeeper's next position and the
// situation; *stand is set for a plain standing get-up.
void gtask_getUpName(const PLAYER *goalie, char *out, int32_t size, int32_t *stand);

// The sequence his actor plays is of this type (0 without one).
int32_t gtask_sequenceType(const PLAYER *goalie);
// Plays a sequence by name matching his facing, or starting at facing.
void gtask_playMatch(PLAYER *goalie, const char *name, int32_t (*callback)(int32_t, int32_t, void **, void *,
                     int32_t *, int32_t *, int32_t *), int32_t blend, int32_t mirror = 0);
void gtask_playStart(PLAYER *goalie, const char *name, int32_t facing, int32_t (*callback)(int32_t, int32_t, void **,
                     void *, int32_t *, int32_t *, int32_t *), int32_t blend);
// Clears the save selected, saving, walk mode and move mode flags.
void gtask_clearSaveFlags(const PLAYER *goalie);

// The free-kick wall's end points, kept in the game record by the wall
// set-up: words 6 to 8 and 9 to 11 of its wall words.
void GOALIE_wallEndPoints(int32_t *first, int32_t *second);
