// The widget records the shared helpers and the list provider read
// directly: the text, slider and list widgets' own records.  A reader checks the object's type and size
// before it looks past the common header.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"

enum { FEOBJTYPE_TEXT = 1, FEOBJTYPE_LIST = 4, FEOBJTYPE_SLIDER = 9 };

typedef FEOBJ_TEXT FETEXTVIEW;
typedef FEOBJ_SLIDE FESLIDERVIEW;

typedef FEOBJ_LIST FELISTVIEW;

template <typename VIEW> inline VIEW *FEVIEW_get(FEOBJECT *o, uint8_t type) {
    return o && o->type == type && o->size >= sizeof(VIEW) ? reinterpret_cast<VIEW *>(o) : nullptr;
}
