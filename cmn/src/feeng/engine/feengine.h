// The front-end engine frame: start and purge of objects, screens and
// input, the per-frame step (timing, queued screen changes, pad input into
// screen messages, the mode tick), drawing, and the quit, in-game and
// drawing states.
#pragma once
#include <cstdint>

void FEENGINE_init();
void FEENGINE_initScreens();
void FEENGINE_purge();
void FEENGINE_process();
void FEENGINE_updateTick();
void FEENGINE_realGotoScreen();
void FEENGINE_processInput();
void FEENGINE_tick();
void FEENGINE_draw(int32_t argument);

void FEENGINE_enableBrandingScreen(int32_t type);
void FEENGINE_initIntroFlow();

// 0 stay in the front end, 1 end the program, 2 start the match.
int32_t FEENGINE_getQuitState();
void FEENGINE_setQuitState(int32_t state);
int32_t FEENGINE_isIngame();
void FEENGINE_setIngame(int32_t flag);
int32_t FEENGINE_getDrawingState();
void FEENGINE_setDrawingState(int32_t state);
void FEENGINE_setSoundStatus(uint32_t status);
uint32_t FEENGINE_getSoundStatus();
uint32_t FEENGINE_getLastSpecialButton();

uint32_t FEENGINE_getTick();
uint32_t FEENGINE_getDeltaTicks();
uint32_t FEENGINE_getLastEvent();
void FEENGINE_fakeEventBodge();

// In a match hands the name to the pause-menu mode; in the front end does
// nothing.  Returns 0.
int32_t FEENGINE_gotoScreen(const char *name, int32_t flags);
void FEENGINE_gotoPrevScreen();
void FEENGINE_getPrevScreen(char *buffer);
void FEENGINE_setPrevScreenName(const char *name);
void FEENGINE_clearPrevScreenName();
void FEENGINE_resetPrevScreenName();
const char *FEENGINE_getCurrScreenName();
int32_t FEENGINE_gotoScreenfromFEEngine();

// The go-to-screen queue, taken whole by the next frame step: kind 1 shows
// a full screen (flag 1: the previous name becomes the current one, else
// "matchsel"), 2 pushes a dialog, 3 removes the top screen.  Refused (0)
// when full or for another kind.
enum { FEGOTO_SHOW = 1, FEGOTO_DIALOG = 2, FEGOTO_REMOVE = 3, FEGOTO_QUEUE = 32 };
int32_t FEENGINE_queueGotoScreen(int32_t kind, int32_t flag, const char *name);
int32_t FEENGINE_isGotoScreenPending();

void FEENGINE_initInput();
void FEENGINE_clearInput();
void FEENGINE_resetInputState();
void FEENGINE_resetAutoRepeat();
void FEENGINE_setAutoRepeatRate(uint32_t rate);
uint32_t FEENGINE_getAutoRepeatRate();
int32_t FEENGINE_isInputButtonDown();
uint32_t FEENGINE_getInputPressedButton();
int32_t FEENGINE_isButtonDown();
void FEENGINE_resetFirstPress();
void FEENGINE_getMouseCoord(uint32_t *position);
int32_t FEENGINE_getLastControllerPressed();
void FEENGINE_notifyScreenChangedToInput();
// The hidden button sequence: its progress, and the switch it flips.
int32_t FEENGINE_getSequenceCount();
int32_t FEENGINE_getWideScreenOverlay();

void FEENGINE_setScreenOffset(float x, float y);
void FEENGINE_getScreenOffset(float *xy);
void FEENGINE_setScreenDim(float width, float height);
void FEENGINE_getScreenDim(float *wh);
