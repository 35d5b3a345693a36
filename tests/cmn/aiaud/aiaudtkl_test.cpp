/*
 * Checks which line the commentary speaks for a tackle that is not given as a foul. Each case is a
 * small change to a default tackle: the helper places both players, fills the director's global
 * tackle record in a scripted action at tick 2 and calls the generator there. The phrases spoken
 * at that tick are then compared with a set of allowed ones. Match, ball and director are globals,
 * so the match fixture is rebuilt before each tackle.
 */
#include "cmn/src/aiaud/aiaudtkl.h"

#include <functional>
#include <set>

#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::Open;

// Side 1's p15 tackles side 0's p5 in midfield, close (60 units) to him.
class Tackle : public Open {
protected:
    // A case names only what differs from these defaults, in the order declared here, as
    // designated initialisers require. tx and tz place the tackler, vx and vz the tackled player,
    // so moving the tackle means changing both.
    struct SETUP {
        int32_t outcome = 6, severity = 0, kind = 0;
        bool hadBall = true, slowed = false, possessor = false;
        int32_t tx = 60, tz = 260, vx = 0, vz = 200;
        int32_t possessionStartZ = 2000;
        uint16_t lastPhrase = 0;  // 0: nothing playing
        std::function<void()> extra = {};
    };
    // The tackle at tick 2; a phrase (event 95) plays from tick 0 when asked.
    cmt::RESULT tackle(const SETUP &s) {
        place(15, s.tx, s.tz);
        place(5, s.vx, s.vz);
        // The record is filled inside the action because the runner starts the director afresh,
        // which would lose values stored before play.
        cmt::ACTIONS actions = {{"tackle", [&s] {
                                     AIAUDIO &a = AiAudio;
                                     a.tackler = cmt::player(15);
                                     a.tackled = cmt::player(5);
                                     a.tackleOutcome = static_cast<uint16_t>(s.outcome);
                                     a.tackleSeverity = static_cast<uint16_t>(s.severity);
                                     a.tackleKind = static_cast<uint16_t>(s.kind);
                                     a.tackledHadBall = s.hadBall;
                                     a.tackledSlowed = s.slowed;
                                     if (s.possessor) a.commentedPossessor = cmt::player(5);
                                     a.possessionStartZ = s.possessionStartZ;
                                     AiAUDIOEVT_updateSpeechStreamInfo();
                                     // Written after the stream update so that the generator sees
                                     // the case's phrase number, whatever the update stored.
                                     if (s.lastPhrase) a.phrases.lastPhraseId = s.lastPhrase;
                                     if (s.extra) s.extra();
                                     AiAUDIOGEN_tackleNoFoul();
                                 }}};
        return play(std::string(s.lastPhrase ? "at 0 event 95\n" : "") + "at 2 do tackle\nend 3", actions);
    }
    // The phrases spoken at the tackle's tick.
    static std::vector<int32_t> atTackle(const cmt::RESULT &r) {
        std::vector<int32_t> out;
        // Only a prefix at position 0 counts, so a row of tick 12 does not match. "2 speak 3161 0
        // 1" gives 3161: substr skips the 8 characters of the prefix and stoi stops at the next
        // space.
        for (const std::string &row : r.rows)
            if (row.rfind("2 speak ", 0) == 0 && std::stoi(row.substr(8)) != AIAUDEVT_LEADIN)
                out.push_back(std::stoi(row.substr(8)));
        return out;
    }
};

TEST_F(Tackle, EveryEndingStep) {
    Game.possessionTicks = 100;
    struct Case {
        const char *what;
        SETUP s;
        std::set<int32_t> any;  // the line spoken is one of these; empty: silence
    } cases[] = {
        {"a foul in progress", {.extra = [] { AiAudio.foulInProgress = 1; }}, {}},
        {"in the box, not won, not severe", {.outcome = 2, .tx = 60, .tz = -1900, .vz = -1960}, {}},
        {"an injuring contact", {.severity = 3}, {3151}},
        {"the ball forecast out of play", {.extra = [] { Ball.forecast.firstOutOffset = 20; }}, {}},
        {"on the touch line", {.tx = 1600, .vx = 1560}, {}},
        {"won while an attacking move's line plays: the cut-in", {.possessor = true, .lastPhrase = 2556}, {2410}},
        {"won while 2461 plays", {.lastPhrase = 2461}, {2410}},
        {"won in his own box", {.tx = 60, .tz = 2000, .vz = 1960}, {3147}},
        {"won by a nick in his own box", {.outcome = 5, .tx = 60, .tz = 2000, .vz = 1960}, {2653}},
        {"won in the attacking box", {.tx = 60, .tz = -2000, .vz = -1960}, {3144}},
        {"stops a run begun deep", {.possessor = true, .possessionStartZ = 100}, {3162}},
        {"nicks a run begun deep", {.outcome = 5, .possessor = true, .possessionStartZ = 100}, {3140}},
        {"a hard challenge without the ball", {.outcome = 2, .severity = 2, .hadBall = false}, {3159}},
        {"a hard challenge that wins it", {.severity = 2}, {3143}},
        {"a hard challenge let go", {.outcome = 2, .severity = 2}, {1410, 1557}},
        // The two usual lines already heard: the least heard candidate wins.
        {"the 15th hard challenge after the first period",
         {.outcome = 2, .severity = 2, .extra = [] {
              // The row above has the same outcome and severity and accepts 1410 or 1557; with
              // both played once, 1411 is left to win.
              AiAudio.foulCount = 15;
              GameTime.periodIndex = 1;
              AiAudio.phrases.phraseRec[1410].playCount = AiAudio.phrases.phraseRec[1557].playCount = 1;
          }},
         {1411}},
        {"a clean tackle, kind 0", {}, {3161, 3139}},
        {"a clean tackle by the last man on a forward", {.tx = 60, .tz = 1000, .vz = 940,
                                                       .extra = [] { Team[1].lastMan = cmt::player(15); }},
         {3152}},
        {"a tackle that does not win it", {.outcome = 2}, {3157, 3155}},
        {"a tackle that does not win it, kind 1", {.outcome = 2, .kind = 1}, {}},
        {"a nick, kind 1", {.outcome = 5, .kind = 1}, {3139}},
        {"a clean tackle in the tackled player's own third, kind 1", {.kind = 1, .tx = 60, .tz = -1000, .vz = -940},
         {3145}},
        {"a clean tackle on a forward, kind 1", {.kind = 1, .tx = 60, .tz = 1000, .vz = 940}, {3148, 1579, 1584}},
        {"a clean tackle in midfield, kind 1", {.kind = 1}, {3146, 3141, 3135}},
        {"the tail: busy speech says nothing", {.kind = 1, .lastPhrase = 1207}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the forecast changes of earlier cases, such as a firstOutOffset of 20, by setting
        // the offsets back to -1. It resets the actors too, so it must run before tackle places
        // them.
        matchFixture();
        Game.possessionTicks = 100;
        const cmt::RESULT r = tackle(c.s);
        // Checked first, because a scenario that failed to run could have no rows and pass for
        // silence.
        ASSERT_EQ(r.error, "");
        const std::vector<int32_t> said = atTackle(r);
        if (c.any.empty()) {
            EXPECT_TRUE(said.empty()) << cmt::difference(r.rows, {});
        } else {
            ASSERT_EQ(said.size(), 1u) << cmt::difference(r.rows, {});
            EXPECT_TRUE(c.any.count(said[0])) << said[0];
        }
    }
}

TEST_F(Tackle, PointsComeFirst) {
    // A clean tackle in the box that is not commented still gives the
    // tackler his point and costs the tackled player in his own third one.
    matchFixture();
    CONMAN_initMatch();
    SETUP s;
    s.tx = 60, s.tz = -1900, s.vz = -1960;
    s.severity = 0;
    tackle(s);
    // With 11 players to a side, p15 is index 4 of side 1 (15 - 11) and p5 is index 5 of side 0.
    EXPECT_EQ(ConMan.perf[1][4].defence, 1);
    EXPECT_EQ(ConMan.perf[0][5].attack, -1);
}

}  // namespace
