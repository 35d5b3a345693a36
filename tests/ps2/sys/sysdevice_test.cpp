// Pad devices: the button layout of the device record, the stick dead zone,
// and a pad read through its registered device from the pad stand-in.
#include "ps2/src/sys/sysdevice.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/input/inputdev.h"
#include "core/calllog.h"
#include "core/pad.h"
#include "platform/pad/padsim.h"
#include "tests/support/padenv.h"

namespace {

uint32_t word(const uint8_t *record, int32_t offset) {
    uint32_t v;
    std::memcpy(&v, record + offset, 4);
    return v;
}

void writeFlags(uint8_t *record, uint32_t v) { std::memcpy(record + INPUTDEV_FLAGS, &v, 4); }

TEST(PadDevice, EveryButtonLandsOnItsRecordBit) {
    struct Row {
        uint16_t pad;
        uint32_t record;
    };
    // Direction pad in bits 0 to 3, the buttons from bit 4 on.
    const Row rows[] = {
        {PADBUTTON_UP, 0x1},           {PADBUTTON_DOWN, 0x2},        {PADBUTTON_RIGHT, 0x4},
        {PADBUTTON_LEFT, 0x8},         {PADBUTTON_TRIANGLE, 0x10},   {PADBUTTON_CIRCLE, 0x20},
        {PADBUTTON_CROSS, 0x40},       {PADBUTTON_SQUARE, 0x80},     {PADBUTTON_L1, 0x100},
        {PADBUTTON_R1, 0x200},         {PADBUTTON_L2, 0x400},        {PADBUTTON_R2, 0x800},
        {PADBUTTON_START, 0x1000},     {PADBUTTON_SELECT, 0x2000},   {PADBUTTON_L3, 0x4000},
        {PADBUTTON_R3, 0x8000},
    };
    uint32_t all = 0;
    for (const Row &r : rows) {
        EXPECT_EQ(SYSDEVICE_mapButtons(r.pad), r.record) << std::hex << "pad bit 0x" << r.pad;
        all |= r.pad;
    }
    EXPECT_EQ(SYSDEVICE_mapButtons(all), 0xFFFFu);
    EXPECT_EQ(SYSDEVICE_mapButtons(0), 0u);
}

TEST(PadDevice, DeadZoneCentresRestingSticks) {
    struct Row {
        uint8_t x, y;
        int32_t zeroIsCentre;
        uint8_t outX, outY;
    };
    const Row rows[] = {
        {100, 150, 0, 127, 127},  // resting
        {96, 158, 0, 127, 127},   // both ends of the zone
        {95, 150, 0, 95, 150},    // x just outside
        {100, 159, 0, 100, 159},  // y just outside
        {0, 0, 0, 0, 0},          // the first stick keeps (0, 0)
        {0, 0, 1, 127, 127},      // the second reads it as centred
        {0, 200, 1, 0, 200},
    };
    for (const Row &r : rows) {
        const uint8_t in[2] = {r.x, r.y};
        uint8_t out[2] = {};
        SYSDEVICE_deadZone(in, out, r.zeroIsCentre);
        EXPECT_EQ(out[0], r.outX) << int(r.x) << "," << int(r.y) << " zero " << r.zeroIsCentre;
        EXPECT_EQ(out[1], r.outY) << int(r.x) << "," << int(r.y) << " zero " << r.zeroIsCentre;
    }
}

class PadRead : public testing::Test {
protected:
    void SetUp() override {
        PADENV_start();
        PAD_restore();  // SYSDEVICE_init starts the pads itself
        CALLLOG_clear();
    }
    void TearDown() override {
        SYSDEVICE_exit();
        PAD_restore();
    }
    static void frames(int32_t n) { PADENV_frames(n); }
};

TEST_F(PadRead, PressurePadFillsTheRecordAndAPulledPadIsMissed) {
    PADSIM_plug(2, PADSIM_PRESSUREPAD);
    ASSERT_EQ(PAD_init(), 1);
    frames(20);  // identified before the devices start
    SYSDEVICE_exit();
    SYSDEVICE_init();
    ASSERT_NE(INPUTDEV_device(2), nullptr);
    INPUTDEVICE *device = INPUTDEV_device(2);
    EXPECT_EQ(device->kind, INPUTDEV_KINDPAD);
    EXPECT_EQ(device->index, 2);
    ASSERT_EQ(PAD_getpadtype(2), PADTYPE_PRESSURE);
    EXPECT_EQ(SYSDEVICE_isDeviceConnected(2), 1);

    PADSIM_INPUT in = {PADBUTTON_CROSS | PADBUTTON_UP, {10, 20, 100, 150}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    PADSIM_setinput(2, &in);
    frames(2);
    uint8_t record[INPUTDEV_RECORDBYTES] = {};
    device->read(device, record);  // the first read locks analog mode again
    frames(2);
    std::memset(record, 0, sizeof record);
    record[INPUTDEV_BUTTONS] = 0x01;  // set by another device: kept
    device->read(device, record);
    EXPECT_EQ(word(record, INPUTDEV_BUTTONS) & 0xFFFF, 0x41u);
    // The stick of pad bytes 2 and 3 rests (dead zone), the other is read.
    EXPECT_EQ(record[INPUTDEV_STICK0], 127);
    EXPECT_EQ(record[INPUTDEV_STICK0 + 1], 127);
    EXPECT_EQ(record[INPUTDEV_STICK1], 10);
    EXPECT_EQ(record[INPUTDEV_STICK1 + 1], 20);
    const uint8_t pressure[10] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10};  // first two swapped
    EXPECT_EQ(std::memcmp(record + INPUTDEV_PRESSURE, pressure, 10), 0);
    EXPECT_EQ(word(record, INPUTDEV_FLAGS) >> 16, 3u);
    EXPECT_EQ(record[INPUTDEV_CONNECTED], 1);
    EXPECT_EQ(SYSDEVICE_areDevicesDisconnected(), 0);

    PADSIM_unplug(2);
    frames(2);
    device->read(device, record);
    EXPECT_EQ(record[INPUTDEV_CONNECTED], 0);
    EXPECT_EQ(SYSDEVICE_isDeviceConnected(2), 0);
    EXPECT_EQ(SYSDEVICE_areDevicesDisconnected(), 1 << 2);
    SYSDEVICE_clearDisconnectionMessage();
    EXPECT_EQ(SYSDEVICE_areDevicesDisconnected(), 0);
}

TEST_F(PadRead, DigitalPadConnectsWithoutAnalogValues) {
    SYSDEVICE_exit();
    SYSDEVICE_init();
    SYSDEVICE_clearConnectionMessage();
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    frames(20);
    ASSERT_EQ(PAD_getpadtype(0), PADTYPE_DIGITAL);
    uint8_t record[INPUTDEV_RECORDBYTES] = {};
    std::memset(record + INPUTDEV_STICK0, 0x55, 4);
    writeFlags(record, INPUTDEVF_ANALOG | INPUTDEVF_PRESSURE);
    INPUTDEV_device(0)->read(INPUTDEV_device(0), record);
    EXPECT_EQ(SYSDEVICE_deviceConnected(), 1);
    EXPECT_EQ(record[INPUTDEV_CONNECTED], 1);
    EXPECT_EQ(word(record, INPUTDEV_FLAGS), 0u);
    EXPECT_EQ(record[INPUTDEV_STICK0], 0x55);  // sticks are not read
}

// Every 240 reads an analog pad is locked in analog mode again; the read that
// does it still reports the buttons held, so that a button held down is not
// seen let go and pressed again.
TEST_F(PadRead, AHeldButtonStaysHeldThroughTheAnalogReLock) {
    PADSIM_plug(0, PADSIM_MOTORPAD);
    ASSERT_EQ(PAD_init(), 1);
    frames(20);
    SYSDEVICE_exit();
    SYSDEVICE_init();
    INPUTDEVICE *device = INPUTDEV_device(0);
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(SYSDEVICE_isDeviceConnected(0), 1);
    PADSIM_INPUT in = {PADBUTTON_CROSS, {128, 128, 128, 128}, {}};
    PADSIM_setinput(0, &in);
    frames(2);
    for (int32_t read = 0; read < 2 * SYSDEVICE_RELOCKREADS + 10; ++read) {
        uint8_t record[INPUTDEV_RECORDBYTES] = {};
        device->read(device, record);
        if (read > 0) {
            ASSERT_EQ(word(record, INPUTDEV_BUTTONS) & 0xFFFF, 0x40u) << "read " << read;
        }
        frames(1);
    }
}

// A device record naming a pad this console does not have reads nothing.
TEST_F(PadRead, RecordOfAnUnknownPadIsIgnored) {
    INPUTDEVICE device = {};
    device.index = 9;
    uint8_t record[INPUTDEV_RECORDBYTES];
    std::memset(record, 0xAA, sizeof record);
    SYSDEVICE_joypadraw(&device, record);
    for (uint8_t b : record) EXPECT_EQ(b, 0xAA);
}

}  // namespace
