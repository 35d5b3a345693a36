// PLACEHOLDERS for the parts of the front end that the engine, the language
// layer and the loops call, standing in until they are built: the mode
// manager (FEMODE_*) and the sound object (FEOSND_*).  The calls record
// themselves in the call log.  The drawing layer (fer.h) comes with them for
// the callers that include this header.
//
// The mode manager's tick (mode message 10004) stands in for the menus: the
// CALLLOG results "FEENGINE_quitAfter" (n, default 1) and
// "FEENGINE_quitState" (default 2) make the n-th tick after FEENGINE_init,
// outside a match, set that quit state; 0 for "FEENGINE_quitAfter" leaves
// it to FEENGINE_setQuitState.  A quit state of 2 set so is the screens left
// idle: they start the attract-mode match (the attract teams and stadium,
// competition mode 1, its match set up).  The first tick after the mode
// switch to "introMode" runs the legal screen's loading of the match data
// (SKU_doLegalScreenLoading).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/fer.h"

// The mode manager: messages 10000 and above (recorded by
// FEMESSAGE_sendMessage); 10009 with "introMode" starts the intro mode,
// 10004 is the tick above.
void FEMODE_init();
int32_t FEMODE_sendMessage(int32_t message, uint32_t p1, uint32_t p2);
// Called by FEENGINE_init: the scripted quit restarts its count.
void FEMODE_restart();
// The layout directory of the active mode ("" here).
const char *FEMODE_getActiveScreenPath();

// The default screen's sound object, scripted ("FEOSND_defaultObject",
// default 0: none).
void *FEOSND_defaultObject();
// Plays front-end sound soundId (0 to 10) for object at priority: records
// "FEOSND_play(object,soundId,priority)".
void FEOSND_play(int32_t object, int32_t soundId, int32_t priority);
void FEOSND_update();
