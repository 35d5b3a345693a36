// Batch point pipe: transforms COORD3 points by a 3x3 matrix, translates
// them, projects them onto a screen rectangle, computes clip codes and
// duplicates records, by a mode word and program-wide settings.
//
// Not reentrant: one pipe for the program, used from the main thread.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum : uint32_t {
    RMP_INDEX = 0x1,           // points addressed through the index array
    RMP_XFORM = 0x2,           // p = p x matrix
    RMP_XLATE = 0x4,           // p = p + translation
    RMP_PROJ = 0x8,            // project to the screen
    RMP_OUTPUTPREPROJ = 0x10,  // with RMP_PROJ, also store p before projecting
    RMP_SETCLIP = 0x10000,     // a clip code per output record
    RMP_CLONE = 0x20000,       // duplicate records by the repeat map
    RMP_CONSISTENT = 0x10000000,
};

enum : uint8_t {
    RMCLIP_NEAR = 0x1,
    RMCLIP_FAR = 0x2,
    RMCLIP_TOP = 0x4,
    RMCLIP_BOTTOM = 0x8,
    RMCLIP_LEFT = 0x10,
    RMCLIP_RIGHT = 0x20,
};

// Pipe settings.
extern const MATRIX3 *rmxform;
extern const COORD3 *rmxlate;
extern int32_t rminputsize;   // bytes between input points; 0 means 12
extern int32_t rmoutputsize;  // bytes between output records; 0 means 32
extern const int32_t *rmindex;
extern COORD3 *rmpreproj;
extern uint8_t *rmclipbuf;
extern const int32_t *rmclonemap;
extern void *rmclonedest;
extern uint8_t *rmcloneclipbuf;
extern int32_t rmxformchanged;
extern int32_t rmxlatechanged;
extern int32_t lastctrl;  // adjusted mode of the last stage choice; -1 forces a new one
extern int32_t rmconsistent;

// Projection state.
extern float projxangs, projxangc, projyangs, projyangc;
extern float projznear, projzfar, projzratio;
extern float projdxval, projdyval, projxoffset, projyoffset;
extern int32_t projvalschanged;

// Clip state.  The integer images are the bit patterns of the floats, which
// order like the floats for non-negative values.
extern float CLIPminx, CLIPminy, CLIPmaxx, CLIPmaxy;
extern float rhwnear, rhwfar, zprojnear, zprojratio;
extern int32_t xscreenminint, yscreenminint, xscreenmaxint, yscreenmaxint;
extern int32_t intrhwnear, intrhwfar, foneint;
extern uint8_t rclipand, rclipor;  // AND and OR of the last clipped batch's codes

// Each setter installs a setting and returns the previous one.  Installing 0
// forces the next batch to choose its stages again.
const MATRIX3 *rmpipexform(const MATRIX3 *m);
const COORD3 *rmpipexlate(const COORD3 *t);
uint8_t *rmpipeclipbuf(uint8_t *b);
int32_t rmpipeinputsize(int32_t n);
int32_t rmpipeoutputsize(int32_t n);
const int32_t *rmpipeclonemap(const int32_t *p);
void *rmpipeclonedest(void *p);
uint8_t *rmpipecloneclipbuf(uint8_t *p);
const int32_t *rmpipeindex(const int32_t *p);
COORD3 *rmpipepreproj(COORD3 *p);

// Runs a batch of n points.  Stages whose settings are missing are dropped;
// returns the mode used, or 0 when n < 1 or in or out is null.
int32_t rmpipe(uint32_t mode, int32_t n, const void *in, void *out);

// Sets the projection and the clip rectangle; half angles in turns.
int32_t rsetprojxy(int32_t x, int32_t y, int32_t width, int32_t height, float znear, float zfar,
                   float halfAngleX, float halfAngleY);
// The same with the vertical half angle chosen for square pixels.
int32_t rsetproj(int32_t x, int32_t y, int32_t width, int32_t height, float znear, float zfar,
                 float halfAngleX);
// Projects one point; each non-null output receives its value.  Returns the
// mode used.
int32_t rprojectone(const COORD3 *point, float *sx, float *sy, float *sz, float *q, uint8_t *clipbuf);
// The direction at depth 1 that projects to the screen point (sx, sy).
void rreverseproject(COORD3 *out, float sx, float sy);

void CLIP_setclipparameters(float minx, float miny, float width, float height, float rhwNear,
                            float rhwFar);
// Clip code of a projected point of 4 floats (x, y, depth, q), 3 floats
// (x, y, depth) or 2 floats (x, y).
void CLIP_setflags4(const float *p, uint8_t *code);
void CLIP_setflags3(const float *p, uint8_t *code);
void CLIP_setflags2(const float *p, uint8_t *code);
