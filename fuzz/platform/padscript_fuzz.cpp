// Pad scripts: any bytes as a script's text.  The reader either refuses the
// text with a message or gives steps in frame order, each for a pad that
// exists, with an operation and model the virtual controllers know.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "platform/pad/padscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > PADSCRIPT_MAXBYTES + 16) return 0;
    std::vector<PADSIM_STEP> steps;
    std::vector<std::string> waits;
    std::string error;
    const bool ok = PADSCRIPT_parse(reinterpret_cast<const char *>(data), size, &steps, &error, &waits);
    if (!ok) {
        FUZZ_check(!error.empty() && steps.empty() && waits.empty(),
                   "a refused script without a message, or with steps or waits kept");
        return 0;
    }
    FUZZ_check(steps.size() <= PADSCRIPT_MAXSTEPS, "more steps than the limit");
    size_t waitSteps = 0;
    for (const PADSIM_STEP &s : steps) waitSteps += s.op == PADSIM_WAIT;
    FUZZ_check(waitSteps == waits.size() && waits.size() <= static_cast<size_t>(PADSIM_WAITS),
               "a wait without its text, or more waits than the limit");
    for (const std::string &w : waits) FUZZ_check(!w.empty(), "a wait for nothing");
    for (size_t i = 0; i < steps.size(); ++i) {
        const PADSIM_STEP &s = steps[i];
        FUZZ_check(s.pad < PADSIM_PADS, "a step for a pad that does not exist");
        FUZZ_check(s.op <= PADSIM_WAIT, "an unknown operation");
        FUZZ_check(s.op != PADSIM_PLUGIN || (s.device < PADSIM_MODELS && s.mode <= 1), "an unknown model or mode");
        FUZZ_check(i == 0 || steps[i - 1].frame <= s.frame, "steps out of frame order");
    }
    return 0;
}
