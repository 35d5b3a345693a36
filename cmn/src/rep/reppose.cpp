// Live poses through the replay's two pose sets, and the poses of playback.
//
// After each finished recording step the current set holds the older pose of
// a body and the other set the newer one.  A step evaluates a body's pose only
// when it was drawn since the step before (its newer pose carries the
// previous snapshot count), so bodies nobody draws cost nothing.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ptask/miscta/sidelineguy.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moreplay.h"
#include "cmn/src/rep/repstate.h"

int32_t sReplayFrameIx;
MOFLOAT_BUFFER sDefaultPose;

namespace {

REPLAY_POSESET &current() { return m_replay.poses[m_replay.currentSet]; }
REPLAY_POSESET &other() { return m_replay.poses[m_replay.currentSet ^ 1]; }
bool validIndex(int32_t index) { return index >= 0 && index < REPLAY_BODIES; }

int32_t evaluate(REPLAY_POSESET &set, int32_t index) {
    MOFLOAT_BUFFER &pose = set.pose[index];
    pose = sDefaultPose;
    set.result[index] = set.state[index] ? MOSTATE_getFloatPose(set.state[index], &pose) : 0;
    set.frameIx[index] = sReplayFrameIx;
    return set.result[index];
}

// The body's own fixed pose buffer.
MOPOSE_BUFFER *poseBufferOf(int32_t index) {
    if (index >= 0 && index < ACTOR_PLAYERS) {
        ACTOR *a = REPLAY_actorByIndex(index);
        return a ? a->moPoseBuffer : nullptr;
    }
    if (index == ACTOR_REFEREE) return MEM_Actors[ACTOR_REFEREE].moPoseBuffer;
    if (index == ACTOR_REFEREE + 1 || index == ACTOR_REFEREE + 2) return LINESMAN_getMoPoseBuffer(index - 23);
    if (index >= REPLAY_BODIES) return SIDELINEGUY_getMoPoseBuffer(index - REPLAY_BODIES);
    return nullptr;
}

}  // namespace

void REPLAY_beginPoseFrame() {
    ++sReplayFrameIx;
    sDefaultPose = *MOFLOAT_getDefaultFloatPose();
}

void REPLAY_rememberPoseState(int32_t index, MOSTATE *state) {
    if (!validIndex(index)) return;
    current().state[index] = state;
    // Nothing was drawn before the very first snapshot.
    if (!m_replay.snapshotValid) other().frameIx[index] = sReplayFrameIx - 2;
}

void REPLAY_poseSnapshot(const REPLAY_FRAME *) {
    for (int32_t i = 0; i < REPLAY_BODIES; ++i) {
        if (!REPLAY_actorByIndex(i) || other().frameIx[i] != sReplayFrameIx - 1) continue;
        evaluate(current(), i);
        if (m_replay.firstFrame) {
            // After a cut both sets show the new pose: nothing is blended
            // across it.
            other().pose[i] = current().pose[i];
            other().result[i] = current().result[i];
            current().frameIx[i] = sReplayFrameIx - 1;
        }
    }
}

int32_t REPLAY_retrieveFloatPose(int32_t index, MOFLOAT_BUFFER *out, int32_t fraction) {
    if (!m_replay.snapshotValid || !validIndex(index)) {
        MOFLOAT_resetPose(out);
        return 0;
    }
    REPLAY_POSESET &older = current().frameIx[index] == sReplayFrameIx ||
                                    current().frameIx[index] == sReplayFrameIx - 1
                                ? current()
                                : other();
    REPLAY_POSESET &newer = other();
    // The older pose is read before the newer one is evaluated over it when
    // both are the same slot (nothing to blend from).
    const MOFLOAT_BUFFER from = older.pose[index];
    const int32_t result = evaluate(newer, index);
    MOFLOAT_blend(out, &from, &newer.pose[index], static_cast<float>(fraction) / 65536.0f);
    return result;
}

int32_t REPLAY_retrievePose(int32_t index, MOPOSE_BUFFER **pose, int32_t fraction) {
    MOPOSE_BUFFER *buffer = poseBufferOf(index);
    if (pose) *pose = buffer;
    MOFLOAT_BUFFER blended;
    const int32_t result = REPLAY_retrieveFloatPose(index, &blended, fraction);
    if (buffer) MOFLOAT_convertToFixed(&blended, buffer);
    return result;
}

int32_t REPLAY_getPoseN(int32_t index, const REPLAY_FRAME *frameA, MOPOSE_BUFFER **pose, const REPLAY_FRAME *frameB,
                        int32_t fraction) {
    const REPLAY_FRAME *a = frameA, *b = frameB;
    if (!a) {
        if (!m_replay.playing) return 0;
        a = m_replay.frameA, b = m_replay.frameB, fraction = m_replay.fraction;
    } else if (!b || a->gameTime < 0 || b->gameTime < 0) {
        fraction = 0;
    }
    MOPOSE_BUFFER *buffer = poseBufferOf(index);
    if (pose) *pose = buffer;
    if (!buffer || !validIndex(index) || !a) return 0;
    if (fraction) MOREPLAY_loadFrac(a, b, index, fraction, buffer, index);
    else MOREPLAY_load(a, index, buffer, index);
    return 1;
}

int32_t REPLAY_getSecondary(int32_t index, float *pose) {
    if (!validIndex(index) || !m_replay.frameA) return 0;
    ACTOR *a = REPLAY_actorByIndex(index);
    if (!a || !a->moSecondaryState) return 0;
    MOSECONDARY_getPose(a->moSecondaryState, &m_replay.frameA->secondary[index], pose);
    return 1;
}
