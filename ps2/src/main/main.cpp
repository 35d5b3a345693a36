// The game's entry: the console's settings of this host (its clocks, I/O
// processor modules as files in the data), the start-up sequence, then the
// main loop, which ends the program.
//
// QURO_CALLLOG names a host file that receives, one a line, every call the
// stand-ins of the unbuilt subsystems record (and the refusals they keep), so
// that a test can read what the whole run did.  With QURO_CALLLOG_FRAMES=1
// the log also says where each frame file (QURO_FRAMES) falls among those
// calls ("frame file <number>").  A pad script's waits (QURO_PADSCRIPT) are
// told of the same calls, with or without the file.
//
// A paced run keeps the console's time: the virtual clock follows the host's
// and the drive's clock reads the host's date.  An unpaced run (QURO_UNPACED)
// repeats: the virtual clock is the manual one, moved only by the program's
// own waits, and the drive's clock starts at a fixed date, so that the same
// build, data and command line give the same run, the match's seed included.
// QURO_CLOCK="YYYY-MM-DD hh:mm:ss" starts the drive's clock at that date in
// either run.
//
// Nothing but the frame files and the window looks at the pictures: without
// them the GS stand-in draws none (GSDISPLAY_declareunwatched).  Every run
// ends with the display's count of its pictures on stderr ("FRAMES flipped
// <n> blanks <m> missed <k>").  A file the run cannot write (the call log,
// the frames, the sound file, a card's save) is told in one line naming it,
// and the run then ends with status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/arch/mainloop.h"
#include "core/calllog.h"
#include "platform/disc/disc.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gs.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padscript.h"
#include "ps2/src/main/startup.h"

namespace {

FILE *callLog;
const char *callLogPath;

// A log cut short is no log: its first failed line is told, and the run then
// ends with a failed status.
void checkCallLog(bool written) {
    const int error = errno;
    if (!written && KERNEL_outputfailed(callLogPath))
        std::fprintf(stderr, "cannot write the call log %s: %s\n", callLogPath, std::strerror(error));
}

void writeCall(const char *entry) {
    checkCallLog(std::fputs(entry, callLog) >= 0 && std::fputc('\n', callLog) != EOF);
}

void echoCall(const char *entry) {
    if (callLog) writeCall(entry);
    PADSCRIPT_notice(entry);
}

void logFrameFile(uint32_t blank) {
    checkCallLog(std::fprintf(callLog, "frame file %u\n", static_cast<unsigned>(blank)) > 0);
}

// What is still buffered when the run ends (a line cut by a full buffer).
void closeCallLog() { checkCallLog(std::fflush(callLog) == 0 && !std::ferror(callLog)); }

}  // namespace

int main(int argc, char **argv) {
    if (const char *path = std::getenv("QURO_CALLLOG")) {
        callLog = std::fopen(path, "w");
        if (!callLog) {
            std::fprintf(stderr, "cannot write the call log %s\n", path);
            return 1;
        }
        callLogPath = path;
        setvbuf(callLog, nullptr, _IOLBF, 0);  // complete however the run ends
        KERNEL_atexit(closeCallLog);
        const char *frames = std::getenv("QURO_CALLLOG_FRAMES");
        if (frames && std::strcmp(frames, "1") == 0) GSDISPLAY_setFrameFileHook(logFrameFile);
    }
    VCLOCK_start(GS_isPaced() ? VCLOCK_HOST : VCLOCK_MANUAL);
    GSDISPLAY_declareunwatched();
    KERNEL_atexit(GSDISPLAY_report);
    if (const char *text = std::getenv("QURO_CLOCK")) {
        DISCDATE date;
        if (!DISC_parsedate(text, &date)) {
            std::fprintf(stderr,
                         "QURO_CLOCK=\"%s\" is not a date and time of the form YYYY-MM-DD hh:mm:ss from the years "
                         "2000 to 2099\n",
                         text);
            return 1;
        }
        DISC_startclock(&date);
    }
    if (PADSCRIPT_startFromEnvironment() < 0) return 1;
    if (callLog || PADSCRIPT_waits() > 0) CALLLOG_setEcho(echoCall);
    IOP_usemodulefiles(1);
    main_startup(argc, argv);
    MAINLOOP_run();
    return 0;
}
