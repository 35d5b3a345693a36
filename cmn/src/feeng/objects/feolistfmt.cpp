// The list's formats, item cells, drawing, in-place edit and attached
// objects (see feolist.h).
#include <cstring>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feolistint.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "core/print.h"

namespace {

// Turns a format string into column records, item texts into column cells, and those cells into
// drawn rows. A format is parsed first, because its column count sizes the cell table;
// FEOBJ_LIST_setItem then fills the column templates with the ";" separated fields and stores the
// cell texts back to back in one slot of the item buffer. Cells hold pointers into that slot, so
// code that moves or rewrites slot text has to keep them in step. Drawing asks the item callback
// for items not yet composed and then reads the cells. An in-place edit copies one cell into its
// own buffer and rebuilds the whole item after a typed character is taken.
int32_t length16(const uint16_t *t) { return FEOEDIT_length(t); }

// A full stop counts as a blank, so numbers have no fractions: "w1.5" gives width 1, and the "5"
// is then reported as an invalid command.
bool space(uint16_t c) { return c == ' ' || c == '\t' || c == '.'; }

// A number: optional spaces, an optional "-", decimal digits.
int32_t readNumber(const uint16_t *f, int32_t &i) {
    while (f[i] == ' ' || f[i] == '.') ++i;
    bool negative = false;
    if (f[i] == '-') {
        negative = true;
        ++i;
    }
    int32_t v = 0;
    while (f[i] >= '0' && f[i] <= '9') {
        // Once v reaches 100000000 further digits are read but dropped. The largest result is
        // 999999999, so the sum can't overflow, and i still ends up behind the number. With no
        // digits the result is 0.
        if (v < 100000000) v = v * 10 + (f[i] - '0');
        ++i;
    }
    return negative ? -v : v;
}

void reportInvalid(const uint16_t *rest) {
    char text[FEOLIST_FORMATCHARS + 1];
    int32_t n = 0;
    // Only the low byte of a character is kept, since the print routine gets an 8-bit string.
    for (; rest[n] && n < FEOLIST_FORMATCHARS; ++n) text[n] = static_cast<char>(rest[n] & 0xFF);
    text[n] = 0;
    PRINT_string(PRINT_ALERT, "Invalid format command <%s>\n", text);
}

// Row by row layout with the current column count as stride: with 4 columns, item 3 column 2 is
// cell 14. A changed column count therefore moves the place of the cells. The indices aren't
// checked here, so callers test them and reservedColumns first.
FEOLISTCELL *cellOf(const FEOBJ_LIST *l, int32_t item, int32_t column) {
    return l->cells ? l->cells + item * l->columnCount + column : nullptr;
}

// The index is a slot, which in a ring list differs from the item number. Slots are itemLength
// characters apart.
uint16_t *slotOf(const FEOBJ_LIST *l, int32_t slot) {
    return l->items && slot >= 0 && slot < l->reservedSlots ? l->items + slot * l->itemLength : nullptr;
}

// Measuring needs the font to be selected, so the previous one is put back and callers see no
// change of font.
float measure(const uint16_t *text, int32_t font) {
    const int32_t previous = FER_getFont();
    FER_setFont(font);
    float w = 0;
    FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
    FER_setFont(previous);
    return w;
}

// Whether the list, or a list of its ring of linked lists, is hilited.
bool ringHilited(const FEOBJ_LIST *l) {
    const FEOBJ_LIST *p = l;
    // The walk ends at a null link or back at the start. The limit of 64 also ends it when the
    // links loop without coming back to the first list.
    for (int32_t i = 0; p && i < 64; ++i) {
        if (p->h.flags & FEOBJ_HILITED) return true;
        p = p->linked;
        if (p == l) break;
    }
    return false;
}

}  // namespace

// ---- formats -----------------------------------------------------------------

int32_t FEOLIST_getColumnFormat(const uint16_t *f, int32_t column, FEOLISTCOLFMT *r) {
    if (!f || column < 0 || column >= FEOLIST_COLUMNS) return 0;
    int32_t i = 0;
    // Columns are delimited by "}" alone. In "w100{%s}w50ar{%s}" column 1 starts after the first
    // "}" and reads width 50, right aligned. Column 2 finds the end of the string and answers 0.
    for (int32_t n = 0; n < column; ++n) {
        while (f[i] && f[i] != '}') ++i;
        if (!f[i]) return 0;
        ++i;
    }
    if (!f[i]) return 0;
    // The given marks and the kind are cleared, but width, position, colour, font and template
    // text keep their former values. Readers that want inheritance have to test the marks.
    r->widthGiven = r->xGiven = r->yGiven = r->alignGiven = r->colourGiven = r->fontGiven = r->templateGiven = 0;
    r->kind = FEOCOL_NONE;
    bool reported = false;
    while (f[i] && f[i] != '}') {
        const uint16_t c = f[i];
        if (space(c)) {
            ++i;
            continue;
        }
        ++i;
        switch (c) {
        case 'w': r->width = static_cast<float>(readNumber(f, i)), r->widthGiven = 1; break;
        case 'x': r->x = static_cast<float>(readNumber(f, i)), r->xGiven = 1; break;
        case 'y': r->y = static_cast<float>(readNumber(f, i)), r->yGiven = 1; break;
        case 'f': r->font = static_cast<uint8_t>(readNumber(f, i)), r->fontGiven = 1; break;
        case 'c': r->colour = static_cast<uint8_t>(readNumber(f, i)), r->colourGiven = 1; break;
        case 'a': {
            while (f[i] == ' ' || f[i] == '.') ++i;
            const uint16_t a = f[i];
            if (a && a != '}') ++i;
            // The letter s gives 100, which the drawing code treats like left because it tests for
            // 1 and 2 only. A missing or unknown letter gives 0, and a "}" is left unread so that
            // it still ends the column.
            r->alignment = a == 'c' ? 1 : a == 'r' ? 2 : a == 's' ? 100 : 0;
            r->alignGiven = 1;
            break;
        }
        case '{': {
            int32_t n = 0;
            bool object = false;
            // The template is scanned to its "}" even after 63 characters are stored, so a "%o" in
            // the dropped part still makes this an object column.
            for (; f[i] && f[i] != '}'; ++i) {
                if (f[i] == '%' && f[i + 1] == 'o') object = true;
                if (n < FEOLIST_TEMPLATECHARS) r->text[n++] = f[i] == '.' ? ' ' : f[i];
            }
            r->text[n] = 0;
            r->templateGiven = 1;
            r->kind = object ? FEOCOL_OBJECT : FEOCOL_TEXT;
            // The "}" isn't consumed: the next call finds it by its own scan from the start of the
            // format.
            return 1;
        }
        default:
            // The bad character is skipped, so that parsing goes on.
            if (!reported) reportInvalid(f + i - 1);
            reported = true;
            break;
        }
    }
    // Reached when the column has no template. It still counts as a column, and drawing uses it to
    // advance the x position.
    return 1;
}

// Works in place on the list's own copy of the format. Columns are read until the first one that
// is absent, or until the 12 records are full.
void FEOLIST_parseFormat(FEOBJ_LIST *l) {
    for (int32_t i = 0; i < FEOLIST_FORMATCHARS && l->format[i]; ++i)
        if (l->format[i] == '.') l->format[i] = ' ';
    l->format[FEOLIST_FORMATCHARS] = 0;
    int32_t n = 0;
    while (n < FEOLIST_COLUMNS && FEOLIST_getColumnFormat(l->format, n, &l->columns[n])) ++n;
    l->columnCount = static_cast<int16_t>(n);
}

void FEOBJ_LIST_setFormat(FEOBJ_LIST *l, const uint16_t *format) {
    int32_t n = 0;
    // A null format becomes an empty one with no columns; a longer one is cut at 360 characters.
    for (; format && n < FEOLIST_FORMATCHARS && format[n]; ++n) l->format[n] = format[n];
    l->format[n] = 0;
    FEOLIST_parseFormat(l);
    // Has to follow the parse, which sets the column count the reservation depends on.
    FEOLISTINT_reserveCells(l);
}

int32_t FEOLIST_getColumnFontID(const FEOBJ_LIST *l, int32_t column) {
    if (column >= l->columnCount) column = l->columnCount - 1;
    // A column without a font takes the one of the nearest column to its left, then the list's.
    // With font 3 on column 0 and 5 on column 2, column 1 answers 3. Measuring and drawing follow
    // the same rule, so widths match what is drawn.
    for (int32_t c = column; c >= 0; --c)
        if (l->columns[c].fontGiven) return l->columns[c].font;
    return l->font;
}

void FEOLISTINT_reserveCells(FEOBJ_LIST *l) {
    if (l->columnCount <= 0 || l->maxItems <= 0) return;
    // The table only grows. A format with fewer columns keeps the larger reservation.
    if (l->cells && l->reservedColumns >= l->columnCount && l->reservedItems >= l->maxItems) return;
    if (l->cells) FERES_purgememadr(l->cells);
    const int32_t items = l->reservedItems > l->maxItems ? l->reservedItems : l->maxItems;
    l->cells = static_cast<FEOLISTCELL *>(
        FERES_reservememadr("itemp", static_cast<int32_t>(sizeof(FEOLISTCELL)) * items * l->columnCount, 0));
    // Zero after a failed reservation turns the cell paths off, as they compare reservedColumns
    // with the column count before they touch a cell.
    l->reservedColumns = l->cells ? l->columnCount : 0;
    // A zeroed cell has a null text, which the readers take as not composed. A new table holds
    // nothing of the old cells, so items have to be set again.
    if (l->cells) std::memset(l->cells, 0, sizeof(FEOLISTCELL) * items * l->columnCount);
}

// ---- items -------------------------------------------------------------------

void FEOBJ_LIST_setItem(FEOBJ_LIST *l, const uint16_t *text, int32_t index) {
    if (index < 0 || index >= l->reservedItems || !l->items) return;
    // A copy: the caller's text is never written.
    const int32_t cut = l->itemLength - 1;
    uint16_t copy[FEOLIST_ITEMCHARS];
    const int32_t room = static_cast<int32_t>(sizeof copy / sizeof copy[0]) - 1;
    int32_t n = 0;
    // The copy also allows a source text that lies in the slot about to be overwritten.
    for (; text && n < cut && n < room && text[n]; ++n) copy[n] = text[n];
    copy[n] = 0;
    int32_t font = l->font;
    // While this flag is set, drawing calls the item callback even for composed items; the end of
    // a draw clears it.
    l->listFlags |= FEOLIST_SCROLLED;
    int32_t slot = index;
    // A ring list has text slots for the visible rows plus one and hands them out in turn: with 5
    // visible rows, slots 0 to 5 and then 0 again. Cells and status stay indexed by item, so an
    // item's text is found through its cell.
    if (l->listFlags & FEOLIST_RING) {
        slot = l->ringIndex;
        if (++l->ringIndex > l->visibleRows) l->ringIndex = 0;
    }
    uint16_t *out = slotOf(l, slot);
    if (!out) return;
    if (l->status) l->status[index] |= FEOITEM_COMPOSED;
    // Without usable cells the raw text is stored, separators included. It fits, because it was
    // cut to itemLength - 1 characters.
    if (!l->cells || l->reservedColumns < l->columnCount) {
        std::memcpy(out, copy, 2 * (n + 1));
        return;
    }
    const int32_t last = l->itemLength - 1;  // the slot's final terminator
    int32_t pos = 0;
    const uint16_t *field = copy;
    bool fieldsLeft = true;
    // Characters past the slot's end are dropped, leaving the final place for the terminator.
    auto put = [&](uint16_t c) {
        if (pos < last) out[pos++] = c;
    };
    for (int32_t c = 0; c < l->columnCount; ++c) {
        FEOLISTCELL *cell = cellOf(l, index, c);
        cell->text = out + pos;
        cell->flags = 0;
        cell->colour = 0;
        const FEOLISTCOLFMT &fmt = l->columns[c];
        // With columns "{%s}" and "{%s pts}" the item "Ann;12" becomes "Ann", a terminator, and
        // "12 pts". Cell 0 then points at offset 0 and cell 1 at offset 4.
        for (int32_t t = 0; t < FEOLIST_TEMPLATECHARS && fmt.text[t]; ++t) {
            if (fmt.text[t] != '%') {
                put(fmt.text[t]);
                continue;
            }
            const uint16_t code = fmt.text[++t];
            if (!code) break;
            // An unknown code vanishes together with its "%" and uses up no field. "%%" therefore
            // prints nothing.
            if (code != 's' && code != 'o') continue;
            // The next field, up to ";" or the end.
            const uint16_t *p = fieldsLeft ? field : copy + n;
            while (*p && *p != ';') {
                // A mark such as "{c5}" gives the whole cell colour 5 and isn't stored as text. In
                // a "%o" field it stays literal.
                if (code == 's' && p[0] == '{' && p[1] == 'c' && p[2] >= '0' && p[2] <= '9' && p[3] == '}') {
                    cell->colour = static_cast<uint8_t>(p[2] - '0');
                    cell->flags |= 1;
                    p += 4;
                    continue;
                }
                put(*p++);
            }
            if (*p == ';')
                field = p + 1;
            else
                fieldsLeft = false;
        }
        out[pos] = 0;
        // In a full slot pos stays on the final terminator, so the remaining cells become empty
        // strings there instead of running into the next slot.
        if (pos < last) ++pos;
        if (fmt.fontGiven) font = fmt.font;
        cell->width = measure(cell->text, font);
    }
    out[last] = 0;
}

const uint16_t *FEOLISTINT_itemText(const FEOBJ_LIST *l, int32_t item) {
    if (item < 0 || item >= l->reservedItems) return nullptr;
    if (!(l->listFlags & FEOLIST_RING)) return slotOf(l, item);
    // Cell 0 starts at the beginning of its slot, so its text stands for the item's slot,
    // whichever one the ring gave it.
    const FEOLISTCELL *cell = l->columnCount > 0 && l->reservedColumns >= l->columnCount ? cellOf(l, item, 0) : nullptr;
    return cell ? cell->text : nullptr;
}

// ---- cells -------------------------------------------------------------------

void FEOLIST_getItemCell(const FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount,
                         uint16_t *buffer, int32_t size) {
    if (!buffer || size < 1) return;
    // Emptied before the checks, so that rejected indices give an empty string and not old
    // contents.
    buffer[0] = 0;
    if (!cells || row < 0 || column < 0 || column >= columnCount) return;
    const uint16_t *t = cells[row * columnCount + column].text;
    int32_t n = 0;
    for (; t && n < size - 1 && t[n] && t[n] != ';'; ++n) buffer[n] = t[n];
    buffer[n] = 0;
}

namespace {
// One past the terminator of the item's last cell.
uint16_t *cellsEnd(FEOLISTCELL *item, int32_t columnCount) {
    uint16_t *t = item[columnCount - 1].text;
    return t ? t + length16(t) + 1 : nullptr;
}
}  // namespace

void FEOLIST_removeItemCell(FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount) {
    if (!cells || row < 0 || column < 0 || column >= columnCount) return;
    FEOLISTCELL *item = cells + row * columnCount;
    uint16_t *t = item[column].text;
    if (!t) return;
    const int32_t n = length16(t);
    if (n == 0) return;
    uint16_t *end = cellsEnd(item, columnCount);
    // The cell's own terminator moves too, so the cell becomes empty and isn't lost. Removing "ab"
    // from "ab", "cd", "e" moves 6 characters down by 2, and the later cells go from offsets 3 and
    // 6 to 1 and 4.
    std::memmove(t, t + n, 2 * (end - (t + n)));
    for (int32_t c = column + 1; c < columnCount; ++c)
        if (item[c].text) item[c].text -= n;
    item[column].width = 0;
}

void FEOLIST_insertItemCell(FEOLISTCELL *cells, int32_t row, int32_t column, int32_t columnCount,
                            const uint16_t *text, const uint16_t *slotEnd) {
    if (!cells || row < 0 || column < 0 || column >= columnCount || !text) return;
    FEOLISTCELL *item = cells + row * columnCount;
    uint16_t *t = item[column].text;
    if (!t) return;
    const int32_t old = length16(t);
    int32_t fresh = length16(text);
    uint16_t *end = cellsEnd(item, columnCount);
    const int32_t room = static_cast<int32_t>(slotEnd - end);
    // A text that doesn't fit is cut: an old length of 2, a new one of 6 and 3 free characters
    // give 5.
    if (fresh - old > room) fresh = old + (room > 0 ? room : 0);
    const int32_t delta = fresh - old;
    // The tail has to move before the new text is written, or a longer text would overwrite the
    // next cells. The tail begins with the old terminator, which is why the copy below brings
    // none. The new text must not overlap the slot, and the stored width is left as it was.
    std::memmove(t + fresh, t + old, 2 * (end - (t + old)));
    std::memcpy(t, text, 2 * fresh);
    for (int32_t c = column + 1; c < columnCount; ++c)
        if (item[c].text) item[c].text += delta;
}

// ---- in-place edit ------------------------------------------------------------

void FEOLIST_initEditItem(FEOBJ_LIST *l, int32_t row, int32_t column) {
    if (l->listFlags & FEOLIST_EDITING) return;
    if (row < 0 || row >= l->itemCount || column < 0 || column >= l->columnCount) return;
    FEOEDIT_initDesc(&l->edit, 0);
    FEOLIST_getColumnFormat(l->format, column, &l->columns[column]);
    l->editRow = static_cast<int16_t>(row);
    l->editColumn = static_cast<int16_t>(column);
    if (l->editLength < 1) l->editLength = 1;
    l->edit.maxLength = l->editLength;
    auto *buffer = static_cast<uint16_t *>(FERES_reservememadr("listed", 2 * (l->editLength + 1), 0));
    if (!buffer) return;
    // Set only once the buffer exists: a failed reservation leaves the list out of edit mode and
    // the highlight unlocked.
    l->listFlags |= FEOLIST_EDITING;
    l->edit.text = buffer;
    std::memset(buffer, 0, 2 * (l->editLength + 1));
    l->edit.width = l->columns[column].width;
    l->edit.font = static_cast<int8_t>(FEOLIST_getColumnFontID(l, column));
    l->edit.cursorTexture = l->cursorTexture;
    if (l->cells && l->reservedColumns >= l->columnCount)
        FEOLIST_getItemCell(l->cells, row, column, l->columnCount, buffer, l->editLength + 1);
    // The cursor starts behind the last character, except in text language 10, where it starts at
    // 0.
    l->edit.cursor = static_cast<uint16_t>(FEOW_textLanguage() == 10 ? 0 : length16(buffer));
    FESCREEN_lockHilite();
}

void FEOLIST_purgeEditItem(FEOBJ_LIST *l) {
    l->listFlags &= ~FEOLIST_EDITING;
    if (l->edit.text) FERES_purgememadr(l->edit.text);
    // Cleared so that a second call doesn't release the buffer twice.
    l->edit.text = nullptr;
    // Counterpart of the lock taken at the end of FEOLIST_initEditItem.
    FESCREEN_unlockHilite();
}

bool FEOLISTINT_editKey(FEOBJ_LIST *l, uint32_t key) {
    // A nonzero answer means the character wasn't taken, and the item stays as it is.
    if (FEOEDIT_addCharacter(&l->h, &l->edit, key, l->editCallback) != 0) return false;
    if (!l->cells || l->reservedColumns < l->columnCount || l->editRow >= l->itemCount) return true;
    // The cells joined by ";", the edit text in place of the edited one, cut
    // to what an item holds.
    const int32_t cut = l->itemLength - 1 < FEOLIST_ITEMCHARS - 1 ? l->itemLength - 1 : FEOLIST_ITEMCHARS - 1;
    uint16_t joined[FEOLIST_ITEMCHARS];
    int32_t n = 0;
    auto append = [&](const uint16_t *t) {
        for (; t && *t && n < cut; ++t) joined[n++] = *t;
    };
    // Rebuilds the item in the form FEOBJ_LIST_setItem splits again. With two plain "%s" columns
    // "Ann" and "12", and "125" in the edit buffer for column 1, the result is "Ann;125".
    for (int32_t c = 0; c < l->columnCount; ++c) {
        if (c > 0 && n < cut) joined[n++] = ';';
        append(c == l->editColumn ? l->edit.text : cellOf(l, l->editRow, c)->text);
    }
    joined[n] = 0;
    FEOBJ_LIST_setItem(l, joined, l->editRow);
    FEOLISTCELL *cell = cellOf(l, l->editRow, l->editColumn);
    cell->width = measure(cell->text, FEOLIST_getColumnFontID(l, l->editColumn));
    return true;
}

void FEOLISTINT_copyCell(const FEOBJ_LIST *l, uint16_t *buffer) {
    if (!buffer) return;
    buffer[0] = 0;
    if (l->copyRow < 0 || l->copyRow >= l->itemCount || l->reservedColumns < l->columnCount) return;
    // The buffer needs room for itemLength characters, terminator included.
    FEOLIST_getItemCell(l->cells, l->copyRow, l->copyColumn, l->columnCount, buffer, l->itemLength);
}

// ---- attached objects -----------------------------------------------------------

int32_t FEOLIST_setAttachObjPos(FEOBJ_LIST *l, FEOBJECT *o) {
    if (!o) return 0;
    for (int32_t c = 0; c < l->columnCount; ++c) {
        const FEOLISTCOLFMT &fmt = l->columns[c];
        if (fmt.kind != FEOCOL_OBJECT || !fmt.templateGiven || !l->cells || l->reservedColumns < l->columnCount)
            continue;
        for (int32_t i = 0; i < l->itemCount && i < l->reservedItems; ++i) {
            const uint16_t *t = cellOf(l, i, c)->text;
            // The cell text names the object by its ID. The first matching cell decides the place.
            if (!t || FESUB_VZCHAR_strToID(t) != o->id) continue;
            float offset = 0;
            for (int32_t k = 0; k < c; ++k) offset += l->columns[k].width;
            float before[3] = {0, 0, 0};
            // Fetches the present position, needed to keep z and to tell whether the object moved.
            FEOBJ_sendMessage(o, 277, FE_WORD(before), 0);
            // The row comes from whole grid rows: item 9 in a grid of 4 columns is in row 2, so
            // with cells 20 high it lies 40 below the list's unscrolled top. The x offset is the
            // sum of the widths of the format columns before this one.
            const float after[3] = {l->h.x - l->scrollX + offset,
                                    l->h.y - l->scrollY + static_cast<float>((i / l->gridColumns) * l->cellHeight),
                                    before[2]};
            FEOBJ_sendMessage(o, 276, FE_WORD(after), 0);
            // Passes the list's clip rectangle as corners, so the object is cut at the list's
            // edges.
            const float topLeft[2] = {l->h.x, l->h.y};
            const float bottomRight[2] = {l->h.x + l->h.clip[2], l->h.y + l->h.clip[3]};
            FEOBJ_sendMessage(o, 282, FE_WORD(topLeft), FE_WORD(bottomRight));
            return after[0] != before[0] || after[1] != before[1] ? 1 : 0;
        }
    }
    // An object no cell names is parked at the bottom right corner of the screen with its z kept.
    // The answer is 0 although it may have moved.
    const float away[3] = {static_cast<float>(SCREENwidth), static_cast<float>(SCREENheight), o->z};
    FEOBJ_sendMessage(o, 276, FE_WORD(away), 0);
    return 0;
}

// ---- drawing ----------------------------------------------------------------------

void FEOBJ_LIST_drawComposedString(FEOBJ_LIST *l, int32_t colour, int32_t colourFixed, int32_t item, float x,
                                   float y) {
    if (item < 0 || l->columnCount <= 0 || !l->cells || l->reservedColumns < l->columnCount ||
        item >= l->reservedItems)
        return;
    // These values run on from column to column until a format gives new ones. With width 100
    // given once, columns start at 0, 100 and 200; if the second gives x 150, the third starts at
    // 250.
    float w = 0, cx = 0, cy = 0;
    int32_t alignment = 0, font = l->font;
    const bool cursorHere = (l->listFlags & FEOLIST_EDITING) && ringHilited(l) && item == l->current &&
                            l->edit.cursorVisible == 1 && l->cursorTexture;
    for (int32_t c = 0; c < l->columnCount; ++c) {
        const FEOLISTCOLFMT &fmt = l->columns[c];
        if (fmt.widthGiven) w = fmt.width;
        if (fmt.xGiven) cx = fmt.x;
        if (fmt.yGiven) cy = fmt.y;
        if (fmt.alignGiven) alignment = fmt.alignment;
        if (fmt.colourGiven && !colourFixed) colour = fmt.colour;
        if (fmt.fontGiven) font = fmt.font;
        if (!fmt.templateGiven) {
            cx += w;
            continue;
        }
        const FEOLISTCELL *cell = cellOf(l, item, c);
        // A cell's own colour overrides the format's and carries on into later columns until one
        // sets another. A fixed colour shuts out both.
        if ((cell->flags & 1) && !colourFixed) colour = cell->colour;
        if (cell->text) {
            FER_setFont(font);
            FER_setTextColour(colour);
            float tx = x + cx;
            // Text wider than its column stays at the left edge, so its beginning remains visible.
            // For width 100 and text 40 wide, centring adds 30 and right alignment 57, which
            // leaves a gap of 3.
            if (cell->width <= w) {
                if (alignment == 1) tx += (w - cell->width) / 2;
                if (alignment == 2) tx += w - cell->width - 3;
            }
            const float ty = y + cy;
            if (cursorHere && c == l->editColumn && l->edit.text) {
                uint16_t part[FEOEDIT_BUFFERCHARS + 1];
                int32_t n = 0;
                // The width of the text before the cursor gives the cursor's x, measured in the
                // font just selected for this column.
                for (; n < l->edit.cursor && n < FEOEDIT_BUFFERCHARS && l->edit.text[n]; ++n) part[n] = l->edit.text[n];
                part[n] = 0;
                float pw = 0;
                FER_getTextRect(part, nullptr, nullptr, &pw, nullptr);
                FER_drawShape(l->cursorTexture, l->h.flags2, tx + pw, ty - 2, static_cast<float>(l->cursorTexture->width),
                              static_cast<float>(l->cursorTexture->height));
            }
            FER_drawText(cell->text, tx, ty);
        }
        cx += w;
    }
}

void FEOBJ_LIST_draw(FEOBJ_LIST *l, uint32_t) {
    FEOBJECT *o = &l->h;
    if (o->flags & (FEOBJ_HIDDEN | FEOBJ_NODRAW)) return;
    FER_setAlpha(o->alpha);
    FER_setShapeMode(o->flags2);
    // Scrolling is cut down to whole cells. With 3 grid columns and cells 50 by 20, scroll 60, 45
    // gives left 1, top 2 and first item 7. Neither cell size may be 0.
    const int32_t top = FEOW_round(l->scrollY) / l->cellHeight;
    const int32_t left = FEOW_round(l->scrollX) / l->cellWidth;
    const int32_t first = l->gridColumns * top + left;
    const bool hilited = ringHilited(l);
    const bool byFlag = hilited && (o->flags & 0x20);
    const bool imageMode = (l->hiliteMode & FEOHILITE_IMAGE) && l->hiliteTexture;
    // Image mode without a loaded texture shows no highlight here, unless the always bit is set.
    const bool show = (l->hiliteMode & FEOHILITE_ALWAYS) || (byFlag && (imageMode || !(l->hiliteMode & FEOHILITE_IMAGE)));
    const bool currentColour = (l->hiliteMode & FEOHILITE_CURRENTCOLOUR) && byFlag;
    // Each draw hands out the ring slots from 0 again, as the callback sets the items in drawing
    // order.
    l->ringIndex = 0;
    const bool wrap = (l->listFlags & FEOLIST_WRAP) != 0;
    // A wrapping list goes on from its first item after its last, but
    // draws no item twice: a list shorter than its window leaves the
    // remaining cells empty rather than repeating (and highlighting) rows.
    int32_t drawn = 0;
    for (int32_t r = 0; r < l->visibleRows; ++r) {
        const float y = o->y + static_cast<float>(r * l->cellHeight);
        for (int32_t c = 0; c < l->visibleColumns; ++c) {
            const float x = o->x + static_cast<float>(c * l->cellWidth);
            int32_t item = first + r * l->gridColumns + c;
            if (item >= l->itemCount) {
                if (!wrap || l->itemCount == 0 || drawn >= l->itemCount) goto done;
                // With 10 items in one column and the first visible one 8, the rows show 8, 9, 0,
                // 1 and so on.
                item %= l->itemCount;
            }
            // Leaves through done, because the flags there have to be cleared on early exits too.
            if (item < 0 || item >= l->reservedItems) goto done;
            ++drawn;
            {
                const uint8_t status = l->status ? l->status[item] : 0;
                // A callback that calls FEOBJ_LIST_setItem sets the scrolled flag itself, so the
                // items drawn after it in this pass are asked for again even when composed.
                if (!((status & FEOITEM_COMPOSED) && !(l->listFlags & FEOLIST_SCROLLED)) && l->itemCallback) {
                    if ((l->listFlags & FEOLIST_SCROLLED) && (l->listFlags & FEOLIST_RING) && !wrap &&
                        l->ringIndex >= l->visibleRows + 1)
                        goto done;
                    l->itemCallback(l, item);
                }
                // Read again because the callback may have changed the status.
                const uint8_t now = l->status ? l->status[item] : 0;
                int32_t colour = l->normalColour;
                int32_t fixed = 1;
                // The order is the precedence: current, marked, then disabled or unavailable.
                // These colours are fixed; the normal one gives way to column and cell colours.
                if (item == l->current && currentColour)
                    colour = l->currentColour;
                else if (now & FEOITEM_MARKED)
                    colour = l->markedColour;
                else if ((o->flags & FEOBJ_DISABLED) || (now & FEOITEM_UNAVAILABLE))
                    colour = l->unavailableColour;
                else
                    fixed = 0;
                FEOW_setClip(o);
                // Drawn before the text, so the text lies on top.
                if (item == l->current && l->itemCount > 0 && (show || (l->listFlags & FEOLIST_SHOWHILITE))) {
                    if ((l->hiliteMode & FEOHILITE_IMAGE) && l->hiliteTexture) {
                        const bool stretch = (o->flags2 & 0x40) != 0;
                        FER_drawShape(l->hiliteTexture, o->flags2, x + l->hiliteOffset[0], y + l->hiliteOffset[1],
                                      stretch ? l->hiliteSize[0] : static_cast<float>(l->hiliteTexture->width),
                                      stretch ? l->hiliteSize[1] : static_cast<float>(l->hiliteTexture->height));
                    } else if (l->hiliteMode & FEOHILITE_RECT) {
                        const uint32_t mode = FER_getShapeMode();
                        if (l->hiliteMode & FEOHILITE_RECTMODE) FER_setShapeMode(mode | 2);
                        FER_drawRect(l->hiliteColours, x + l->hiliteOffset[0], y + l->hiliteOffset[1],
                                     l->hiliteSize[0], l->hiliteSize[1]);
                        // Restores the mode, so that the extra bit doesn't affect what is drawn
                        // afterwards.
                        FER_setShapeMode(mode);
                    }
                }
                FEOBJ_LIST_drawComposedString(l, colour, fixed, item, x, y + l->textOffsetY);
            }
        }
    }
done:
    // A hidden list returns before this point and keeps the flag, so its items are still asked for
    // at the next visible draw.
    l->listFlags &= ~FEOLIST_SCROLLED;
    o->flags &= ~0x100u;
}
