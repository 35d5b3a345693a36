// The newest frames of the ring exported as a saved replay block.
#include <cstring>

#include "cmn/src/rep/repstate.h"
#include "core/mem.h"

namespace {

// The byte extent of the newest n deltas: a piece from start, and one from
// the ring start when they wrap.
struct Extent {
    int32_t count = 0, start = 0, first = 0, second = 0;
};

Extent extentOf(int32_t n) {
    Extent e;
    if (!m_replay.buffer || m_replay.deltaCount < 1 || n < 1) return e;
    const int32_t count = n < m_replay.deltaCount ? n : m_replay.deltaCount;
    int32_t o = m_replay.readCursor, pieceStart = 0, pieceBytes = 0;
    bool wrapped = false;
    for (int32_t i = 0; i < m_replay.deltaCount; ++i) {
        const int32_t length = REPLAY_deltaLength(m_replay.ringStart + o, m_replay.ringSize - o);
        if (!length) return Extent{};  // a damaged ring exports nothing
        if (i == m_replay.deltaCount - count) pieceStart = o, pieceBytes = 0;
        o += length;
        pieceBytes += length;
        if (o > m_replay.wrapLimit) {
            o = 0;
            if (i >= m_replay.deltaCount - count && i + 1 < m_replay.deltaCount) wrapped = true, e.first = pieceBytes;
        }
    }
    if (o != m_replay.writeCursor) return Extent{};
    e.count = count;
    e.start = pieceStart;
    if (wrapped) e.second = o;
    else e.first = pieceBytes;
    return e;
}

}  // namespace

int32_t REPLAY_infoLastNFrames(int32_t n, int32_t *firstBytes, int32_t *secondBytes, int32_t *start) {
    const Extent e = extentOf(n);
    if (firstBytes) *firstBytes = e.first;
    if (secondBytes) *secondBytes = e.second;
    if (start) *start = e.start;
    return e.count;
}

void *REPLAY_copyLastNFrames(int32_t n, void *dest, int32_t destBytes) {
    // Frames A and B follow the playback position while a replay plays.
    if (m_replay.playing) return nullptr;
    Extent e = extentOf(n);
    if (!e.count) return nullptr;
    if (dest)
        while (e.count > 0 && REPLAY_BLOCKDELTAS + e.first + e.second > destBytes) e = extentOf(e.count - 1);
    if (!e.count) return nullptr;
    const int32_t bytes = REPLAY_BLOCKDELTAS + e.first + e.second;
    auto *block = static_cast<uint8_t *>(dest ? dest : MEM_alloc("REPCOPY", bytes, MEMF_TOP));
    if (!block) return nullptr;
    std::memcpy(block, &e.count, 4);
    std::memcpy(block + 4, m_replay.frameB, sizeof(REPLAY_FRAME));
    std::memcpy(block + REPLAY_BLOCKDELTAS, m_replay.ringStart + e.start, static_cast<size_t>(e.first));
    std::memcpy(block + REPLAY_BLOCKDELTAS + e.first, m_replay.ringStart, static_cast<size_t>(e.second));
    return block;
}
