// Fuzz target of the pop-up facts: the input is the clubs file and the
// players file joined by the separator; both are read for two sides of
// three players as at match entry, every text kept inside its field and all
// memory given back.  Seeds: the demo facts files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/chore/chorepop.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/ustr.h"
#include "fuzz/support/fuzzenv.h"

namespace {

std::vector<FuzzBytes> g_parts;

void *load(const char *name, uint32_t, int32_t *size) {
    const size_t which = std::strstr(name, "Clubs") ? 0 : 1;
    if (which >= g_parts.size()) return nullptr;
    const FuzzBytes &part = g_parts[which];
    *size = static_cast<int32_t>(part.size());
    auto *image = new uint8_t[part.size() + 1];
    if (!part.empty()) std::memcpy(image, part.data(), part.size());
    return image;
}
void unload(void *image) { delete[] static_cast<uint8_t *>(image); }

VZDBTEAM teams[2];
PLAYER players[2];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    OPTIONS_init();
    UNIDATA_setFileLoader(load, unload);
    languageInfo.language = 0;
    for (int32_t side = 0; side < 2; ++side) {
        teams[side].teamId = side ? 9 : 245;
        FEteaminfo[side].team = &teams[side];
        for (int32_t slot = 0; slot < 3; ++slot) FEteaminfo[side].playerId[slot] = 20001 + side * 3 + slot;
        players[side].team = side;
        players[side].slot = side;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 17)) return 0;
    g_parts = FUZZ_split(data, size);
    const int32_t before = FUZZ_allocatedblocks();
    CHOREPOP_init();
    const CHOREO_POPUP *p = CHOREO_getPopup();
    for (const auto &b : p->block) {
        FUZZ_check(USTR_length(b.nickname) <= CHOREPOP_TEAMCHARS, "a nickname longer than its field");
    }
    for (const auto &f : p->facts) FUZZ_check(USTR_length(f.debut) <= CHOREPOP_DEBUTCHARS, "a debut longer than its field");
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
