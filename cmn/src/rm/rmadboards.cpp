// The advertising boards' texture rotation; see rmstadium.h.
#include "cmn/src/rm/rmstadium.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/rep/replay.h"
#include "core/mem.h"
#include "lib/sgr/sgr_var.h"

RMADSTATE rmad;

namespace {

// The board types, one per set: 0 cross-fades between images, 1 slides.
const int32_t anType[] = {1};

enum { CROSSFADE_START = 0, CROSSFADE, CROSSFADE_HOLD, SLIDE_START, SLIDE, SLIDE_HOLD };

int32_t now() { return REPLAY_playbackActive() ? REPLAY_getReplayGameTime() : GAMETIME_getTimer(); }

void nextFrame(RMADBOARDSET &s) {
    if (++s.frame >= s.frameCount) s.frame = 0;
}

void startTransition(RMADBOARDSET &s, int32_t t) {
    rmad.sync = 0;
    s.startTime = t;
    s.duration = RMAD_DURATION;
    s.holdTime = RMAD_HOLD;
}

float progress(const RMADBOARDSET &s, int32_t t) {
    return static_cast<float>(t - s.startTime) / static_cast<float>(s.duration);
}

// A hold ends when a sync was asked for or the hold, counted from the
// transition's start, has passed.
void hold(RMADBOARDSET &s, int32_t t, int32_t next) {
    if (rmad.sync || t - s.startTime > s.holdTime) {
        s.state = next;
        rmad.sync = 0;
    }
}

void advance(RMADBOARDSET &s, int32_t t) {
    const float step = 1.0f / static_cast<float>(s.frameCount);
    switch (s.state) {
    case CROSSFADE_START:
        startTransition(s, t);
        s.state = CROSSFADE;
        s.uv0[0] = 0.0f;
        s.uv0[1] = static_cast<float>(s.frame) * step;
        s.uv1[0] = 0.0f;
        s.uv1[1] = static_cast<float>(s.frame + 1) * step;
        nextFrame(s);
        s.xfade[3] = 1.0f;
        [[fallthrough]];
    case CROSSFADE: {
        const float p = progress(s, t);
        s.xfade[3] = 1.0f - p;
        if (p > 1.0f || p < 0.0f) {
            s.xfade[3] = 0.0f;
            s.state = CROSSFADE_HOLD;
        }
        break;
    }
    case CROSSFADE_HOLD:
        hold(s, t, CROSSFADE_START);
        break;
    case SLIDE_START:
        startTransition(s, t);
        s.xfade[3] = 0.0f;
        s.uv0[0] = s.uv1[0] = 0.0f;
        s.state = SLIDE;
        [[fallthrough]];
    case SLIDE: {
        const float p = progress(s, t);
        s.uv0[1] = (p + static_cast<float>(s.frame)) * step;
        if (p > 1.0f) {
            s.uv0[1] = static_cast<float>(s.frame + 1) * step;
            nextFrame(s);
            s.state = SLIDE_HOLD;
        } else if (p < 0.0f) {
            s.uv0[1] = static_cast<float>(s.frame) * step;
            s.state = SLIDE_HOLD;
        }
        s.uv1[1] = s.uv0[1];
        break;
    }
    case SLIDE_HOLD:
        hold(s, t, SLIDE_START);
        break;
    default:
        break;
    }
}

}  // namespace

void RMADBOARDS_init() {
    RMADBOARDS_purge();
    rmad.nSets = 1;
    rmad.sets = static_cast<RMADBOARDSET *>(MEM_alloc("rmadboards", sizeof(RMADBOARDSET) * rmad.nSets, 0));
    if (!rmad.sets) {
        rmad.nSets = 0;
        return;
    }
    for (int32_t i = 0; i < rmad.nSets; ++i) {
        RMADBOARDSET &s = rmad.sets[i];
        s = RMADBOARDSET{};
        s.uv0 = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarUVOffset0)));
        s.uv1 = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarUVOffset1)));
        s.xfade = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarXFade)));
        s.type = anType[i];
        s.frameCount = RMAD_FRAMES;
        s.frame = 0;
        s.state = s.type == 0 ? CROSSFADE_START : SLIDE_START;
    }
}

void RMADBOARDS_render() {
    if (rmad.nSets == 0 || !rmad.sets) return;
    const int32_t t = now();
    for (int32_t i = 0; i < rmad.nSets; ++i) {
        RMADBOARDSET &s = rmad.sets[i];
        // A set whose variables the scene did not bind is left alone.
        if (s.uv0 && s.uv1 && s.xfade) advance(s, t);
    }
}

void RMADBOARDS_purge() {
    MEM_free(rmad.sets);
    rmad.sets = nullptr;
    rmad.nSets = 0;
}

int32_t RMADBOARDS_syncTransition() {
    rmad.sync = 1;
    return 1;
}
