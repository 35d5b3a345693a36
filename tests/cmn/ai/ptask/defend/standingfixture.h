// Test support: a keeper and a ball carrier placed by coordinates, the
// demo's standing tackles, the tolerance keys and the tackle events
// recorded; tick() advances the two actors and runs the tackler's task.
#pragma once
#include <functional>
#include <vector>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/gktackle.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/tacklerecorder.h"

class StandingTackleFixture : public MatchFixture {
protected:
    std::vector<TACKLESENT> &sent = TACKLERECORDER_sent();

    static PLAYER *keeper() { return player(0, 0); }
    static PLAYER *carrier() { return player(1, 9); }

    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        sent.clear();
        for (int32_t id : {47, 107, 135, 137, 138, 139, 141, 145})
            ASSERT_EQ(EVENTMGR_registerEvent(id, BEEVENTS_payloadBytes[id], TACKLERECORDER_keep), 1);
        for (const char *key : {"STRIPPER_BLIP_TOLERANCE", "STRIPPEE_BLIP_TOLERANCE", "TACKLER_BLIP_TOLERANCE",
                                "TACKLEE_BLIP_TOLERANCE"})
            VAR_setInt(key, 2);
        VAR_setInt("TACKLER_MISS_BLIP_TOLERANCE", 6);
        outfieldInOwnRows();
        place(player(1, 0), 0, 2700);
        GOALIEDATA_Init();
        SPATIAL_allocVoronoiMemory();
        seedsimrand(1);
    }
    void TearDown() override {
        SPATIAL_purgeVoronoiMemory();
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    std::vector<int32_t> ids() const {
        std::vector<int32_t> v;
        for (const TACKLESENT &s : sent) v.push_back(s.id);
        return v;
    }
    const TACKLESENT *last(int32_t id) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }

    // The ball at rest at (x, z), the carrier its possessor.
    static void carrierHasBallAt(int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        BALL_resetPosition(at, 0, 0);
        BALL_setPossessor(carrier(), 0);
        Ball.controller = nullptr;
    }
    static bool plays(const PLAYER *p, const char *name) {
        return p->actor->sequence && ANIMSEQUENCE_isSequenceThisName(p->actor->sequence, name);
    }
    static bool plays(const PLAYER *p, const ANIMSEQUENCE *seq) { return seq && p->actor->sequence == seq; }
    // The demo's tackles by what a search finds: the gather (type 11, flag
    // 1), the deflection (flag 2), the miss (type 7, flag 4); and the part
    // each names for the other player.
    static const ANIMSEQUENCE *gatherSeq() { return ANIMSEQUENCE_searchForFirstSequence(11, 1, 0, nullptr, 1.0f); }
    static const ANIMSEQUENCE *deflectSeq() { return ANIMSEQUENCE_searchForFirstSequence(11, 2, 0, nullptr, 1.0f); }
    static const ANIMSEQUENCE *missSeq() { return ANIMSEQUENCE_searchForFirstSequence(7, 4, 0, nullptr, 1.0f); }
    static const ANIMSEQUENCE *partnerSeq(const ANIMSEQUENCE *seq) {
        const ANIMSEQUENCE_TAG *t = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_PLAYERINFO, 11) : nullptr;
        return t && static_cast<uint16_t>(t->h[3]) != ANIMSEQ_NONE ? ANIMSEQUENCE_getSequence(static_cast<uint16_t>(t->h[3]))
                                                                   : nullptr;
    }

    // One tick: the two actors' animations, the countdowns, the test's
    // arranging, then the tackler's task (whatever task he is in now).
    void tick(PLAYER *tackler, const std::function<void()> &arrange = {}) {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *p : {tackler, carrier()}) {
            _ACTOR_update__X(p->actor, 1);
            if (p->incapacitated > 0) --p->incapacitated;
        }
        if (arrange) arrange();
        if (tackler->handler) tackler->handler(tackler);
    }
    void tickWhile(PLAYER *tackler, int32_t task, int32_t limit = 200) {
        for (int32_t n = 0; n < limit && tackler->task == task; ++n) tick(tackler);
    }
};
