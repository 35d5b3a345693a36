// Tournament memory; see vztm.h.
#include "cmn/src/tm/vztm.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"
#include "core/mem.h"

namespace {

void *permBlock;
int32_t permClass = -1;
int32_t scriptsLoaded;

}  // namespace

int32_t VZTM_initTournamentMemory() {
    CALLLOG_add("VZTM_initTournamentMemory");
    if (permClass >= 0) return 1;
    scriptsLoaded = 0;
    VZTMAI_clearFriendlyData();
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
// allocation, purge and results are only recorded, and the init and
// post-init data are kept here in memory.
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
void VZSAVE_addResults(uint8_t homeGoals, uint8_t awayGoals) {
    CALLLOG_add("VZSAVE_addResults(%d,%d)", homeGoals, awayGoals);
}
void VZSAVE_addOTResults(uint8_t decidedBy, uint16_t matchNumber, uint8_t homePens, uint8_t awayPens) {
    CALLLOG_add("VZSAVE_addOTResults(%d,%d,%d,%d)", decidedBy, matchNumber, homePens, awayPens);
}
