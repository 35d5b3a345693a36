/*
 * Scripted matches check when a player's name is called, whether the plain or the excited clip is
 * used, and which remarks about him are allowed. The fixture builds a speech bank holding the
 * players' ids, and sheet() then ties those ids to the match. A scenario is text whose "do" lines
 * run entries of the action map, and its result is a list of rows that begin with the tick. Later
 * tests call the remark, biography and points-of-interest functions directly and compare what they
 * return. Options and points of interest outlast a single run, so the tests put them back or purge
 * them.
 */
#include "cmn/src/aiaud/aiaudname.h"

#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/db/vzdbplayer.h"
#include <algorithm>
#include <set>
#include <tuple>

#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;
using Rows = std::vector<std::string>;

// Players and the team sheet keep pointers into this array, so it has static storage rather than
// living in a test.
VZDBPLAYER g_records[MEM_PLAYERCOUNT];

// Each player has his name clips in the bank and in the match sheet; the
// clock reads second 100 of a 45-minute first period.
class Names : public Commentary {
protected:
    // Some scenarios write to the active options (play mode, speech language). This copy is put
    // back before each table case and in TearDown, so one case cannot change the next.
    GAMEOPTIONS saved{};
    cmt::ACTIONS actions;
    void SetUp() override {
        Commentary::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        std::vector<uint32_t> ids;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) ids.push_back(static_cast<uint32_t>(cmt::player(i)->dbId));
        // The bank is purged before its file is replaced, and AUDSPC_init runs only once the new
        // big file is written. The ids gathered above go into buildBank so that the names asked
        // for have clips.
        AUDSPC_purge();
        bank = cmt::BANK{};
        ASSERT_TRUE(cmt::buildBank(
            cmttest::kPhrases, bank,
            [](const std::string &n, const std::vector<uint8_t> &d) { audtest::writeFile(n, d); }, ids));
        audtest::writeFile("data/audio/SPC/eng/audspc.big", bank.files.big);
        AUDSPC_init();
        ASSERT_EQ(AUDSPC_isActive(), 1);
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            const std::string n = std::to_string(i);
            // The index is captured by value because the action runs long after the loop has
            // ended. The player is looked up when the action runs.
            actions["name" + n] = [i] { AIAUDIO_CallPlayerName(cmt::player(i), 0); };
            actions["force" + n] = [i] { AIAUDIO_CallPlayerName(cmt::player(i), 1); };
        }
        // Writes the last phrase id directly, so the case gets an exciting phrase without a speech
        // row of its own.
        actions["exciting"] = [] { AiAudio.phrases.lastPhraseId = 2655; };
        // Tick 100000 lies far beyond the scenarios, so the goal call is still pending when the
        // name is asked for at 200.
        actions["goalCall"] = [] { AiAudio.goalCallTime = 100000; };
        actions["attr0"] = [] { AiAUDIO_playerAttributeComment(cmt::player(5), 0); };
        actions["attr8"] = [] { AiAUDIO_playerAttributeComment(cmt::player(5), 8); };
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        Commentary::TearDown();
    }
    // Starts a fresh match and gives player, database record and team sheet the same id. It has to
    // run before each scenario; the samples are set up last, once the sheet is filled.
    void sheet() {
        cmt::setupMatch();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            PLAYER *p = cmt::player(i);
            g_records[i] = VZDBPLAYER{};
            g_records[i].playerId = g_records[i].speechId = p->dbId;
            p->dbPlayer = &g_records[i];
            FEteaminfo[p->team].playerId[p->slot] = p->dbId;
            FEteaminfo[p->team].players[p->slot] = &g_records[i];
        }
        AUDSPC_setUpSamples();
        GameTime.periodSecs = 2700;
        GameTime.clockSecs = 100;
    }
    // Runs each case on restored options and a new match. A scenario error leaves this function
    // through ASSERT_EQ, so the cases after it are skipped.
    void table(const std::vector<std::tuple<const char *, std::string, Rows>> &cases) {
        for (const auto &[what, scenario, want] : cases) {
            SCOPED_TRACE(what);
            *OPTIONS_getCurrActiveOptions() = saved;
            sheet();
            const cmt::RESULT r = cmt::run(scenario, bank, actions);
            ASSERT_EQ(r.error, "");
            EXPECT_EQ(r.rows, want) << cmt::difference(r.rows, want);
        }
    }
};

// p5 (side 0, id 6) at a place; p6 (id 7) beside him.
std::string at(int32_t x, int32_t z) {
    return "at 0 set p5.x " + std::to_string(x) + "\nat 0 set p5.z " + std::to_string(z) +
           "\nat 0 set p6.x " + std::to_string(x + 200) + "\nat 0 set p6.z " + std::to_string(z) + "\n";
}

// The cases pin the limits by their ticks. After a call at 200, another player at 280 is refused
// (80 ticks, under 90) but at 300 is named. In the one-two, A returns at 400, 200 ticks after his
// own call, and gets phrases 3068 and 2567; at 500, 300 ticks after, he gets his plain name again.
// The speech-done lines end the previous clip, so that a refusal comes from the rule under test
// and not from speech still playing.
TEST_F(Names, WhenANameIsCalled) {
    const std::string middle = at(0, 0);
    table({
        {"a carrier in midfield: the plain clip", middle + "at 200 do name5", {"200 name 6 0 0"}},
        {"the same player again within 120 ticks", middle + "at 200 do name5\nat 250 speech-done\nat 300 do name5",
         {"200 name 6 0 0"}},
        {"a one-two: A, B, then A again", middle + "at 200 do name5\nat 250 speech-done\nat 300 do name6\n"
                                          "at 350 speech-done\nat 400 do name5",
         {"200 name 6 0 0", "300 name 7 0 0", "400 speak 3068 0 1", "400 speak 2567 0 1"}},
        {"A again only after 300 ticks", middle + "at 200 do name5\nat 250 speech-done\nat 300 do name6\n"
                                         "at 350 speech-done\nat 500 do name5",
         {"200 name 6 0 0", "300 name 7 0 0", "500 name 6 0 0"}},
        {"a plain call less than 90 ticks after the last", middle + "at 200 do name5\nat 250 speech-done\n"
                                                                   "at 280 do name6",
         {"200 name 6 0 0"}},
        {"a goalkeeper", "at 200 do name0", {}},
        {"the player of the last kick", middle + "at 100 set AiAudio.kicker p5\nat 200 do name5", {}},
        {"a player in a penalty area", at(0, 2200) + "at 200 do name5", {}},
        {"while a goal call is pending", middle + "at 100 do goalCall\nat 200 do name5", {}},
        {"within 120 ticks of a tackle", middle + "at 100 set AiAudio.tackleTime 100\nat 200 do name5", {}},
        {"121 ticks after a tackle", middle + "at 100 set AiAudio.tackleTime 79\nat 200 do name5", {"200 name 6 0 0"}},
        {"in the first seconds of the period", middle + "at 0 set GameTime.clockSecs 0\nat 200 do name5", {}},
        {"a reduced play mode", middle + "at 0 set Options.DerivedPlayMode 3\nat 200 do name5", {}},
    });
}

// The number after the player's id is 0 for the plain clip and 1 for the excited one. Forcing
// excites the call only in the attacking third: z -1100 and 0 stay plain, z 1000 does not. In the
// refusal case p5 stays silent at 300 although the sound is back; naming p6 at 400 clears that,
// and p5 is heard at 500.
TEST_F(Names, PlainOrExcited) {
    table({
        {"own third, forced", at(0, -1100) + "at 200 do force5", {"200 name 6 0 0"}},
        {"middle third, forced", at(0, 0) + "at 200 do force5", {"200 name 6 0 0"}},
        {"attacking third, far from goal", at(1000, 1000) + "at 200 do name5", {"200 name 6 0 0"}},
        {"attacking third, forced", at(1000, 1000) + "at 200 do force5", {"200 name 6 1 0"}},
        {"attacking third, near goal", at(0, 1500) + "at 200 do name5", {"200 name 6 1 0"}},
        {"attacking third, after an exciting phrase", at(1000, 1000) + "at 199 do exciting\nat 200 do name5",
         {"200 name 6 1 0"}},
        {"attacking third, the last player named again",
         at(1000, 1000) + "at 200 do name5\nat 250 speech-done\nat 400 do name5", {"200 name 6 0 0", "400 name 6 1 0"}},
        {"speech language 5: always excited", at(0, 0) + "at 0 set Options.InternalSpeechLanguage 5\nat 200 do name5",
         {"200 name 6 1 0"}},
        // A refusal is remembered until another player is asked for.
        {"refused, the same request again, then another player",
         at(0, 0) + "at 150 set AiAudio.sfxMix 1\nat 200 do name5\nat 250 set AiAudio.sfxMix 0\nat 300 do name5\n"
                    "at 400 do name6\nat 450 speech-done\nat 500 do name5",
         {"400 name 7 0 0", "500 name 6 0 0"}},
    });
}

TEST_F(Names, NothingOfOneMatchReachesTheNext) {
    // A refused name is remembered within a match only: the next match
    // starts with no refusal (and no player pointers of the last one).
    sheet();
    const cmt::RESULT first = cmt::run(at(0, 0) + "at 150 set AiAudio.sfxMix 1\nat 200 do name5", bank, actions);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.rows, Rows{});
    sheet();
    // The mix is set back at tick 0, so only a refusal carried over from the first run could
    // silence the call at 200.
    const cmt::RESULT next = cmt::run(at(0, 0) + "at 0 set AiAudio.sfxMix 0\nat 200 do name5", bank, actions);
    ASSERT_EQ(next.error, "");
    EXPECT_EQ(next.rows, Rows{"200 name 6 0 0"});
}

TEST_F(Names, RemarksAboutAPlayer) {
    // The attribute remark needs grade 6 and 600 ticks since the last one.
    static uint8_t ratings[13] = {};
    ratings[5] = 6;  // kind 0
    ratings[3] = 6;  // kind 8
    const std::string graded = "at 1 set GameTime.clockSecs 400\n";
    sheet();
    // The player holds a pointer to the array, so the later change to ratings[5] reaches him
    // without another assignment.
    cmt::player(5)->ratings = ratings;
    // At 60 ticks a second, 1140 is 540 ticks after the first remark and too early, while 1200 is
    // exactly 600 after it and allowed.
    const cmt::RESULT r = cmt::run(graded + "at 600 do attr0\nat 700 speech-done\nat 1140 do attr8\nat 1200 do attr8",
                                   bank, actions);
    ASSERT_EQ(r.error, "");
    ASSERT_GE(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], "600 speak 1084 0 1");
    // The row is searched for because other speech may come between. If it is missing, the index
    // equals the size and the next check fails.
    const size_t second = std::find(r.rows.begin(), r.rows.end(), "1200 speak 1082 0 1") - r.rows.begin();
    EXPECT_LT(second, r.rows.size()) << "allowed at 10 seconds";
    for (const std::string &row : r.rows) EXPECT_NE(row.rfind("1140 ", 0), 0u) << "refused at 9 seconds: " << row;
    ratings[5] = 5;
    EXPECT_EQ(AiAUDIO_playerAttributeComment(cmt::player(5), 0), 0) << "grade 5";
    EXPECT_EQ(AiAUDIO_playerAttributeComment(cmt::player(5), 1), 0) << "no such kind";
    EXPECT_EQ(AiAUDIO_playerAttributeComment(nullptr, 0), 0);

    // Biographies.
    EXPECT_EQ(AiAUDIO_playerBioSpeech(12345, 1), 0xFFFFu) << "not in the table";
    EXPECT_EQ(AiAUDIO_playerBioSpeech(6383, 2), 0xFFFFu) << "row 29 has no kind-2 phrase";
    EXPECT_EQ(AiAUDIO_playerBioSpeech(10959, 2), 409u);
    EXPECT_EQ(AiAUDIO_playerBioSpeech(1397, 2), 619u);
    EXPECT_EQ(AiAUDIO_playerBioSpeech(10959, 3), 0xFFFFu);
    // The result is random, so 64 draws are gathered in a set that must hold both the phrase and
    // 0xFFFF, the value for no phrase. Even at a one in four chance, missing the phrase in 64
    // draws has odds of about one in a hundred million.
    std::set<uint32_t> kind1, kind0;
    for (int32_t i = 0; i < 64; ++i) kind1.insert(AiAUDIO_playerBioSpeech(5881, 1));
    EXPECT_EQ(kind1, (std::set<uint32_t>{498, 0xFFFF})) << "half the time";
    for (int32_t i = 0; i < 64; ++i) kind0.insert(AiAUDIO_playerBioSpeech(5881, 0));
    EXPECT_EQ(kind0, (std::set<uint32_t>{496, 0xFFFF})) << "a quarter of the time (no points of interest)";
}

TEST_F(Names, PointsOfInterest) {
    CONTEXTMGR_init();
    CONTEXTMGR_purge();
    sheet();
    const uint32_t id = cmt::player(5)->dbId;
    EXPECT_EQ(AiAUDIO_playerPoiSpeech(id), 0xFFFFu) << "none";
    // Only a difference from the current game number matters, so wrapping round to 0 would do no
    // harm.
    const uint16_t old = static_cast<uint16_t>(CONTEXTMGR_getCurrentGameNumber() + 1);  // any other game
    struct Row {
        uint16_t kind;
        int32_t value;
        uint32_t phrase;
    } rows[] = {{0, 0, 630}, {2, 6, 625}, {2, 13, 624}, {3, 0, 0xFFFF}, {4, 0, 627},
                {6, 20, 634}, {6, 7, 0xFFFF}, {7, 0, 629}, {8, 0, 0xFFFF}};
    for (const Row &r : rows) {
        // Purging first leaves a single point in the list, so the phrase can only come from this
        // row. For kinds 2 and 6 the value decides too: 6 gives 625 and 13 gives 624.
        CONTEXTMGR_purge();
        const POI poi{id, r.kind, old, r.value, 0};
        CONTEXTMGR_addPOI(&poi);
        EXPECT_EQ(AiAUDIO_playerPoiSpeech(id), r.phrase) << r.kind << " " << r.value;
    }
    CONTEXTMGR_purge();
    const POI now{id, 0, CONTEXTMGR_getCurrentGameNumber(), 0, 0};
    CONTEXTMGR_addPOI(&now);
    EXPECT_EQ(AiAUDIO_playerPoiSpeech(id), 0xFFFFu) << "about this very game";
    // More points than the list holds: the choice stays among those collected.
    CONTEXTMGR_purge();
    // Twenty points more than the list holds, all of kind 7, so each draw must give 629.
    for (int32_t i = 0; i < AIAUDIO_POILIST + 20; ++i) {
        const POI p{id, 7, old, i, 0};
        CONTEXTMGR_addPOI(&p);
    }
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(AiAUDIO_playerPoiSpeech(id), 629u);
    AIstats.goals[1] = 1;
    EXPECT_EQ(AiAUDIO_playerPoiSpeech(id), 0xFFFFu) << "once a side has scored";
    // The score is cleared again, so that the unknown id below is what yields no phrase.
    AIstats.goals[1] = 0;
    EXPECT_EQ(AiAUDIO_playerPoiSpeech(999), 0xFFFFu) << "a player on neither side";
    CONTEXTMGR_purge();
}

}  // namespace
