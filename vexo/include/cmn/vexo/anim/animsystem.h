// The animation system: start-up and shutdown, the animation memory pool
// (one block carved by a bump pointer, a free list per animation type and
// per 16-byte size class), animation banks and the shared scratch buffers.
#pragma once
#include <cstdint>

#include "core/print.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace VEXOAnim {
class MemoryPoolManager {
public:
    static void Init(unsigned int size);
    // Abandons every object in the pool without destroying it.
    static void ResetPool();
    static void Cleanup();
    // A constructed object of type t; null for a type id of 22 or more or
    // when the pool is exhausted.
    static FnAnim *NewFnAnim(AnimTypeId::Type t);
    // A block of type t's size, not constructed; null as above.
    static void *NewBlockByIdx(uint16_t t);
    // Carves one block of type t onto its free list; returns the new bump
    // pointer (null when the pool is exhausted).
    static void *AllocateIdxBlock(uint16_t t);
    // A block of at least size bytes (below 4,096) from its 16-byte class;
    // null for larger sizes or when the pool is exhausted.
    static void *NewBlock(unsigned int size);
    // Whether objects of type t derive from FnAnimMemoryMap.
    static bool PlaysRecord(AnimTypeId::Type t);
    // Prepares a loaded record for use once.
    static void InitAnimMemoryMap(AnimMemoryMap *record);
    // Runs the object's destructor and puts its block on its type's list.
    static void ReleaseFnAnim(FnAnim *anim);
    // Puts a NewBlock block back on its size class's list.
    static void ReleaseBlock(void *block);

    static uint8_t *gMemoryPool;
    static uint8_t *gMemoryPoolFree;
    static unsigned int gMemoryPoolSize;
    static void *gFreeList[AnimTypeId::Count];
    static const uint16_t gFreeListSize[AnimTypeId::Count];
    static void *gSizeFreeList[256];
    static uint16_t gMaxIdx;

private:
    static void *Carve(unsigned int bytes);
};

// The record behind a symbol of loader type "AnimationBank".
struct AnimBank {
    uint32_t unused;
    int32_t count;
    void *dictionary;
    AnimMemoryMap **anims;
    const char **names;  // sorted ascending, byte by byte

    // The loader's in-place constructor: prepares each record, last first.
    static void Constructor(void *bank, VEXO::DynamicLoader &loader);
    static void Destructor(void *bank);
    // By bisection over the names; -1 when absent.
    int GetAnimIndex(const char *name) const;
    // The attribute block of animation i.
    AttributeBlock *GetAttributes(int i) const;
    // A compound channel bound to record i (or to record).
    FnAnim *NewFnAnim(int i) const;
    static FnAnim *NewFnAnim(AnimMemoryMap *record);
};
static_assert(sizeof(AnimBank) == 20);

class FnDefaultAnimBank {
public:
    virtual void Init(AnimBank *bank) { mpBank = bank; }
    virtual int GetNumAnims() const { return mpBank->count; }
    virtual AnimMemoryMap *GetAnim(int i) { return mpBank->anims[i]; }
    virtual const char *GetAnimName(int i) const { return mpBank->names[i]; }
    // Null when absent.
    virtual AnimMemoryMap *GetAnim(const char *name);
    virtual int GetAnimIndex(const char *name) { return mpBank->GetAnimIndex(name); }
    virtual void *GetAttributeDictionary() const { return mpBank->dictionary; }
    virtual ~FnDefaultAnimBank() {}

private:
    AnimBank *mpBank = nullptr;
};

// A buffer shared by counted users.
struct ScratchBuffer {
    void *mBuffer;
    unsigned int mSize;
    int mUsers;

    static ScratchBuffer &GetScratchBuffer(int i);
    // One more user; a buffer smaller than size is replaced.
    void AllocateBuffer(unsigned int size);
    // One user fewer; the last one frees the buffer.
    void FreeBuffer();
    static void FreeScratchBuffers();
};

struct ScratchBufferHelper {
    static ScratchBuffer mScratchBuffers[3];
};

struct FnAnimFactory {
    static FnAnimFactory *mpFactory;
};

struct Initializer {
    // Starts the pool and registers the "AnimationBank" type.
    static void InitInternal(unsigned int poolBytes, bool unused);
};
void ShutDown();
// Bytes ever carved from the pool (blocks on free lists included).
int GetMemoryUsage();
void ResetMemoryPool();
void ResetStats();
void DumpStats();
void DumpStats(PRINTCHANNEL channel);
void MatrixMultiplyDefault(VEXO::Transform &out, const VEXO::Transform &a, const VEXO::Transform &b);
}  // namespace VEXOAnim
