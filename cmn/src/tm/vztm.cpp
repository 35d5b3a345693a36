// Tournament memory; see vztm.h.
#include "cmn/src/tm/vztm.h"

#include <cstddef>
#include <cstring>

#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzldsv.h"
#include "cmn/src/tm/vztmai.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// Owns the block behind the "TM PERM" class and moves the tournament save block to and from a
// caller's buffer. The class number doubles as the mark that the class exists: set-up stores it as
// its last step and purge puts it back to -1, so repeated calls of either do nothing. Loading
// overwrites the live block first and rebuilds the competition from it, so the old contents are
// kept aside until the rebuild has succeeded.
void *permBlock;
int32_t permClass = -1;
int32_t scriptsLoaded;

// The season fields ahead of the competition block.
constexpr size_t SEASONHEADBYTES = offsetof(SEASON, comp);

}  // namespace

int32_t VZTM_initTournamentMemory() {
    CALLLOG_add("VZTM_initTournamentMemory");
    // A repeated call leaves the block, the scripts mark and the friendly history as they are.
    if (permClass >= 0) return 1;
    scriptsLoaded = 0;
    VZTMAI_clearFriendlyData();
    const int32_t number = MEMCLASS_getfree();
    if (number <= 0 || number >= 64) return 0;
    permBlock = MEM_alloc("TM PERM", VZTM_PERMBYTES, 0);
    if (!permBlock) return 0;
    std::memset(permBlock, 0, VZTM_PERMBYTES);
    // Without a class nothing would refer to the block, so it is freed and a later call can start
    // afresh.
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
    // The class goes before the block it was built over.
    MEMCLASS_remove(static_cast<uint32_t>(permClass));
    MEM_free(permBlock);
    permBlock = nullptr;
    permClass = -1;
}

int32_t VZTM_getMemClass() { return permClass; }
void VZTM_setScriptsLoaded(int32_t loaded) { scriptsLoaded = loaded; }
int32_t VZTM_areScriptsLoaded() { return scriptsLoaded; }

void VZTM_saveGame(uint8_t *out) {
    // Both steps must run before the copy below, which takes the block as it stands.
    TOURN_saveSeasonFactors();
    VZLDSV_saveGame();
    const uint8_t *block = VZSAVE_getSaveFile();
    if (block && out) std::memcpy(out, block, VZSAVE_BYTES);
}

int32_t VZTM_loadGame(const uint8_t *image, uint32_t size) {
    uint8_t *block = VZSAVE_getSaveFile();
    if (!block) {
        PRINT_alert("save block: no block to load into\n");
        return 0;
    }
    // Checked before anything is changed, so a refused image leaves the running game untouched.
    if (!VZLDSV_checkBlock(image, size)) return 0;
    // What a failed rebuild puts back: the block and the season fields.
    uint8_t *kept = static_cast<uint8_t *>(MEM_alloc("saveFile kept", VZSAVE_BYTES + SEASONHEADBYTES, 0));
    if (!kept) {
        PRINT_alert("save block: no memory to load a game\n");
        return 0;
    }
    std::memcpy(kept, block, VZSAVE_BYTES);
    std::memcpy(kept + VZSAVE_BYTES, &gSeason, SEASONHEADBYTES);
    std::memcpy(block, image, VZSAVE_BYTES);
    TOURN_loadSeasonFactors();
    TMINITDATA init;
    uint8_t mode;
    VZSAVE_getInitData(&init);
    VZSAVE_getPostInitData(&mode);
    // A custom script comes from the loaded block and has to be handed over before the rebuild.
    if (mode == TMMODE_BUFFER) TOURN_copyVKScript(VZSAVE_getCustomScript(), VZSAVE_SCRIPTBYTES);
    if (!TOURN_restore(&init, &mode)) {
        // The groups are what the failed rebuild left, and so is the
        // mark that says whether a script's groups stand.
        const uint8_t loaded = gSeason.scriptLoaded;
        std::memcpy(block, kept, VZSAVE_BYTES);
        std::memcpy(&gSeason, kept + VZSAVE_BYTES, SEASONHEADBYTES);
        gSeason.scriptLoaded = loaded;
        MEM_free(kept);
        return 0;
    }
    MEM_free(kept);
    VZLDSV_restoreGame();
    return 1;
}
