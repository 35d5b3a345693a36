// Stands in until the option generators provide these; see option_seam_g.h.
#include "cmn/src/ai/ptact/option_seam_g.h"

#include <climits>
#include <cstdio>

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {

// The team-mate nearest the carrier among those nearer the attacked goal
// line than he is; null when none.
PLAYER *nearestMateAhead(const PLAYER *player) {
    // The sign of the attacked goal line's z gives the direction of attack, so one test below
    // serves both ends of the pitch.
    const int32_t g = TACTIC_attackedGoalZ(player);
    const int32_t *from = PLAYER_position(player);
    const int32_t ahead = g > 0 ? 1 : -1;
    PLAYER *best = nullptr;
    int32_t bestDist = INT32_MAX;
    const TEAM *side = player->side;
    for (uint32_t i = 0; i < side->playerCount; ++i) {
        PLAYER *m = side->roster[i];
        if (m == player) continue;
        const int32_t *at = PLAYER_position(m);
        // Attacking z = -3000 from z = -1000, a mate at -1500 gives (-500) * -1 = 500 and stays
        // in. A mate level with the carrier gives 0 and is skipped, as is one behind him.
        if ((at[2] - from[2]) * ahead <= 0) continue;
        const int32_t d = roughhypot(at[0] - from[0], at[2] - from[2]);
        // The strict comparison keeps the earlier roster entry when two mates are equally near.
        if (d < bestDist) {
            bestDist = d;
            best = m;
        }
    }
    return best;
}

void setTarget(TACTICOPTION *o, const int32_t *at) {
    o->target[0] = at[0];
    o->target[1] = 0;
    o->target[2] = at[2];
}

// One option of the type, scripted or the generator's own; 0 when nothing
// is added or there is no room.
int32_t add(const char *name, PLAYER *player, TACTICOPTION *list, int32_t type, int32_t kind, int32_t value,
            bool own) {
    // The pointer difference is the carrier's slot, so player must point into MEM_Players.
    CALLLOG_tally("%s(%d)", name, static_cast<int>(player - MEM_Players));
    // INT32_MIN marks a name that has no script, which leaves 0 and negative numbers usable as
    // scripted values.
    const int32_t scripted = CALLLOG_result(name, INT32_MIN);
    if (scripted != INT32_MIN) {
        value = scripted;
    } else if (!own) {
        return 0;
    }
    // The call has been tallied by now even if the list is full. Nothing is written to list until
    // there is known to be room for a record.
    if (TACTIC_optionRoom(list) < 1) return 0;
    char key[64];
    std::snprintf(key, sizeof key, "%s.receiver", name);
    const int32_t slot = CALLLOG_result(key, -1);
    // A scripted slot outside 0 to MEM_PLAYERCOUNT - 1 counts as unscripted, so the array is not
    // indexed out of range and the default receiver below applies.
    PLAYER *receiver = slot >= 0 && slot < MEM_PLAYERCOUNT ? &MEM_Players[slot] : nullptr;
    const bool needsReceiver = type != OPTION_SHOT && type != OPTION_DRIBBLE && type != OPTION_CLEARANCE;
    if (!receiver && needsReceiver) receiver = nearestMateAhead(player);
    // A pass with nobody ahead adds nothing, even when its value was scripted.
    if (!receiver && needsReceiver) return 0;
    TACTICOPTION *o = list;
    *o = TACTICOPTION{};
    o->type = type;
    o->value = value;
    o->receiver = receiver;
    if (type == OPTION_DRIBBLE) {
        int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
        int32_t from[3];
        TACTIC_referencePoint(player, from);
        DISTANGLE rec;
        GetRoughDistAngle(from, goal, &rec);
        // Masking wraps the angle into the 1024-step circle, so -256 becomes 768.
        o->direction = rec.angle & 1023;
        o->dribbleKind = kind;
    } else if (type == OPTION_LOBPASS) {
        o->lobReceiver = receiver;
        o->lobKind = kind;
    } else if (type == OPTION_SHOT) {
        const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
        setTarget(o, goal);
        o->ticks = gGoalie ? 0 : 1;
    } else if (receiver) {
        // The pass is aimed at where the receiver stands now, with no lead for his movement. A
        // clearance comes through here too if a script gave it a receiver.
        setTarget(o, PLAYER_position(receiver));
        o->ticks = 40;
        if (type == OPTION_THROUGHPASS) {
            o->extra[0] = 1;
            // The pass length is measured from the carrier's own position, while the dribble above
            // starts from his reference point.
            o->extra[2] = roughhypot(o->target[0] - PLAYER_position(player)[0],
                                     o->target[2] - PLAYER_position(player)[2]);
        }
    }
    return 1;
}

}  // namespace

// With own false the value 0 is a placeholder: add returns 0 unless the name is scripted, and then
// the scripted value replaces it.
int32_t TACTIC_doLobPass(PLAYER *p, TACTICOPTION *l) { return add("TACTIC_doLobPass", p, l, OPTION_LOBPASS, LOBKIND_OTHER, 0, false); }
int32_t TACTIC_checkThroughPass(PLAYER *p, TACTICOPTION *l, int32_t) {
    return add("TACTIC_checkThroughPass", p, l, OPTION_THROUGHPASS, 0, 0, false);
}
int32_t TACTIC_checkClearanceNew(PLAYER *p, TACTICOPTION *l) {
    return add("TACTIC_checkClearanceNew", p, l, OPTION_CLEARANCE, 0, 0, false);
}
int32_t TACTIC_checkForShot(PLAYER *p, TACTICOPTION *l, int32_t) {
    return add("TACTIC_checkForShot", p, l, OPTION_SHOT, 0, 0, false);
}
int32_t TACTIC_checkWingPlay(PLAYER *p, TACTICOPTION *l) {
    return add("TACTIC_checkWingPlay", p, l, OPTION_CROSS, 0, 0, false);
}
int32_t TACTIC_checkWallPass(PLAYER *p, TACTICOPTION *l) {
    return add("TACTIC_checkWallPass", p, l, OPTION_WALLPASS, 0, 0, false);
}
int32_t TACTIC_doGroundPassNewDribble(PLAYER *p, TACTICOPTION *l, int32_t, int32_t, int32_t) {
    // With own true the fixed value stands when there is no script, so this appends a pass
    // whenever the list has room and a receiver is found.
    return add("TACTIC_doGroundPassNewDribble", p, l, OPTION_GROUNDPASS, 0, OPTIONSEAM_PASS_VALUE, true);
}
int32_t TACTIC_doDribbleSearchNew(PLAYER *p, TACTICOPTION *l, int32_t) {
    return add("TACTIC_doDribbleSearchNew", p, l, OPTION_DRIBBLE, DRIBBLEKIND_NORMAL, OPTIONSEAM_DRIBBLE_VALUE, true);
}
int32_t TACTIC_doSprintDribble(PLAYER *p, TACTICOPTION *l, int32_t) {
    return add("TACTIC_doSprintDribble", p, l, OPTION_DRIBBLE, DRIBBLEKIND_SPRINT, 0, false);
}
int32_t TACTIC_doDeke(PLAYER *p, TACTICOPTION *l) {
    return add("TACTIC_doDeke", p, l, OPTION_DRIBBLE, DRIBBLEKIND_DEKE, 0, false);
}
int32_t TACTIC_checkClearance(PLAYER *p, TACTICOPTION *l) {
    return add("TACTIC_checkClearance", p, l, OPTION_CLEARANCE, 0, 0, false);
}

int32_t TACTIC_isReceiverIn45CrossArea(const PLAYER *receiver) {
    CALLLOG_tally("TACTIC_isReceiverIn45CrossArea");
    const int32_t *at = PLAYER_position(receiver);
    const int32_t x = at[0] < 0 ? -at[0] : at[0];
    const int32_t dz = TACTIC_attackedGoalZ(receiver) - at[2];
    return x < Field.boxHalfWidth && (dz < 0 ? -dz : dz) < Field.length / 3;
}
