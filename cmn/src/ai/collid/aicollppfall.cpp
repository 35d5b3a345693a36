// Describing a hit for the fall selector and starting the fall (see
// aicollpp.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/aeset.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/collid/aicollpp.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "core/intmath.h"

namespace {

// Describes a hit on a player as a request mask and starts the matching fall or stumble. The
// sector from GetDirectionHitFrom goes with a force and a height into _AICOLLPP_getCollisionFlags,
// whose mask FallOrStumbleOnAngle hands to AE_selectFall. The chosen sequence may then give way to
// one picked by name before the stumble task is set and the events go out. The height and air bits
// are both measured from GetPlayerElevation, so a change there moves every height band at once.
enum { EVENT_FALL = 142, EVENT_STUMBLE = 143, EVENT_AIRBORNE = 144 };

struct PLAYEREVENT {
    PLAYER *player;
};

void sendPlayerEvent(int32_t id, PLAYER *p) {
    PLAYEREVENT record{p};
    EVENTMGR_SEND(id, &record);
}

int32_t sequenceOf(const char *name) { return ANIMSEQUENCE_getSequenceIDFromName(name); }

// The slide-tackled player's fall by where the tackler came from: rel is
// his facing minus the direction to the tackler.
const char *slideFall(int32_t rel, bool injured) {
    const int32_t a = rel < 0 ? -rel : rel;
    if (a < 257) return "HT_FALL_FD_MED_FROM_FRONT2";
    if (a < 384) {
        if (injured) return rel > 0 ? "HT_FALL_FD_MED_FROM_90" : "HT_FALL_FD_MED_FROM_N90";
        return rel > 0 ? "HT_FALL_FD_MED_FROM_90_REACT" : "HT_FALL_FD_MED_FROM_90N_REACT";
    }
    if (injured) return rel > 0 ? "HT_FALL_FD_MED_FROM_N180" : "HT_FALL_FD_MED_FROM_180";
    return rel > 0 ? "HT_FALL_FD_MED_FROM_180N_REACT" : "HT_FALL_FD_MED_FROM_180_REACT";
}

}  // namespace

// The second set of a sector equals the bits of the sector four places on: sector 1 has second
// 0x120, which is the bits of sector 5. Keep the pairs matched when editing a row.
const AICOLLPP_DIRECTION directionInfo[8] = {
    {0x10, 0x20, 3},   {0x210, 0x120, 3}, {0x240, 0x140, 2}, {0x220, 0x110, 3},
    {0x20, 0x10, 3},   {0x120, 0x210, 3}, {0x140, 0x240, 2}, {0x110, 0x220, 3},
};

void GetPlayerCoord(const int32_t *contact, int32_t *out, const PLAYER *player) {
    if (contact) {
        out[0] = contact[0], out[1] = contact[1], out[2] = contact[2];
        return;
    }
    ACTOR *a = player->actor;
    out[0] = a->x;
    out[1] = _ACTOR_getChestHeight__X(a);
    out[2] = a->z;
}

int32_t GetPlayerElevation(const PLAYER *player) {
    const int32_t e = _ACTOR_getChestHeight__X(player->actor) - 48;
    return e > 0 ? e : 0;
}

int32_t GetDirectionHitFrom(const PLAYER *player, int32_t angle) {
    // A push straight against the facing gives 0 and so sector 4; a push along the facing gives
    // 512, passes every limit and ends as sector 0. Sector 0 therefore covers both ends of the
    // folded range, below -469 and from 477 up.
    const int32_t rel = ACTOR_fold(angle - (player->actor->facing - 512));
    static const int32_t limits[8] = {-469, -383, -125, -39, 47, 133, 391, 477};
    for (int32_t s = 0; s < 8; ++s)
        if (rel < limits[s]) return s;
    return 0;
}

uint32_t GetDirectionFlags(int32_t sector, int32_t second) {
    const AICOLLPP_DIRECTION &d = directionInfo[sector & 7];
    return second ? d.second : d.bits;
}

uint32_t GetHeightFlags(const PLAYER *player, int32_t sector, int32_t height) {
    const int32_t e = GetPlayerElevation(player);
    // Side hits know only two bands, the others three. With elevation 30 a side hit is low below
    // 78, while a front or back hit is low below 62 and medium below 94.
    if (directionInfo[sector & 7].kind == 2) return height < e + 48 ? AE_BOTTOM : AE_TOP;
    return height < e + 32 ? AE_LOW : height < e + 64 ? AE_MEDIUM : AE_HIGH;
}

// A chest height of 71 still counts as ground, 72 as air.
uint32_t GetAirFlags(const PLAYER *player) { return GetPlayerElevation(player) > 23 ? AE_AIR : AE_GROUND; }

uint32_t GetForceFlags(int32_t force) { return force == 2 ? uint32_t{AE_FALL} : force == 1 ? uint32_t{AE_STUMBLE} : 0u; }

uint32_t _AICOLLPP_getCollisionFlags(const PLAYER *player, int32_t sector, int32_t force, int32_t height) {
    return GetDirectionFlags(sector, 0) | GetHeightFlags(player, sector, height) | GetAirFlags(player) |
           GetForceFlags(force);
}

int32_t IsLowHit(const PLAYER *player, int32_t height) { return height < GetPlayerElevation(player) + 32 ? 1 : 0; }

int32_t FallOrStumbleOnAngle(PLAYER *player, uint32_t flags, int32_t angle, int32_t slide, const PLAYER *other) {
    int32_t sequence = AE_selectFall(flags);
    const int32_t facing = player->actor->facing;
    // Without another player rel becomes 0, so a slide fall then takes the front sequence.
    const int32_t toOther = other ? PLAYER_getAngleToCoord(player, PLAYER_position(other)) : facing;
    const int32_t rel = ACTOR_fold(facing - toOther);
    const bool injured = tackle_info.injury != 0;
    const int32_t backLow = sequenceOf("HT_FALL_BK_LOW2");
    // The low back fall is kept out of this replacement because the next step has its own variants
    // for it. Both replacements also drop the push angle and use the player's facing.
    if ((flags & AE_FALL) && slide && sequence != backLow) {
        sequence = sequenceOf(slideFall(rel, injured));
        angle = facing;
    }
    if (sequence == backLow && !injured) {
        sequence = sequenceOf(rel > 0 ? "HT_FALL_BK_LOW2N_REACT" : "HT_FALL_BK_LOW2_REACT");
        angle = facing;
    }
    const int32_t task = player->task;
    // The task number is range-checked before it indexes the table. Leaving here, ahead of
    // PLAYERTASK_setTask, lets a tackler keep his task and sends no event.
    if (task >= 0 && task < PLAYER_TASKS && (TBL_PlayerTasks[task].flags & TASKFLAG_TACKLE)) return 0;
    PLAYERTASK_setTask(player, TASK_STUMBLE, 1, 0, sequence, angle);
    sendPlayerEvent((flags & AE_FALL) ? EVENT_FALL : EVENT_STUMBLE, player);
    if (flags & AE_AIR) EVENTMGR_sendEvent(EVENT_AIRBORNE, nullptr);
    PLAYER_clearReceiverFlags(player);
    return 1;
}
