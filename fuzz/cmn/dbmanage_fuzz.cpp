// Fuzz target of line-up reading: a club's stored team record, its custom
// line-up record (as a saved game brings it back) and a formation file,
// read and resolved with the input's flags, stored again and queried.
// Input: u32 flags, the 244-byte team record, the 284-byte custom record,
// then the formation file.  Seed: an 18-player club without a custom
// line-up over the demo's formations.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsubs.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

enum { PLAYERS = 64, TEAMAT = 4, CUSTOMAT = TEAMAT + DB_TEAMBYTES, FORMAT = CUSTOMAT + DBMANAGE_RECORDBYTES };

void ignoreAbort(const char *, ...) {}

// An empty database with players 1 to 64 of every position code 0 to 63.
bool setUp() {
    KOVAabortmessage = ignoreAbort;
    if (MEM_initsize(8 << 20) <= 0 || VZDB_initDatabaseMemory() <= 0) return false;
    std::vector<uint8_t> b(152, 0);
    for (int t = 0; t < 3; t++) LE_write32(b.data() + 84 + 4 * t, 128 + 8 * t);
    for (int l = 0; l < 4; l++) LE_write32(b.data() + 108 + 4 * l, 4096);
    std::memcpy(b.data() + DBI_STAMP, "QDB1", DBI_TAGBYTES);  // the format's tag
    if (VZDB_initDatabase(b.data(), static_cast<uint32_t>(b.size())) != 1) return false;
    DBLIST &players = DBLists[DB_PLAYER];
    for (uint32_t p = 0; p < PLAYERS; p++) {
        uint8_t *r = players.data + DB_PLAYERBYTES * p;
        VZDB_setBits(r, 0, 0, 16, p + 1);
        VZDB_setBits(r, 1, 26, 6, p);
        VZDB_setBits(r, 3, 0, 32, 0x12345678u * (p + 1));
    }
    players.count = PLAYERS;
    DBLists[DB_TEAM].count = 1;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(setUp(), "the database memory and its players");
    if (size < FORMAT || size > (1u << 20)) return 0;
    const int32_t flags = static_cast<int32_t>(LE_read32(data));
    uint8_t *team = VZDB_getRawTeam(0);
    std::memcpy(team, data + TEAMAT, DB_TEAMBYTES);
    VZDB_put16(team, 1);
    DBLIST &manages = DBLists[DB_TEAMMANAGE];
    VZDB_clearListNodes(&manages);
    if (LE_read16(data + CUSTOMAT)) {
        int32_t i = VZDB_addRecord(&manages, 1);
        if (i >= 0) {
            std::memcpy(manages.data + manages.recordSize * i, data + CUSTOMAT, DBMANAGE_RECORDBYTES);
            VZDB_put16(manages.data + manages.recordSize * i, 1);
        }
    }
    void *formations = nullptr;
    if (size > FORMAT && (formations = MEM_alloc("formdata", static_cast<int32_t>(size - FORMAT), 0)))
        std::memcpy(formations, data + FORMAT, size - FORMAT);
    gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(formations);

    VZDB_clearSubRequests();
    VZDBMANAGE m;
    VZDB_readManage(&m, 1, flags);
    VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(&m, listed, 0);
    for (int32_t e = 0; e < n; e++) VZDB_getBestSubForPlayer(&m, listed[e].playerId);
    if (n >= 2) {
        VZDB_subRequest(1, listed[0].playerId, listed[n - 1].playerId, static_cast<uint32_t>(flags));
        VZDB_swapPlayersInTeam(&m, listed[0].playerId, listed[n - 1].playerId, 0);
    }
    VZDB_writeManage(&m, 1, flags);
    VZDB_readManage(&m, 1, flags | DBM_APPLYSUBS);

    gARCH[ARCH_FORMDATA] = 0;
    MEM_free(formations);
    return 0;
}
