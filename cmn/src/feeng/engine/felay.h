// The layout builder: turns the layout objects of a screen's ".bly" layout
// into the screen's front-end objects.  Each type of the create table gets a
// record of its size from the temporary memory, with the common header
// filled from the layout and the widget's own fields from its properties
// (the types whose widgets are not built yet hold their header and the
// type's defaults).  Console icons are placed from x 535 leftwards, their
// shadows 12 pixels right of them, and the screen gets its transition, its
// console ids and its first hilite.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fesub.h"

struct LAYMANOBJ;
struct LAYMANANIM;

enum {
    FELAY_MAXICONS = 12,
    FELAY_ICONX = 535,
    FELAY_ICONSTEP = 50,
    FELAY_SHAPEFILENAME = 64,  // bytes of a widget's shape file name: 63 characters and the NUL
};

// Builds the screen's objects from the loaded layout of that name; the
// result of LAYMANclose (0 when no table could be opened).
int32_t FELAY_loadLayout(const char *name, const char *directory, FESCREENREC *screen);
// One widget record of the layout object's type (the create table), its
// header filled; null for a type without a create or without memory.
FEOBJECT *FELAY_createObject(FESCREENREC *screen, const LAYMANOBJ *layout, uint8_t type);
// The record size and allocation tag of a type code; 0 / null without a
// create.
int32_t FELAY_recordSize(uint8_t type);
const char *FELAY_recordTag(uint8_t type);
int32_t FELAY_FEOBJ_setProperties(FEOBJECT *object, const LAYMANOBJ *layout);
void FELAY_setAnim(FEANIM *animation, const LAYMANANIM *description);
// A widget's shape file name (FELAY_SHAPEFILENAME bytes): the name, or ""
// for a name beginning with "NULL" (any case); directory is not used.
void FELAY_FEOBJC_setShapeFilename(char *destination, const char *directory, const char *name);
