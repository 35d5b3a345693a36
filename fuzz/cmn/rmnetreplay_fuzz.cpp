// Fuzz target of the goal net's replay path: the impact blocks of replay
// frames come from saved replays.  The input is a run of 36-byte frames (a
// 28-byte impact block, the frame's game time and its 16.16 fraction) fed
// to the net in order; whatever they hold, the cloth stays finite.  Seeds:
// a replay through an impact, a scrub back and a jump.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/rm/rmnet.h"
#include "cmn/src/util/var.h"
#include "fuzz/support/fuzzenv.h"

namespace {

bool setUp() {
    FUZZENV_start();
    if (VAR_init(64, 4096, 0) != 1) return false;
    RMNET_init(nullptr);
    return gRMNet.springnet != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = FUZZ_setup(setUp(), "goal net");
    (void)ready;
    SpringNetworkReset(gRMNet.springnet, RMNET_restPoints());
    gRMNet.net_time = gRMNet.net_time_fraction = 0;
    gRMNet.net_active = 0.0f;
    // At most 64 frames: each may catch up ten seconds.
    for (size_t at = 0, frames = 0; at + 36 <= size && frames < 64; at += 36, ++frames) {
        _REPLAY_MISC_DEF record;
        int32_t t, fraction;
        std::memcpy(&record, data + at, sizeof record);
        std::memcpy(&t, data + at + 28, 4);
        std::memcpy(&fraction, data + at + 32, 4);
        RMNET_updateReplay(&record, t, fraction);
        const float *p = SpringNetworkGetPositions(gRMNet.springnet);
        for (int32_t i = 0; i < 3 * RMNET_POINTS; ++i) FUZZ_check(std::isfinite(p[i]), "the cloth left the numbers");
    }
    return 0;
}
