// The audio system: sound-library start-up, volume groups, ducking ramp,
// per-frame update, pause, the match-audio life cycle and the archives.
#include "cmn/src/audio/audsys.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudcht.h"
#include "core/calllog.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audfe.h"
#include "cmn/src/audio/audsfx.h"
#include "cmn/src/audio/audload.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/dbg/dbgassrt.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/big.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/memown.h"
#include "core/print.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndkova.h"
#include "sound/cmn/sndpending.h"
#include "sound/cmn/sndsys.h"

AUDSYSSTATE gAudSys;

// Indexed by volume group, so the order has to match the AUDVOL numbers. A null entry means that a
// change of that group is stored and nobody is called.
AUDVOLFN gVolumeFuncTbl[AUDSYS_GROUPS] = {
    nullptr,      nullptr,       AUDCHT_setVol, AUDCRD_setVol, AUDCRD_resetRainVol, AUDSPC_setVol,
    AUDMSC_setVol, nullptr,      nullptr,       AUDAMB_setVol, AUDAMB_setVol,
};

namespace {

uint32_t bankMemClass;

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

bool validGroup(int32_t g) { return g >= 0 && g < AUDSYS_GROUPS; }

const GAMEOPTIONS &options() { return *OPTIONS_getCurrActiveOptions(); }

int32_t derivedPlayMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

// The member's bytes inside an archive image of size bytes (size < 0: the
// image is trusted to hold what its directory says).
void *memberOf(const void *image, int32_t size, const char *name, uint32_t *bytes) {
    if (!image || !name) return nullptr;
    if (size >= 0) {
        // The header is not touched until the image is known to hold 16 bytes, and the directory
        // is not searched until its stated size fits the image.
        if (size < 16 || BIG_typeofheader(image) == 0) return nullptr;
        const int32_t header = BIG_sizeofheader(image);
        if (header <= 0 || header > size) return nullptr;
    } else if (BIG_typeofheader(image) == 0) {
        return nullptr;
    }
    uint32_t offset = 0, length = 0;
    // Offset 0 would be the archive's own header, so it counts as not found.
    if (!BIG_locateentry(image, name, 0, &offset, &length) || offset == 0) return nullptr;
    // Written as a subtraction because offset + length could wrap. With size 1000, offset 900 and
    // length 200, the 200 exceeds the 100 bytes left and the member is refused.
    if (size >= 0 && (offset > static_cast<uint32_t>(size) || length > static_cast<uint32_t>(size) - offset))
        return nullptr;
    if (bytes) *bytes = length;
    // Points into the image, so it is valid for as long as the image is.
    return const_cast<uint8_t *>(static_cast<const uint8_t *>(image)) + offset;
}

// The copy belongs to the caller and outlives the archive. Sizes above 0x7FFFFFFF are refused
// because the allocator takes a signed size.
void *copyMember(const void *image, int32_t size, const char *name) {
    uint32_t bytes = 0;
    const void *data = memberOf(image, size, name, &bytes);
    if (!data || bytes > 0x7FFFFFFF) return nullptr;
    void *copy = MEM_alloc(name, static_cast<int32_t>(bytes), 0);
    if (copy) std::memcpy(copy, data, bytes);
    return copy;
}

void *archive(int32_t index, int32_t *size) {
    if (index == AUDSYS_RESIDENT) {
        *size = gAudSys.residentSize;
        return gAudSys.resident;
    }
    if (index == AUDSYS_TEMPORARY) {
        *size = gAudSys.temporarySize;
        return gAudSys.temporary;
    }
    // size is not written here; the callers start it at 0, and memberOf turns the null image into
    // a null result.
    return nullptr;
}

}  // namespace

void AUDSYS_init() {
    const CALLLOGSCOPE scope("AUDSYS_init");
    if (!AUDDBG_isSoundOn() || gAudSys.active) return;
    SYNCTASK_add(AUDSTRM_update, 1, 0);
    auto *record = static_cast<SNDSYSOPTS *>(MEM_allocz("sndsysopts", sizeof(SNDSYSOPTS), 0x100));
    if (!record) return;
    // Read before AUDSYS_setOpts, which takes AUDIO_MODE from these variables.
    VAR_readFromINIFile("data/audio/mchaudio.ini", nullptr);
    // The record is filled with the library's current options first, so that AUDSYS_setOpts
    // changes just the fields it cares about. The result is handed back before the library starts.
    if (SNDSYS_getopts(record) < 0) {
        MEM_free(record);
        return;
    }
    AUDSYS_setOpts(record);
    SNDSYS_setopts(record);
    MEM_free(record);
    gAudSys.active = AUDSYS_initSystem();
    AUDSYS_reset();
    const GAMEOPTIONS &o = options();
    // The options hold steps of ten percent: a setting of 7 becomes 70.
    AUDSYS_setRelVol(AUDVOL_MENUSFX, o.MenuSFXVolume * 10);
    AUDSYS_setRelVol(AUDVOL_MUSIC, o.MusicVolume * 10);
    AUDSYS_setRelVol(AUDVOL_VIDEO, o.VideoVolume * 10);
    AUDSYS_setRelVol(AUDVOL_COMMENTARY, o.CommentaryVolume * 10);
    // One option drives all six of these groups; AUDSYS_setFEVolCallBack sets the same six for its
    // control 3.
    static const int32_t gameSfx[] = {AUDVOL_GAMESFX, AUDVOL_CHANTS, AUDVOL_CROWDEVENTS, AUDVOL_OOP, AUDVOL_RAIN,
                                      AUDVOL_AMBIENCE};
    for (int32_t g : gameSfx) AUDSYS_setRelVol(g, o.GameSFXVolume * 10);
    AUDSYS_setRelVol(AUDVOL_INGAMEMUSIC, o.InGameMusicVolume * 10);
    AiAUDIO_setSFXMix(o.DerivedSFXMix);
    gAudSys.paused = 0;
    AUDMSC_init();
    AUDLOAD_init();
}

// Returns 1 with the library running inside soundHeap. On failure the heap is freed and the
// pointer cleared, so gAudSys is left without a heap.
int32_t AUDSYS_initSystem() {
    gAudSys.soundHeap = MEM_alloc("Aud:sndheap", AUDSYS_HEAPBYTES, 0);
    if (!gAudSys.soundHeap) return 0;
    SNDSYS_vectortokova();
    SNDSYS_linkdts();
    if (SNDSYSI_init(gAudSys.soundHeap, AUDSYS_HEAPBYTES) < 0) {
        MEM_free(gAudSys.soundHeap);
        gAudSys.soundHeap = nullptr;
        return 0;
    }
    if (SNDmidiinit() < 0) {
        // Without its sequencer the library is of no use to the managers:
        // shut it down rather than leave it running with nobody to stop it.
        SNDSYS_restore();
        // Freed after the library is shut down, because the library lives in this block.
        MEM_free(gAudSys.soundHeap);
        gAudSys.soundHeap = nullptr;
        return 0;
    }
    return 1;
}

void AUDSYS_purge() {
    const CALLLOGSCOPE scope("AUDSYS_purge");
    if (!gAudSys.active) return;
    AUDMSC_purge();
    AUDCHT_purge();
    // The stream task calls into the library, so it is removed before the library goes down; the
    // heap is freed last.
    SYNCTASK_del(AUDSTRM_update);
    SNDmidirestore();
    if (SNDSYS_inited()) SNDSYS_restore();
    if (gAudSys.soundHeap) MEM_free(gAudSys.soundHeap);
    gAudSys.soundHeap = nullptr;
    gAudSys.active = 0;
}

int32_t AUDSYS_isActive() { return gAudSys.active; }

void AUDSYS_setOpts(SNDSYSOPTS *options) {
    if (!options) return;
    SNDSETTINGS &s = options->set;
    s.fxonee = 0;
    s.surround = 0;
    s.dtsparam = 0;
    static const uint16_t plain[3] = {40, 36, 288};
    static const uint16_t six[6] = {72, 68, 320, 40, 36, 288};
    const int32_t mode = VAR_getInt("AUDIO_MODE");
    // Mode 2 gives five channels plus the low-frequency one in DTS, mode 3 a single channel and
    // other modes stereo, both in PCM. Mode 1 differs from plain stereo in its class list, which
    // has six entries instead of three.
    s.channels = mode == 2 ? 5 : mode == 3 ? 1 : 2;
    s.lfe = mode == 2 ? 1 : 0;
    s.format = mode == 2 ? SNDFORMAT_DTS : SNDFORMAT_PCM;
    // Clears the entries beyond classcount, which may still hold what the library reported.
    std::memset(s.classes, 0, sizeof s.classes);
    if (mode == 1) {
        s.classcount = 6;
        std::memcpy(s.classes, six, sizeof six);
    } else {
        s.classcount = 3;
        std::memcpy(s.classes, plain, sizeof plain);
    }
}

void AUDSYS_setRelVol(int32_t group, int32_t volume) {
    if (!validGroup(group)) return;
    volume = clampTo(volume, 0, 100);
    // An unchanged volume does not call the group's function. This also holds after
    // AUDSYS_setRelVolNoUpdate has stored the same value: a later AUDSYS_setRelVol with it stays
    // silent.
    if (gAudSys.relVol[group] == volume) return;
    // Stored before the call, since the function gets no argument and has to look the new volume
    // up.
    gAudSys.relVol[group] = volume;
    if (gVolumeFuncTbl[group]) gVolumeFuncTbl[group]();
}

void AUDSYS_setRelVolNoUpdate(int32_t group, int32_t volume) {
    if (validGroup(group)) gAudSys.relVol[group] = clampTo(volume, 0, 100);
}

int32_t AUDSYS_retriveRelVol(int32_t group) { return validGroup(group) ? gAudSys.relVol[group] : 0; }

int32_t AUDSYS_retriveAbsVol(int32_t group) {
    if (!validGroup(group)) return 0;
    const int32_t r = gAudSys.relVol[group];
    int32_t v;
    switch (group) {
    case AUDVOL_GAMESFX:
        // Uses the moving level, so this group follows the ramp. With r 80 and a level of 50 the
        // result is 80 * 50 * 127 / 10000 = 50; without ducking it would be 101.
        v = r * gAudSys.level * 127 / 10000;
        break;
    case AUDVOL_CHANTS:
    case AUDVOL_CROWDEVENTS:
    case AUDVOL_OOP:
        // These groups use the target, the end point of the ramp, so they change in one step.
        // During a goal celebration the ducking is left out.
        v = AiAUDIO_goalCelebration() ? r * 127 / 100 : r * gAudSys.target * 127 / 10000;
        break;
    default:
        v = r * 127 / 100;
        break;
    }
    return clampTo(v, 0, 127);
}

int32_t AUDSYS_retriveAbsVolFromRelVol(int32_t group, int32_t percent) {
    if (!validGroup(group)) return 0;
    // The percentage comes from tuning keys: bounded so the product stays
    // inside 32 bits.
    const int32_t p = clampTo(percent, 0, 100);
    // Scales by a second percentage: p 50, r 80 and a level of 50 give 25. Even a level of 1000,
    // the bound of the ramp, keeps the product at 1270000000, inside 32 bits.
    const int32_t r = gAudSys.relVol[group];
    int32_t v;
    switch (group) {
    case AUDVOL_GAMESFX:
        v = p * r * gAudSys.level * 127 / 1000000;
        break;
    case AUDVOL_CHANTS:
    case AUDVOL_CROWDEVENTS:
    case AUDVOL_RAIN:
    case AUDVOL_OOP:
        v = AiAUDIO_goalCelebration() ? p * r * 127 / 10000 : p * r * gAudSys.target * 127 / 1000000;
        break;
    default:
        v = p * r * 127 / 10000;
        break;
    }
    return clampTo(v, 0, 127);
}

int32_t AUDSYS_setFEVolCallBack(int32_t control, int32_t volume) {
    const CALLLOGSCOPE scope(nullptr);
    // The front end's bridge sends the option volumes already scaled to
    // percent (the effects mix as it is): scaling here again would turn any
    // setting above 0 into full volume.
    const int32_t v = volume;
    switch (control) {
    case 0:
        AUDSYS_setRelVol(AUDVOL_MENUSFX, v);
        break;
    case 1:
        AUDSYS_setRelVol(AUDVOL_MUSIC, v);
        break;
    case 2:
        AUDSYS_setRelVol(AUDVOL_COMMENTARY, v);
        break;
    case 3: {
        static const int32_t groups[] = {AUDVOL_GAMESFX, AUDVOL_CHANTS, AUDVOL_CROWDEVENTS, AUDVOL_RAIN, AUDVOL_OOP,
                                         AUDVOL_AMBIENCE};
        for (int32_t g : groups) AUDSYS_setRelVol(g, v);
        break;
    }
    case 4:
        // This is a mix setting and not a volume, so it does not pass through AUDSYS_setRelVol and
        // its limit of 100.
        AiAUDIO_updateSFXMix(volume);
        break;
    case 5:
        AUDSYS_setRelVol(AUDVOL_VIDEO, v);
        break;
    case 6:
        AUDSYS_setRelVol(AUDVOL_INGAMEMUSIC, v);
        // Called after the in-game music volume has been stored, so the ambience type is worked
        // out with the new value in place.
        AUDAMB_updateType();
        break;
    default:
        break;
    }
    return 0;
}

void AUDSYS_update() {
    const CALLLOGSCOPE scope(nullptr);
    // The microphone follows the camera; while the camera is inactive it
    // keeps its last position.
    if (const CAM_VIEW *view = CAM_getInfo()) {
        gAudSys.microphone[0] = static_cast<int32_t>(view->pos[0]);
        gAudSys.microphone[1] = static_cast<int32_t>(view->pos[1]);
        gAudSys.microphone[2] = static_cast<int32_t>(view->pos[2]);
    }
    // Set before the tasks run, because AUDSTRM_update reads the microphone to place positional
    // files.
    AUDSTRM_setMicrophonePosition(gAudSys.microphone);
    SYNCTASK_run(0);
    // The tasks above run even while the audio system is inactive; the managers below do not.
    if (!gAudSys.active) return;
    AUDSPC_update();
    AUDCHT_update();
    AUDCRD_update();
    AUDMSC_update();
    AUDAMB_update();
    AUDSYS_updateSCC();
    AiAUDCHT_update();
}

void AUDSYS_pause() {
    const CALLLOGSCOPE scope("AUDSYS_pause");
    if (gAudSys.paused) return;
    AUDCRD_pause();
    AUDCHT_pause();
    AUDCHT_fade(90);
    // Running commentary may finish its sentence; otherwise speech is stopped outright.
    if (AUDSPC_retriveSpeechStatus()) AUDSPC_stopAfterSentence();
    else AUDSPC_stop();
    // With ambience type 1 and music already playing, the ambience is stopped and the running
    // music is only refaded. In the other case ambience and OOP sounds fade out and music is
    // queued.
    if (AUDAMB_getType() == 1 && AUDMSC_isPlaying()) {
        AUDAMB_setToStopped();
        AUDMSC_fade(100, 0);
    } else {
        AUDAMB_fadeOut(2000);
        AUDOOP_fadeOut(3000);
        AUDCRD_pause();
        AUDMSC_queue(100, 0, 0);
    }
    gAudSys.paused = 1;
}

void AUDSYS_resume() {
    const CALLLOGSCOPE scope("AUDSYS_resume");
    // A resume without a pause before it does nothing, so the managers are not resumed twice.
    if (!gAudSys.paused) return;
    // Play mode 1 carries on with its music; in the other modes it fades out over two seconds.
    if (derivedPlayMode() == 1) AUDMSC_fade(45, 2000);
    else AUDMSC_fadeOut(2000);
    AUDAMB_queue(120);
    AUDCRD_resume();
    AUDSPC_resume();
    AUDCHT_resume();
    AUDCRD_resume();
    gAudSys.paused = 0;
}

// A level of 100 is a factor of 100 percent, which means no ducking.
void AUDSYS_reset() {
    gAudSys.level = 100;
    gAudSys.target = 100;
    gAudSys.lastApplied = 100;
    gAudSys.rampActive = 0;
}

void AUDSYS_setSCC(int32_t target, int32_t ticks) {
    gAudSys.target = target;
    // The ramp runs in 16.16 fixed point and begins at the present level, so a new target set
    // halfway through a ramp goes on from there without a jump.
    gAudSys.accumulator = gAudSys.level << 16;
    gAudSys.lastApplied = gAudSys.level;
    // This case also keeps a zero out of the division below. AUDCRD_crowdVol is called here
    // because AUDSYS_updateSCC does nothing without an active ramp.
    if (ticks <= 0) {
        // Too short to ramp: the level jumps.
        gAudSys.level = target;
        gAudSys.lastApplied = target;
        gAudSys.accumulator = target << 16;
        gAudSys.rampActive = 0;
        AUDCRD_crowdVol();
        return;
    }
    // Going from 100 to 40 in 30 ticks gives -131072, which is -2 levels per tick. Shifting in 64
    // bits before dividing keeps the fraction of slow ramps.
    gAudSys.step = static_cast<int32_t>((static_cast<int64_t>(target - gAudSys.level) << 16) / ticks);
    gAudSys.lastTick = now();
    gAudSys.rampActive = 1;
}

void AUDSYS_updateSCC() {
    if (!gAudSys.rampActive) return;
    const uint32_t t = now();
    // Scaled by the ticks that have passed, so the ramp takes the same time at any frame rate. The
    // unsigned tick difference copes with a wrap of the counter.
    int64_t acc = gAudSys.accumulator + static_cast<int64_t>(static_cast<int32_t>(t - gAudSys.lastTick)) * gAudSys.step;
    gAudSys.lastTick = t;
    // After a long gap between updates the sum may exceed 32 bits. It is held within 1000 levels
    // either way, which still fits when cast back.
    if (acc > (int64_t{1000} << 16)) acc = int64_t{1000} << 16;
    if (acc < -(int64_t{1000} << 16)) acc = -(int64_t{1000} << 16);
    gAudSys.accumulator = static_cast<int32_t>(acc);
    gAudSys.level = gAudSys.accumulator >> 16;
    // The crowd volume is touched only when the whole level changes; fractions go on adding up in
    // the accumulator.
    if (gAudSys.level == gAudSys.lastApplied) return;
    gAudSys.lastApplied = gAudSys.level;
    const bool falling = gAudSys.step < 0;
    // A step may pass the target, so the level is set to it exactly. At 44 with -2 per tick, three
    // ticks give 38, which is below a target of 40, and the level becomes 40.
    if (falling ? gAudSys.level <= gAudSys.target : gAudSys.level >= gAudSys.target) {
        gAudSys.level = gAudSys.target;
        gAudSys.lastApplied = gAudSys.target;
        gAudSys.rampActive = 0;
    }
    AUDCRD_crowdVol();
}

int32_t AUDSYS_getSCCLevel() { return gAudSys.level; }
int32_t AUDSYS_getSCCTarget() { return gAudSys.target; }

void AUDSYS_initMatchAudio() {
    const CALLLOGSCOPE scope("AUDSYS_initMatchAudio");
    if (!gAudSys.active) return;
    AUDSYS_reset();
    SinceLastTime("Should be 0");
    audsfx_setDefaultLanguage();
    void *local = nullptr;
    if (const char *name = AUDSFX_getLocalizedName()) {
        if (FILE_exists(name)) local = FILE_loadpackz(name, 0x100);
    }
    SinceLastTime("Audio - The BigFile");
    // With a localized archive nothing more is loaded and this is 1. When it is 0, the crowd,
    // effects, ambience and chant set-up is skipped, while speech and the AI audio are still set
    // up.
    const int32_t ready = AUDSYS_loadFiles(local);
    SinceLastTime("Audio - audres.big, audtmp.big");
    if (ready) {
        AUDCRD_init(local);
        SinceLastTime("Audio - crowdinit");
        AUDSFX_init(local);
        AUDAMB_init();
        SinceLastTime("Audio - audsfxXX.big twice");
    }
    // Play mode 1 runs without commentary and chants. AUDSYS_purgeMatchAudio makes the same test
    // for speech, so the two have to stay in step.
    if (derivedPlayMode() != 1) {
        AUDSPC_init();
        if (ready) AUDCHT_init(local);
        SinceLastTime("Audio - Chants");
    }
    // The managers have taken what they need by now. Pointers into the temporary archive are
    // invalid after this.
    AUDSYS_purgeTempFiles();
    SinceLastTime("Audio - Purging temp");
    AUDSYS_initAiAudio(local);
    SinceLastTime("Should be 0 AI init");
    gAudSys.paused = 0;
    AUDSPC_setUpSamples();
    SinceLastTime("Should be 0 - set up samples");
    // Freed last of the loaded data, because the AI audio set-up above still reads the localized
    // archive.
    if (local) MEM_free(local);
    SinceLastTime("Should be 0 - freeing memory");
    AUDAMB_postInit();
    SinceLastTime("Audio - AUDAMB_postInit");
}

void AUDSYS_initAiAudio(const void *localArchive) {
    OPTIONS_getCurrActiveOptions()->InternalSpeechLanguage = static_cast<int8_t>(AUDSPC_retrieveLanguage());
    // A manager that did not come up is passed as null callbacks, so the AI audio is not given
    // functions of an inactive manager.
    const bool sfx = AUDSFX_isActive() != 0;
    const bool crowd = AUDCRD_isActive() != 0;
    const bool chants = AUDCHT_isActive() != 0;
    const bool speech = AUDSPC_isActive() != 0;
    AiAUDIOSFX_setSfxCallBack(sfx ? AUDSFX_playSfx : nullptr, sfx ? AUDSFX_playPanVolSfx : nullptr,
                              crowd ? AUDCRD_playCrowdEvent : nullptr, crowd ? AUDCRD_playHomeAwayEvents : nullptr,
                              crowd ? AUDCRD_startCrowd : nullptr, crowd ? AUDCRD_setCrowdIntensity : nullptr,
                              chants ? AUDCHT_play : nullptr, chants ? AUDCHT_fade : nullptr,
                              speech ? AUDSPC_setUpSideChainCompression : nullptr);
    AiAUDIO_allocSystemResources(localArchive);
}

void AUDSYS_purgeMatchAudio() {
    const CALLLOGSCOPE scope("AUDSYS_purgeMatchAudio");
    if (!gAudSys.active) return;
    AUDCHT_purge();
    AiAUDIO_purgeSystemResources();
    if (derivedPlayMode() != 1) AUDSPC_purge();
    AUDSFX_purge();
    AUDCRD_purge();
    AUDAMB_purge();
    AUDSYS_purgeFiles();
    {
        const CALLLOGSCOPE library(nullptr);
        // Removing banks changes library state that its server also uses on the driver thread,
        // hence the critical section.
        SNDSYS_entercritical();
        SNDbankremove(-1);
        SNDSYS_leavecritical();
    }
    // The callbacks point into managers that have just been purged, so they are withdrawn.
    AiAUDIOSFX_setSfxCallBack(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The output mode is read when the library starts, so a change takes everything down and starts it
// again. Match audio is purged here but not set up again.
void AUDSYS_changeAudioMode(int32_t mode) {
    const CALLLOGSCOPE scope("AUDSYS_changeAudioMode");
    AUDLOAD_purge();
    AUDFE_purge(0);
    AUDSYS_purgeMatchAudio();
    AUDSYS_purge();
    // Set between the purge and the new start, since AUDSYS_setOpts reads it during AUDSYS_init.
    VAR_setInt("AUDIO_MODE", mode);
    AUDSYS_init();
    AUDLOAD_init();
    AUDLOAD_next();
    AUDFE_init(0);
    AUDMSC_startMusicFECallback();
}

void AUDSYS_fadeOut(int32_t ms) {
    // Chants and crowd take their fade in frames at 60 to the second, the rest in ms: 500 ms is 30
    // frames. Speech does not fade but stops at once.
    const int32_t frames = static_cast<int32_t>(static_cast<int64_t>(ms) * 60 / 1000);
    AUDSPC_stop();
    AUDCHT_fade(frames);
    AUDCRD_eventFadeVol(frames, 0);
    AUDCRD_loopFadeRelVol(frames, 0);
    AUDOOP_fadeOut(ms);
    AUDMSC_fadeOut(ms);
    AUDAMB_fadeOut(ms);
}

int32_t AUDSYS_loadFiles(const void *localArchive) {
    // A localized archive takes the place of both files.
    if (localArchive) return 1;
    int32_t size = 0;
    gAudSys.resident = FILE_loadsizez("data/audio/sndmisc/audres.big", &size, 0);
    gAudSys.residentSize = gAudSys.resident ? size : 0;
    if (!gAudSys.resident) return 0;
    size = 0;
    gAudSys.temporary = FILE_loadsizez("data/audio/sndmisc/audtmp.big", &size, 0x100);
    gAudSys.temporarySize = gAudSys.temporary ? size : 0;
    // If the second file is missing the result is 0, but the resident archive stays loaded until
    // AUDSYS_purgeFiles.
    return gAudSys.temporary ? 1 : 0;
}

void AUDSYS_purgeTempFiles() {
    if (gAudSys.temporary) MEM_free(gAudSys.temporary);
    // With the pointer cleared, later lookups in the temporary archive find nothing instead of
    // reading freed memory.
    gAudSys.temporary = nullptr;
    gAudSys.temporarySize = 0;
}

void AUDSYS_purgeFiles() {
    if (gAudSys.resident) MEM_free(gAudSys.resident);
    gAudSys.resident = nullptr;
    gAudSys.residentSize = 0;
}

void *AUDSYS_retriveFromBigFile(int32_t index, const char *name) {
    int32_t size = 0;
    const void *image = archive(index, &size);
    return memberOf(image, size, name, nullptr);
}

void *AUDSYS_retriveSizedFromBigFile(int32_t index, const char *name, uint32_t *bytes) {
    int32_t size = 0;
    const void *image = archive(index, &size);
    return memberOf(image, size, name, bytes);
}

// bytes must not be null here, because the size is read back through it. The image comes without a
// size, so its directory is taken at its word. The caller frees the copy.
void *AUDSYS_getSizedCopyFromBig(const void *image, const char *name, uint32_t *bytes) {
    const void *data = memberOf(image, -1, name, bytes);
    if (!data || *bytes > 0x7FFFFFFF) return nullptr;
    void *copy = MEM_alloc(name, static_cast<int32_t>(*bytes), 0);
    if (copy) std::memcpy(copy, data, *bytes);
    return copy;
}

void *AUDSYS_loadFromBigFile(int32_t index, const char *name) {
    int32_t size = 0;
    const void *image = archive(index, &size);
    return copyMember(image, size, name);
}

// The result lies inside the image and must not be freed on its own; AUDSYS_getCopyFromBig gives a
// copy that the caller owns.
void *AUDSYS_getTempFromBig(const void *image, const char *name) {
    void *member = memberOf(image, -1, name, nullptr);
    if (!member) PRINT_alert("Cannot find %s\n", name ? name : "");
    return member;
}

void *AUDSYS_getCopyFromBig(const void *image, const char *name) {
    void *copy = copyMember(image, -1, name);
    if (!copy) PRINT_alert("Cannot find %s\n", name ? name : "");
    return copy;
}

int32_t AUDSYS_loadAiAudioFileAt(const char *name, void *buffer, int32_t maximum) {
    if (!name || !buffer) return 0;
    char path[160];
    // snprintf returns the full length it wanted, so a result of 160 or more means the path was
    // cut. Such a name is refused rather than opening another file; the longest that fits has 148
    // characters.
    if (std::snprintf(path, sizeof path, "data/audio/%s", name) >= static_cast<int>(sizeof path)) return 0;
    return FILE_loadatz(path, buffer, maximum) > 0 ? 1 : 0;
}

// Sets the memory class for the header copies made by AUDBNK_loadBank and returns the old one, so
// that a caller can put it back.
uint32_t AUDBNK_setMemClass(uint32_t memClass) {
    const uint32_t previous = bankMemClass;
    bankMemClass = memClass;
    return previous;
}

void *AUDBNK_loadBank(void *image, int32_t *handle, int32_t *loaded, const char *name) {
    if (loaded) *loaded = 0;
    if (!image || !handle) return nullptr;
    // The library's own check knows no size: a file cut short would have
    // its header's sizes taken past its end.  The block it was loaded into
    // bounds it when it has one of its own.
    const int32_t block = MEM_ownsize(image);
    SNDBANKINFO info;
    if (*static_cast<const uint8_t *>(image) == 0 ||
        (block > 0 && SNDBANKI_check(image, static_cast<uint32_t>(block), &info) < 0)) {
        if (name) PRINT_alert("AUD: %s is damaged: its sounds are not loaded\n", name);
        return nullptr;
    }
    // Adding the bank, copying its header and a possible removal form one critical section, so the
    // library's server does not see the bank in between.
    SNDSYS_entercritical();
    const int32_t added = SNDbankadd(handle, image);
    if (added == SNDERR_FAIL && name) PRINT_alert("AUD: %s is damaged: its sounds are not loaded\n", name);
    void *header = nullptr;
    // A bank without sample data (8) plays from its header as well: it is
    // copied too, or the bank would go on using the image the caller frees.
    if (added == 7 || added == 8) {
        const int32_t bytes = SNDbankheadersize(*handle);
        header = bytes > 0 ? MEM_alloc("Aud:bank file", bytes, bankMemClass) : nullptr;
        if (header && SNDbankheadercopy(header, *handle) < 0) {
            MEM_free(header);
            header = nullptr;
        }
        // Without its copy the bank would go on reading the image the
        // caller frees: it is removed again.
        if (!header) {
            SNDbankremove(*handle);
            *handle = -1;
        }
    }
    SNDSYS_leavecritical();
    if (header && loaded) *loaded = 1;
    return header;
}

void *AUDBNK_retrieveAndLoadBank(void *image, const char *name, int32_t *handle) {
    // Without an image the bank is looked up in the temporary archive, so this has to happen
    // before AUDSYS_purgeTempFiles. A missing member returns null and leaves handle unchanged.
    void *bank = image ? AUDSYS_getTempFromBig(image, name) : AUDSYS_retriveFromBigFile(AUDSYS_TEMPORARY, name);
    if (!bank) return nullptr;
    int32_t loaded = 0;
    return AUDBNK_loadBank(bank, handle, &loaded, name);
}
