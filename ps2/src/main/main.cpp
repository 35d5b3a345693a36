// The game's entry: the console's settings of this host (real time, I/O
// processor modules as files in the data), the start-up sequence, then the
// main loop, which ends the program.
//
// QURO_CALLLOG names a host file that receives, one a line, every call the
// stand-ins of the unbuilt subsystems record (and the refusals they keep), so
// that a test can read what the whole run did.
#include <cstdio>
#include <cstdlib>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/arch/mainloop.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "ps2/src/main/startup.h"

namespace {

FILE *callLog;

void writeCall(const char *entry) {
    std::fputs(entry, callLog);
    std::fputc('\n', callLog);
}

}  // namespace

int main(int argc, char **argv) {
    if (const char *path = std::getenv("QURO_CALLLOG")) {
        callLog = std::fopen(path, "w");
        if (!callLog) {
            std::fprintf(stderr, "cannot write the call log %s\n", path);
            return 1;
        }
        setvbuf(callLog, nullptr, _IOLBF, 0);  // complete however the run ends
        CALLLOG_setEcho(writeCall);
    }
    VCLOCK_start(VCLOCK_HOST);
    IOP_usemodulefiles(1);
    main_startup(argc, argv);
    MAINLOOP_run();
    return 0;
}
