// The open-play commentary's context-manager calls (performance points,
// ball actions) follow from the match facts alone: the same scripted scenes
// give the same totals with the sound on, with a phrase playing throughout
// (so every line is refused or dropped) and with the commentary off.
#include <functional>

#include "cmn/src/event/conman.h"
#include "tests/cmn/aiaud/openfixture.h"

namespace {

using opentest::FX;
using opentest::Open;

// Plays the same scenes under different sound conditions and returns the totals for comparison.
// The two helpers are made public because the scene setups reach the fixture through a Performance
// reference, which protected access from the test's derived class does not allow.
class Performance : public Open {
public:
    using Open::move;
    using Open::place;

protected:
    struct SCENE {
        const char *what;
        std::function<void(Performance &)> setup;
        std::string scenario;
        // Empty by default, so scenes without "do" lines leave it out.
        cmt::ACTIONS actions = {};
    };
    enum MODE { SOUND_ON, SPEECH_BUSY, SOUND_OFF };
    // Every player's attack and defence points and the ball action after
    // each scene.
    std::vector<int32_t> play(const std::vector<SCENE> &scenes, MODE mode) {
        std::vector<int32_t> out;
        // A mix of 1 silences the commentary; it is put back to 0 after the last scene, so the
        // next mode starts with sound.
        AiAUDIO_setSFXMix(mode == SOUND_OFF ? 1 : 0);
        for (const SCENE &s : scenes) {
            SCOPED_TRACE(s.what);
            matchFixture();
            CONMAN_initMatch();
            // The setup comes after both resets because the long run writes the owner and hold
            // time into ConMan, which CONMAN_initMatch would otherwise be free to clear.
            s.setup(*this);
            // Event 95 at tick 0 starts a phrase before the scenes' first lines at tick 1 or 2. No
            // scenario has a speech-done line, so it is not ended by the script.
            const std::string text = (mode == SPEECH_BUSY ? "at 0 event 95\n" : "") + s.scenario;
            const cmt::RESULT r = cmt::run(text, bank, s.actions);
            EXPECT_EQ(r.error, "");
            for (const auto &side : ConMan.perf)
                for (const CONMANPERF &p : side) out.insert(out.end(), {p.attack, p.defence});
            // The ball action closes each scene's block, after the points.
            out.push_back(ConMan.ballAction);
        }
        AiAUDIO_setSFXMix(0);
        return out;
    }
};

TEST_F(Performance, SameTotalsWhateverIsHeard) {
    const std::vector<SCENE> scenes = {
        {"a clearance from deep",
         [](Performance &t) {
             t.place(1, 1300, -2000);
             t.place(12, 1500, -2000);
             Ball.pos[0] = 1300;
             Ball.pos[2] = -2000;
             Ball.peakHeight = 300;
             Ball.lastKicker = cmt::player(1);
             landAt(0, -300);
         },
         "at 1 event 106 player=p1\nend 50"},
        {"a ball into the box",
         [](Performance &t) {
             for (int32_t i = 12; i < 22; ++i) t.place(i, 1600, -2400 + 160 * (i - 12));
             t.place(9, 1600, 2000);
             t.place(8, 200, 2300);
             Ball.lastPossessor = cmt::player(9);
         },
         "at 1 event 106 player=p9 w2=1\nat 2 set Ball.possessor p8\nend 3"},
        {"an interception",
         [](Performance &t) {
             for (int32_t i = 12; i < 22; ++i) t.place(i, 1600, -2400 + 160 * (i - 12));
             t.place(5, 0, 0);
             t.place(15, 0, 800);
             Ball.lastPossessor = cmt::player(5);
         },
         "at 1 event 106 player=p5 w2=2\nat 2 set Ball.possessor p15\nend 3"},
        {"a clean tackle",
         [](Performance &t) {
             t.place(15, 60, -1000);
             t.place(5, 0, -940);
         },
         "at 2 do tackle\nend 3",
         {{"tackle", [] {
               // The facts of the tackle are written straight into AiAudio before the call that
               // judges them, so no simulated tackle is needed.
               AIAUDIO &a = AiAudio;
               a.tackler = cmt::player(15);
               a.tackled = cmt::player(5);
               a.tackleOutcome = 6;
               a.tackledHadBall = 1;
               AiAUDIOGEN_tackleNoFoul();
           }}}},
        {"a shot against the post",
         [](Performance &t) {
             t.place(9, 300, 2000);
             Ball.lastKicker = Ball.lastPossessor = cmt::player(9);
             Ball.pos[1] = 60;
             Ball.pos[2] = 2640;
             Ball.speedXZ = 20 * FX;
             forecastOut();
         },
         "at 1 event 106 player=p9 w2=1\nat 3 event 84 player=p9\nend 4"},
        {"a long run",
         [](Performance &t) {
             // The run goes from z -100, set by the action at tick 1, to z 940: 1,040 units, with
             // a hold time of 250.
             t.place(9, 0, 940);
             Ball.pos[2] = 940;
             Ball.possessor = ConMan.possessionOwner = cmt::player(9);
             ConMan.possessionTime = 250;
             t.move(9, 0, 5 * FX);
         },
         "at 1 do start\nend 3",
         {{"start", [] { AiAudio.possessionStartZ = -100; }}}},
    };
    // The run with sound is the baseline for the other two modes.
    const std::vector<int32_t> on = play(scenes, SOUND_ON);
    EXPECT_EQ(play(scenes, SPEECH_BUSY), on);
    EXPECT_EQ(play(scenes, SOUND_OFF), on);
    // Each scene gave points.
    const size_t per = 2 * 2 * CONMAN_SLOTS + 1;
    // The size is checked first, since the loop below indexes by scene and block length.
    ASSERT_EQ(on.size(), scenes.size() * per);
    for (size_t s = 0; s < scenes.size(); ++s) {
        int32_t any = 0;
        // Bits are combined with OR, so negative and positive points cannot cancel out as in a
        // sum. The bound leaves out the ball action at the end of the block. Without this check,
        // scenes that scored nothing would compare equal in all three modes and prove nothing.
        for (size_t i = 0; i + 1 < per; ++i) any |= on[s * per + i];
        EXPECT_NE(any, 0) << scenes[s].what;
    }
}

}  // namespace
