// Fuzz target of the match renderer's text files: an irradiance file and an
// effect placement file, the input's two parts.  Whatever they hold, the
// irradiance rows stay the ten rows, the placement table holds no more
// records than the text has lines, every kind and name is terminated inside
// its field, and the table gives back all its memory.  Seeds: the demo data
// set's files, a three-number irradiance file, a line without its "f"
// suffixes, an overlong count and overlong words.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmlightman.h"
#include "fuzz/support/fuzzenv.h"

namespace {
bool setUp() {
    FUZZENV_start();
    RMEFFECTSMATH_init();
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup(setUp(), "lighting files");
    (void)ready;
    if (size > (1u << 20)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    const FuzzBytes &irad = parts[0];
    VEXO::Irradiance rows;
    const int32_t read = RMLIGHTMAN_parseIrradianceText(reinterpret_cast<const char *>(irad.data()),
                                                        static_cast<int32_t>(irad.size()), &rows);
    if (read < 0 || read > 10) __builtin_trap();
    if (parts.size() < 2) return 0;
    const FuzzBytes &dnt = parts[1];
    const int32_t before = FUZZ_allocatedblocks();
    RMEFFECTS_parseEffectsData(reinterpret_cast<const char *>(dnt.data()), static_cast<int32_t>(dnt.size()));
    int32_t lines = 1;
    for (uint8_t c : dnt) lines += c == '\n';
    if (gnNumEffects < 0 || gnNumEffects > lines) __builtin_trap();
    for (int32_t i = 0; i < gnNumEffects; ++i) {
        const RMEFFECT &r = gpEffects[i];
        if (!std::memchr(r.kind, 0, sizeof r.kind) || !std::memchr(r.name, 0, sizeof r.name)) __builtin_trap();
        if (!(r.random >= 0.0f && r.random < 1.0f)) __builtin_trap();
    }
    int32_t cursor = 0;
    if (gnNumEffects > 0) {
        RMEFFECTS_initCursor(gpEffects[gnNumEffects - 1].kind, &cursor);
        if (RMEFFECTS_getNumEffect(gpEffects[cursor].kind, &cursor) > gnNumEffects - cursor) __builtin_trap();
    }
    RMEFFECTS_deleteEffects();
    if (FUZZ_allocatedblocks() != before) __builtin_trap();
    return 0;
}
