// The replay recorder; see replay.h.
#include "cmn/src/rep/replay.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/calllog.h"
#include "core/mem.h"

int32_t gReplay_updatePose;

namespace {
int32_t *ring;  // match tick per delta frame
int32_t capacity;
int32_t newest = -1;  // ring index of the newest frame
int32_t held;
int32_t playing;
int32_t position;  // playback position, 16.16 frames
}  // namespace

int32_t REPLAY_init(int32_t bytes, int32_t) {
    REPLAY_purge();
    const int32_t frames = (bytes - 3 * REPLAY_FULLFRAMEBYTES) / REPLAY_DELTAFRAMEBYTES;
    if (bytes <= 3 * REPLAY_FULLFRAMEBYTES || frames <= 0) return 0;
    ring = static_cast<int32_t *>(MEM_alloc("replay ring", frames * static_cast<int32_t>(sizeof(int32_t)), 0));
    if (!ring) return 0;
    capacity = frames;
    return 1;
}

void REPLAY_purge() {
    MEM_free(ring);
    ring = nullptr;
    capacity = 0;
    newest = -1;
    held = 0;
    playing = 0;
}

void REPLAY_recordFrame() {
    CALLLOG_add("REPLAY_recordFrame");
    if (!ring || playing) return;
    newest = (newest + 1) % capacity;
    ring[newest] = GameTime.ticks;
    if (held < capacity) ++held;
}

void REPLAY_freeHighlights() { CALLLOG_add("REPLAY_freeHighlights"); }

int32_t REPLAY_capacity() { return capacity; }
int32_t REPLAY_frameCount() { return held; }
int32_t REPLAY_newestFrameTick() { return held > 0 ? ring[newest] : -1; }

int32_t REPLAY_startPlayback(void *, int32_t, int32_t) {
    if (held > 0) playing = 1;
    position = held > 0 ? (held - 1) * 65536 : 0;
    return held;
}

void REPLAY_endPlayback(int32_t) { playing = 0; }
int32_t REPLAY_playbackActive() { return playing; }

int32_t REPLAY_changeFrames(int32_t delta) {
    const int64_t last = held > 0 ? static_cast<int64_t>(held - 1) * 65536 : 0;
    const int64_t moved = static_cast<int64_t>(position) + delta;
    if (moved >= last && delta > 0) return position = static_cast<int32_t>(last), 1;
    if (moved <= 0 && delta < 0) return position = 0, 1;
    position = static_cast<int32_t>(moved < 0 ? 0 : moved > last ? last : moved);
    return 0;
}
