// Stands in for the audio system until match audio is built: the layout
// switch only records the mode in "AUDIO_MODE", as the real restart does;
// the match calls are recorded in the call log.  With sound on, start-up
// starts the sound library with its default options on a heap of its own,
// and the purge shuts it down; nothing is played yet.
#include "cmn/src/audio/audsys.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "core/synctask.h"
#include "sound/cmn/sndkova.h"
#include "sound/cmn/sndsys.h"

namespace {

constexpr int32_t SOUND_HEAP = 0x20000;
void *soundHeap;

// The sound library's start-up calls, in the order it expects.
void audsys_startSound() {
    SNDSYSOPTS *opts = static_cast<SNDSYSOPTS *>(MEM_allocz("SNDSYSOPTS", sizeof(SNDSYSOPTS), 0));
    if (!opts) return;
    const int32_t got = SNDSYS_getopts(opts);
    if (got >= 0) SNDSYS_setopts(opts);
    MEM_free(opts);
    if (got < 0) return;
    SNDSYS_vectortokova();
    soundHeap = MEM_alloc("SNDSYS heap", SOUND_HEAP, 0);
    if (soundHeap && SNDSYSI_init(soundHeap, SOUND_HEAP) < 0) {
        MEM_free(soundHeap);
        soundHeap = nullptr;
    }
}

}  // namespace

void AUDSYS_changeAudioMode(int32_t mode) { VAR_setInt("AUDIO_MODE", mode); }
void AUDSYS_pause() { CALLLOG_add("AUDSYS_pause"); }
void AUDSYS_resume() { CALLLOG_add("AUDSYS_resume"); }
void AUDSYS_initMatchAudio() { CALLLOG_add("AUDSYS_initMatchAudio"); }

void AUDSYS_init() {
    CALLLOG_add("AUDSYS_init");
    static int32_t started;
    if (started || !AUDDBG_isSoundOn()) return;
    started = 1;
    SYNCTASK_add(AUDSTRM_update, 1, 0);
    audsys_startSound();
}

void AUDSYS_purge() {
    CALLLOG_add("AUDSYS_purge");
    if (!soundHeap) return;
    SNDSYS_restore();
    MEM_free(soundHeap);
    soundHeap = nullptr;
}

void AUDSYS_update() {
    CALLLOG_add("AUDSYS_update");
}

void AUDSYS_purgeMatchAudio() {
    CALLLOG_add("AUDSYS_purgeMatchAudio");
}

int32_t AUDSYS_setFEVolCallBack(int32_t control, int32_t volume) {
    CALLLOG_add("AUDSYS_setFEVolCallBack(%d,%d)", static_cast<int>(control), static_cast<int>(volume));
    return 0;
}
