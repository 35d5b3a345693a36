// The variables of a loaded graphics model, as the render layer reads and
// edits them: the records of the model's variable groups whose names begin
// with a text, and whether a variable's data lies inside its model file.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/model.h"

struct SGR_Loader;

// The first variable of the model whose name begins with prefix, in group
// order (null when none); *count receives how many there are.
VEXO::Model::Variable *sgr_firstVariable(const VEXO::Model *model, const char *prefix, int32_t *count);
// Calls fn on every variable whose name begins with prefix.
template <typename Fn>
void sgr_eachVariable(const VEXO::Model *model, const char *prefix, Fn fn);
// Whether bytes bytes of the variable's data lie inside the model's file.
bool sgr_variableHolds(const SGR_Loader *loader, const VEXO::Model::Variable *v, uint32_t bytes);
// Whether the record and the lists the render layer reads (variable groups,
// geometry names) lie inside the loader's file.
bool sgr_modelInside(const SGR_Loader *loader, const VEXO::Model *model);
// Whether the model's texture list lies inside the file and names only
// texture records its loader holds in place, made on demand or shares, for
// every variation up to the model's (checked after sgr_modelInside).
bool sgr_modelTexturesKnown(const SGR_Loader *loader, const VEXO::Model *model);

// ------------------------------------------------------------ template

namespace sgrvar {
// The group after g: two words and its 16-byte records.
inline const uint32_t *nextGroup(const uint32_t *g) { return g + 2 + g[1] * 4; }
bool hasPrefix(const VEXO::Model::Variable &v, const char *prefix);
}  // namespace sgrvar

template <typename Fn>
void sgr_eachVariable(const VEXO::Model *model, const char *prefix, Fn fn) {
    const uint32_t *groups = model ? model->mpMorphGroups : nullptr;
    if (!groups) return;
    for (const uint32_t *g = groups + 1; g[0]; g = sgrvar::nextGroup(g)) {
        const VEXO::Model::VariableTable table{
            reinterpret_cast<VEXO::Model::Variable *>(const_cast<uint32_t *>(g + 2)), static_cast<int32_t>(g[1])};
        VEXO::Model::Variable *end = table.find_end(prefix);
        for (VEXO::Model::Variable *v = table.find_first(prefix); v < end; ++v)
            if (sgrvar::hasPrefix(*v, prefix)) fn(*v);
    }
}
