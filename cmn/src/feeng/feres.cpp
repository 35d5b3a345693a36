// PLACEHOLDER for the front-end resource manager; see feres.h.
#include "cmn/src/feeng/feres.h"

#include <cstdio>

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
