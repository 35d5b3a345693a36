// The replay logo in the screen corner; see rmstadium.h.
#include "cmn/src/rm/rmstadium.h"

#include "cmn/src/rm/rm.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"

namespace {

// Draws the replay logo as one textured quad while the overlay's bReplayLogo is 1. Init looks up
// the texture and prepares the draw array gDA, the first visible render fills in the quad, later
// renders draw it again, and purge drops it. An object without the texture leaves gDA empty, so
// render returns early.
RMDA gDA;
int32_t gInitializedDrawArray;
const char *const gTexNames[] = {"logo"};

constexpr uint32_t INDC = 0x696E6463u;  // "indc"
constexpr uint32_t LOGO_COLOUR = 0x807F7F7Fu;
constexpr float LOGO_SIZE = 50.0f;
constexpr float LOGO_INSET = 60.0f;  // from the title-safe area's bottom-right corner

}  // namespace

void RMWATERMARK_init(void *object) {
    CALLLOG_add("RMWATERMARK_init");
    RMDA_purge(&gDA);
    gDA = RMDA{};
    const SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr);
    if (const SGR_Texture *texture = set ? SGRTEX_getTexture(set, INDC) : nullptr)
        RMDA_init(&gDA, texture, 2, 1, gTexNames);
    gInitializedDrawArray = 0;
}

void RMWATERMARK_render(void *) {
    CALLLOG_tally("RMWATERMARK_render");
    if (gWVWorld.overlay.bReplayLogo != 1 || !gDA.drawArray || !gDA.capacity) return;
    // The quad is built once and kept, so a change of the title-safe area shows only after init or
    // purge clears this flag.
    if (!gInitializedDrawArray) {
        const float *safe = RM_getTitleSafe();
        RMDA_lock(&gDA);
        RMDA_addTexQuad(&gDA, 0, LOGO_COLOUR, 0, LOGO_SIZE, LOGO_SIZE, safe[0] + safe[2] - LOGO_INSET,
                        safe[1] + safe[3] - LOGO_INSET, 0.0f);
        gInitializedDrawArray = 1;
    }
    RMDA_render(&gDA);
}

void RMWATERMARK_purge(void *) {
    CALLLOG_add("RMWATERMARK_purge");
    RMDA_purge(&gDA);
    gDA = RMDA{};  // the draw array itself stays with the render layer
    gInitializedDrawArray = 0;
}
