// The radar; see rmradar.h.
#include "cmn/src/rm/rmradar.h"

#include "cmn/src/ai/rules/field.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/wv/wvworld.h"

// Computes the radar's size and middle point each frame, then adds the pitch picture and the dots
// to gIndicatorDA. RMRADAR_render writes the shared size and position first, and getRadarDotPos
// reads them for each dot, so that order has to stay.
int32_t gRadarW = RMRADAR_LONG, gRadarH = RMRADAR_SHORT;
float gRadarPos[2];
float gTitleSafe[4];

namespace {

constexpr uint32_t BACKGROUND_COLOUR = 0x667F7F7Fu;
constexpr uint32_t HOME_COLOUR = 0x8000007Fu;
constexpr uint32_t AWAY_COLOUR = 0x807F0000u;

void dot(const COORD3 &position, uint32_t colour) {
    COORD3 at;
    // Without a pitch size there is no position, and the dot is left out.
    if (!getRadarDotPos(&position, &at)) return;
    RMDA_addTexQuad(&gIndicatorDA, RMINDICATOR_RADARDOT, colour, 1, RMRADAR_DOT, RMRADAR_DOT, at.x, at.y, 0.0f);
}

}  // namespace

// Side-on, a pitch 100 long on a map 144 wide centred at 320 starts at 248, so z = 25 lands at 248
// + 144 x 25 / 100 = 284. Results are not clamped: a position off the pitch falls outside the map.
int32_t getRadarDotPos(const COORD3 *position, COORD3 *out) {
    const float pw = static_cast<float>(Field.width), pl = static_cast<float>(Field.length);
    if (!position || !out || !(pw > 0.0f) || !(pl > 0.0f)) return 0;
    const float hw = static_cast<float>(Field.halfWidth), hl = static_cast<float>(Field.halfLength);
    const float w = static_cast<float>(gRadarW), h = static_cast<float>(gRadarH);
    const float left = gRadarPos[0] - static_cast<float>(gRadarW / 2);
    const float top = gRadarPos[1] - static_cast<float>(gRadarH / 2);
    if (gWVWorld.overlay.bEndOnCamera) {
        out->x = left + w * (hw - position->x) / pw;
        out->y = top + h * (hl - position->z) / pl;
    } else {
        out->x = left + w * (hl - position->z) / pl;
        out->y = top + h * (position->x + hw) / pw;
    }
    out->z = 1.0f;
    return 1;
}

void RMRADAR_render() {
    const auto &overlay = gWVWorld.overlay;
    if (!overlay.bShowRadar) return;
    const bool endOn = overlay.bEndOnCamera == 1;
    gRadarW = endOn ? RMRADAR_SHORT : RMRADAR_LONG;
    gRadarH = endOn ? RMRADAR_LONG : RMRADAR_SHORT;
    const float *safe = RM_getTitleSafe();
    for (int32_t i = 0; i < 4; ++i) gTitleSafe[i] = safe[i];
    // Position 0 is bottom centre and 1 is top right; any other value keeps the previous middle
    // point. With a safe area from 24 and 432 high, an 80 high radar is centred at 416, its lower
    // edge at 456.
    if (overlay.nRadarPosition == 0) {
        gRadarPos[0] = SGR_getWindowWidth() * 0.5f;
        gRadarPos[1] = gTitleSafe[1] + gTitleSafe[3] - static_cast<float>(gRadarH / 2);
    } else if (overlay.nRadarPosition == 1) {
        gRadarPos[0] = gTitleSafe[0] + gTitleSafe[2] - static_cast<float>(gRadarW / 2);
        gRadarPos[1] = gTitleSafe[1] + static_cast<float>(gRadarH / 2);
    }
    // The background is the side-on picture, turned a quarter for end-on.
    RMDA_addTexQuad(&gIndicatorDA, RMINDICATOR_RADARPITCH, BACKGROUND_COLOUR, 1, RMRADAR_LONG, RMRADAR_SHORT,
                    gRadarPos[0], gRadarPos[1], static_cast<float>(overlay.bEndOnCamera) * 0.25f);
    for (int32_t i = 0; i < RMRADAR_PLAYERS; ++i) {
        const WVPLAYER &p = gWVWorld.player[i];
        // People off the field and those of team 2 get no dot.
        if (!p.bOnField || p.nTeam == 2) continue;
        dot(p.position, p.nTeam == 0 ? HOME_COLOUR : AWAY_COLOUR);
    }
    // The OR sets the colour's top byte to full, whatever the overlay holds there.
    dot(gWVWorld.ball.position, overlay.nBallDotColour | 0xFF000000u);
}
