// Model variables as callers walk them: an iterator over the variables of a
// model whose names begin with a given text (material colours, scroll
// offsets and the like), taken from a fixed pool cleared with all objects.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/model.h"

struct SGR_Model;

struct SGR_VEXOIter {
    VEXO::Model::Variable *first;
    VEXO::Model::Variable *end;  // one past the last
    VEXO::Model::Variable *current;
};

enum { SGR_MAX_VEXOVARS = 64 };
extern SGR_VEXOIter gaVEXOVarPool[SGR_MAX_VEXOVARS];
extern int32_t gnNumVEXOVars;

// An iterator over the model's variables whose names begin with name (the
// first variable group holding any), current at the first.  Null, with a
// warning on the console and no record taken, when no name begins with it
// or when all records are taken.
SGR_VEXOIter *SGR_createVEXOVar(SGR_Model *model, const char *name);
// The same for a model whose file was reloaded in place: an iterator taken
// from the pool is filled again over the new file's variables (over none,
// with the warning, when no name begins with name) and returned; anything
// else gets a new one as SGR_createVEXOVar.
SGR_VEXOIter *SGR_renewVEXOVar(SGR_VEXOIter *iterator, SGR_Model *model, const char *name);
// Null for a null iterator; else current back to the first, then as Next.
void *SGR_VEXOIterGetFirst(SGR_VEXOIter *iterator);
// Null for a null iterator or at the end; else the current variable's data
// when it is modifiable (null when not), and current moves on either way.
void *SGR_VEXOIterGetNext(SGR_VEXOIter *iterator);
// Every record free again (from SGR_deleteAllObjects).
void sgrvar_clearAll();
