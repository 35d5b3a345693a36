// Timing stamps in the drawing list, and the lists' checksums.
#include <cstring>
#include <initializer_list>

#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXOInternal {

// Clamps the buffer count to the same 1 to 3 as SetNumbBuffers. mExec starts one buffer behind
// mFill, as SwapBuffers keeps it: with two buffers mFill is 0 and mExec 1, and a swap exchanges
// them.
DMAPerf::DMAPerf(int32_t buffers, int32_t entries)
    : mBuffers(buffers < 1 ? 1 : buffers > 3 ? 3 : buffers), mEntries(entries < 0 ? 0 : entries), mFill(0),
      mExec(mBuffers - 1) {
    for (int32_t i = 0; i < mBuffers; ++i) {
        const unsigned int bytes = static_cast<unsigned int>(mEntries) * 8u;
        // With no entries 8 bytes are still allocated; the destructor repeats this size rule, as
        // VEXOFree is given the size.
        mpBuffer[i] = static_cast<uint64_t *>(Allocate(bytes ? bytes : 8u, "VEXO::DMAPerf Buffer"));
        std::memset(mpBuffer[i], 0, bytes ? bytes : 8u);
    }
}

DMAPerf::~DMAPerf() {
    const unsigned int bytes = static_cast<unsigned int>(mEntries) * 8u;
    for (int32_t i = 0; i < mBuffers; ++i) VEXOFree(mpBuffer[i], bytes ? bytes : 8u);
}

// Puts a stamp in the drawing list and returns the time last recorded in the same slot of this
// buffer, not that of the new stamp. 0 means that nothing was recorded, no slot is left or the
// list refused the packet.
uint64_t DMAPerf::TimeStamp() {
    const int32_t n = mNext;
    if (n >= mEntries || n > 0xFFFF) return 0;
    DMAAccumulator packet(DmaMgr::gpCurVifAcc);
    // MARK has to come before the interrupting code, because InterTS reads the slot number from
    // VIF1_MARK; the FLUSH lets IntHandlerVIF tell a stamp from a barrier.
    packet.Add32x2(VIFCODE_MARK | static_cast<uint32_t>(n), VIFCODE_IRQFLUSH);
    packet.Add32x2(VIFCODE_NOP, VIFCODE_NOP);
    if (!packet.Close()) return 0;
    mNext = n + 1;
    return mpBuffer[mFill][n];
}

void DMAPerf::InterTS() {
    const uint32_t n = KREG_read32(VIF1_MARK);
    // The bound keeps a larger mark number from writing past the buffer.
    if (n < static_cast<uint32_t>(mEntries)) mpBuffer[mExec][n] = CpuGetCycleCount();
}

void DMAPerf::SwapBuffers() {
    mExec = mFill;
    mFill = (mFill + 1) % mBuffers;
    mNext = 0;
}

void DmaMgr::CalcChecksums(const char *) {
    for (int32_t i = 0; i < gNumbBuffers; ++i) {
        for (VifListAccumulator *list : {mpVifAcc[i], mpGifAcc[i]}) {
            // Remembers how far the sum reaches, so words appended later do not count as a change.
            list->mpChecksumEnd = list->mpWrite;
            list->mChecksum = list->Checksum(list->mpWrite);
        }
    }
}

int32_t DmaMgr::VerifyChecksums(const char *marker) {
    for (int32_t i = 0; i < gNumbBuffers; ++i) {
        for (VifListAccumulator *list : {mpVifAcc[i], mpGifAcc[i]}) {
            const uint64_t now = list->Checksum(list->mpChecksumEnd);
            const bool same = now == list->mChecksum;
            // Stored even on a mismatch, so one change is reported once and the next call compares
            // with the new contents.
            list->mChecksum = now;
            if (same) continue;
            VEXO::PrintMessage(0, "VEXO::VerifyChecksums - %s Checksum failed on marker '%s'\n",
                               list == mpVifAcc[i] ? "VifList" : "TexList", marker ? marker : "");
            VEXO::PrintMessage(0,
                               "                        Memory Between 0x%08x and 0x%08x was stomped between "
                               "checksum calls.\n",
                               static_cast<unsigned>(reinterpret_cast<uintptr_t>(list->mpBase)),
                               static_cast<unsigned>(reinterpret_cast<uintptr_t>(list->mpChecksumEnd)));
            // Stops at the first mismatch; the lists after it keep their old sums and are compared
            // on the next call.
            return 0;
        }
    }
    return 1;
}

}  // namespace VEXOInternal
