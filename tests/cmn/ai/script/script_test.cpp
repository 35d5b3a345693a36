/*
 * Drives the script player from load back to idle on small blobs built in memory, and checks its
 * states, the events it sends and the calls it logs. After a load, SCRIPT_control polls the motion
 * callback until the script is ready, SCRIPT_play starts it, and SCRIPT_advanceTimer crosses the
 * frames whose commands run. Player, event list and call log are globals, so the fixture resets
 * them around its tests, and some tests clear them midway to see one phase alone. A blob must
 * outlive its script's run, because the player points into it. The final test checks the mirrored
 * camera headings without the fixture.
 */
#include "cmn/src/ai/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/script/scriptcam.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/event/eventmgr.h"
#include "core/calllog.h"
#include "tools/lib/scriptwriter.h"

namespace {

// What record() saw, in sending order: "41" for an event without payload, "191:" and the raw bytes
// for one with a payload.
std::vector<std::string> events;
// How many more polls motionReady() answers with "not yet".
int32_t readyAfter;

// The payload is copied by its declared size, not as a C string, so NUL bytes in it are kept and
// compared too.
int32_t record(int32_t id, void *payload) {
    std::string e = std::to_string(id);
    if (payload) {
        const char *bytes = static_cast<const char *>(payload);
        e += ":" + std::string(bytes, static_cast<size_t>(EVENTMGR_payloadSize(id)));
    }
    events.push_back(e);
    return 0;
}
// The decrement comes after the comparison: from 3, the polls answer 0, 0, 0 and then 1, so the
// fourth is the first to say ready.
int32_t motionReady() { return readyAfter-- <= 0; }

class Script : public testing::Test {
protected:
    // The recorders go in before the player is reset, and Game is cleared last so that
    // GAMEFLAG_SCRIPT starts unset.
    void SetUp() override {
        EVENTMGR_init();
        CALLLOG_clear();
        // The two payload sizes differ by one byte: 8 for event 191, 9 for 192. record() reads
        // that many bytes, so a wrong size here changes the strings compared.
        for (int32_t id : {191, 192})
            EVENTMGR_registerEvent(id, id == 191 ? 8 : 9, record);
        for (int32_t id : {41, 43, 44, 46}) EVENTMGR_registerEvent(id, 0, record);
        events.clear();
        SCRIPT_initScriptPlayer();
        Game = GAME{};
    }
    // Takes back the test's motion callback and purges the recorders, so that nothing of this test
    // is called in the next one.
    void TearDown() override {
        SCRIPT_registerMotionLoadingCallback(nullptr);
        SCRIPT_initScriptPlayer();
        EVENTMGR_purge();
        CALLLOG_clear();
    }
    // A resolved blob of the given length and variants.
    std::vector<uint8_t> blob(uint16_t length, int32_t variants, std::vector<uint8_t> setup = {},
                              int16_t setupCount = 0) {
        // Variant v gets 2 * v zero bytes, so three variants have streams of 0, 2 and 4 bytes.
        SCRIPTDESC script;
        script.name = "celebr8";
        script.length = length;
        for (int32_t v = 0; v < variants; ++v) script.variants.push_back(std::vector<uint8_t>(2 * v, 0));
        script.setup = setup;
        script.setupCount = setupCount;
        std::vector<uint8_t> b = SCRIPTWRITER_blob(script);
        // EXPECT and not ASSERT, since a fatal assertion can only return from a void function.
        EXPECT_EQ(SCRIPT_fixPointersInScript(b.data(), static_cast<int32_t>(b.size())), SCRIPTBLOB_RESOLVED);
        // Returned by elision or move, so the caller holds the very buffer that was resolved, at
        // the same address.
        return b;
    }
    // Follows the blob's pointer to its variant table, then entry v of that table; entries are 4
    // bytes apart.
    const uint8_t *variantStream(const std::vector<uint8_t> &b, int32_t v) {
        return SCRIPTBLOB_pointer(SCRIPTBLOB_pointer(b.data(), SCRIPTBLOB_PVARIANTS), 4 * v);
    }
};

// The reference run: a null script is refused without an event or a change of state, then a
// ten-frame script goes through every stage.
TEST_F(Script, OneRunFromLoadToItsEndInOrder) {
    EXPECT_EQ(SCRIPT_load(nullptr), 0);
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    EXPECT_TRUE(events.empty());

    const std::vector<uint8_t> b = blob(10, 2);
    ASSERT_EQ(SCRIPT_load(b.data()), 1);
    readyAfter = 3;
    SCRIPT_registerMotionLoadingCallback(motionReady);  // after the motion streamer's
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_LOADED);
    std::vector<int32_t> states;
    SCRIPT_play();  // before it is ready: the match is handed over, the state stays
    EXPECT_TRUE(Game.flags & GAMEFLAG_SCRIPT);
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_LOADED);
    for (int32_t tick = 0; tick < 4; ++tick) {
        SCRIPT_control();
        states.push_back(ScriptControl.state);
    }
    // Three unready polls leave the script waiting for motion (64) and the fourth makes it ready
    // (32).
    EXPECT_EQ(states, (std::vector<int32_t>{64, 64, 64, 32}));
    // Less than the 44 ticks counted below: the time left already reaches 0 at frame 9, before the
    // script ends.
    EXPECT_EQ(SCRIPT_timeLeft(), 32);
    SCRIPT_play();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_DRIVING);
    int32_t ticks = 0;
    // A frame takes four ticks, so the eleventh boundary, the one that sees frame 10, falls on
    // tick 44. The bound of 100 keeps a script that never ends from hanging the test.
    for (; ticks < 100 && ScriptControl.state == SCRIPT_STATE_DRIVING; ++ticks) {
        SCRIPT_advanceTimer(1 << 16);
        if (ScriptControl.frame == 9) { EXPECT_EQ(SCRIPT_timeLeft(), 0); }
    }
    EXPECT_EQ(ticks, 44);  // the boundary that sees frame 10
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_ENDING);
    // The end takes two steps: the clock only marks the script as ending, and the next control
    // call hands the match back and drops the script pointer.
    SCRIPT_control();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    EXPECT_FALSE(Game.flags & GAMEFLAG_SCRIPT);
    EXPECT_EQ(m_pScript, nullptr);
    // Built with explicit lengths, as a plain C string would stop at the first NUL. The first is
    // the seven letters and a NUL; the second has one more zero byte, from the literal's own
    // terminator.
    const std::string name8("celebr8", 8), name9("celebr8\0", 9);
    EXPECT_EQ(events, (std::vector<std::string>{"191:" + name8, "192:" + name9, "41", "46", "43", "44"}));
}

// The script survives SCRIPT_MOTIONTIMEOUT - 1 unready polls and fails on the next one, which also
// puts the default motion callback back.
TEST_F(Script, MotionThatNeverArrivesFailsTheScriptAtTheTimeout) {
    const std::vector<uint8_t> b = blob(10, 1);
    SCRIPT_load(b.data());
    // Far more polls than the timeout allows, so the callback never reports ready.
    readyAfter = 1 << 30;
    SCRIPT_registerMotionLoadingCallback(motionReady);
    // Drops the events of the load, leaving only those of the failure.
    events.clear();
    for (int32_t tick = 1; tick < SCRIPT_MOTIONTIMEOUT; ++tick) SCRIPT_control();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_WAITMOTION);
    EXPECT_TRUE(events.empty());
    SCRIPT_control();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    // The same closing events as in a full run, but without 46, as this script was never played.
    EXPECT_EQ(events, (std::vector<std::string>{"41", "43", "44"}));
    EXPECT_EQ(SCRIPT_motionLoading, SCRIPT_defaultMotionLoading);
}

TEST_F(Script, VariantChoiceFollowsTheSetUpBlock) {
    const struct {
        const char *what;
        int32_t variants;
        std::vector<uint8_t> setup;
        int16_t count;
        // -2 means that the row names no variant and only the number still allowed is checked.
        int32_t played;  // -1: none
    } cases[] = {
        {"all three excluded: the second", 3, {1, 0, 0xFE, 1, 1, 0xFE, 1, 2, 0xFE}, 3, 1},
        {"two of three excluded", 3, {1, 0, 0xFE, 1, 2, 0xFE}, 2, 1},
        {"only variant excluded: itself", 1, {1, 0, 0xFE}, 1, 0},
        {"no variants: no camera stream", 0, {}, 0, -1},
        {"another stadium only", 2, {1, 0, 2, 7, 9}, 1, 1},
        {"every stadium but this one", 2, {1, 1, 0xFD, 0}, 1, 0},
        {"an unknown code spends the count", 2, {4, 1, 0, 0xFE}, 2, -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> b = blob(10, c.variants, c.setup, c.count);
        SCRIPT_load(b.data());
        // A null callback selects the default one, with which a single control call makes the
        // script ready.
        SCRIPT_registerMotionLoadingCallback(nullptr);
        SCRIPT_control();
        ASSERT_EQ(ScriptControl.state, SCRIPT_STATE_READY);
        if (c.played == -1) {
            EXPECT_EQ(ScriptControl.variant, nullptr);
        } else if (c.played >= 0) {
            EXPECT_EQ(ScriptControl.variant, variantStream(b, c.played));
        } else {
            // With the count used up by the unknown code, the 1, 0, 0xFE after it is not applied,
            // and both variants stay allowed.
            EXPECT_EQ(ScriptControl.allowedCount, c.variants);
        }
        // Aborting goes to idle at once, without a control call, and must come before b is
        // destroyed at the end of the iteration.
        SCRIPT_abort();
        EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    }
}

// Time is 16.16 fixed point and a frame is 0x40000, four ticks. Nine ticks in one call cross two
// frames and leave 0x10000. A step of 0x4CCD reaches 0x3000 2 short of a frame after ten calls and
// crosses at the fourteenth, keeping the excess.
TEST_F(Script, ClockCrossesAFrameEveryFourTicksAndKeepsTheRemainder) {
    const struct {
        const char *what;
        std::vector<int32_t> steps;
        int32_t frame, fraction;
    } cases[] = {
        {"one tick", {0x10000, 0x10000, 0x10000}, 0, 0x30000},
        {"four ticks", {0x10000, 0x10000, 0x10000, 0x10000}, 1, 0},
        {"nine at once", {0x90000}, 2, 0x10000},
        {"0.3 ten times", std::vector<int32_t>(10, 0x4CCD), 0, 10 * 0x4CCD},
        {"0.3 fourteen times", std::vector<int32_t>(14, 0x4CCD), 1, 14 * 0x4CCD - 0x40000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Forty frames, so no row comes near the script's end.
        const std::vector<uint8_t> b = blob(40, 1);
        SCRIPT_load(b.data());
        SCRIPT_registerMotionLoadingCallback(nullptr);
        SCRIPT_control();
        SCRIPT_play();
        for (int32_t dt : c.steps) SCRIPT_advanceTimer(dt);
        // The first boundary is frame 0's: the counter then names the next.
        EXPECT_EQ(ScriptControl.frame, c.frame);
        EXPECT_EQ(ScriptControl.fraction, c.fraction);
        SCRIPT_abort();
    }
}

TEST_F(Script, MotionThatFailsToLoadFailsTheScriptAtOnce) {
    const std::vector<uint8_t> b = blob(10, 1);
    SCRIPT_load(b.data());
    // A negative answer means failure, unlike 0, which means wait: one control call is enough to
    // go idle.
    SCRIPT_registerMotionLoadingCallback([] { return -1; });
    events.clear();
    SCRIPT_control();
    EXPECT_EQ(ScriptControl.state, SCRIPT_STATE_IDLE);
    EXPECT_EQ(events, (std::vector<std::string>{"41", "43", "44"}));
}

TEST_F(Script, SlowMotionRampsEveryChannelAndTheBallFollowsOnItsOwnClock) {
    const std::vector<uint8_t> b = blob(40, 1);
    SCRIPT_load(b.data());
    SCRIPT_registerMotionLoadingCallback(nullptr);
    SCRIPT_control();
    SCRIPT_play();
    SCRIPTCONTROL &s = ScriptControl;

    // Half speed held on every channel: clock and camera at half, the ball
    // one step every second tick, drawn half-way in between.
    s.scaleFlags = SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP;
    // In order: rate, target rate, time remaining and change per tick. With the rate at its
    // target, no change and 100 ticks to go, half speed holds through all eight ticks.
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{0x8000, 0x8000, 100 << 16, 0};
    std::vector<int32_t> fractions;
    for (int32_t tick = 0; tick < 8; ++tick) {
        SCRIPT_advanceTimer(0x10000);
        EXPECT_EQ(s.cameraStep, 0x8000);
        // Written anew each tick to give the interpolation known ends: half-way between 0 and
        // 0x1000 is 0x800.
        Ball.prevFixedPos[0] = 0;
        Ball.fixedPos[0] = 0x1000;
        SCRIPT_updateBall();
        fractions.push_back(s.ballFraction);
        if (s.ballFraction) { EXPECT_EQ(s.ballPos[0], 0x800); }
    }
    EXPECT_EQ(fractions, (std::vector<int32_t>{0x8000, 0, 0x8000, 0, 0x8000, 0, 0x8000, 0}));
    EXPECT_EQ(s.frame, 1);  // 8 ticks at half speed: one boundary
    EXPECT_EQ(s.fraction, 0);

    // A ramp from 1.0 down to 0.5: the rate stops at its target, the ramp
    // hands over to the channels' own flags, and when their time is spent
    // scaling ends and the camera looks at the simulated ball again.
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{0x10000, 0x8000, 2 << 16, -0x4000};
    s.scaleFlags = SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP;
    CALLLOG_clear();
    for (int32_t tick = 0; tick < 3; ++tick) SCRIPT_advanceTimer(0x10000);
    for (const SCRIPTSCALE &c : s.scale) EXPECT_EQ(c.rate, 0x8000);
    EXPECT_EQ(s.scaleFlags, SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_CH0 | SCRIPT_SCALE_CH1);
    SCRIPT_advanceTimer(0x10000);
    EXPECT_EQ(s.scaleFlags, 0);
    EXPECT_EQ(CALLLOG_countOf("SCRIPT_changeFocusObject(1)"), 2);

    // However much ball time gathered, at most ten steps run in one call.
    s.scaleFlags = SCRIPT_SCALE_ACTIVE;
    // Starts non-zero, so that the 0 expected afterwards shows the call wrote it.
    s.ballFraction = 0x4000;
    s.ballAccum = 25 << 16;
    SCRIPT_updateBall();
    EXPECT_EQ(s.ballFraction, 0);
    // Of the 25 steps gathered, those not run are dropped, not carried over to a later call.
    EXPECT_EQ(s.ballAccum, 0);
}

// One stream of 16-bit words: a frame number, a command count, then each command with its
// operands. A command that took too few or too many words would make the following ones misread,
// so the later results also check the earlier lengths.
TEST_F(Script, MainStreamCommandsRunInTheirFrameAndConsumeTheirOperands) {
    std::vector<uint8_t> main;
    auto put = [&](std::initializer_list<int32_t> words) {
        for (int32_t w : words) SCRIPTWRITER_put16(main, w);
    };
    put({0, 7});  // frame 0, seven commands
    put({100, 0x0300, 90, 4, 0x0101});  // an empty role: operands consumed
    put({110, 0x00FF});                 // the referee (side -1, role 0)
    put({204, 101, 3});
    put({225, 8});
    put({219, 4, 30});
    // These three operands of command 219 are 32 bits wide: starting rate, target rate and size of
    // the change. The change is given as positive, and ends up negative because the target is
    // below the start.
    SCRIPTWRITER_put32(main, 0x10000);
    SCRIPTWRITER_put32(main, 0x8000);
    SCRIPTWRITER_put32(main, 0x800);
    put({301, 100, 0, -50, 5});
    put({201, 1});
    put({1, 1});  // frame 1: one command that runs past the stream's end
    put({303, 1, 2});

    SCRIPTDESC script;
    script.length = 40;
    script.variants = {{}};
    script.mainStream = main;
    std::vector<uint8_t> b = SCRIPTWRITER_blob(script);
    ASSERT_EQ(SCRIPT_fixPointersInScript(b.data(), static_cast<int32_t>(b.size())), SCRIPTBLOB_RESOLVED);
    // The indicator table is global, so it is emptied here and again at the end of the test.
    for (INDICATOR &i : IND_index) i = INDICATOR{-1, 0, 0, 0, {}};
    SCRIPT_load(b.data());
    SCRIPT_registerMotionLoadingCallback(nullptr);
    SCRIPT_control();
    SCRIPT_play();
    // Set before the first boundary, where frame 0's commands use it.
    ScriptControl.mirrorX = -1;
    CALLLOG_clear();
    for (int32_t tick = 0; tick < 4; ++tick) SCRIPT_advanceTimer(0x10000);  // frame 0's boundary
    std::vector<std::string> log;
    for (int32_t i = 0; i < CALLLOG_count(); ++i) log.push_back(CALLLOG_entry(i));
    // Without a referee record the referee's command finds no actor; side 0
    // defends -z, so z is mirrored too.
    EXPECT_EQ(log, (std::vector<std::string>{"RMTRANS_start(8,0.7500)", "AiAUDIOSFX_playTransition(8)",
                                             "SCRIPT_changeFocusObject(0)", "SCRIPT_ball(301,-100,0,50,20,0)"}));
    EXPECT_EQ(IND_index[0].kind, 30);
    EXPECT_EQ(IND_index[0].life, 12);
    EXPECT_EQ(ScriptControl.cardToShow, 2);
    EXPECT_EQ(ScriptControl.scaleFlags, SCRIPT_SCALE_ACTIVE | SCRIPT_SCALE_RAMP);
    for (const SCRIPTSCALE &c : ScriptControl.scale) {
        EXPECT_EQ(c.rate, 0x10000);
        EXPECT_EQ(c.target, 0x8000);
        // Still the full 30 ticks: the tick whose boundary starts the ramp uses up none of it.
        EXPECT_EQ(c.remaining, 30 << 16);
        EXPECT_EQ(c.change, -0x800);
    }
    // The short block reads nothing past the end, and the stream stops.
    ScriptControl.scaleFlags = 0;
    CALLLOG_clear();
    for (int32_t tick = 0; tick < 8; ++tick) SCRIPT_advanceTimer(0x10000);
    EXPECT_EQ(CALLLOG_count(), 0);
    EXPECT_EQ(ScriptControl.mainCursor, main.size());
    for (INDICATOR &i : IND_index) i = INDICATOR{-1, 0, 0, 0, {}};
}

}  // namespace

namespace {

// Plays frame 0 of a script whose main stream is main, mirrored by (mx, mz).
void playFrameZero(std::vector<uint8_t> &b, const std::vector<uint8_t> &main, int32_t mx, int32_t mz) {
    SCRIPTDESC script;
    script.length = 40;
    script.mainStream = main;
    b = SCRIPTWRITER_blob(script);
    // A failure here returns from this helper only; the calling test goes on.
    ASSERT_EQ(SCRIPT_fixPointersInScript(b.data(), static_cast<int32_t>(b.size())), SCRIPTBLOB_RESOLVED);
    SCRIPT_load(b.data());
    SCRIPT_registerMotionLoadingCallback(nullptr);
    SCRIPT_control();
    SCRIPT_play();
    // The signs are set after SCRIPT_play and before the four ticks that reach frame 0's boundary,
    // so the commands see the row's values.
    ScriptControl.mirrorX = static_cast<int16_t>(mx);
    ScriptControl.mirrorZ = static_cast<int16_t>(mz);
    CALLLOG_clear();
    for (int32_t tick = 0; tick < 4; ++tick) SCRIPT_advanceTimer(0x10000);
}

TEST_F(Script, AudioTriggersCallTheMatchAudio) {
    const struct {
        int32_t trigger;
        const char *call;  // null: nothing
    } cases[] = {
        {1, nullptr},  // out of the game and league wins say nothing
        {2, nullptr},
        {9, nullptr},
        {15, nullptr},  // cup wins queue their lines to the director
        {20, "AiAUDIOSFX_crowdEvent("},
        {21, nullptr},  // no booking pending: the card line says nothing
        {23, "AiAUDIOSFX_crowdEvent(14"},  // the red card's crowd
        {24, "AiAUDIOSFX_playCrowdEvent(9,"},
        {25, "AiAUDIOSFX_playCrowdEvent(0,"},
        {28, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trigger);
        std::vector<uint8_t> main, b;
        // Frame 0 with one command, 200, whose operand is the trigger.
        for (int32_t w : {0, 1, 200, c.trigger}) SCRIPTWRITER_put16(main, w);
        playFrameZero(b, main, 1, 1);
        std::vector<std::string> log;
        for (int32_t i = 0; i < CALLLOG_count(); ++i) log.push_back(CALLLOG_entry(i));
        if (!c.call) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            // Only the start of the entry is compared, so arguments beyond the given prefix are
            // left open.
            EXPECT_EQ(log[0].rfind(c.call, 0), 0u) << log[0];
        }
        SCRIPT_abort();
    }
    // Trigger 22 starts the pre-match commentary.
    AiAudio.introDone = 0;
    std::vector<uint8_t> main, b;
    for (int32_t w : {0, 1, 200, 22}) SCRIPTWRITER_put16(main, w);
    playFrameZero(b, main, 1, 1);
    EXPECT_EQ(AiAudio.introDone, 1u);
    SCRIPT_abort();
}

// The words the last visual event carried, as visual() found them.
std::vector<int32_t> lastVisualWords;
// Takes the 32-bit address stored at byte 20 of the record and copies five words from there; a
// null address gives an empty list. Rows with words must therefore have at least five.
int32_t visual(int32_t, void *payload) {
    const uint8_t *record = static_cast<const uint8_t *>(payload);
    uint32_t slot;
    std::memcpy(&slot, record + 20, 4);
    const int32_t *words = reinterpret_cast<const int32_t *>(static_cast<uintptr_t>(slot));
    lastVisualWords.assign(words, words + (words ? 5 : 0));
    return 0;
}

// Mirroring changes just the third and fifth words, x and z, and only when the name is "particle"
// in either case and the first two words are 2 and 0. Thus 100, 7, -40 becomes -100, 7, 40, while
// the other rows arrive as written.
TEST_F(Script, VisualRecordsHandTheirWordsOnAndParticlesAreMirrored) {
    EVENTMGR_registerEvent(185, 0, visual);
    EVENTMGR_registerEvent(167, 0, record);
    const struct {
        const char *name;
        std::vector<int32_t> words;
        int32_t mx, mz;
        std::vector<int32_t> seen;
    } cases[] = {
        {"Particle", {2, 0, 100, 7, -40}, -1, -1, {2, 0, -100, 7, 40}},
        {"particle", {2, 1, 100, 7, -40}, -1, -1, {2, 1, 100, 7, -40}},  // not a placed effect
        {"particle", {6, 0, 100, 7, -40}, -1, 1, {6, 0, 100, 7, -40}},
        {"flash", {2, 0, 100, 7, -40}, -1, -1, {2, 0, 100, 7, -40}},
        {"flash", {}, -1, -1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> main, b;
        for (int32_t w : {0, 2, 206}) SCRIPTWRITER_put16(main, w);
        SCRIPTWRITER_visual(main, c.name, c.words);
        SCRIPTWRITER_put16(main, 203);  // read from the right place after the record
        // A value no row expects: the empty list of the last row then proves that the handler ran.
        lastVisualWords = {-1};
        events.clear();
        playFrameZero(b, main, c.mx, c.mz);
        EXPECT_EQ(lastVisualWords, c.seen);
        // Found without a colon, so event 167 came without a payload.
        EXPECT_NE(std::find(events.begin(), events.end(), "167"), events.end());
        SCRIPT_abort();
    }
}

}  // namespace

namespace {

TEST(ScriptCamera, HeadingsFollowTheMirrorSigns) {
    // A full turn is 0x10000. A negative z sign gives 0x8000 minus the heading (0x2000 becomes
    // 0x6000), a negative x sign its negative (0xE000), and both add half a turn (0xA000). Where
    // the z or the double case leaves the range, the rows expect a correction by 0x10050: 0x8000 -
    // 0x9000 gives 0xF050, and 0xC000 + 0x8000 gives 0x3FB0.
    const struct {
        int16_t mx, mz;
        uint16_t heading, mirrored;
    } cases[] = {
        {1, 1, 0x1234, 0x1234},   {1, -1, 0x2000, 0x6000}, {1, -1, 0x8000, 0x0000},
        {1, -1, 0x9000, 0xF050},  {1, -1, 0x8050, 0x0000}, {-1, 1, 0x2000, 0xE000},
        {-1, 1, 0x0000, 0x0000},  {-1, -1, 0x2000, 0xA000}, {-1, -1, 0xC000, 0x3FB0},
    };
    for (const auto &c : cases) {
        ScriptControl.mirrorX = c.mx;
        ScriptControl.mirrorZ = c.mz;
        EXPECT_EQ(SCRIPTCAM_mirrorHeading(c.heading), c.mirrored) << c.mx << "," << c.mz << " " << c.heading;
    }
    // No fixture resets the signs here, so they are put back to unmirrored for whatever runs next.
    ScriptControl.mirrorX = ScriptControl.mirrorZ = 1;
}

}  // namespace
