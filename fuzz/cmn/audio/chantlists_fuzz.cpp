// The chant manager's offset files over any bytes, held in a block of
// exactly their size: a plain list, the anthem file and the announcer group
// file; every list read stays within 45 offsets.
#include <cstdint>

#include "cmn/src/audio/audcht.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    FuzzBytes image(data, data + size);
    const uint32_t n = static_cast<uint32_t>(size);
    AUDCHTLIST one, pair[2], groups[AUDCHT_ANNOUNCEMENTS];
    AUDCHT_parseOffsets(image.data(), n, &one);
    FUZZ_check(one.count <= AUDCHT_MAXOFFSETS && 4 + 4 * one.count <= (n < 4 ? 4 : n), "a list past its file");
    AUDCHT_parseAnthems(image.data(), n, 1318, 1335, pair);
    AUDCHT_parseAnnouncer(image.data(), n, groups);
    for (const AUDCHTLIST &l : pair) FUZZ_check(l.count <= AUDCHT_MAXOFFSETS, "an anthem list past 45");
    for (const AUDCHTLIST &l : groups) FUZZ_check(l.count <= AUDCHT_MAXOFFSETS, "an announcer list past 45");
    return 0;
}
