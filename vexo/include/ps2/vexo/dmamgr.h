// The DMA manager: the double-buffered lists through which everything the
// library draws reaches the hardware.
//
// Each frame has two DMA source chains built in main memory: the drawing
// list (channel 1 to VIF1) and the texture list (channel 2 to the GIF's
// PATH3).  Writers append packets to the lists being filled, gpCurVifAcc and
// gpCurGifAcc, through a DMAAccumulator; SwapAcc closes both lists with END
// tags and makes them the kicked lists, ExecuteLists starts them,
// WaitForDMACompletion waits for them (with a time-out after which both
// paths are reset, so the next frame runs normally).
//
// Texture barriers (AddBarrier) mark one point in both lists: the drawing
// path stops at an interrupting VIF NOP, the texture path at an IRQ tag, and
// whichever interrupt comes second restarts both.
//
// List bounds: a packet that does not fit in its list, keeping room for the
// END tag, is refused with all later packets of that list for the frame
// (reported once per list); the frame stays a valid chain.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOInternal {

// VIF codes and DMA tag words the lists use.
constexpr uint32_t VIFCODE_NOP = 0x00000000u, VIFCODE_FLUSHA = 0x13000000u, VIFCODE_IRQNOP = 0x80000000u,
                   VIFCODE_MARK = 0x07000000u, VIFCODE_IRQFLUSH = 0x91000000u;
constexpr uint32_t DMATAG_CNT = 1, DMATAG_END = 7;
constexpr uint64_t DMATAG_ENDWORD = 0x70000000u;
// Chain kicks: wait for the channel to be idle, tag interrupts on.
constexpr uint32_t DMA_KICKFLAGS = 0x20080u;

// One list buffer.
class VifListAccumulator {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::VifListAccumulator new")
    // Allocates words x 4 bytes ("VifListAccumulator::VifListAccumulator").
    explicit VifListAccumulator(int32_t words);
    ~VifListAccumulator();
    VifListAccumulator(const VifListAccumulator &) = delete;
    VifListAccumulator &operator=(const VifListAccumulator &) = delete;

    // Empty again; packets are accepted again.
    void Reset();
    // 32-bit words written.
    int32_t UsedWords() const { return static_cast<int32_t>(mpWrite - mpBase) * 2; }
    // Last 64-bit word packets may use: the final quadword is kept for END.
    uint64_t *Limit() const { return mpBase + (mLength / 4 - 1) * 2; }
    // Appends the END tag quadword (always room for it).
    void AppendEnd();
    // Refuses further packets this frame; the first time prints the report.
    void MarkFull(int32_t wanted64);
    bool Full() const { return (mState & STATE_FULL) != 0; }

    // Checksum over [base, checksum end): the count of words plus their sum.
    uint64_t Checksum(const uint64_t *end) const;

    enum : uint32_t { STATE_FULL = 1, STATE_REPORTED = 2 };
    uint64_t *mpWrite;        // next free 64-bit word
    uint64_t *mpBase;         // 16-byte aligned buffer
    uint64_t *mpChecksumEnd;  // write pointer at the last checksum
    uint32_t mState = 0;      // STATE_ bits
    alignas(8) uint64_t mChecksum = 0;
    int32_t mLength;          // 32-bit words
    uint32_t mRefused = 0;    // packets refused since the last report line
};
static_assert(sizeof(VifListAccumulator) == 32, "freed with the 32-bit layout's size");

// A packet writer on the caller's stack: a DMA tag quadword reserved at the
// start, then 64-bit words; Close writes the tag and commits the packet.
class DMAAccumulator {
public:
    explicit DMAAccumulator(VifListAccumulator *list, uint32_t id = DMATAG_CNT, uint32_t irq = 0,
                            uint32_t address = 0);
    // Appends a 64-bit word (two 32-bit words, the first in the low half).
    void Add64(uint64_t word);
    void Add32x2(uint32_t first, uint32_t second) { Add64(first | static_cast<uint64_t>(second) << 32); }
    void AddQuad(uint64_t low, uint64_t high) {
        Add64(low);
        Add64(high);
    }
    // Room for count 64-bit words to be filled in place, or null when the
    // packet is refused.
    uint64_t *Reserve(int32_t count);
    // Pads an odd count with a zero word (a VIF NOP), writes the tag (QWC =
    // count / 2 - 1, ID bits 28-30, IRQ bit 31, address bits 32-62, upper 64
    // bits 0) and advances the list.  1, or 0 for a refused packet (the list
    // is left as it was).
    int32_t Close();
    bool Refused() const { return mRefused; }

    // The DMA tag quadword's low 64 bits for a packet of count 64-bit words.
    static uint64_t TagWord(int32_t count, uint32_t id, uint32_t irq, uint32_t address);

    VifListAccumulator *mpList;
    uint64_t *mpStart;
    int32_t mCount = 2;  // 64-bit words, the tag's quadword included
    uint32_t mID, mIRQ, mADDR;
    bool mRefused = false;
};

// Timing stamps: the cycle counter at which the hardware reached each stamp
// of a frame, one buffer per list buffer.
class DMAPerf {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::DMAPerf new")
    DMAPerf(int32_t buffers, int32_t entries);
    ~DMAPerf();
    DMAPerf(const DMAPerf &) = delete;
    DMAPerf &operator=(const DMAPerf &) = delete;

    // Appends MARK(n), FLUSH with the interrupt bit, NOP, NOP to the current
    // drawing list; returns what buffer cycle ago the same stamp recorded.
    // Stamps past the buffer's entries are ignored (0, nothing written).
    uint64_t TimeStamp();
    // From the VIF1 interrupt: records the cycle counter at VIF1_MARK's
    // index of the executing buffer (ignored when out of range).
    void InterTS();
    // At the list swap: the buffer just filled executes, the next fills.
    void SwapBuffers();

    int32_t mBuffers, mEntries, mFill, mExec, mNext = 0;
    uint64_t *mpBuffer[3] = {};
};
static_assert(sizeof(DMAPerf) == 32, "freed with the 32-bit layout's size");

class DmaMgr {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::DmaMgr new")
    DmaMgr() = default;
    // Kill when installed.
    ~DmaMgr();
    DmaMgr(const DmaMgr &) = delete;
    DmaMgr &operator=(const DmaMgr &) = delete;

    // Lists of the configured lengths, interrupt handlers, timing buffers;
    // buffer 0 current.
    void Init();
    // Waits for outstanding lists, removes the handlers, frees everything.
    void Kill();
    // END tags, cache write-back, high-water marks, the closed lists become
    // the kicked ones, the next buffer becomes current and empty.
    void SwapAcc();
    // Starts the kicked lists (texture chain, then drawing chain); 1, or 0
    // when there is nothing to start.
    int32_t ExecuteLists();
    // Waits for the kicked lists; a time-out resets the stalled paths.
    void WaitForDMACompletion();
    // 1 when the chain was not kicked or has ended; 0 after a time-out.
    int32_t WaitForEndVIF();
    int32_t WaitForEndGIF();
    // Writes a texture barrier into both current lists.
    static void AddBarrier();

    void CalcChecksums(const char *marker);
    int32_t VerifyChecksums(const char *marker);

    static void SetNumbBuffers(int32_t count);
    static void ResetIntCounters();
    void InstallInterrupts();
    void RemoveInterrupts();
    void AllocateAccumulators();
    void FreeAccumulators();

    static int32_t IntHandlerVIF(int32_t cause);
    static int32_t IntHandlerGIF(int32_t channel);
    static int32_t IntHandlerDmacVIF(int32_t channel);

    int32_t mIndex = 0;
    int32_t mVifKicked = 0;
    int32_t mGifKicked = 0;
    VifListAccumulator *mpVifAcc[3] = {};
    VifListAccumulator *mpGifAcc[3] = {};

    static int32_t gNumbBuffers;
    static int32_t gVifAccLength, gTexAccLength, gDMAPerfLength;
    static uint32_t mTimeoutValue;
    static VifListAccumulator *gpCurVifAcc, *gpCurGifAcc;
    static VifListAccumulator *gpKickVifAcc, *gpKickGifAcc;  // null until a swap, and after a wait
    static volatile int32_t gCountInterVIF, gCountInterGIF, gAtBarrier;
    static int32_t gVIFIntId, gGIFIntId, gVIFDmacIntId;
    static int32_t gStallCount;
    static int32_t gMaxVIFLength, gMaxGIFLength;
    static int32_t gInstalled;
    static DMAPerf *gpDMAPerf;
    // Served at a channel-1 stop on a tag with the IRQ bit (the in-frame
    // frame-buffer read-back); none until the read-back is installed.
    static void (*gpTagIrqService)();

private:
    int32_t waitForEnd(int32_t channel, const char *what);
    static void barrierArrived();
};
static_assert(sizeof(DmaMgr) == 36);

// Default set-up values.
constexpr int32_t DMA_DEFAULT_VIFWORDS = 204800, DMA_DEFAULT_TEXWORDS = 102400, DMA_DEFAULT_PERFLENGTH = 200;
constexpr uint32_t DMA_DEFAULT_TIMEOUT = 300000000u;
}  // namespace VEXOInternal
