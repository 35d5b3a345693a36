#include "cmn/src/aiaud/aiaudrod.h"

#include <set>

#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::Open;

constexpr uint32_t NONE = AIAUDEVT_NONE;

// Home team 245, away team 229 (both with team lines).
class Colour : public Open {
protected:
    VZDBTEAM home{}, away{};
    void SetUp() override {
        Open::SetUp();
        sides();
        gSeason.gameMode = TMMODE_FRIENDLY;
        gSeason.year = 0;
    }
    void TearDown() override {
        gSeason.gameMode = 0;
        Open::TearDown();
    }
    void sides() {
        home.teamId = 245;
        away.teamId = 229;
        FEteaminfo[0].team = &home;
        FEteaminfo[1].team = &away;
        // The injury counts differ, so the injury fact is always there.
        FEteaminfo[1].injuredCount = 1;
    }
    // The bank without some phrases.
    void bankWithout(const std::set<uint32_t> &missing) {
        std::vector<cmt::BANKPHRASE> phrases;
        for (const cmt::BANKPHRASE &b : opentest::openPhrases())
            if (!missing.count(b.id)) phrases.push_back(b);
        AUDSPC_purge();
        ASSERT_TRUE(cmt::buildBank(phrases, bank, [](const std::string &n, const std::vector<uint8_t> &d) {
            audtest::writeFile(n, d);
        }));
        AUDSPC_init();
    }
    struct PIECE {
        int32_t ok;
        uint32_t id;
        std::vector<uint32_t> slots;
    };
    static PIECE intro(uint32_t seed) {
        seedrandom(seed);
        PIECE p{0, RODERA_NOID, std::vector<uint32_t>(RODERA_SLOTS, 0)};
        p.ok = RODERA_introFlow(&p.id, p.slots.data());
        return p;
    }
};

TEST_F(Colour, IntroByHighLevelMode) {
    // A friendly: the stadium line (60 %) or the friendly line, the matchup
    // bridge, the team lines and one colour fact, then 2705.
    std::set<uint32_t> mains;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const PIECE p = intro(seed);
        ASSERT_EQ(p.ok, 1) << seed;
        mains.insert(p.slots[0]);
        EXPECT_EQ(p.slots[1], 2344u);
        EXPECT_EQ(p.slots[2], 782u);
        EXPECT_EQ(p.slots[3], 887u);
        EXPECT_EQ(p.slots[5], 909u);
        EXPECT_NE(p.slots[4], NONE);
        EXPECT_NE(p.slots[6], NONE);
        EXPECT_EQ(p.slots[7], 2705u);
        EXPECT_TRUE(p.id == 16 || p.id == 17) << p.id;
    }
    EXPECT_EQ(mains, (std::set<uint32_t>{2384, 2349}));
    // The attract mode and the world-tour class compose like a friendly;
    // the club championship outside a cup tie like a season.
    for (const int32_t mode : {TMMODE_ATTRACT, TMMODE_WORLD, TMMODE_CLUBCHAMP}) {
        SCOPED_TRACE(mode);
        gSeason.gameMode = mode;
        const PIECE m = intro(5);
        EXPECT_EQ(m.ok, 1);
        EXPECT_EQ(m.slots[1], 2344u);
        if (mode == TMMODE_CLUBCHAMP) { EXPECT_EQ(m.slots[0], 2348u) << "the season's first game"; }
    }
    // A tournament round: its main line and bridge, the round's fact.
    gSeason.gameMode = TMMODE_DUTCH;
    OPTIONS_getCurrActiveOptions()->InternalRoundType = 6;
    PIECE p = intro(1);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(p.slots, (std::vector<uint32_t>{2362, 2343, NONE, NONE, 694, NONE, NONE, 2705}));
    EXPECT_EQ(p.id, 22u);
    // Another round type: no tournament fact, no id written.
    OPTIONS_getCurrActiveOptions()->InternalRoundType = 2;
    p = intro(1);
    EXPECT_EQ(p.ok, 0);
    EXPECT_EQ(p.slots, std::vector<uint32_t>(RODERA_SLOTS, NONE));
    EXPECT_EQ(p.id, RODERA_NOID) << "the caller's no-pop-up value stays";
    // A season's first game: the first-game line and facts.
    OPTIONS_getCurrActiveOptions()->InternalRoundType = 0;
    gSeason.gameMode = 3;
    p = intro(2);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(p.slots[0], 2348u);
    EXPECT_EQ(p.slots[1], 2344u);
    // The season's last match: the last-match fact directly.
    FEteaminfo[0].gamesPlayed = FEteaminfo[1].gamesPlayed = 29;
    FEteaminfo[0].totalGames = 30;
    FEteaminfo[0].groupTeamCount = 16;
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t &v : FEteaminfo[s].possiblePosition) v = 9;
    FEteaminfo[0].possiblePosition[FETI_BESTIFONELOST] = 0;
    FEteaminfo[1].possiblePosition[FETI_BESTIFALLWON] = 0;
    p = intro(3);
    EXPECT_EQ(p.ok, 1);
    EXPECT_EQ(p.slots[4], 837u);
    EXPECT_EQ(p.slots[6], 833u);
    EXPECT_EQ(p.id, 19u);
}

TEST_F(Colour, MissingRecordings) {
    // The stadium line without a recording: the friendly line instead.
    bankWithout({2384});
    for (uint32_t seed = 1; seed <= 6; ++seed) EXPECT_EQ(intro(seed).slots[0], 2349u);
    // No main line at all: nothing, even with bridge and colour lines.
    bankWithout({2384, 2349, 2354});
    const PIECE p = intro(1);
    EXPECT_EQ(p.ok, 0);
    EXPECT_EQ(p.slots, std::vector<uint32_t>(RODERA_SLOTS, NONE));
    // An unknown team has no team line: the colour fails.
    bankWithout({});
    home.teamId = 7777;
    EXPECT_EQ(intro(1).ok, 0);
}

TEST_F(Colour, SegmentFacts) {
    uint32_t id = RODERA_NOID;
    uint32_t s[RODERA_SLOTS];
    // Points from the last five: 14 has no line, so the segment fails.
    FEteaminfo[0].pointsLastFive = 12;
    FEteaminfo[1].pointsLastFive = 14;
    EXPECT_EQ(RODERA_playIntro_Colour_PointsFromLastFive(&id, s, 0), 0);
    FEteaminfo[1].pointsLastFive = 15;
    EXPECT_EQ(RODERA_playIntro_Colour_PointsFromLastFive(&id, s, 0), 1);
    EXPECT_EQ(std::vector<uint32_t>({s[4], s[6]}), std::vector<uint32_t>({855, 857}));
    // The same counts on both sides: refused unless forced.
    EXPECT_EQ(RODERA_playIntro_Colour_Suspended(&id, s, 0), 0);
    EXPECT_EQ(RODERA_playIntro_Colour_Suspended(&id, s, 1), 1);
    EXPECT_EQ(s[4], 866u);
    FEteaminfo[1].injuredCount = 10;
    EXPECT_EQ(RODERA_playIntro_Colour_Injured(&id, s, 0), 1);
    EXPECT_EQ(std::vector<uint32_t>({s[4], s[6]}), std::vector<uint32_t>({819, 821}));
    // A rivalry without its own row: 744.
    FEteaminfo[0].statusFlags = FETEAMINFO_RIVALRY;
    EXPECT_EQ(RODERA_playIntro_Colour_Rivalry(&id, s, 0), 1);
    EXPECT_EQ(s[4], 744u);
    EXPECT_EQ(id, 21u);
    // Last year's record: a season flag, else the last-season position.
    FEteaminfo[0].statusFlags = 1 << 15;
    CHOREO_getPopup()->block[1].leagueRank = 7;
    EXPECT_EQ(RODERA_playIntro_Colour_LastYearsRecord(&id, s, 0), 1);
    EXPECT_EQ(std::vector<uint32_t>({s[4], s[6]}), std::vector<uint32_t>({845, 843}));
    CHOREO_getPopup()->block[1].leagueRank = 0;
}

TEST_F(Colour, GenericAndMixedStopNesting) {
    // With no team lines every colour fails; the generic and mixed
    // segments, which may call each other, always come back (nesting is
    // bounded) and leave a 16 or 17 id.
    home.teamId = 7777;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        seedrandom(seed);
        uint32_t id = RODERA_NOID, s[RODERA_SLOTS];
        EXPECT_EQ(RODERA_playIntro_Colour_Generic(&id, s, 0), 0);
        EXPECT_TRUE(id == 16 || id == 17);
    }
}

TEST_F(Colour, StoppageHistoryOfFour) {
    // One candidate with a goal, good passing and season games: at most four
    // facts about him a match, never the same twice.
    static uint8_t ratings[13] = {};
    ratings[12] = 1;
    PLAYER *pl = p(5);
    pl->ratings = ratings;
    STATSPLAYER st{};
    st.goals = 1;
    st.passes = 10;
    st.passesCompleted = 9;
    pl->stats = &st;
    GameTime.periodIndex = 1;
    FEteaminfo[0].gamesPlayed = 3;
    gSeason.gameMode = 3;
    AiAUDIO_init();
    std::vector<uint32_t> facts;
    for (int32_t call = 0; call < 40; ++call) {
        PLAYER *who = nullptr;
        uint32_t id = RODERA_NOID, s[RODERA_SLOTS];
        if (!RODERA_outOfBoundsFlow(&who, &id, s)) continue;
        EXPECT_EQ(who, pl);
        facts.push_back(s[2]);
    }
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[0], 640u);
    EXPECT_EQ(facts[1], 643u);
    EXPECT_EQ(std::set<uint32_t>(facts.begin(), facts.end()).size(), 4u);
    EXPECT_EQ(RODERA_okayToSayItem(pl, 9999), 0) << "his history is full";
    pl->ratings = nullptr;
    pl->stats = nullptr;
}

TEST_F(Colour, SpeechShowsAndHidesThePopup) {
    AiAUDIO_init();
    uint32_t s[RODERA_SLOTS];
    for (uint32_t &x : s) x = NONE;
    s[1] = 2278;
    s[2] = 640;
    AiAUDIO_playRoderaSpeech(s);
    EXPECT_EQ(cmt::speechQueue().size(), 2u);
    EXPECT_EQ(CALLLOG_countOf("CHOREO_runPopup(-1,0)"), 0);
    cmt::speechDone();  // the speech player reports the last sample played
    EXPECT_EQ(CALLLOG_countOf("CHOREO_runPopup(-1,0)"), 1);
    // An empty buffer says nothing and hides nothing.
    for (uint32_t &x : s) x = NONE;
    AiAUDIO_playRoderaSpeech(s);
    cmt::speechDone();
    EXPECT_EQ(CALLLOG_countOf("CHOREO_runPopup(-1,0)"), 1);
}

}  // namespace
