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

// What each set shows: the x and y of both texture offsets and the
// cross-fade's w.  Kept here and written into the board material's
// variables at every render, so that a board model reloaded in place (its
// variables elsewhere in the new file, and holding the file's own values)
// shows the set's images as before.
struct SHOWN {
    float uv0[2], uv1[2], fade;
};
SHOWN sShown[sizeof anType / sizeof anType[0]];

// The set's variables, taken again through the scene's iterators (which
// the scene fills again over a reloaded file) at every render.
void takeVariables(RMADBOARDSET &s) {
    s.uv0 = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarUVOffset0)));
    s.uv1 = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarUVOffset1)));
    s.xfade = static_cast<float *>(SGR_VEXOIterGetFirst(static_cast<SGR_VEXOIter *>(rmad.pVarItarXFade)));
}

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

void advance(RMADBOARDSET &s, SHOWN &v, int32_t t) {
    const float step = 1.0f / static_cast<float>(s.frameCount);
    switch (s.state) {
    case CROSSFADE_START:
        startTransition(s, t);
        s.state = CROSSFADE;
        v.uv0[0] = 0.0f;
        v.uv0[1] = static_cast<float>(s.frame) * step;
        v.uv1[0] = 0.0f;
        v.uv1[1] = static_cast<float>(s.frame + 1) * step;
        nextFrame(s);
        v.fade = 1.0f;
        [[fallthrough]];
    case CROSSFADE: {
        const float p = progress(s, t);
        v.fade = 1.0f - p;
        if (p > 1.0f || p < 0.0f) {
            v.fade = 0.0f;
            s.state = CROSSFADE_HOLD;
        }
        break;
    }
    case CROSSFADE_HOLD:
        hold(s, t, CROSSFADE_START);
        break;
    case SLIDE_START:
        startTransition(s, t);
        v.fade = 0.0f;
        v.uv0[0] = v.uv1[0] = 0.0f;
        s.state = SLIDE;
        [[fallthrough]];
    case SLIDE: {
        const float p = progress(s, t);
        v.uv0[1] = (p + static_cast<float>(s.frame)) * step;
        if (p > 1.0f) {
            v.uv0[1] = static_cast<float>(s.frame + 1) * step;
            nextFrame(s);
            s.state = SLIDE_HOLD;
        } else if (p < 0.0f) {
            v.uv0[1] = static_cast<float>(s.frame) * step;
            s.state = SLIDE_HOLD;
        }
        v.uv1[1] = v.uv0[1];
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
    rmad.nSets = static_cast<int32_t>(sizeof anType / sizeof anType[0]);
    rmad.sets = static_cast<RMADBOARDSET *>(MEM_alloc("rmadboards", sizeof(RMADBOARDSET) * rmad.nSets, 0));
    if (!rmad.sets) {
        rmad.nSets = 0;
        return;
    }
    for (int32_t i = 0; i < rmad.nSets; ++i) {
        RMADBOARDSET &s = rmad.sets[i];
        s = RMADBOARDSET{};
        takeVariables(s);
        sShown[i] = SHOWN{};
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
        takeVariables(s);
        // A set whose variables the scene did not bind is left alone.
        if (!s.uv0 || !s.uv1 || !s.xfade) continue;
        SHOWN &v = sShown[i];
        advance(s, v, t);
        s.uv0[0] = v.uv0[0], s.uv0[1] = v.uv0[1];
        s.uv1[0] = v.uv1[0], s.uv1[1] = v.uv1[1];
        s.xfade[3] = v.fade;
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
