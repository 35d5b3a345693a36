// Test support for the jostle and shield tasks: a match on the demo's
// sequences where only the players a test names are ticked, the tackle
// events recorded, and the helpers to make a player dribble, play a named
// sequence or hold his stick.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/ptask/defend/tacklerecorder.h"
#include "tools/lib/demoanimlist.h"

// The demo sequence of that name in the loaded table, whether or not the
// program may look it up by name; null when the demo set has none.
inline const ANIMSEQUENCE *SHIELDENV_sequence(const char *name) {
    static const ANIMLIST demo = DEMOANIMLIST_list();
    for (size_t i = 0; i < demo.seqs.size() && i < static_cast<size_t>(SequenceTable.count); ++i)
        if (demo.seqs[i].name == name) return &SequenceTable.sequences[i];
    return nullptr;
}

class ShieldEnv : public MatchFixture {
protected:
    std::vector<PLAYER *> ticked;

    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        TACKLERECORDER_sent().clear();
        for (int32_t id : {135, 137, 138, 139, 141, 145})
            ASSERT_EQ(EVENTMGR_registerEvent(id, BEEVENTS_payloadBytes[id], TACKLERECORDER_keep), 1);
        outfieldInOwnRows();
        for (int32_t side = 0; side < 2; ++side) place(player(side, 0), 0, side ? 2700 : -2700);
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    static std::vector<int32_t> eventIds() {
        std::vector<int32_t> v;
        for (const TACKLESENT &s : TACKLERECORDER_sent()) v.push_back(s.id);
        return v;
    }
    static int32_t seqId(const char *name) {
        const ANIMSEQUENCE *s = SHIELDENV_sequence(name);
        return s ? s->id : -1;
    }
    static void play(PLAYER *p, const char *name) {
        ASSERT_NE(SHIELDENV_sequence(name), nullptr) << name;
        _ACTOR_playSeqStartFacing__X(p->actor, seqId(name), p->actor->facing, nullptr, nullptr, 0, 0, 0, p, 0, 0);
    }
    static bool plays(const PLAYER *p, const char *name) {
        return p->actor->sequence && p->actor->sequence->id == seqId(name);
    }
    // The ball at his feet and his task the dribbling, without running it.
    static void holdsBall(PLAYER *p) {
        BALL_setPossessor(p, 0);
        p->task = TASK_DRIBBLE;
        std::memset(p->taskLocal, 0, sizeof p->taskLocal);
    }
    // A human's stick held at an angle, or let go (angle < 0).
    static void stick(PLAYER *p, int32_t angle) {
        if (!p->pad) p->pad = AIPAD_getPad(p->team);
        p->pad->magnitude = angle < 0 ? 0 : 65536;
        p->pad->angle = angle < 0 ? 0 : AIPAD_fold(angle);
    }
    // One tick: the animations, the countdowns, then the named players'
    // tasks in order.
    void tick() {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *p : ticked) {
            _ACTOR_update__X(p->actor, 1);
            if (p->incapacitated > 0) --p->incapacitated;
        }
        for (PLAYER *p : ticked) {
            ++p->taskTimer;
            if (p->handler) p->handler(p);
        }
    }
};
