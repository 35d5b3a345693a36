// The replay recorder and player; see replay.h.
#include "cmn/src/rep/replay.h"

#include <cstring>
#include <utility>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/repstate.h"
#include "core/calllog.h"
#include "core/mem.h"

// Records one snapshot per call into a ring of delta frames and plays the ring back in both
// directions. Only two neighbouring full frames are kept, frameA the older and frameB the newer;
// recording and playback swap their pointers and rebuild one of them, while frameC holds the
// picture during a recording pause. Recording stops while a replay plays, and REPLAY_endPlayback
// returns the pair to the newest frame so that the next delta continues from there. All functions
// share m_replay, and REPLAY_init must succeed before anything is recorded or loaded.
int32_t gReplay_updatePose;
// Set when a pause ends and consumed by the next REPLAY_recordFrame, which then records twice.
int32_t gbRecordingJustUnpaused;
REPLAY_STATE m_replay;

namespace {

// In 16.16, OUTSIDE is 32000 units, and PARKED lies just beyond it.
enum { OUTSIDE = 0x7D000000, PARKED = 0x7D000010 };



}  // namespace

// Players up to their side's count, the referee and the two linesmen.
ACTOR *REPLAY_actorByIndex(int32_t index) {
    for (int32_t side = 0; side < 2; ++side) {
        const int32_t slot = index - TEAM_PLAYERS * side;
        if (slot >= 0 && slot < TEAM_PLAYERS)
            return slot < static_cast<int32_t>(Team[side].playerCount) ? MEM_Players[index].actor : nullptr;
    }
    return index >= ACTOR_REFEREE && index < REPLAY_BODIES ? &MEM_Actors[index] : nullptr;
}

namespace {

void gameSnapshot(REPLAY_FRAME *f) {
    // People without an actor or animation state stay zero, so their words do not change between
    // frames and code as runs.
    std::memset(f, 0, sizeof *f);
    // The ball in 16.16, as the people: the frame's readers (the world view,
    // the camera, the replay director) take it so, and its words keep their
    // fraction through the delta code's shift.
    for (int32_t k = 0; k < 3; ++k) f->ball[k] = Ball.fixedPos[k];
    std::memcpy(f->ballOrientation, Ball.orientation, sizeof f->ballOrientation);
    const uint32_t c0 = Team[0].playerCount & 15, c1 = Team[1].playerCount & 15;
    // 11 and 10 players with contact state 2 and kind 1 give 0x12AB.
    f->counts = static_cast<uint16_t>(c0 | c1 << 4 | (Ball.contactState & 15) << 8 | (Ball.contactKind & 15) << 12);
    if (const PLAYER *p = Ball.possessor)
        f->holder = static_cast<uint16_t>((p->slot & 0x3F) | 0x40 | (p->team == 0 ? 0x200 : 0));
    REPLAY_beginPoseFrame();
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) {
        ACTOR *a = REPLAY_actorByIndex(i);
        if (!a) continue;
        REPLAY_POSITION &pos = f->pos[i];
        pos = {a->fixedX, a->fixedY, a->fixedZ, a->facing};
        // Anyone beyond the limit on x or z gets one fixed place, so his position words stay equal
        // while he is out there.
        if (a->fixedX < -OUTSIDE || a->fixedX > OUTSIDE || a->fixedZ < -OUTSIDE || a->fixedZ > OUTSIDE)
            pos.x = PARKED, pos.y = 0, pos.z = PARKED;
        if (a->mostate) MOREPLAY_save(&f->anim[i], a->mostate);
        if (a->moSecondaryState) MOSECONDARY_getSnapshot(a->moSecondaryState, &f->secondary[i]);
        REPLAY_rememberPoseState(i, a->mostate);
    }
    // The default writes nothing, which leaves the misc words zero.
    f->gameTime = GameTime.ticks;
    (m_replay.misc ? m_replay.misc : REPLAY_fillDefault)(f->misc);
    // Needs firstFrame as it was before this snapshot, so finalise, which clears it, has to come
    // after gameSnapshot.
    REPLAY_cameraSnapshot(m_replay.firstFrame);
}

void finalise() {
    m_replay.currentSet ^= 1;
    m_replay.snapshotValid = 1;
    m_replay.firstFrame = 0;
}

uint8_t *at(int32_t offset) { return m_replay.ringStart + offset; }
int32_t lengthAt(int32_t offset) {
    return REPLAY_deltaLength(at(offset), m_replay.ringSize - offset);
}

// Drops the oldest delta frame; false when the ring is damaged.
bool dropOldest() {
    const int32_t length = lengthAt(m_replay.readCursor);
    if (!length) return false;
    m_replay.readCursor += length;
    // The same rule as for the write cursor: no delta starts beyond the wrap limit, so the next
    // one is at the ring start.
    if (m_replay.readCursor > m_replay.wrapLimit) m_replay.readCursor = 0;
    --m_replay.deltaCount;
    return true;
}

void addDeltaFrame() {
    // The count starts at -1, so the first frame only raises it to 0: there is no earlier frame to
    // code against.
    if (++m_replay.deltaCount == 0) return;
    uint32_t previous[REPLAY_FRAMEWORDS], current[REPLAY_FRAMEWORDS];
    REPLAY_regular2Optimized(m_replay.frameA, previous);
    REPLAY_regular2Optimized(m_replay.frameB, current);
    m_replay.newestDelta = m_replay.writeCursor;
    // Fits without a check: the cursor is at most wrapLimit, and behind that lie
    // REPLAY_MAXDELTABYTES more.
    m_replay.writeCursor += REPLAY_buildDelta(previous, current, at(m_replay.writeCursor));
    if (m_replay.writeCursor > m_replay.wrapLimit) m_replay.writeCursor = 0;
    // Clears room for the next delta before it is written, as its length is not known in advance.
    // With the write cursor at 10000, old deltas go until the read cursor reaches 12388 or wraps
    // to 0. The newest delta is kept.
    while (m_replay.deltaCount > 1 && m_replay.readCursor >= m_replay.writeCursor &&
           m_replay.readCursor < m_replay.writeCursor + REPLAY_MAXDELTABYTES)
        if (!dropOldest()) break;
}

void recordStep() {
    // The last newest frame becomes the older one by exchanging pointers, and the stale frame is
    // overwritten.
    std::swap(m_replay.frameA, m_replay.frameB);
    gameSnapshot(m_replay.frameB);
    if (gReplay_updatePose) REPLAY_poseSnapshot(m_replay.frameB);
    m_replay.newestTick = m_replay.frameB->gameTime;
    finalise();
    addDeltaFrame();
}

// Rotates ring bytes [0, n) left by k.
void rotate(int32_t n, int32_t k) {
    auto reverse = [](uint8_t *p, int32_t len) {
        for (int32_t i = 0, j = len - 1; i < j; ++i, --j) std::swap(p[i], p[j]);
    };
    // Three reversals rotate in place without a buffer: ABCDE with k = 2 becomes BACDE, then
    // BAEDC, then CDEAB.
    reverse(at(0), k);
    reverse(at(k), n - k);
    reverse(at(0), n);
}

}  // namespace

// Makes the deltas one straight piece from read to write cursor and sets newestDelta. Playback and
// the highlights depend on this, since they walk by offset without wrapping. Returns false on
// damage; fewer than one delta is no error.
bool REPLAY_defragment() {
    if (m_replay.deltaCount < 1) return true;
    if (m_replay.writeCursor <= m_replay.readCursor) {
        // The older part runs from the read cursor to its last frame before
        // the wrap; the newer part from the ring start to the write cursor.
        int32_t end = m_replay.readCursor, frames = 0;
        // Stops at the last delta before the wrap, or when the count runs out because the write
        // cursor has just wrapped to 0.
        while (frames < m_replay.deltaCount && end <= m_replay.wrapLimit) {
            const int32_t length = lengthAt(end);
            if (!length) return false;
            end += length;
            ++frames;
        }
        const int32_t older = end - m_replay.readCursor, newer = m_replay.writeCursor;
        // With newer deltas in 0 to 3000 and older ones in 9000 to 20000, the older move to 3000
        // to 14000, and the rotation by 3000 puts them first. The ranges may overlap, hence
        // memmove. The gap addDeltaFrame keeps free makes the joined piece end within the wrap
        // limit, so recording can go on.
        std::memmove(at(newer), at(m_replay.readCursor), static_cast<size_t>(older));
        rotate(newer + older, newer);
        m_replay.readCursor = 0;
        m_replay.writeCursor = newer + older;
    }
    const int32_t w = m_replay.writeCursor;
    if (w < 4) return false;
    // The newest delta is found from the length in its last two bytes, and the length at its start
    // must agree.
    const int32_t last = at(w - 2)[0] | at(w - 2)[1] << 8;
    if (last > w || lengthAt(w - last) != last) return false;
    m_replay.newestDelta = w - last;
    return true;
}

namespace {

// Decodes the delta at offset from one frame into the other and swaps them.
bool stepThrough(int32_t offset, int32_t forward) {
    REPLAY_FRAME *&from = forward ? m_replay.frameB : m_replay.frameA;
    REPLAY_FRAME *&to = forward ? m_replay.frameA : m_replay.frameB;
    if (!REPLAY_uncompressDeltaFrame(from, to, at(offset), m_replay.writeCursor - offset, forward)) return false;
    std::swap(m_replay.frameA, m_replay.frameB);
    m_replay.newestDelta = offset;
    return true;
}

bool atNewest() { return m_replay.newestDelta + lengthAt(m_replay.newestDelta) >= m_replay.writeCursor; }
bool atOldest() { return m_replay.newestDelta <= m_replay.readCursor; }

void fail(const char *what) {
    CALLLOG_add("REPLAY: %s", what);
    REPLAY_clear();
}

}  // namespace

void REPLAY_fillDefault(uint32_t *) {}
void REPLAY_setCallbackFunction(REPLAY_MISCFN fn) {
    // Null is ignored, so a callback can be replaced but not removed; it also survives
    // REPLAY_purge.
    if (fn) m_replay.misc = fn;
}
void REPLAY_getReplayBuffer(uint32_t **out) {
    *out = m_replay.frameA && m_replay.deltaCount >= 0 ? m_replay.frameA->misc : nullptr;
}

int32_t REPLAY_init(int32_t bytes, int32_t flags) {
    REPLAY_purge();
    // Two largest deltas are the least that keeps the wrap limit at or above one whole delta.
    if (bytes < REPLAY_HEADERBYTES + 2 * REPLAY_MAXDELTABYTES) return 0;
    auto *buffer = static_cast<uint8_t *>(MEM_alloc("REP:buffer", bytes, static_cast<uint32_t>(flags)));
    if (!buffer) return 0;
    m_replay.buffer = buffer;
    m_replay.frameA = reinterpret_cast<REPLAY_FRAME *>(buffer);
    m_replay.frameB = m_replay.frameA + 1;
    m_replay.frameC = m_replay.frameA + 2;
    m_replay.ringStart = buffer + REPLAY_HEADERBYTES;
    m_replay.ringSize = bytes - REPLAY_HEADERBYTES;
    // A delta may start up to here and still end inside the ring.
    m_replay.wrapLimit = m_replay.ringSize - REPLAY_MAXDELTABYTES;
    m_replay.owner = -1;
    m_replay.firstFrame = 1;
    REPLAY_clear();
    return REPLAY_initHighlights(flags);
}

namespace {
void clearState() {
    // Has to come first: ending playback steps through the ring with the cursors that are reset
    // below. Owner -1 ends it for whoever holds it.
    REPLAY_endPlayback(-1);
    // -1 means no frame at all; 0 means one frame without a delta.
    m_replay.deltaCount = -1;
    m_replay.writeCursor = m_replay.readCursor = 0;
    m_replay.framesStepped = m_replay.newestDelta = m_replay.fraction = 0;
    m_replay.newestTick = -1;
    if (m_replay.buffer) {
        // Swaps may have left the two pointers exchanged.
        m_replay.frameA = reinterpret_cast<REPLAY_FRAME *>(m_replay.buffer);
        m_replay.frameB = m_replay.frameA + 1;
    }
}
}  // namespace

void REPLAY_clear() {
    clearState();
    if (m_replay.buffer) std::memset(m_replay.buffer, 0, static_cast<size_t>(REPLAY_HEADERBYTES + m_replay.ringSize));
}

void REPLAY_purge() {
    REPLAY_endPlayback(-1);
    REPLAY_purgeHighlights();
    MEM_free(m_replay.buffer);
    const REPLAY_MISCFN misc = m_replay.misc;
    m_replay = REPLAY_STATE{};
    m_replay.misc = misc;
}

void REPLAY_recordFrame() {
    CALLLOG_add("REPLAY_recordFrame");
    if (!m_replay.buffer || m_replay.playing) return;
    // A pause refreshes frameC only; the ring and the pair frameA and frameB stay as they were.
    if (m_replay.paused) {
        gameSnapshot(m_replay.frameC);
        REPLAY_poseSnapshot(m_replay.frameC);
        finalise();
        return;
    }
    recordStep();
    if (gbRecordingJustUnpaused) {
        gbRecordingJustUnpaused = 0;
        // After the second step both frames show the present tick, so drawing does not blend from
        // the state before the pause into this one.
        recordStep();
    }
}

void REPLAY_pauseRecord(int32_t on) {
    // Any value other than 0 and 1 toggles.
    const int32_t want = on == 0 || on == 1 ? on : !m_replay.paused;
    if (want == m_replay.paused) return;
    m_replay.paused = want;
    if (!want) gbRecordingJustUnpaused = 1;
}

int32_t REPLAY_capacity() { return m_replay.ringSize; }
int32_t REPLAY_frameCount() { return m_replay.deltaCount + 1; }
int32_t REPLAY_numFramesInBuffer() { return m_replay.deltaCount + 1; }
int32_t REPLAY_newestFrameTick() { return m_replay.newestTick; }

// Replaces the ring's content with the given deltas, and leaves it empty if they are damaged.
// newest must lie outside the replay buffer, and so must deltas unless they are already at the
// ring start, because clearing wipes that memory.
int32_t REPLAY_loadBuffer(const REPLAY_FRAME *newest, const uint8_t *deltas, int32_t bytes, int32_t count) {
    // Deltas already unpacked to the ring start stay where they are.
    if (deltas == m_replay.ringStart) clearState();
    else REPLAY_clear();
    if (!m_replay.buffer || count < 1 || bytes < 0) return 0;
    // Every delta frame must be whole, start within the wrap limit and
    // decode; the ring keeps its reserve free behind the last one.
    int32_t w = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length = REPLAY_deltaLength(deltas + w, bytes - w);
        if (!length || w + length > m_replay.wrapLimit) return fail("damaged replay block"), 0;
        std::memmove(at(w), deltas + w, static_cast<size_t>(length));
        w += length;
    }
    m_replay.writeCursor = w;
    m_replay.deltaCount = count;
    if (!REPLAY_defragment()) return fail("damaged replay block"), 0;
    *m_replay.frameB = *newest;
    // Rebuilds the frame before the newest by subtracting the last delta, so that the pair is
    // complete; this also shows that the delta decodes.
    if (!REPLAY_uncompressDeltaFrame(m_replay.frameB, m_replay.frameA, at(m_replay.newestDelta),
                                     w - m_replay.newestDelta, 0))
        return fail("damaged replay block"), 0;
    m_replay.newestTick = newest->gameTime;
    return 1;
}

int32_t REPLAY_startPlayback(void *block, int32_t owner, int32_t highlight) {
    // A second start changes nothing: the block, owner and highlight passed are ignored.
    if (m_replay.playing) return m_replay.deltaCount + 1;
    if (!m_replay.buffer) return 0;
    if (block) {
        const auto *bytes = static_cast<const uint8_t *>(block);
        int32_t count;
        std::memcpy(&count, bytes, 4);
        if (count < 1) return 0;
        REPLAY_FRAME newest;
        std::memcpy(&newest, bytes + 4, sizeof newest);
        // The block carries a delta count but no byte count, so the ring size serves as the bound
        // and the count ends the walk.
        if (!REPLAY_loadBuffer(&newest, bytes + REPLAY_BLOCKDELTAS, m_replay.ringSize, count)) return 0;
    } else if (highlight) {
        if (!REPLAY_loadHighlight()) return 0;
    } else {
        if (m_replay.deltaCount < 1) return 0;
        if (!REPLAY_defragment()) return fail("damaged replay ring"), 0;
    }
    m_replay.owner = owner;
    m_replay.playing = 1;
    // Playback begins at the newest frame; the caller goes back with negative steps.
    m_replay.fraction = REPLAY_ONE;
    m_replay.framesStepped = 0;
    EVENTMGR_sendEvent(EV_REPLAY_PLAYBACK_START, nullptr);
    return m_replay.deltaCount + 1;
}

int32_t REPLAY_endPlayback(int32_t owner) {
    if (!m_replay.playing) return 0;
    // Refused only when both owners are given and differ; a negative one on either side lets the
    // call through.
    if (m_replay.owner >= 0 && owner >= 0 && owner != m_replay.owner) return 0;
    // Recording codes its next delta against frameB, so that must be the newest frame again.
    while (!atNewest())
        if (!stepThrough(m_replay.newestDelta + lengthAt(m_replay.newestDelta), 1)) break;
    m_replay.fraction = REPLAY_ONE;
    m_replay.playing = 0;
    m_replay.owner = -1;
    EVENTMGR_sendEvent(EV_REPLAY_PLAYBACK_END, nullptr);
    return 1;
}

int32_t REPLAY_playbackActive() { return m_replay.playing; }

// Moves the position by delta, REPLAY_ONE being one frame, and returns 1 when it stops at an end.
// From 0.75 of a frame, +1.5 makes 2.25: two steps and a fraction of 0.25. From 0.25, -1.5 makes
// -1.25: two steps back and 0.75.
int32_t REPLAY_changeFrames(int32_t delta) {
    m_replay.framesStepped = 0;
    // With nothing to play the position is at both ends.
    if (!m_replay.playing) return delta != 0;
    int64_t p = int64_t{m_replay.fraction} + delta;
    if (p >= 0) {
        if (p < REPLAY_ONE) return m_replay.fraction = static_cast<int32_t>(p), 0;
        while (!atNewest()) {
            p -= REPLAY_ONE;
            if (!stepThrough(m_replay.newestDelta + lengthAt(m_replay.newestDelta), 1)) break;
            ++m_replay.framesStepped;
            if (p < REPLAY_ONE) return m_replay.fraction = static_cast<int32_t>(p), 0;
        }
        m_replay.fraction = REPLAY_ONE;
        return 1;
    }
    while (!atOldest()) {
        p += REPLAY_ONE;
        const int32_t o = m_replay.newestDelta;
        // The two bytes before a delta are the length of the one before it, which gives its start.
        const int32_t previous = o >= 2 ? at(o - 2)[0] | at(o - 2)[1] << 8 : 0;
        if (previous > o || !stepThrough(o - previous, 0)) break;
        ++m_replay.framesStepped;
        // Exactly 0 goes on to the older pair with a full fraction, the same instant; at the
        // oldest pair it falls through and reports the end.
        if (p > 0) return m_replay.fraction = static_cast<int32_t>(p), 0;
    }
    m_replay.fraction = 0;
    return 1;
}

int32_t REPLAY_framesStepped() { return m_replay.framesStepped; }
int32_t REPLAY_playbackFraction() { return m_replay.fraction; }

void REPLAY_getInterpolationVariables(const REPLAY_FRAME **a, const REPLAY_FRAME **b, int32_t *fraction) {
    // Playback uses its own fraction, a pause shows frameC alone, and live play blends by the
    // render fraction.
    if (m_replay.playing) {
        *a = m_replay.frameA, *b = m_replay.frameB, *fraction = m_replay.fraction;
    } else if (m_replay.paused) {
        *a = *b = m_replay.frameC, *fraction = 0;
    } else {
        *a = m_replay.frameA, *b = m_replay.frameB, *fraction = gxRenderFraction;
    }
}

int32_t REPLAY_getReplayGameTime() { return m_replay.frameA ? m_replay.frameA->gameTime : 0; }

int32_t REPLAY_getGameTime() {
    if (!m_replay.playing) return 0;
    const int32_t d = m_replay.frameB->gameTime - m_replay.frameA->gameTime;
    const int64_t step = int64_t{d} * 65536;
    if (m_replay.fraction == 0) return static_cast<int32_t>(step);
    // Ticks in 16.16: with 2 ticks between the frames, one step and a fraction of 0x8000 give
    // 131072 + 65536, or 3 ticks. A fraction of 0 returned one whole frame step above.
    return static_cast<int32_t>(m_replay.framesStepped * step + ((step * m_replay.fraction + 0x8000) >> 16));
}
