/*
 * Checks how the animation pool hands out, takes back and refuses memory, what an animation
 * answers when it overrides nothing, and how scratch buffers are counted. The fixture starts a
 * pool of 8192 bytes for each test, and the exact usage figures rely on nothing having been taken
 * from it before. Short of a reset, usage only rises, as memory is carved from the pool. Released
 * blocks wait on free lists, and a later request of the same type or size class takes them back at
 * no cost.
 */
#include <gtest/gtest.h>

#include "tests/vexo/cmn/anim/animenv.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {
using namespace VEXOAnim;

typedef AnimTest AnimPoolTest;

TEST_F(AnimPoolTest, ReleasedObjectsServeOnlyTheirOwnType) {
    FnAnim *a = MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaQ);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetType(), AnimTypeId::FnDeltaQ);
    EXPECT_EQ(GetMemoryUsage(), 48);
    MemoryPoolManager::ReleaseFnAnim(a);
    EXPECT_EQ(GetMemoryUsage(), 48);  // never goes down
    FnAnim *same = MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaQ);
    EXPECT_EQ(same, a);
    EXPECT_EQ(same->GetType(), AnimTypeId::FnDeltaQ);
    MemoryPoolManager::ReleaseFnAnim(same);
    // Equal size is not enough for reuse: the released 48 bytes stay on the list of their own type
    // and another 48 are carved, giving 96.
    FnAnim *other = MemoryPoolManager::NewFnAnim(AnimTypeId::FnDeltaF3);  // also 48 bytes
    EXPECT_NE(other, a);
    EXPECT_EQ(GetMemoryUsage(), 96);
    EXPECT_EQ(MemoryPoolManager::NewFnAnim(static_cast<AnimTypeId::Type>(22)), nullptr);
    EXPECT_EQ(MemoryPoolManager::NewBlockByIdx(40), nullptr);
}

TEST_F(AnimPoolTest, SizeClassesReserveSixteenByteMultiplesAndAWord) {
    struct Case {
        unsigned int size;
        int reserved;
    } cases[] = {{15, 20}, {16, 36}, {0, 20}, {31, 36}, {4095, 4100}};
    // The class is size >> 4, and a block takes (class + 1) * 16 bytes plus a 4-byte word in front
    // that holds the class. So 15 is class 0 and takes 16 + 4 = 20, while 16 is class 1 and takes
    // 32 + 4 = 36. The reset lets each case count from zero.
    for (const Case &c : cases) {
        ResetMemoryPool();
        void *block = MemoryPoolManager::NewBlock(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        EXPECT_EQ(GetMemoryUsage(), c.reserved) << c.size;
        EXPECT_EQ(static_cast<uint32_t *>(block)[-1], (c.size >> 4) & 0xFF);
    }
    ResetMemoryPool();
    void *block = MemoryPoolManager::NewBlock(20);
    MemoryPoolManager::ReleaseBlock(block);
    EXPECT_EQ(MemoryPoolManager::NewBlock(31), block);  // same class
    // The list held one block and the line above took it, so this one has to be carved anew.
    EXPECT_NE(MemoryPoolManager::NewBlock(20), block);
}

TEST_F(AnimPoolTest, RefusesTooLargeBlocksAndAnExhaustedPool) {
    // 4096 >> 4 is 256, one past class 255, which 4095 still reaches.
    EXPECT_EQ(MemoryPoolManager::NewBlock(4096), nullptr);
    EXPECT_NE(printed().find("too large"), std::string::npos);
    int made = 0;
    while (MemoryPoolManager::NewFnAnim(AnimTypeId::FnPoseBlender)) ++made;  // 144 bytes each
    EXPECT_EQ(made, 8192 / 144);
    EXPECT_LE(GetMemoryUsage(), 8192);
    EXPECT_NE(printed().find("exhausted"), std::string::npos);
    // The 56 objects took 8064 bytes and left 128, while this request is class 250 and needs 251 *
    // 16 + 4 = 4020.
    EXPECT_EQ(MemoryPoolManager::NewBlock(4000), nullptr);
    ResetMemoryPool();  // abandons everything
    EXPECT_EQ(GetMemoryUsage(), 0);
    EXPECT_NE(MemoryPoolManager::NewFnAnim(AnimTypeId::FnPoseBlender), nullptr);
}

TEST_F(AnimPoolTest, AllocateIdxBlockCarvesOntoTheFreeList) {
    // The result is the end of the carved memory, not the object. The object goes on its type's
    // list, so the next request gets the pool's start and usage stays at 28.
    void *end = MemoryPoolManager::AllocateIdxBlock(AnimTypeId::FnCycle);
    EXPECT_EQ(end, MemoryPoolManager::gMemoryPool + 28);
    EXPECT_EQ(MemoryPoolManager::NewBlockByIdx(AnimTypeId::FnCycle), MemoryPoolManager::gMemoryPool);
    EXPECT_EQ(GetMemoryUsage(), 28);
}

TEST_F(AnimPoolTest, DefaultsOfTheAnimationInterface) {
    FnAnim *procedural = MemoryPoolManager::NewFnAnim(AnimTypeId::FnGraft);
    struct Plain : FnAnimMemoryMap {
        Plain() : FnAnimMemoryMap(AnimTypeId::FnRawPoseChannel) {}
    } plain;
    FnAnim *record = &plain;
    float value = 7, pose[12] = {};
    // Neither object has a record yet, hence checksum 0. The 7 in value has to survive, since a
    // default that answers false must leave its output alone.
    for (FnAnim *a : {procedural, record}) {
        EXPECT_EQ(a->GetTargetCheckSum(), 0);
        EXPECT_FALSE(a->GetLength(value));
        EXPECT_FALSE(a->EvalSQT(0, pose, nullptr));
        EXPECT_FALSE(a->EvalVel2D(0, pose));
        EXPECT_FALSE(a->EvalEvent(0, 1, nullptr, nullptr));
        EXPECT_FALSE(a->EvalWeights(0, pose));
        EXPECT_FALSE(a->EvalState(0, nullptr));
        EXPECT_EQ(a->GetPhaseChan(), nullptr);
        EXPECT_EQ(a->GetAttributes(), nullptr);
        EXPECT_FALSE(a->GetAttribute(ATTRIBUTE_FRAMERATE, value));
        EXPECT_EQ(value, 7.0f);
    }
    // The checksum is the 16-bit number at offset 2, low byte first, so 0x34, 0x12 reads as
    // 0x1234.
    uint8_t bytes[8] = {0, 0, 0x34, 0x12};
    auto *map = reinterpret_cast<AnimMemoryMap *>(bytes);
    static_cast<FnAnimMemoryMap *>(record)->SetAnimMemoryMap(map);
    EXPECT_EQ(record->GetTargetCheckSum(), 0x1234);
    EXPECT_TRUE(FnAnim::IsReverseDeltaSumEnabled());
    FnAnim::SetReverseDeltaSumEnabled(false);
    EXPECT_FALSE(FnAnim::IsReverseDeltaSumEnabled());
    // The switch is static and outlives this test, so it is turned back on for those that follow.
    FnAnim::SetReverseDeltaSumEnabled(true);
}

TEST_F(AnimPoolTest, ScratchBuffersAreSharedByCountedUsers) {
    ScratchBuffer &b = ScratchBuffer::GetScratchBuffer(1);
    // Both calls add a user, even the one that allocates nothing, so it takes two FreeBuffer calls
    // to drop the memory.
    b.AllocateBuffer(64);
    void *first = b.mBuffer;
    b.AllocateBuffer(32);  // big enough: kept
    EXPECT_EQ(b.mBuffer, first);
    EXPECT_EQ(b.mUsers, 2);
    b.FreeBuffer();
    EXPECT_EQ(b.mBuffer, first);
    b.FreeBuffer();
    EXPECT_EQ(b.mBuffer, nullptr);
    EXPECT_EQ(b.mSize, 0u);
    b.AllocateBuffer(16);  // made anew, at the new size
    EXPECT_NE(b.mBuffer, nullptr);
    EXPECT_EQ(b.mSize, 16u);
    b.AllocateBuffer(128);  // grown
    EXPECT_EQ(b.mSize, 128u);
    EXPECT_EQ(vexoenv::live().at(b.mBuffer).tag, "ScratchBuffer::mBuffer");
}
}  // namespace
