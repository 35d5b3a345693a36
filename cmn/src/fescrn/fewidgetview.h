// PLACEHOLDER views of the widget records that the shared helpers and the
// list provider read directly (slider extents, a list's scroll offset, row
// height and columns).  Each record begins with the common object header;
// a reader checks the object's type and size before it looks past the
// header.  Replace with the widget types' own records once they exist.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

enum { FEOBJTYPE_TEXT = 1, FEOBJTYPE_LIST = 4, FEOBJTYPE_SLIDER = 9, FELISTVIEW_COLUMNS = 16 };

struct FETEXTVIEW {
    FEOBJECT header;
    int32_t font;
};

struct FESLIDERVIEW {
    FEOBJECT header;
    int32_t minimum, maximum, position;
};

struct FELISTCOLUMN {
    float width;
    int32_t font;  // -1: the list's own font
};

struct FELISTVIEW {
    FEOBJECT header;
    int32_t font;
    float scrollOffset;
    uint16_t rowHeight;
    int32_t columnCount;
    FELISTCOLUMN columns[FELISTVIEW_COLUMNS];
};

template <typename VIEW> inline VIEW *FEVIEW_get(FEOBJECT *o, uint8_t type) {
    return o && o->type == type && o->size >= sizeof(VIEW) ? reinterpret_cast<VIEW *>(o) : nullptr;
}
