// The commentary a viewer of a whole seeded match hears: a match of two
// 45-minute halves on the headless runner with the director listening, its
// speech finishing 150 ticks (2.5 seconds) after it started, the two sides'
// names in the bank as the game has them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudname.h"
#include "cmn/src/aiaud/aiaudposs.h"
#include "core/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/random.h"
#include "tests/support/commentary/cmtrunner.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demospeech.h"

namespace {

constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;

// What a whole match said: each phrase with the times the director spoke
// it, and every clip queued on the speech stream by phrase (the lead-ins
// the playing rule puts before phrases included), and the player names.
struct HEARD {
    std::map<uint32_t, int32_t> spoken, queued;
    int32_t names = 0, clips = 0;
};

HEARD playMatch(uint32_t seed, const std::vector<cmt::BANKPHRASE> &phrases) {
    SIMRUNNER runner;
    runner.start(seed, DEMOCONFIG_sim(DEMOCONFIG_FULLHALVES));
    // Both squads' name clips, as the game's bank holds every player's.
    std::vector<uint32_t> names;
    for (const FETEAMINFO &side : FEteaminfo)
        for (const VZDBPLAYER *p : side.players)
            if (p && p->speechId) names.push_back(p->speechId);
    cmt::BANK bank;
    EXPECT_TRUE(cmt::buildBank(phrases, bank, cmt::writeUnder(runner.root()), names));
    gAudDbgOpt[AUDDBG_SPEECH] = 1;
    AUDSPC_init();
    AUDSPC_setUpSamples();
    AiAUDIO_purgeSystemResources();
    AiAUDIO_setSFXMix(0);
    AiAUDIO_allocSystemResources(nullptr);
    seedrandom(seed);
    AiAUDIO_init();
    HEARD heard;
    std::vector<cmt::QUEUED> before = cmt::speechQueue();
    int32_t since = 0;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 600000) {
        runner.advance();
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        // What joined the stream since the last tick (a stream that was cut
        // and refilled counts whole).
        const std::vector<cmt::QUEUED> now = cmt::speechQueue();
        size_t common = 0;
        if (now.size() >= before.size() && std::equal(before.begin(), before.end(), now.begin())) common = before.size();
        for (size_t i = common; i < now.size(); ++i) {
            ++heard.clips;
            if (now[i].offset < 0) {
                ++heard.names;
                continue;
            }
            const auto it = bank.byOffset.find(static_cast<uint32_t>(now[i].offset));
            if (it != bank.byOffset.end()) ++heard.queued[it->second.first];
        }
        if (AUDSPC_speechCurrentlyPlaying() && ++since >= 150) {
            cmt::speechDone();
            since = 0;
        }
        before = cmt::speechQueue();
    }
    for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id)
        if (AiAudio.phrases.phraseRec[id].playCount) heard.spoken[id] = AiAudio.phrases.phraseRec[id].playCount;
    AiAUDIO_purgeSystemResources();
    AUDSPC_purge();
    AUDSTRM_resetAll();
    return heard;
}

// The ids in the demo's speech bank, each once (a second line for an id
// would hide the first).
std::set<uint32_t> demoIds() {
    std::set<uint32_t> ids;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines())
        EXPECT_TRUE(ids.insert(line.id).second) << "phrase " << line.id << " has two lines";
    return ids;
}

// Every phrase the rules can pick has its line in the demo's bank: every
// cell of the score and league-form tables, the attribute remarks, the
// biography, team and rivalry lines of the demo database's players and
// teams, and every phrase the rules picked over whole seeded matches on a
// bank that holds every phrase id.
TEST(CommentarySpeech, EveryPhraseTheRulesPickHasADemoLine) {
    const std::set<uint32_t> demo = demoIds();
    std::set<uint32_t> picked;
    for (const auto &row : AiAUDIOGEN_halfTimeScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_endOfGameScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_goalScoreTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_goalScoreBTbl) picked.insert(std::begin(row), std::end(row));
    for (const auto &row : AiAUDIOGEN_shootOutScoreTbl) picked.insert(std::begin(row), std::end(row));
    picked.insert(std::begin(AiAUDIO_colourTeamPointsTbl), std::end(AiAUDIO_colourTeamPointsTbl));
    for (const AIAUDIOATTRIBUTE &r : AiAUDIO_attributeRemarks) picked.insert({r.first, r.followUp, 2405u});
    const DBWDATABASE db = DEMODB_database();
    std::set<uint32_t> players, teams;
    for (const DBWPLAYER &p : db.players) players.insert(p.id);
    for (const DBWTEAM &t : db.teams) teams.insert(t.id);
    for (const AIAUDIOBIO &b : s_playerBios)
        if (players.count(b.playerId)) picked.insert({b.kind0, b.kind2, b.kind1});
    for (const AIAUDIOTEAMSPEECH &t : AiAUDIO_teamSpeech)
        if (teams.count(t.teamId)) picked.insert(std::begin(t.phrase), std::end(t.phrase));
    for (const AIAUDIORIVALRY &r : s_rivalries)
        if (teams.count(r.teamA) && teams.count(r.teamB)) picked.insert(r.phrase);
    picked.erase(0);
    picked.erase(0xFFFF);
    std::vector<cmt::BANKPHRASE> all;
    for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id) all.push_back({id, 1});
    for (uint32_t seed : {1000u, 8919u})
        for (const auto &[id, count] : playMatch(seed, all).spoken) picked.insert(id);
    EXPECT_GT(picked.size(), 150u);
    for (uint32_t id : picked) EXPECT_TRUE(demo.count(id)) << "phrase " << id << " has no line in the demo's bank";
}

// A seeded match on the demo's bank, speech taking its time: how many
// distinct phrases a viewer hears and how often the commonest comes among
// all he hears (names and lead-ins counted).  The lead-in is left out of
// that bound: the rules put it before a phrase that follows another and
// always take its first variant.
TEST(CommentarySpeech, AWholeMatchSpeaksManyDistinctPhrases) {
    std::vector<cmt::BANKPHRASE> bank;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines())
        bank.push_back({line.id, static_cast<int32_t>(line.texts.size())});
    const HEARD heard = playMatch(1000, bank);
    int32_t spoken = 0;
    for (const auto &[id, count] : heard.spoken) spoken += count;
    std::map<uint32_t, int32_t> byId = heard.queued;
    int32_t most = 0;
    uint32_t commonest = 0;
    for (const auto &[id, count] : byId)
        if (id != AIAUDEVT_LEADIN && count > most) most = count, commonest = id;
    const int32_t leadIns = byId[AIAUDEVT_LEADIN];
    const double share = heard.clips ? 100.0 / heard.clips : 0.0;
    std::printf("%zu distinct phrases in %d spoken; %d clips heard: %d names, %d lead-ins (%.1f %%), the commonest "
                "phrase %u %d times (%.1f %%)\n",
                heard.spoken.size(), spoken, heard.clips, heard.names, leadIns, share * leadIns, commonest, most,
                share * most);
    EXPECT_GE(heard.spoken.size(), 60u);
    EXPECT_GT(spoken, 300);
    EXPECT_GT(heard.names, 0);
    EXPECT_LE(10 * most, heard.clips) << "phrase " << commonest;
}

}  // namespace
