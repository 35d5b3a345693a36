// The crowd sounds of a match.  The crowd loop is the crowd server's bed on
// "crowd.crd" and "crowd.bnk": started, driven by the intensity the effects
// director sends, faded and paused here.  The crowd events are one-shot
// samples of "cmidi.bnk", tracked in a list of 28 for their timed fades and
// the ducking under speech, or short sequences picked at random through
// "crowd.inf" and "crowd.cat".  The rain is a set of looping voices of
// "rain.bnk" whose volumes follow the curves of "rain.crd".
#include "cmn/src/audio/audcrd.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/aiaud/aiaudcht.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/util/QuroList.h"
#include "core/random.h"
#include "core/thread.h"
#include "sound/cmn/sndmidi.h"
#include "sound/cmn/sndvoice.h"

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/scrowd.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndsys.h"

// All state of the module except the one-shot list and the pending corner, which are file statics.
// AUDCRD_purge resets both, so nothing here outlives a match's teardown.
AUDCRDSTATE gAudCrd;

namespace {

void stopEvents();
void autoVol(int32_t ticks);

// Storage for the one-shot list, handed to LIST_init in AUDCRD_init. It is static, so purging only
// forgets the handle and frees nothing.
alignas(4) uint8_t s_newEventsBuffer[AUDCRD_LISTBYTES];
// Null before AUDCRD_init and after AUDCRD_purge; the functions that walk or fill the list test it
// first.
void *s_hNewEvents = nullptr;
// Points at a node inside the one-shot list: event 18 sets it and event 19 consumes it. Whoever
// removes that node must clear this pointer too, or it would dangle.
AUDCRDEVENT *s_pCornerKick = nullptr;

int32_t derivedPlayMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Holds the sound system's critical section until the end of the enclosing block, so early returns
// release it as well.
struct Critical {
    Critical() { SNDSYS_entercritical(); }
    ~Critical() { SNDSYS_leavecritical(); }
};

// Callers check that the loop has been started; the function itself does not.
void sendVol() {
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdvol(AUDCRD_loopVolume());
}

uint32_t tickNow() { return static_cast<uint32_t>(TIMER_gettick()); }

// "crowd.inf": u16 N, 4 unused bytes, u16 x (N + 1) first variants at 6,
// then a u32 catalogue offset per variant.
uint32_t rd16(const uint8_t *p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
// Assembled byte by byte, so the value may sit at an unaligned offset and reads as little-endian
// on every host.
uint32_t rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Undoes AUDCRD_initCrowdEvents. The queues go first because their links lie inside the records,
// and the bank is unregistered before the memory that holds it is freed.
void purgeEvents() {
    if (gAudCrd.eventsReady || gAudCrd.queuesReady) {
        if (gAudCrd.queuesReady) {
            QUEUE_free(&gAudCrd.freeQueue);
            QUEUE_free(&gAudCrd.activeQueue);
            gAudCrd.queuesReady = 0;
        }
        if (gAudCrd.eventBank >= 0) {
            const CALLLOGSCOPE library(nullptr);
            const Critical lock;
            SNDbankremove(gAudCrd.eventBank);
        }
        if (gAudCrd.records) MEM_free(gAudCrd.records);
        if (gAudCrd.eventBankMemory) MEM_free(gAudCrd.eventBankMemory);
        if (gAudCrd.catalogue) MEM_free(gAudCrd.catalogue);
        if (gAudCrd.indexFile) MEM_free(gAudCrd.indexFile);
        gAudCrd.records = nullptr;
        gAudCrd.eventBankMemory = nullptr;
        gAudCrd.catalogue = gAudCrd.indexFile = nullptr;
        gAudCrd.eventBank = -1;
        gAudCrd.eventsReady = 0;
    }
}

// Volume key of a crowd event, percent.
int32_t eventKey(int32_t id) {
    // An id outside the table gives 0, which volumeFromKey turns into silence.
    return id >= 0 && id < AUDTN_CROWDEVENTS ? AiAUDIOTN_tuningSfxTbl.crowdEventVolume[id] : 0;
}

// Scales a percent key by the master percentage and then by the group's absolute volume,
// truncating at both divisions. With a group volume of 100, master 80 and key 50: 80 * 50 / 100 =
// 40, then 100 * 40 / 127 = 31.
int32_t volumeFromKey(int32_t key) {
    const int32_t master = AiAUDIOTN_tuningSfxTbl.crowdEventMasterVolume;
    return clampi(AUDSYS_retriveAbsVol(AUDVOL_CROWDEVENTS) * (master * key / 100) / 127, 0, 127);
}

// Starts a one-shot sound.  fadeSecs < 0: untimed (plays to its end).  A
// timed sound that the full list could not track is not started, as it
// would never be faded or stopped.  Returns the tracked record or null.
AUDCRDEVENT *playOneShot(int32_t patch, int32_t fadeSecs, SNDPLAYOPTS opts) {
    if (!s_hNewEvents) return nullptr;
    // An untimed sound still plays when the list is full, only untracked. A null return therefore
    // does not mean that nothing was started.
    const bool full = LIST_getNodeCount(s_hNewEvents) >= LIST_getMaxNodes(s_hNewEvents);
    if (full && fadeSecs >= 0) return nullptr;
    int32_t handle;
    {
        const CALLLOGSCOPE library(nullptr);
        const Critical lock;
        handle = SNDBANK_play(gAudCrd.eventBank, patch, &opts);
    }
    if (handle < 0 || full) return nullptr;
    AUDCRDEVENT e{};
    e.handle = handle;
    if (fadeSecs >= 0) {
        // Only the start of the fade is set here; updateOneShots derives the stop time once the
        // fade begins.
        e.fadeTick = tickNow() + static_cast<uint32_t>(fadeSecs * TIMERhz);
        // Zero marks an untimed sound, so a deadline that happens to land on tick 0 is moved to 1.
        if (e.fadeTick == 0) e.fadeTick = 1;
    }
    if (!LIST_pushBack(s_hNewEvents, &e)) return nullptr;
    // The pointer refers to the list's node and is good only until that node is removed.
    return static_cast<AUDCRDEVENT *>(LIST_back(s_hNewEvents));
}

// One-shot list, once per frame: finished sounds leave it, timed ones fade
// and stop, and sounds ahead of their fade duck under commentary.
void updateOneShots() {
    if (!s_hNewEvents) return;
    const uint32_t t = tickNow();
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    // Sampled once, so all sounds in this pass see the same speech state.
    const bool compression = AUDSPC_isSCCActive() != 0;
    for (auto *e = static_cast<AUDCRDEVENT *>(LIST_front(s_hNewEvents)); e;) {
        // Fetched before the node may be removed, as the walk could not continue from a removed
        // node.
        auto *next = static_cast<AUDCRDEVENT *>(LIST_next(s_hNewEvents, e));
        if (SNDover(e->handle)) {
            if (e == s_pCornerKick) s_pCornerKick = nullptr;
            LIST_remove(s_hNewEvents, e);
        } else if (e->stopTick != 0 && t >= e->stopTick) {
            // Reached when a fade has run its four seconds, or when event 19 has given the corner
            // sound its own stop time.
            SNDstop(e->handle);
            if (e == s_pCornerKick) s_pCornerKick = nullptr;
            LIST_remove(s_hNewEvents, e);
        } else if (e->fadeTick != 0 && t >= e->fadeTick) {
            // Starts a four-second fade and swaps the fade deadline for a stop deadline. With a
            // TIMERhz of 100, a 12-second sound started at tick 1000 begins fading at 2200 and is
            // stopped at 2600. Clearing fadeTick keeps the fade from being restarted every frame
            // and also ends ducking for this sound.
            SNDautovol(e->handle, 4 * TIMERhz, 0);
            e->fadeTick = 0;
            e->stopTick = t + static_cast<uint32_t>(4 * TIMERhz);
        } else if (e->fadeTick != 0 && !AiAudio.goalReplayFlag && compression && !e->ducked) {
            // Read before the volume is lowered, since it is the level to return to. A saved
            // volume of 90 at 40 percent ducks to 36. Untimed sounds have no fadeTick and so are
            // not ducked.
            e->savedVolume = SNDCTRL_getprogvol(e->handle);
            SNDautovol(e->handle, AUDSPC_getSCCFadeOut() / 10, e->savedVolume * AUDSPC_getSCCVolPercent() / 100);
            e->ducked = 1;
        } else if (!compression && e->ducked) {
            // The volume is restored only while the sound still waits for its fade; raising it
            // later would undo the fade in progress. The flag is cleared either way.
            if (e->fadeTick != 0) SNDautovol(e->handle, AUDSPC_getSCCFadeIn() / 10, e->savedVolume);
            e->ducked = 0;
        }
        e = next;
    }
}

void freeFinishedSequences() {
    if (!gAudCrd.queuesReady) return;
    // Walk the active queue once, front first, keeping the playing records.
    const uint32_t n = QUEUE_length(&gAudCrd.activeQueue);
    // The length is taken before the loop because playing records are put back at the bottom; each
    // is then visited once and the order is kept.
    for (uint32_t i = 0; i < n; ++i) {
        KOVAELEMENT *el = QUEUE_pop(&gAudCrd.activeQueue);
        if (!el) break;
        // The cast from link to record requires the link to be the first member of AUDCRDEVENT.
        auto *e = reinterpret_cast<AUDCRDEVENT *>(el);
        const int32_t status = SNDseqstatus(e->handle);
        // Status 2 and anything at or below 0 count as finished, and the record returns to the
        // free queue for playSequence. Any other status keeps it active.
        if (status == 2 || status <= 0) QUEUE_bottom(&gAudCrd.freeQueue, el);
        else QUEUE_bottom(&gAudCrd.activeQueue, el);
    }
}

// A pause keeps the untimed one-shots and fades out the rest.
void dropTimedOneShots() {
    if (!s_hNewEvents) return;
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    // The corner sound is untimed, so the loop below would pass over it; it is faded here on its
    // own.
    if (s_pCornerKick) {
        SNDautovol(s_pCornerKick->handle, 200, -1);
        LIST_remove(s_hNewEvents, s_pCornerKick);
        s_pCornerKick = nullptr;
    }
    for (auto *e = static_cast<AUDCRDEVENT *>(LIST_front(s_hNewEvents)); e;) {
        auto *next = static_cast<AUDCRDEVENT *>(LIST_next(s_hNewEvents, e));
        if (e->fadeTick != 0 || e->stopTick != 0) {
            // The record is dropped as soon as the fade is ordered, so updateOneShots no longer
            // touches this voice.
            SNDautovol(e->handle, 200, -1);
            LIST_remove(s_hNewEvents, e);
        }
        e = next;
    }
}

// The sequence of a random variant of id, null when none.
// bytes: what the catalogue holds from there (the player reads no further).
const void *pickSequence(int32_t id, uint32_t *bytes) {
    // The test for a negative id has to precede the cast to unsigned below.
    if (!gAudCrd.indexFile || id < 0) return nullptr;
    uint32_t offset = 0;
    if (!AUDCRD_variantOffset(gAudCrd.indexFile, gAudCrd.indexBytes, gAudCrd.catalogueBytes,
                              static_cast<uint32_t>(id), random(), &offset))
        return nullptr;
    *bytes = gAudCrd.catalogueBytes - offset;
    return gAudCrd.catalogue + offset;
}

void playSequence(int32_t id, int32_t tuning) {
    // The crowd server hears of the event even if no sequence can be played, as this comes before
    // the queue and catalogue checks.
    if (gAudCrd.started) {
        const CALLLOGSCOPE library(nullptr);
        SNDcrowdevent(id);
    }
    if (!gAudCrd.queuesReady) return;
    // A record is reserved before anything is started, so a sequence that plays can be tracked.
    // With none free the sequence is dropped, and each later failure must put the record back.
    KOVAELEMENT *el = QUEUE_pop(&gAudCrd.freeQueue);
    if (!el) return;
    auto *e = reinterpret_cast<AUDCRDEVENT *>(el);
    uint32_t bytes = 0;
    const void *seq = pickSequence(id, &bytes);
    if (!seq) {
        QUEUE_bottom(&gAudCrd.freeQueue, el);
        return;
    }
    // Keeps the percent key rather than the finished volume, so that autoVol can work out the
    // level again when the group volume changes.
    e->tuning = static_cast<uint32_t>(tuning);
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    // The shared options carry volume 0, so the sequence starts silent and the ramp below brings
    // it up.
    e->handle = SNDMIDII_play(&gAudCrd.seqOptions, seq, bytes, gAudCrd.eventBank, -1);
    // Zero counts as a failure here, whereas playOneShot rejects only negative handles.
    if (e->handle <= 0) {
        QUEUE_bottom(&gAudCrd.freeQueue, el);
        return;
    }
    SNDseqautovol(e->handle, 16, volumeFromKey(tuning));
    QUEUE_bottom(&gAudCrd.activeQueue, el);
}

// Rain track volume for an absolute rain volume.
int32_t rainTrackVolume(int32_t track, int32_t volume) {
    // The curve gives a percentage for the current intensity: a curve value of 60 at volume 90
    // gives 54. Negative curve values end up as 0, and a track without a curve is silent.
    const int8_t *curve = gAudCrd.rainCurve[track];
    if (!curve) return 0;
    return clampi(curve[clampi(gAudCrd.rainIntensity, 0, 511)] * volume / 100, 0, 127);
}

int32_t absoluteRainVolume() { return AUDSYS_retriveAbsVolFromRelVol(AUDVOL_RAIN, gAudCrd.rainRelVol); }

}  // namespace

int32_t AUDCRD_loopVolume() {
    // Two truncating steps, as for the events: with master 90, relative volume 50 and a group
    // volume of 127, 90 * 50 / 100 = 45 and the result is 45.
    const int32_t master = AiAUDIOTN_tuningSfxTbl.crowdLoopMasterVolume;
    const int32_t rel = clampi(gAudCrd.loopRelVol, 0, 100);
    return clampi(AUDSYS_retriveAbsVol(AUDVOL_GAMESFX) * (master * rel / 100) / 127, 0, 127);
}

void AUDCRD_init(const void *localArchive) {
    const CALLLOGSCOPE scope(localArchive ? "AUDCRD_init(local)" : "AUDCRD_init(null)");
    // Only copies made from a local archive are stored in these two, and purge frees what it finds
    // there, so they are cleared even when sound is inactive.
    gAudCrd.dataCopy = nullptr;
    gAudCrd.rainDataCopy = nullptr;
    if (!gAudSys.active) return;
    AUDCRD_initCrowdLoop(localArchive);
    gAudCrd.rainBankMemory = nullptr;
    gAudCrd.rainData = nullptr;
    gAudCrd.rainIntensity = 0;
    gAudCrd.eventsBlocked = 0;
    gAudCrd.fadeStep = 0.0f;
    // A negative voice marks a track as not playing, which is what AUDCRD_startRain looks for.
    for (int32_t &v : gAudCrd.rainVoices) v = -1;
    // Play mode 1 has no crowd events; AUDCRD_playCrowdEvent then stops at its eventsReady test,
    // although the one-shot list is still set up.
    if (derivedPlayMode() != 1) AUDCRD_initCrowdEvents(localArchive);
    s_pCornerKick = nullptr;
    s_hNewEvents = LIST_init(s_newEventsBuffer, AUDCRD_LISTBYTES, sizeof(AUDCRDEVENT));
}

// Loads the loop's data and bank and starts the crowd server on them. A failure on the way leaves
// loopReady at 0, which makes start, pause, resume and intensity calls return early for the loop;
// what was already loaded is freed by AUDCRD_purge.
void AUDCRD_initCrowdLoop(const void *localArchive) {
    if (!AUDDBG_switch(AUDDBG_CROWD) || gAudCrd.loopReady) return;
    uint32_t bytes = 0;
    void *data = nullptr;
    if (localArchive) {
        data = AUDSYS_getSizedCopyFromBig(localArchive, "crowd.crd", &bytes);
        // Recorded at once, so purge frees the copy even if the bank fails to load. The resident
        // data of the other branch is not owned here and is not recorded.
        gAudCrd.dataCopy = data;
    } else {
        data = AUDSYS_retriveSizedFromBigFile(AUDSYS_RESIDENT, "crowd.crd", &bytes);
    }
    if (!data) return;
    gAudCrd.bankMemory = AUDBNK_retrieveAndLoadBank(const_cast<void *>(localArchive), "crowd.bnk", &gAudCrd.bank);
    if (!gAudCrd.bankMemory) gAudCrd.bank = -1;
    if (gAudCrd.bank < 0) return;
    const CALLLOGSCOPE library(nullptr);
    gAudCrd.loopReady = SNDcrowdinit(gAudCrd.bank, data, bytes) >= 0;
    if (gAudCrd.loopReady) gAudCrd.paused = 0;
}

void AUDCRD_purge() {
    const CALLLOGSCOPE scope("AUDCRD_purge");
    // Sounds are silenced before the banks they play from are removed, and the banks before their
    // memory is freed. stopEvents also needs the queues that purgeEvents tears down.
    stopEvents();
    AUDCRD_rainFadeVol(-1, 100);
    purgeEvents();
    {
        const CALLLOGSCOPE library(nullptr);
        if (gAudCrd.loopReady) {
            // The crowd server lets go of its bed before the bank and the crowd data it was given
            // disappear.
            SNDcrowdstop();
            SNDcrowdrestore();
        }
        if (gAudCrd.bank >= 0) {
            const Critical lock;
            SNDbankremove(gAudCrd.bank);
        }
        if (gAudCrd.rainBank >= 0) {
            const Critical lock;
            SNDbankremove(gAudCrd.rainBank);
        }
    }
    if (gAudCrd.bankMemory) MEM_free(gAudCrd.bankMemory);
    if (gAudCrd.dataCopy) MEM_free(gAudCrd.dataCopy);
    if (gAudCrd.rainBankMemory) MEM_free(gAudCrd.rainBankMemory);
    if (gAudCrd.rainDataCopy) MEM_free(gAudCrd.rainDataCopy);
    // Dropping every pointer along with the state keeps a later purge from freeing the same memory
    // twice.
    gAudCrd = AUDCRDSTATE{};
    s_hNewEvents = nullptr;
    s_pCornerKick = nullptr;
}

int32_t AUDCRD_isActive() { return gAudCrd.loopReady || gAudCrd.eventsReady ? 1 : 0; }

void AUDCRD_update() {
    // Runs whether or not the loop or the sequences are ready, since the one-shots have their own
    // list and timers.
    updateOneShots();
    if (gAudCrd.eventsReady) {
        const CALLLOGSCOPE library(nullptr);
        freeFinishedSequences();
    }
    // Being paused does not stop this, because the fade to silence that AUDCRD_pause orders is
    // carried out here.
    if (gAudCrd.fadeStep == 0.0f || !gAudCrd.started) return;
    // The fade is kept in floating point because a step can be below one. From 80 to 0 over 200
    // frames each frame moves -0.4, which whole percentages would lose.
    gAudCrd.fadeCurrent += gAudCrd.fadeStep;
    gAudCrd.loopRelVol = clampi(static_cast<int32_t>(gAudCrd.fadeCurrent), 0, 100);
    // The direction decides on which side of the target the fade has arrived.
    const bool rising = gAudCrd.fadeStep > 0.0f;
    if (rising ? gAudCrd.fadeCurrent >= static_cast<float>(gAudCrd.fadeTarget)
               : gAudCrd.fadeCurrent <= static_cast<float>(gAudCrd.fadeTarget)) {
        // Ends exactly on the target, whatever rounding the steps have gathered. A step of 0 means
        // that no fade is running.
        gAudCrd.fadeStep = 0.0f;
        gAudCrd.loopRelVol = clampi(gAudCrd.fadeTarget, 0, 100);
    }
    sendVol();
}

// The change callback of the crowd-events group: the loop's volume, then
// the playing sequences'.
void AUDCRD_setVol() {
    CALLLOG_add("AUDCRD_setVol");
    // Nothing is sent for a paused loop; the fade after resuming computes its volumes from the
    // group volume valid by then.
    if (gAudCrd.started && !gAudCrd.paused) sendVol();
    autoVol(16);
}

void AUDCRD_crowdVol() {
    CALLLOG_add("AUDCRD_crowdVol");
    if (gAudCrd.started && !gAudCrd.paused) sendVol();
}

void AUDCRD_loopFadeRelVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_loopFadeRelVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
    // Avoids a division by zero; zero or negative lengths become a fade of one frame.
    if (frames < 1) frames = 1;
    // Starts from the current volume, so a new fade replaces a running one without a jump. From 0
    // to 80 over 200 frames the step is 0.4; if the volume is already there the step is 0 and
    // nothing runs.
    gAudCrd.fadeCurrent = static_cast<float>(gAudCrd.loopRelVol);
    gAudCrd.fadeTarget = volume;
    gAudCrd.fadeStep = static_cast<float>(volume - gAudCrd.loopRelVol) / static_cast<float>(frames);
}

void AUDCRD_pause() {
    const CALLLOGSCOPE scope("AUDCRD_pause");
    // Comes before the early return, so the rain falls silent even when there is no crowd loop to
    // pause.
    AUDCRD_rainFadeVol(-1, 100);
    // A second pause must not get further, or it would save the faded-out volume as the one to
    // restore.
    if (!gAudCrd.loopReady || !gAudCrd.started || gAudCrd.paused) return;
    // With a fade running, its target is saved rather than the level reached: paused at 35 on the
    // way to 60, the loop comes back at 60. This has to precede the next call, which overwrites
    // the target with 0.
    gAudCrd.restoreVol = gAudCrd.fadeStep != 0.0f ? gAudCrd.fadeTarget : gAudCrd.loopRelVol;
    AUDCRD_loopFadeRelVol(10, 0);
    AUDCRD_eventFadeVol(200, -1);
    dropTimedOneShots();
    gAudCrd.paused = 1;
}

void AUDCRD_resume() {
    const CALLLOGSCOPE scope("AUDCRD_resume");
    // Pausing gave up the rain voices, so they are started anew at the remembered relative volume.
    AUDCRD_startRain(gAudCrd.rainRelVol);
    if (!gAudCrd.loopReady || !gAudCrd.started || !gAudCrd.paused) return;
    // Fades up from whatever level the pause fade has reached, which need not be 0 if the pause
    // was short.
    AUDCRD_loopFadeRelVol(200, gAudCrd.restoreVol);
    {
        const CALLLOGSCOPE library(nullptr);
        SNDcrowdcontrol(gAudCrd.intensity);
    }
    gAudCrd.paused = 0;
}

void AUDCRD_startCrowd(int32_t relativeVolume) {
    CALLLOG_add("AUDCRD_startCrowd(%d)", static_cast<int>(relativeVolume));
    if (!gAudCrd.loopReady || gAudCrd.started) return;
    // Set before the start, as AUDCRD_loopVolume reads it for the first volume.
    gAudCrd.loopRelVol = clampi(static_cast<int16_t>(relativeVolume), 0, 100);
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdstart(AUDCRD_loopVolume());
    // Play mode 1 starts at the top control level, and AUDCRD_setCrowdIntensity does nothing in
    // that mode. Otherwise the loop starts at the lowest level.
    SNDcrowdcontrol(derivedPlayMode() == 1 ? 511 : 0);
    gAudCrd.started = 1;
}

// The percentage is clamped to 0..100 so that the control level stays
// inside the crowd curves.
void AUDCRD_setCrowdIntensity(int32_t percent) {
    CALLLOG_add("AUDCRD_setCrowdIntensity(%d)", static_cast<int>(percent));
    if (!gAudCrd.loopReady || !gAudCrd.started || derivedPlayMode() == 1) return;
    // Maps percent to a control level of 0 to 511, truncating: 50 gives 255 and 100 gives 511. The
    // value is kept so that resuming can send it again.
    gAudCrd.intensity = clampi(static_cast<int16_t>(percent), 0, 100) * 511 / 100;
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdcontrol(gAudCrd.intensity);
}

void AUDCRD_setCrowdVol(int32_t volume) {
    CALLLOG_add("AUDCRD_setCrowdVol(%d)", static_cast<int>(volume));
    volume = clampi(volume, 0, 100);
    // A paused loop must stay silent, so the new volume only replaces the one that resuming fades
    // back to.
    if (gAudCrd.paused) {
        gAudCrd.restoreVol = volume;
        return;
    }
    gAudCrd.loopRelVol = volume;
    if (gAudCrd.started) sendVol();
}

int32_t AUDCRD_getLoopRelVol() { return gAudCrd.loopRelVol; }


// ---- Crowd events ----

uint32_t AUDCRD_indexIds(const uint8_t *inf, uint32_t bytes) {
    if (!inf || bytes < 2) return 0;
    const uint32_t n = rd16(inf);
    // The table has one entry more than there are ids, so that the last id has an end too: 3 ids
    // need 6 + 2 * 4 = 14 bytes. A file that is too short yields 0 ids, and every lookup then
    // fails.
    return bytes >= 6 + 2 * (n + 1) ? n : 0;
}

// Looks up one variant. With 2 ids and first variants 0, 3, 5, id 1 owns variants 3 and 4; pick 7
// gives 3 + 7 % 2 = 4. The offsets begin at 6 + 2 * 3 = 12, so this one is read at 28. The output
// is written only on success.
int32_t AUDCRD_variantOffset(const uint8_t *inf, uint32_t infBytes, uint32_t catBytes, uint32_t id, uint32_t pick,
                             uint32_t *offset) {
    const uint32_t n = AUDCRD_indexIds(inf, infBytes);
    if (id >= n) return 0;
    const uint32_t first = rd16(inf + 6 + 2 * id);
    // The difference is kept to 16 bits. Entries in descending order give a large count, and the
    // size check below then rejects variants past the end of the file.
    const uint32_t count = (rd16(inf + 6 + 2 * (id + 1)) - first) & 0xFFFFu;
    // Equal neighbours mean an id without variants; this also keeps the modulo from dividing by
    // zero.
    if (count == 0) return 0;
    const uint32_t variant = first + pick % count;
    // 64-bit sums, so the comparison with the file size cannot wrap around.
    const uint64_t table = 6 + 2 * (static_cast<uint64_t>(n) + 1);
    if (table + 4 * (static_cast<uint64_t>(variant) + 1) > infBytes) return 0;
    const uint32_t at = rd32(inf + table + 4 * variant);
    if (at >= catBytes) return 0;
    *offset = at;
    return 1;
}

int32_t AUDCRD_rainCurves(const uint8_t *data, uint32_t bytes, const int8_t **curves) {
    if (!data || bytes < SNDCROWD_HEADBYTES || std::memcmp(data, "CRDl", 4) != 0) return 0;
    // All tracks are checked before the second loop stores any, so a rejected image leaves the
    // caller's curves untouched.
    for (int32_t t = 0; t < AUDCRD_RAINTRACKS; ++t) {
        const uint32_t entry = 296 + 4 * static_cast<uint32_t>(t);
        // Each offset counts from its own entry: a value of 100 in the entry at 296 puts that
        // curve at 396. The 64-bit sum keeps a huge offset from wrapping back into range.
        const uint64_t at = static_cast<uint64_t>(entry) + rd32(data + entry);
        if (at + SNDCROWD_CURVEBYTES > bytes) return 0;
    }
    for (int32_t t = 0; t < AUDCRD_RAINTRACKS; ++t) {
        const uint32_t entry = 296 + 4 * static_cast<uint32_t>(t);
        // The curves point into the image, so it has to stay in memory as long as they are used.
        curves[t] = reinterpret_cast<const int8_t *>(data + entry + rd32(data + entry));
    }
    return 1;
}

void *AUDCRD_oneShotList() { return s_hNewEvents; }
// The result goes stale once the sound leaves the one-shot list, so it should be fetched again
// rather than kept.
AUDCRDEVENT *AUDCRD_pendingCorner() { return s_pCornerKick; }
void AUDCRD_eventSetBlock(int32_t flag) { gAudCrd.eventsBlocked = flag; }
int32_t AUDCRD_eventVolume(int32_t id) { return volumeFromKey(eventKey(id)); }

// The index is checked before use: its id count and first-variant table
// must fit the file; ids past it are ignored when played.
void AUDCRD_initCrowdEvents(const void *localArchive) {
    if (!AUDDBG_switch(AUDDBG_CROWDEVT) || gAudCrd.eventsReady) return;
    uint32_t infBytes = 0, catBytes = 0;
    // Both ways return memory owned by this module, which purgeEvents frees. Temporary archive
    // data is copied for that reason; an empty file still gets an allocation of one byte.
    auto copy = [&](const char *name, uint32_t *bytes) -> uint8_t * {
        if (localArchive) return static_cast<uint8_t *>(AUDSYS_getSizedCopyFromBig(localArchive, name, bytes));
        const void *in = AUDSYS_retriveSizedFromBigFile(AUDSYS_TEMPORARY, name, bytes);
        if (!in) return nullptr;
        auto *out = static_cast<uint8_t *>(MEM_alloc(name, static_cast<int32_t>(*bytes ? *bytes : 1), 0));
        if (out) std::memcpy(out, in, *bytes);
        return out;
    };
    uint8_t *inf = copy("crowd.inf", &infBytes);
    if (!inf) return;
    uint8_t *cat = copy("crowd.cat", &catBytes);
    if (!cat) {
        // The index is not yet in the module state, so nothing else would free it.
        MEM_free(inf);
        return;
    }
    gAudCrd.indexFile = inf;
    gAudCrd.indexBytes = infBytes;
    gAudCrd.catalogue = cat;
    gAudCrd.catalogueBytes = catBytes;
    gAudCrd.ids = AUDCRD_indexIds(inf, infBytes);
    gAudCrd.eventBankMemory =
        AUDBNK_retrieveAndLoadBank(const_cast<void *>(localArchive), "cmidi.bnk", &gAudCrd.eventBank);
    // A missing bank does not end the setup; the index, catalogue and queues are still made ready.
    if (!gAudCrd.eventBankMemory) gAudCrd.eventBank = -1;
    QUEUE_init(&gAudCrd.freeQueue, nullptr, nullptr);
    QUEUE_init(&gAudCrd.activeQueue, nullptr, nullptr);
    gAudCrd.queuesReady = 1;
    gAudCrd.records = static_cast<AUDCRDEVENT *>(MEM_allocz("crowd.evt", AUDCRD_POOLBYTES, 0));
    // Without the pool the free queue stays empty, and playSequence drops its sequences for want
    // of a record.
    if (gAudCrd.records)
        for (int32_t i = 0; i < AUDCRD_RECORDS; ++i) {
            gAudCrd.records[i] = AUDCRDEVENT{};  // every record starts unlinked
            QUEUE_bottom(&gAudCrd.freeQueue, &gAudCrd.records[i].link);
        }
    {
        const CALLLOGSCOPE library(nullptr);
        SNDplaysetdef(&gAudCrd.seqOptions);
    }
    // Sequences start silent because playSequence ramps each one to its own volume right after the
    // start.
    gAudCrd.seqOptions.volume = 0;
    gAudCrd.eventsReady = 1;
}

void AUDCRD_stop() {
    CALLLOG_add("AUDCRD_stop");
    stopEvents();
}

namespace {
void stopEvents() {
    if (gAudCrd.eventsReady && gAudCrd.queuesReady) {
        const CALLLOGSCOPE library(nullptr);
        // Popping until the queue is empty stops each sequence and hands its record back, leaving
        // the whole pool free.
        while (KOVAELEMENT *el = QUEUE_pop(&gAudCrd.activeQueue)) {
            SNDseqstop(reinterpret_cast<AUDCRDEVENT *>(el)->handle);
            QUEUE_bottom(&gAudCrd.freeQueue, el);
        }
    }
    if (s_hNewEvents) {
        const CALLLOGSCOPE library(nullptr);
        const Critical lock;
        while (auto *e = static_cast<AUDCRDEVENT *>(LIST_front(s_hNewEvents))) {
            SNDstop(e->handle);
            LIST_popFront(s_hNewEvents);
        }
        // The corner sound was one of the nodes just removed.
        s_pCornerKick = nullptr;
    }
}

void autoVol(int32_t ticks) {
    if (!gAudCrd.eventsReady || !gAudCrd.queuesReady) return;
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    // Looks records up by index instead of popping them, so the queue and its order stay as they
    // are.
    for (uint32_t i = 0, n = QUEUE_length(&gAudCrd.activeQueue); i < n; ++i) {
        auto *e = reinterpret_cast<AUDCRDEVENT *>(QUEUE_findindex(&gAudCrd.activeQueue, static_cast<int32_t>(i)));
        // Only sequences with status 3 are adjusted. Each gets its level from its own stored key,
        // so differences between events survive a change of the group volume.
        if (e && SNDseqstatus(e->handle) == 3)
            SNDseqautovol(e->handle, ticks, volumeFromKey(static_cast<int32_t>(e->tuning)));
    }
}
}  // namespace

void AUDCRD_setAutoVol(int32_t ticks) {
    CALLLOG_add("AUDCRD_setAutoVol(%d)", static_cast<int>(ticks));
    autoVol(ticks);
}

// Sends the given volume to every active sequence as it stands, without the event table and
// whatever the status. Records stay queued until freeFinishedSequences finds them finished.
void AUDCRD_eventFadeVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_eventFadeVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
    if (!gAudCrd.eventsReady || !gAudCrd.queuesReady) return;
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    for (uint32_t i = 0, n = QUEUE_length(&gAudCrd.activeQueue); i < n; ++i) {
        auto *e = reinterpret_cast<AUDCRDEVENT *>(QUEUE_findindex(&gAudCrd.activeQueue, static_cast<int32_t>(i)));
        if (e) SNDseqautovol(e->handle, frames, volume);
    }
}

void AUDCRD_playCrowdEvent(int32_t id, int32_t volume) {
    CALLLOG_add("AUDCRD_playCrowdEvent(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
    // A negative id becomes a large one: -1 turns into 65535, which matches no case and fails the
    // limit test.
    id = static_cast<uint16_t>(id);
    if (!AUDDBG_switch(AUDDBG_CROWDEVT) || !gAudCrd.eventsReady || gAudCrd.paused ||
        gAudSys.relVol[AUDVOL_CROWDEVENTS] == 0)
        return;
    // Sequence ids are those the index holds (and the events' volume table).
    const int32_t limit = gAudCrd.ids < AUDTN_CROWDEVENTS ? static_cast<int32_t>(gAudCrd.ids) : AUDTN_CROWDEVENTS;
    SNDPLAYOPTS o;
    {
        const CALLLOGSCOPE library(nullptr);
        SNDplaysetdef(&o);
    }
    // Read before event 27 is turned into 10, so 27 plays the sequence of event 10 at the volume
    // of its own table entry.
    const int32_t key = eventKey(id);
    const int32_t vol = volumeFromKey(key);
    o.volume = static_cast<uint8_t>(vol);
    if (id == 27) id = 10;
    const int32_t uk = IsUKTeam(0) ? 33 : 12;
    const int32_t U = -1;  // untimed
    // Captures the options by reference, so a case that changes the volume first, as 11 and 18 do,
    // affects the sound it then starts.
    auto one = [&](int32_t patch, int32_t secs) { return playOneShot(patch, secs, o); };
    switch (id) {
        // In a shootout the sound begins to fade after 5 seconds instead of 12.
        case 0: one(2, GameTime.periodType == PERIOD_SHOOTOUT ? 5 : 12); break;
        case 1: one(2, 20); break;
        // Times differ within one event: patch 10 plays to its end, while the other two start
        // fading after 5 seconds.
        case 2: one(10, U), one(uk, 5), one(7, 5); break;
        case 3: one(2, 12), one(3, 12); break;
        case 5: one(2, 20), one(3, 20); break;
        case 6: one(0, 2); break;
        case 7:
        case 8: one(10, U), one(15, 5); break;
        case 11: {
            // A short passing run is quieter; three passes or fewer are silent.
            const int32_t n = AiAudio.passChain;
            if (n < 7) {
                // With an event volume of 70, five passes give 2 * 70 / 7 = 20 and six give 30;
                // from seven on the full 70 is used.
                const int32_t v = (n - 3) * vol / 7;
                if (v <= 0) break;
                o.volume = static_cast<uint8_t>(v);
            }
            one(14, U);
            break;
        }
        case 13:
        case 14: one(uk, 6); break;
        case 16: one(13, U); break;
        case 17:
            {
                const CALLLOGSCOPE library(nullptr);
                // The chant stream is stopped and the crowd paused for two seconds' worth of ticks
                // before the two sounds of this event start.
                AUDCHT_stop(0);
                AiAUDIOSFX_pauseCrowd(2 * TIMERhz);
            }
            one(10, U), one(26, U);
            break;
        case 18: {
            // About half of these events are skipped at random.
            if (random() & 1) break;
            // Starts silent; the fade below raises it to the event's volume over three seconds.
            o.volume = 0;
            AUDCRDEVENT *e = one(30, U);
            if (!e) break;
            {
                const CALLLOGSCOPE library(nullptr);
                const Critical lock;
                SNDautovol(e->handle, 3 * TIMERhz, vol);
            }
            // The sound has no deadline of its own, so this pointer is what lets event 19 or a
            // pause end it early.
            s_pCornerKick = e;
            break;
        }
        case 19: {
            // Only answers a corner sound that event 18 has started and that is still in the list.
            if (!s_pCornerKick) break;
            {
                const CALLLOGSCOPE library(nullptr);
                const Critical lock;
                // Played directly and not tracked, so it runs to its end while the corner sound
                // fades beneath it.
                SNDBANK_play(gAudCrd.eventBank, 14, &o);
                SNDautovol(s_pCornerKick->handle, TIMERhz, 0);
            }
            // Lets updateOneShots stop the sound and remove its node when the one-second fade is
            // over. The pending pointer is cleared now, but the node stays listed until then.
            s_pCornerKick->stopTick = tickNow() + static_cast<uint32_t>(TIMERhz);
            s_pCornerKick = nullptr;
            break;
        }
        case 20:
        case 28: one(9, U), one(10, U), one(3, 5); break;
        case 21:
        case 29: one(9, U), one(10, U); break;
        case 22: one(10, U); break;
        case 23:
        case 25: one(15, 5); break;
        case 24: one(10, U), one(uk, 5); break;
        case 26: one(10, 2); break;
        case 30:
        case 31: one(10, U), one(7, 5); break;
        default:
            // Ids without a case of their own are sequences, and must be covered by both the index
            // and the volume table.
            if (id < limit) playSequence(id, key);
            break;
    }
}

// Both events play at their own volumes (the percentage is not applied).
void AUDCRD_playHomeAwayEvents(int32_t homeId, int32_t awayId, int32_t percent) {
    CALLLOG_add("AUDCRD_playHomeAwayEvents(%d,%d,%d)", static_cast<int>(homeId), static_cast<int>(awayId),
                static_cast<int>(percent));
    const CALLLOGSCOPE library(nullptr);
    AUDCRD_playCrowdEvent(homeId, 0);
    AUDCRD_playCrowdEvent(awayId, 0);
}

// ---- Rain ----

// The rain image's volume curves are resolved into this module's state,
// each checked to lie inside the file; the image is not written.
void AUDCRD_initRainLoop(const void *localArchive) {
    if (!AUDDBG_switch(AUDDBG_CROWD) || gAudCrd.rainBankMemory) return;
    uint32_t bytes = 0;
    const uint8_t *data;
    if (localArchive) {
        void *c = AUDSYS_getSizedCopyFromBig(localArchive, "rain.crd", &bytes);
        // Stored before the image is checked, so purge frees the copy even if its curves are
        // rejected.
        gAudCrd.rainDataCopy = c;
        data = static_cast<const uint8_t *>(c);
    } else {
        data = static_cast<const uint8_t *>(AUDSYS_retriveSizedFromBigFile(AUDSYS_RESIDENT, "rain.crd", &bytes));
    }
    if (!AUDCRD_rainCurves(data, bytes, gAudCrd.rainCurve)) return;
    // A non-null image is what the fade and start functions take as the sign that rain is
    // available, so it is withdrawn again if the bank fails to load.
    gAudCrd.rainData = data;
    gAudCrd.rainBankMemory =
        AUDBNK_retrieveAndLoadBank(const_cast<void *>(localArchive), "rain.bnk", &gAudCrd.rainBank);
    if (!gAudCrd.rainBankMemory) {
        gAudCrd.rainBank = -1;
        gAudCrd.rainData = nullptr;
    }
}

void AUDCRD_rainFadeVol(int32_t volume, int32_t ticks) {
    if (!gAudCrd.rainData) return;
    const CALLLOGSCOPE library(nullptr);
    const Critical lock;
    for (int32_t t = 0; t < AUDCRD_RAINTRACKS; ++t) {
        int32_t &v = gAudCrd.rainVoices[t];
        if (v < 0) continue;
        // -1 gives the voices up: the slot is marked empty at once, so AUDCRD_startRain can start
        // a new voice while the old one is still fading.
        if (volume == -1) {
            SNDautovol(v, ticks, -1);
            v = -1;
        } else {
            // One rain volume becomes a different level per track, through each track's curve at
            // the current intensity.
            SNDautovol(v, ticks, rainTrackVolume(t, volume));
        }
    }
}

void AUDCRD_startRain(int32_t relVol) {
    // Remembered even when no rain is loaded, as later volume changes and resuming work from it.
    gAudCrd.rainRelVol = relVol;
    if (gAudCrd.rainData) {
        SNDPLAYOPTS o;
        const CALLLOGSCOPE library(nullptr);
        SNDplaysetdef(&o);
        o.volume = 0;
        const Critical lock;
        // Starts the tracks whose header byte is not negative and which have no voice yet, so a
        // repeated call does not double the rain.
        for (int32_t t = 0; t < AUDCRD_RAINTRACKS; ++t)
            if (static_cast<int8_t>(gAudCrd.rainData[32 + t]) >= 0 && gAudCrd.rainVoices[t] < 0)
                gAudCrd.rainVoices[t] = SNDBANK_play(gAudCrd.rainBank, t, &o);
    }
    // The voices began at volume 0 and are faded in here; voices already playing move to the new
    // level as well.
    AUDCRD_rainFadeVol(absoluteRainVolume(), 100);
}

// The percentage is clamped to 0..100 so that the index stays inside the
// rain curves.
void AUDCRD_setRainIntensity(int32_t percent, int32_t ticks) {
    // Gives a curve index of 0 to 511: 25 percent is 12775 / 100 = 127. It is set before the fade,
    // which reads it for each track.
    gAudCrd.rainIntensity = clampi(static_cast<int16_t>(percent), 0, 100) * 511 / 100;
    AUDCRD_rainFadeVol(absoluteRainVolume(), ticks);
}

void AUDCRD_setRainVol(int32_t relVol) {
    gAudCrd.rainRelVol = relVol;
    // A single tick, so the change takes effect practically at once.
    AUDCRD_rainFadeVol(absoluteRainVolume(), 1);
}

void AUDCRD_resetRainVol() {
    CALLLOG_add("AUDCRD_resetRainVol");
    // Sends the remembered relative volume again, so that a changed rain group volume reaches the
    // playing voices.
    AUDCRD_rainFadeVol(absoluteRainVolume(), 1);
}
