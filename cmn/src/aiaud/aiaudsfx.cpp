// Recorders of the effects director's calls (see the header), and the
// audio system's hooks into it: the nine sound slots, the goal-celebration
// flag and the chant director's update.
#include "cmn/src/aiaud/aiaudsfx.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/arch/calllog.h"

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

void AiAUDIOSFX_init() { CALLLOG_add("AiAUDIOSFX_init"); }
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
void AiAUDIOSFX_whistleImmediate(int32_t effect) {
    CALLLOG_add("AiAUDIOSFX_whistleImmediate(%d)", static_cast<int>(effect));
}
void AiAUDIOSFX_whistleDelayed(int32_t effect, int32_t ticks) {
    CALLLOG_add("AiAUDIOSFX_whistleDelayed(%d,%d)", static_cast<int>(effect), static_cast<int>(ticks));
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
    CALLLOG_add("AiAUDIOSFX_setSfxCallBack(%d%d%d%d%d%d%d%d%d)", playSfx != nullptr, panSfx != nullptr,
                crowdEvent != nullptr, homeAway != nullptr, crowdStart != nullptr, intensity != nullptr,
                playChant != nullptr, fadeChant != nullptr, compression != nullptr);
}
int32_t AiAUDIO_goalCelebration() { return CALLLOG_result("AiAUDIO_goalCelebration", 0); }
void AiAUDCHT_update() { CALLLOG_tally("AiAUDCHT_update"); }
