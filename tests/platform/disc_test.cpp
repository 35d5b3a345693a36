// The disc library stand-in: sectors of an image file, completion on the
// virtual clock, the callback thread, errors and injected faults.
#include "platform/disc/disc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "platform/scf/scf.h"
#include "tests/support/kernelenv.h"

namespace {

constexpr int32_t SECTORS = 8;

// Each of the few sectors differs from the others at every offset, so data from a wrong sector is
// noticed. Sector 5 starts with 5 * 37 + 1 = 186.
uint8_t pattern(uint32_t sector, uint32_t i) { return static_cast<uint8_t>(sector * 37 + i * 7 + 1); }

class Disc : public testing::Test {
protected:
    std::string dir, image;
    void SetUp() override {
        KERNELENV_start();
        std::string tmpl = testing::TempDir() + "disc_test_XXXXXX";
        // mkdtemp replaces the X's inside the string's own buffer, so the directory name is copied
        // only afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        image = dir + "/disc.iso";
        std::vector<uint8_t> bytes(SECTORS * DISC_SECTOR);
        for (uint32_t s = 0; s < SECTORS; s++)
            for (uint32_t i = 0; i < DISC_SECTOR; i++) bytes[s * DISC_SECTOR + i] = pattern(s, i);
        FILE *f = std::fopen(image.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        // Read counts and injected faults live outside the fixture; resetting them keeps one test
        // from affecting the next.
        DISC_reset();
        DISC_setimage(image.c_str());
    }
    void TearDown() override {
        DISC_reset();
        // The image has to go first, because rmdir removes only an empty directory.
        std::remove(image.c_str());
        rmdir(dir.c_str());
    }
};

// The buffer is indexed from 0 while the pattern is taken from the disc position, so buffer sector
// 0 has to hold disc sector "first".
bool holds(const std::vector<uint8_t> &buf, uint32_t first, uint32_t sectors) {
    for (uint32_t s = 0; s < sectors; s++)
        for (uint32_t i = 0; i < DISC_SECTOR; i++)
            if (buf[s * DISC_SECTOR + i] != pattern(first + s, i)) return false;
    return true;
}

// A read is only started by sceCdRead. sceCdSync(1) asks whether it is still running, and
// sceCdSync(0) waits for it, which moves the virtual clock on.
TEST_F(Disc, ReadsSectorsWhenTheCommandCompletes) {
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_DVD);
    EXPECT_EQ(sceCdDiskReady(1), DISC_READY);
    std::vector<uint8_t> buf(3 * DISC_SECTOR, 0);
    CDREADMODE mode{0, 1, 0, 0};
    uint64_t start = VCLOCK_now();
    ASSERT_EQ(sceCdRead(5, 3, buf.data(), &mode), 1);
    EXPECT_EQ(sceCdSync(1), 1);
    EXPECT_EQ(sceCdDiskReady(1), DISC_NOTREADY);
    EXPECT_EQ(buf[0], 0) << "data arrive only when the command completes";
    EXPECT_EQ(sceCdRead(0, 1, buf.data(), &mode), 0) << "one command at a time";
    EXPECT_EQ(sceCdSync(0), 0);
    EXPECT_GT(VCLOCK_now(), start);
    EXPECT_EQ(sceCdSync(1), 0);
    EXPECT_EQ(sceCdGetError(), DISC_ERR_NONE);
    EXPECT_TRUE(holds(buf, 5, 3));
    // The read refused while the drive was busy is not counted.
    EXPECT_EQ(DISC_readcount(), 1);
}

TEST_F(Disc, ReadsPastTheEndFailWithTheRangeError) {
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    std::vector<uint8_t> buf(2 * DISC_SECTOR, 0xEE);
    // Three ways past the end of 8 sectors: 7 + 2 crosses it, 8 lies wholly beyond, and 0xFFFFFFFF
    // + 2 wraps to 1 in 32 bits, which a plain sum would take for a valid range.
    for (uint32_t first : {uint32_t(SECTORS - 1), uint32_t(SECTORS), uint32_t(0xFFFFFFFF)}) {
        // The command itself is accepted; the range error appears only once it has completed.
        ASSERT_EQ(sceCdRead(first, 2, buf.data(), nullptr), 1);
        sceCdSync(0);
        EXPECT_EQ(sceCdGetError(), DISC_ERR_RANGE) << first;
        // Sector 7 starts with 260 cut to 8 bits, which is 4, so even a partial transfer of the
        // first case would change this byte.
        EXPECT_EQ(buf[0], 0xEE) << "nothing is transferred";
    }
    ASSERT_EQ(sceCdRead(SECTORS - 2, 2, buf.data(), nullptr), 1);
    sceCdSync(0);
    EXPECT_EQ(sceCdGetError(), DISC_ERR_NONE) << "the last sectors themselves read";
}

TEST_F(Disc, WithoutAnImageTheDriveIsEmpty) {
    for (const char *name : {"", "/nonexistent/disc.iso"}) {
        DISC_setimage(name);
        ASSERT_EQ(sceCdInit(DISC_INIT), 1);
        uint8_t buf[DISC_SECTOR];
        EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_NONE);
        EXPECT_EQ(sceCdGetToc(buf), 0);
        // Here the read is refused at once, whereas a bad range is accepted first and fails on
        // completion.
        EXPECT_EQ(sceCdRead(0, 1, buf, nullptr), 0);
    }
}

TEST_F(Disc, TheEnvironmentNamesTheImage) {
    // A null image name hands the choice to the environment variable.
    DISC_setimage(nullptr);
    setenv("QURO_DISC_IMAGE", image.c_str(), 1);
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_DVD);
    unsetenv("QURO_DISC_IMAGE");
    // The variable is looked up again at initialisation, so its removal shows after this call.
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_NONE);
}

// Each injected count is used up by that many calls, after which the drive works again. A refusal
// makes sceCdRead return 0, while an injected error lets the command start and is reported by
// sceCdGetError after it completes.
TEST_F(Disc, InjectedFaults) {
    DISC_injectinitfailures(1);
    EXPECT_EQ(sceCdInit(DISC_INIT), 0);
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    std::vector<uint8_t> buf(DISC_SECTOR, 0);
    DISC_injectrefusals(2);
    EXPECT_EQ(sceCdRead(1, 1, buf.data(), nullptr), 0);
    EXPECT_EQ(sceCdRead(1, 1, buf.data(), nullptr), 0);
    DISC_injecterrors(1);
    ASSERT_EQ(sceCdRead(1, 1, buf.data(), nullptr), 1);
    sceCdSync(0);
    EXPECT_EQ(sceCdGetError(), DISC_ERR_READ);
    ASSERT_EQ(sceCdRead(1, 1, buf.data(), nullptr), 1);
    sceCdSync(0);
    EXPECT_EQ(sceCdGetError(), DISC_ERR_NONE);
    EXPECT_TRUE(holds(buf, 1, 1));
    EXPECT_EQ(DISC_readcount(), 2) << "refused commands are not counted";
}

struct CallbackLog {
    int32_t calls = 0;
    int32_t reason = 0;
    int32_t priority = 0;
    int32_t error = -1;
};
// Global because the callback receives nothing but the reason code, so it has no other way to
// reach the test.
CallbackLog cblog;

void recordcallback(int32_t reason) {
    ThreadStatus st;
    // Thread id 0 means the calling thread, so the priority recorded is that of the thread running
    // the callback.
    ReferThreadStatus(0, &st);
    cblog.calls++;
    cblog.reason = reason;
    cblog.priority = st.priority;
    cblog.error = sceCdGetError();
}

TEST_F(Disc, CompletionCallbackRunsOnTheCallbackThread) {
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    cblog = CallbackLog{};
    // The priority 11 is what the callback must later report about its own thread; this is how the
    // test tells that thread from the main one.
    ASSERT_GT(sceCdInitEeCB(11, nullptr, 2048), 0);
    // Returns the callback that was set before, which is none here and recordcallback further
    // down.
    EXPECT_EQ(sceCdCallback(recordcallback), nullptr);
    std::vector<uint8_t> buf(DISC_SECTOR);
    ASSERT_EQ(sceCdRead(2, 1, buf.data(), nullptr), 1);
    // Starting the read does not run the callback; it comes with completion, during the wait
    // below.
    EXPECT_EQ(cblog.calls, 0);
    sceCdSync(0);
    EXPECT_EQ(cblog.calls, 1);
    EXPECT_EQ(cblog.reason, DISC_CB_READ);
    EXPECT_EQ(cblog.priority, 11);
    EXPECT_EQ(cblog.error, DISC_ERR_NONE);

    EXPECT_EQ(sceCdCallback(nullptr), recordcallback);
    ASSERT_EQ(sceCdRead(2, 1, buf.data(), nullptr), 1);
    sceCdSync(0);
    EXPECT_EQ(cblog.calls, 1) << "no callback once cleared";

    sceCdCallback(recordcallback);
    ASSERT_EQ(sceCdRead(2, 1, buf.data(), nullptr), 1);
    ASSERT_EQ(sceCdInit(DISC_EXIT), 1);
    // Shutdown came while the read was still pending. Letting virtual time pass gives a command
    // that had survived the chance to complete and be counted.
    VCLOCK_step(VCLOCK_ms(100));
    EXPECT_EQ(cblog.calls, 1) << "shutting down ends the command and the callbacks";
}

// The drive's clock as decimal fields: year (two digits), month, day, hour,
// minute, second.
using Reading = std::array<int32_t, 6>;
// The clock packs one decimal digit into each half of a byte: 0x59 gives 5 * 10 + 9 = 59.
int32_t decimal(uint8_t b) { return (b >> 4) * 10 + (b & 15); }
Reading fields(const CDCLOCK &c) {
    return {decimal(c.year), decimal(c.month), decimal(c.day), decimal(c.hour), decimal(c.minute), decimal(c.second)};
}
Reading readClock() {
    CDCLOCK c{};
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return nothing.
    EXPECT_EQ(sceCdReadClock(&c), 1);
    return fields(c);
}

TEST(DriveClock, DatesAreReadExactly) {
    struct Row {
        const char *text;
        bool ok;
        DISCDATE date;
    };
    // The accepted form is exact, with fixed digit counts, fixed separators and nothing before or
    // after. Day limits follow the month and the leap year, and the years run from 2000 to 2099.
    const Row rows[] = {
        {"2004-02-29 23:59:59", true, {2004, 2, 29, 23, 59, 59}},
        {"2000-02-29 00:00:00", true, {2000, 2, 29, 0, 0, 0}},  // every 400 years a leap year
        {"2099-12-31 23:59:59", true, {2099, 12, 31, 23, 59, 59}},
        {"2003-02-29 12:00:00", false, {}},
        {"2004-04-31 12:00:00", false, {}},
        {"2004-13-01 12:00:00", false, {}},
        {"2004-00-10 12:00:00", false, {}},
        {"2004-01-00 12:00:00", false, {}},
        {"2004-01-01 24:00:00", false, {}},
        {"2004-01-01 12:60:00", false, {}},
        {"2004-01-01 12:00:60", false, {}},
        {"1999-12-31 23:59:59", false, {}},  // the clock keeps two digits from 2000
        {"2100-01-01 00:00:00", false, {}},
        {"2004-1-01 12:00:00", false, {}},
        {"2004-01-01T12:00:00", false, {}},
        {"2004-01-01 12:00:00 ", false, {}},
        {" 2004-01-01 12:00:00", false, {}},
        {"2004-01-01 12:00", false, {}},
        {"2004-01-0a 12:00:00", false, {}},
        {"+004-01-01 12:00:00", false, {}},
        {"", false, {}},
    };
    for (const Row &r : rows) {
        // Filled with distinct values, so a refused text that had already stored some of its
        // fields would be seen.
        DISCDATE d = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(DISC_parsedate(r.text, &d), r.ok ? 1 : 0) << r.text;
        const DISCDATE want = r.ok ? r.date : DISCDATE{1, 2, 3, 4, 5, 6};  // unchanged when refused
        EXPECT_EQ((Reading{d.year, d.month, d.day, d.hour, d.minute, d.second}),
                  (Reading{want.year, want.month, want.day, want.hour, want.minute, want.second}))
            << r.text;
    }
    DISCDATE d;
    EXPECT_EQ(DISC_parsedate(nullptr, &d), 0);
}

// On the manual virtual clock the drive's clock runs from a date of its
// own, with virtual time, and the console's time zone leaves it as it is:
// the readings depend on nothing of the host.
TEST(DriveClock, OnTheManualClockItRunsFromItsDateWithVirtualTime) {
    KERNELENV_start();
    ASSERT_EQ(VCLOCK_mode(), VCLOCK_MANUAL);
    EXPECT_EQ(DISC_clockishost(), 0);
    DISC_startclock(nullptr);
    // Starting the kernel may already have used virtual time, so the expected minutes and seconds
    // are worked out from the clock: 75 seconds would read 12:01:15. Staying under an hour keeps
    // the hour at 12.
    const uint64_t seconds = VCLOCK_now() / KERNEL_CPU_HZ;
    ASSERT_LT(seconds, 3600u);
    EXPECT_EQ(readClock(), (Reading{2, 6, 1, 12, static_cast<int32_t>(seconds / 60), static_cast<int32_t>(seconds % 60)}))
        << "the default date at virtual time 0";

    struct Row {
        DISCDATE start;
        uint64_t step;  // cycles
        Reading after;
    };
    // A step of KERNEL_CPU_HZ cycles is one second. 61 of them carry 12:00:00 to 12:01:01, one
    // cycle less than a second changes nothing, and the second after the end of 2099 reads as year
    // 0.
    const Row rows[] = {
        {{2004, 2, 28, 23, 59, 59}, KERNEL_CPU_HZ, {4, 2, 29, 0, 0, 0}},
        {{2004, 2, 29, 23, 59, 59}, KERNEL_CPU_HZ, {4, 3, 1, 0, 0, 0}},
        {{2003, 2, 28, 23, 59, 59}, KERNEL_CPU_HZ, {3, 3, 1, 0, 0, 0}},
        {{2003, 6, 30, 12, 0, 0}, 61ull * KERNEL_CPU_HZ, {3, 6, 30, 12, 1, 1}},
        {{2003, 12, 31, 23, 59, 59}, KERNEL_CPU_HZ - 1, {3, 12, 31, 23, 59, 59}},  // whole seconds only
        {{2099, 12, 31, 23, 59, 59}, KERNEL_CPU_HZ, {0, 1, 1, 0, 0, 0}},
    };
    for (const Row &r : rows) {
        // The date is tied to the present virtual time, so the steps of earlier rows do not add to
        // this one.
        DISC_startclock(&r.start);
        const Reading first = readClock();
        EXPECT_EQ(first, (Reading{r.start.year % 100, r.start.month, r.start.day, r.start.hour, r.start.minute,
                                  r.start.second}));
        VCLOCK_step(r.step);
        EXPECT_EQ(readClock(), r.after) << r.start.year << "-" << r.start.month << "-" << r.start.day;
    }

    // A test's fixed reading goes first and stands still.
    DISC_setclock(2002, 12, 31, 23, 59, 58);
    VCLOCK_step(KERNEL_CPU_HZ);
    EXPECT_EQ(readClock(), (Reading{2, 12, 31, 23, 59, 58}));
    // All zeros end the fixed reading; without this the dates started below would not be seen.
    DISC_setclock(0, 0, 0, 0, 0, 0);

    const DISCDATE date = {2005, 7, 1, 8, 30, 0};
    DISC_startclock(&date);
    CDCLOCK c{};
    sceCdReadClock(&c);
    sceScfGetLocalTimefromRTC(&c);
    EXPECT_EQ(fields(c), (Reading{5, 7, 1, 8, 30, 0})) << "no host time zone";
    // The zone is in minutes: 90 moves 08:30 to 10:00.
    SCF_settimezone(90);
    sceCdReadClock(&c);
    sceScfGetLocalTimefromRTC(&c);
    EXPECT_EQ(fields(c), (Reading{5, 7, 1, 10, 0, 0})) << "the console's own time zone";
    SCF_settimezone(-100000);
    DISC_startclock(nullptr);
}

// While the virtual clock follows the host's, so does the drive's clock,
// unless a date was given.
TEST(DriveClock, OnTheHostClockItReadsTheHostsTime) {
    KERNELENV_start();
    VCLOCK_start(VCLOCK_HOST);
    EXPECT_EQ(DISC_clockishost(), 1);
    // A given date takes the drive's clock off the host's time even while the virtual clock still
    // follows the host.
    const DISCDATE date = {2005, 7, 1, 8, 30, 0};
    DISC_startclock(&date);
    EXPECT_EQ(DISC_clockishost(), 0);
    EXPECT_EQ(readClock(), (Reading{5, 7, 1, 8, 30, 0}));
    DISC_startclock(nullptr);
    EXPECT_EQ(DISC_clockishost(), 1);
    // The clock mode outlasts the test, so it is set back to manual here.
    VCLOCK_start(VCLOCK_MANUAL);
}

}  // namespace
