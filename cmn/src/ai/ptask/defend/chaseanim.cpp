// The choice of a chase tackle: each tackle sequence is scored by how well
// its partner's facing offset fits the dribbler's facing toward the tackler
// (see chasetackle.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/chaseutil.h"
#include "cmn/src/anim/animseqquery.h"

namespace {
// Picks a tackle and the dribbler's matching reaction by going through the chase tackle sequences
// that have a tackler tag and, for each, its partner sequences. The dribbler's facing is measured
// against the line from the tackler to the ball's forecast place 12 ticks ahead, and the partner
// with the nearest offset gives the sequence its score.
enum { FORECAST_TICKS = 12, TACKLER_KIND = 0 };
}  // namespace

float CHASETACKLE_scoreAnim(const ANIMSEQUENCE *sequence, int32_t, PLAYER *tackler, PLAYER *dribbler,
                            int32_t *partnerOut) {
    if (partnerOut) *partnerOut = -1;
    if (!sequence || !tackler || !dribbler || !tackler->actor || !dribbler->actor) return 0.0f;
    int32_t f[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    BALL_forecastPosition(FORECAST_TICKS, 1, f);
    const int32_t e = CHASE_fold(dribbler->actor->facing - CHASE_angle(tackler->actor->pos, f));
    float best = 0.0f;
    int32_t partner = -1;
    CHASE_eachPartner(sequence, [&](int32_t id, const ANIMSEQUENCE &, const ANIMSEQUENCE_TAG &own) {
        // Angles run 1024 to a turn: an exact fit scores 2, a gap of 128 scores 1.5 and one of
        // 512, half a turn, scores 0.
        const float score = 2.0f * (1.0f - static_cast<float>(std::abs(CHASE_fold(own.h[2] - e))) / 512.0f);
        // On a tie the later partner wins, and a score of 0 can still name one.
        if (score >= best) best = score, partner = id;
    });
    if (partnerOut) *partnerOut = partner;
    return best;
}

const ANIMSEQUENCE *CHASETACKLE_getTackleAnim(PLAYER *tackler, PLAYER *dribbler, int32_t *mirrorOut,
                                              int32_t *partnerOut) {
    const ANIMSEQUENCE *winner = nullptr;
    int32_t mirror = 0, partner = -1;
    // Starts below 0 so that a sequence scoring 0, such as one without partners, can be chosen; on
    // a tie the first found stays.
    float best = -1.0f;
    CHASE_eachSequence(CHASETACKLE_TYPE, CHASETACKLE_FLAGS, [&](const ANIMSEQUENCE &seq) {
        if (!ANIMSEQUENCE_getTagFromSequence(&seq, TAG_TACKLER, TACKLER_KIND)) return;
        for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
            int32_t p = -1;
            const float score = CHASETACKLE_scoreAnim(&seq, mirrored, tackler, dribbler, &p);
            if (score > best) best = score, winner = &seq, mirror = mirrored, partner = p;
        }
    });
    if (mirrorOut) *mirrorOut = mirror;
    if (partnerOut) *partnerOut = partner;
    return winner;
}
