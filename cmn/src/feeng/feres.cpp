// PLACEHOLDER for the front-end resource manager; see feres.h.
#include "cmn/src/feeng/feres.h"

#include <cstdio>

#include "cmn/src/arch/calllog.h"
#include "core/file.h"
#include "core/mem.h"

namespace {

FERESLOADFN loaders[FERES_LOADERS];
char paths[FERES_PATHS][FERES_PATHMAX];

}  // namespace

void FERES_setLoadfunc(int32_t slot, FERESLOADFN function) {
    if (slot >= 0 && slot < FERES_LOADERS) loaders[slot] = function;
}

void FERES_setPath(int32_t index, const char *path) {
    if (index < 0 || index >= FERES_PATHS) return;
    std::snprintf(paths[index], FERES_PATHMAX, "%s", path ? path : "");
}

const char *FERES_getPath(int32_t index) { return index >= 0 && index < FERES_PATHS ? paths[index] : ""; }

uint32_t FERES_getPermMemClass() { return 0; }

void *FERES_loadFileadraPath(int32_t pathIndex, const char *name, uint32_t flags, int32_t, int32_t loader) {
    if (loader < 0 || loader >= FERES_LOADERS || !loaders[loader] || !name) return nullptr;
    char full[FERES_PATHMAX * 2];
    if (name[0] == '|')
        std::snprintf(full, sizeof full, "%s", name);
    else
        std::snprintf(full, sizeof full, "%s%s", FERES_getPath(pathIndex), name);
    if (flags & 0x80000000u) flags &= 0x7FFFFFFFu;
    return loaders[loader](full, flags);
}

int32_t FERES_purgememadr(void *image) {
    if (image && MEM_size(image) != 0) MEM_free(image);
    return 0;
}

void FERES_init(uint32_t resourceBytes, const char *dataFolder, const char *artFolder, const char *userFolder) {
    CALLLOG_add("FERES_init(%u)", static_cast<unsigned>(resourceBytes));
    FERES_setPath(0, dataFolder);
    FERES_setPath(1, artFolder);
    FERES_setPath(2, userFolder);
    FERES_setLoadfunc(0, FILE_load);
    FERES_setLoadfunc(1, FILE_loadpack);
}

void FERES_exit() { CALLLOG_add("FERES_exit"); }
void FERES_initBE() { CALLLOG_add("FERES_initBE"); }
void FERES_purgeBE() { CALLLOG_add("FERES_purgeBE"); }
void FERES_initFEMemory(uint32_t bytes) { CALLLOG_add("FERES_initFEMemory(%u)", static_cast<unsigned>(bytes)); }
void FERES_purgeFEMemory() { CALLLOG_add("FERES_purgeFEMemory"); }
void FERES_setAudioFunc(int32_t slot, FERESAUDIOFN) { CALLLOG_add("FERES_setAudioFunc(%d)", static_cast<int>(slot)); }
