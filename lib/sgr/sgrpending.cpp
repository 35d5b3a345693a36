// PLACEHOLDER: see sgrpending.h.
#include "lib/sgr/sgrpending.h"

#include "cmn/src/arch/calllog.h"

void SGRD_printMetrics(int32_t level) { CALLLOG_add("SGRD_printMetrics(%d)", static_cast<int>(level)); }


#include <cstdio>
#include <cstring>

#include "lib/sgr/sgr_tex.h"

int32_t SGR_createVEXOVar(SGR_Model *, const char *name) {
    CALLLOG_add("SGR_createVEXOVar(%s)", name ? name : "");
    return 0;
}

namespace {
enum { PENDING_TEXOBJS = 64 };
SGR_TexObj pendingTexObjs[PENDING_TEXOBJS];
int32_t pendingTexObjCount;
}  // namespace

SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **) {
    CALLLOG_add("SGRTEX_createObject(%s,%d)", name ? name : "", static_cast<int>(count));
    SGR_TexObj *t = &pendingTexObjs[pendingTexObjCount % PENDING_TEXOBJS];
    ++pendingTexObjCount;
    std::memset(t, 0, sizeof *t);
    if (name) std::snprintf(t->name, sizeof t->name, "%.3s", name);
    return t;
}

void SGRTEX_updateObject(SGR_TexObj *, int32_t count, void **) {
    CALLLOG_add("SGRTEX_updateObject(%d)", static_cast<int>(count));
}

SGR_Texture *SGRTEX_getTexture(SGR_TexObj *obj, uint32_t pageId) {
    CALLLOG_add("SGRTEX_getTexture(%08x)", static_cast<unsigned>(pageId));
    if (!obj) return nullptr;
    for (int32_t i = 0; i < obj->count && i < SGR_TEXOBJ_PAGES; ++i)
        if (obj->pages[i] && obj->pages[i]->pageId == pageId) return obj->pages[i];
    return nullptr;
}
