// Help for a human's rough aim: the shot direction on goal (or a lob or pass
// in its place), the open factor of a player, and the receiver of an
// assisted pass.  Angles have 1024 units to the turn; folded means reduced
// to -511..512.
#pragma once
#include <cstdint>

struct PLAYER;
struct TACTICOPTION;

enum { ASSIST_PLAYED = 1025 };  // the assistance played a lob or pass itself

// The shot angle for an aim along angle at power fraction f (0..1), folded;
// ASSIST_PLAYED when the aim became a lob or a pass.  rating and flag do not
// change the result.
int32_t calcAngleAssistanceMirvo(PLAYER *player, int32_t angle, int32_t rating, int32_t flag, float f);
// Direction of a human's shot at its contact: the assisted stick aim when it
// lies within 64 of current, else fallback (also without a pad or a pushed
// stick); folded.
int32_t AICNTRL_calcShotAngleAssistance(PLAYER *player, int32_t current, int32_t fallback, float f);
// 0.0 when an opponent stands within rough distance 800, else 1.0; the angle
// plays no part.
float AICNTRL_getPlayerOpenFactor(const PLAYER *player, int32_t angle);
// a + half the wrapped difference b - a, wrapped into -pi..pi (radians).
float bisectangle(float a, float b);
// The assisted pass: the best team-mate within cone of angle and about
// distance of the passer (the search widening by 1.5 up to the configured
// maxima); mode > 0 scores by closeness to distance, else to 400.  1 with
// the receiver, his target and run time copied out, else 0.
int32_t AICNTRL_GetBestSmartPassReceiver(PLAYER *player, TACTICOPTION *option, int32_t angle, int32_t cone,
                                         int32_t mode, int32_t distance, int32_t shortPass);
