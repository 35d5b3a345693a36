// Fuzz target of a loaded settings section made safe to apply: the input is
// the section (cut or padded with 0 to 964 bytes).  After the check every
// field that indexes a table or names a game mode lies inside its range, a
// second check resets nothing and no other byte of the record changed.
// Seeds: the default options as saved, and one with every checked field
// out of range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    uint8_t section[FEIOFILE_SETTINGSBYTES] = {};
    std::memcpy(section, data, size < sizeof section ? size : sizeof section);
    GAMEOPTIONS record;
    std::memcpy(&record, section, sizeof record);
    const GAMEOPTIONS before = record;
    FEIO_checkLoadedOptions(&record);
    if (record.TextLanguage < 0 || record.TextLanguage >= LANGUAGE_COUNT) std::abort();
    if (record.HalfLength < 0 || record.HalfLength >= 7) std::abort();
    if (record.Camera < 0 || record.Camera >= OPTIONS_CAMERAS) std::abort();
    if (record.DifficultyLevel < 0 || record.DifficultyLevel > 3) std::abort();
    if (record.InternalGameMode < 0 || record.InternalGameMode > 33) std::abort();
    if (FEIO_checkLoadedOptions(&record) != 0) std::abort();
    const uint8_t *a = reinterpret_cast<const uint8_t *>(&before), *b = reinterpret_cast<const uint8_t *>(&record);
    const size_t checked[] = {offsetof(GAMEOPTIONS, TextLanguage), offsetof(GAMEOPTIONS, HalfLength),
                              offsetof(GAMEOPTIONS, Camera), offsetof(GAMEOPTIONS, DifficultyLevel),
                              offsetof(GAMEOPTIONS, InternalGameMode)};
    for (size_t i = 0; i < sizeof record; i++) {
        bool isChecked = false;
        for (size_t c : checked) isChecked |= c == i;
        if (!isChecked && a[i] != b[i]) std::abort();
    }
    return 0;
}
