/*
 * Checks the print system's channel and device switches, its default set-up and the text its hooks
 * receive. Recorder hooks append what they get to one shared vector, which the tests compare with
 * the expected lines. Channel and device tables are global, so the fixture restores them before
 * and after each of its tests. The PrintInit tests run without the fixture and call PRINT_restore
 * themselves to reach the lazy set-up path.
 */
#include "core/print.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Recording device hooks; each writes "<device>:<channel>:<text>".
std::vector<std::string> received;
// A hook receives the channel and the text but not its device number, so each recorder carries its
// own number as a prefix.
void recordon4(int32_t channel, const char *text) {
    received.push_back("4:" + std::to_string(channel) + ":" + text);
}
void recordon6(int32_t channel, const char *text) {
    received.push_back("6:" + std::to_string(channel) + ":" + text);
}

// Folds the channel states into one mask, channel c at bit c. The shift needs a 64-bit operand
// because channel numbers run up to 63.
uint64_t enabledchannels() {
    uint64_t mask = 0;
    for (int32_t c = 0; c < PRINT_CHANNELS; c++)
        if (PRINT_getchannelstate(c)) mask |= uint64_t(1) << c;
    return mask;
}
uint32_t enableddevices() {
    uint32_t mask = 0;
    for (int32_t d = 0; d < PRINT_DEVICES; d++)
        if (PRINT_getdevicestate(d)) mask |= 1u << d;
    return mask;
}

// Each test starts from a freshly set-up print system with a recorder on
// device 4 (hooked but, after set-up, disabled) and the debugger device quiet.
class Print : public testing::Test {
protected:
    // Restoring first drops names, hooks and switches left by an earlier test. The baseline
    // afterwards is channel 2 and device 4 alone, which the switch table relies on.
    void SetUp() override {
        PRINT_restore();
        PRINT_init();
        PRINT_setdevicename(4, "recorder", recordon4);
        // Must follow the naming call: a device without a hook cannot be enabled, and installing a
        // hook does not enable it.
        PRINT_setdevicestate(4, 1);
        PRINT_setdevicestate(2, 0);
        received.clear();
    }
    void TearDown() override { PRINT_restore(); }
};

// Dirties a device, a channel name and the channel switches before the restore, so anything that
// survives it shows in the checks below.
TEST(PrintInit, LazySetUpGivesAlertOnDebuggerOnly) {
    PRINT_setdevicename(5, "left over", recordon4);
    PRINT_setchannelname(30, "left over");
    PRINT_setchannelstate(0, 1);
    PRINT_restore();
    // Any print call sets the system up again.
    EXPECT_EQ(PRINT_getchannelstate(5), 0);
    EXPECT_EQ(PRINTinitialized, 1);
    EXPECT_EQ(enabledchannels(), uint64_t(1) << 2);
    EXPECT_EQ(enableddevices(), 1u << 2);

    const char *names[] = {"all",    "kova",     "alert", "general", "memory", "connection", "graphics",
                           "file",   "input",    "system", "3d",     "font",   "codec",      "math"};
    for (int32_t c = 0; c < PRINT_CHANNELS; c++) {
        SCOPED_TRACE(c);
        if (c < 14) {
            EXPECT_STREQ(printchannels[c].name, names[c]);
            EXPECT_TRUE(printchannels[c].flags & PRINT_LIBRARY);
        } else {
            EXPECT_EQ(printchannels[c].name, nullptr);
            EXPECT_FALSE(printchannels[c].flags & PRINT_LIBRARY);
        }
    }
    EXPECT_STREQ(printdevices[2].name, "debugger");
    EXPECT_EQ(printdevices[2].hook, PRINT_debuggerfunc);
    for (int32_t d = 4; d < PRINT_DEVICES; d++) {
        EXPECT_EQ(printdevices[d].name, nullptr);
        EXPECT_EQ(printdevices[d].hook, nullptr);
    }
}

// PRINT_string is the first call after the restore, so it has to set the system up and still
// deliver its own text. Channel 3 is off by default and adds nothing.
TEST(PrintInit, AlertRightAfterSetUpReachesDebugger) {
    PRINT_restore();
    testing::internal::CaptureStdout();
    PRINT_string(2, "kick-off %d\n", 1);
    PRINT_alert("%s", "half time");
    PRINT_string(3, "not shown");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kick-off 1\nhalf time");
}

enum Op { CHANNEL, DEVICE };
struct Switch {
    Op op;
    int32_t number, state;
};
// Both masks are compared whole after the switches have run in order, so a side effect on another
// channel or device fails the row too.
struct SwitchCase {
    const char *name;
    std::vector<Switch> switches;
    uint64_t channels;
    uint32_t devices;
};

constexpr uint64_t bit(int n) { return uint64_t(1) << n; }
// Bits 0 to 13 (0x3FFF), the fourteen named channels; channels 0 and 1 are themselves among them.
constexpr uint64_t LIBRARY = bit(14) - 1;

TEST_F(Print, ChannelAndDeviceSwitches) {
    const SwitchCase cases[] = {
        {"channel 0 enables all", {{CHANNEL, 0, 1}}, ~uint64_t(0), bit(4)},
        {"channel 1 off leaves user channels", {{CHANNEL, 0, 1}, {CHANNEL, 1, 0}}, ~LIBRARY, bit(4)},
        {"channel 1 on enables library channels", {{CHANNEL, 1, 1}}, LIBRARY, bit(4)},
        {"channel 0 off disables all", {{CHANNEL, 0, 1}, {CHANNEL, 0, 0}}, 0, bit(4)},
        {"any non-zero state enables", {{CHANNEL, 40, 7}, {CHANNEL, 13, -1}}, bit(2) | bit(13) | bit(40), bit(4)},
        {"single channel off", {{CHANNEL, 2, 0}}, 0, bit(4)},
        {"out of range channel ignored", {{CHANNEL, 64, 1}, {CHANNEL, -1, 1}}, bit(2), bit(4)},
        {"device without hook stays off", {{DEVICE, 3, 1}, {DEVICE, 7, 1}}, bit(2), bit(4)},
        {"device takes bit 0 of state", {{DEVICE, 2, 1}, {DEVICE, 4, 2}}, bit(2), bit(2)},
        {"device enabled by odd state", {{DEVICE, 4, 0}, {DEVICE, 4, 3}}, bit(2), bit(4)},
        {"out of range device ignored", {{DEVICE, 8, 1}, {DEVICE, -1, 1}}, bit(2), bit(4)},
    };
    for (const SwitchCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs again for each row, so no row inherits the switches of the one before.
        SetUp();
        for (const Switch &s : c.switches)
            (s.op == CHANNEL ? PRINT_setchannelstate : PRINT_setdevicestate)(s.number, s.state);
        EXPECT_EQ(enabledchannels(), c.channels);
        EXPECT_EQ(enableddevices(), c.devices);
    }
}

// Device 5 has a hook but was never enabled, so only devices 4 and 6 report.
TEST_F(Print, EnabledChannelReachesEnabledDevicesInOrder) {
    PRINT_setdevicename(6, "second", recordon6);
    PRINT_setdevicestate(6, 1);
    PRINT_setdevicename(5, "hooked but off", recordon6);
    PRINT_setchannelstate(20, 1);
    PRINT_string(20, "%s %d", "score", 3);
    EXPECT_EQ(received, (std::vector<std::string>{"4:20:score 3", "6:20:score 3"}));
}

// Covers three ways to be off: never enabled, switched off after the library channels went on, and
// a channel number out of range.
TEST_F(Print, DisabledChannelFormatsNothing) {
    // Formatting this argument would fault: the disabled channel must not touch it.
    const char *bad = reinterpret_cast<const char *>(uintptr_t(16));
    PRINT_string(7, "%s", bad);
    PRINT_setchannelstate(1, 1);
    PRINT_setchannelstate(7, 0);
    PRINT_string(7, "%s", bad);
    PRINT_string(99, "%s", bad);
    EXPECT_TRUE(received.empty());
}

// The buffer size counts the terminator, so PRINT_MAXTEXT - 1 characters remain. The "4:2:" prefix
// comes from the recorder and is not part of that limit.
TEST_F(Print, TextIsCutAtBufferSize) {
    std::string longtext(PRINT_MAXTEXT + 100, 'y');
    PRINT_string(2, "%s", longtext.c_str());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], "4:2:" + longtext.substr(0, PRINT_MAXTEXT - 1));
}

// Neither device 4 nor channel 50 is enabled here, yet the text arrives. A missing hook or a
// device number out of range still drops it.
TEST_F(Print, ToDeviceIgnoresEnabledBits) {
    PRINT_setdevicestate(4, 0);
    PRINT_todevice(4, 50, "direct");
    PRINT_todevice(3, 50, "no hook");
    PRINT_todevice(8, 50, "no device");
    EXPECT_EQ(received, (std::vector<std::string>{"4:50:direct"}));
}

// The result points into the device table itself, not at a copy; number 8 is one past the last
// device and gives null.
TEST_F(Print, SetDeviceNameReturnsEntry) {
    PRINTDEVICE *device = PRINT_setdevicename(6, "pad", recordon6);
    ASSERT_EQ(device, &printdevices[6]);
    EXPECT_STREQ(device->name, "pad");
    EXPECT_EQ(device->hook, recordon6);
    EXPECT_EQ(PRINT_setdevicename(8, "none", recordon6), nullptr);
}

}  // namespace
