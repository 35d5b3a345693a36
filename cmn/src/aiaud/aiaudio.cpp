// Stands in for the match audio director until match audio is built: its
// subscriptions, with handlers that play nothing yet; its match-start calls are
// recorded in the call log.
#include "cmn/src/aiaud/aiaudio.h"

#include "cmn/src/ai/actors.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t AiAUDIO_ballCollisionEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_tackleEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_substituteTypeEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_AISpeechEventHandler(int32_t, void *) { return 0; }
int32_t AiAUDIO_genericEventHandler(int32_t, void *) { return 0; }

void AiAUDIO_registerEvents() {
    static const int16_t contacts[] = {84, 85, 89};
    for (int16_t id : contacts) EVENTMGR_registerEvent(id, 4, AiAUDIO_ballCollisionEventHandler);
    // Tackle and foul records are 68 bytes; the other tackle ids carry a word.
    static const int16_t tackles[] = {130, 132, 133, 135, 136, 137, 138, 139, 140, 141, 144, 145, 180, 198};
    for (int16_t id : tackles) {
        bool record = id == 130 || id == 132 || (id >= 136 && id <= 139) || id == 141 || id == 145;
        EVENTMGR_registerEvent(id, record ? 68 : 4, AiAUDIO_tackleEventHandler);
    }
    EVENTMGR_registerEvent(12, 4, AiAUDIO_substituteTypeEventHandler);
    EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 12, AiAUDIO_AISpeechEventHandler);
    // The moments the director reacts to in general, with their payload sizes.
    static const struct {
        int16_t id, bytes;
    } generic[] = {
        {9, 4}, {14, 4}, {16, 4}, {19, 0}, {39, 4}, {47, 32}, {49, 32}, {60, 0}, {61, 4}, {81, 32}, {82, 32},
        {83, 32}, {86, 32}, {87, 32}, {90, 32}, {92, 32}, {93, 32}, {94, 32}, {95, 32}, {96, 4}, {97, 32},
        {99, 32}, {100, 32}, {101, 32}, {102, 32}, {103, 32}, {104, 32}, {106, 32}, {107, 32}, {108, 32},
        {110, 32}, {111, 32}, {113, 32}, {114, 32}, {117, 32}, {118, 32}, {120, 32}, {121, 4}, {122, 32},
        {123, 4}, {124, 32}, {125, 32}, {126, 0}, {128, 4}, {142, 4}, {143, 4}, {146, 32}, {147, 32}, {148, 32},
        {150, 32}, {153, 32}, {154, 32}, {155, 32}, {156, 32}, {161, 4}, {173, 4}, {187, 8}, {201, 0}, {203, 4},
        {205, 4}, {206, 4}, {207, 4}, {208, 0}, {209, 0}, {210, 0}, {211, 0}, {212, 0}, {213, 0}, {214, 0},
    };
    for (const auto &g : generic) EVENTMGR_registerEvent(g.id, g.bytes, AiAUDIO_genericEventHandler);
}

void AiAUDIO_init() { CALLLOG_add("AiAUDIO_init"); }
void AiAUDIO_startSFX() { CALLLOG_add("AiAUDIO_startSFX"); }

void AiAUDIO_updateMatch() { CALLLOG_tally("AiAUDIO_updateMatch"); }

PLAYER *AiAUDIO_findDefender(int32_t, const PLAYER *, int32_t, int32_t, int32_t) {
    const int32_t index = CALLLOG_result("AiAUDIO_findDefender", -1);
    return index >= 0 && index < MEM_PLAYERCOUNT ? &MEM_Players[index] : nullptr;
}

namespace {
int32_t sfxMix;
}  // namespace

void AiAUDIOSFX_setSfxCallBack(AIAUDIOPLAYSFXFN playSfx, AIAUDIOPANSFXFN panSfx, AIAUDIOCROWDEVENTFN crowdEvent,
                               AIAUDIOHOMEAWAYFN homeAway, AIAUDIOCROWDSTARTFN crowdStart,
                               AIAUDIOINTENSITYFN intensity, AIAUDIOPLAYCHANTFN playChant,
                               AIAUDIOFADECHANTFN fadeChant, AIAUDIOCOMPRESSIONFN compression) {
    CALLLOG_add("AiAUDIOSFX_setSfxCallBack(%d%d%d%d%d%d%d%d%d)", playSfx != nullptr, panSfx != nullptr,
                crowdEvent != nullptr, homeAway != nullptr, crowdStart != nullptr, intensity != nullptr,
                playChant != nullptr, fadeChant != nullptr, compression != nullptr);
}

void AiAUDIO_setSFXMix(int32_t mix) {
    CALLLOG_add("AiAUDIO_setSFXMix(%d)", static_cast<int>(mix));
    sfxMix = mix;
}
int32_t AiAUDIO_getSFXMix() { return sfxMix; }
void AiAUDIO_updateSFXMix(int32_t volume) { CALLLOG_add("AiAUDIO_updateSFXMix(%d)", static_cast<int>(volume)); }
void AiAUDIO_allocSystemResources(const void *localArchive) {
    CALLLOG_add("AiAUDIO_allocSystemResources(%s)", localArchive ? "local" : "null");
}
void AiAUDIO_purgeSystemResources() { CALLLOG_add("AiAUDIO_purgeSystemResources"); }
int32_t AiAUDIO_goalCelebration() { return CALLLOG_result("AiAUDIO_goalCelebration", 0); }
void AiAUDCHT_update() { CALLLOG_tally("AiAUDCHT_update"); }
