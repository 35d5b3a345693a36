// The four corner flags; see rmstadium.h.
#include "cmn/src/rm/rmstadium.h"

#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/thread.h"

namespace {

// Packs four characters with the first in the top byte: "flga" gives 0x666C6761.
constexpr uint32_t code(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8 | static_cast<uint8_t>(s[3]);
}

const uint32_t iShapeNames[4] = {code("flga"), code("flgb"), code("flgc"), code("flgd")};
// The x and z signs of each corner.
const float cornerSigns[4][3] = {{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
int32_t iCornerFlagAnimIndex;
int32_t iCornerFlagAnimTimer;

}  // namespace

void RMCORNER_init(void *) {
    CALLLOG_add("RMCORNER_init");
    const float width = gWVWorld.pitch.dimensions[0], length = gWVWorld.pitch.dimensions[1];
    for (int32_t i = 0; i < 4; ++i) {
        auto &flag = gWVWorld.cornerFlags[i];
        flag.nAnimationFrame = iShapeNames[0];
        // Half of each dimension with the corner's signs: a pitch 70 by 100 puts the first flag at
        // (35, 0, 50) and the third at (-35, 0, -50).
        flag.position = {width * 0.5f * cornerSigns[i][0], 0.0f, length * 0.5f * cornerSigns[i][2], 1.0f};
        MATRIX4 m;
        // The rotation goes in before the translation, so it turns the flag about its own origin
        // and leaves the corner position as computed.
        MATRIX4_multxrot(&identitymatrix4, &m, -0.25f);
        MATRIX4_multxlate(&m, &flag.position, &flag.transform);
    }
    iCornerFlagAnimIndex = 0;
    iCornerFlagAnimTimer = 0;
}

void RMCORNER_render(void *) {
    CALLLOG_tally("RMCORNER_render");
    const int32_t tick = TIMER_gettick();
    if (tick < iCornerFlagAnimTimer) return;
    // The next step is timed from this tick, not from the passed deadline, so a long frame
    // advances the flags by one shape and does not catch up.
    iCornerFlagAnimTimer = tick + RMCORNER_FRAMETICKS;
    iCornerFlagAnimIndex = (iCornerFlagAnimIndex + 1) % 4;
    for (auto &flag : gWVWorld.cornerFlags) flag.nAnimationFrame = iShapeNames[iCornerFlagAnimIndex];
}

void RMCORNER_purge(void *) { CALLLOG_add("RMCORNER_purge"); }
