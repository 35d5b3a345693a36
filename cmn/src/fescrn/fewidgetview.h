// The widget records the shared helpers and the list provider read
// directly: the text and slider widgets' own records, and a PLACEHOLDER view
// of the list widget's (its scroll offset, row height and columns) until the
// list widget's record exists.  A reader checks the object's type and size
// before it looks past the common header.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/objects/feobjects.h"

enum { FEOBJTYPE_TEXT = 1, FEOBJTYPE_LIST = 4, FEOBJTYPE_SLIDER = 9, FELISTVIEW_COLUMNS = 16 };

typedef FEOBJ_TEXT FETEXTVIEW;
typedef FEOBJ_SLIDE FESLIDERVIEW;

struct FELISTCOLUMN {
    float width;
    int32_t font;  // -1: the list's own font
};

struct FELISTVIEW {
    FEOBJECT h;
    int32_t font;
    float scrollOffset;
    uint16_t rowHeight;
    int32_t columnCount;
    FELISTCOLUMN columns[FELISTVIEW_COLUMNS];
};

template <typename VIEW> inline VIEW *FEVIEW_get(FEOBJECT *o, uint8_t type) {
    return o && o->type == type && o->size >= sizeof(VIEW) ? reinterpret_cast<VIEW *>(o) : nullptr;
}
