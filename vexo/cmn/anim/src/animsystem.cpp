// Start-up and shutdown of the animation system, and the scratch buffers.
#include "vexo/include/cmn/vexo/anim/animsystem.h"

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
namespace {
// Sets up the animation pool, the factory and the loader's bank type, takes them down again, and
// keeps three shared scratch buffers. InitInternal must run before banks are loaded, and ShutDown
// undoes its steps in reverse order. Each scratch buffer counts its users, so AllocateBuffer and
// FreeBuffer calls must be paired.
const char BANKTYPE[] = "AnimationBank";
}

ScratchBuffer ScratchBufferHelper::mScratchBuffers[3];
FnAnimFactory *FnAnimFactory::mpFactory;

void Initializer::InitInternal(unsigned int poolBytes, bool) {
    MemoryPoolManager::Init(poolBytes);
    FnAnimFactory::mpFactory = static_cast<FnAnimFactory *>(VEXOInternal::VEXOMalloc(1, "VEXOAnim::FnAnimFactory new"));
    VEXO::DynamicLoader::gConsPool.AddType(BANKTYPE, AnimBank::Constructor, AnimBank::Destructor);
}

void ShutDown() {
    VEXO::DynamicLoader::gConsPool.RemoveType(BANKTYPE);
    ScratchBuffer::FreeScratchBuffers();
    if (FnAnimFactory::mpFactory) VEXOInternal::VEXOFree(FnAnimFactory::mpFactory, 1);
    FnAnimFactory::mpFactory = nullptr;
    MemoryPoolManager::Cleanup();
}

// Counts every byte carved so far, including blocks now waiting on free lists; only a reset or
// cleanup lowers it.
int GetMemoryUsage() {
    return static_cast<int>(MemoryPoolManager::gMemoryPoolFree - MemoryPoolManager::gMemoryPool);
}
void ResetMemoryPool() { MemoryPoolManager::ResetPool(); }
void ResetStats() {}
void DumpStats() {}
void DumpStats(PRINTCHANNEL) {}

void MatrixMultiplyDefault(VEXO::Transform &out, const VEXO::Transform &a, const VEXO::Transform &b) {
    VEXO::VU0_MATRIX4_mult(a, b, out);
}

ScratchBuffer &ScratchBuffer::GetScratchBuffer(int i) { return ScratchBufferHelper::mScratchBuffers[i]; }

// Adds a user even when the buffer is already large enough. Growing replaces the buffer without
// copying, so earlier contents and pointers are lost: after 256 bytes, asking for 100 keeps it and
// 512 replaces it.
void ScratchBuffer::AllocateBuffer(unsigned int size) {
    ++mUsers;
    if (mSize >= size) return;
    if (mBuffer) VEXOInternal::VEXOFree(mBuffer, mSize);
    mBuffer = VEXOInternal::VEXOMalloc(size, "ScratchBuffer::mBuffer");
    mSize = size;
}

void ScratchBuffer::FreeBuffer() {
    --mUsers;
    if (!mBuffer || mUsers > 0) return;
    VEXOInternal::VEXOFree(mBuffer, mSize);
    mBuffer = nullptr;
    mSize = 0;
}

// Frees the buffers whatever their user counts, which return to 0.
void ScratchBuffer::FreeScratchBuffers() {
    for (ScratchBuffer &b : ScratchBufferHelper::mScratchBuffers) {
        if (b.mBuffer) VEXOInternal::VEXOFree(b.mBuffer, b.mSize);
        b = ScratchBuffer{nullptr, 0, 0};
    }
}
}  // namespace VEXOAnim
