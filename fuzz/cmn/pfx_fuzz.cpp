// Fuzz target of the particle effect texts (".pfx"): whatever the text
// holds, the reader keeps to its limits (layers 0 to 99, textures and colour
// keys 0 to 99 each, pools 0 to 500), every texture code is four
// characters, the largest pool it reports is the layers' largest, and the
// effect gives back all its memory.  Seeds: the demo data set's ten smoke
// texts and edge texts (a -1 header, bad layer and texture counts, short
// vectors, short and overlong texture names, huge counts).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmparticles.h"
#include "fuzz/support/fuzzenv.h"

namespace {
bool setUp() {
    FUZZENV_start();
    RMEFFECTSMATH_init();
    RMPARTICLE_init();
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup(setUp(), "particle effect texts");
    (void)ready;
    if (size > (1u << 20)) return 0;
    const int32_t before = FUZZ_allocatedblocks();
    RMPARTICLEEFFECT effect{};
    int32_t largest = -1;
    const int32_t ok = RMPARTICLE_parseEffect(reinterpret_cast<const char *>(data), static_cast<int32_t>(size), &effect,
                                              &largest);
    if (ok != 0 && ok != 1) __builtin_trap();
    if (!ok && effect.emitterCount != 0) __builtin_trap();
    if (effect.emitterCount < 0 || effect.emitterCount > RMPARTICLE_MAXLAYERS) __builtin_trap();
    int32_t most = 0;
    for (int32_t i = 0; i < effect.emitterCount; ++i) {
        const RMPARTICLEEMITTER &e = effect.emitters[i];
        if (e.nParticle < 0 || e.nParticle > RMPARTICLE_MAXPOOL) __builtin_trap();
        if (e.texCount < 0 || e.texCount > RMPARTICLE_MAXTEXTURES) __builtin_trap();
        if (e.colourCount < 0 || e.colourCount > RMPARTICLE_MAXCOLOURS) __builtin_trap();
        for (int32_t t = 0; t < e.texCount; ++t)
            if (std::strlen(e.texCodes[t]) != 4) __builtin_trap();
        if (e.nParticle > most) most = e.nParticle;
    }
    if (ok && largest != most) __builtin_trap();
    // A second reading into the same record frees the first.
    RMPARTICLE_parseEffect(reinterpret_cast<const char *>(data), static_cast<int32_t>(size), &effect, nullptr);
    RMPARTICLE_purgeEmitter(&effect);
    if (FUZZ_allocatedblocks() != before) __builtin_trap();
    return 0;
}
