// Model variables; see sgr_modelvar.h.
#include "lib/sgr/sgr_modelvar.h"

#include <cstring>

#include "lib/sgr/sgr_obj.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/tar.h"

bool sgrvar::hasPrefix(const VEXO::Model::Variable &v, const char *prefix) {
    return v.mpName && std::strncmp(v.mpName, prefix, std::strlen(prefix)) == 0;
}

VEXO::Model::Variable *sgr_firstVariable(const VEXO::Model *model, const char *prefix, int32_t *count) {
    VEXO::Model::Variable *first = nullptr;
    int32_t n = 0;
    sgr_eachVariable(model, prefix, [&](VEXO::Model::Variable &v) {
        if (!first) first = &v;
        ++n;
    });
    if (count) *count = n;
    return first;
}

bool sgr_variableHolds(const SGR_Loader *loader, const VEXO::Model::Variable *v, uint32_t bytes) {
    return loader && loader->loader && v && v->mpData && loader->loader->BytesFrom(v->mpData) >= bytes;
}

namespace {
bool holds(const VEXO::DynamicLoader *l, const void *p, uint64_t bytes) {
    return p && l->BytesFrom(p) >= bytes;
}
// A table of words read in place starts on a word.
bool aligned(const void *p) { return reinterpret_cast<uintptr_t>(p) % 4 == 0; }

// At most this many models are checked under one model of a file: a damaged
// file whose children point back at their parents would otherwise be
// walked (and drawn) a thousand siblings at each of the levels.
constexpr int32_t kModelsChecked = 4096;

bool modelInside(const VEXO::DynamicLoader *l, const VEXO::Model *m, int32_t depth, int32_t &budget);

// A list of child models: each one read as a model where it lies (its
// switch and sibling words at least), and, above the deepest level drawn,
// checked whole.
bool childrenInside(const VEXO::DynamicLoader *l, const VEXO::Model *first, int32_t depth, int32_t &budget) {
    int32_t n = 0;
    for (const VEXO::Model *c = first; c && n < VEXOInternal::MODEL_MAX_SIBLINGS; c = c->mpSibling, ++n) {
        if (depth < VEXOInternal::MODEL_MAX_DEPTH) {
            if (!modelInside(l, c, depth, budget)) return false;
        } else if (!aligned(c) || !holds(l, c, sizeof(VEXO::Model))) {
            return false;
        }
    }
    return true;
}

bool modelInside(const VEXO::DynamicLoader *l, const VEXO::Model *m, int32_t depth, int32_t &budget) {
    if (--budget < 0 || !aligned(m) || !holds(l, m, sizeof(VEXO::Model))) return false;
    if (!VEXOInternal::ModelTablesInside(*m, *l)) return false;
    return childrenInside(l, m->mpFrozen, depth + 1, budget) && childrenInside(l, m->mpTransformed, depth + 1, budget) &&
           childrenInside(l, m->mpHierarchy, depth + 1, budget);
}

// The texture list: each entry's name and addresses inside the file, and
// each address a texture record the loader holds in place, made or shared,
// with room for the variations up to the model's own (the render layer
// sets their filtering, binds pages over them and releases them).
bool texturesKnown(const VEXO::DynamicLoader *l, const VEXO::Model *m) {
    const uint32_t *e = m->mpTextures;
    if (!e) return true;
    if (m->mVariation < 0 || !VEXOInternal::ModelTextureListInside(*m, *l)) return false;
    const uint64_t bytes = (static_cast<uint64_t>(m->mVariation) + 1) * sizeof(VEXO::TAR);
    for (; e[0]; e += 2 + e[1]) {
        for (uint32_t i = 0; i < e[1]; ++i) {
            const void *tar = reinterpret_cast<const void *>(static_cast<uintptr_t>(e[2 + i]));
            if (!tar || !aligned(tar) || l->RecordBytesFrom(tar, VEXO::DynamicLoader::TARType) < bytes) return false;
        }
    }
    return true;
}
}  // namespace

bool sgr_modelInside(const SGR_Loader *loader, const VEXO::Model *m) {
    const VEXO::DynamicLoader *l = loader ? loader->loader : nullptr;
    int32_t budget = kModelsChecked;
    return l && modelInside(l, m, 0, budget);
}

bool sgr_modelTexturesKnown(const SGR_Loader *loader, const VEXO::Model *m) {
    const VEXO::DynamicLoader *l = loader ? loader->loader : nullptr;
    return l && m && texturesKnown(l, m);
}
