// The context manager's rating of the play: the intensity from the score,
// the time, the attack and the ball holder, the breakaway flag, and the
// crowd's home-fan share along the pitch.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/contextmgrstate.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/event/eventmgr.h"
#include "core/thread.h"

namespace {

// Rates the drama of play as a weighted average and keeps it in ContextMgr as 16.16. Each term of
// the average runs up to 100 and is multiplied by its weight; terms about the ball holder join
// only when there is one. The breakaway flag is worked out separately by
// CONTEXTMGR_updateBreakawayStatus, and the rating uses whatever value that call last left.
enum { RATING_FLAIR = 12, BREAKAWAY_GAP_SECS = 30, ATTACK_RAMP_SECS = 6 };

const int32_t *positionOf(const PLAYER *p) { return p->actor ? p->actor->pos : p->pos; }

// In the third of the pitch his side attacks.
bool inAttackingThird(const PLAYER *p) {
    const int32_t z = positionOf(p)[2];
    const int32_t end = p->side ? p->side->end : Team[p->team & 1].end;
    return end == 0 ? z > Field.thirdLineZ[1] : z < Field.thirdLineZ[0];
}

int32_t scoreTerm() {
    const int32_t d = std::abs(AIstats.goals[0] - AIstats.goals[1]);
    if (d < 2) return 100;
    return d <= 3 ? 70 : 50;
}

// A parabola with its low point of 50 where matchSecs equals period, rising to 100 a full period
// either side. With a period of 2700, second 4050 gives 12 + 50 = 62. The period must not be 0,
// which the caller rules out.
int32_t timeTerm(int32_t period) {
    const int64_t e = static_cast<int64_t>(GameTime.matchSecs) - period;
    const int64_t t = e * e * 50 / (static_cast<int64_t>(period) * period) + 50;
    return t < 100 ? static_cast<int32_t>(t) : 100;
}

bool sprinting(const PLAYER *p) { return p->actor && p->actor->sequence && _ACTOR_isSprinting__X(p->actor); }

// A lone run at goal: the opponent's keeper is the defender ahead of play
// and nobody else stands within the wider angle.
bool breakawayNow() {
    if (Game.state != GAMESTATE_INPLAY) return false;
    const PLAYER *p = Ball.possessor;
    if (!p || !inAttackingThird(p)) return false;
    const int32_t opponent = 1 - (p->team & 1);
    const PLAYER *keeper = Team[opponent].goalie;
    if (!keeper || AiAUDIO_findDefender(&Team[opponent], nullptr, nullptr, 0, 45) != keeper) return false;
    const PLAYER *other = AiAUDIO_findDefender(&Team[opponent], keeper, nullptr, 0, 90);
    return !other || other == keeper;
}

}  // namespace

void CONTEXTMGR_update() {
    if (Game.state == GAMESTATE_SHOOTOUTTAKEN || Game.state == GAMESTATE_INPLAY)
        ContextMgr.intensityMultiplier = CONTEXTMGR_computeMultiplier() << 16;
}

void CONTEXTMGR_updateBreakawayStatus() {
    const int32_t was = ContextMgr.breakaway;
    ContextMgr.breakaway = breakawayNow() ? 1 : 0;
    // Only the change from no breakaway to breakaway can send the event. One that starts inside
    // the gap stays unannounced even if it outlasts the gap, because the flag is already set on
    // later calls.
    if (!ContextMgr.breakaway || was) return;
    const int32_t now = TIMER_gettick();
    if (now - ContextMgr.lastBreakawayTime <= BREAKAWAY_GAP_SECS * TIMERhz) return;
    ContextMgr.lastBreakawayTime = now;
    EVENTMGR_sendEvent(EVENT_BREAKAWAY, nullptr);
}

int32_t CONTEXTMGR_computeMultiplier() {
    const int32_t period = static_cast<int32_t>(GameTime.periodSecs);
    // Avoids the division by zero in timeTerm.
    if (period == 0) return 0;
    const int32_t *w = ContextMgr.weights;
    int32_t sum = scoreTerm() * w[0] + timeTerm(period) * w[1];
    // The breakaway weight counts even without a breakaway, which lowers the average, whereas the
    // attack weight is added only in the attacking third.
    int32_t weight = w[0] + w[1] + w[3];
    if (ContextMgr.breakaway) sum += 100 * w[3];
    const PLAYER *h = Ball.possessor ? Ball.possessor : Ball.lastPossessor;
    if (h) {
        if (inAttackingThird(h)) {
            const int32_t now = TIMER_gettick();
            if (ContextMgr.intenseAttackTimeStart == -1) ContextMgr.intenseAttackTimeStart = now;
            const int32_t ramp = ATTACK_RAMP_SECS * TIMERhz;
            int32_t t = now - ContextMgr.intenseAttackTimeStart;
            if (t > ramp) t = ramp;
            // The term climbs from 60 at t = 0 through 80 at half the ramp to 100 at its end.
            sum += w[5] * (t * 40 / ramp + 60);
            weight += w[5];
        }
        if (h->ratings && h->ratings[RATING_FLAIR] != 0) sum += 100 * w[6];
        weight += w[6];
        if (sprinting(h)) sum += 100 * w[7];
        weight += w[7];
    }
    // The average is doubled, so 50 already gives full intensity. With the starting weights, no
    // holder, a level score and a time term of 50, 1500 / 40 = 37 gives 74; a breakaway makes it
    // 3500 / 40 = 87, capped at 100.
    const int32_t m = 2 * (sum / weight);
    return m < 100 ? m : 100;
}

int32_t CONTEXTMGR_adjustLevel(int32_t level) {
    // The product is widened to 64 bits and rounded before the shift. Level 50 at intensity 74
    // gives 3700, then 37.
    const int64_t scaled = (static_cast<int64_t>(level) * ContextMgr.intensityMultiplier + 0x8000) >> 16;
    return static_cast<int32_t>(scaled / 100);
}

int32_t CONTEXTMGR_getHomeFanDistribution(const int32_t *pos) {
    // There is no clamp, so a position well beyond a goal line can leave the range 30 to 100.
    return (pos[2] - Field.kickOffSpot[2] + Field.halfLength) * 70 / Field.length + 30;
}

int32_t CONTEXTMGR_isBreakawayHappening() { return ContextMgr.breakaway; }

int32_t CONTEXTMGR_getIntensityMultiplier() { return ContextMgr.intensityMultiplier; }
