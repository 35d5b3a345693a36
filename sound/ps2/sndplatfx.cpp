// The platform's effect set-up as far as the driver link needs it: the
// effect output balance goes into the voice block; choosing the effect of
// each place is recorded in the call log until the platform effects are
// built.
#include "sound/cmn/sndlog.h"
#include "sound/ps2/snddrvlink.h"

namespace {

int16_t sndplatfx_balance(float b) {
    const float scaled = b * 32767.0f;
    return static_cast<int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32767.0f ? -32767.0f : scaled));
}

}  // namespace

int32_t SNDPLATFORM_fxoutputbalance(int32_t, int32_t place) {
    if (!(place & SNDCLASS_HARDWARE) || !snddrv.voiceblock) return 0;
    const SNDFXBUS &bus = sndgs.fxbus[SNDFXBUS_HARDWARE];
    SNDDRV_wr16(snddrv.voiceblock + SNDVB_BALANCE, static_cast<uint16_t>(sndplatfx_balance(bus.balance[0])));
    SNDDRV_wr16(snddrv.voiceblock + SNDVB_BALANCE + 2, static_cast<uint16_t>(sndplatfx_balance(bus.balance[1])));
    return 0;
}

int32_t SNDPLATFORM_fxinit(int32_t, int32_t place) {
    if (sndgs.inited) SNDDRV_setfx(place);
    return 0;
}

void SNDDRV_setfx(int32_t place) {
    if (CALLLOG_add) CALLLOG_add("SNDDRV_setfx %d", place);
}
