// The sound system: options, start-up and shut-down, the critical section and
// the client tables.
#include "sound/cmn/sndsys.h"

#include <cstring>

#include "sound/cmn/sndmath.h"
#include "sound/ps2/sndplatform.h"

SNDGLOBALS sndgs;

namespace {

bool sndsys_havecaps = false;  // the platform has reported its capabilities

// The azimuth of each channel of a sample of 1 to 6 channels, 65536 to the
// turn; a stereo sample spreads wider on a two-speaker output, and a
// three-channel one follows the options' three-speaker layout.
void sndsys_buildsourceazimuths() {
    static const uint16_t rows[SNDSYS_SPEAKERS][SNDSYS_SPEAKERS] = {
        {0},
        {57344, 8192},
        {0},
        {57344, 8192, 40960, 24576},
        {57344, 0, 8192, 40960, 24576},
        {57344, 0, 8192, 40960, 24576, 0},
    };
    std::memcpy(sndgs.sourceazimuth, rows, sizeof(rows));
    if (sndgs.opts.set.channels == 2) {
        sndgs.sourceazimuth[1][0] = 49152;
        sndgs.sourceazimuth[1][1] = 16384;
    }
    const uint16_t *three = sndgs.opts.set.speakers[2];
    sndgs.sourceazimuth[2][0] = three[2];
    sndgs.sourceazimuth[2][1] = three[0];
    sndgs.sourceazimuth[2][2] = three[1];
}

void sndsys_freetables() {
    SNDMEMI_free(sndgs.voices);
    SNDMEMI_free(sndgs.banks);
    sndgs.voices = nullptr;
    sndgs.banks = nullptr;
}

int32_t sndsys_addclient(SNDCLIENTFN *table, int8_t *count, SNDCLIENTFN fn) {
    if (*count >= SNDSYS_CLIENTS) return SNDERR_NOSLOT;
    table[(*count)++] = fn;
    return 0;
}

void sndsys_removeclient(SNDCLIENTFN *table, int8_t *count, SNDCLIENTFN fn) {
    for (int32_t i = 0; i < *count; i++) {
        if (table[i] != fn) continue;
        for (int32_t j = i + 1; j < *count; j++) table[j - 1] = table[j];
        table[--*count] = nullptr;
        return;
    }
}

}  // namespace

int32_t SNDSYS_getopts(SNDSYSOPTS *opts) {
    if (!sndsys_havecaps) {
        const int32_t result = SNDPLATFORM_outputcaps();
        if (result < 0) return result;
        sndgs.opts.set.banks = SNDSYS_DEFAULTBANKS;
        sndgs.applied = sndgs.opts.set;
        sndsys_havecaps = true;
    }
    if (opts != &sndgs.opts) *opts = sndgs.opts;
    return 0;
}

int32_t SNDSYS_setopts(const SNDSYSOPTS *opts) {
    if (opts != &sndgs.opts) sndgs.opts.set = opts->set;
    SNDPLATFORM_outputset();
    sndgs.applied = sndgs.opts.set;
    return 0;
}

int32_t SNDSYSI_init(void *heap, uint32_t bytes) {
    if (sndgs.inited) return 0;
    if (!heap || bytes < sizeof(SNDMEMPOOL)) return SNDERR_NOMEMORY;
    std::memset(heap, 0, bytes);
    SNDMEMI_init(heap, bytes);
    if (sndgs.totalvoices == 0) {
        const int32_t result = SNDSYS_getopts(&sndgs.opts);
        if (result < 0) return result;
        SNDSYS_setopts(&sndgs.opts);
    }
    SNDI_randomseed(sndgs.opts.set.randomseed);
    SNDI_mutexalloc();

    SNDSYS_entercritical();
    sndgs.voices = static_cast<SNDVOICE *>(SNDMEMI_allocz(sizeof(SNDVOICE) * sndgs.totalvoices));
    sndgs.banks = static_cast<SNDBANK *>(SNDMEMI_allocz(sizeof(SNDBANK) * sndgs.opts.set.banks));
    const bool tables = sndgs.voices && sndgs.banks;
    if (!tables) sndsys_freetables();
    SNDSYS_leavecritical();
    if (!tables) {
        SNDI_mutexfree();
        return SNDERR_NOMEMORY;
    }

    if (!sndgs.server) sndgs.server = SNDSYSI_100hzserver;
    sndgs.frames = 0;
    sndgs.mastervol = 127;
    sndgs.ticks = 0;
    sndgs.clients100hz = 0;
    sndgs.serviceclients = 0;

    const int32_t result = SNDPLATFORM_init();
    if (result < 0) {
        // The tables go back too, so that nothing points into a heap the
        // caller may take back after the refusal.
        SNDPLATFORM_restore();
        sndsys_freetables();
        SNDI_mutexfree();
        return result;
    }
    sndgs.inited = 1;
    sndsys_buildsourceazimuths();
    SNDI_precalcaztospkrvol();
    return 0;
}

int32_t SNDSYS_restore() {
    if (!sndgs.inited) return SNDERR_NOTINIT;
    SNDfxinitbus(0, 0, 0, -1, -1);
    if (sndgs.vivarestore) sndgs.vivarestore();
    if (sndgs.streamrestore) sndgs.streamrestore();
    if (sndgs.midirestore) sndgs.midirestore();
    SNDstopall();
    if (sndgs.bankrestore) sndgs.bankrestore(-1);
    SNDPLATFORM_restore();
    SNDSYS_entercritical();
    sndsys_freetables();
    SNDSYS_leavecritical();
    const int32_t peak = SNDMEMI_restore();
    sndgs.inited = 0;
    SNDI_mutexfree();
    return peak;
}

int32_t SNDSYS_inited() { return sndgs.inited; }

void SNDSYS_service() {
    if (!sndgs.inited) return;
    // By index, so that a client may remove itself while the table is walked.
    for (int32_t i = 0; i < sndgs.serviceclients; i++) sndgs.serviceclient[i]();
}

void SNDSYS_entercritical() {
    SNDI_mutexlock();
    sndgs.nesting.fetch_add(1);
}

void SNDSYS_leavecritical() {
    // Only the owner changes the count.  A leave without its enter would wrap
    // it and stop the server for good: it is ignored.
    if (sndgs.nesting.load() == 0) return;
    if (!SNDI_mutexheld()) {
        SNDI_mutexunlock();  // refused and reported: the count is the owner's
        return;
    }
    sndgs.nesting.fetch_sub(1);
    SNDI_mutexunlock();
}

int32_t SNDSYS_add100hzclient(SNDCLIENTFN fn) {
    if (!sndgs.inited) return SNDERR_NOTINIT;
    return sndsys_addclient(sndgs.client100hz, &sndgs.clients100hz, fn);
}

void SNDSYS_remove100hzclient(SNDCLIENTFN fn) {
    if (!sndgs.inited) return;
    SNDSYS_entercritical();
    sndsys_removeclient(sndgs.client100hz, &sndgs.clients100hz, fn);
    SNDSYS_leavecritical();
}

int32_t iSNDserveraddclient(SNDCLIENTFN fn) {
    return sndsys_addclient(sndgs.serviceclient, &sndgs.serviceclients, fn);
}

void iSNDserverremoveclient(SNDCLIENTFN fn) { sndsys_removeclient(sndgs.serviceclient, &sndgs.serviceclients, fn); }

int32_t SNDPROFILE_outputlatency() { return sndgs.inited ? SNDPLATFORM_outputlatency() : 0; }
