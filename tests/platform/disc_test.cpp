// The disc library stand-in: sectors of an image file, completion on the
// virtual clock, the callback thread, errors and injected faults.
#include "platform/disc/disc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

constexpr int32_t SECTORS = 8;

uint8_t pattern(uint32_t sector, uint32_t i) { return static_cast<uint8_t>(sector * 37 + i * 7 + 1); }

class Disc : public testing::Test {
protected:
    std::string dir, image;
    void SetUp() override {
        KERNELENV_start();
        std::string tmpl = testing::TempDir() + "disc_test_XXXXXX";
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
        DISC_reset();
        DISC_setimage(image.c_str());
    }
    void TearDown() override {
        DISC_reset();
        std::remove(image.c_str());
        rmdir(dir.c_str());
    }
};

bool holds(const std::vector<uint8_t> &buf, uint32_t first, uint32_t sectors) {
    for (uint32_t s = 0; s < sectors; s++)
        for (uint32_t i = 0; i < DISC_SECTOR; i++)
            if (buf[s * DISC_SECTOR + i] != pattern(first + s, i)) return false;
    return true;
}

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
    EXPECT_EQ(DISC_readcount(), 1);
}

TEST_F(Disc, ReadsPastTheEndFailWithTheRangeError) {
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    std::vector<uint8_t> buf(2 * DISC_SECTOR, 0xEE);
    for (uint32_t first : {uint32_t(SECTORS - 1), uint32_t(SECTORS), uint32_t(0xFFFFFFFF)}) {
        ASSERT_EQ(sceCdRead(first, 2, buf.data(), nullptr), 1);
        sceCdSync(0);
        EXPECT_EQ(sceCdGetError(), DISC_ERR_RANGE) << first;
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
        EXPECT_EQ(sceCdRead(0, 1, buf, nullptr), 0);
    }
}

TEST_F(Disc, TheEnvironmentNamesTheImage) {
    DISC_setimage(nullptr);
    setenv("QURO_DISC_IMAGE", image.c_str(), 1);
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_DVD);
    unsetenv("QURO_DISC_IMAGE");
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    EXPECT_EQ(sceCdGetDiskType(), DISC_TYPE_NONE);
}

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
CallbackLog cblog;

void recordcallback(int32_t reason) {
    ThreadStatus st;
    ReferThreadStatus(0, &st);
    cblog.calls++;
    cblog.reason = reason;
    cblog.priority = st.priority;
    cblog.error = sceCdGetError();
}

TEST_F(Disc, CompletionCallbackRunsOnTheCallbackThread) {
    ASSERT_EQ(sceCdInit(DISC_INIT), 1);
    cblog = CallbackLog{};
    ASSERT_GT(sceCdInitEeCB(11, nullptr, 2048), 0);
    EXPECT_EQ(sceCdCallback(recordcallback), nullptr);
    std::vector<uint8_t> buf(DISC_SECTOR);
    ASSERT_EQ(sceCdRead(2, 1, buf.data(), nullptr), 1);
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
    VCLOCK_step(VCLOCK_ms(100));
    EXPECT_EQ(cblog.calls, 1) << "shutting down ends the command and the callbacks";
}

}  // namespace
