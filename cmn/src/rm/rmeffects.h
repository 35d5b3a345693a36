// Effect placements: the current stadium's list of named effect points
// ("data\effcts%02i.dnt"), read before the scene is set up and walked by
// each effect module, kind by kind, while it initialises.
//
// The file is text; after a line " effects => <n>" and a line
// "effectsArray => ..." each line is a record
//   <seq>. <kind> => <name> {ax,ay,az} {bx,by,bz} {cx,cy,cz} {dx,dy,dz,dw}
// Lines that do not give all sixteen values, or whose kind or name does not
// fit its field, are skipped.
#pragma once
#include <cstdint>

enum { RMEFFECTS_KINDBYTES = 25, RMEFFECTS_NAMEBYTES = 27 };

struct RMEFFECT {
    char kind[RMEFFECTS_KINDBYTES];  // "flash", "smoke", "godray", "lightglow", "flag", "streamer"
    char name[RMEFFECTS_NAMEBYTES];  // location class or supporter group
    float A[3], B[3], C[3], D[4];
    float random;  // drawn from the effect-maths sequence when read
};
static_assert(sizeof(RMEFFECT) == 108);

extern RMEFFECT *gpEffects;
extern int32_t gnNumEffects;

// Loads the file of the world view's stadium and fills the table.
void RMEFFECTS_loadEffectsData();
// Fills the table from size bytes of file text (any earlier table freed).
// The table holds at most the declared count, and no more records than the
// text has lines after the array line; the count is the records read.
void RMEFFECTS_parseEffectsData(const char *text, int32_t size);
void RMEFFECTS_doneLoading();
void RMEFFECTS_deleteEffects();
// Cursor at the first record of the kind, 0 when there is none.
void RMEFFECTS_initCursor(const char *kind, int32_t *cursor);
// The record at the cursor when it is of the kind (the cursor then moves
// on), else null: one consecutive run of a kind is read.  A negative cursor
// counts as 0.
const RMEFFECT *RMEFFECTS_getNext(const char *kind, int32_t *cursor);
// Consecutive records of the kind from the cursor (not moved); 0 for a null
// cursor.
int32_t RMEFFECTS_getNumEffect(const char *kind, const int32_t *cursor);
int32_t isDigit(int32_t c);
