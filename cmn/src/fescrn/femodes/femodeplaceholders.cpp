// PLACEHOLDER of the pause menu's flow: it keeps the demo's small table
// (its pause screen and the in-match message boxes, opened by type with
// mode message 10006) until its screens are built on the table
// "pauseMenu".
#include "cmn/src/arch/calllog.h"
#include "cmn/src/fescrn/femodes.h"

namespace {

const FEMODESCREEN demoPauseScreens[] = {{FESCRTYPE_PAUSE, "", "pause"},     {FESCRTYPE_MESSAGE, "", "message"},
                                         {FESCRTYPE_MESSAGE2, "", "message2"}, {FESCRTYPE_PMOVER1, "", "pmover1"},
                                         {FESCRTYPE_PMOVER2, "", "pmover2"},   {0, "", ""}};

// Records the mode messages it gets (not its ticks) as
// "FEFLOW(name,message,p1,p2)".
int32_t recordingFlow(FEMODEREC *mode, int32_t, int32_t message, uint32_t p1, uint32_t p2) {
    if (message != FEMODE_TICK)
        CALLLOG_add("FEFLOW(%s,%d,%u,%u)", mode ? mode->name : "", static_cast<int>(message),
                    static_cast<unsigned>(p1), static_cast<unsigned>(p2));
    return 0;
}

}  // namespace

void FEMODE_pauseMenuRegister() { FEMODE_registerMode(demoPauseScreens, "pauseMenu", recordingFlow); }
