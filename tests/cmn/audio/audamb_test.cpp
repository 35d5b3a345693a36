/*
 * Plays the crowd bed, the sequence tracks and the in-game music through a simulated frame loop,
 * with match events sent by hand. Event 191 carries a sequence name and starts its track on the
 * AUDOOP stream, and event 44 ends the sequence. AUDAMB, AUDOOP and AUDMSC each have their own
 * stream, so the request counts show which of them holds the sound. Game state and period are set
 * before the events because they decide how a track ends.
 */
#include "cmn/src/audio/audamb.h"

#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/audio/audfixture.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

// One frame is one tick, and the streams are updated before the three modules that use them. The
// announcer check relies on this when it turns a wait in ticks into a number of frames.
void run(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        KERNELENV_stepTicks(1);
        SNDPENDING_advance(10);
        AUDSTRM_update(0, 0);
        AUDMSC_update();
        AUDAMB_update();
        AUDOOP_update();
    }
}

class Ambience : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        gAudSys.active = 1;
        gAudSys.relVol[AUDVOL_INGAMEMUSIC] = 0;  // a crowd bed, not in-game music
        EVENTMGR_purge();
        AUDMSC_init();
        AUDAMB_init();
        AUDOOP_init();
        ASSERT_TRUE(gAudAmb.initialised && gAudOop.initialised);
        AUDOOP_setVolGivenRelValue(80);
        audtest::writeFile("data/cmn/be/GOALSEQ1.str", {0});
        audtest::writeFile("data/audio/oop/HALFTIME.str", {0});
        // Both are globals shared by the tests, so state, period and the rest start from zero each
        // time.
        Game = GAME{};
        GameTime = GAMETIME{};
    }
    void TearDown() override {
        // Exactly the reverse of the start order in SetUp, with the event manager last.
        AUDOOP_purge();
        AUDAMB_purge();
        AUDMSC_purge();
        EVENTMGR_purge();
        Audio::TearDown();
    }
    static void sequence(const char name[8]) {
        char payload[8];
        // Copies eight bytes and no terminator, as the event payload has none. The literal passed
        // in must therefore have at least eight characters.
        std::memcpy(payload, name, 8);
        EVENTMGR_sendEvent(191, payload);
    }
};

TEST_F(Ambience, ScriptedSequenceTracksTakeTheChannelAndHandItBack) {
    // The crowd bed keeps one file waiting behind the playing one.
    AUDAMB_play(0);
    run(3);
    EXPECT_EQ(AUDSTRM_totalRequests(AUDAMB_getStreamHandle()), 2);
    EXPECT_EQ(gAudAmb.type, AUDAMB_CROWDBED);

    // A goal's sequence: its track replaces the bed.
    Game.state = GAMESTATE_GOAL;
    sequence("GOALSEQ1");
    EXPECT_EQ(AUDSTRM_totalRequests(AUDAMB_getStreamHandle()), 0);
    ASSERT_EQ(AUDSTRM_totalRequests(AUDOOP_getStreamHandle()), 1);
    EXPECT_STREQ(AUDOOP_getStreamHandle()->queue[0].name, "data\\cmn\\be\\GOALSEQ1.str");
    EXPECT_EQ(gAudOop.state, AUDOOP_PLAYING);
    // The goal announcement waits for the out-of-play audio, then its delay.
    AiAUDIOTN_tuningSfxTbl.announcerDelay[3] = 700;
    AUDOOP_queueStadiumAnnouncer(3, 1, 1);
    // The sequence ends: after a goal the track is held at a lower level...
    EVENTMGR_sendEvent(44, nullptr);
    EXPECT_EQ(gAudOop.state, AUDOOP_HELD);
    // The hold does not run out in 50 frames; it takes event 61 to start the fade.
    run(50);
    EXPECT_EQ(gAudOop.state, AUDOOP_HELD);
    // ...until the referee's pause ends and it fades out.
    int32_t word = 0;
    EVENTMGR_sendEvent(61, &word);
    EXPECT_EQ(gAudOop.state, AUDOOP_FADING);
    // Steps single frames to stop on the very frame the track ends. The wait measured below must
    // still be the full delay, and a longer run would have used up part of it. The 300 only bounds
    // the loop.
    for (int i = 0; i < 300 && gAudOop.state != AUDOOP_STOPPED; ++i) run(1);
    EXPECT_EQ(gAudOop.state, AUDOOP_STOPPED);
    ASSERT_GE(AUDSTRM_totalRequests(AUDAMB_getStreamHandle()), 1) << "the crowd bed is back";
    EXPECT_EQ(gAudOop.announcerDelayed, 1);
    const uint32_t due = gAudOop.announcerDue;
    // Subtracting as unsigned keeps the result right when the tick counter wraps: due 5 and now
    // 0xFFFFFFFB give 10.
    const int32_t wait = static_cast<int32_t>(due - static_cast<uint32_t>(TIMER_gettick()));
    EXPECT_EQ(wait, TIMERhz * AiAUDIOTN_tuningSfxTbl.announcerDelay[3] / 1000);
    ASSERT_GT(wait, 1);
    // Brackets the due tick. With a wait of 70, the announcement is still queued after 69 frames
    // and gone after 71.
    run(wait - 1);
    EXPECT_EQ(gAudOop.announcerQueued, 1) << "not before its delay";
    run(2);
    EXPECT_EQ(gAudOop.announcerQueued, 0);
}

TEST_F(Ambience, KickOffSequencesFadeByPeriodAndNamesAreChecked) {
    // Only a period start with index 0 gets the long 3000 fade; a later period or open play gets
    // 1500.
    const struct {
        int32_t state, period;
        const char *fade;
    } rows[] = {
        {GAMESTATE_PERIODSTART, 0, "AUDOOP_fadeOut(3000)"},
        {GAMESTATE_PERIODSTART, 1, "AUDOOP_fadeOut(1500)"},
        {GAMESTATE_INPLAY, 0, "AUDOOP_fadeOut(1500)"},
    };
    for (const auto &r : rows) {
        Game.state = r.state;
        GameTime.periodIndex = r.period;
        sequence("HALFTIME");
        ASSERT_EQ(AUDSTRM_totalRequests(AUDOOP_getStreamHandle()), 1);
        EXPECT_STREQ(AUDOOP_getStreamHandle()->queue[0].name, "data\\audio\\oop\\HALFTIME.str");
        CALLLOG_clear();
        EVENTMGR_sendEvent(44, nullptr);
        EXPECT_EQ(entriesOf({"AUDOOP_fadeOut"}), (Log{r.fade}));
        // Long enough for the 3000 fade to finish, so the next row starts on a stopped channel and
        // finds exactly one request.
        run(400);
        EXPECT_EQ(gAudOop.state, AUDOOP_STOPPED);
    }
    // The payload is exactly eight name characters; anything else plays nothing.
    const struct {
        const char bytes[8];
        const char *name;
    } names[] = {{{'G', 'O', 'A', 'L', 'S', 'E', 'Q', '1'}, "GOALSEQ1"},
                 {{'A', 'B', 0, 'x', 'x', 'x', 'x', 'x'}, "AB"},
                 {{'.', '.', '\\', 'x', 'x', 'x', 'x', 'x'}, nullptr},
                 {{'A', '/', 'B', 0, 0, 0, 0, 0}, nullptr},
                 {{0, 0, 0, 0, 0, 0, 0, 0}, nullptr}};
    for (const auto &n : names) {
        // Room for eight characters and a terminator. GOALSEQ1 uses all of it, AB ends at its
        // first zero, and names with path characters or no characters at all are refused.
        char out[9];
        EXPECT_EQ(AUDOOP_sequenceName(n.bytes, out), n.name ? 1 : 0);
        if (n.name) { EXPECT_STREQ(out, n.name); }
    }
    // A sequence without a track queues nothing and ends quietly.
    CALLLOG_clear();
    sequence("NOTRACK1");
    EXPECT_EQ(AUDSTRM_totalRequests(AUDOOP_getStreamHandle()), 0);
    // The state turns to playing even with nothing queued, so event 44 is still needed to bring it
    // to stopped.
    EXPECT_EQ(gAudOop.state, AUDOOP_PLAYING);
    EVENTMGR_sendEvent(44, nullptr);
    run(2);
    EXPECT_EQ(gAudOop.state, AUDOOP_STOPPED);
}

TEST_F(Ambience, InGameMusicReplacesTheBedAndHoldsTheChants) {
    // The bytes spell the line "[ENG] FILE a.str LABEL 1", a playlist with a single track.
    audtest::writeFile("data/audio/music/tracks.txt",
                       std::vector<uint8_t>{'[', 'E', 'N', 'G', ']', ' ', 'F', 'I', 'L', 'E', ' ', 'a', '.', 's', 't',
                                            'r', ' ', 'L', 'A', 'B', 'E', 'L', ' ', '1', '\n'});
    gAudSys.relVol[AUDVOL_INGAMEMUSIC] = 0;
    AUDAMB_updateType();
    EXPECT_EQ(AUDAMB_getType(), AUDAMB_CROWDBED);
    EXPECT_EQ(gAudCht.blocked, 0);
    // The level picks the type when AUDAMB_updateType runs: 0 gave the bed with chants free, 1
    // gives music with chants blocked.
    gAudSys.relVol[AUDVOL_INGAMEMUSIC] = 1;
    AUDAMB_updateType();
    EXPECT_EQ(AUDAMB_getType(), AUDAMB_MUSIC);
    EXPECT_EQ(gAudCht.blocked, 1);
    AUDAMB_play(0);
    EXPECT_EQ(AUDMSC_isPlaying(), 1);
    EXPECT_EQ(AUDSTRM_totalRequests(AUDAMB_getStreamHandle()), 0);
    run(3);
    EXPECT_EQ(AUDSTRM_totalRequests(AUDMSC_getStreamHandle()), 1) << "the music player keeps its own playlist";
}

}  // namespace
