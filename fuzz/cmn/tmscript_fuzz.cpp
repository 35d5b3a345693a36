// Fuzz target of the competition script interpreter: the input started as
// a mode's script, then purged.  The first input byte picks the copy (even:
// a disc script, read up to its first 0xFF; odd: a package script, up to
// two 0xFF or 4,096 bytes); the rest is the script.  A script either starts
// with its groups, or starts nothing and leaves none; purging gives the
// tournament memory back whole.  Seeds: the demo data set's scripts, made
// by the script writer (tools/lib).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/tm/tourn/tmscript.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "fuzz/support/fuzzenv.h"

namespace {

bool setUp() {
    if (MEM_initsize(8 << 20) <= 0 || VZTM_initTournamentMemory() != 1) return false;
    PRINT_setchannelstate(PRINT_ALERT, 0);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = setUp();
    if (!ready || size < 1 || size > (1u << 16)) return 0;
    static const int32_t freeBytes = MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass()));
    CALLLOG_clear();
    std::memset(&gSeason, 0, sizeof gSeason);
    std::vector<uint8_t> bytes(data + 1, data + size);  // a block of its own, as a loaded file
    const uint32_t n = static_cast<uint32_t>(bytes.size());
    if (data[0] & 1)
        TOURN_setCustomScript(bytes.data(), n);
    else
        TOURN_copyScript(bytes.data(), n);
    FUZZ_check(TOURN_scriptLength() <= (data[0] & 1 ? TOURN_PACKAGEBYTES : TOURN_SCRIPTBYTES), "script copy bound");
    TMINITRECORD record{};
    record.mode = TMMODE_BUFFER;
    record.userTeamCount = 2;
    record.userTeamIds[0] = 1318;
    record.userTeamIds[1] = 1335;
    const int32_t started = TOURN_initMode(&record);
    if (!started) FUZZ_check(gSeason.comp.groups == nullptr && !gSeason.scriptLoaded, "a stopped script left groups");
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next) {
        FUZZ_check(g->teamCount >= 0 && g->teamCount <= TMGROUP_SLOTS, "team count");
        for (int32_t i = 0; i < g->scheduleLength; i++)
            FUZZ_check(g->schedule[i].homeSlot < TMGROUP_SLOTS && g->schedule[i].awaySlot < TMGROUP_SLOTS, "slot");
    }
    TOURN_purgeMode();
    TOURN_freeScriptBuffer();
    FUZZ_check(MEM_totalunused(static_cast<uint32_t>(VZTM_getMemClass())) == freeBytes, "tournament memory lost");
    return 0;
}
