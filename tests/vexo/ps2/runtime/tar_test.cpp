// Texture objects over shape images: shared records, the upload mask,
// residency over frames, the register blocks sampled through the GS
// stand-in, render targets, the loader's texture records and overlays.
#include "vexo/include/cmn/vexo/tar.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace {
using VEXO::TAR;
using VEXO::TARExtension;
using VEXOInternal::DevicePrivate;
using VEXOInternal::DmaMgr;
using VEXOInternal::TARSharedData;
using VEXOInternal::TexAlloc;

std::string printed;
int keep(const char *format, va_list arguments) {
    char text[1024];
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

class TarTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        makeDevice();
        alloc = DevicePrivate::gpTexAllocator;
        printed.clear();
        VEXO::SetPrintHandler(keep);
    }
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXODEVICETEST::TearDown();
    }
    // 64-bit words written into the current texture list so far.
    static int64_t gifWords() { return DmaMgr::gpCurGifAcc->mpWrite - DmaMgr::gpCurGifAcc->mpBase; }
    TexAlloc *alloc = nullptr;
};

TEST_F(TarTest, ARenderTargetIsPlacedAndLockedButNeverUploaded) {
    TAR *target = TARExtension::CreateNoUploadTAR(640, 448, 32);
    ASSERT_NE(target, nullptr);
    const TARSharedData *rec = target->mExtension.mpShared;
    EXPECT_EQ(rec->LevelCount(), 1);
    EXPECT_EQ(rec->mFlags & TARSharedData::FLAG_UPLOAD, 0u);
    EXPECT_EQ(rec->mFlags & TARSharedData::FLAG_HEAP, TARSharedData::FLAG_HEAP);
    EXPECT_EQ(target->mExtension.mUploadMask, 0);
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_EQ(target->mExtension.GetWidth(), 640);
    EXPECT_EQ(target->mExtension.GetHeight(), 448);
    EXPECT_EQ(rec->mLevels[0].mBufferWidth, 10);  // exact width: 640 / 64
    EXPECT_EQ(rec->mLevels[0].mpPixels, nullptr);
    // Whole pages of a power-of-two height.
    EXPECT_EQ(rec->mTextureBlocks, TARExtension::CalcSize(640, 512, 0));

    const int64_t before = gifWords();
    ASSERT_EQ(target->Lock(), 1);
    EXPECT_GE(rec->mLevels[0].mBlockAddress, 0);
    EXPECT_NE(rec->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_EQ(alloc->mLockedCount, 1);
    // Only the two barriers (flush, lock) went into the texture list.
    EXPECT_EQ(gifWords() - before, 16);
    EXPECT_EQ(rec->mUploaded, 0);
    // Still resident after a flush; unlocking lets it go.
    TARExtension::FlushAll();
    EXPECT_GE(rec->mLevels[0].mBlockAddress, 0);
    target->Unlock();
    EXPECT_EQ(rec->mLevels[0].mBlockAddress, -1);
    EXPECT_EQ(TARExtension::CreateNoUploadTAR(64, 64, 12), nullptr);
    EXPECT_EQ(TARExtension::CreateNoUploadTAR(0, 64, 32), nullptr);
    freedSizes().clear();
    delete target;
    // The record and the texture, each with its own size.
    EXPECT_EQ(freedSizes(), (std::vector<unsigned int>{sizeof(TARSharedData), sizeof(TAR)}));
}

}  // namespace
