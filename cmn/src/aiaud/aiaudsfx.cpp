// Recorders of the effects director's calls (see the header), and the
// audio system's hooks into it: the nine sound slots, the goal-celebration
// flag and the chant director's update.  The slots, the immediate whistle
// and the crowd start at match start are real.
#include "cmn/src/aiaud/aiaudsfx.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"

AIAUDIOSFXSLOTS AiAUDIOSFX_slots;

int32_t AiAUDIO_playerIndex(const PLAYER *player) {
    if (!player) return -1;
    const intptr_t i = player - MEM_Players;
    return i >= 0 && i < MEM_PLAYERCOUNT ? static_cast<int32_t>(i) : -1;
}

namespace {
int32_t actorIndex(const ACTOR *actor) {
    if (!actor) return -1;
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
        if (MEM_Players[i].actor == actor) return i;
    return -1;
}
}  // namespace

namespace {
// Only one delayed whistle is kept: a second one set before the first
// sounds replaces its id.
int32_t delayedWhistleId = 0;
}  // namespace

void AiAUDIOSFX_init() {
    CALLLOG_add("AiAUDIOSFX_init");
    delayedWhistleId = 0;
}
void AiAUDIOSFX_initHalf() { CALLLOG_add("AiAUDIOSFX_initHalf"); }
void AiAUDIOSFX_updateMatch() { CALLLOG_tally("AiAUDIOSFX_updateMatch"); }
void AiAUDIO_useCompression() { CALLLOG_tally("AiAUDIO_useCompression"); }
void AiAUDIOSFX_playCrowdEvent(int32_t id, int32_t volume) {
    CALLLOG_add("AiAUDIOSFX_playCrowdEvent(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
}
void AiAUDIOSFX_crowdEvent(int32_t id) { CALLLOG_add("AiAUDIOSFX_crowdEvent(%d)", static_cast<int>(id)); }
void AiAUDIOSFX_setCrowdNewLevel(int32_t level, int32_t ticks) {
    CALLLOG_add("AiAUDIOSFX_setCrowdNewLevel(%d,%d)", static_cast<int>(level), static_cast<int>(ticks));
}
void AiAUDIOSFX_fadeOutChant(int32_t frames) {
    CALLLOG_add("AiAUDIOSFX_fadeOutChant(%d)", static_cast<int>(frames));
}
int32_t AiAUDIOSFX_effectVolume(int32_t effect) {
    if (effect < 0 || effect >= AUDTN_EFFECTS) return 0;
    return AiAUDIOTN_tuningSfxTbl.sfxVolume[effect] * AiAUDIOTN_tuningSfxTbl.sfxMasterVolume / 100;
}

namespace {
// inthypot takes magnitudes below 65536.
int32_t within16(int32_t v) { return v > 65535 ? 65535 : (v < -65535 ? -65535 : v); }
}  // namespace

int32_t AiAUDIOSFX_computeVol(const int32_t *position, const int32_t *listener, int32_t minVol, int32_t maxVol) {
    const int32_t d = inthypot(within16(position[0] - listener[0]), within16(position[2] - listener[2]));
    int32_t v = maxVol - static_cast<int32_t>(static_cast<int64_t>(maxVol - minVol) * d / 2496);
    if (v < minVol) v = minVol;
    if (v > maxVol) v = maxVol;
    return v;
}

int32_t AiAUDIOSFX_computePan(const int32_t *position, const int32_t *listener, int32_t heading) {
    const int32_t a = intatan(position[2] - listener[2], position[0] - listener[0]) * 64 + 16384;
    int32_t r = static_cast<int32_t>(static_cast<uint32_t>(a - heading) & 0xFFFFu);
    if (r >= 32768) r -= 65536;
    if (r > 16384) r = 32768 - r;
    else if (r < -16384) r = -(r + 32768);
    if (r <= -8192) return -60;
    if (r >= 8192) return 60;
    return (r + 8192) * 120 / 16384 - 60;
}

int32_t AiAUDIOSFX_getBallPeakHeightVol(int32_t lowVol, int32_t highVol, int32_t lowH, int32_t highH, int32_t h) {
    if (highH == lowH) return highVol;
    const int32_t top = h < highH ? h : highH;
    const int32_t fraction = fixeddiv(top - lowH, highH - lowH);
    return lowVol + static_cast<int32_t>((static_cast<int64_t>(highVol - lowVol) * fraction + 0x8000) >> 16);
}

namespace {
void playWhistle(int32_t effect) {
    int32_t volume = AiAUDIOSFX_effectVolume(effect) * AiAUDIOTN_tuningSfxTbl.sfxMasterVolume / 100;
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == 1) volume = volume * 2 / 3;
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.playSfx(effect, volume);
}

int32_t delayedWhistle() {
    playWhistle(delayedWhistleId);
    return 1;
}
}  // namespace

void AiAUDIOSFX_whistleImmediate(int32_t effect) {
    CALLLOG_add("AiAUDIOSFX_whistleImmediate(%d)", static_cast<int>(effect));
    playWhistle(effect);
}

void AiAUDIOSFX_whistleDelayed(int32_t effect, int32_t ticks) {
    CALLLOG_add("AiAUDIOSFX_whistleDelayed(%d,%d)", static_cast<int>(effect), static_cast<int>(ticks));
    delayedWhistleId = effect;
    AiAUDIO_addTimer(delayedWhistle, ticks < 0 ? 0u : static_cast<uint32_t>(ticks));
}
void AiAUDIOSFX_whistleFulltime() { CALLLOG_add("AiAUDIOSFX_whistleFulltime"); }
void AiAUDIOSFX_whistleHalftime() { CALLLOG_add("AiAUDIOSFX_whistleHalftime"); }
void AiAUDIOSFX_playSfxPanVol(int32_t effect, const int32_t *) {
    CALLLOG_tally("AiAUDIOSFX_playSfxPanVol(%d)", static_cast<int>(effect));
}
void AiAUDIOSFX_ballCollision(const PLAYER *player, int32_t effect) {
    CALLLOG_tally("AiAUDIOSFX_ballCollision(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)),
                  static_cast<int>(effect));
}
void AiAUDIOSFX_bounceSfx() { CALLLOG_tally("AiAUDIOSFX_bounceSfx"); }
void AiAUDIOSFX_kickSfx(const PLAYER *player, int32_t kind, int32_t style) {
    CALLLOG_tally("AiAUDIOSFX_kickSfx(%d,%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)),
                  static_cast<int>(kind), static_cast<int>(style));
}
void AiAUDIOSFX_collisionSfx(const ACTOR *actor) {
    CALLLOG_tally("AiAUDIOSFX_collisionSfx(%d)", static_cast<int>(actorIndex(actor)));
}
void AiAUDIOSFX_playerFallSfx(const ACTOR *actor, int32_t effect) {
    CALLLOG_tally("AiAUDIOSFX_playerFallSfx(%d,%d)", static_cast<int>(actorIndex(actor)), static_cast<int>(effect));
}
void AiAUDIOSFX_playerStumbleSfx(const ACTOR *actor) {
    CALLLOG_tally("AiAUDIOSFX_playerStumbleSfx(%d)", static_cast<int>(actorIndex(actor)));
}
void AiAUDIOSFX_slideSfx(const ACTOR *actor, const PLAYER *player) {
    CALLLOG_tally("AiAUDIOSFX_slideSfx(%d,%d)", static_cast<int>(actorIndex(actor)),
                  static_cast<int>(AiAUDIO_playerIndex(player)));
}
void AiAUDIOSFX_playTransition(int32_t kind) {
    CALLLOG_add("AiAUDIOSFX_playTransition(%d)", static_cast<int>(kind));
}
void AiAUDCHT_init() { CALLLOG_add("AiAUDCHT_init"); }

void AiAUDIOSFX_setSfxCallBack(AIAUDIOPLAYSFXFN playSfx, AIAUDIOPANSFXFN panSfx, AIAUDIOCROWDEVENTFN crowdEvent,
                               AIAUDIOHOMEAWAYFN homeAway, AIAUDIOCROWDSTARTFN crowdStart,
                               AIAUDIOINTENSITYFN intensity, AIAUDIOPLAYCHANTFN playChant,
                               AIAUDIOFADECHANTFN fadeChant, AIAUDIOCOMPRESSIONFN compression) {
    AiAUDIOSFX_slots = AIAUDIOSFXSLOTS{};
    if (playSfx) AiAUDIOSFX_slots.playSfx = playSfx;
    if (panSfx) AiAUDIOSFX_slots.panSfx = panSfx;
    const int32_t mode = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions());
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
    CALLLOG_add("AiAUDIOSFX_setSfxCallBack(%d%d%d%d%d%d%d%d%d)", playSfx != nullptr, panSfx != nullptr,
                crowdEvent != nullptr, homeAway != nullptr, crowdStart != nullptr, intensity != nullptr,
                playChant != nullptr, fadeChant != nullptr, compression != nullptr);
}
int32_t AiAUDIO_goalCelebration() { return CALLLOG_result("AiAUDIO_goalCelebration", 0); }
void AiAUDCHT_update() { CALLLOG_tally("AiAUDCHT_update"); }
