// Front-end utilities: text conversions, numbers and ids read from text,
// paths, rectangle tests, a one-dimensional Bezier curve, line splitting to
// a pixel width, frame animation timing, unique ids, the match seed, the
// debug defaults' cheat hook and the screen transitions (which do nothing).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

// 8-bit text to UTF-16 (bytes as Latin-1) and back (low bytes kept); at
// most max characters, always ended.
void FESUB_ansii2unicode(const char *src, uint16_t *dst, int32_t max);
void FESUB_unicode2ansii(const uint16_t *src, char *dst, int32_t max);
// Rotating buffers shared with the language layer's FESUB_A2U.
uint16_t *FESUB_bufferedA2U(const char *text);
char *FESUB_bufferedU2A(const uint16_t *text);

int32_t FESUB_toupper(int32_t c);
void FESUB_strtoupper(char *dst, const char *src);
void FESUB_VZCHAR_strtoupper(uint16_t *dst, const uint16_t *src);

FEOBJID FESUB_strToID(const char *text);
FEOBJID FESUB_VZCHAR_strToID(const uint16_t *text);
// Upper-cased, padded with 0 to eight characters: 0-3 into id1, 4-7 into id2.
void FESUB_strToIDs(const char *text, FEOBJID *id1, FEOBJID *id2);
void FESUB_VZCHAR_strToIDs(const uint16_t *text, FEOBJID *id1, FEOBJID *id2);
// Four characters and a NUL: buffer of at least 5.
void FESUB_idToStr(FEOBJID id, char *buffer);

// Optional '-', then "0b", "0o", "0x" (either case) select the base; digits
// weigh from the last character back, and other characters count 0 but
// take a place.  Wraps as 32 bits.
int32_t FESUB_atol(const char *text);
int32_t FESUB_atoi(const char *text);
// The 16-bit text reader of the language layer: stops at the first
// character that is not a digit of the base.
int32_t FESUB_VZCHAR_atol(const uint16_t *text);
float FESUB_ator(const char *text);
int32_t FESUB_pow(int32_t base, int32_t exponent);
float FESUB_powf(float base, float exponent);

// Paths: out and file receive at most size - 1 characters.
void FESUB_cutPathname(const char *path, char *out, int32_t size);
void FESUB_splitPathname(const char *path, char *directory, char *file, int32_t size);

// Splits text into at most maxLines lines narrower than width (a word wider
// than width keeps a line of its own); lines are allocated and freed by
// FESUB_splitTextPurge.
void FESUB_splitText(const uint16_t *text, int32_t *count, uint16_t **lines, int32_t maxLines, float width);
void FESUB_splitTextPurge(int32_t count, uint16_t **lines);

int32_t FESUB_checkPointAndRectColision(const float *rect, const float *point);
int32_t FESUB_checkColision(const float *topLeft, const float *bottomRight, const float *point);
int32_t FESUB_checkRectAndRectColision(const float *a, const float *b);
int32_t FESUB_getIntersectionRectAndRect(const float *a, const float *b, float *out);
float FESUB_bezier(const float *points, float t);

struct FEANIM {
    uint16_t firstFrame;
    int16_t frameCount;
    int16_t currentFrame;
    int32_t defaultDelay;
    uint32_t loop;
    int32_t timeLeft;
    uint32_t stopped;
    uint32_t frameChanged;
    uint16_t listIndex;
    int16_t *frames;  // null: count up from the first frame; -d holds the next entry d ticks
    int32_t *delays;  // null: the default delay
};
void FEANIM_init(FEANIM *anim);
void FEANIM_purge(FEANIM *anim);
int32_t FEANIM_getFrameNo(const FEANIM *anim);
int32_t FEANIM_isFrameUpdated(const FEANIM *anim);
void FEANIM_tick(FEANIM *anim, int32_t ticks);

struct FEGUID {
    uint32_t word[2];
};
void initGuid();
void GenGuid(FEGUID *guid);
int32_t CompareGuid(const FEGUID *a, const FEGUID *b);

// The match seed: AI command 12 with the seed, then 31; "RANDOM_SEED"
// overrides the seed.
void FERAND_init();

void CHEAT_Init();
void CHEAT_ButtonUp(FESCREENREC *screen, uint32_t buttons);

int32_t FETRANS_getScreenTransitionStatus();
void FETRANS_trigger();
void FETRANS_tick();
void FETRANS_setValues();
void FETRANS_insertDescriptor();
void FETRANS_removeDescriptor();
void FETRANS_createDescriptor();
void FETRANS_startScreenTransition();
void FETRANS_updateScreenTransition();
void FETRANS_purgeScreenTransition();
int32_t FEC_setup();
int32_t FEC_init();
int32_t FEC_update();
int32_t FEC_purge();
int32_t FEC_purgeAll();
