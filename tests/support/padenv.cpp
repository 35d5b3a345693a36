/*
 * Restores the pad library and resets what it runs on before initialising it again, so that each
 * test can step frames from a known state.
 */
#include "tests/support/padenv.h"

#include "core/pad.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"

int PADENV_start() {
    KERNELENV_start();
    PAD_restore();
    PADSIM_reset();
    IOP_reset();
    PADCONFIG cfg = {1, 0, 0, "host0:mods/"};
    PAD_setconfigopts(&cfg);
    return PAD_init();
}

void PADENV_frames(int n) {
    for (int i = 0; i < n; i++) {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        PAD_update();
    }
}
