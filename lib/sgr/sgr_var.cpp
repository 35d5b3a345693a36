// Model variable iterators; see sgr_var.h.
#include "lib/sgr/sgr_var.h"

#include <cstring>

#include "lib/sgr/sgr_modelvar.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"

// Hands out iterators from a fixed pool and walks them over a run of a model's variables that
// share a name prefix. Creating and renewing both search through findRange and keep pointers
// straight into the model's data, so an iterator has to be renewed once that data is reloaded.
// Records are taken front to back and given back only all together.
SGR_VEXOIter gaVEXOVarPool[SGR_MAX_VEXOVARS];
int32_t gnNumVEXOVars;

namespace {
// The range of the model's variables whose names begin with name, in the
// first variable group holding any; false (with the warning) when none.
bool findRange(SGR_Model *model, const char *name, VEXO::Model::Variable *&first, VEXO::Model::Variable *&end) {
    first = end = nullptr;
    const uint32_t *groups = model && model->model && name ? model->model->mpMorphGroups : nullptr;
    if (groups) {
        // The list begins after one leading word. A group is a non-zero word, a count and then its
        // variables; a zero word ends the list.
        for (const uint32_t *g = groups + 1; g[0] && !first; g = sgrvar::nextGroup(g)) {
            const VEXO::Model::VariableTable table{
                reinterpret_cast<VEXO::Model::Variable *>(const_cast<uint32_t *>(g + 2)), static_cast<int32_t>(g[1])};
            VEXO::Model::Variable *f = table.find_first(name), *e = table.find_end(name);
            if (f < e) first = f, end = e;
        }
    }
    if (first) return true;
    SGRD_console("WARNING: couldn't VEXO variable '%s'! This probably means that a material is not named with an "
                 "_all_XXX name.\n",
                 name ? name : "");
    return false;
}
}  // namespace

SGR_VEXOIter *SGR_createVEXOVar(SGR_Model *model, const char *name) {
    VEXO::Model::Variable *first, *end;
    if (!findRange(model, name, first, end)) return nullptr;
    if (gnNumVEXOVars >= SGR_MAX_VEXOVARS) {
        SGRD_console("warning: no free variable iterator for '%s' (all %d taken)\n", name, SGR_MAX_VEXOVARS);
        return nullptr;
    }
    SGR_VEXOIter *it = &gaVEXOVarPool[gnNumVEXOVars++];
    it->first = first;
    it->end = end;
    it->current = first;
    return it;
}

SGR_VEXOIter *SGR_renewVEXOVar(SGR_VEXOIter *iterator, SGR_Model *model, const char *name) {
    // Only the address of a record already taken passes: with 3 taken, that is the start of record
    // 0, 1 or 2. Null or a record beyond them leads to a new one.
    const uintptr_t at = reinterpret_cast<uintptr_t>(iterator), pool = reinterpret_cast<uintptr_t>(gaVEXOVarPool);
    const bool taken = at >= pool && at < pool + static_cast<uintptr_t>(gnNumVEXOVars) * sizeof(SGR_VEXOIter) &&
                       (at - pool) % sizeof(SGR_VEXOIter) == 0;
    if (!taken) return SGR_createVEXOVar(model, name);
    VEXO::Model::Variable *first, *end;
    // The result can be ignored: on a miss both ends are null, so the iterator is at its end at
    // once.
    findRange(model, name, first, end);
    iterator->first = first;
    iterator->end = end;
    iterator->current = first;
    return iterator;
}

void *SGR_VEXOIterGetFirst(SGR_VEXOIter *iterator) {
    if (!iterator) return nullptr;
    iterator->current = iterator->first;
    return SGR_VEXOIterGetNext(iterator);
}

void *SGR_VEXOIterGetNext(SGR_VEXOIter *iterator) {
    if (!iterator || iterator->current >= iterator->end) return nullptr;
    VEXO::Model::Variable *v = iterator->current++;
    return v->IsModifiable() ? v->mpData : nullptr;
}

void sgrvar_clearAll() {
    std::memset(gaVEXOVarPool, 0, sizeof gaVEXOVarPool);
    gnNumVEXOVars = 0;
}
