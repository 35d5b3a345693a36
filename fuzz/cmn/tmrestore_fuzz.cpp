// Fuzz target of a saved competition's rebuild: a competition script is
// started, simulated for some user fixtures and rebuilt from init data read
// from the input.  Input parts: the script (a disc script, read up to its
// first 0xFF), then the init data (60 bytes, short parts padded with 0)
// with one more byte, the number of user fixtures to simulate (0: the whole
// season).  The simulation loops and the replay must end; init data with
// more user teams than the lists hold is refused; nothing is lost from the
// tournament memory.  Seeds: the demo data set's scripts with the init data
// their start stored, made by the script writer (tools/lib).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "fuzz/support/fuzzenv.h"

namespace {

bool setUp() {
    if (MEM_initsize(8 << 20) <= 0 || VZTM_initTournamentMemory() != 1) return false;
    VZSAVE_alloc();
    if (!VZSAVE_getSaveFile()) return false;
    PRINT_setchannelstate(PRINT_ALERT, 0);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = setUp();
    if (!ready || size > (1u << 16)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    if (parts.size() != 2) return 0;
    static const int32_t freeBytes = MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass()));
    CALLLOG_clear();
    std::memset(&gSeason, 0, sizeof gSeason);
    const FuzzBytes &script = parts[0];
    FuzzBytes tail = parts[1];
    tail.resize(sizeof(TMINITDATA) + 1, 0);
    TMINITDATA init;
    std::memcpy(&init, tail.data(), sizeof init);
    const int32_t games = tail[sizeof init];

    TOURN_copyScript(script.data(), static_cast<uint32_t>(script.size()));
    TMINITRECORD record{};
    record.mode = TMMODE_BUFFER;
    record.userTeamCount = 2;
    record.userTeamIds[0] = 1318;
    record.userTeamIds[1] = 1335;
    if (TOURN_initMode(&record)) {
        if (games)
            FUZZ_check(TOURN_simNSeasonGames(games) <= games, "more user fixtures than asked");
        else
            TOURN_simSeason();
    }
    FUZZ_check(TMDB_getNumResults() <= TMDB_MAXRESULTS, "stored results");
    // The caller puts a buffer mode's script back before the rebuild.
    TOURN_copyScript(script.data(), static_cast<uint32_t>(script.size()));
    const uint8_t mode = TMMODE_BUFFER;
    const int32_t restored = TOURN_restore(&init, &mode);
    if (init.userTeamCount > TOURN_USERTEAMS) FUZZ_check(!restored, "a user count past the lists was taken");
    if (restored) FUZZ_check(gSeason.comp.userTeamCount == init.userTeamCount, "user teams");
    if (restored) FUZZ_check(TOURN_scriptLength() == 0, "the script buffer was kept");
    TOURN_purgeMode();
    TOURN_freeScriptBuffer();
    FUZZ_check(MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass())) == freeBytes, "tournament memory lost");
    return 0;
}
