/*
 * Runs the pad library against simulated controllers, with time moved on by stepping a virtual
 * clock. The fixture resets the simulator, starts the pad and multitap libraries and opens four
 * slots on both ports; tests then plug devices in through PADSIM calls and watch the result
 * through the scePad calls. The simulator numbers pads as port * 4 + slot, so its pad 1 is port 0,
 * slot 1. Identifying a controller and carrying out a request both take two frames, hence the many
 * frames(2) before a check.
 */
#include "platform/pad/pad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pad/padsim.h"

namespace {

class PadLib : public testing::Test {
protected:
    // One transfer area per pad, indexed port * 4 + slot. The library keeps writing to an area
    // while its port is open, so they live in the fixture and not in SetUp.
    alignas(PAD_DMA_BUFFER_ALIGN) uint8_t dma[PADSIM_PADS][PAD_DMA_BUFFER_SIZE];

    void SetUp() override {
        // Simulator state is shared by the whole process, so what an earlier test plugged in or
        // opened is cleared first.
        PADSIM_reset();
        ASSERT_EQ(scePadInit(0), 1);
        ASSERT_EQ(sceMtapInit(), 1);
        for (int32_t port = 0; port < 2; port++) {
            // Has to come before the slots are opened: slots 1 to 3 are refused while the port's
            // multitap is closed.
            ASSERT_EQ(sceMtapPortOpen(port), 1);
            for (int32_t slot = 0; slot < 4; slot++) ASSERT_EQ(scePadPortOpen(port, slot, dma[port * 4 + slot]), 1);
        }
    }
    static void frames(int32_t n) { VCLOCK_step(PADSIM_FRAMECYCLES * static_cast<uint64_t>(n)); }
    // Plugs a controller into port 0 slot 1 and waits until it is identified.
    static void plugStable(uint8_t model, int32_t mode = 0) {
        PADSIM_plug(1, model, mode);
        // A newly plugged controller is in the finding state for two frames. One swapped in for
        // another is stable already, and the wait does no harm.
        frames(2);
        ASSERT_EQ(scePadGetState(0, 1), PAD_STATE_STABLE);
    }
    static std::vector<uint8_t> read() {
        // The 0xEE filling makes bytes that scePadRead left unwritten stand out. The vector is
        // then cut to the returned length, so a read without a controller gives an empty one.
        std::vector<uint8_t> d(PAD_READ_SIZE, 0xEE);
        d.resize(static_cast<size_t>(scePadRead(0, 1, d.data())));
        return d;
    }
};

TEST_F(PadLib, PlugIdentifyUnplug) {
    EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_DISCONN);
    PADSIM_plug(1, PADSIM_MOTORPAD);
    for (int32_t f = 0; f < 2; f++) {
        EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_FINDPAD) << f;
        EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODECURID, 0), 0) << f;
        EXPECT_EQ(scePadRead(0, 1, std::vector<uint8_t>(32).data()), 0) << f;
        frames(1);
    }
    EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_STABLE);
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODECURID, 0), 4);
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODECUREXID, 0), 4);
    // Index -1 asks for the number of entries, other indexes for the entry itself: this pad has
    // two modes, and entry 1 is mode 7, analog. scePadInfoAct counts its motors in the same way.
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODETABLE, -1), 2);
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODETABLE, 1), 7);
    EXPECT_EQ(scePadInfoAct(0, 1, -1, 0), 2);
    EXPECT_EQ(scePadInfoPressMode(0, 1), 0);
    // Only slot 1 has it.
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_DISCONN);
    EXPECT_EQ(scePadGetState(1, 1), PAD_STATE_DISCONN);
    PADSIM_unplug(1);
    // Unplugging shows at once, with no frame stepped in between.
    EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_DISCONN);
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODECURID, 0), 0);
    EXPECT_TRUE(read().empty());
}

TEST_F(PadLib, PortOpenRules) {
    // Undoes the fixture's SetUp, so that the library is not started and no port is open.
    PADSIM_reset();
    // The extra 64 bytes keep the misaligned area + 4 inside the array. It can serve several opens
    // because just one of them is in force at a time.
    alignas(64) static uint8_t area[PAD_DMA_BUFFER_SIZE + 64];
    EXPECT_EQ(scePadPortOpen(0, 0, area), 0);  // library not started
    scePadInit(0);
    EXPECT_EQ(scePadPortOpen(0, 0, nullptr), 0);
    EXPECT_EQ(scePadPortOpen(0, 0, area + 4), 0);  // misaligned
    EXPECT_EQ(scePadPortOpen(2, 0, area), 0);
    EXPECT_EQ(scePadPortOpen(0, 4, area), 0);
    EXPECT_EQ(scePadPortOpen(0, 1, area), 0);  // needs the multitap port
    // The refusal stays in force until it is set back to 0, and a refused open must leave the port
    // closed for the next try.
    PADSIM_failportopen(0, 1);
    EXPECT_EQ(scePadPortOpen(0, 0, area), 0);
    PADSIM_failportopen(0, 0);
    EXPECT_EQ(scePadPortOpen(0, 0, area), 1);
    EXPECT_EQ(PADSIM_portopen(0), 1);
    EXPECT_EQ(scePadPortOpen(0, 0, area), 0);  // already open
    EXPECT_EQ(scePadPortClose(0, 0), 1);
    EXPECT_EQ(scePadPortClose(0, 0), 0);
    // The same call for slot 1 was refused above; opening the multitap port is the one thing that
    // has changed.
    sceMtapPortOpen(0);
    EXPECT_EQ(scePadPortOpen(0, 1, area), 1);
}

TEST_F(PadLib, ReadFramesByMode) {
    // Buttons are given with 1 for pressed, then four stick bytes and twelve pressures. The frame
    // carries buttons inverted, high byte first: 0x0820 becomes 0xF7, 0xDF.
    PADSIM_INPUT in = {0x0020 | 0x0800,
                       {1, 2, 3, 4},
                       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}};
    struct {
        uint8_t model;
        int32_t mode;
        bool pressure;
        // High digit: the mode. Low digit: the 16-bit words that follow, two bytes of buttons
        // included. 0x73 has 3 words, so 6 - 2 = 4 analog bytes; 0x79 has 9, so 18 - 2 = 16; 0x41
        // has none.
        uint8_t modebyte;
        int32_t analogbytes;
    } cases[] = {
        {PADSIM_DIGITALPAD, 0, false, 0x41, 0},
        {PADSIM_MOTORPAD, 1, false, 0x73, 4},
        {PADSIM_PRESSUREPAD, 1, true, 0x79, 16},
    };
    for (const auto &c : cases) {
        plugStable(c.model, c.mode);
        if (c.pressure) {
            ASSERT_EQ(scePadEnterPressMode(0, 1), 1);
            // The pressure request is carried out like a mode change, so the mode byte turns to
            // 0x79 after two frames.
            frames(2);
        }
        PADSIM_setinput(1, &in);
        std::vector<uint8_t> d = read();
        ASSERT_EQ(d.size(), static_cast<size_t>(PAD_READ_SIZE));
        EXPECT_EQ(d[0], 0);
        EXPECT_EQ(d[1], c.modebyte);
        EXPECT_EQ(d[2], 0xF7);  // start (0x0800) pressed: high byte
        EXPECT_EQ(d[3], 0xDF);  // circle (0x0020)
        std::vector<uint8_t> analog(16, 0);
        std::memcpy(analog.data(), in.sticks, 4);
        std::memcpy(analog.data() + 4, in.pressure, 12);
        // Bytes past the analog data of the current mode must read 0, even though the input holds
        // sticks and pressures for them.
        for (int32_t i = 0; i < 28; i++)
            EXPECT_EQ(d[4 + i], i < c.analogbytes ? analog[i] : 0) << int(c.modebyte) << " byte " << 4 + i;
        // The frame is also left in the slot's transfer area.
        EXPECT_EQ(std::memcmp(dma[1], d.data(), PAD_READ_SIZE), 0);
    }
}

TEST_F(PadLib, MainModeRequest) {
    plugStable(PADSIM_MOTORPAD);
    ASSERT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_LOCK), 1);
    // While the request is pending the pad goes on delivering frames in its old mode, and a second
    // request is refused without disturbing the first.
    for (int32_t f = 0; f < 2; f++) {
        EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_EXECCMD);
        EXPECT_EQ(scePadGetReqState(0, 1), PAD_RSTAT_BUSY);
        EXPECT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_DIGITAL, PAD_MMODE_UNLOCK), 0);  // one at a time
        EXPECT_EQ(read()[1], 0x41);
        frames(1);
    }
    EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_STABLE);
    EXPECT_EQ(scePadGetReqState(0, 1), PAD_RSTAT_COMPLETE);
    EXPECT_EQ(scePadInfoMode(0, 1, PAD_MODECURID, 0), 7);
    EXPECT_EQ(read()[1], 0x73);
    EXPECT_EQ(PADSIM_locked(1), 1);
    // The mode button is the player's own switch; 0 means that it had no effect.
    EXPECT_EQ(PADSIM_modebutton(1), 0);  // locked
    // Unlocked, the player may switch.
    ASSERT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_UNLOCK), 1);
    frames(2);
    // From analog the button goes back to digital, so the next frame starts with 0x41 again.
    EXPECT_EQ(PADSIM_modebutton(1), 1);
    EXPECT_EQ(read()[1], 0x41);
}

TEST_F(PadLib, RequestKnobsAndRefusals) {
    plugStable(PADSIM_DIGITALPAD);
    EXPECT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_LOCK), 0);  // no analog mode
    EXPECT_EQ(scePadEnterPressMode(0, 1), 0);
    PADSIM_plug(1, PADSIM_PRESSUREPAD);  // hot swap: stable at once
    EXPECT_EQ(scePadGetState(0, 1), PAD_STATE_STABLE);
    EXPECT_EQ(scePadEnterPressMode(0, 1), 0);  // digital mode has no pressure
    // The second argument is how many requests to refuse: the next one returns 0 and is not
    // started.
    PADSIM_refuserequests(1, 1);
    EXPECT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_LOCK), 0);
    // Unlike a refusal, a failing request is accepted with 1 and ends as failed two frames later,
    // with the main mode unchanged. The count is then used up, so the repeated request completes.
    PADSIM_failrequests(1, 1);
    EXPECT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_LOCK), 1);
    frames(2);
    EXPECT_EQ(scePadGetReqState(0, 1), PAD_RSTAT_FAILED);
    EXPECT_EQ(PADSIM_mainmode(1), 0);
    EXPECT_EQ(scePadSetMainMode(0, 1, PAD_MMODE_ANALOG, PAD_MMODE_LOCK), 1);
    frames(2);
    EXPECT_EQ(scePadGetReqState(0, 1), PAD_RSTAT_COMPLETE);
    EXPECT_EQ(scePadInfoPressMode(0, 1), 1);
    ASSERT_EQ(scePadEnterPressMode(0, 1), 1);
    frames(2);
    EXPECT_EQ(PADSIM_pressuremode(1), 1);
    EXPECT_EQ(read()[1], 0x79);
}

TEST_F(PadLib, ActuatorsFollowTheAlignment) {
    plugStable(PADSIM_MOTORPAD);
    const uint8_t data[6] = {1, 200, 7, 7, 7, 7};
    // Sent before an alignment exists: the data is accepted and kept, but drives no motor yet.
    ASSERT_EQ(scePadSetActDirect(0, 1, data), 1);
    EXPECT_EQ(PADSIM_motor(1, 0), 0);  // not aligned yet
    EXPECT_EQ(PADSIM_motor(1, 1), 0);
    // Entry i names the motor that data byte i drives, 0xFF none. Byte 0 (value 1) goes to motor 1
    // and byte 1 (value 200) to motor 0.
    const uint8_t swapped[6] = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(scePadSetActAlign(0, 1, swapped), 1);
    EXPECT_EQ(PADSIM_alignment(1), nullptr);
    frames(2);
    ASSERT_NE(PADSIM_alignment(1), nullptr);
    EXPECT_EQ(PADSIM_motor(1, 0), 200);
    EXPECT_EQ(PADSIM_motor(1, 1), 1);
    // Still one transfer: the data sent earlier took effect when the alignment did, without being
    // sent again.
    EXPECT_EQ(PADSIM_directcount(1), 1);
    EXPECT_EQ(std::memcmp(PADSIM_directdata(1), data, 6), 0);
    EXPECT_EQ(PADSIM_motor(1, 2), 0);
}

TEST_F(PadLib, Multitap) {
    EXPECT_EQ(sceMtapGetConnection(0), 1);
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    PADSIM_plug(2, PADSIM_DIGITALPAD);
    frames(2);
    // With the multitap pulled out, slot 0 stays as the controller in the port itself and slot 2
    // disappears with the tap.
    PADSIM_setmultitap(0, 0);
    EXPECT_EQ(sceMtapGetConnection(0), 0);
    EXPECT_EQ(sceMtapGetConnection(1), 1);
    EXPECT_EQ(scePadGetState(0, 0), PAD_STATE_STABLE);
    EXPECT_EQ(scePadGetState(0, 2), PAD_STATE_DISCONN);
    PADSIM_plug(3, PADSIM_DIGITALPAD);
    // Plugging into a slot that has no multitap is ignored.
    EXPECT_EQ(PADSIM_plugged(3), 0);
    // Here the tap itself is still in place; closing the port alone ends the connection.
    sceMtapPortClose(1);
    EXPECT_EQ(sceMtapGetConnection(1), 0);
}

TEST_F(PadLib, ScriptedSteps) {
    static const PADSIM_STEP script[] = {
        {0, 1, PADSIM_PLUGIN, PADSIM_MOTORPAD, 1, {}},
        {5, 1, PADSIM_SETINPUT, 0, 0, {0x0040, {128, 128, 0, 255}, {}}},
        {8, 1, PADSIM_MODEBUTTON, 0, 0, {}},
        {10, 1, PADSIM_UNPLUG, 0, 0, {}},
    };
    // Step frames count from this call. The step for frame 0 is carried out at once, as the next
    // check shows without stepping.
    PADSIM_playscript(script, 4);
    EXPECT_EQ(PADSIM_plugged(1), 1);
    frames(4);
    EXPECT_EQ(read()[3], 0xFF);
    // Frame 5: cross (0x0040) clears bit 6 of the low button byte, 0xFF to 0xBF, and the sticks
    // land in bytes 4 to 7.
    frames(1);
    std::vector<uint8_t> d = read();
    EXPECT_EQ(d[3], 0xBF);
    EXPECT_EQ(d[6], 0);
    EXPECT_EQ(d[7], 255);
    EXPECT_EQ(d[1], 0x73);
    // Frame 8: the mode button has taken the pad from analog to digital, while the unplug at frame
    // 10 is still to come.
    frames(3);
    EXPECT_EQ(read()[1], 0x41);
    EXPECT_EQ(PADSIM_scriptdone(), 0);
    frames(2);
    EXPECT_EQ(PADSIM_plugged(1), 0);
    EXPECT_EQ(PADSIM_scriptdone(), 1);
}

TEST_F(PadLib, SourceRunsOncePerFrame) {
    struct Seen {
        std::vector<uint32_t> frames;
    } seen;
    // The source is a plain function pointer, so the lambda captures nothing and gets its state
    // through arg. It may set the pad's input from inside the call.
    PADSIM_setsource(
        [](void *arg, uint32_t frame) {
            static_cast<Seen *>(arg)->frames.push_back(frame);
            PADSIM_setbuttons(0, static_cast<uint16_t>(frame));
        },
        &seen);
    uint32_t f0 = PADSIM_frame();
    // The first query in a frame runs the source, the second finds it done. The frames stepped
    // over without a query are not made up for, so just f0 and f0 + 3 are seen.
    scePadGetState(0, 0);
    scePadGetState(0, 0);
    frames(3);
    scePadGetState(0, 0);
    // seen is a local, so the source is taken out before it goes away.
    PADSIM_setsource(nullptr, nullptr);
    EXPECT_EQ(seen.frames, (std::vector<uint32_t>{f0, f0 + 3}));
}

}  // namespace
