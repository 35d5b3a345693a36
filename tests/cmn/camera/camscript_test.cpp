// The script camera: what each command sets up and ends, the moves over
// camera time, and the angle units.
#include "cmn/src/camera/camscript.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptcam.h"
#include "core/calllog.h"
#include "cmn/src/camera/camera.h"
#include "lib/sgr/sgrdof.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/ftrig.h"
#include "tools/lib/demoscripts.h"
#include "tools/lib/scriptwriter.h"

namespace {

// Feeds script camera commands to the interpreter as raw words and checks the camera state and the
// view that come out. The command helper turns words into bytes and has them interpreted; evaluate
// then sets the camera time and lets CAMSCRIPT_scripting work out the view. Both act on globals,
// so SetUp clears them, and tests that loop over cases call it again for each case. The view
// carries over between evaluations, and its old value enters the new one where a move is averaged.
ACTOR roleActor;
// ScriptControl reaches the player and its actor through stored pointers, so both live at file
// scope and SetUp wipes them instead of making new ones.
PLAYER rolePlayer;

class ScriptCam : public testing::Test {
protected:
    void SetUp() override {
        CALLLOG_clear();
        ScriptControl = SCRIPTCONTROL{};
        // The wipe leaves the mirror signs at 0. Here 1 is the unmirrored field, and a test that
        // wants a mirrored one sets -1.
        ScriptControl.mirrorX = ScriptControl.mirrorZ = 1;
        roleActor = ACTOR{};
        rolePlayer = PLAYER{};
        rolePlayer.actor = &roleActor;
        // Team 1, slot 3 makes this actor number 14 (1 x 11 + 3), the index the detail checks look
        // at.
        rolePlayer.team = 1;
        rolePlayer.slot = 3;
        ScriptControl.roles[0].player = &rolePlayer;
        CAMSCRIPT_reset();
        camData = CAM_DATA{};
        camData.active = 1;
        view = CAM_VIEW{};
    }
    // Runs one command given as 16-bit words.
    static void command(const std::vector<int32_t> &words) {
        std::vector<uint8_t> bytes;
        for (int32_t w : words) {
            // The low byte goes first, and the masks make negative words work: -500 is 0xFE0C and
            // is stored as 0x0C, 0xFE.
            bytes.push_back(static_cast<uint8_t>(w & 0xFF));
            bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
        }
        // The interpreter returns the bytes it consumed, so a wrong number of operand words fails
        // here. A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(_SCRIPT_interpretCameraCommand(bytes.data(), static_cast<int32_t>(bytes.size()), 0),
                  static_cast<int32_t>(bytes.size()));
    }
    void evaluate(float seconds) {
        // This is an absolute 16.16 time, not a step: 0.5 gives 32768, and repeating a value
        // evaluates the same moment again.
        ScriptControl.cameraTime = static_cast<int32_t>(seconds * 65536.0f);
        CAMSCRIPT_scripting(&view);
    }
    CAM_VIEW view;
};

// Each row names the mode bits the second command must set and those it must clear. A mask of 0
// makes its check empty, as for the move and focus move that run side by side.
TEST_F(ScriptCam, EachCommandStartsItsSegmentAndEndsItsGroup) {
    const struct {
        std::vector<int32_t> before, command;
        uint32_t inForce, ended;
    } cases[] = {
        {{400, 15, 100, 0, 0}, {401, 5, 5, 5}, 0, CAMSCRIPT_MOVE},
        {{402, 15, 0, 0, 100}, {403, 1, 2, 3}, CAMSCRIPT_STATICFOCUS, CAMSCRIPT_FOCUSMOVE},
        {{403, 1, 2, 3}, {418, 0x4000, 0}, CAMSCRIPT_STATICHP, CAMSCRIPT_STATICFOCUS},
        {{418, 0x4000, 0}, {419, 15, 0, 0, 0x1000, 0}, CAMSCRIPT_HPMOVE, CAMSCRIPT_STATICHP},
        {{419, 15, 0, 0, 0x1000, 0}, {402, 15, 0, 0, 100}, CAMSCRIPT_FOCUSMOVE, CAMSCRIPT_HPMOVE},
        {{409, 0xFFFE, 0x0032, 0, 0}, {403, 1, 2, 3}, CAMSCRIPT_STATICFOCUS, CAMSCRIPT_SHAKE},
        {{404, 15, 90}, {405, 40}, 0, CAMSCRIPT_LENSMOVE},
        {{428, 100, 0x0302, 50, 0x0001}, {429}, 0, CAMSCRIPT_WOBBLE},
        {{427, 0, 100, 15}, {416, 20}, 0, CAMSCRIPT_ROLLMOVE},
        {{400, 15, 100, 0, 0}, {402, 15, 0, 0, 100}, CAMSCRIPT_MOVE | CAMSCRIPT_FOCUSMOVE, 0},
        // Role 0 (side 0) is the player of the fixture.
        {{400, 15, 100, 0, 0}, {407, 0x0000, 0, 0, 0}, CAMSCRIPT_PARENTED, CAMSCRIPT_MOVE},
        {{407, 0x0000, 0, 0, 0}, {408}, 0, CAMSCRIPT_PARENTED},
        {{400, 15, 100, 0, 0}, {415, 0, 0, 100, 0, 15}, CAMSCRIPT_ZOOM, CAMSCRIPT_MOVE},
        {{407, 0x0000, 0, 0, 0}, {420, 0x0000, 0, 0, 0}, 0, CAMSCRIPT_PARENTED},
        {{402, 15, 0, 0, 100}, {412, 0, 10, 0}, 0, CAMSCRIPT_FOCUSMOVE},
        {{402, 15, 0, 0, 100}, {426, 15, 0, 10, 0}, CAMSCRIPT_OFFSETMOVE, CAMSCRIPT_FOCUSMOVE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before[0] << " then " << c.command[0]);
        SetUp();
        command(c.before);
        // Evaluating first means that the second command meets a segment already in force.
        evaluate(0.0f);
        EXPECT_EQ(ScriptCamera.mode & c.ended, c.ended);
        command(c.command);
        // 15 frames last one second, so at half a second the timed segments have not run out and a
        // cleared bit is the second command's doing.
        evaluate(0.5f);
        EXPECT_EQ(ScriptCamera.mode & c.inForce, c.inForce);
        EXPECT_EQ(ScriptCamera.mode & c.ended, 0u);
    }
}

TEST_F(ScriptCam, AMoveRunsOverCameraTimeAndADurationOfZeroStays) {
    command({400, 15, 100, 50, 200});
    evaluate(0.0f);
    EXPECT_EQ(view.pos[0], 0.0f);  // just set: the start, not averaged
    evaluate(0.5f);
    EXPECT_FLOAT_EQ(view.pos[0], 25.0f);  // half way, averaged with the start
    // Each evaluation halves the distance left: 75 units in x at this point, about 0.00007 after
    // twenty rounds.
    for (int i = 0; i < 20; ++i) evaluate(1.0f);
    EXPECT_NEAR(view.pos[0], 100.0f, 0.001f);
    EXPECT_NEAR(view.pos[2], 200.0f, 0.001f);

    SetUp();
    command({400, 0, 100, 50, 200});
    // A zero duration gives a rate of 0, so the move stays at its start however far the time runs.
    EXPECT_EQ(ScriptCamera.moveRate, 0);
    for (float t : {0.0f, 1.0f, 5.0f}) evaluate(t);
    EXPECT_EQ(view.pos[0], 0.0f);
}

TEST_F(ScriptCam, AnglesAreSixteenBitUnits) {
    ScriptControl.mirrorZ = -1;
    command({418, 0x4000, 0});
    EXPECT_EQ(ScriptCamera.heading, 0x4000);
    command({418, 0x9000, 0});
    EXPECT_EQ(ScriptCamera.heading, 0xF050);
    // The move below expects unmirrored headings, so the sign has to go back to 1 first.
    ScriptControl.mirrorZ = 1;
    const struct {
        int32_t degrees, units;
    } lens[] = {{90, 16384}, {1, 182}, {0, 0}, {360, 65536}};
    // 90 x 65536 / 360 is 16384; one degree is 182.04 and loses its fraction; 360 degrees give
    // 65536 and do not wrap to 0.
    for (const auto &l : lens) EXPECT_EQ(CAMSCRIPT_lensUnits(l.degrees), l.units) << l.degrees;
    // The heading-and-pitch move turns through the plain difference.
    command({419, 15, 0xF000, 0, 0x1000, 0});
    evaluate(0.0f);
    evaluate(0.5f);
    // The difference 0x1000 - 0xF000 is -0xE000, and half of it added to 0xF000 gives 0x8000. The
    // short way round would be passing 0 at this moment.
    EXPECT_FLOAT_EQ(view.heading, FTRIG_PI);  // 0x8000, not 0
    // A wobble of range 0 draws from a range of 1.
    command({428, 100, 0x0005, 50, 0x0003});
    evaluate(0.5f);
    EXPECT_EQ(ScriptCamera.wobbleA.range, 1);
    EXPECT_EQ(ScriptCamera.wobbleA.extra, 0);
    EXPECT_EQ(ScriptCamera.wobbleB.range, 1);
}

TEST_F(ScriptCam, ARollMoveEndingPastItsEndKeepsItsLastRoll) {
    command({403, 0, 0, 100});
    command({427, 0, 1000, 15});
    evaluate(0.0f);
    evaluate(0.97f);
    EXPECT_NEAR(ScriptCamera.roll, 970, 1);
    // The segment is dropped without a last step to its end value, so the roll stays at 970 and
    // does not jump to 1000.
    evaluate(1.2f);
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_ROLLMOVE, 0u);
    EXPECT_NEAR(ScriptCamera.roll, 970, 1);
}

TEST_F(ScriptCam, DepthOfFieldFollowsTheAperture) {
    // Starting from 1 shows that the 0 read below comes from the command with a zero aperture.
    SGRDOF_setParam(0, 1.0f);
    command({409, 0xFFFE, 0x0000, 0, 0});
    EXPECT_EQ(SGRDOF_getParam(0), 0.0f);
    command({409, 0xFFFE, 0x0500, 40, 20});
    EXPECT_EQ(SGRDOF_getParam(0), 1.0f);
    // The aperture word is 8.8 fixed point: 0x0500 / 256 = 5.0.
    EXPECT_EQ(SGRDOF_getParam(3), 5.0f);
    EXPECT_EQ(SGRDOF_getParam(5), 2.0f);
    // SetUp does not touch the depth-of-field parameters, so the test turns this one off itself
    // before others run.
    SGRDOF_setParam(0, 0.0f);
}

TEST_F(ScriptCam, WithoutAPlacingCommandTheCameraStaysOff) {
    // None of the commands below holds a 7, so the value shows whether the evaluation wrote to the
    // view.
    view.pos[0] = 7.0f;
    command({410, 100, 0, 100});
    command({416, 30});
    command({414, 0, 3});  // no script: the curve is ignored
    evaluate(1.0f);
    EXPECT_EQ(ScriptCamera.setup & CAMSCRIPT_ON, 0u);
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_POSCURVE, 0u);
    EXPECT_EQ(view.pos[0], 7.0f);
    EXPECT_EQ(view.roll, 0.0f);
}

TEST_F(ScriptCam, AfterTheEndCommandNoFramesAreReadButSegmentsRun) {
    // Frame 0: a move and the end; frame 1: a cut that is never read.
    const std::vector<int32_t> words = {0, 0, 2, 400, 15, 100, 0, 0, 406, 1, 1, 401, 9, 9, 9};
    std::vector<uint8_t> stream;
    for (int32_t w : words) {
        stream.push_back(static_cast<uint8_t>(w & 0xFF));
        stream.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
    // The first word holds the stream's length in bytes: fifteen words make 30, which fits in the
    // low byte.
    stream[0] = static_cast<uint8_t>(stream.size());
    ScriptControl.variant = stream.data();
    // Reading starts behind the length word, at the frame number 0 and its count of two commands.
    ScriptControl.variantCursor = 2;
    ScriptControl.frame = 0;
    _SCRIPT_updateCameraCommands();
    EXPECT_EQ(ScriptControl.cameraCommandsDone, 1);
    // If frame 1 were read, its cut to 9, 9, 9 would end the move and x would not come near 100.
    ScriptControl.frame = 1;
    _SCRIPT_updateCameraCommands();
    evaluate(0.0f);
    for (int i = 0; i < 20; ++i) evaluate(2.0f);
    EXPECT_NEAR(view.pos[0], 100.0f, 0.001f);
    // A position move keeps its bit after its duration and holds its end point, unlike a roll
    // move, which drops its bit.
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_MOVE, CAMSCRIPT_MOVE);
}

TEST_F(ScriptCam, TheDemoCameraStreamsPlayToTheirEnd) {
    for (const auto &stream : {DEMOSCRIPTS_kickOffCamera(), DEMOSCRIPTS_goalCamera()}) {
        SetUp();
        SCRIPTDESC desc;
        desc.variants = {stream};
        desc.cameras = {SCRIPTCAMDESC{2, 160.0f, 0, 0.0f}};
        // The script is used in place through global pointers, so this buffer must stay alive and
        // unresized until the loop is done.
        std::vector<uint8_t> blob = SCRIPTWRITER_blob(desc);
        // The pointers must be resolved before SCRIPTBLOB_pointer follows them below.
        ASSERT_EQ(SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())), SCRIPTBLOB_RESOLVED);
        m_pScript = blob.data();
        // The inner call finds the variant table, the outer one its entry 0, which is the stream
        // given above.
        ScriptControl.variant = SCRIPTBLOB_pointer(SCRIPTBLOB_pointer(blob.data(), SCRIPTBLOB_PVARIANTS), 0);
        ScriptControl.variantCursor = 2;
        // At 15 frames a second the last frame falls at 2.6 seconds, and each stream must have met
        // its end command by then.
        for (int32_t frame = 0; frame < 40; ++frame) {
            ScriptControl.frame = static_cast<uint16_t>(frame);
            ScriptControl.cameraStep = 4 << 16;
            _SCRIPT_updateCameraCommands();
            evaluate(static_cast<float>(frame) / 15.0f);
        }
        EXPECT_EQ(ScriptControl.cameraCommandsDone, 1);
        EXPECT_NE(ScriptCamera.setup & CAMSCRIPT_ON, 0u);
        EXPECT_GT(view.pos[1], 0.0f);
        EXPECT_GT(view.fov, 0.0f);
        // The blob is freed at the end of this pass, so the global must not keep pointing at it.
        m_pScript = nullptr;
    }
}

TEST_F(ScriptCam, ParentingFollowsTheObjectAtItsOffset) {
    const struct {
        std::vector<int32_t> command;
        float x, z;  // where the camera settles
    } cases[] = {
        {{407, 0x0000, 0, 0, 0}, 200.0f, -100.0f},     // both axes
        {{411, 0x0000, 0, 0, 0, 0}, 200.0f, -500.0f},  // variant 0: x alone
        {{411, 0x0000, 0, 0, 0, 1}, 0.0f, 400.0f},     // variant 1: the parent's own z
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command[0]);
        SetUp();
        // Positions are 16.16, and the object is placed after SetUp because that wipes the actor.
        roleActor.fixedPos[0] = 100 << 16;
        command({401, 0, 50, -500});
        command({403, 0, 0, 0});
        evaluate(0.0f);
        command(c.command);
        // The offset is taken while the object still stands at x 100: 0 - 100 = -100. Moving the
        // object first would give a different offset.
        evaluate(0.1f);
        EXPECT_EQ(ScriptCamera.parentOffset[0], -100 << 16);
        roleActor.fixedPos[0] = 300 << 16;
        roleActor.fixedPos[2] = 400 << 16;
        // Repeating one moment lets the view settle. In the first row x becomes 300 - 100 = 200
        // and z becomes 400 - 500 = -100.
        for (int i = 0; i < 30; ++i) evaluate(0.2f);
        EXPECT_NEAR(view.pos[0], c.x, 0.01f);
        EXPECT_NEAR(view.pos[2], c.z, 0.01f);
        EXPECT_NEAR(view.pos[1], 50.0f, 0.01f) << "the offset's height";
    }
}

// The orbit's 32-bit operands put their high word first, so the words 90, 0 mean 90.0 and 15, 0
// mean 15.0.
TEST_F(ScriptCam, AnOrbitTurnsRoundTheTargetAndClimbs) {
    command({401, 0, 100, -500});
    command({403, 0, 0, 0});
    evaluate(0.0f);
    // Height 300, 90 degrees a second (16.16), 15 frames (16.16): one second.
    command({413, 0, 0, 300, 90, 0, 15, 0});
    evaluate(0.0f);
    ASSERT_NE(ScriptCamera.mode & CAMSCRIPT_ORBIT, 0u);
    // The radius is measured on the ground, from z -500 to the target at 0; with the height of 100
    // it would be about 510.
    EXPECT_EQ(ScriptCamera.orbitRadius, 500 << 16);
    evaluate(0.5f);
    // Half way from 100 to 300 is 200. The orbit sets the height outright; averaging with the old
    // view would give 150.
    EXPECT_NEAR(view.pos[1], 200.0f, 0.1f);
    evaluate(1.0f);
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_ORBIT, 0u) << "ended at its duration";
    // From heading pi (at -z) a quarter turn on: heading 3pi/2, at -x.
    EXPECT_NEAR(view.pos[0], -500.0f, 0.5f);
    EXPECT_NEAR(view.pos[2], 0.0f, 0.5f);
    EXPECT_NEAR(view.pos[1], 300.0f, 0.1f);
}

TEST_F(ScriptCam, AZoomRunsAlongTheHeadingAndWidensTheLens) {
    command({401, 0, 0, -500});
    command({403, 0, 0, 0});
    command({405, 30});
    evaluate(0.0f);
    // The lens is read after an evaluation, so it holds the 30 degrees just set and serves as the
    // base for the widening.
    const float fov = view.fov;
    // 100 units a second for 15 frames.
    command({415, 0, 100, 0, 15, 0});
    evaluate(0.0f);
    evaluate(1.0f);
    // Heading pi: the zoom's z rate is cos(pi) x speed.
    EXPECT_NEAR(view.pos[2], -600.0f, 0.5f);
    // The lens gains 200 angle units over the second, about 0.019 radians.
    EXPECT_NEAR(view.fov, fov + 200.0f * FTRIG_PI / 32768.0f, 1e-4f);
    evaluate(1.1f);
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_ZOOM, 0u);
}

TEST_F(ScriptCam, OffsetsObjectsDetailAndTheOrigin) {
    // A focus offset move reaches its offset and ends there.
    command({401, 0, 0, -500});
    command({410, 0, 0, 0});
    evaluate(0.0f);
    command({426, 15, 0, 40, 0});
    evaluate(0.0f);
    evaluate(0.5f);
    // The offset follows the time directly, 40 x 0.5 = 20, with no averaging.
    EXPECT_EQ(ScriptCamera.focusOffset[1], 20 << 16);
    evaluate(1.0f);
    EXPECT_EQ(ScriptCamera.focusOffset[1], 40 << 16);
    EXPECT_EQ(ScriptCamera.mode & CAMSCRIPT_OFFSETMOVE, 0u);
    // A static position at an object plus the point.
    roleActor.fixedPos[0] = 100 << 16;
    command({420, 0x0000, 10, 20, 30});
    // The object's x of 100 plus the point's 10 gives 110; its z is 0, which leaves the point's
    // 30.
    EXPECT_EQ(ScriptCamera.position[0], 110 << 16);
    EXPECT_EQ(ScriptCamera.position[2], 30 << 16);
    // Detail bytes: every actor's low bits, then one actor's (team 1, slot
    // 3: number 14) and the referee's (22), the high bits kept.
    for (uint8_t &d : ScriptControl.detail) d = 0x11;
    command({424, 0x0005});
    // The upper four bits stay and the lower four are replaced: 0x11 with 5 gives 0x15.
    EXPECT_EQ(ScriptControl.detail[0], 0x15);
    command({423, 0x0002, 0});
    EXPECT_EQ(ScriptControl.detail[14], 0x12);
    command({423, 0x0003, 0xFFFF});
    EXPECT_EQ(ScriptControl.detail[22], 0x13);
    command({423, 0x0007, 5});  // an empty role
    // Role 5 has no player, so the 7 is not written here and the 0x15 from command 424 remains.
    EXPECT_EQ(ScriptControl.detail[5], 0x15);
    // The origin zeroed for the camera's points, and restored.
    ScriptControl.origin[0] = 1000 << 16;
    command({432, 1});
    // The old origin is kept aside before it is zeroed, which is what lets the second command
    // bring 1000 back.
    EXPECT_EQ(ScriptControl.origin[0], 0);
    command({432, 0});
    EXPECT_EQ(ScriptControl.origin[0], 1000 << 16);
    EXPECT_EQ(ScriptCamera.curveOrigin[0], 1000 << 16);
}

TEST_F(ScriptCam, AVisualRecordGoesToTheRenderEffects) {
    // Handlers are registered globally. Purging first leaves this test's handler as the one that
    // counts, and purging at the end keeps it from being called by later tests.
    EVENTMGR_purge();
    // A lambda without captures can reach this counter only because it is static; a static keeps
    // its value between runs of the test, hence the reset.
    static int32_t visuals;
    visuals = 0;
    EVENTMGR_registerEvent(185, 24, [](int32_t, void *) { return ++visuals, 0; });
    // Aligned after the opcode; a 16-byte name, no words, the slot.
    command({417, 0, 'r' | 'a' << 8, 'i' | 'n' << 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The count is already 1 when the command returns, so the record is delivered at once rather
    // than at a later update.
    EXPECT_EQ(visuals, 1);
    EVENTMGR_purge();
}

}  // namespace
