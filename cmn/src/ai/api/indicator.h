// On-field indicators: short-lived markers the simulation asks the renderer
// to draw on the pitch (the controlled player's marker and power bar,
// targeting aids, off-screen arrows, restart markers).  A fixed table; an
// entry is in use while its life is above 0 and expires by itself.
#pragma once
#include <cstdint>

struct PLAYER;

enum { INDICATOR_COUNT = 70 };

struct INDICATOR {
    int8_t player;   // world-view player slot 0 to 21, -1 for none
    uint8_t masked;  // 1: masked by the renderer for this frame
    int16_t life;    // ticks left
    int32_t kind;    // what is drawn (the callers' values)
    float param[4];  // kind-specific values
};
static_assert(sizeof(INDICATOR) == 24);

extern INDICATOR IND_index[INDICATOR_COUNT];
extern int32_t IND_global_index;

void INDICATOR_Init();
// Once per tick: unmasks every entry in use and takes a tick off its life.
void INDICATOR_Update();
// The world-view slot of the player's body (of his side's eleven), -1 when
// none carries his database id.
int32_t INDICATOR_GetID(const PLAYER *player);
// Takes the lowest free entry; player may be null.  0 when every entry is
// in use or the player has no slot, else 1.
int32_t INDICATOR_AddIndicator(const PLAYER *player, int32_t kind, int32_t life, float p0, float p1, float p2,
                               float p3);
// The same, giving the entry taken (null for none).
INDICATOR *INDICATOR_AddIndicatorEntry(const PLAYER *player, int32_t kind, int32_t life, float p0, float p1, float p2,
                                       float p3);
// The entry INDICATOR_DelIndicator would free, null for none.
INDICATOR *INDICATOR_FindIndicator(const PLAYER *player, int32_t kind);
// Frees the first entry in use of the player (null: none) and kind; 1 when
// there was one.
int32_t INDICATOR_DelIndicator(const PLAYER *player, int32_t kind);
void INDICATOR_MaskIndicator(INDICATOR *entry);
void INDICATOR_SetFirstIndicators();
// The next entry in use and not masked, null after the last.
INDICATOR *INDICATOR_GetNextIndicator();
// 1 when an entry in use and not masked has the slot (not a player) and kind.
int32_t INDICATOR_IsOn(int32_t slot, int32_t kind);
