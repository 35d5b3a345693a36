// List buffers and the packet writer.
#include <cstring>

#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXOInternal {

namespace {
// At least the END tag's quadword; whole quadwords.
int32_t listWords(int32_t words) { return words < 4 ? 4 : words & ~3; }
}  // namespace

VifListAccumulator::VifListAccumulator(int32_t words) : mLength(listWords(words)) {
    // mLength counts 32-bit words, hence 4 bytes each, while the pointers step by 64 bits. A
    // request for 10 words gives a list of 8.
    mpBase = static_cast<uint64_t *>(
        Allocate(static_cast<unsigned int>(mLength) * 4u, "VifListAccumulator::VifListAccumulator"));
    mpWrite = mpChecksumEnd = mpBase;
}

VifListAccumulator::~VifListAccumulator() { VEXOFree(mpBase, static_cast<unsigned int>(mLength) * 4u); }

// STATE_REPORTED stays set, so a list that fills up again in a later frame does not print its
// message again.
void VifListAccumulator::Reset() {
    mpWrite = mpBase;
    mState &= ~STATE_FULL;
}

// Writes one quadword with no room check here, so the caller needs that much space left.
void VifListAccumulator::AppendEnd() {
    mpWrite[0] = DMATAG_ENDWORD;
    mpWrite[1] = 0;
    mpWrite += 2;
}

void VifListAccumulator::MarkFull(int32_t wanted64) {
    ++mRefused;
    if (mState & STATE_FULL) return;
    mState |= STATE_FULL;
    if (mState & STATE_REPORTED) return;
    mState |= STATE_REPORTED;
    VEXO::PrintMessage(0,
                       "DMA list at 0x%08x is full: %d of %d words used, a packet of %d more refused; the rest of "
                       "the frame's packets for this list are dropped.\n",
                       static_cast<unsigned>(reinterpret_cast<uintptr_t>(mpBase)), UsedWords(), mLength,
                       wanted64 * 2);
}

// Seeds the sum with the word count, so a changed length shows even if the extra words are zero.
// Two doublewords holding the words 1, 2, 3 and 4 give 4 + 10 = 14.
uint64_t VifListAccumulator::Checksum(const uint64_t *end) const {
    const uint32_t *words = reinterpret_cast<const uint32_t *>(mpBase);
    const int32_t count = static_cast<int32_t>(end - mpBase) * 2;
    uint64_t sum = static_cast<uint64_t>(count);
    for (int32_t i = 0; i < count; ++i) sum += words[i];
    return sum;
}

// The packet starts at the list's write position, which moves on in Close, so one packet must be
// closed before the next is opened on the same list.
DMAAccumulator::DMAAccumulator(VifListAccumulator *list, uint32_t id, uint32_t irq, uint32_t address)
    : mpList(list), mpStart(list->mpWrite), mID(id), mIRQ(irq), mADDR(address) {
    if (list->Full()) {
        mRefused = true;
        ++list->mRefused;
    } else if (mpStart + mCount > list->Limit()) {
        mRefused = true;
        list->MarkFull(mCount);
    }
}

void DMAAccumulator::Add64(uint64_t word) {
    if (uint64_t *at = Reserve(1)) *at = word;
}

uint64_t *DMAAccumulator::Reserve(int32_t count) {
    if (mRefused) return nullptr;
    // Compares with the space left instead of forming a pointer past it. A refusal sticks, so
    // later adds also fail and Close drops the whole packet.
    if (count < 0 || count > mpList->Limit() - (mpStart + mCount)) {
        mRefused = true;
        mpList->MarkFull(mCount + (count < 0 ? 0 : count));
        return nullptr;
    }
    uint64_t *at = mpStart + mCount;
    mCount += count;
    return at;
}

uint64_t DMAAccumulator::TagWord(int32_t count, uint32_t id, uint32_t irq, uint32_t address) {
    // count is in doublewords and includes the tag itself: 4 gives a quadword count of 1, and an
    // empty packet of 2 gives 0.
    return (static_cast<uint64_t>(count / 2 - 1) & 0xFFFFu) | (static_cast<uint64_t>(id & 7u) << 28) |
           (static_cast<uint64_t>(irq & 1u) << 31) | (static_cast<uint64_t>(address & 0x7FFFFFFFu) << 32);
}

int32_t DMAAccumulator::Close() {
    if (mRefused) return 0;
    if (mCount & 1) {
        // Limit() is quadword-aligned, so the pad word always fits.
        mpStart[mCount++] = 0;
    }
    mpStart[0] = TagWord(mCount, mID, mIRQ, mADDR);
    mpStart[1] = 0;
    // Publishing the packet comes last; a refused one does not get here, so the next packet
    // overwrites its words.
    mpList->mpWrite = mpStart + mCount;
    return 1;
}

}  // namespace VEXOInternal
