// The commentary's situation predicates and the script player's audio
// triggers (see the header).
#include "cmn/src/aiaud/aiaudsit.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"

namespace {

// Answers yes-or-no and distance questions about the match from the global clock, field and ball
// state, and forwards cues from scripted sequences to the audio events. The near-end and
// near-start tests both read the scaled clock, and the goal-critical test builds on the near-end
// one. The questions hand back a value and change nothing, while the triggers act by posting
// events.
enum { NEAREND_SCALED = 2100, NEARSTART_SCALED = 721, DEFENDER_RANGE = 16000, CROWDEVT_MISS_FAR = 7 };

int32_t endOf(const PLAYER *p) { return p->side ? p->side->end : Team[p->team & 1].end; }

}  // namespace

uint32_t AiAUDIO_scaledPeriodClock() {
    // The division drops fractions. With a period length of 300, a clock of 233 gives 2097, just
    // short of NEAREND_SCALED, and 234 gives 2106, which passes.
    const uint32_t p = GameTime.periodSecs;
    return p ? GameTime.clockSecs * 2700u / p : 0;
}

int32_t AiAUDIO_isNearEndOfMatch() {
    if (GameTime.periodIndex != 1) return 0;
    // Tested before the zero-length check, so called injury time counts even when the period
    // length is 0.
    if (AiAudio.injuryTimeCalled) return 1;
    if (GameTime.periodSecs == 0) return 0;
    return AiAUDIO_scaledPeriodClock() >= NEAREND_SCALED ? 1 : 0;
}

int32_t AiAUDIO_isNearStartOfMatch() {
    if (GameTime.periodIndex != 0 || GameTime.periodSecs == 0) return 0;
    return AiAUDIO_scaledPeriodClock() < NEARSTART_SCALED ? 1 : 0;
}

int32_t AiAUDIO_isGoalCritical(int32_t goalsA, int32_t goalsB) {
    const int32_t margin = goalsA - goalsB;
    // goalsA already includes the new goal, so only an equaliser (margin 0) or a goal for a
    // one-goal lead (margin 1) goes on; 3-1 stops here.
    if (margin != 0 && margin != 1) return 0;
    if (!AiAUDIO_isNearEndOfMatch() && !CONMAN_isGameInOT()) return 0;
    if (GameTime.periodType == PERIOD_SHOOTOUT) return 0;
    if (!AiAUDIO_isCupMatch()) return 1;
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o) return 1;
    if (o->InternalRoundType >= 1 && o->InternalRoundType <= 3) return 1;
    // Outside rounds 1 to 3, leg value 1 is the second leg. There a goal is critical only in the
    // two competitions listed below; on any other leg it is critical at once.
    if (o->InternalLeg != 1) return 1;
    return o->InternalPreFabLeague == 10 || o->InternalPreFabLeague == 19 ? 1 : 0;
}

int32_t AiAUDIOGEN_getDistFromOppNet(const PLAYER *player) {
    if (!player) return 0x7FFF;
    const int32_t *at = PLAYER_position(player);
    const int32_t goalZ = endOf(player) == 0 ? Field.halfLength : -Field.halfLength;
    const int32_t dx = std::abs(0 - at[0]), dz = std::abs(goalZ - at[2]);
    const int32_t hi = dx > dz ? dx : dz, lo = dx > dz ? dz : dx;
    // Larger side plus half the smaller avoids a square root and overestimates a little: 300 and
    // 400 give 550, not 500.
    return hi + (lo >> 1);
}

int32_t AiAUDIOGEN_fromACross(const PLAYER *passer, const PLAYER *receiver) {
    if (!passer || !receiver) return 0;
    if (Ball.lastPossessor != passer) return 0;
    if (AiAUDIO_playerThird(passer) != AIAUDIO_ATTACKTHIRD) return 0;
    // Width is judged where the ball was kicked, not where the passer stands now.
    if (std::abs(AiAudio.kickPos[0]) <= Field.boxHalfWidth) return 0;
    if (AiAUDIO_playerThird(receiver) != AIAUDIO_ATTACKTHIRD) return 0;
    const int32_t *at = PLAYER_position(receiver);
    if (!FIELD_inpenaltyarea(at)) return 0;
    return std::abs(at[0]) < Field.goalAreaHalfWidth ? 1 : 0;
}

PLAYER *AiAUDIO_findDefender(const TEAM *team, const PLAYER *excludeA, const PLAYER *excludeB, int32_t minFeet,
                             int32_t degrees) {
    if (!team) return nullptr;
    // The bearing from the middle of the side's own goal line to the ball.
    const int32_t ownGoalZ = team->end == 1 ? Field.halfLength : -Field.halfLength;
    const int32_t bearing = intatan(Ball.pos[0], Ball.pos[2] - ownGoalZ);
    // Degrees become 1024ths of a turn, rounded to the nearest: 30 gives 30900 / 360 = 85.
    const int32_t limit = (degrees * 1024 + 180) / 360;
    const uint32_t nearest = static_cast<uint32_t>(minFeet) * 16u;
    uint32_t best = static_cast<uint32_t>(DEFENDER_RANGE);
    PLAYER *found = nullptr;
    const uint32_t roster = TEAM_PLAYERS;
    // The cap keeps the index inside the roster array whatever playerCount holds.
    const uint32_t count = team->playerCount < roster ? team->playerCount : roster;
    for (uint32_t i = 0; i < count; ++i) {
        PLAYER *p = team->roster[i];
        if (!p || p == excludeA || p == excludeB) continue;
        const uint32_t d = static_cast<uint32_t>(PLAYER_getDistToBall(p));
        if (d <= nearest || d >= best) continue;
        // The mask wraps the difference into 0..1023 and the next step takes the shorter way
        // round, so 1000 becomes 24.
        int32_t off = (PLAYER_getAngleToBall(p) - bearing) & 1023;
        if (off > 512) off = 1024 - off;
        if (off > limit) continue;
        best = d;
        found = p;
    }
    return found;
}

void AiAUDIO_bookingScriptSkipped() {
    if (!AiAudio.bookingPending) return;
    if (AiAudio.foulSanction == 3)
        AiAUDIO_scriptTriggerRedForSecondYellow();
    else
        AiAUDIO_scriptTriggerBooking();
}

void AiAUDIO_scriptTriggerCupWin(int32_t kind) {
    int32_t line;
    switch (kind) {
        case 1: line = 1653; break;
        case 2: line = 1654; break;
        case 6: line = 1657; break;
        case 9: line = 1656; break;
        default: return;
    }
    // Unknown kinds have returned by now, so the lead-in is never posted without its line.
    AiAUDIOEVT_spcEvent(AIAUDEVT_LEADIN, 0);
    AiAUDIOEVT_spcEvent(line, 0);
}

void AiAUDIO_scriptTriggerCrowdShock() { AiAUDIOSFX_crowdEvent(CROWDEVT_MISS_FAR); }

void AiAUDIO_scriptTriggerLeagueWin() {}
void AiAUDIO_scriptTriggerOutOfGame() {}
void AiAUDIO_scriptTriggerOverTopCeleb() {}
