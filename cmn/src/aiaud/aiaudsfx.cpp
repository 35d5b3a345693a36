// The effects director's positional maths, its sound slots and the
// whistles; the crowd level and the rest of the effects are in
// aiaudcrowd.cpp and aiaudfx.cpp.
#include "cmn/src/aiaud/aiaudsfx.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/intmath.h"

// Works out how loud and how far left or right an effect is heard, and holds the functions through
// which sounds leave the director. AiAUDIOSFX_setSfxCallBack rebuilds the shared slot table from
// do-nothing defaults, then installs what the play mode allows. The volume and pan functions keep
// no state and use integer maths throughout.
AIAUDIOSFXSLOTS AiAUDIOSFX_slots;

int32_t AiAUDIO_playerIndex(const PLAYER *player) {
    if (!player) return -1;
    const intptr_t i = player - MEM_Players;
    return i >= 0 && i < MEM_PLAYERCOUNT ? static_cast<int32_t>(i) : -1;
}

int32_t AiAUDIOSFX_effectVolume(int32_t effect) {
    if (effect < 0 || effect >= AUDTN_EFFECTS) return 0;
    // Multiplied before dividing, so small volumes keep their precision: 33 at a master volume of
    // 50 gives 16, the fraction being dropped.
    return AiAUDIOTN_tuningSfxTbl.sfxVolume[effect] * AiAUDIOTN_tuningSfxTbl.sfxMasterVolume / 100;
}

namespace {
// inthypot takes magnitudes below 65536.
int32_t within16(int32_t v) { return v > 65535 ? 65535 : (v < -65535 ? -65535 : v); }
}  // namespace

int32_t AiAUDIOSFX_computeVol(const int32_t *position, const int32_t *listener, int32_t minVol, int32_t maxVol) {
    // Height is ignored. Limiting the differences does not change the result, as such distances
    // lie far beyond 2496 and give minVol anyway. With the defaults, 1248 units give 100 - 37 =
    // 63.
    const int32_t d = inthypot(within16(position[0] - listener[0]), within16(position[2] - listener[2]));
    int32_t v = maxVol - static_cast<int32_t>(static_cast<int64_t>(maxVol - minVol) * d / 2496);
    if (v < minVol) v = minVol;
    if (v > maxVol) v = maxVol;
    return v;
}

int32_t AiAUDIOSFX_computePan(const int32_t *position, const int32_t *listener, int32_t heading) {
    const int32_t a = intatan(position[2] - listener[2], position[0] - listener[0]) * 64 + 16384;
    // Unsigned subtraction and the mask wrap the angle to one turn; the next step makes it signed,
    // -32768 to 32767.
    int32_t r = static_cast<int32_t>(static_cast<uint32_t>(a - heading) & 0xFFFFu);
    if (r >= 32768) r -= 65536;
    // Folds a source behind onto the front on the same side: 30000 becomes 2768, which ends as pan
    // 20.
    if (r > 16384) r = 32768 - r;
    else if (r < -16384) r = -(r + 32768);
    if (r <= -8192) return -60;
    if (r >= 8192) return 60;
    return (r + 8192) * 120 / 16384 - 60;
}

int32_t AiAUDIOSFX_getBallPeakHeightVol(int32_t lowVol, int32_t highVol, int32_t lowH, int32_t highH, int32_t h) {
    // Also keeps the division below from dividing by zero.
    if (highH == lowH) return highVol;
    // Only the upper end is limited. For volumes 20 to 100 over heights 0 to 200, height 50 gives
    // 40 and height 300 gives 100.
    const int32_t top = h < highH ? h : highH;
    const int32_t fraction = fixeddiv(top - lowH, highH - lowH);
    return lowVol + static_cast<int32_t>((static_cast<int64_t>(highVol - lowVol) * fraction + 0x8000) >> 16);
}

void AiAUDIOSFX_setSfxCallBack(AIAUDIOPLAYSFXFN playSfx, AIAUDIOPANSFXFN panSfx, AIAUDIOCROWDEVENTFN crowdEvent,
                               AIAUDIOHOMEAWAYFN homeAway, AIAUDIOCROWDSTARTFN crowdStart,
                               AIAUDIOINTENSITYFN intensity, AIAUDIOPLAYCHANTFN playChant,
                               AIAUDIOFADECHANTFN fadeChant, AIAUDIOCOMPRESSIONFN compression) {
    // Starting from the defaults drops earlier installations, and a null argument leaves a
    // callable function in its slot.
    AiAUDIOSFX_slots = AIAUDIOSFXSLOTS{};
    if (playSfx) AiAUDIOSFX_slots.playSfx = playSfx;
    if (panSfx) AiAUDIOSFX_slots.panSfx = panSfx;
    const int32_t mode = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions());
    // Mode 1 keeps only the two effect slots; mode 3 also gets the crowd slots set here, but not
    // those in the next block.
    if (mode != 1) {
        if (crowdStart) AiAUDIOSFX_slots.crowdStart = crowdStart;
        if (intensity) AiAUDIOSFX_slots.crowdIntensity = intensity;
        if (crowdEvent) AiAUDIOSFX_slots.playCrowdEvent = crowdEvent;
    }
    if (mode != 1 && mode != 3) {
        if (playChant) AiAUDIOSFX_slots.playChant = playChant;
        if (fadeChant) AiAUDIOSFX_slots.fadeOutChant = fadeChant;
        if (compression) AiAUDIOSFX_slots.setCompression = compression;
        if (homeAway) AiAUDIOSFX_slots.playCrowdHomeAwayEvents = homeAway;
    }
    // Logs which functions were passed in, not which ones the mode let through.
    CALLLOG_add("AiAUDIOSFX_setSfxCallBack(%d%d%d%d%d%d%d%d%d)", playSfx != nullptr, panSfx != nullptr,
                crowdEvent != nullptr, homeAway != nullptr, crowdStart != nullptr, intensity != nullptr,
                playChant != nullptr, fadeChant != nullptr, compression != nullptr);
}
int32_t AiAUDIO_goalCelebration() { return AiAudio.goalReplayFlag != 0 ? 1 : 0; }
