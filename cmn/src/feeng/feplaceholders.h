// PLACEHOLDERS for the parts of the front-end engine and its font driver
// that the language layer and the loops call, standing in until the
// front-end engine is built.  FESUB_VZCHAR_atol is complete.  The other
// calls record themselves in the call log.  The quit state is real and a
// test scripts it: the CALLLOG results "FEENGINE_quitAfter" (n, default 1)
// and "FEENGINE_quitState" (default 2) make the n-th FEENGINE_process after
// FEENGINE_init, outside a match, set that quit state; 0 for
// "FEENGINE_quitAfter" leaves it to FEENGINE_setQuitState.  A quit state of
// 2 set so is the screens left idle: they start the attract-mode match (the
// attract teams and stadium, competition mode 1, its match set up).  The
// first FEENGINE_process after the mode switch to "introMode" runs the legal
// screen's loading of the match data (SKU_doLegalScreenLoading).
#pragma once
#include <cstdint>

// Whether the engine runs inside a match (the pause menus); a flag here.
int32_t FEENGINE_isIngame();
void FEENGINE_setIngame(int32_t flag);

// The front-end font driver: always active; colours and fonts load nothing
// yet.
int32_t FER_getFontDriverStatus();
void FER_setFontColours();
void FER_loadFonts(int32_t language);

// The integer value of a 16-bit text: an optional minus sign, then "0b",
// "0o" or "0x" (either case) for base 2, 8 or 16, else decimal digits; it
// stops at the first character that is not a digit of the base.
int32_t FESUB_VZCHAR_atol(const uint16_t *text);

// The front-end engine's quit state: 0 while the menus run, 1 when they end
// without a match, 2 when a match is to start.
int32_t FEENGINE_getQuitState();
void FEENGINE_setQuitState(int32_t state);
// 1 while the front end draws (set by FEENGINE_init).
int32_t FEENGINE_getDrawingState();
void FEENGINE_init();
void FEENGINE_initScreens();
void FEENGINE_initIntroFlow();
void FEENGINE_purge();
void FEENGINE_process();
// Hardware index of the controller last pressed in the front end: scripted
// ("FEENGINE_getLastControllerPressed"), 0 by default.
int32_t FEENGINE_getLastControllerPressed();
void FEENGINE_draw(int32_t layer);
void FEENGINE_enableBrandingScreen(int32_t type);
// Inside a match queues a go-to-screen (one FEENGINE_process takes it);
// outside does nothing.  Returns 0.
int32_t FEENGINE_gotoScreen(const char *name, int32_t flags);
int32_t FEENGINE_isGotoScreenPending();
// Routes a front-end message; recorded with its number (and p1 as text for
// the mode switches 10009 and 10010, p2 for the in-match screen 10006).
// Returns 0.
int32_t FEMESSAGE_sendMessage(int32_t object, int32_t message, const void *p1, int32_t p2);
// The top record of the screen stack: null when no screen is active.
struct FESCREEN {
    const char *name;
};
FESCREEN *FESCREEN_getActiveScreen();
// Test hook: the active screen's name (null: none active).
void FESCREEN_setActiveScreen(const char *name);
void FEMODE_init();
// The default screen's sound object, scripted ("FEOSND_defaultObject",
// default 0: none).
void *FEOSND_defaultObject();
// Sends a message to a front-end object with a function and a slot.
void FEOBJECT_sendMessage(void *object, int32_t message, void *function, int32_t slot);

void FER_init();
void FER_initFontDriver();
void FER_purge();
void FER_loadPreference();
void FER_setIngameMode(int32_t flag);
void FER_purgeFonts();
void FER_setScreenOffset(float x, float y);

void FERAND_init();
// Starts the identity source: seeds the random generator (sysGUIDinit).
void initGuid();

// Plays front-end sound soundId (0 to 10) for object at priority: records
// "FEOSND_play(object,soundId,priority)".
void FEOSND_play(int32_t object, int32_t soundId, int32_t priority);
