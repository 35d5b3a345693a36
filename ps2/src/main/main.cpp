// The game's entry: the console's settings of this host (real time, I/O
// processor modules as files in the data), the start-up sequence, then the
// main loop, which ends the program.
#include "cmn/src/arch/mainloop.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "ps2/src/main/startup.h"

int main(int argc, char **argv) {
    VCLOCK_start(VCLOCK_HOST);
    IOP_usemodulefiles(1);
    main_startup(argc, argv);
    MAINLOOP_run();
    return 0;
}
