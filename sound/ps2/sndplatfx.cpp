// Platform effects: each voice class has its own effect engine.  Hardware
// voices use the sound processor's reverb (a mode 0..9 with its work area at
// the top of sound RAM), I/O-processor voices the driver's effect (sent as
// a descriptor with remote call 2, or computed by the mixer's reverb hook
// when the options say so), mixer voices the software reverb or effect
// graph.
//
// Bus records: the hardware bus's type is the library's effect type, its
// parameters the depth and delay bytes; the I/O-processor and mixer buses'
// type is the selection (0 none, 1 the caller's descriptor at parameter 1,
// anything else the default descriptor).
#include <cstdint>

#include "sound/cmn/sndlog.h"
#include "sound/mix/sndfx.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/snddrvmem.h"
#include "sound/ps2/sndplatform.h"

namespace {

// Bytes reserved at the top of sound RAM for each mode (its work area plus
// 0x20000; 16 when off).
constexpr uint32_t snddrvfxsizes[10] = {16,      0x226C0, 0x21F40, 0x24840, 0x26FE0,
                                        0x2ADE0, 0x2F6C0, 0x38040, 0x38040, 0x23C00};

int16_t balanceword(float b) {
    const float scaled = b * 32767.0f;
    return static_cast<int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32767.0f ? -32767.0f : scaled));
}

const uint8_t *descriptor(const SNDFXBUS &bus) {
    if (bus.type == 1 && bus.param1) return reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(bus.param1));
    return fxdefault;
}

}  // namespace

int32_t SNDDRV_spumode(int32_t type) {
    switch (type) {
    case 0: case 1: return 0;
    case 5: return 1;
    case 10: return 2;
    case 20: return 3;
    case 30: return 4;
    case 40: return 5;
    case 50: return 6;
    case 120: return 7;
    case 110: return 8;
    case 100: return 9;
    case 2: case 3: case 4: case 6: case 7: case 8: case 9: return type;
    // Neither listed nor a mode: off (the size table has ten entries).
    default: return 0;
    }
}

uint32_t SNDDRV_spufxsize(int32_t mode) { return mode >= 0 && mode < 10 ? snddrvfxsizes[mode] : snddrvfxsizes[0]; }

void SNDDRV_setspufx(int32_t type) {
    const int32_t mode = SNDDRV_spumode(type);
    SNDDRV_setfxlimit(static_cast<uint16_t>((0x200000u - snddrvfxsizes[mode]) / 64));
    if (!snddrv.voiceblock) return;
    const SNDFXBUS &bus = sndgs.fxbus[SNDFXBUS_HARDWARE];
    snddrv.voiceblock[SNDVB_FXMODE] = static_cast<uint8_t>(mode);
    snddrv.voiceblock[SNDVB_FXDEPTH] = static_cast<uint8_t>(bus.param1);
    snddrv.voiceblock[SNDVB_FXDELAY] = static_cast<uint8_t>(bus.param2);
}

void SNDDRV_setiopfx(int32_t selection) {
    const bool onee = sndgs.opts.set.fxonee != 0;
    if (onee) {
        MIXI_setwethook(SNDMIXI_fxadd);
        SNDMIX_setwetbustype(2);
    }
    if (selection == 0) {
        SNDDRV_rpc(2, fxdefault, 4);
        if (onee) SNDMIX_setwetbustype(0);
        return;
    }
    const uint8_t *d = selection == 1 ? descriptor(sndgs.fxbus[SNDFXBUS_IOP]) : fxdefault;
    // Another type, or a length the send area cannot hold, goes with no
    // bytes (the driver takes it as off).
    const int32_t length = SNDI_fxlength(d, SNDDRV_SENDAREA);
    if (d[2] == SNDFX_TYPEGRAPH && onee) SNDMIX_setwetbustype(1);
    SNDDRV_rpc(2, d, length < 0 ? 0 : length);
}

void SNDDRV_setmixfx() {
    const SNDFXBUS &bus = sndgs.fxbus[SNDFXBUS_MIXER];
    const bool onee = sndgs.opts.set.fxonee != 0;
    if (bus.type != 0 && !onee && MIXI_channels() > 0) {
        const uint8_t *d = descriptor(bus);
        const int32_t length = SNDI_fxlength(d, SNDFX_MAXDESCRIPTION);
        if (MIX_initreverb(static_cast<int32_t>(MIXI_rate()), d, length < 0 ? 0 : static_cast<uint32_t>(length)) < 0 &&
            CALLLOG_add)
            CALLLOG_add("mixer effect refused");
        return;
    }
    if (!onee) MIXI_seteffecthooks(nullptr, nullptr);
    MIX_restorereverb();
}

void SNDDRV_setfx(int32_t place) {
    if (CALLLOG_add) CALLLOG_add("SNDDRV_setfx %d", place);
    SNDSYS_entercritical();
    if (place & SNDCLASS_HARDWARE) SNDDRV_setspufx(sndgs.fxbus[SNDFXBUS_HARDWARE].type);
    else if (place & SNDCLASS_IOP) SNDDRV_setiopfx(sndgs.fxbus[SNDFXBUS_IOP].type);
    else if (place & SNDCLASS_MIXER) SNDDRV_setmixfx();
    SNDSYS_leavecritical();
}

int32_t SNDPLATFORM_fxoutputbalance(int32_t, int32_t place) {
    if (!(place & SNDCLASS_HARDWARE) || !snddrv.voiceblock) return 0;
    const SNDFXBUS &bus = sndgs.fxbus[SNDFXBUS_HARDWARE];
    // Type 1 is off for the sound processor: no effect return at all.
    const bool off = bus.type == 1;
    SNDDRV_wr16(snddrv.voiceblock + SNDVB_BALANCE, static_cast<uint16_t>(off ? 0 : balanceword(bus.balance[0])));
    SNDDRV_wr16(snddrv.voiceblock + SNDVB_BALANCE + 2, static_cast<uint16_t>(off ? 0 : balanceword(bus.balance[1])));
    return 0;
}

int32_t SNDPLATFORM_fxinit(int32_t, int32_t place) {
    if (sndgs.inited) SNDDRV_setfx(place);
    return 0;
}
