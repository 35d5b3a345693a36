/*
 * Checks a pool that cuts a caller's buffer into equal blocks, hands them out by rising address
 * and reuses the last freed first.
 */
#include "cmn/src/util/mempool.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MemPool, HandsOutWholeBlocksThenNull) {
    alignas(4) uint8_t buf[100];
    QURO::MemPoolBase pool;
    pool.init(buf, sizeof buf, 24);
    EXPECT_EQ(pool.blockSize, 24u);
    EXPECT_EQ(pool.buffer, buf);
    std::set<void *> taken;
    // 100 / 24 gives four whole blocks; the last 4 bytes are never handed out.
    for (int i = 0; i < 4; ++i) {
        void *b = pool.alloc();
        ASSERT_EQ(b, buf + 24 * i);  // address order
        taken.insert(b);
    }
    EXPECT_EQ(pool.alloc(), nullptr);
    pool.free(buf + 48);
    pool.free(buf + 24);
    EXPECT_EQ(pool.alloc(), buf + 24);  // the last one given back comes first
    EXPECT_EQ(pool.alloc(), buf + 48);
    EXPECT_EQ(pool.alloc(), nullptr);
}

TEST(MemPool, TooSmallBufferOrBlockGivesAnEmptyPool) {
    alignas(4) uint8_t buf[16];
    QURO::MemPoolBase pool;
    pool.init(buf, sizeof buf, 24);
    EXPECT_EQ(pool.alloc(), nullptr);
    // Eight 2-byte blocks would fit, yet the pool stays empty.
    pool.init(buf, sizeof buf, 2);
    EXPECT_EQ(pool.alloc(), nullptr);
}

}  // namespace
