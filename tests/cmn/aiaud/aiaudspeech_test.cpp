// The commentary a viewer of a whole seeded match hears: a match of two
// 45-minute halves on the headless runner with the director listening, its
// speech finishing 150 ticks (2.5 seconds) after it started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "core/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/event/eventmgr.h"
#include "core/random.h"
#include "tests/support/commentary/cmtrunner.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"
#include "tools/lib/demospeech.h"

namespace {

constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;

// The phrases spoken in a whole match on a bank of the phrases given, with
// how often each was spoken.
std::map<uint32_t, int32_t> playMatch(uint32_t seed, const std::vector<cmt::BANKPHRASE> &phrases) {
    SIMRUNNER runner;
    runner.start(seed, DEMOCONFIG_sim(DEMOCONFIG_FULLHALVES));
    cmt::BANK bank;
    EXPECT_TRUE(cmt::buildBank(phrases, bank, cmt::writeUnder(runner.root())));
    gAudDbgOpt[AUDDBG_SPEECH] = 1;
    AUDSPC_init();
    AiAUDIO_purgeSystemResources();
    AiAUDIO_setSFXMix(0);
    AiAUDIO_allocSystemResources(nullptr);
    seedrandom(seed);
    AiAUDIO_init();
    std::map<uint32_t, int32_t> spoken;
    int32_t since = 0;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 600000) {
        runner.advance();
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        if (AUDSPC_speechCurrentlyPlaying() && ++since >= 150) {
            cmt::speechDone();
            since = 0;
        }
    }
    for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id)
        if (AiAudio.phrases.phraseRec[id].playCount) spoken[id] = AiAudio.phrases.phraseRec[id].playCount;
    AiAUDIO_purgeSystemResources();
    AUDSPC_purge();
    AUDSTRM_resetAll();
    return spoken;
}

// The ids in the demo's speech bank.
std::set<uint32_t> demoIds() {
    std::set<uint32_t> ids;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines()) ids.insert(line.id);
    return ids;
}

// Every phrase the rules pick over whole seeded matches, on a bank that
// holds every phrase id, and every cell of the score tables, has its line in
// the demo's bank.
TEST(CommentarySpeech, EveryPhraseTheRulesPickHasADemoLine) {
    const std::set<uint32_t> demo = demoIds();
    std::set<uint32_t> picked;
    for (const auto &row : AiAUDIOGEN_halfTimeScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_endOfGameScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_goalScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_goalScoreBTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_shootOutScoreTbl) picked.insert(std::begin(row), std::end(row));
    picked.erase(0);
    std::vector<cmt::BANKPHRASE> all;
    for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id) all.push_back({id, 1});
    for (uint32_t seed : {1000u, 8919u})
        for (const auto &[id, count] : playMatch(seed, all)) picked.insert(id);
    EXPECT_GT(picked.size(), 150u);
    for (uint32_t id : picked) EXPECT_TRUE(demo.count(id)) << "phrase " << id << " has no line in the demo's bank";
}

// A seeded match on the demo's bank, speech taking its time: how many
// distinct phrases a viewer hears, and how often the commonest comes.
TEST(CommentarySpeech, AWholeMatchSpeaksManyDistinctPhrases) {
    std::vector<cmt::BANKPHRASE> bank;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines())
        bank.push_back({line.id, static_cast<int32_t>(line.texts.size())});
    const std::map<uint32_t, int32_t> spoken = playMatch(1000, bank);
    int32_t total = 0, most = 0;
    uint32_t commonest = 0;
    for (const auto &[id, count] : spoken) {
        total += count;
        if (count > most) most = count, commonest = id;
    }
    std::printf("%zu distinct phrases in %d spoken; the commonest, %u, %d times (%.1f %%)\n", spoken.size(), total,
                commonest, most, total ? 100.0 * most / total : 0.0);
    EXPECT_GE(spoken.size(), 60u);
    EXPECT_GT(total, 300);
}

}  // namespace
