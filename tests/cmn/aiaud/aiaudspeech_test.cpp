// The commentary a viewer of a whole seeded match hears: a match of two
// 45-minute halves on the headless runner with the director listening, its
// speech finishing 150 ticks (2.5 seconds) after it started, the two sides'
// names in the bank as the game has them, and at every throw-in the
// stoppage colour that the presentation's throw-in sequence speaks; and the
// lines only league and cup matches reach.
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
#include "cmn/src/aiaud/aiaudend.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudfull.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudname.h"
#include "cmn/src/aiaud/aiaudposs.h"
#include "cmn/src/aiaud/aiaudrod.h"
#include "cmn/src/aiaud/aiaudstake.h"
#include "core/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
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

// The competition a match belongs to, as the commentary reads it from the
// options, the season and the two sides' competition records.
enum STAGE { FRIENDLY, LEAGUE, CUPTIE };

// A league match late in a season (the home side second of twelve and able
// to finish first, the away side near the drop, both with a season behind
// them), or the second leg of a knock-out cup tie that the away side leads
// 2-1 from the first.  A friendly keeps the options as the runner set them.
void setStage(STAGE stage) {
    if (stage == FRIENDLY) return;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    o->DerivedPlayMode = 5;
    o->DerivedSeasonMode = static_cast<int8_t>(stage == CUPTIE ? 2 : 0);
    o->InternalPreFabCup = 1;
    o->InternalPreFabLeague = 0;
    o->InternalRoundType = static_cast<int8_t>(stage == CUPTIE ? 5 : 0);
    o->InternalLeg = static_cast<int8_t>(stage == CUPTIE ? 1 : 0);
    o->InternalNumRelegated = 3;
    o->InternalTeamsToGoThrough = 2;
    gSeason.gameMode = stage == LEAGUE ? 3 : TMMODE_DUTCH;
    gSeason.year = 1;
    for (int32_t side = 0; side < 2; ++side) {
        FETEAMINFO &t = FEteaminfo[side];
        const bool league = stage == LEAGUE;
        t.tablePosition = league ? (side == 0 ? 2 : 10) : 0;
        t.gamesPlayed = league ? 18 : 0;
        t.totalGames = league ? 22 : 0;
        t.groupTeamCount = league ? 12 : 0;
        t.pointsLastFive = league ? (side == 0 ? 12 : 2) : 0;
        const int32_t home[6] = {1, 3, 2, 0, 2, 1}, away[6] = {9, 11, 10, 7, 10, 8};
        for (int32_t k = 0; k < 6; ++k) t.possiblePosition[k] = league ? (side == 0 ? home[k] : away[k]) : 0;
        t.firstLegGoals = stage == CUPTIE ? (side == 0 ? 1 : 2) : 0;
        // Last season's honours: the home side the league champion, the away
        // side a cup and continental cup winner.
        t.statusFlags = league ? static_cast<int32_t>(FETI_HISTORYFIRST << (side == 0 ? 4 : 2)) : 0;
    }
}

// The speech system on the bank just written, the sound effects silent.
void startSpeech() {
    gAudDbgOpt[AUDDBG_SPEECH] = 1;
    AUDSPC_init();
    AUDSPC_setUpSamples();
    AiAUDIO_purgeSystemResources();
    AiAUDIO_setSFXMix(0);
    AiAUDIO_allocSystemResources(nullptr);
}

HEARD playMatch(uint32_t seed, const std::vector<cmt::BANKPHRASE> &phrases, STAGE stage = FRIENDLY) {
    SIMRUNNER runner;
    runner.start(seed, DEMOCONFIG_sim(DEMOCONFIG_FULLHALVES));
    // What a competition match changes goes back as it was after it.
    const GAMEOPTIONS options = *OPTIONS_getCurrActiveOptions();
    const int32_t mode = gSeason.gameMode, year = gSeason.year;
    const FETEAMINFO sides[2] = {FEteaminfo[0], FEteaminfo[1]};
    setStage(stage);
    // Both squads' name clips, as the game's bank holds every player's.
    std::vector<uint32_t> names;
    for (const FETEAMINFO &side : FEteaminfo)
        for (const VZDBPLAYER *p : side.players)
            if (p && p->speechId) names.push_back(p->speechId);
    cmt::BANK bank;
    EXPECT_TRUE(cmt::buildBank(phrases, bank, cmt::writeUnder(runner.root()), names));
    startSpeech();
    seedrandom(seed);
    AiAUDIO_init();
    HEARD heard;
    std::vector<cmt::QUEUED> before = cmt::speechQueue();
    int32_t since = 0;
    int32_t lastState = Game.state;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 600000) {
        runner.advance();
        if (Game.state == GAMESTATE_THROWIN && lastState != GAMESTATE_THROWIN) {
            uint32_t colour[RODERA_SLOTS];
            PLAYER *about = nullptr;
            uint32_t fact = RODERA_NOID;
            if (RODERA_outOfBoundsFlow(&about, &fact, colour)) AiAUDIO_playRoderaSpeech(colour);
        }
        lastState = Game.state;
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
    *OPTIONS_getCurrActiveOptions() = options;
    gSeason.gameMode = mode, gSeason.year = year;
    FEteaminfo[0] = sides[0], FEteaminfo[1] = sides[1];
    return heard;
}

// What the competition-stakes colour of a save, a goal and a shot against
// the woodwork picks over many competition states: league tables of twelve
// with every final position, cup groups, the legs of knock-out ties, each
// score up to 3-3 (the bank holds every phrase id).
std::set<uint32_t> stakesLines() {
    std::set<uint32_t> picked;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    seedrandom(7);
    for (int32_t i = 0; i < 40000; ++i) {
        const uint32_t r = static_cast<uint32_t>(random());
        const int32_t kind = static_cast<int32_t>(r % 3);  // league, cup group, knock-out
        o->DerivedPlayMode = 5;
        o->DerivedSeasonMode = static_cast<int8_t>(kind == 0 ? 0 : 2);
        o->InternalPreFabCup = 1;
        o->InternalPreFabLeague = 0;
        o->InternalRoundType = static_cast<int8_t>(kind == 1 ? 1 + (r >> 2) % 3 : kind == 2 ? 5 : 0);
        o->InternalLeg = static_cast<int8_t>((r >> 4) % 3);
        o->InternalTeamsToGoThrough = static_cast<int8_t>(1 + (r >> 6) % 3);
        o->InternalNumRelegated = 3;
        AIstats.goals[0] = static_cast<int32_t>((r >> 8) % 4);
        AIstats.goals[1] = static_cast<int32_t>((r >> 10) % 4);
        GameTime.periodIndex = static_cast<int32_t>((r >> 12) % 2);
        GameTime.periodType = GameTime.periodIndex;
        FETEAMINFO &t = FEteaminfo[0];
        for (int32_t &v : t.possiblePosition) v = static_cast<int32_t>(random() % 12);
        t.tablePosition = static_cast<int32_t>(1 + random() % 12);
        t.groupTeamCount = kind == 1 ? 4 : 12;
        t.firstLegGoals = static_cast<int32_t>(random() % 3);
        FEteaminfo[1].firstLegGoals = static_cast<int32_t>(random() % 3);
        AiAUDIOEVT_initEventLists();
        AiAUDIO_stakesSaveColour(0);
        AiAUDIO_stakesWoodworkColour(0);
        const AIAUDIOPHRASES &p = AiAudio.phrases;
        picked.insert(p.phraseList[4], p.phraseList[4] + p.phraseListCount[4]);
        AiAUDIOEVT_initEventLists();
        AiAudio.goalPhraseB = AIAUDEVT_NOPHRASE;
        AiAUDIO_stakesGoalColour(0);
        picked.insert(AiAudio.goalPhraseB);
    }
    picked.erase(AIAUDEVT_NOPHRASE);
    return picked;
}

// What the pre-match introduction composes in each kind of match: the
// friendly, the attract mode, tournament rounds, and a season's first,
// early, middle, late and last games, each with several random choices.
std::set<uint32_t> introLines() {
    std::set<uint32_t> picked;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    struct WHEN {
        int32_t mode, round, played, total;
    } whens[] = {{TMMODE_FRIENDLY, 0, 0, 0},  {TMMODE_ATTRACT, 0, 0, 0},  {TMMODE_DUTCH, 6, 0, 0},
                 {TMMODE_DUTCH, 7, 0, 0},     {TMMODE_DUTCH, 8, 0, 0},    {3, 0, 0, 22},
                 {3, 0, 3, 22},               {3, 0, 10, 22},             {3, 0, 18, 22},
                 {3, 0, 21, 22},              {TMMODE_CLUBCHAMP, 0, 5, 22}};
    for (const WHEN &w : whens) {
        gSeason.gameMode = w.mode;
        o->InternalRoundType = static_cast<int8_t>(w.round);
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            seedrandom(seed);
            gSeason.year = static_cast<int32_t>(seed % 2);
            o->InternalLeg = static_cast<int8_t>(seed % 3);
            for (int32_t side = 0; side < 2; ++side) {
                FETEAMINFO &t = FEteaminfo[side];
                t.gamesPlayed = w.played;
                t.totalGames = w.total;
                t.groupTeamCount = 12;
                t.tablePosition = static_cast<int32_t>(1 + random() % 12);
                t.pointsLastFive = static_cast<int32_t>(random() % 16);
                t.suspendedCount = static_cast<int32_t>(random() % 3);
                t.injuredCount = static_cast<int32_t>(random() % 3);
                for (int32_t &v : t.possiblePosition) v = static_cast<int32_t>(random() % 12);
                t.statusFlags = static_cast<int32_t>(random() & (uint32_t{FETI_HISTORYMASK} | FETEAMINFO_RIVALRY));
            }
            uint32_t slots[RODERA_SLOTS], fact = RODERA_NOID;
            if (RODERA_introFlow(&fact, slots)) picked.insert(slots, slots + RODERA_SLOTS);
        }
    }
    picked.erase(AIAUDEVT_NONE);
    return picked;
}

// What the half-time, full-time, extra-time, shoot-out and forfeit
// commentary says over many competition states: friendlies, leagues, cup
// groups and knock-out ties, their legs and rounds, scores up to 3-3 and
// every final table position (the bank holds every phrase id).
std::set<uint32_t> resultLines() {
    std::set<uint32_t> picked;
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const GAMEOPTIONS start = *o;
    static void (*const speakers[])() = {AiAUDIOGEN_halfTime, AiAUDIOGEN_fullTimeOver, AiAUDIOGEN_extraTimeGoal,
                                         AiAUDIOGEN_shootoutOver, AiAUDIOGEN_forfeit};
    seedrandom(11);
    for (int32_t i = 0; i < 6000; ++i) {
        const uint32_t r = static_cast<uint32_t>(random());
        const int32_t kind = static_cast<int32_t>(r % 4);  // friendly, league, cup group, knock-out
        *o = start;
        o->DerivedPlayMode = static_cast<int8_t>(kind == 0 ? start.DerivedPlayMode : 5);
        o->DerivedSeasonMode = static_cast<int8_t>(kind == 1 ? 0 : 2);
        o->InternalPreFabCup = 1;
        o->InternalPreFabLeague = 0;
        o->InternalRoundType = static_cast<int8_t>(kind == 2 ? 1 + (r >> 2) % 3 : kind == 3 ? 4 + (r >> 2) % 5 : 0);
        o->InternalLeg = static_cast<int8_t>((r >> 5) % 4);
        o->InternalTeamsToGoThrough = static_cast<int8_t>(1 + (r >> 7) % 3);
        o->InternalNumRelegated = 3;
        gSeason.gameMode = kind == 0 ? TMMODE_FRIENDLY : kind == 1 ? 3 : TMMODE_DUTCH;
        gSeason.year = static_cast<int32_t>((r >> 9) % 2);
        AiAUDIO_init();
        AIstats.goals[0] = static_cast<int32_t>((r >> 10) % 4);
        AIstats.goals[1] = static_cast<int32_t>((r >> 12) % 4);
        GameTime.periodIndex = static_cast<int32_t>((r >> 14) % 5);
        GameTime.periodType = GameTime.periodIndex;
        for (int32_t side = 0; side < 2; ++side) {
            FETEAMINFO &t = FEteaminfo[side];
            for (int32_t &v : t.possiblePosition) v = static_cast<int32_t>(random() % 12);
            t.tablePosition = static_cast<int32_t>(1 + random() % 12);
            t.groupTeamCount = kind == 2 ? 4 : 12;
            t.totalGames = kind == 2 ? 6 : 22;
            t.gamesPlayed = static_cast<int32_t>(random() % t.totalGames);
            t.firstLegGoals = static_cast<int32_t>(random() % 3);
            t.pointsLastFive = static_cast<int32_t>(random() % 16);
            for (int32_t &c : t.championStatus) c = (random() & 1) ? 0 : -1;
            t.statusFlags = static_cast<int32_t>(random() & uint32_t{FETI_HISTORYMASK});
        }
        speakers[(r >> 17) % 5]();
        AiAUDIOEVT_pickEvents(0);
        for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id)
            if (AiAudio.phrases.phraseRec[id].playCount) picked.insert(id);
        cmt::speechDone();
    }
    *o = start;
    return picked;
}

// The ids in the demo's speech bank, each once (a second line for an id
// would hide the first).
std::set<uint32_t> demoIds() {
    std::set<uint32_t> ids;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines())
        EXPECT_TRUE(ids.insert(line.id).second) << "phrase " << line.id << " has two lines";
    return ids;
}

// A bank that holds every phrase id.
std::vector<cmt::BANKPHRASE> everyPhrase() {
    std::vector<cmt::BANKPHRASE> all;
    for (uint32_t id = 0; id < AIAUDEVT_SPOKEN; ++id) all.push_back({id, 1});
    return all;
}

// Every phrase the rules can pick outside a match has its line in the demo's
// bank: every cell of the score and league-form tables, the attribute
// remarks, the biography, team and rivalry lines of the demo database's
// players and teams, the competition-stakes lines, the pre-match
// introductions and the result lines of every kind of match (on a bank
// that holds every phrase id).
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
    {
        cmt::BANK bank;
        SIMRUNNER runner;
        runner.start(1000, DEMOCONFIG_sim(DEMOCONFIG_FULLHALVES));
        ASSERT_TRUE(cmt::buildBank(everyPhrase(), bank, cmt::writeUnder(runner.root())));
        startSpeech();
        AiAUDIO_init();
        const GAMEOPTIONS options = *OPTIONS_getCurrActiveOptions();
        const int32_t mode = gSeason.gameMode, year = gSeason.year;
        const FETEAMINFO sides[2] = {FEteaminfo[0], FEteaminfo[1]};
        for (uint32_t id : stakesLines()) picked.insert(id);
        for (uint32_t id : introLines()) picked.insert(id);
        for (uint32_t id : resultLines()) picked.insert(id);
        *OPTIONS_getCurrActiveOptions() = options;
        FEteaminfo[0] = sides[0], FEteaminfo[1] = sides[1];
        gSeason.gameMode = mode, gSeason.year = year;
        AiAUDIO_purgeSystemResources();
        AUDSPC_purge();
        AUDSTRM_resetAll();
    }
    EXPECT_GT(picked.size(), 150u);
    for (uint32_t id : picked) EXPECT_TRUE(demo.count(id)) << "phrase " << id << " has no line in the demo's bank";
}

// Every phrase the rules pick over a whole seeded match has its line in the
// demo's bank: friendlies, a league match and a cup tie's second leg, each
// on a bank that holds every phrase id.  A match each, so that they run
// side by side.
struct MATCHCASE {
    uint32_t seed;
    STAGE stage;
};
constexpr MATCHCASE kMatchCases[] = {{1000u, FRIENDLY}, {8919u, FRIENDLY}, {1000u, LEAGUE}, {8919u, CUPTIE}};

class CommentarySpeechMatch : public ::testing::TestWithParam<int32_t> {};

TEST_P(CommentarySpeechMatch, EveryPhraseAMatchPicksHasADemoLine) {
    const MATCHCASE &match = kMatchCases[GetParam()];
    const std::set<uint32_t> demo = demoIds();
    const HEARD heard = playMatch(match.seed, everyPhrase(), match.stage);
    EXPECT_GT(heard.spoken.size(), 50u);
    for (const auto &[id, count] : heard.spoken)
        EXPECT_TRUE(demo.count(id)) << "phrase " << id << " has no line in the demo's bank";
}

// Cases by index into kMatchCases, one a line for the test list.
INSTANTIATE_TEST_SUITE_P(Matches, CommentarySpeechMatch, ::testing::Values(0, 1, 2, 3));
static_assert(std::size(kMatchCases) == 4, "one case a match");

// A seeded match on the demo's bank, speech taking its time: how many
// distinct phrases a viewer hears and how often the commonest comes among
// all he hears (names and lead-ins counted).  The lead-in is left out of
// that bound: the rules put it before a phrase that follows another and
// always take its first variant.  Here it comes more often than in the
// game: without the sound server the speech stream reports no time left
// on the clip it holds, so a phrase asked for while a clip plays is never
// refused for cutting in early, and gets its lead-in.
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
