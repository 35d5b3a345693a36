// The streamed motion bank over the real file queue and a fake device:
// completion before, during and after the callback is set, on the device
// thread, cancel, repeated and renewed loads, purge, and refused banks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/mo/mostream.h"
#include "cmn/src/mo/moworld.h"
#include "core/asyncfile.h"
#include "core/calllog.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/thread.h"
#include "tests/cmn/mo/mofixture.h"
#include "tests/core/fakefiledev.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

// Fixture that starts the file queue on the fake device and puts one good bank, with the animation
// BANKA, under the path that loading "intro" opens. The device begins in manual mode, where
// nothing completes until a test delivers it.
class Bank : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        TESTRAM_init();
        fakedev::reset(fakedev::MANUAL);
        CALLLOG_clear();
        ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
        ASSERT_EQ(ASYNCFILE_init(8, 0), 1);
        Mo = MOWORLD{};
        pMo = &Mo;
        MO_init(0, 75, 0);
        MOSTREAM_init();
        SCRIPT_registerMotionLoadingCallback(nullptr);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(MOTIONWRITER_build({MOFIXTURE_walk("BANKA", 4, 16)}, {}, bytes), 1);
        bank = bytes;
        fakedev::add(path("intro"), bank);
    }
    // Outstanding reads are delivered first, while the buffer and the queue they belong to still
    // exist. The streamed bank is purged before the motion world that holds its rows.
    void TearDown() override {
        fakedev::deliverall();
        MOSTREAM_purge();
        MO_purge();
        ASYNCFILE_restore();
        if (threaded) fakedev::stopthread();
        FILESYS_restore();
    }
    static std::string path(const char *name) { return std::string("data\\cmn\\be\\") + name + ".viv"; }
    // Names of up to eight characters keep their terminating zero in the nine-byte payload.
    static void load(const char *name) {
        char payload[9] = {};
        std::strncpy(payload, name, sizeof payload);
        mostream_load(192, payload);
    }
    // Calls through a pointer that the load replaces. The result is 0 while loading, 1 once the
    // bank is registered and -1 for a failed or cancelled load; after 1 or -1 the default function
    // is back in place.
    static int32_t poll() { return SCRIPT_motionLoading(); }
    // Repeats until nothing is pending, so requests that a completion queues are delivered too.
    static void deliver() {
        while (fakedev::pending) fakedev::deliver();
    }
    std::vector<uint8_t> bank;
    bool threaded = false;
};

TEST_F(Bank, CompletionAfterTheCallbackIsSetRegistersOnThePoll) {
    load("intro");
    ASSERT_EQ(fakedev::opennames().back(), path("intro"));
    EXPECT_EQ(SCRIPT_motionLoading, mostream_motionDoneLoading);
    EXPECT_EQ(poll(), 0);
    // The completion only finishes the load. Registering is left to the poll, so the motion table
    // changes at a moment the caller picks.
    deliver();
    EXPECT_EQ(MO_locateAnim("BANKA"), nullptr);  // finished, not yet registered
    EXPECT_EQ(poll(), 1);
    EXPECT_TRUE(MOSTREAM_isRegistered());
    ASSERT_NE(MO_locateAnim("BANKA"), nullptr);
    const uint8_t *buffer = static_cast<const uint8_t *>(MOSTREAM_buffer());
    EXPECT_GE(MO_locateAnim("BANKA")->data, buffer);  // in place, not copied
    EXPECT_LT(MO_locateAnim("BANKA")->data, buffer + MOSTREAM_BUFFERBYTES);
    EXPECT_EQ(SCRIPT_motionLoading, SCRIPT_defaultMotionLoading);  // handed back
}

TEST_F(Bank, CompletionBeforeTheCallbackIsSetCallsItAtOnce) {
    fakedev::mode = fakedev::IMMEDIATE;
    load("intro");
    EXPECT_EQ(poll(), 1);
    EXPECT_NE(MO_locateAnim("BANKA"), nullptr);
}

TEST_F(Bank, CompletionOnTheDeviceThreadWaitsForTheMainThreadsPoll) {
    fakedev::mode = fakedev::THREADED;
    fakedev::startthread();
    threaded = true;
    load("intro");
    // The loops wait for the read and then for the queue's status, each with a limit, so a stuck
    // device fails a check instead of hanging the run. The last 50 yields give a wrong
    // registration on the other thread time to show.
    for (int32_t i = 0; i < 200 && fakedev::reads.size() < 1; i++) THREAD_yieldticks(1);
    for (int32_t i = 0; i < 200 && ASYNCFILE_getstatus(1) != 1; i++) THREAD_yieldticks(1);
    for (int32_t i = 0; i < 50; i++) THREAD_yieldticks(1);
    EXPECT_NE(fakedev::completionthread, GetThreadId());
    EXPECT_EQ(MO_locateAnim("BANKA"), nullptr);
    EXPECT_EQ(poll(), 1);
    EXPECT_NE(MO_locateAnim("BANKA"), nullptr);
}

TEST_F(Bank, CancelBeforeCompletionIsReportedByThePoll) {
    load("intro");
    // The request is still out on the device here. Its later completion must not register the
    // bank.
    MOSTREAM_cancelLoad();
    deliver();
    EXPECT_EQ(poll(), -1);
    EXPECT_EQ(SCRIPT_motionLoading, SCRIPT_defaultMotionLoading);
    EXPECT_FALSE(MOSTREAM_isRegistered());
    EXPECT_EQ(MO_locateAnim("BANKA"), nullptr);
}

TEST_F(Bank, ASecondLoadWhileLoadedDoesNothingAndPurgeAllowsTheNext) {
    fakedev::mode = fakedev::IMMEDIATE;
    load("intro");
    ASSERT_EQ(poll(), 1);
    // A load while a bank is in place neither opens a file nor leaves its own poll function
    // installed; the open count and the default pointer show both.
    const size_t opens = fakedev::opens.size();
    load("intro");
    EXPECT_EQ(fakedev::opens.size(), opens);
    EXPECT_EQ(SCRIPT_motionLoading, SCRIPT_defaultMotionLoading);
    mostream_purge(44, nullptr);
    EXPECT_EQ(CALLLOG_countOf("SCRIPT_resetAllMotion"), 1);
    EXPECT_FALSE(MOSTREAM_isRegistered());
    load("intro");
    EXPECT_GT(fakedev::opens.size(), opens);
    EXPECT_EQ(poll(), 1);
    EXPECT_TRUE(MOSTREAM_isRegistered());
    MOSTREAM_purge();  // registered at purge: rows leave before the buffer
    EXPECT_EQ(MO_locateAnim("BANKA") && MOANIM_isLoaded(MO_locateAnim("BANKA")), false);
}

TEST_F(Bank, RefusedBanksAreReportedAsFailed) {
    fakedev::mode = fakedev::IMMEDIATE;
    // One byte more than the buffer holds, so the size alone refuses it and no data is read.
    std::vector<uint8_t> big(MOSTREAM_BUFFERBYTES + 1, 0);
    fakedev::add(path("huge"), big);
    std::vector<uint8_t> broken = bank;
    broken[16 + 4] = 0x7F;  // the first entry's size runs past the file
    fakedev::add(path("broken"), broken);
    // An empty bank with every byte inverted: its directory walk found no
    // entry to refuse, and the bank was taken.
    std::vector<uint8_t> inverted;
    ASSERT_EQ(MOTIONWRITER_build({}, {}, inverted), 1);
    for (uint8_t &b : inverted) b = static_cast<uint8_t>(~b);
    fakedev::add(path("inverted"), inverted);
    // The second field tells at which stage a bank is refused: missing files, oversized ones and
    // names that are empty or hold a path separator fail before a read, while damaged contents are
    // found only after it.
    const struct {
        const char *name;
        bool opensForData;
    } cases[] = {{"missing", false},  {"huge", false},     {"broken", true}, {"inverted", true},
                 {"../intro", false}, {"a\\b", false}, {"", false}};
    for (const auto &c : cases) {
        const size_t reads = fakedev::reads.size();
        load(c.name);
        EXPECT_EQ(poll(), -1) << c.name;
        EXPECT_EQ(fakedev::reads.size() > reads, c.opensForData) << c.name;
        EXPECT_FALSE(MOSTREAM_isRegistered()) << c.name;
        EXPECT_EQ(SCRIPT_motionLoading, SCRIPT_defaultMotionLoading) << c.name;
    }
    load("intro");  // a good bank after them
    EXPECT_EQ(poll(), 1);
}

}  // namespace
