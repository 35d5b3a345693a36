// Fuzz target of the pop-up layout reader: the input is a "popups.big"
// image; every layout of it is read (plain or packed), then each layout's
// objects are walked, measured and checked sorted by depth, and all of it is
// given back.  Seeds: archives made by the pop-up layout writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/src/be/bepopio.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    SCREENwidth = 640;
    SCREENheight = 448;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    std::vector<uint8_t> image(data, data + size);
    const int32_t before = FUZZ_allocatedblocks();
    BEPOPIO_init();
    BEPOPIO_loadFromArchive(image.data(), static_cast<int32_t>(image.size()));
    for (int32_t type = 0; type < BEPOPIO_TYPES; ++type) {
        const BEPOPIO_POPUP *p = BEPOPIO_getPopup(type);
        if (!p) continue;
        FUZZ_check(p->numObjects >= 0 && p->numObjects <= BEPOPIO_MAXOBJECTS, "an object count out of range");
        for (int32_t i = 0; i < p->numObjects; ++i) {
            const BEPOPIO_OBJECT *o = p->objects[i];
            FUZZ_check(o != nullptr, "a missing object");
            FUZZ_check(i == 0 || p->objects[i - 1]->depth <= o->depth, "objects out of depth order");
            FUZZ_check(o->name[BEPOPIO_NAMECHARS] == 0, "an unterminated name");
            if (o->type == BEPOPOBJ_PICTURE) FUZZ_check(o->picture.sname[BEPOPIO_SNAMECHARS] == 0, "an unterminated picture name");
        }
        int32_t left = 0, top = 0;
        BEPOPUPIO_getPopupWidth(type, &left, &top);
    }
    // The same bytes as one layout text, line by line.
    BEPOPIO_READER reader{image.data(), 0, static_cast<int32_t>(image.size())};
    char line[BEPOPIO_LINECHARS + 1], value[BEPOPIO_LINECHARS + 1];
    while (BEPOPIO_readLine(&reader, line)) BEPOPIO_parseLine(line, value);
    BEPOPIO_purge();
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
