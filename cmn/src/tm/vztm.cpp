// Tournament memory; see vztm.h.
#include "cmn/src/tm/vztm.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/mem.h"

// The friendly-match history belongs to the match interface.
void VZTMAI_clearFriendlyData();

// PLACEHOLDER: until the match interface keeps the friendly history, emptying
// it is only recorded; the match interface's own definition replaces this one.
__attribute__((weak)) void VZTMAI_clearFriendlyData() { CALLLOG_add("VZTMAI_clearFriendlyData"); }

namespace {

void *permBlock;
int32_t permClass = -1;
int32_t scriptsLoaded;

}  // namespace

int32_t VZTM_initTournamentMemory() {
    CALLLOG_add("VZTM_initTournamentMemory");
    if (permClass >= 0) return 1;
    scriptsLoaded = 0;
    const int32_t number = MEMCLASS_getfree();
    if (number <= 0 || number >= 64) return 0;
    permBlock = MEM_alloc("TM PERM", VZTM_PERMBYTES, 0);
    if (!permBlock) return 0;
    std::memset(permBlock, 0, VZTM_PERMBYTES);
    if (MEMCLASS_create(static_cast<uint32_t>(number), "TM PERM", permBlock, VZTM_PERMBYTES, 64, 64, 64, 0, 1, 0) <= 0) {
        MEM_free(permBlock);
        permBlock = nullptr;
        return 0;
    }
    permClass = number;
    VZTMAI_clearFriendlyData();
    return 1;
}

void VZTM_purgeTournamentMemory() {
    CALLLOG_add("VZTM_purgeTournamentMemory");
    if (permClass < 0) return;
    MEMCLASS_remove(static_cast<uint32_t>(permClass));
    MEM_free(permBlock);
    permBlock = nullptr;
    permClass = -1;
}

int32_t VZTM_getMemClass() { return permClass; }
void VZTM_setScriptsLoaded(int32_t loaded) { scriptsLoaded = loaded; }
int32_t VZTM_areScriptsLoaded() { return scriptsLoaded; }

// PLACEHOLDER: the tournament save block is built later; until then its
// allocation and purge are only recorded, and the init and post-init data
// are kept here in memory.
namespace {
TMINITDATA savedInit;
uint8_t savedPostInit;
}  // namespace

void VZSAVE_alloc() { CALLLOG_add("VZSAVE_alloc"); }
void VZSAVE_purge() { CALLLOG_add("VZSAVE_purge"); }
void VZSAVE_storeInitData(const TMINITDATA *data) {
    if (data) std::memcpy(&savedInit, data, sizeof savedInit);
}
void VZSAVE_getInitData(TMINITDATA *out) {
    if (out) std::memcpy(out, &savedInit, sizeof savedInit);
}
void VZSAVE_storePostInitData(const uint8_t *data) {
    if (data) savedPostInit = *data;
}
void VZSAVE_getPostInitData(uint8_t *out) {
    if (out) *out = savedPostInit;
}

uint32_t VZTMAI_getHomeTeamID() { return static_cast<uint32_t>(CALLLOG_result("VZTMAI_getHomeTeamID", 0)); }
uint32_t VZTMAI_getAwayTeamID() { return static_cast<uint32_t>(CALLLOG_result("VZTMAI_getAwayTeamID", 0)); }
int32_t VZTMAI_getWorldTourStage() { return CALLLOG_result("VZTMAI_getWorldTourStage", 0); }
int32_t VZTMAI_previousFriendlyResults(uint8_t *, uint8_t *, uint8_t *) {
    CALLLOG_add("VZTMAI_previousFriendlyResults");
    return CALLLOG_result("VZTMAI_previousFriendlyResults", 0);
}
