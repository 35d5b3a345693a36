// Test support for the body collisions: the match fixture on a figure with
// known joints.  The demo's animations and sequences, with a bind pose that
// stands the bones apart (a straight figure facing +z, its right side at -x)
// and sequences that lift the whole body to a chest height of 150 or lay it
// down at 12.  The ball is placed and moved by hand; sent events are recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mo/mopose.h"
#include "core/intmath.h"
#include "tests/cmn/actor/actorfixture.h"
#include "tests/cmn/ai/matchfixture.h"

// Joint offsets from the parent, whole units.
inline const int32_t COLLIDFIXTURE_OFFSETS[MO_BONES][3] = {
    {0, 0, 0},  {0, 4, 0},   {0, 14, 0},  {0, 10, 0},  {0, 8, 0},   {-6, 8, 0}, {-4, 0, 0},
    {0, -12, 0}, {0, -12, 0}, {6, 8, 0},  {4, 0, 0},   {0, -12, 0}, {0, -12, 0}, {0, 0, 0},
    {-5, -2, 0}, {0, -16, 0}, {0, -16, 0}, {0, -2, 4}, {5, -2, 0},  {0, -16, 0}, {0, -16, 0},
    {0, -2, 4},  {0, 0, 0},   {0, 0, 0},  {0, 0, 0},   {0, 0, 0},
};

// A still pose of `keys` keys with the root at (0, height, 0).
inline MOTIONANIM COLLIDFIXTURE_still(const char *name, int32_t height, int32_t keys, bool bind) {
    MOTIONANIM a;
    a.name = name;
    a.transMask = bind ? (1u << MO_BONES) - 1 : 0x1;
    a.rotMask = (1u << MO_BONES) - 1;
    for (int32_t k = 0; k < keys; ++k) {
        MOTIONFRAME f;
        f.root[1] = static_cast<int16_t>(height * 32);
        f.values = {0, f.root[1], 0};
        if (bind)
            for (int32_t b = 1; b < MO_BONES; ++b)
                for (int32_t c = 0; c < 3; ++c) f.values.push_back(static_cast<int16_t>(COLLIDFIXTURE_OFFSETS[b][c] * 32));
        for (int32_t b = 0; b < MO_BONES; ++b)
            for (int16_t q : {0, 0, 0, 16384}) f.values.push_back(q);
        a.frames.push_back(f);
    }
    return a;
}

inline int32_t &collidEventCount(int32_t id) {
    static int32_t counts[EVENTMGR_NUMEVENTS];
    return counts[id];
}
// Every word of the last payload of each recorded id.
inline std::vector<int32_t> &collidEventWords(int32_t id) {
    static std::vector<int32_t> words[EVENTMGR_NUMEVENTS];
    return words[id];
}
inline int32_t collidRecord(int32_t id, void *payload) {
    ++collidEventCount(id);
    std::vector<int32_t> &w = collidEventWords(id);
    w.clear();
    for (int32_t i = 0; payload && i + 4 <= EVENTMGR_payloadSize(id); i += 4) w.push_back(static_cast<int32_t *>(payload)[i / 4]);
    return 0;
}

class CollidTest : public MatchFixture {
protected:
    int32_t tallSequence = -1, lyingSequence = -1;

    bool startWorld() override {
        std::vector<MOTIONANIM> anims = DEMOMOTION_anims();
        for (MOTIONANIM &a : anims)
            if (a.name == "AAAAAA") a = COLLIDFIXTURE_still("AAAAAA", 36, 1, true);
        anims.push_back(COLLIDFIXTURE_still("TALL", 150, 17, false));
        anims.push_back(COLLIDFIXTURE_still("LYING", 12, 17, false));
        ANIMLIST list = DEMOANIMLIST_list();
        // Sequences stay in type order and keep their indices (the links
        // between them): the new one goes last, of the last type.
        const uint16_t last = static_cast<uint16_t>(list.typeCount - 1);
        list.seqs.push_back(ACTORFIXTURE_seq("TALL_STAND", last, {ACTORFIXTURE_entry("TALL", 0, 32)}));
        list.seqs.push_back(ACTORFIXTURE_seq("LYING_STILL", last, {ACTORFIXTURE_entry("LYING", 0, 32)}));
        // Only the game's own sequence names are looked up by name.
        tallSequence = static_cast<int32_t>(list.seqs.size()) - 2;
        lyingSequence = tallSequence + 1;
        return world.start(anims, list);
    }

    void SetUp() override {
        MatchFixture::SetUp();
        if (HasFatalFailure()) return;
        BALL_initMatch();
        VAR_setFloat("BODY_COLLISION_SCALING", 1.0f);
        EVENTMGR_purge();
        for (int32_t id : {97, 153, 154, 156}) EVENTMGR_registerEvent(id, 32, collidRecord);
        for (int32_t id : {142, 143, 144}) EVENTMGR_registerEvent(id, 4, collidRecord);
        for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) collidEventCount(id) = 0;
        clearSide(0);
        clearSide(1);
        GameTime.ticks = 1000;
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    // Lifts the player's whole body to a chest height of 150, or lays it
    // down at 12.
    static void pose(PLAYER *p, int32_t sequence) {
        _ACTOR_playSequence__X(p->actor, sequence, p->actor->facing, nullptr, nullptr, 2, 0, 0, nullptr, 0, 0);
        _ACTOR_update__X(p->actor, 1);
    }
    void lift(PLAYER *p) const { pose(p, tallSequence); }
    void layDown(PLAYER *p) const { pose(p, lyingSequence); }

    // The joint's whole-unit position in the player's current pose.
    static std::vector<int32_t> joint(PLAYER *p, int32_t bone) {
        static MOMATRIX skeleton[MO_BONES];
        _ACTOR_getSkeleton__X(p->actor, skeleton);
        return {skeleton[bone].t[0] >> 16, skeleton[bone].t[1] >> 16, skeleton[bone].t[2] >> 16};
    }

    // The ball moved this tick from `from` to `to` (whole units of its
    // lowest point), kicked `ticksAgo` ticks ago by kicker.
    static void ballPath(const std::vector<int32_t> &from, const std::vector<int32_t> &to, PLAYER *kicker = nullptr,
                         int32_t ticksAgo = 5) {
        for (int32_t i = 0; i < 3; ++i) {
            Ball.tickStartPos[i] = from[i] << 16;
            Ball.fixedPos[i] = to[i] << 16;
            Ball.pos[i] = to[i];
            Ball.vel[i] = (to[i] - from[i]) << 16;
        }
        Ball.speedXZ = roughhypot(Ball.vel[0], Ball.vel[2]);
        Ball.heading = intatan(Ball.vel[0], Ball.vel[2]) & 1023;
        Ball.lastKicker = kicker;
        Ball.motionCount = 3;
        Ball.forecast.startTick = static_cast<uint32_t>(GameTime.ticks - ticksAgo);
    }
};
