// The set-piece kick meter: the aiming display of a free kick, corner or
// penalty taken by a human.  An arc of 40 segments coloured red with the
// meter's target wedge in green (amber lead-in before it, amber fading back
// to red after it), a needle round the arc at the meter's fill, the ball
// face with the point where it will be struck, the aim target over the
// goal (or on the grass when the aim is low), the help captions and the
// taker's name.
//
// Reads the power meters (cmn/src/ctl/accumeter.h), the ball target
// (cmn/src/ctl/balltarget.h), the free-kick record and the match state;
// writes nothing back.  Drawn in screen space through a Gouraud batch (the
// band) and a batch over the page "kick" (the rest); without the page only
// the band and the texts show.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmda.h"

struct ACCUMETERWEDGE;

enum {
    RMKICK_BGND, RMKICK_PNTR, RMKICK_TRG1, RMKICK_TRG2, RMKICK_TRG3, RMKICK_BAR1, RMKICK_BAR2, RMKICK_IMAGES,
};
enum {
    RMKICKMETER_SEGMENTS = 40,
    RMKICKMETER_TEXCAPACITY = 47,
    RMKICKMETER_GOURAUDCAPACITY = 80,
    RMKICKMETER_MESH = 5,
    RMKICKMETER_NAMECHARS = 20,
    RMKICKMETER_GOALHELP = 8914,
    RMKICKMETER_BALLHELP = 8915,
};
enum { RMKICK_RED, RMKICK_GREEN, RMKICK_LIGHTGREEN, RMKICK_AMBER };

extern RMDA gTextureDA, gGouraudDA;
extern int32_t gCenterX, gCenterY;
// Segment i - 1's two triangles, (x, y) pairs: (outer i-1, inner i, outer i)
// and (outer i-1, inner i-1, inner i); segment 39 stays empty.
extern float gTriList[RMKICKMETER_SEGMENTS][2][6];
extern float gPointerPos[RMKICKMETER_SEGMENTS][2];
extern int32_t gColours[RMKICKMETER_SEGMENTS][3];
extern int32_t gIndicatorColours[4][3];
extern float gColourFactor;
extern float gAmount;
extern const ACCUMETERWEDGE *gWedges;
extern int32_t gWedgeCount;
extern int32_t gTargetTime, gTargetType;
extern float gTargetMesh[RMKICKMETER_MESH][RMKICKMETER_MESH][2];
extern int32_t gBar1Width, gBar1X, gBar1Y, gBar1H;
extern int32_t gBar2Width, gBar2X, gBar2Y;
extern uint16_t gKickerName[RMKICKMETER_NAMECHARS];

// Scene slot functions; object is the slot's render-layer object, whose
// texture set gives "kick".
void RMKICKMETER_init(void *object);
void RMKICKMETER_render(void *object = nullptr);
void RMKICKMETER_purge(void *object = nullptr);
// Inside the pitch-plane scope of the on-pitch module: the aim target on
// the grass while the aim is low.
void RMKICKMETER_drawOnFieldTarget();

// The needle's segment for a fill amount (0 the arc's right end, 39; 1 its
// upper-left end, 0).
int32_t RMKICKMETER_needleIndex(float fill);
// The segment colours of meter n from its first wedge (all red without one).
void RMKICKMETER_calcColours(int32_t n);
