// The UTF-16 data files: any bytes loaded as the file (a block of exactly its
// size), parsed into groups, every group found by name and index, every item
// read by index and by key with each typed getter, dates split; then all of
// it given back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "core/ustr.h"
#include "fuzz/support/fuzzenv.h"

namespace {

// Caps on the groups and items read per input, so that a file declaring huge counts still finishes
// quickly.
constexpr int32_t MAXGROUPS = 64;
constexpr int32_t MAXITEMS = 64;

const FuzzBytes *g_file;
// Images handed out by load and not yet returned through unload.
int32_t g_loaded;

void *load(const char *, uint32_t, int32_t *size) {
    *size = static_cast<int32_t>(g_file->size());
    // For an empty file this is still a non-null pointer, so the parser gets an image of size 0
    // and not a failed load.
    uint8_t *image = new uint8_t[g_file->size()];
    if (!g_file->empty()) std::memcpy(image, g_file->data(), g_file->size());
    g_loaded++;
    return image;
}

void unload(void *image) {
    g_loaded--;
    delete[] static_cast<uint8_t *>(image);
}

void checktext(const uint16_t *text) {
    FUZZ_check(USTR_length(text) < UNIDATA_WORDMAX, "a value text longer than its buffer");
}

void readitems(const UNIDATAGROUP *group) {
    // Both ends step outside the valid indexes on purpose: with 3 items, i runs from -1 to 3, and
    // with 100 it stops at 64.
    for (int32_t i = -1; i <= std::min(group->numItems, MAXITEMS); i++) {
        uint16_t text[UNIDATA_WORDMAX] = {};
        int32_t n = 0;
        float f = 0;
        int32_t type = UNIDATA_GetDataItemI(group, i, &n, &f, text);
        checktext(text);
        UNIDATA_GetIntDataItem(group, i, &n);
        UNIDATA_GetFloatDataItem(group, i, &f);
        uint16_t again[UNIDATA_WORDMAX] = {};
        UNIDATA_GetStringDataItem(group, i, again);
        checktext(again);
        if (type == UNIDATA_BADINDEX) continue;
        int32_t day, month, year;
        UNIDATA_SeparateDate(text, &day, &month, &year);
        // The item's key, found again by key (the first of that key).
        uint16_t key[UNIDATA_WORDMAX] = {};
        const uint16_t *line = group->data;
        // Skips i newlines to reach item i's line: for i = 2 in "\ta\n\tb\n\tc" it stops at "\tc".
        // Text that ends sooner leaves line on the terminator, and the key stays empty.
        for (int32_t k = 0; k < i && line && *line;) {
            if (*line++ == '\n') k++;
        }
        if (line && *line == '\t') {
            int32_t n2 = 0;
            // The bound leaves the last unit of the zeroed key untouched, so a key cut short is
            // still terminated.
            for (const uint16_t *p = line + 1; *p && *p != '\t' && *p != ' ' && *p != '\n' && n2 < UNIDATA_WORDMAX - 1;)
                key[n2++] = *p++;
        }
        uint16_t byKey[UNIDATA_WORDMAX] = {};
        UNIDATA_GetDataItemS(group, key, nullptr, nullptr, byKey);
        checktext(byKey);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    OPTIONS_init();
    UNIDATA_setFileLoader(load, unload);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 65536) return 0;
    FuzzBytes file(data, data + size);
    g_file = &file;
    int32_t before = FUZZ_allocatedblocks();
    UNIDATAROOT *root = UNIDATA_InitDataGroups("data\\cmn\\fe\\engClubs.csv");
    // Checked before root is tested, so a failed parse must have unloaded the image too.
    FUZZ_check(g_loaded == 0, "the file image is kept");
    if (root) {
        FUZZ_check(root->numGroups >= 0, "a negative group count");
        for (int32_t g = 0; g < std::min(root->numGroups, MAXGROUPS); g++) {
            UNIDATAGROUP *group = UNIDATA_GetDataGroupI(g, root);
            FUZZ_check(group == &root->groups[g], "a group not found by its index");
            // Only a match is required, not this same group, since two groups may share a name.
            FUZZ_check(UNIDATA_GetDataGroup(group->name, root) != nullptr, "a group not found by its name");
            readitems(group);
        }
        FUZZ_check(UNIDATA_GetDataGroupI(root->numGroups, root) == nullptr, "a group past the last");
        UNIDATA_CleanDataGroups(root);
    }
    // Outside the branch, so a parse that returned no root is held to the same balance.
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
