// The commentary only presents the match: a whole headless match plays the
// same, digest for digest and with the same performance totals, whatever the
// core generator's seed and with the commentary silenced, while the director
// hears every event and its generators speak on a speech bank of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "core/random.h"
#include "core/calllog.h"
#include "cmn/src/event/conman.h"
#include "tests/cmn/aiaud/openfixture.h"
#include "tests/support/commentary/cmtrunner.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"

namespace {

constexpr uint32_t SEED = 20260101;
constexpr int32_t TICKS = 1500;

struct PLAYED {
    std::vector<uint64_t> digests;
    std::vector<int32_t> performance;  // every player's attack and defence points
    int32_t phrasesSpoken = 0;
};

// Calls of the generators' old recorders (none may remain).
int32_t s_recorderCalls = 0;
void watchRecorders(const char *entry) {
    static const char *const names[] = {"AiAUDIOGEN_startKick", "AiAUDIOGEN_playerPass", "AiAUDIOGEN_updatePossession",
                                        "AiAUDIOGEN_tackleNoFoul", "AiAUDIOGEN_hitPost", "AiAUDIOGEN_hitCrossbar",
                                        "AiAUDIOGEN_ballHitPlayer", "RODERA_"};
    for (const char *n : names)
        if (std::strncmp(entry, n, std::strlen(n)) == 0) ++s_recorderCalls;
}

PLAYED play(uint32_t coreSeed, int32_t mix) {
    PLAYED out;
    SIMRUNNER runner;
    runner.start(SEED, DEMOCONFIG_sim(DEMOCONFIG_DEMOHALVES, INIBUILDER().key("SUPER_SOAK", 1).text()));
    // A bank of the phrases the handlers speak themselves, on the runner's data root.
    cmt::BANK bank;
    const bool built = cmt::buildBank(opentest::openPhrases(), bank, cmt::writeUnder(runner.root()));
    EXPECT_TRUE(built);
    gAudDbgOpt[AUDDBG_SPEECH] = 1;
    AUDSPC_init();
    AiAUDIO_purgeSystemResources();
    AiAUDIO_setSFXMix(mix);
    AiAUDIO_allocSystemResources(nullptr);
    seedrandom(coreSeed);
    AiAUDIO_init();
    CALLLOG_setEcho(watchRecorders);
    for (int32_t t = 0; t < TICKS; ++t) {
        // The simulation's own speech requests, which only the director
        // hears: the offside call and a dribbler's skill move.
        if (t % 200 == 100) EVENTMGR_sendAudio(37, 0, 0);
        if (t % 200 == 150 && Ball.possessor)
            EVENTMGR_sendAudio(14, static_cast<int32_t>(reinterpret_cast<uintptr_t>(Ball.possessor)), 0);
        out.digests.push_back(runner.tick());
        cmt::speechDone();  // the speech finishes at once, so the next phrase may come
    }
    CALLLOG_setEcho(nullptr);
    for (const AIAUDPHRASEREC &r : AiAudio.phrases.phraseRec) out.phrasesSpoken += r.playCount;
    for (const auto &side : ConMan.perf)
        for (const CONMANPERF &p : side) out.performance.insert(out.performance.end(), {p.attack, p.defence});
    AiAUDIO_purgeSystemResources();
    AUDSPC_purge();
    AUDSTRM_resetAll();
    return out;
}

TEST(CommentaryMatch, DigestsDoNotDependOnTheCommentary) {
    const PLAYED a = play(1, 0), b = play(977, 0), off = play(1, 1);
    ASSERT_EQ(a.digests.size(), static_cast<size_t>(TICKS));
    for (int32_t t = 0; t < TICKS; ++t) {
        ASSERT_EQ(a.digests[t], b.digests[t]) << "tick " << t << ": another core seed";
        ASSERT_EQ(a.digests[t], off.digests[t]) << "tick " << t << ": commentary off";
    }
    EXPECT_EQ(a.performance, off.performance) << "the context manager's totals do not hear the sound";
    EXPECT_EQ(a.performance, b.performance);
    EXPECT_EQ(s_recorderCalls, 0);
    EXPECT_EQ(off.phrasesSpoken, 0);
    EXPECT_GT(a.phrasesSpoken, 0);
    EXPECT_GT(b.phrasesSpoken, 0);
}

}  // namespace
