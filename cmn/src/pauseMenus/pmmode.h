// The pause-menu mode "pauseMenu": the front end running inside a match.
// Its flow turns the pause screens' mode messages into screen changes,
// the in-game team management, and the match's exit state.
#pragma once
#include <cstdint>

struct FEMODEREC;

// Registers the mode (table pauseMenu) and the procedures of its screens.
void FEMODE_pauseMenuRegister();
// The procedures of the pause screens by type; the engine's screen set-up
// runs it too, as its start empties the type table (in a match the engine
// starts again without the modes' registration).
void PMMODE_registerScreens();
// The mode procedure: 10000 and 10001 do nothing, 10002 shows the main
// pause screen (94); every other message goes to the flow.  Returns 0.
int32_t _pauseMenuMode(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);
// The flow for the screen type shown (types outside 44 to 119 are
// ignored): see the table in pmmode.cpp.
void PMMODE_flow(int32_t activeScreen, int32_t message, uint32_t p1, uint32_t p2);
// Asks the mode (mode message 10006) for the type of the first row of its
// table whose layout is name (compared exactly); nothing for a null name
// or a name the table does not hold.  Records "PMMODE_gotoScreenHack(name)".
void PMMODE_gotoScreenHack(const char *name);
