// The animation memory pool and the factory of animation objects.
#include <new>

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/compound.h"
#include "vexo/include/cmn/vexo/anim/deltachan.h"
#include "vexo/include/cmn/vexo/anim/deltafloat.h"
#include "vexo/include/cmn/vexo/anim/deltaq.h"
#include "vexo/include/cmn/vexo/anim/deltaqfast.h"
#include "vexo/include/cmn/vexo/anim/deltasingleq.h"
#include "vexo/include/cmn/vexo/anim/eventblender.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"
#include "vexo/include/cmn/vexo/anim/poseblender.h"
#include "vexo/include/cmn/vexo/anim/procedural.h"
#include "vexo/include/cmn/vexo/anim/rawchannels.h"
#include "vexo/include/cmn/vexo/anim/rawpose.h"
#include "vexo/include/cmn/vexo/anim/rawstate.h"
#include "vexo/include/cmn/vexo/anim/runblender.h"
#include "vexo/include/cmn/vexo/anim/turnblender.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
namespace {
// Hands out blocks from one preallocated pool and recycles them through free lists; a released
// block goes to its list, not back to the pool. Init must run before anything is allocated.
// NewFnAnim and ReleaseFnAnim construct and destroy animation objects in blocks kept per type,
// while NewBlock and ReleaseBlock deal in raw blocks grouped by size. A free block stores the
// pointer to the next one in its own first bytes, which link reads and writes. ResetPool and
// Cleanup run no destructors, and every block handed out before them becomes invalid.
void *&link(void *block) { return *static_cast<void **>(block); }

// The list must not be empty; callers test the head first. The link is cleared so the next owner
// does not see a stale pointer.
void *pop(void *&head) {
    void *block = head;
    head = link(block);
    link(block) = nullptr;
    return block;
}
}  // namespace

uint8_t *MemoryPoolManager::gMemoryPool;
uint8_t *MemoryPoolManager::gMemoryPoolFree;
unsigned int MemoryPoolManager::gMemoryPoolSize;
void *MemoryPoolManager::gFreeList[AnimTypeId::Count];
// Block size in bytes for each type, indexed by AnimTypeId. NewFnAnim constructs objects straight
// into these blocks, so a class that grows needs its entry raised, and a new type needs an entry
// at its own position.
const uint16_t MemoryPoolManager::gFreeListSize[AnimTypeId::Count] = {20, 24, 20, 28,  44, 20, 144, 32, 128, 92, 24,
                                                                     24, 24, 24, 28, 28, 20, 48,  64, 48,  48, 48};
void *MemoryPoolManager::gSizeFreeList[256];
uint16_t MemoryPoolManager::gMaxIdx;

void MemoryPoolManager::Init(unsigned int size) {
    gMemoryPoolSize = size;
    gMemoryPool = gMemoryPoolFree = static_cast<uint8_t *>(VEXOInternal::VEXOMalloc(size, "VEXOAnim Memory Pool"));
    gMaxIdx = 0;
    for (void *&head : gSizeFreeList) head = nullptr;
    for (void *&head : gFreeList) head = nullptr;
}

// The free lists must be emptied along with the rewind. Otherwise the same bytes could be handed
// out twice, once from a list and once from the bump pointer.
void MemoryPoolManager::ResetPool() {
    gMemoryPoolFree = gMemoryPool;
    for (void *&head : gSizeFreeList) head = nullptr;
    for (void *&head : gFreeList) head = nullptr;
}

void MemoryPoolManager::Cleanup() {
    if (gMemoryPool) VEXOInternal::VEXOFree(gMemoryPool, gMemoryPoolSize);
    gMemoryPool = gMemoryPoolFree = nullptr;
    gMemoryPoolSize = 0;
}

// bytes from the bump pointer, or null (with a message) past the pool's end.
void *MemoryPoolManager::Carve(unsigned int bytes) {
    unsigned int used = static_cast<unsigned int>(gMemoryPoolFree - gMemoryPool);
    // Comparing with the room left, rather than adding bytes to used, cannot overflow. In a pool
    // of 1000 with 980 used, a request for 20 passes and one for 24 fails.
    if (!gMemoryPool || bytes > gMemoryPoolSize - used) {
        VEXO::PrintMessage(0, "VEXOAnim: the animation memory pool is exhausted (%u bytes asked, %u left).\n", bytes,
                           gMemoryPool ? gMemoryPoolSize - used : 0);
        return nullptr;
    }
    void *block = gMemoryPoolFree;
    gMemoryPoolFree += bytes;
    return block;
}

void *MemoryPoolManager::NewBlockByIdx(uint16_t t) {
    if (t >= AnimTypeId::Count) return nullptr;
    // Released blocks are reused before the pool is carved further.
    if (gFreeList[t]) return pop(gFreeList[t]);
    void *block = Carve(gFreeListSize[t]);
    if (block) link(block) = nullptr;
    return block;
}

// Stocks the free list of type t with one more block. The result is the bump pointer just past
// that block, so it serves as a sign of success and not as memory to use; null means failure.
void *MemoryPoolManager::AllocateIdxBlock(uint16_t t) {
    if (t >= AnimTypeId::Count) return nullptr;
    void *block = Carve(gFreeListSize[t]);
    if (!block) return nullptr;
    link(block) = gFreeList[t];
    gFreeList[t] = block;
    return gMemoryPoolFree;
}

// The type an object reports through GetType must match t, since ReleaseFnAnim picks the free
// list, and so the block size, from it.
FnAnim *MemoryPoolManager::NewFnAnim(AnimTypeId::Type t) {
    void *block = NewBlockByIdx(static_cast<uint16_t>(t));
    if (!block) return nullptr;
    switch (t) {
        case AnimTypeId::FnRawPoseChannel: return new (block) FnRawPoseChannel;
        case AnimTypeId::FnEventBlender: return new (block) FnEventBlender;
        case AnimTypeId::FnPoseBlender: return new (block) FnPoseBlender;
        case AnimTypeId::FnRunBlender: return new (block) FnRunBlender;
        case AnimTypeId::FnTurnBlender: return new (block) FnTurnBlender;
        case AnimTypeId::FnPhaseChan: return new (block) FnPhaseChan;
        case AnimTypeId::FnRawEventChannel: return new (block) FnRawEventChannel;
        case AnimTypeId::FnRawLinearChannel: return new (block) FnRawLinearChannel;
        case AnimTypeId::FnCycle: return new (block) FnCycle;
        case AnimTypeId::FnGraft: return new (block) FnGraft;
        case AnimTypeId::FnPoseMirror: return new (block) FnPoseMirror;
        case AnimTypeId::FnCompoundChannel: return new (block) FnCompoundChannel;
        case AnimTypeId::FnRawStateChan: return new (block) FnRawStateChan;
        case AnimTypeId::FnDeltaF1: return new (block) FnDeltaF1;
        case AnimTypeId::FnDeltaLerpChan: return new (block) FnDeltaLerpChan;
        case AnimTypeId::FnDeltaQuatChan: return new (block) FnDeltaQuatChan;
        case AnimTypeId::FnKeyLerpChan: return new (block) FnKeyLerpChan;
        case AnimTypeId::FnKeyQuatChan: return new (block) FnKeyQuatChan;
        case AnimTypeId::FnDeltaF3: return new (block) FnDeltaF3;
        case AnimTypeId::FnDeltaQ: return new (block) FnDeltaQ;
        case AnimTypeId::FnDeltaSingleQ: return new (block) FnDeltaSingleQ;
        case AnimTypeId::FnDeltaQFast: return new (block) FnDeltaQFast;
        case AnimTypeId::Count: break;
    }
    return nullptr;  // not reached: NewBlockByIdx gives no block from Count up
}

void *MemoryPoolManager::NewBlock(unsigned int size) {
    // 4096 >> 4 is 256, one past the last class; the mask below would turn it into class 0, with
    // only 16 bytes.
    if (size >= 4096) {
        VEXO::PrintMessage(0, "VEXOAnim: a pool block of %u bytes is too large.\n", size);
        return nullptr;
    }
    // Class c holds 16 * (c + 1) bytes. A request for 40 gives c = 2, a block of 48, and 52 bytes
    // carved with the leading word. A request for 16 already falls in class 1, with 32 bytes.
    unsigned int c = (size >> 4) & 0xFF;
    if (gSizeFreeList[c]) return pop(gSizeFreeList[c]);
    auto block = static_cast<uint32_t *>(Carve(16 * (c + 1) + 4));
    if (!block) return nullptr;
    // The class number stays in front of the block for good, so ReleaseBlock can find the list
    // without being told the size.
    block[0] = c;
    return block + 1;
}

void MemoryPoolManager::ReleaseFnAnim(FnAnim *anim) {
    // The type is read while the object is still alive. The link is written only after the
    // destructor, because it overwrites the object's first bytes.
    uint16_t t = static_cast<uint16_t>(anim->GetType() & 0xFFFF);
    anim->~FnAnim();
    link(anim) = gFreeList[t];
    gFreeList[t] = anim;
}

void MemoryPoolManager::ReleaseBlock(void *block) {
    // Only blocks from NewBlock carry this leading word; those from NewFnAnim must go through
    // ReleaseFnAnim.
    uint32_t c = static_cast<uint32_t *>(block)[-1] & 0xFF;
    link(block) = gSizeFreeList[c];
    gSizeFreeList[c] = block;
}

// True for types 0 to 2 and from 10 up, false for 3 to 9, so the answer depends on the order of
// the enum.
bool MemoryPoolManager::PlaysRecord(AnimTypeId::Type t) { return t <= 2 || t >= 10; }

// No type but the raw pose channel and the compound channel needs anything.
void MemoryPoolManager::InitAnimMemoryMap(AnimMemoryMap *record) {
    if (record->type == AnimTypeId::FnRawPoseChannel) RawPoseChannel::InitAnimMemoryMap(record);
    if (record->type == AnimTypeId::FnCompoundChannel) CompoundChannel::InitAnimMemoryMap(record);
}
}  // namespace VEXOAnim
