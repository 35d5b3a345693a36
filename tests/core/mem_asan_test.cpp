// In a sanitizer build the allocator poisons headers, free blocks and the
// slack behind each payload, so that an overrun inside a class is caught.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/mem.h"

#ifdef QURO_SANITIZE
#include <sanitizer/asan_interface.h>

namespace {

constexpr uint32_t kId = 11;
alignas(256) uint8_t g_region[65536];

class MemSanitizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ASSERT_GT(MEMCLASS_create(kId, "ASAN", g_region, sizeof g_region, 64, 128, 8, 0, 0, 0), 0);
    }
    void TearDown() override { MEMCLASS_remove(kId); }
    static bool poisoned(const void *p) { return __asan_address_is_poisoned(p) != 0; }
};

TEST_F(MemSanitizerTest, OnlyPayloadsAndTailsAreAddressable) {
    uint8_t *a = static_cast<uint8_t *>(MEM_alloc("a", 50, kId));
    uint8_t *b = static_cast<uint8_t *>(MEM_alloc("b", 50, kId));
    EXPECT_TRUE(poisoned(g_region));          // low sentinel header
    EXPECT_FALSE(poisoned(g_region + 16));    // the class record
    EXPECT_TRUE(poisoned(a - 1));             // a's header
    EXPECT_FALSE(poisoned(a));
    EXPECT_FALSE(poisoned(a + 57));           // last tail byte
    EXPECT_TRUE(poisoned(a + 58));            // slack
    EXPECT_TRUE(poisoned(b - 16));

    ASSERT_EQ(MEM_resize(a, 6), a);
    EXPECT_FALSE(poisoned(a + 13));
    EXPECT_TRUE(poisoned(a + 14));
    MEM_free(b);
    EXPECT_TRUE(poisoned(b));                 // free block
    EXPECT_EQ(MEM_validate(), 1);

    MEMCLASS_remove(kId);
    EXPECT_EQ(__asan_region_is_poisoned(g_region, sizeof g_region), nullptr);
}

TEST_F(MemSanitizerTest, OverrunIsCaught) {
    uint8_t *a = static_cast<uint8_t *>(MEM_alloc("a", 64, kId));
    uint8_t *b = static_cast<uint8_t *>(MEM_alloc("b", 64, kId));
    volatile uint8_t *p = a;
    p[64 + 7] = 1;  // the tail is the caller's
    const ptrdiff_t intoHeader = (b - 16) - a;
    EXPECT_DEATH(p[intoHeader] = 0, "use-after-poison");
    EXPECT_DEATH(p[64 + 8] = 0, "use-after-poison");
    MEM_free(b);
    volatile uint8_t *q = b;
    EXPECT_DEATH(q[0] = 0, "use-after-poison");
}

}  // namespace

#else

TEST(MemSanitizerTest, OnlyInSanitizerBuild) { GTEST_SKIP() << "poisoning is built into the sanitizer build only"; }

#endif
