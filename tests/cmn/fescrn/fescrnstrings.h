// A string file for the screen tests: the language layer shows every text
// as its id in decimal, so a text names the string id it came from.
#pragma once
#include <cstdint>
#include <vector>

#include "cmn/src/lang/language.h"
#include "tools/lib/locwriter.h"

inline void FESCRNTEST_showStringIds() {
    static std::vector<uint8_t> image;
    if (image.empty()) {
        LOCTABLE table;
        table.blocks = {{u"-"}};
        LOCWRITER_build(table, image);
    }
    languageInfo.file = image.data();
    LANGUAGE_showStringIDs(1);
}

inline void FESCRNTEST_noStrings() {
    LANGUAGE_showStringIDs(0);
    languageInfo.file = nullptr;
}
