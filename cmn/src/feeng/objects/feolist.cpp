// The list widget: record lifecycle, items, messages, cursor and scrolling
// (see feolist.h; formats, cells and drawing are in feolistfmt.cpp).
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feolistint.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feowidget.h"

namespace {

// Guards the scroll, cursor and page operations, so input has no effect on a hidden or disabled
// list, and both direction tests answer 0 for it. The messages that place the cursor or the top
// row directly (1011, 1014, 1051) do not ask, so a screen can prepare a list before showing it.
bool inactive(const FEOBJ_LIST *l) { return (l->h.flags & (FEOBJ_HIDDEN | FEOBJ_DISABLED)) != 0; }
bool wraps(const FEOBJ_LIST *l) { return (l->listFlags & FEOLIST_WRAP) != 0; }
// This flag and the horizontal one choose the mode for their axis: set, the list moves by whole
// cells; clear, the same commands fall back to pixel scrolling. listInit sets them from the grid
// size.
bool vertical(const FEOBJ_LIST *l) { return (l->listFlags & FEOLIST_VERTICAL) != 0; }
bool horizontal(const FEOBJ_LIST *l) { return (l->listFlags & FEOLIST_HORIZONTAL) != 0; }
int32_t imin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t imax(int32_t a, int32_t b) { return a > b ? a : b; }

// The message is dropped when the list has no screen or the screen has no procedure, so callers
// need no check of their own.
void screenMessage(FEOBJ_LIST *l, int32_t message, uint32_t p1, uint32_t p2) {
    FESCREENREC *s = l->h.screen;
    if (s && s->procedure) s->procedure(s, message, p1, p2);
}
// Tells the screen that a command was carried out: message 22, with the number of the list message
// in p2.
void notify(FEOBJ_LIST *l, int32_t message) { screenMessage(l, 22, 0, static_cast<uint32_t>(message)); }
// Message 1047 carries the list itself as a 32-bit word in p1, so one screen procedure can tell
// several lists apart.
void moved(FEOBJ_LIST *l) { screenMessage(l, 1047, FE_WORD(l), 0); }
// A negative repeatRate leaves the engine's current rate alone.
void repeat(const FEOBJ_LIST *l) {
    if (l->repeatRate >= 0) FEENGINE_setAutoRepeatRate(static_cast<uint32_t>(l->repeatRate));
}
void sound(const FEOBJ_LIST *l, int32_t id, int32_t priority) { FEOSND_play(&l->h, id, priority); }
// Common ending for a move that hits a limit: sound 9 instead of the movement sound 7, and the
// engine's first-press state is reset if a button is down.
void edge(const FEOBJ_LIST *l) {
    if (FEENGINE_isButtonDown()) FEENGINE_resetFirstPress();
    sound(l, 9, 2);
}

// Rounds up so that a partly filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3
// rows. gridColumns must be at least 1, which sanitise ensures.
int32_t totalRows(const FEOBJ_LIST *l) { return (l->itemCount + l->gridColumns - 1) / l->gridColumns; }
// With fewer items than columns only the filled part of the first row counts: 2 items in a
// 5-column grid are 2 cells wide.
float contentWidth(const FEOBJ_LIST *l) {
    return static_cast<float>(imin(l->itemCount, l->gridColumns) * l->cellWidth);
}
float contentHeight(const FEOBJ_LIST *l) { return static_cast<float>(totalRows(l) * l->cellHeight); }
float viewWidth(const FEOBJ_LIST *l) { return static_cast<float>(l->visibleColumns * l->cellWidth); }
float viewHeight(const FEOBJ_LIST *l) { return static_cast<float>(l->visibleRows * l->cellHeight); }
// The right limit of cell scrolling.
float cellRightLimit(const FEOBJ_LIST *l) {
    return static_cast<float>(imax(imin(l->itemCount, l->gridColumns) - l->visibleColumns, 0) * l->cellWidth);
}

// Pulls scrollX back so the view does not run past the content, or to 0 when the content is
// narrower than the view. With 5 columns of 40 and 3 visible, 100 becomes 200 - 120 = 80.
// Pixel-scrolled lists are left untouched, because their limits come from the widget's width
// instead.
void validateX(FEOBJ_LIST *l) {
    if (!horizontal(l)) return;
    if (l->scrollX < 0) l->scrollX = 0;
    const float cw = contentWidth(l), vw = viewWidth(l);
    if (cw <= l->scrollX + vw) l->scrollX = cw - vw < 0 ? 0 : cw - vw;
}
void validateY(FEOBJ_LIST *l) {
    if (!vertical(l)) return;
    if (l->scrollY < 0) l->scrollY = 0;
    const float ch = contentHeight(l), vh = viewHeight(l);
    if (ch <= l->scrollY + vh) l->scrollY = ch - vh < 0 ? 0 : ch - vh;
}
// Stores the position first and clamps it afterwards, so callers may pass a value outside the
// content. The SCROLLED flag is set even if clamping brings back the old position.
void setScrollX(FEOBJ_LIST *l, float x) {
    if (inactive(l)) return;
    l->scrollX = x;
    l->listFlags |= FEOLIST_SCROLLED;
    validateX(l);
}
void setScrollY(FEOBJ_LIST *l, float y) {
    if (inactive(l)) return;
    l->scrollY = y;
    l->listFlags |= FEOLIST_SCROLLED;
    validateY(l);
}

// An empty list ends up with current at 0, so 0 does not prove that an item exists; validItem
// checks that separately.
void intoRange(FEOBJ_LIST *l) {
    if (l->current < 0) l->current = 0;
    if (l->current >= l->itemCount) l->current = static_cast<int16_t>(l->itemCount > 0 ? l->itemCount - 1 : 0);
}

// Moves the view only as far as needed. With rows of 20, 5 visible and scrollY 0, item 7 of a
// one-column list lies at 140; 100 < 160, so scrollY becomes 140 - 80 = 60 and the item is the
// last visible row. It writes the offsets directly, without setting SCROLLED and without the
// hidden or disabled check.
void scrollIntoView(FEOBJ_LIST *l) {
    const float cx = static_cast<float>((l->current % l->gridColumns) * l->cellWidth);
    const float cy = static_cast<float>((l->current / l->gridColumns) * l->cellHeight);
    if (cx < l->scrollX)
        l->scrollX = cx;
    else if (viewWidth(l) < cx + l->cellWidth - l->scrollX)
        l->scrollX = cx - static_cast<float>((l->visibleColumns - 1) * l->cellWidth);
    // Rows are handled apart from columns, since in a grid the cursor can be outside the view on
    // both axes at once.
    if (cy < l->scrollY)
        l->scrollY = cy;
    else if (viewHeight(l) < cy + l->cellHeight - l->scrollY)
        l->scrollY = cy - static_cast<float>((l->visibleRows - 1) * l->cellHeight);
}

// The mark has to be cleared while current still holds the old index. The test against
// reservedItems keeps the write inside the status block.
void leave(FEOBJ_LIST *l, int32_t next) {
    if (l->status && l->current >= 0 && l->current < l->reservedItems) l->status[l->current] &= ~FEOITEM_CURRENT;
    l->current = static_cast<int16_t>(next);
}

// ---- scrolling ---------------------------------------------------------------

void scrollPixelsUp(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    l->scrollY -= 2;
    if (l->scrollY < 0) {
        l->scrollY = 0;
        edge(l);
    } else {
        sound(l, 7, 0);
    }
}
void scrollPixelsDown(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    l->scrollY += 2;
    // The pixel limit uses the widget's own height rather than visibleRows, and is 0 when the
    // content fits.
    float limit = contentHeight(l) - l->h.height;
    if (limit < 0) limit = 0;
    if (l->scrollY > limit) {
        l->scrollY = limit;
        edge(l);
    } else {
        sound(l, 7, 2);
    }
}
void scrollPixelsRight(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    l->scrollX += 8;
    float limit = static_cast<float>(l->cellWidth * l->gridColumns) - l->h.width;
    if (limit < 0) limit = 0;
    // Landing exactly on the limit already counts as the edge here, while scrollPixelsDown reports
    // the edge only when the step goes beyond it.
    if (l->scrollX >= limit) {
        l->scrollX = limit;
        edge(l);
    } else {
        sound(l, 7, 2);
    }
    // Has an effect only when message 1021 reaches a list with the horizontal flag; there the
    // limit is the filled columns, not the whole grid width used above.
    validateX(l);
}
void scrollPixelsLeft(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    l->scrollX -= 8;
    if (l->scrollX < 0) {
        l->scrollX = 0;
        edge(l);
    } else {
        sound(l, 7, 2);
    }
    validateX(l);
}

void scrollUp(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (!vertical(l)) return scrollPixelsUp(l);
    l->listFlags |= FEOLIST_SCROLLED;
    l->scrollY -= l->cellHeight;
    if (l->scrollY >= 0) {
        sound(l, 7, 0);
    } else if (wraps(l)) {
        // Wrapping puts the last row at the top of the view: 10 rows of 20 give 180. validateY
        // must not follow, since with 4 visible rows it would pull this back to 120.
        l->scrollY = static_cast<float>((totalRows(l) - 1) * l->cellHeight);
        sound(l, 7, 0);
    } else {
        l->scrollY = 0;
        edge(l);
    }
}
void scrollDown(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (!vertical(l)) return scrollPixelsDown(l);
    l->listFlags |= FEOLIST_SCROLLED;
    if (wraps(l)) {
        // A wrapping list goes on until its last row is at the top, the same position scrollUp
        // wraps to, and then returns to 0.
        if (l->scrollY + l->cellHeight < contentHeight(l))
            l->scrollY += l->cellHeight;
        else
            l->scrollY = 0;
        sound(l, 7, 0);
        return;
    }
    // Without wrapping the last page stays full: 10 rows of 20 with 4 visible stop at 120. A step
    // that would pass the limit is refused, not shortened.
    const float limit = static_cast<float>(imax((totalRows(l) - l->visibleRows) * l->cellHeight, 0));
    if (l->scrollY + l->cellHeight > limit) {
        edge(l);
    } else {
        l->scrollY += l->cellHeight;
        sound(l, 7, 0);
    }
}
void scrollRight(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (!horizontal(l)) return scrollPixelsRight(l);
    l->listFlags |= FEOLIST_SCROLLED;
    l->scrollX += l->cellWidth;
    // Unlike the vertical case, wrapping sideways uses the same limit as stopping, so the view
    // stays filled with columns in both modes.
    const float limit = cellRightLimit(l);
    if (l->scrollX <= limit) {
        sound(l, 7, 2);
    } else if (wraps(l)) {
        l->scrollX = 0;
        sound(l, 7, 2);
    } else {
        l->scrollX = limit;
        edge(l);
    }
    validateX(l);
}
void scrollLeft(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (!horizontal(l)) return scrollPixelsLeft(l);
    l->listFlags |= FEOLIST_SCROLLED;
    l->scrollX -= l->cellWidth;
    if (l->scrollX >= 0) {
        sound(l, 7, 2);
    } else if (wraps(l)) {
        l->scrollX = cellRightLimit(l);
        sound(l, 7, 2);
    } else {
        l->scrollX = 0;
        edge(l);
    }
    validateX(l);
}

// ---- cursor ------------------------------------------------------------------

void rowIntoView(FEOBJ_LIST *l) {
    // Goes through setScrollY, so the move is flagged and clamped. The lower test looks at the top
    // of the row: a row that begins inside the view causes no scrolling.
    const float cy = static_cast<float>((l->current / l->gridColumns) * l->cellHeight);
    if (cy < l->scrollY)
        setScrollY(l, cy);
    else if (l->scrollY + viewHeight(l) <= cy)
        setScrollY(l, cy - static_cast<float>((l->visibleRows - 1) * l->cellHeight));
}

// Moves by one grid row, keeping the column. With 3 columns and 7 items, down from item 5 asks for
// 8, which is past the end: a wrapping list goes to item 0, another one reports the edge. Wrapping
// up goes to the last item, whatever the column was.
void cursorVertical(FEOBJ_LIST *l, bool up) {
    if (inactive(l)) return;
    if (!vertical(l)) return up ? scrollPixelsUp(l) : scrollPixelsDown(l);
    int32_t next = l->current + (up ? -l->gridColumns : l->gridColumns);
    if (up ? next < 0 : next >= l->itemCount) {
        if (!wraps(l)) return edge(l);
        next = up ? l->itemCount - 1 : 0;
        sound(l, 7, 2);
    }
    // A wrapping list with a single item comes back to where it was, so the screen gets no 1047
    // for it.
    if (wraps(l) && next == l->current) return;
    // leave comes first because rowIntoView works from the new current, and the screen is told
    // last, when cursor and view agree.
    leave(l, next);
    rowIntoView(l);
    sound(l, 7, 2);
    moved(l);
}

// Stays within the current row, which may be short at the end of the list: with 3 columns and 7
// items the row of item 6 starts at 6 and has n = 1, so right is already at its end. Wrapping
// returns to the other end of the same row.
void cursorHorizontal(FEOBJ_LIST *l, bool right) {
    if (inactive(l)) return;
    if (!horizontal(l)) return right ? scrollPixelsRight(l) : scrollPixelsLeft(l);
    const int32_t rowStart = (l->current / l->gridColumns) * l->gridColumns;
    const int32_t n = imin(l->itemCount - rowStart, l->gridColumns);
    int32_t next = l->current + (right ? 1 : -1);
    if (right ? next >= rowStart + n : next < rowStart) {
        if (!wraps(l)) return edge(l);
        next = right ? rowStart : rowStart + n - 1;
        sound(l, 7, 2);
    }
    if (wraps(l) && next == l->current) return;
    leave(l, next);
    const float cx = static_cast<float>((l->current % l->gridColumns) * l->cellWidth);
    // With 3 visible columns of 30 and a full row, moving to column 3 gives cx = 90; 0 + 90 <= 90,
    // so scrollX becomes 90 - 60 = 30 and the cell is the last one shown.
    const int32_t m = imin(l->itemCount - rowStart, l->visibleColumns);
    if (cx < l->scrollX)
        setScrollX(l, cx);
    else if (l->scrollX + static_cast<float>(m * l->cellWidth) <= cx)
        setScrollX(l, cx - static_cast<float>((m - 1) * l->cellWidth));
    sound(l, 7, 2);
    moved(l);
}

// Answers whether the cursor could move, without moving it. The bounds mirror cursorVertical and
// cursorHorizontal. An axis without its cell flag answers 1, since a press there scrolls by
// pixels, and a wrapping list answers 1 before the direction is looked at.
int32_t cursorTest(const FEOBJ_LIST *l, uint32_t direction) {
    if (inactive(l)) return 0;
    if (wraps(l)) return 1;
    const int32_t rowStart = (l->current / l->gridColumns) * l->gridColumns;
    const int32_t n = imin(l->itemCount - rowStart, l->gridColumns);
    switch (direction) {
    case FEBTN_UP: return !vertical(l) || l->current - l->gridColumns >= 0;
    case FEBTN_DOWN: return !vertical(l) || l->current + l->gridColumns < l->itemCount;
    case FEBTN_RIGHT: return !horizontal(l) || l->current + 1 < rowStart + n;
    case FEBTN_LEFT: return !horizontal(l) || l->current - 1 >= rowStart;
    default: return 0;
    }
}

// The counterpart of cursorTest for the view: it looks at the scroll offsets and ignores the
// cursor.
int32_t scrollTest(const FEOBJ_LIST *l, uint32_t direction) {
    if (inactive(l)) return 0;
    if (wraps(l)) return 1;
    switch (direction) {
    case FEBTN_UP: return !vertical(l) || l->scrollY - l->cellHeight >= 0;
    case FEBTN_DOWN: return !vertical(l) || contentHeight(l) > l->scrollY + l->cellHeight;
    case FEBTN_RIGHT: return !horizontal(l) || cellRightLimit(l) >= l->scrollX + l->cellWidth;
    case FEBTN_LEFT: return !horizontal(l) || l->scrollX - l->cellWidth >= 0;
    default: return 0;
    }
}

// ---- pages -------------------------------------------------------------------

int32_t topRow(const FEOBJ_LIST *l) { return FEOW_round(l->scrollY) / l->cellHeight; }

// Moves the view first and then drags the cursor along so that it stays visible. In a one-column
// list with rows of 20 and 5 visible, scrollY 140 becomes 40; the visible rows are 2 to 6, so a
// cursor on 9 moves to 6.
void pageUp(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (l->visibleRows >= l->itemCount) return sound(l, 9, 2);
    if (l->scrollY > 0) l->listFlags |= FEOLIST_SCROLLED;
    l->scrollY -= viewHeight(l);
    if (l->scrollY < 0) {
        sound(l, 9, 2);
        l->scrollY = 0;
    }
    validateY(l);
    const int32_t last = topRow(l) + l->visibleRows - 1;
    if (l->current > last) l->current = static_cast<int16_t>(last);
    intoRange(l);
    sound(l, 7, 0);
}

void pageDown(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (l->visibleRows >= l->itemCount) return sound(l, 9, 2);
    const float before = l->scrollY;
    const float next = l->scrollY + viewHeight(l);
    const float limit = static_cast<float>((totalRows(l) - l->visibleRows) * l->cellHeight);
    // With 12 rows of 20 and 5 visible the limit is 140. From 60, next is 160, beyond the limit,
    // so the view lands on 140 with no edge sound. From 140, next is 240, the whole content, so it
    // stays at 140 and sound 9 is played.
    if (contentHeight(l) <= next) {
        l->scrollY = limit;
        sound(l, 9, 2);
    } else if (limit < next) {
        l->scrollY = limit;
    } else if (l->scrollY <= limit) {
        l->scrollY = next;
    }
    validateY(l);
    // Compared after clamping, so a page down at the end of the list does not flag a scroll.
    if (l->scrollY != before) l->listFlags |= FEOLIST_SCROLLED;
    if (l->current < topRow(l)) l->current = static_cast<int16_t>(topRow(l));
    intoRange(l);
    sound(l, 7, 0);
}

void pageRight(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    if (horizontal(l)) {
        // The limit is negative when there are fewer filled columns than visible ones; validateX
        // below brings the result back to 0. It also trims a full page step: with 8 columns of 40
        // and 3 visible, 120 goes to 240 and is cut to 200.
        const float limit = static_cast<float>((imin(l->itemCount, l->gridColumns) - l->visibleColumns) * l->cellWidth);
        if (limit <= l->scrollX + l->cellWidth) {
            l->scrollX = limit;
            sound(l, 9, 2);
        } else if (l->scrollX < limit) {
            l->scrollX += static_cast<float>(l->cellWidth * l->visibleColumns);
        }
    } else {
        // Without the horizontal flag a page is a third of the cell width, so a cell wider than
        // the widget is read in overlapping steps.
        const float limit = static_cast<float>(l->cellWidth) - l->h.width;
        l->scrollX += static_cast<float>(l->cellWidth / 3);
        if (l->scrollX > limit) {
            l->scrollX = limit;
            sound(l, 9, 2);
        }
    }
    validateX(l);
    sound(l, 7, 0);
}

void pageLeft(FEOBJ_LIST *l) {
    if (inactive(l)) return;
    l->scrollX -= static_cast<float>(horizontal(l) ? l->visibleColumns * l->cellWidth : l->cellWidth / 3);
    if (l->scrollX < 0) {
        l->scrollX = 0;
        sound(l, 9, 2);
    }
    validateX(l);
    sound(l, 7, 0);
}

// ---- lifecycle ---------------------------------------------------------------

void freeBlock(void *p) {
    if (p) FERES_purgememadr(p);
}

// Keeps the geometry the arithmetic divides by usable.
void sanitise(FEOBJ_LIST *l) {
    if (l->gridColumns < 1) l->gridColumns = 1;
    if (l->gridRows < 1) l->gridRows = 1;
    if (l->cellWidth < 1) l->cellWidth = 1;
    if (l->cellHeight < 1) l->cellHeight = 1;
    if (l->itemLength < 2) l->itemLength = 2;
    if (l->visibleRows < 1) l->visibleRows = 1;
    if (l->visibleColumns < 1) l->visibleColumns = 1;
}

// Serves first use and later re-initialisation. Textures already loaded are kept, and the text and
// status blocks are reused when their counts suffice. Contents, item count and itemCallback are
// cleared, so a callback must be installed after this message; current and the scroll offsets are
// kept.
void listInit(FEOBJ_LIST *l) {
    if (l->hiliteFile[0] && !l->hiliteTexture) l->hiliteTexture = FEOW_texture(l->hiliteFile, l->hiliteShape);
    if (l->cursorFile[0] && !l->cursorTexture) l->cursorTexture = FEOW_texture(l->cursorFile, l->cursorShape);
    sanitise(l);
    int32_t maxItems = l->gridColumns * l->gridRows;
    // The counts are stored in 16-bit signed fields, so the product is capped at 32767.
    if (maxItems > 0x7FFF) maxItems = 0x7FFF;
    l->maxItems = static_cast<int16_t>(maxItems);
    // A ring list holds text only for the visible rows plus one, but a status byte for each item:
    // a 1 by 200 grid with 8 visible rows takes 9 text slots and 200 status bytes.
    const int32_t slots = (l->listFlags & FEOLIST_RING) ? l->visibleRows + 1 : maxItems;
    if (l->items && (l->reservedSlots < slots || l->reservedItems < maxItems)) {
        freeBlock(l->items);
        freeBlock(l->status);
        l->items = nullptr;
        l->status = nullptr;
    }
    if (!l->items) {
        l->items = static_cast<uint16_t *>(FERES_reservememadr("itembuffer", 2 * slots * l->itemLength, 0));
        l->status = static_cast<uint8_t *>(FERES_reservememadr("itemStatus", maxItems, 0));
        // Text and status exist together or not at all. After a failure the pointers are null and
        // the counts 0, which addItem, removeItem and validItem treat as a list that takes no
        // items.
        if (!l->items || !l->status) {
            freeBlock(l->items);
            freeBlock(l->status);
            l->items = nullptr;
            l->status = nullptr;
            l->reservedSlots = l->reservedItems = 0;
        } else {
            l->reservedSlots = static_cast<int16_t>(slots);
            l->reservedItems = static_cast<int16_t>(maxItems);
        }
    }
    if (l->items) std::memset(l->items, 0, 2 * l->reservedSlots * l->itemLength);
    if (l->status) std::memset(l->status, 0, l->reservedItems);
    // The flags are only added here: a list that already has one set keeps cell movement even with
    // a single column or row.
    if (l->gridColumns >= 2) l->listFlags |= FEOLIST_HORIZONTAL;
    if (l->gridRows >= 2) l->listFlags |= FEOLIST_VERTICAL;
    l->listFlags &= ~FEOLIST_EDITING;
    l->editRow = l->editColumn = 0;
    l->h.alpha = 1.0f;
    l->listFlags |= FEOLIST_WHOLECELLS;
    l->itemCount = 0;
    l->ringIndex = 0;
    l->itemCallback = nullptr;
    FEOLIST_parseFormat(l);
    FEOLISTINT_reserveCells(l);
    if (l->cells) std::memset(l->cells, 0, sizeof(FEOLISTCELL) * l->reservedItems * l->reservedColumns);
    // The status block has just been wiped, so the mark of the kept cursor position must be put
    // back.
    if (l->status && l->current >= 0 && l->current < l->reservedItems) l->status[l->current] |= FEOITEM_CURRENT;
}

// An open edit is closed first, while the list's blocks still exist. Nulling the pointers and
// counts makes a second call harmless, as when FEMSG_DESTROY follows FEMSG_PURGE.
void listPurge(FEOBJ_LIST *l) {
    FEOW_purgeTexture(&l->hiliteTexture);
    FEOW_purgeTexture(&l->cursorTexture);
    if (l->listFlags & FEOLIST_EDITING) FEOLIST_purgeEditItem(l);
    freeBlock(l->items);
    freeBlock(l->status);
    freeBlock(l->cells);
    l->items = nullptr;
    l->status = nullptr;
    l->cells = nullptr;
    l->reservedSlots = l->reservedItems = l->reservedColumns = 0;
}

// The status test matters after a purge, which frees the block but leaves itemCount as it was.
bool validItem(const FEOBJ_LIST *l, uint32_t i) {
    // Unsigned: a negative index from a message is out of range, not before the list.
    return l->status && l->itemCount > 0 && l->reservedItems > 0 && i < static_cast<uint32_t>(l->itemCount) &&
           i < static_cast<uint32_t>(l->reservedItems);
}

bool unavailableCurrent(const FEOBJ_LIST *l) {
    return validItem(l, static_cast<uint32_t>(l->current)) && (l->status[l->current] & FEOITEM_UNAVAILABLE);
}

}  // namespace

// ---- items -------------------------------------------------------------------

void FEOBJ_LIST_addItem(FEOBJ_LIST *l, const uint16_t *text) {
    // A full list, or one whose reservation failed, ignores the new item without telling the
    // caller. The item is written at index itemCount, and the count is raised only afterwards.
    if (!l->status || l->itemCount >= l->reservedItems) return;
    const int32_t i = l->itemCount;
    // A new item starts with no marks; its cells are built.
    FEOBJ_LIST_setItem(l, text, i);
    l->status[i] = FEOITEM_COMPOSED;
    l->itemCount = static_cast<int16_t>(i + 1);
}

// Closes the gap by moving the later entries down: removing 1 of 4 moves status 2 and 3 to 1 and 2
// and clears 3. A ring list's text stays put, because its slots do not correspond to item indices.
// current is not adjusted here; message 1012 brings it back into range.
void FEOBJ_LIST_removeItem(FEOBJ_LIST *l, int32_t i) {
    if (l->itemCount <= 0 || i < 0 || i >= l->itemCount || !l->status) return;
    const int32_t last = l->itemCount - 1;
    if (i < last) {
        if (!(l->listFlags & FEOLIST_RING) && l->items)
            std::memmove(l->items + i * l->itemLength, l->items + (i + 1) * l->itemLength,
                         2 * (last - i) * l->itemLength);
        std::memmove(l->status + i, l->status + i + 1, last - i);
    }
    // Messages 1025, 1026 and 1043 can raise the count without addItem, and an old mark would then
    // show up on the item.
    l->status[last] = 0;
    l->itemCount = static_cast<int16_t>(last);
}

// Empties the list but keeps its memory, cursor and scroll position.
void FEOBJ_LIST_resetItems(FEOBJ_LIST *l) {
    if (l->status) std::memset(l->status, 0, l->reservedItems);
    l->itemCount = 0;
    if (l->cells) std::memset(l->cells, 0, sizeof(FEOLISTCELL) * l->reservedItems * l->reservedColumns);
}

// ---- messages ------------------------------------------------------------------

int32_t FEOBJ_LIST_message(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (!o) return 0;
    auto *l = reinterpret_cast<FEOBJ_LIST *>(o);
    // Only the low 16 bits select the case; the full value is passed on to the default handler.
    // Pointers arrive in p1 as 32-bit words and are turned back with FE_PTR.
    switch (message & 0xFFFF) {
    case FEMSG_DESTROY:
        listPurge(l);
        FEOBJ_purgeInstance(o);
        return 0;
    case FEMSG_INIT: listInit(l); return 0;
    case FEMSG_PURGE: listPurge(l); return 0;
    case FEMSG_DRAW: FEOBJ_LIST_draw(l, 0); return 0;
    case 283: FEOBJ_LIST_draw(l, p1); return 0;
    case FEMSG_TICK:
        FEOW_transition();
        if (l->listFlags & FEOLIST_EDITING) FEOEDIT_update(&l->edit, p2);
        return 0;
    case FEMSG_BUTTONDOWN:
        // Pressing this button on an unavailable item gives sound 0 and goes no further. The
        // matching release is swallowed below as well, so it does not reach FEOBJ_buttonUp.
        if (p2 == 0x40000000 && unavailableCurrent(l)) {
            sound(l, 0, 2);
            return 0;
        }
        return FEOBJ_defaultMessage(o, message, p1, p2);
    case FEMSG_BUTTONUP:
        if (p2 == 0x40000000 && unavailableCurrent(l)) return 0;
        // While an item is being edited, the low 16 bits of p2 are offered to the editor first; a
        // release it does not take is handled as an ordinary button.
        if ((l->listFlags & FEOLIST_EDITING) && (p2 & 0xFFFF) && FEOLISTINT_editKey(l, p2 & 0xFFFF)) return 0;
        FEOBJ_buttonUp(o, p2);
        return 0;
    case FEMSG_MOUSE: return 0;
    case FEMSG_HILITE:
    case FEMSG_UNHILITE: {
        if ((o->flags & (FEOBJ_DISABLED | FEOBJ_HIDDEN)) || FESCREEN_isHiliteLocked()) return 0;
        const int32_t r = FEOBJ_defaultMessage(o, message, p1, p2);
        // Sent after the default handling, so the screen hears 1047 when the highlight changes as
        // well as when the cursor moves.
        moved(l);
        return r;
    }
    case 603: l->normalColour = static_cast<uint8_t>(p2); return 0;
    case 1000:
    case 1208:
        scrollUp(l);
        repeat(l);
        // 1000 and 1208 scroll alike; only 1208 reports back to the screen. The pair 1001 and 1209
        // works the same way.
        if ((message & 0xFFFF) == 1208) notify(l, 1208);
        return 0;
    case 1001:
    case 1209:
        scrollDown(l);
        repeat(l);
        if ((message & 0xFFFF) == 1209) notify(l, 1209);
        return 0;
    case 1002: FEOBJ_LIST_setFormat(l, FE_PTR<const uint16_t>(p1)); return 0;
    case 1003: FEOBJ_LIST_addItem(l, FE_PTR<const uint16_t>(p1)); return 0;
    case 1004: FEOBJ_LIST_removeItem(l, static_cast<int32_t>(p2)); return 0;
    case 1005: FEOBJ_LIST_resetItems(l); return 0;
    case 1006: return l->visibleRows;
    case 1007: return l->visibleColumns;
    case 1008: return l->itemCount;
    case 1009: return l->maxItems;
    case 1010:
        // Bounded by the reserved items, not by itemCount, so text can be set for an item that is
        // not counted yet.
        if (static_cast<int32_t>(p2) >= 0 && static_cast<int32_t>(p2) < l->reservedItems)
            FEOBJ_LIST_setItem(l, FE_PTR<const uint16_t>(p1), static_cast<int32_t>(p2));
        return 0;
    case 1011:
        // Capped before narrowing to 16 bits: 70000 would otherwise turn into 4464, a plausible
        // but wrong item. 1014 below does the same but leaves the view where it is.
        l->current = static_cast<int16_t>(static_cast<int32_t>(p2) > 0x7FFF ? 0x7FFF : static_cast<int32_t>(p2));
        intoRange(l);
        scrollIntoView(l);
        return 0;
    case 1012: intoRange(l); return l->current;
    case 1013: return -1;
    case 1014:
        l->current = static_cast<int16_t>(static_cast<int32_t>(p2) > 0x7FFF ? 0x7FFF : static_cast<int32_t>(p2));
        intoRange(l);
        return 0;
    case 1015:
    case 1016:
        cursorVertical(l, (message & 0xFFFF) == 1015);
        repeat(l);
        notify(l, message & 0xFFFF);
        return 0;
    case 1017:
    case 1018:
        cursorHorizontal(l, (message & 0xFFFF) == 1017);
        repeat(l);
        notify(l, message & 0xFFFF);
        return 0;
    case 1019: scrollPixelsUp(l); return 0;
    case 1020: scrollPixelsDown(l); return 0;
    case 1021: scrollPixelsRight(l); return 0;
    case 1022: scrollPixelsLeft(l); return 0;
    case 1023: return FEOW_round(l->scrollX) / l->cellWidth;
    case 1024: return topRow(l);
    case 1025:
    case 1026: {
        // At least 1, because gridColumns is a divisor in the row arithmetic.
        const int32_t v = static_cast<int32_t>(p2) < 1 ? 1 : static_cast<int32_t>(p2) > 0x7FFF ? 0x7FFF : p2;
        if ((message & 0xFFFF) == 1025)
            l->gridColumns = static_cast<int16_t>(v);
        else
            l->gridRows = static_cast<int16_t>(v);
        // The list then counts as completely filled, as far as memory reaches: 3 columns by 10
        // rows with 20 reserved items give 20. Nothing is reserved here; a larger grid needs
        // FEMSG_INIT to get more room.
        l->itemCount = static_cast<int16_t>(imin(l->gridColumns * l->gridRows, l->reservedItems));
        return 0;
    }
    case 1027:
        // p1 is the item and the low 8 bits of p2 are the marks to set; 1028 clears marks in the
        // same way. A bad index is ignored.
        if (validItem(l, p1)) l->status[p1] |= static_cast<uint8_t>(p2);
        return 0;
    case 1028:
        if (validItem(l, p1)) l->status[p1] &= static_cast<uint8_t>(~p2);
        return 0;
    case 1029: return validItem(l, p1) ? l->status[p1] : 0;
    case 1030: {
        const uint16_t *t = FEOLISTINT_itemText(l, static_cast<int32_t>(p2));
        return validItem(l, p2) && t ? static_cast<int32_t>(FE_WORD(t)) : 0;
    }
    case 1031: FEOLIST_initEditItem(l, static_cast<int32_t>(p1), static_cast<int32_t>(p2)); return 0;
    case 1032: FEOLIST_purgeEditItem(l); return 0;
    case 1033: return (l->listFlags & FEOLIST_EDITING) ? 1 : 0;
    case 1034:
        l->copyRow = static_cast<int16_t>(p1);
        l->copyColumn = static_cast<int16_t>(p2);
        return 0;
    case 1035: FEOLISTINT_copyCell(l, FE_PTR<uint16_t>(p1)); return 0;
    case 1036: return cursorTest(l, p2);
    case 1037: return scrollTest(l, p2);
    case 1038: l->editCallback = reinterpret_cast<FEOEDITCALLBACK>(static_cast<uintptr_t>(p1)); return 0;
    case 1039: l->listFlags |= FEOLIST_SHOWHILITE; return 0;
    case 1040: l->listFlags &= ~FEOLIST_SHOWHILITE; return 0;
    case 1041: return (l->listFlags & FEOLIST_SHOWHILITE) ? 1 : 0;
    case 1042:
        // Any other p2 is ignored and the installed callback stays.
        if (p2 == 0) l->itemCallback = reinterpret_cast<FEOLISTITEMCALLBACK>(static_cast<uintptr_t>(p1));
        return 0;
    case 1043:
        // Sets the count without adding text. It is limited to reservedItems because the status
        // block has only that many bytes.
        l->itemCount = static_cast<int16_t>(imin(imax(static_cast<int32_t>(p2), 0), l->reservedItems));
        return 0;
    case 1044: return FEOLIST_setAttachObjPos(l, FE_PTR<FEOBJECT>(p1));
    case 1045: l->linked = FE_PTR<FEOBJ_LIST>(p1); return 0;
    case 1046: l->listFlags |= FEOLIST_FLAG80; return 0;
    case 1048: return l->gridColumns;
    case 1049: return l->gridRows;
    case 1050: return static_cast<int32_t>(FE_WORD(l->format));
    case 1051:
        // Puts row p2 at the top if the content allows it: with 10 rows of 20 and 4 visible, row 8
        // asks for 160 and is pulled back to 120, which is row 6.
        l->scrollY = static_cast<float>(l->cellHeight * static_cast<int32_t>(p2));
        validateY(l);
        return 0;
    case 1200: return static_cast<int32_t>(contentWidth(l));
    // A list moved by cells reports its visible cells in pixels, a pixel-scrolled one the widget's
    // own size, matching the limits each mode uses.
    case 1201: return static_cast<int32_t>(contentHeight(l));
    case 1202: return horizontal(l) ? static_cast<int32_t>(viewWidth(l)) : FEOW_round(o->width);
    case 1203: return vertical(l) ? static_cast<int32_t>(viewHeight(l)) : FEOW_round(o->height);
    case 1204: return FEOW_round(l->scrollX);
    case 1205: return FEOW_round(l->scrollY);
    case 1206:
        // p2 is an offset in pixels. The notification goes out even when setScrollX ignored the
        // request on an inactive list.
        setScrollX(l, static_cast<float>(p2));
        notify(l, 1206);
        return 0;
    case 1207:
        setScrollY(l, static_cast<float>(p2));
        notify(l, 1207);
        return 0;
    case 1210:
        scrollRight(l);
        repeat(l);
        notify(l, 1210);
        return 0;
    case 1211:
        scrollLeft(l);
        repeat(l);
        notify(l, 1211);
        return 0;
    case 1212: pageUp(l); notify(l, 1212); return 0;
    case 1213: pageDown(l); notify(l, 1213); return 0;
    case 1214: pageRight(l); notify(l, 1214); return 0;
    case 1215: pageLeft(l); notify(l, 1215); return 0;
    case 1216:
        // Snaps the view back to the start of the cell it is in: with cells of 20, an offset of 47
        // loses 47 % 20 = 7 and becomes 40.
        if (horizontal(l)) l->scrollX -= static_cast<float>(FEOW_round(l->scrollX) % l->cellWidth);
        if (vertical(l)) l->scrollY -= static_cast<float>(FEOW_round(l->scrollY) % l->cellHeight);
        screenMessage(l, 22, 0, 0);
        notify(l, 1216);
        return 0;
    default: return FEOBJ_defaultMessage(o, message, p1, p2);
    }
}

// Must run before list widgets are used, since it ties their object type to the message handler
// above.
void FEOBJ_LIST_initModule() { FEOBJ_registerObj(FEOBJTYPE_LISTWIDGET, FEOBJ_LIST_message); }
