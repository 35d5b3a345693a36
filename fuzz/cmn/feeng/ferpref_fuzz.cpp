// The front end's preference texts: any bytes parsed into either set; every
// font name read back is terminated and within its field, and the fonts of
// every language row load without reading past the tables.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/feeng/fer.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup((FUZZENV_start(), true), "the environment");
    if (!ready) return 0;
    // A block of exactly the text's size, so that a read past it is caught.
    std::vector<char> text(data, data + size);
    const int32_t set = size > 0 ? data[0] & 1 : 0;
    FER_parsePreference(text.data(), static_cast<int32_t>(text.size()), set);
    for (int32_t row = -1; row <= FER_LANGUAGES; ++row)
        for (int32_t slot = -1; slot <= FER_FONTSLOTS; ++slot)
            FUZZ_check(std::strlen(FER_getFontPrefFont(row, slot, set)) < FER_FONTNAMEBYTES, "a font name too long");
    FER_setIngameMode(set);
    for (int32_t language = -1; language <= FER_LANGUAGES; ++language) FER_loadFonts(language);
    FER_setFontColours();
    return 0;
}
