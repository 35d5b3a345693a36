// Fuzz target of the player statistics' compact save: the input loaded into
// the statistics table, every record read back, and the table saved again.
// Seed: a save of two team blocks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbstats.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

void ignoreAbort(const char *, ...) {}

bool setUp() {
    KOVAabortmessage = ignoreAbort;
    if (MEM_initsize(8 << 20) <= 0 || VZDB_initDatabaseMemory() <= 0) return false;
    std::vector<uint8_t> b(152, 0);
    for (int t = 0; t < 3; t++) LE_write32(b.data() + 84 + 4 * t, 128 + 8 * t);
    for (int l = 0; l < 4; l++) LE_write32(b.data() + 108 + 4 * l, 4096);
    std::memcpy(b.data() + DBI_STAMP, "QDB1", DBI_TAGBYTES);  // the format's tag
    return VZDB_initDatabase(b.data(), static_cast<uint32_t>(b.size())) == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(setUp(), "the database memory and its empty tables");
    if (size > (1u << 20)) return 0;
    std::vector<uint8_t> save(data, data + size);  // a block of its own
    VZDB_loadPlayerStatsChanges(save.data(), static_cast<int32_t>(save.size()));
    const DBLIST &stats = DBLists[DB_PLAYERSTATS];
    VZDBPLAYERSTATS s;
    for (int32_t i = 0; i < stats.count; i++) {
        uint32_t key = LE_read32(stats.data + DBSTATS_BYTES * i);
        for (int32_t slot = 0; slot <= DBSTATS_TOTALS; slot++)
            VZDB_readPlayerStats(&s, VZDB_getTeamIDFromSortID(key), VZDB_getPlayerIDFromSortID(key), slot);
    }
    std::vector<uint8_t> out(static_cast<size_t>(VZDB_getPlayerStatsSaveSize()) + 4);
    VZDB_savePlayerStatsChanges(out.data());
    return 0;
}
