/*
 * Keeps a fixed table of pitch markers, each stored under a world-view slot and a kind rather than
 * a player pointer. An added entry takes the first free place, loses one tick of life per update
 * and frees itself at 0. Lookup and deletion turn the player into his slot first, then act on the
 * first entry that matches. Walking the visible entries uses one shared cursor, so a second walk
 * started midway restarts the first.
 */
#include "cmn/src/ai/api/indicator.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/wv/wvworld.h"

INDICATOR IND_index[INDICATOR_COUNT];
int32_t IND_global_index;

namespace {

bool inUse(const INDICATOR &e) { return e.life > 0; }

bool shown(const INDICATOR &e) { return inUse(e) && !e.masked; }

// The slot an indicator of the player is stored under: -1 for none, and
// false when the player has no slot.
bool slotOf(const PLAYER *player, int32_t &slot) {
    slot = player ? INDICATOR_GetID(player) : -1;
    // A slot of -1 can mean no player was given or that the lookup failed; the return value tells
    // them apart.
    return !player || slot >= 0;
}

}  // namespace

void INDICATOR_Init() {
    for (INDICATOR &e : IND_index) e.life = 0;
}

void INDICATOR_Update() {
    for (INDICATOR &e : IND_index) {
        if (!inUse(e)) continue;
        e.masked = 0;
        // An entry added with life 90 is freed by the 90th update after it.
        e.life = static_cast<int16_t>(e.life - 1);
    }
}

int32_t INDICATOR_GetID(const PLAYER *player) {
    const int32_t side = player->team;
    if (side < 0 || side > 1 || !player->dbPlayer) return -1;
    // Side 0 searches slots 0 to 10, side 1 slots 11 to 21.
    for (int32_t slot = side * 11; slot < side * 11 + 11; ++slot)
        if (gWVWorld.player[slot].nDatabaseID == player->dbPlayer->playerId) return slot;
    return -1;
}

INDICATOR *INDICATOR_AddIndicatorEntry(const PLAYER *player, int32_t kind, int32_t life, float p0, float p1, float p2,
                                       float p3) {
    int32_t slot;
    if (!slotOf(player, slot)) return nullptr;
    for (INDICATOR &e : IND_index) {
        if (e.life != 0) continue;
        e.player = static_cast<int8_t>(slot);
        e.kind = kind;
        e.life = static_cast<int16_t>(life);
        e.param[0] = p0;
        e.param[1] = p1;
        e.param[2] = p2;
        e.param[3] = p3;
        return &e;
    }
    return nullptr;
}

int32_t INDICATOR_AddIndicator(const PLAYER *player, int32_t kind, int32_t life, float p0, float p1, float p2,
                               float p3) {
    return INDICATOR_AddIndicatorEntry(player, kind, life, p0, p1, p2, p3) ? 1 : 0;
}

INDICATOR *INDICATOR_FindIndicator(const PLAYER *player, int32_t kind) {
    int32_t slot;
    if (!slotOf(player, slot)) return nullptr;
    for (INDICATOR &e : IND_index)
        if (inUse(e) && e.player == slot && e.kind == kind) return &e;
    return nullptr;
}

int32_t INDICATOR_DelIndicator(const PLAYER *player, int32_t kind) {
    INDICATOR *e = INDICATOR_FindIndicator(player, kind);
    if (!e) return 0;
    e->life = 0;
    return 1;
}

// The mask holds until the next INDICATOR_Update clears it.
void INDICATOR_MaskIndicator(INDICATOR *entry) { entry->masked = 1; }

void INDICATOR_SetFirstIndicators() { IND_global_index = 0; }

INDICATOR *INDICATOR_GetNextIndicator() {
    while (IND_global_index >= 0 && IND_global_index < INDICATOR_COUNT) {
        // The cursor steps past the entry before it is tested, so the next call resumes behind it.
        INDICATOR &e = IND_index[IND_global_index++];
        if (shown(e)) return &e;
    }
    return nullptr;
}

int32_t INDICATOR_IsOn(int32_t slot, int32_t kind) {
    for (const INDICATOR &e : IND_index)
        if (shown(e) && e.player == slot && e.kind == kind) return 1;
    return 0;
}
