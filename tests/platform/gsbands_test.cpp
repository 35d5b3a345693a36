// The rasteriser's band threads: every band of every call is drawn once and
// done when GSBANDS_wait returns, whether the workers were watching for the
// call or asleep, and workers the count leaves out come back when it takes
// them in again.
#include "platform/gs/gsbands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int32_t MOST_BANDS = 64;

struct Call {
    std::atomic<int32_t> runs[MOST_BANDS];
    std::atomic<int32_t> elsewhere{0};  // bands drawn off the calling thread
    std::thread::id caller;
    int32_t slowMicros = 0;
    Call() {
        for (auto &r : runs) r = 0;
        caller = std::this_thread::get_id();
    }
};

void band(void *arg, int32_t k) {
    Call &c = *static_cast<Call *>(arg);
    if (c.slowMicros) std::this_thread::sleep_for(std::chrono::microseconds(c.slowMicros));
    c.runs[k].fetch_add(1);
    if (std::this_thread::get_id() != c.caller) c.elsewhere.fetch_add(1);
}

class Bands : public testing::Test {
protected:
    void TearDown() override { GSBANDS_setworkers(-1); }
    // Bands of `count`, each `slow` microseconds long; the call is waited
    // for and every band must have run once.
    static int32_t drawn(int32_t count, int32_t slow = 0) {
        Call c;
        c.slowMicros = slow;
        GSBANDS_start(count, band, &c);
        GSBANDS_wait();
        EXPECT_EQ(GSBANDS_busy(), 0);
        for (int32_t k = 0; k < MOST_BANDS; k++) EXPECT_EQ(c.runs[k].load(), k < count ? 1 : 0) << "band " << k << " of " << count;
        return c.elsewhere.load();
    }
};

TEST_F(Bands, EveryBandOnceWhetherTheWorkersWatchOrSleep) {
    GSBANDS_setworkers(7);
    if (GSBANDS_threads() == 1) GTEST_SKIP() << "no spare cores";
    // Calls back to back (the workers still watching), then after pauses
    // long enough for them to have gone to sleep.
    for (int32_t i = 0; i < 3000; i++) drawn(2 + i % (MOST_BANDS - 1));
    int32_t elsewhere = 0;
    for (int32_t i = 0; i < 5; i++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        elsewhere += drawn(MOST_BANDS, 200);
    }
    EXPECT_GT(elsewhere, 0) << "no worker woke for the calls";
}

TEST_F(Bands, ACallStartedWaitsForTheOneBefore) {
    GSBANDS_setworkers(7);
    Call a, b;
    a.slowMicros = 100;
    GSBANDS_start(MOST_BANDS, band, &a);
    GSBANDS_start(MOST_BANDS, band, &b);
    for (int32_t k = 0; k < MOST_BANDS; k++) EXPECT_EQ(a.runs[k].load(), 1);
    GSBANDS_wait();
    for (int32_t k = 0; k < MOST_BANDS; k++) EXPECT_EQ(b.runs[k].load(), 1);
}

TEST_F(Bands, WorkersLeftOutComeBackWhenTakenIn) {
    GSBANDS_setworkers(0);
    EXPECT_EQ(GSBANDS_threads(), 1);
    EXPECT_EQ(drawn(MOST_BANDS, 50), 0) << "a band ran off the calling thread with no workers";
    GSBANDS_setworkers(3);
    if (GSBANDS_threads() == 1) GTEST_SKIP() << "no spare cores";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(drawn(MOST_BANDS, 200), 0) << "the workers taken in again drew nothing";
}

}  // namespace
