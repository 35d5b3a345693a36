// The on-pitch indicators: markers painted flat on the grass through the
// pitch-plane drawing (rmdrawonfield.h) from the simulation's indicator
// list: the ten-yard circle round a free kick (kinds 21 full, 22 fading
// in, 23 fading out), the distance arrow from a free kick to the goal with
// its yards (24, 25, 26), the offside line (28), the throw-in target (11),
// the dots of a called run (4), both crests (29) and the score (30) round
// the kick-off circle.  In a replay only the offside line stays.  At the
// end of the pass the kick meter adds its target on the grass.
//
// Shown only while the world view's overlay.bOnFieldIndicators is set.
// Pitch measures come from the world view's pitch.dimensions (width, length,
// and the kick-off circle's radius as the seventh entry).
#pragma once
#include <cstdint>

struct SGR_Texture;

enum {
    RMIOF_ALPHA = 102,       // the markers' white, at 40 %
    RMIOF_LOGOALPHA = 102,
    RMIOF_LOGOSCALE = 1450,  // crest size in pitch units
    RMIOF_RUNSTEP = 250,     // pitch units between run dots
    RMIOF_RUNDOTS = 4,
    RMIOF_YARD = 48,
};

struct RMIOFSCORE {
    int32_t score;
    int32_t width, height;  // of the text
    int32_t slot;           // pitch-plane text slot
};

extern float gIndicatorFadeTime;
extern int32_t gIndicatorAlpha, gIndicatorRed, gIndicatorGreen, gIndicatorBlue;
extern int32_t gLogoAlpha, gLogoScale;
extern int32_t gFreeKickDistanceDisplayed;
extern RMIOFSCORE gHomeScore, gAwayScore;
extern int32_t gCreatedInitialScores;
extern const SGR_Texture *gThrowInTexture, *gRunDotTexture;
extern float gThrowInTextureUVS[4], gRunDotUVs[4];

// Scene slot functions; object is the slot's render-layer object, whose
// first texture set gives "indi" and "ind2".
void RMINDICATORONFIELD_init(void *object);
void RMINDICATORONFIELD_render(void *object = nullptr);
void RMINDICATORONFIELD_cleanup(void *object = nullptr);

// Whole yards of a distance in pitch units, to the nearest.
int32_t RMINDICATORONFIELD_yards(float distance);
// Dots drawn along a run of that length.
int32_t RMINDICATORONFIELD_runDots(float length);
// The fade of a free-kick marker of kind 21 to 26 with that many frames
// left (1 for the other kinds).
float RMINDICATORONFIELD_fade(int32_t kind, int32_t framesLeft);
// The digits of n (0 to 999; leading zeros left out), ended by 0.
void _createStringFromInt(int32_t n, char16_t out[4]);
