// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "lib/sgr/sgr_tex.h"

namespace {
// Hands out blank texture objects from a fixed ring and logs the calls.
enum { PENDING_TEXOBJS = 64 };
SGR_TexObj pendingTexObjs[PENDING_TEXOBJS];
int32_t pendingTexObjCount;
}  // namespace

SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **) {
    CALLLOG_add("SGRTEX_createObject(%s,%d)", name ? name : "", static_cast<int>(count));
    // The 65th call gets the first slot again and wipes it, so an object stays valid for 63
    // further calls.
    SGR_TexObj *t = &pendingTexObjs[pendingTexObjCount % PENDING_TEXOBJS];
    ++pendingTexObjCount;
    std::memset(t, 0, sizeof *t);
    // Keeps at most three characters: "wood" becomes "woo".
    if (name) std::snprintf(t->name, sizeof t->name, "%.3s", name);
    return t;
}

void SGRTEX_updateObject(SGR_TexObj *, int32_t count, void **) {
    CALLLOG_add("SGRTEX_updateObject(%d)", static_cast<int>(count));
}
