// The human controllers' lines in the call log; see aipadlog.h.
#include "cmn/src/ai/pad/aipadlog.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/pad/aipad.h"
#include "core/calllog.h"

namespace {

struct SEEN {
    const char *heading;  // null: nothing written for this pad yet
    const PLAYER *player;
    int32_t task;
    int32_t tick;  // of the last line
};
SEEN gSeen[AIPAD_COUNT];

}  // namespace

void AIPADLOG_reset() {
    for (SEEN &s : gSeen) s = {nullptr, nullptr, 0, 0};
}

const char *AIPADLOG_heading(int32_t y, int32_t x) {
    // The dead zone of the stick's processing: an eighth of full travel.
    const int64_t ax = std::llabs(x), ay = std::llabs(y), larger = ax > ay ? ax : ay;
    if (larger * 8 < 127) return "none";
    // A component counts when it is at least half of the larger one.
    const int32_t h = 2 * ax >= larger ? (x > 0 ? 1 : -1) : 0, v = 2 * ay >= larger ? (y > 0 ? 1 : -1) : 0;
    static const char *const names[3][3] = {{"down-left", "down", "down-right"},
                                            {"left", "none", "right"},
                                            {"up-left", "up", "up-right"}};
    return names[v + 1][h + 1];
}

void AIPADLOG_steer(const AIPAD *pad) {
    if (!pad || pad->id < 0 || pad->id >= AIPAD_COUNT || !pad->player) return;
    int32_t y, x;
    AIPAD_findMainDirectionalControlValues(pad, &y, &x);
    const char *heading = AIPADLOG_heading(y, x);
    SEEN &s = gSeen[pad->id];
    const int32_t now = GAMETIME_getTimer();
    // Unchanged lines are repeated every second, so that a reader knows
    // where the player is (he moves on his own as well).
    if (s.heading == heading && s.player == pad->player && s.task == pad->player->task && now >= s.tick &&
        now - s.tick < AIPADLOG_REPEAT)
        return;
    s = {heading, pad->player, pad->player->task, now};
    const int32_t *at = PLAYER_position(pad->player);
    CALLLOG_add("AIPAD_steer(%d,%s,%d,%d,%d,%d,%d) task %d tick %d", static_cast<int>(pad->id), heading,
                static_cast<int>(pad->player->team), static_cast<int>(pad->player->slot), static_cast<int>(at[0]),
                static_cast<int>(at[2]), static_cast<int>(pad->magnitude ? pad->angle : 0),
                static_cast<int>(pad->player->task), static_cast<int>(now));
}

void AIPADLOG_kick(const PLAYER *player, uint32_t flags) {
    if (!player || !player->pad || flags == 0) return;
    // The kick kinds of the ball carrier's kicks: 1 lob, 2 pass, 4 shot,
    // 8 header, 32 volley.
    const char *kind = flags & KICKFLAG_SHOT ? "shot"
                       : flags & KICKFLAG_PASS ? "pass"
                       : flags & 0x1 ? "lob"
                       : flags & 0x8 ? "header"
                       : flags & 0x20 ? "volley"
                                      : "other";
    CALLLOG_add("AIPAD_kick(%d,%d,%d,%s) tick %d", static_cast<int>(player->pad->id), static_cast<int>(player->team),
                static_cast<int>(player->slot), kind, static_cast<int>(GAMETIME_getTimer()));
}
