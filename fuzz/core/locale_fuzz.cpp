// String tables: any image of exactly its size is validated; one that passes
// is read in every language block, every string through the id index or by
// number, and each string measured to its terminator.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/locale.h"
#include "core/ustr.h"
#include "fuzz/support/fuzzenv.h"

namespace {

constexpr int32_t MAXBLOCKS = 16;
constexpr int32_t MAXIDS = 4096;

void readblock(const void *table, int32_t size) {
    const uint8_t *begin = static_cast<const uint8_t *>(table);
    int32_t count = LOCALE_getstate(table, LOCALE_STRINGCOUNT);
    FUZZ_check(count >= 0, "a negative string count");
    bool indexed = LOCALE_getstate(table, LOCALE_INDEXED) != 0;
    // By number ids run to the count, and one past it is refused; through
    // the index they are any 16-bit numbers (the first few, and the last).
    int32_t last = indexed ? MAXIDS : std::min(count, MAXIDS);
    for (int32_t id = -1; id <= last + 1; id++) {
        if (id == last + 1 && indexed) id = 65535;
        const uint16_t *s = LOCALE_getstr(table, id);
        if (!s) continue;
        // (Through the index an id is taken as its 16 bits: -1 is 65535.)
        FUZZ_check(indexed || (id >= 0 && id < count), "a string outside the block");
        const uint8_t *at = reinterpret_cast<const uint8_t *>(s);
        FUZZ_check(at >= begin && at + 2 <= begin + size, "a string outside the image");
        USTR_length(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The heap block starts aligned, as a loaded file does, and ends where
    // the image ends.
    std::vector<uint8_t> bytes(data, data + size);
    uint8_t *image = bytes.data();
    const int32_t n = static_cast<int32_t>(size);
    if (!LOCALE_validate(image, n)) return 0;
    void *table = LOCALE_create(image);
    readblock(table, n);
    int32_t blocks = LOCALE_getstate(table, LOCALE_BLOCKCOUNT);
    for (int32_t b = 0; b < std::min(blocks, MAXBLOCKS); b++) {
        LOCALE_setstate(table, LOCALE_CURRENTBLOCK, b);
        // The switch rewrites the header's current-block field, which a
        // block may overlap: the table is read again only while it still
        // validates.
        if (!LOCALE_validate(image, n)) break;
        readblock(table, n);
    }
    return 0;
}
