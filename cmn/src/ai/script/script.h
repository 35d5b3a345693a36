// The scripted-sequence player.
//
// PLACEHOLDER: stands in for the scripted-sequence player until it is
// built: its state field, which a test sets, and its calls, recorded in the
// call log (per tick: tallied).
#pragma once
#include <cstdint>

enum { SCRIPT_STATE_DRIVING = 8 };  // a sequence drives the match at 60 ticks a second

// The fields of the player's record that the match shell reads.
enum { SCRIPT_MAXSCRIPTS = 200 };

struct SCRIPTCONTROL {
    int16_t state;
    void *scripts[SCRIPT_MAXSCRIPTS];  // each a script's ".scb" member
    int32_t count;
};

extern SCRIPTCONTROL ScriptControl;

void SCRIPT_initScriptPlayer();
void SCRIPT_control();
void SCRIPT_updateBall();
void SCRIPT_advanceTimer(int32_t ticks);
// Stops any playing sequence (state back to 0).
void SCRIPT_endScript(int32_t flag);
// The routine the player asks before it starts a script's motion: 1 ready,
// 0 still loading, -1 failed (the script is skipped).  Null restores the
// default routine, which is always ready.
typedef int32_t (*SCRIPTMOTIONLOADINGFN)();
extern SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading;
void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn);
int32_t SCRIPT_defaultMotionLoading();
// Stops every player's scripted motion.
void SCRIPT_resetAllMotion();
