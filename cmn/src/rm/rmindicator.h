// The player indicators: the marker over each human-controlled player (a
// ball-holder's and a star player's marker of their own), an arrow at the
// screen edge towards a controlled player out of view, the injury marker,
// and per team a name plate in the bottom (or top) corner with a bar above
// it: the stamina of the team's controlled player, or the pass or shot
// power while he powers up a kick.  Also the clock backdrop, the radar
// (rmradar.h) and the blinking caption of the demonstration mode.
//
// What to mark comes from the simulation's indicator list
// (cmn/src/ai/api/indicator.h), read and never changed here: kinds 0
// (stamina, a the energy 0 to 100), 2 (controlled player, a the pad), 3
// (controlled player on or about to be on the ball, a the pad) and 6
// (injured player).  The other kinds belong to the on-pitch module.
//
// Every quad of a frame goes into the one draw batch gIndicatorDA over the
// texture page "indc" and is drawn at once in screen space; the texts go
// through the render fonts.  A page without a sub-image draws that image
// with a zero size; a slot without the page draws the texts only.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmda.h"
#include "core/vector.h"

struct INDICATOR;
struct WVPLAYER;
struct PLAYER;

// The sub-images of "indc" in batch order.
enum {
    RMIND_PLYR, RMIND_POSS, RMIND_BACK, RMIND_SPOS, RMIND_SPLY, RMIND_SBAC, RMIND_INJU, RMIND_OFFW, RMIND_OFFC,
    RMIND_NAME, RMIND_PASL, RMIND_PASR, RMIND_PASW, RMIND_SPRL, RMIND_SPRR, RMIND_SPRW, RMIND_SPRB, RMIND_SHLT,
    RMIND_SHRT, RMIND_SHBT, RMIND_SHMD, RMIND_SHTP, RMIND_SHCL, RMIND_CLCK, RMIND_RPIT, RMIND_RDOT,
    RMIND_IMAGES,
};
enum { RMINDICATOR_RADARPITCH = RMIND_RPIT, RMINDICATOR_RADARDOT = RMIND_RDOT };
enum {
    RMINDICATOR_CAPACITY = 440,  // triangles of the batch
    RMINDICATOR_SHOTELEMENTS = 18,
    RMINDICATOR_ARROWINSET = 40,  // pixels between an edge arrow and the screen edge
    RMINDICATOR_DEMOON = 60,      // ticks the demonstration caption shows
};

// One team's power bar.  kind: bits 0-1 a pass bar, bit 2 a shot bar;
// value 0 to 65535; alpha steps by 10 a frame towards its target (0 or
// 255); source points at the team's power mirror of the world view
// ({power, type}, overlay.shot[1] home, [2] away).
struct RMPOWERBAR {
    int32_t kind;
    int32_t value;
    int32_t latched;
    int32_t alpha;
    int32_t targetAlpha;
    int32_t lit;
    int32_t player;  // world-view person of the kicker
    const int32_t *source;
};
// One team's name plate, cleared at the start of every frame.
struct RMNAMEPLATE {
    int32_t active;
    int32_t plateX, plateY;
    int32_t textX, textY;
    const uint16_t *text;
    uint32_t colour;  // font colour, red in the low byte
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(RMPOWERBAR) == 32);
static_assert(sizeof(RMNAMEPLATE) == 28);
#endif

extern RMDA gIndicatorDA;
extern const SGR_Texture *gTexturePage;
extern uint32_t gWhite100, gWhite70;
extern int32_t gNameAtTop, gClockX, gClockY, gLanguage, gShotRange;
extern int32_t gNameBarWidth, gNameBarHeight;
extern int32_t gFatigueBarElements, gFatigueBarXOffs;
extern int32_t gPassBarElements, gPassBarXOffs;
extern int32_t gShotBarElements, gShotBarXOffs;
extern const int32_t shotBarElements[RMINDICATOR_SHOTELEMENTS];
extern int32_t gCurrentPlayer;
extern int32_t gDrawnHomeFatigue, gDrawnAwayFatigue;
extern RMPOWERBAR gShotBars[2];
extern RMNAMEPLATE gNames[2];
extern int32_t nTimer;

// Scene slot functions; object is the slot's render-layer object, whose
// texture set gives "indc".
void RMINDICATOR_init(void *object);
void RMINDICATOR_render(void *object = nullptr);
void RMINDICATOR_purge(void *object = nullptr);

// The fade of a timed entry: 1 for null.  With life its frames left and d
// its initial life (taken from the entry's d value, or from its life the
// first time it is seen when d is 0), life / fadeOut over the last fadeOut
// frames, a rise over the first fadeIn frames, else 1; clamped to 0..1.
// The initial life is remembered here, the entry is not written.
float RMINDICATOR_figureOutFading(const INDICATOR *entry, float fadeIn, float fadeOut);

// A world point through the current model-view and projection: out.x and
// out.y in window pixels, out.z and out.w the clip values.  0 (out.x and
// out.y left at the clip values) when w is 0 and the point has no place on
// the screen; else 1.
int32_t transformProjectWorldPoint(const COORD3 *point, COORD4 *out);

// Layout helpers (title-safe rectangle, name-plate size).
float getNameBarX(const WVPLAYER *person);
float getNameBarY();
// The simulation record of a world-view person; null outside the teams.
PLAYER *getPlayer(const WVPLAYER *person);
int32_t isInShotRange(const PLAYER *player);
// The end of the segment from the screen's middle towards (dx, dy) after
// clipping to the window less the arrow inset.
void RMINDICATOR_clipArrow(float dx, float dy, float *x, float *y);
