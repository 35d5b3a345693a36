// The sliding tackle (task 34): the slider throws himself along the ground
// for one slide animation and, tick by tick, finds out whether his feet or
// body meet the ball and whether they meet the tacklee's feet.  A won ball
// rolls to where he gets up or to the player best placed to take it; a
// tacklee met by the feet is stunned or injured and the rules hear of a
// foul when the slide came from behind, missed the ball or hit the keeper.
#pragma once
#include <cstdint>

struct PLAYER;

enum { SLIDESTEP_START = 0, SLIDESTEP_SLIDING = 1 };
enum { EV_TACKLE_START = 137, EV_TACKLE_BEGIN = 138, EV_TACKLE_END = 135, EV_TACKLE_SLIDE = 145 };
enum { INDICATOR_TACKLER = 18, TACKLINGRATING_STAR = 6 };

// Handler of task 34.
void PLAYERTASK_aggressiveTackle(PLAYER *player);
// The direction (0..1023) a slide is aimed in this tick: a human's stick
// (the 8-way angle on a digital pad, his facing when the stick rests), the
// computer's aim at the tacklee or the ball.
int32_t TACKLE_slideDirection(PLAYER *player);

// Sends the won ball on its way to the player best placed to take it (his
// reception planned) or to the recovery point, where the slider collects it
// through TACKLE_callback.  Returns the player it goes to.
PLAYER *_AITACKLE_setBallRolling(PLAYER *slider);
// The slider's animation chooser after a won slide: the get-up, then the
// collecting touch with task 53 when the ball is still on its way to him;
// "M_JOG" once somebody else has played it.
int32_t TACKLE_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                        int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// A tacklee met by the feet without injury: a stumbling one keeps stumbling
// for 60 more ticks, anybody else is stunned for 60 ticks.
void _AITACKLE_stunTacklee(PLAYER *tackler, PLAYER *tacklee);
