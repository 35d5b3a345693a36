// The crowd sounds of a match.  The crowd loop is the crowd server's bed on
// "crowd.crd" and "crowd.bnk": started, driven by the intensity the effects
// director sends, faded and paused here.  The crowd events (one-shots and
// sequences) and the rain are PLACEHOLDERS until they are built: those calls
// record themselves in the call log and play nothing.
#include "cmn/src/audio/audcrd.h"

#include <cstdio>

#include "cmn/src/arch/calllog.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/audio/scrowd.h"
#include "cmn/src/options/options.h"
#include "core/mem.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndsys.h"

AUDCRDSTATE gAudCrd;

namespace {

int32_t derivedPlayMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

struct Critical {
    Critical() { SNDSYS_entercritical(); }
    ~Critical() { SNDSYS_leavecritical(); }
};

void sendVol() {
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdvol(AUDCRD_loopVolume());
}

}  // namespace

int32_t AUDCRD_loopVolume() {
    const int32_t master = AiAUDIOTN_tuningSfxTbl.crowdLoopMasterVolume;
    const int32_t rel = clampi(gAudCrd.loopRelVol, 0, 100);
    return clampi(AUDSYS_retriveAbsVol(AUDVOL_GAMESFX) * (master * rel / 100) / 127, 0, 127);
}

void AUDCRD_init(const void *localArchive) {
    const CALLLOGSCOPE scope(localArchive ? "AUDCRD_init(local)" : "AUDCRD_init(null)");
    gAudCrd.dataCopy = nullptr;
    if (!gAudSys.active) return;
    AUDCRD_initCrowdLoop(localArchive);
    gAudCrd.fadeStep = 0.0f;
}

void AUDCRD_initCrowdLoop(const void *localArchive) {
    if (!AUDDBG_switch(AUDDBG_CROWD) || gAudCrd.loopReady) return;
    uint32_t bytes = 0;
    void *data = nullptr;
    if (localArchive) {
        data = AUDSYS_getSizedCopyFromBig(localArchive, "crowd.crd", &bytes);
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
    {
        const CALLLOGSCOPE library(nullptr);
        if (gAudCrd.loopReady) {
            SNDcrowdstop();
            SNDcrowdrestore();
        }
        if (gAudCrd.bank >= 0) {
            const Critical lock;
            SNDbankremove(gAudCrd.bank);
        }
    }
    if (gAudCrd.bankMemory) MEM_free(gAudCrd.bankMemory);
    if (gAudCrd.dataCopy) MEM_free(gAudCrd.dataCopy);
    gAudCrd = AUDCRDSTATE{};
}

int32_t AUDCRD_isActive() { return gAudCrd.loopReady ? 1 : 0; }

void AUDCRD_update() {
    if (gAudCrd.fadeStep == 0.0f || !gAudCrd.started) return;
    gAudCrd.fadeCurrent += gAudCrd.fadeStep;
    gAudCrd.loopRelVol = clampi(static_cast<int32_t>(gAudCrd.fadeCurrent), 0, 100);
    const bool rising = gAudCrd.fadeStep > 0.0f;
    if (rising ? gAudCrd.fadeCurrent >= static_cast<float>(gAudCrd.fadeTarget)
               : gAudCrd.fadeCurrent <= static_cast<float>(gAudCrd.fadeTarget)) {
        gAudCrd.fadeStep = 0.0f;
        gAudCrd.loopRelVol = clampi(gAudCrd.fadeTarget, 0, 100);
    }
    sendVol();
}

// The change callback of the crowd-events group: the loop's volume again
// (the events' volumes follow once the events are built).
void AUDCRD_setVol() {
    CALLLOG_add("AUDCRD_setVol");
    if (gAudCrd.started && !gAudCrd.paused) sendVol();
}

void AUDCRD_crowdVol() {
    CALLLOG_add("AUDCRD_crowdVol");
    if (gAudCrd.started && !gAudCrd.paused) sendVol();
}

void AUDCRD_loopFadeRelVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_loopFadeRelVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
    if (frames < 1) frames = 1;
    gAudCrd.fadeCurrent = static_cast<float>(gAudCrd.loopRelVol);
    gAudCrd.fadeTarget = volume;
    gAudCrd.fadeStep = static_cast<float>(volume - gAudCrd.loopRelVol) / static_cast<float>(frames);
}

void AUDCRD_pause() {
    const CALLLOGSCOPE scope("AUDCRD_pause");
    if (!gAudCrd.loopReady || !gAudCrd.started || gAudCrd.paused) return;
    gAudCrd.restoreVol = gAudCrd.fadeStep != 0.0f ? gAudCrd.fadeTarget : gAudCrd.loopRelVol;
    AUDCRD_loopFadeRelVol(10, 0);
    gAudCrd.paused = 1;
}

void AUDCRD_resume() {
    const CALLLOGSCOPE scope("AUDCRD_resume");
    if (!gAudCrd.loopReady || !gAudCrd.started || !gAudCrd.paused) return;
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
    gAudCrd.loopRelVol = clampi(static_cast<int16_t>(relativeVolume), 0, 100);
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdstart(AUDCRD_loopVolume());
    SNDcrowdcontrol(derivedPlayMode() == 1 ? 511 : 0);
    gAudCrd.started = 1;
}

// The percentage is clamped to 0..100 so that the control level stays
// inside the crowd curves.
void AUDCRD_setCrowdIntensity(int32_t percent) {
    CALLLOG_add("AUDCRD_setCrowdIntensity(%d)", static_cast<int>(percent));
    if (!gAudCrd.loopReady || !gAudCrd.started || derivedPlayMode() == 1) return;
    gAudCrd.intensity = clampi(static_cast<int16_t>(percent), 0, 100) * 511 / 100;
    const CALLLOGSCOPE library(nullptr);
    SNDcrowdcontrol(gAudCrd.intensity);
}

void AUDCRD_setCrowdVol(int32_t volume) {
    CALLLOG_add("AUDCRD_setCrowdVol(%d)", static_cast<int>(volume));
    volume = clampi(volume, 0, 100);
    if (gAudCrd.paused) {
        gAudCrd.restoreVol = volume;
        return;
    }
    gAudCrd.loopRelVol = volume;
    if (gAudCrd.started) sendVol();
}

int32_t AUDCRD_getLoopRelVol() { return gAudCrd.loopRelVol; }

// PLACEHOLDERS: crowd events and rain.
void AUDCRD_stop() { CALLLOG_add("AUDCRD_stop"); }
void AUDCRD_resetRainVol() { CALLLOG_add("AUDCRD_resetRainVol"); }
void AUDCRD_setAutoVol(int32_t ticks) { CALLLOG_add("AUDCRD_setAutoVol(%d)", static_cast<int>(ticks)); }
void AUDCRD_eventFadeVol(int32_t frames, int32_t volume) {
    CALLLOG_add("AUDCRD_eventFadeVol(%d,%d)", static_cast<int>(frames), static_cast<int>(volume));
}
void AUDCRD_playCrowdEvent(int32_t id, int32_t volume) {
    CALLLOG_add("AUDCRD_playCrowdEvent(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
}
void AUDCRD_playHomeAwayEvents(int32_t homeId, int32_t awayId, int32_t percent) {
    CALLLOG_add("AUDCRD_playHomeAwayEvents(%d,%d,%d)", static_cast<int>(homeId), static_cast<int>(awayId),
                static_cast<int>(percent));
}
