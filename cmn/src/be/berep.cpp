// Match replay control; see berep.h.
#include "cmn/src/be/berep.h"

#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"
#include "core/calllog.h"

// Keeps one shared record of a replay playback and turns speeds, steps and percentages into signed
// 16.16 frame moves for the recorder. Begin opens playback on the newest frame, standing still.
// From then on the synched update and the percentage setter both move through BEREP_changeFrames,
// which keeps position, previous and speed in step. The automatic replay is separate: its start
// and end events only post or withdraw match state events.
BEREP berep;

namespace {
enum { ONE = 0x10000, CAMERA_REPLAY = 18 };
// Frames count from 0, so 5 frames end at 4 * 65536 = 262144; an empty or one-frame replay gives
// 0.
int32_t lastFrame() { return berep.count > 1 ? (berep.count - 1) * ONE : 0; }
}  // namespace

void BEREP_begin() {
    CALLLOG_add("BEREP_begin");
    if (berep.active) return;
    const int32_t n = REPLAY_startPlayback(reinterpret_cast<void *>(static_cast<intptr_t>(berep.buffer)), -1, 0);
    berep.active = 1;
    berep.count = n;
    berep.position = lastFrame();
    berep.previous = 0;
    berep.speed = 0;
    // The position is already the last frame, so the delta is 0: the recorder is not moved, but
    // previous catches up with position. It needs active and count set first.
    BEREP_setPercentage(100.0f);
    CAM_setCamera(CAMERA_REPLAY, 0);
}

void BEREP_end() {
    CALLLOG_add("BEREP_end");
    if (!berep.active) return;
    REPLAY_endPlayback(-1);
    berep.active = 0;
    berep.count = 0;
}

int32_t BEREP_isActive() { return berep.active; }
void BEREP_setBuffer(int32_t buffer) { berep.buffer = buffer; }
void BEREP_setSpeed(int32_t speed) { berep.speed = speed; }
int32_t BEREP_getSpeed() { return BE_inAutoReplayState() ? CHOREO_getAutoReplaySpeed() : berep.speed; }
int32_t BEREP_getFrame() { return berep.position; }
int32_t BEREP_getTotalNumFrames() { return berep.active ? berep.count : 0; }

int32_t BEREP_changeFrames(int32_t delta, int32_t requireActive) {
    if (requireActive && !berep.active) return 0;
    berep.previous = berep.position;
    berep.position += delta;
    int32_t answer = 0;
    if (delta > 0) {
        answer = REPLAY_changeFrames(delta);
        // Position is set to the exact end, since the sum above may have run past it.
        if (answer) berep.speed = 0, berep.position = lastFrame();
    } else if (delta < 0) {
        answer = REPLAY_changeFrames(delta);
        if (answer) berep.speed = 0, berep.position = 0;
    }
    return answer;
}

float BEREP_getPercentage() {
    // A single frame is both the first and the last: all of it is shown.
    if (berep.count <= 1) return 100.0f;
    const float p = static_cast<float>(berep.position) / 65536.0f / static_cast<float>(berep.count - 1) * 100.0f;
    return p < 0.0f ? 0.0f : p > 100.0f ? 100.0f : p;
}

void BEREP_setPercentage(float percent) {
    const float p = percent < 0.0f ? 0.0f : percent > 100.0f ? 100.0f : percent;
    const float target = p / 100.0f * static_cast<float>(berep.count > 1 ? berep.count - 1 : 0);
    BEREP_changeFrames(static_cast<int32_t>(target * 65536.0f) - berep.position, 1);
}

void BEREP_updateSynched(int32_t ticks) {
    CALLLOG_add("BEREP_updateSynched(%d)", ticks);
    if (!berep.active || berep.speed == 0) return;
    const int32_t perSynch = BETIME_getTicksPerSynchUpdate();
    if (perSynch == 0) return;
    // Dropping 8 bits from each factor keeps the product in 16.16: ticks 0x20000 at speed 0x8000
    // with 2 ticks per update gives 512 * 128 / 2 = 32768, half a frame.
    BEREP_changeFrames(((ticks >> 8) * (berep.speed >> 8)) / perSynch, 1);
}

// While still, the update returns early and leaves previous old, so the difference would repeat
// the last step.
int32_t BEREP_getFrameDelta() { return berep.speed == 0 ? 0 : berep.position - berep.previous; }

int32_t berep_cbEventAutoReplay(int32_t id, void *) {
    if (id == EV_AUTO_REPLAY_START) {
        BE_postEvent(BEEVENT_AUTOREPLAY);
    } else if (id == EV_REPLAY_PLAYBACK_END) {
        // A replay that ends in the update it started in (a list that ends
        // at once, a skip) ends before the shell took up its start: the start
        // is withdrawn, or the match would be held with nothing to end it.
        if (BE_inAutoReplayState()) BE_postEvent(BEEVENT_LEAVE);
        else be_withdrawEvents(BEEVENT_AUTOREPLAY);
    }
    return 0;
}

void BEREP_init(int32_t bytes) {
    CALLLOG_add("BEREP_init(%d)", static_cast<int>(bytes));
    // This also clears the chosen buffer, so BEREP_setBuffer has to come after it.
    berep = BEREP{};
    REPLAY_init(bytes, 0);
    EVENTMGR_registerEvent(EV_AUTO_REPLAY_START, 0, berep_cbEventAutoReplay);
    EVENTMGR_registerEvent(EV_REPLAY_PLAYBACK_END, 0, berep_cbEventAutoReplay);
}

void BEREP_purge() {
    CALLLOG_add("BEREP_purge");
    BEREP_end();
    REPLAY_purge();
}
