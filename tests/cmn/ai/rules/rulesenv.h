// Test support for the rules: the match records fixture with the rules
// subscribed, an event recorder subscribed to every id ahead of them (so the
// ids come in the order they were sent, outer before nested), and a tick
// that runs the rules' control alone.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/ai/matchfixture.h"

namespace rulesenv {

// The ids recorded, the audio requests, and the words of the last payload
// of the ids whose records the tests read.
inline std::vector<int32_t> sent;
inline std::vector<EVENTAUDIO> audio;
inline std::map<int32_t, std::array<uintptr_t, 17>> payloads;

// The declared size of the payload of the ids whose records the tests
// read (the listeners' declarations), 0 for the others.
inline int32_t keptBytes(int32_t id) {
    switch (id) {
    case 12: return 4;
    case 130: return 68;
    case 147:
    case 148:
    case 150:
    case 152: return 32;
    default: return 0;
    }
}

inline int32_t record(int32_t id, void *payload) {
    if (id == EVENTMGR_AUDIOEVENT) {
        audio.push_back(*static_cast<const EVENTAUDIO *>(payload));
        return 0;
    }
    sent.push_back(id);
    if (payload && keptBytes(id)) {
        std::array<uintptr_t, 17> words{};
        std::memcpy(words.data(), payload, static_cast<size_t>(keptBytes(id)));
        payloads[id] = words;
    }
    return 0;
}

// Subscribes the recorder to every id, then the rules.
inline void subscribe() {
    EVENTMGR_purge();
    sent.clear();
    audio.clear();
    payloads.clear();
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) EVENTMGR_registerEvent(id, keptBytes(id), record);
    RULES_registerEvents();
}

inline int32_t count(int32_t id) {
    int32_t n = 0;
    for (int32_t s : sent) n += s == id;
    return n;
}

inline bool wasSent(int32_t id) { return count(id) != 0; }

}  // namespace rulesenv

class RulesFixture : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        rulesenv::subscribe();
        REFEREE_init();
        REFEREE_reset();
        RULES_init();
        Fault = FAULT{};
        Referee.pendingKind = RULESPENDING_RESTARTNEXT;
        Ball.radius = 11;
        CONMAN_replay[0] = CONMAN_replay[1] = CONMANQUEUE{};
        Ball.forecast.goalOffset = Ball.forecast.firstOutOffset = -1;
        GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
        OPTIONS_setBookings(options, 1);
        OPTIONS_setOffsides(options, 1);
        Game.state = GAMESTATE_INPLAY;
        CALLLOG_clear();
    }

    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    // n simulation ticks of the rules alone.
    static void tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            GameTime.frameTicks = 1;
            ++GameTime.ticks;
            RULES_control();
        }
    }

    static int32_t indexOf(const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; }
    static PLAYER *byIndex(int32_t i) { return i < 0 ? nullptr : &MEM_Players[i]; }

    // The ball at rest at (x, y, z), out of play there.
    static void ballOutAt(int32_t x, int32_t y, int32_t z, bool inGoal) {
        const int32_t at[3] = {x, y, z};
        std::memcpy(Ball.pos, at, sizeof at);
        std::memcpy(Ball.outPos, at, sizeof at);
        Ball.flags = BALLFLAG_OUT | (inGoal ? BALLFLAG_GOAL : 0);
    }

    static void ballOut() { EVENTMGR_sendEvent(80, nullptr); }
};
