// Filling and refreshing the positioning's input records; see aidata.h.
//
// A player follows his formation target with a lag: each tick's target
// enters a ring of the last 50, and his formation point is the entry lag
// ticks old, the lag growing with his distance from the ball and shrinking
// with his awareness (0 to 6).  The reaction factor 3 + (6 - a) / 6 is taken
// in single precision (awareness 3 gives 3.5, a divisor of 56).
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/tactinfo.h"

namespace {
enum { POSITION_TASK = 4, MAX_LAG = AIDATA_RING - 1 };

void copy3(int32_t *to, const int32_t *from) { std::memcpy(to, from, 3 * sizeof(int32_t)); }

int32_t countOf(int32_t team) {
    return Team[team].playerCount < TEAM_PLAYERS ? static_cast<int32_t>(Team[team].playerCount) : TEAM_PLAYERS;
}

bool keeperHoldsBall(const PLAYER *p) { return Team[p->team].goalie == p && (Ball.flags & BALLFLAG_IN_HANDS); }

// A rating byte outside 0 .. 6 counts as the nearest end.
int32_t awarenessOf(int32_t team, int32_t slot) {
    const int32_t a = g_AIAttributes[team][slot][AIATTR_AWARENESS];
    return a < 0 ? 0 : a > 6 ? 6 : a;
}

const int32_t *formationTarget(const PLAYER *p) {
    static const int32_t none[3] = {};
    const int32_t row = p->formationSlot;
    return row >= 0 && row < FORMATION_SLOTS ? g_formationPositions[p->team][row] : none;
}

void refreshPlayer(AIDATAINPUT &r, PLAYER *p, int32_t team, int32_t slot, int32_t previousCarrierTeam) {
    AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    r.team = team;
    r.index = slot;
    copy3(r.position, PLAYER_position(p));
    const int32_t a = awarenessOf(team, slot);
    r.baseLag = 2 * (6 - a);
    r.reactionFactor = 3.0f + static_cast<float>(6 - a) / 6.0f;
    if (r.ringIndex < 0 || r.ringIndex >= AIDATA_RING) r.ringIndex = 0;
    // The index is in the ring here: the next one wraps without a division.
    r.ringIndex = r.ringIndex + 1 == AIDATA_RING ? 0 : r.ringIndex + 1;
    const int32_t *target = formationTarget(p);
    if (RefreshFormationBuffers)
        for (auto &entry : r.formationRing) copy3(entry, target);
    copy3(r.formationRing[r.ringIndex], target);
    copy3(r.latestFormation, target);
    int32_t lag = r.baseLag + PLAYER_getDistToBall(p) / static_cast<int32_t>(16.0f * r.reactionFactor);
    lag = lag < 0 ? 0 : lag > MAX_LAG ? MAX_LAG : lag;
    // A true modulo: the ring index may be below the lag.  Both lie in the
    // ring, so one turn of it brings any difference back.
    const int32_t back = r.ringIndex - lag + AIDATA_RING;
    copy3(r.formationPoint, r.formationRing[back >= AIDATA_RING ? back - AIDATA_RING : back]);
    r.facing = p->actor ? p->actor->facing : 0;
    r.player = p;
    r.teamHuman = AIDATA_gTeamInputData[team].human;
    p->markedBy = nullptr;
    p->marking = nullptr;
    r.becameReceiver = 0;
    r.wasReceiver = r.isReceiver;
    r.isReceiver = 0;
    r.inPositionTask = p->task == POSITION_TASK ? 1 : 0;
    r.humanPlayer = p->pad ? 1 : 0;
    if (p == Ball.nextPossessor) {
        r.hasBall = 1;
        if (!keeperHoldsBall(p)) {
            g.carrierExists = 1;
            g.carrierTeam = team;
            g.carrierIndex = slot;
            g.possessionTicks = team == previousCarrierTeam ? g.possessionTicks + 1 : 0;
        }
    } else {
        r.hasBall = 0;
        copy3(r.episodeStart, r.position);
    }
}
}  // namespace

void AIDATA_InitInputData() {
    AIPOSINI_load();
    AIPOSINI_readKeys();
    std::memset(AIDATA_gInputData, 0, sizeof AIDATA_gInputData);
    std::memset(&AIDATA_gGlobalInputData, 0, sizeof AIDATA_gGlobalInputData);
    std::memset(AIDATA_gTeamInputData, 0, sizeof AIDATA_gTeamInputData);
    // No carrier yet: the first one's possession counts from 0 for either side.
    AIDATA_gGlobalInputData.carrierTeam = -1;
    AIDATA_gGlobalInputData.carrierIndex = -1;
    AIPOSINI_setDefaults();
    for (int32_t team = 0; team < 2; team++) {
        AIDATA_gTeamInputData[team].team = team;
        for (int32_t slot = 0; slot < countOf(team); slot++) {
            PLAYER *p = Team[team].roster[slot];
            AIDATAINPUT &r = AIDATA_gInputData[team * TEAM_PLAYERS + slot];
            r.team = team;
            r.index = slot;
            r.player = p;
            r.markTarget = -1;
            r.isKeeper = p && p->role == 0 ? 1 : 0;
        }
    }
    RefreshFormationBuffers = 1;
}

void AIDATA_UpdateInputData() {
    AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    // Step by step the carrier is found again; keep last tick's side aside.
    const int32_t previousCarrierTeam = g.carrierTeam;
    copy3(g.ballPosition, Ball.pos);
    const int32_t tactic = GameTactic == 1 ? 1 : 0;
    g.attackingTeam = Ball.nextPossessor && Ball.nextPossessor->team != tactic ? Ball.nextPossessor->team : tactic;
    g.defendingEnd = Team[1 - tactic].end;
    g.carrierExists = 0;
    g.carrierTeam = -1;
    g.carrierIndex = -1;
    for (int32_t team = 0; team < 2; team++) AIDATA_gTeamInputData[team].human = Team[team].humanCount > 0 ? 1 : 0;
    for (int32_t team = 0; team < 2; team++)
        for (int32_t slot = 0; slot < TEAM_PLAYERS; slot++) {
            PLAYER *p = slot < countOf(team) ? Team[team].roster[slot] : nullptr;
            AIDATAINPUT *r = p ? AIDATA_recordOf(p) : nullptr;
            if (!r) {
                AIDATAINPUT &empty = AIDATA_gInputData[team * TEAM_PLAYERS + slot];
                empty.team = -1;
                empty.index = -1;
                empty.markTarget = -1;
                empty.player = nullptr;
                continue;
            }
            refreshPlayer(*r, p, team, slot, previousCarrierTeam);
        }
    if (gPositioningOptions_TakeValuesFromDifficulty) AIPOSINI_refreshFromDifficulty();
    RefreshFormationBuffers = 0;
}
