// The list widget's format string (from a layout or a screen) and item
// texts: the format is parsed into its columns and every item is composed
// into its slot; nothing may be written outside the item buffer's slots or
// the cells, and every cell text stays inside its item's slot.
//
// Input parts: the 8-bit format, one byte of item length, then item texts
// (8-bit, ";" separating fields).
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/feeng/objects/feolist.h"
#include "fuzz/support/fuzzenv.h"

namespace {

constexpr int32_t ITEMS = 6, GUARD = 32;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 64 * 1024) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    parts.resize(2 + ITEMS);
    static FEOBJ_LIST l;
    std::memset(&l, 0, sizeof l);
    l.h.type = FEOBJTYPE_LISTWIDGET;
    l.itemLength = static_cast<int16_t>(2 + (parts[1].empty() ? 61 : parts[1][0] % 100));
    l.gridColumns = 1;
    l.gridRows = ITEMS;
    l.cellWidth = l.cellHeight = 16;
    l.visibleColumns = 1;
    l.visibleRows = 3;
    std::vector<uint16_t> format(parts[0].size() + 1, 0);
    for (size_t i = 0; i < parts[0].size(); ++i) format[i] = parts[0][i];
    FEOBJ_LIST_setFormat(&l, format.data());  // no cells are reserved while max items is 0
    FUZZ_check(l.columnCount >= 0 && l.columnCount <= FEOLIST_COLUMNS, "a column count beyond the table");
    for (int32_t c = 0; c < l.columnCount; ++c)
        FUZZ_check(l.columns[c].text[FEOLIST_TEMPLATECHARS] == 0, "a template without its terminator");

    const size_t slotChars = static_cast<size_t>(l.itemLength) * ITEMS;
    std::vector<uint16_t> items(slotChars + GUARD, 0xA5A5);
    std::vector<uint8_t> status(ITEMS + GUARD, 0);
    std::vector<FEOLISTCELL> cells(static_cast<size_t>(ITEMS) * FEOLIST_COLUMNS);
    l.items = items.data();
    l.status = status.data();
    l.cells = cells.data();
    l.maxItems = l.reservedItems = l.reservedSlots = ITEMS;
    l.reservedColumns = FEOLIST_COLUMNS;
    for (int32_t i = 0; i < ITEMS; ++i) {
        const FuzzBytes &p = parts[2 + static_cast<size_t>(i)];
        std::vector<uint16_t> text(p.size() + 1, 0);
        for (size_t k = 0; k < p.size(); ++k) text[k] = p[k];
        const std::vector<uint16_t> before = text;
        FEOBJ_LIST_setItem(&l, text.data(), i);
        FUZZ_check(text == before, "the caller's text was written");
        const uint16_t *slot = items.data() + static_cast<size_t>(i) * l.itemLength;
        for (int32_t c = 0; c < l.columnCount; ++c) {
            const uint16_t *t = cells[static_cast<size_t>(i) * l.columnCount + c].text;
            FUZZ_check(t >= slot && t < slot + l.itemLength, "a cell outside its item's slot");
            size_t n = 0;
            while (t + n < slot + l.itemLength && t[n]) ++n;
            FUZZ_check(t + n < slot + l.itemLength, "a cell text without its terminator in the slot");
        }
        uint16_t cell[80];
        FEOLIST_getItemCell(l.cells, i, 0, l.columnCount, cell, 80);
    }
    for (size_t k = slotChars; k < items.size(); ++k) FUZZ_check(items[k] == 0xA5A5, "a write past the item buffer");
    for (size_t k = ITEMS; k < status.size(); ++k) FUZZ_check(status[k] == 0, "a write past the status bytes");
    return 0;
}
