// Fuzz target of loading a competition save image: the input is the image
// (cut or padded with 0 to 37,608 bytes; an input shorter than that is also
// offered as it is, and must be refused).  The image's package script (mode
// 32) is what rebuilds the competition, so no script files are needed.  A
// refused image leaves the block as it was; a taken one holds counts inside
// their areas; nothing is lost from the tournament memory.  Seeds: images
// of the demo scripts with results, written out byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzldsv.h"
#include "cmn/src/tm/vztm.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "fuzz/support/fuzzenv.h"

namespace {

bool setUp() {
    if (MEM_initsize(8 << 20) <= 0 || VZTM_initTournamentMemory() != 1) return false;
    VZSAVE_alloc();
    PRINT_setchannelstate(PRINT_ALERT, 0);
    return VZSAVE_getSaveFile() != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = setUp();
    if (!ready || size > 2 * VZSAVE_BYTES) return 0;
    static const int32_t freeBytes = MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass()));
    CALLLOG_clear();
    std::memset(&gSeason, 0, sizeof gSeason);
    VZSAVE_alloc();
    std::vector<uint8_t> image(VZSAVE_BYTES, 0);
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    const std::vector<uint8_t> before(VZSAVE_getSaveFile(), VZSAVE_getSaveFile() + VZSAVE_BYTES);

    if (size < VZSAVE_BYTES) FUZZ_check(!VZTM_loadGame(data, static_cast<uint32_t>(size)), "a short image was taken");
    const int32_t sound = VZLDSV_checkBlock(image.data(), VZSAVE_BYTES);
    const int32_t loaded = VZTM_loadGame(image.data(), VZSAVE_BYTES);
    const uint8_t *block = VZSAVE_getSaveFile();
    if (!sound) FUZZ_check(!loaded, "a damaged image was taken");
    if (!loaded) FUZZ_check(std::memcmp(block, before.data(), VZSAVE_BYTES) == 0, "a refused image changed the block");
    FUZZ_check(VZSAVE_getNumResults() <= VZSAVE_MAXRESULTS, "result count");
    FUZZ_check(VZSAVE_getNumOTResults() <= VZSAVE_MAXOTRESULTS, "extra-time count");
    FUZZ_check(gSeason.comp.userTeamCount <= TOURN_USERTEAMS, "user teams");
    FUZZ_check(TOURN_scriptLength() == 0, "the script buffer was kept");
    TOURN_purgeMode();
    TOURN_freeScriptBuffer();
    FUZZ_check(MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass())) == freeBytes, "tournament memory lost");
    return 0;
}
