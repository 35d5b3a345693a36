// Stands in until the kick request and dribbling modules provide these:
// each call is recorded in the call log (player index, then its values).
#include "cmn/src/ai/ptask/attack/kickreq_seam_e.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Subtracting MEM_Players turns the pointer into the player's index in that array, so it must
// point into the array. Null becomes -1, which is how a pass without a receiver appears in the
// log.
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
// Powers are logged as whole thousandths, so 0.75 becomes 750. The cast truncates, so the added
// 0.5 is what rounds a non-negative value to the nearest.
int permille(float f) { return static_cast<int>(f * 1000.0f + 0.5f); }
}  // namespace

// Only x and z of the target reach the log; the height in target[1] is dropped. The target is read
// unconditionally and must not be null, while the receiver may be.
void DRIBBLE_setupPassTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin, PLAYER *receiver) {
    CALLLOG_add("DRIBBLE_setupPassTargetTime(%d,%d,%d,%d,%d,%d)", index(player), static_cast<int>(target[0]),
                static_cast<int>(target[2]), static_cast<int>(time), static_cast<int>(spin), index(receiver));
}
// The unnamed fifth argument is not logged, so two calls that differ only in it leave the same
// entry.
void DRIBBLE_setupLobTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin, int32_t,
                                int32_t cross) {
    CALLLOG_add("DRIBBLE_setupLobTargetTime(%d,%d,%d,%d,%d,%d)", index(player), static_cast<int>(target[0]),
                static_cast<int>(target[2]), static_cast<int>(time), static_cast<int>(spin), static_cast<int>(cross));
}
void DRIBBLE_setupLobShot(PLAYER *player, int32_t angle, float power) {
    CALLLOG_add("DRIBBLE_setupLobShot(%d,%d,%d)", index(player), static_cast<int>(angle), permille(power));
}
void DRIBBLE_setupShot(PLAYER *player, int32_t angle, int32_t spin, int32_t chip, float power) {
    CALLLOG_add("DRIBBLE_setupShot(%d,%d,%d,%d,%d)", index(player), static_cast<int>(angle), static_cast<int>(spin),
                static_cast<int>(chip), permille(power));
}
void DRIBBLE_setupGenericHeader(PLAYER *player, int32_t angle) {
    CALLLOG_add("DRIBBLE_setupGenericHeader(%d,%d)", index(player), static_cast<int>(angle));
}
void DRIBBLE_setupGenericVolley(PLAYER *player, int32_t angle) {
    CALLLOG_add("DRIBBLE_setupGenericVolley(%d,%d)", index(player), static_cast<int>(angle));
}
void DRIBBLE_setupShieldPass(PLAYER *player, int32_t angle, int32_t shieldFacing, int32_t followUp) {
    CALLLOG_add("DRIBBLE_setupShieldPass(%d,%d,%d,%d)", index(player), static_cast<int>(angle),
                static_cast<int>(shieldFacing), static_cast<int>(followUp));
}
// The call is tallied first, then the answer is fetched by function name and read as an index into
// MEM_Players.
PLAYER *DRIBBLE_getShieldee(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getShieldee(%d)", index(player));
    const int32_t i = CALLLOG_result("DRIBBLE_getShieldee", -1);
    // An index outside 0 .. MEM_PLAYERCOUNT - 1 gives null, and so does -1, so the array is never
    // indexed out of range.
    return i >= 0 && i < MEM_PLAYERCOUNT ? &MEM_Players[i] : nullptr;
}
