#include "cmn/src/be/beevents.h"

#include <algorithm>
#include <utility>

#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mo/mostream.h"
#include "tests/cmn/be/fixture.h"

namespace {

using Subscriptions = std::vector<std::pair<int32_t, EVENTHANDLER>>;

Subscriptions snapshot() {
    Subscriptions out;
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id)
        for (EVENTHANDLER h : EVENTMGR_table[id].handlers)
            if (h) out.emplace_back(id, h);
    return out;
}

// The modules that subscribe at program start and match entry, in order.
void startProgramAndMatch() {
    CONTEXTMGR_init();
    EVENTMGR_init();
    BESIM_startGame(0);
}

TEST_F(MatchShell, EverySubscriptionMatchesTheCatalogue) {
    // What each module subscribes on its own, with the table to itself.
    void (*const modules[])() = {CONTEXTMGR_init,       AiAUDIO_registerEvents, CONMAN_registerEvents,
                                 LINESMAN_registerEvents, RULES_registerEvents, MOSTREAM_registerEvents,
                                 AUDOOP_init};
    Subscriptions alone;
    for (auto module : modules) {
        EVENTMGR_purge();
        module();
        for (const auto &s : snapshot()) alone.push_back(s);
    }

    EVENTMGR_purge();
    startProgramAndMatch();
    const Subscriptions together = snapshot();
    ASSERT_FALSE(together.empty());

    // A subscription refused for a full id would be missing here.
    for (const auto &[id, handler] : alone) {
        bool found = false;
        for (const auto &t : together) found |= t.first == id && t.second == handler;
        EXPECT_TRUE(found) << "subscription to id " << id << " lost";
    }
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) {
        if (!EVENTMGR_table[id].handlers[0]) continue;
        EXPECT_EQ(EVENTMGR_table[id].id, id);
        EXPECT_EQ(EVENTMGR_table[id].size, BEEVENTS_payloadBytes[id]) << "id " << id;
    }
    // Handlers of one id run in subscription order: the context manager first.
    EXPECT_EQ(EVENTMGR_table[EV_FOUL].handlers[0], CONTEXTMGR_poiEventHandler);
}

TEST_F(MatchShell, CatalogueFitsTheEventTable) {
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) EXPECT_LE(BEEVENTS_payloadBytes[id], EVENTMGR_MAXPAYLOAD);
    EXPECT_EQ(BEEVENTS_payloadBytes[EV_AUDIO_SPEECH], sizeof(EVENTAUDIO));
    EXPECT_EQ(EV_AUDIO_SPEECH, EVENTMGR_AUDIOEVENT);
}

}  // namespace
