// The driver link: start-up and shut-down of the sound driver on the I/O
// processor, the tag buffer it receives once per output frame, the remote
// calls, the frame requests and the driver thread.
#include "sound/ps2/snddrvlink.h"

#include <cstdio>
#include <cstring>

#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndmem.h"
#include "sound/dts/src/dts.h"
#include "sound/cmn/sndpktplay.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvmem.h"
#include "sound/ps2/sndplatform.h"

SNDDRVSTATE snddrv;

namespace {

alignas(64) uint8_t snddrv_sendarea[SNDDRV_SENDAREA];
alignas(16) uint8_t snddrv_cmdbuffer[16 * 128];
SIFRPCCLIENT snddrv_client;
SIFDMADESC snddrv_dma;
void *snddrv_wireblock;  // status area and tag buffer, from the library's memory
constexpr int32_t SNDDRV_BINDTRIES = 120;  // two seconds of vertical blanks

void snddrv_record(const char *what) {
    if (CALLLOG_add) CALLLOG_add("%s", what);
}

int32_t snddrv_planes() {
    const SNDSETTINGS &set = sndgs.opts.set;
    return set.channels == 1 ? 2 : set.channels + (set.lfe ? 1 : 0);
}

int32_t snddrv_framesize(uint16_t rate) { return rate <= 24000 ? 256 : (rate <= 36000 ? 384 : 512); }

// A block head: tag, then 12 bytes.
uint8_t *snddrv_block(uint32_t *at, uint32_t tag, uint32_t bytes) {
    uint8_t *b = snddrv.tagbuf + *at;
    SNDDRV_wr32(b, tag);
    *at += 16 + bytes;
    return b;
}

// Loads a module by the options' prefix, else by the fallback path.
int32_t snddrv_loadmodule(const char *name, const char *fallback) {
    char path[256];
    const char *prefix = sndgs.opts.set.moduleprefix ? sndgs.opts.set.moduleprefix : "";
    const int32_t n = std::snprintf(path, sizeof path, "%s%s", prefix, name);
    if (n > 0 && n < static_cast<int32_t>(sizeof path) && sceSifLoadModule(path, 0, nullptr) >= 0) return 0;
    return sceSifLoadModule(fallback, 0, nullptr) >= 0 ? 0 : -1;
}

int32_t snddrv_bind() {
    for (int32_t tries = 0; tries < SNDDRV_BINDTRIES; tries++) {
        if (sceSifBindRpc(&snddrv_client, SNDDRV_SERVER, 0) < 0) return -1;
        if (snddrv_client.serve) return 0;
        IOP_waitvblank();
    }
    std::fprintf(stderr, "sound: the driver's server does not answer\n");
    return -1;
}

void snddrv_sendinit() {
    const SNDSETTINGS &set = sndgs.opts.set;
    uint8_t b[SNDDRV_INITBYTES] = {};
    SNDDRV_wr32(b, SNDDRV_PROTOCOL);
    SNDDRV_wr32(b + 4, EEMAP_addr(snddrv.status));
    SNDDRV_wr32(b + 8, snddrv.capture ? EEMAP_addr(snddrv.capture) : 0);
    SNDDRV_wr16(b + 12, set.mixrate);
    SNDDRV_wr16(b + 14, set.ioprate);
    b[16] = set.channels;
    b[17] = set.lfe ? 1 : 0;
    b[18] = set.iopvoices;
    b[19] = set.channels >= 4 ? set.surround : 0;
    SNDDRV_rpc(0, b, sizeof b);
}

bool snddrv_usesmixer() {
    const SNDSETTINGS &set = sndgs.opts.set;
    for (int32_t i = 0; i < set.classcount && i < SNDSYS_CLASSES; i++)
        if (set.classes[i] & SNDCLASS_MIXER) return true;
    return false;
}

void snddrv_thread(void *) {
    for (;;) {
        WaitSema(snddrv.sema);
        if (snddrv.stopping) ExitThread();
        if (!snddrv.running) continue;
        SNDDRV_frame();
    }
}

void snddrv_freewire() {
    SNDMEMI_free(snddrv_wireblock);
    SNDMEMI_free(snddrv.captureblock);
    SNDMEMI_free(snddrv.dtswork);
    SNDMEMI_free(snddrv.fastsave);
    snddrv.fastsave = nullptr;
    snddrv_wireblock = nullptr;
    snddrv.captureblock = nullptr;
    snddrv.dtswork = snddrv.dtsscratch = nullptr;
    snddrv.zeros = nullptr;
    snddrv.fastbytes = 0;
    snddrv.capture = nullptr;
    for (const int16_t *&input : snddrv.dtsinput) input = nullptr;
    snddrv.status = nullptr;
    snddrv.tagbuf = nullptr;
    snddrv.voiceblock = nullptr;
    snddrv.headstamp = snddrv.tailstamp = snddrv.dtsframe = nullptr;
    for (int16_t *&plane : snddrv.planes) plane = nullptr;
}

}  // namespace

void SNDDRV_resettagbuf() {
    const SNDSETTINGS &set = sndgs.opts.set;
    const uint32_t F = static_cast<uint32_t>(snddrv.framesize);
    std::memset(snddrv.tagbuf, 0, SNDDRV_TAGBUFBYTES);
    uint32_t at = 0;
    snddrv_block(&at, 0, 0);
    snddrv.headstamp = snddrv.tagbuf + 4;
    // The voice block starts 8 bytes into its head; its length pads it so
    // that the next block starts on 16 bytes.
    const uint32_t voicelength = ((at + 8 + SNDDRV_VOICEBYTES + 15) & ~15u) - (at + 8);
    uint8_t *vb = snddrv.tagbuf + at;
    SNDDRV_wr32(vb, 3);
    SNDDRV_wr32(vb + 4, voicelength);
    snddrv.voiceblock = vb + 8;
    at += 8 + voicelength;
    snddrv.wetbuffer = nullptr;
    if (set.fxonee) {
        uint8_t *wet = snddrv_block(&at, 2, F * 4);
        snddrv.wetbuffer = reinterpret_cast<float *>(wet + 16);
        MIX_setwetbuffer(snddrv.wetbuffer);
    }
    snddrv.planecount = snddrv_planes();
    snddrv.mono = set.channels == 1;
    uint8_t *pcm = snddrv_block(&at, 1, static_cast<uint32_t>(snddrv.planecount) * F * 2);
    SNDDRV_wr16(pcm + 4, static_cast<uint16_t>(snddrv.planecount * F * 2));
    for (int32_t c = 0; c < SNDDRV_MAXPLANES; c++)
        snddrv.planes[c] = c < snddrv.planecount ? reinterpret_cast<int16_t *>(pcm + 16 + c * F * 2) : nullptr;
    snddrv.dtsframe = nullptr;
    if (set.format & SNDFORMAT_DTS) snddrv.dtsframe = snddrv_block(&at, 4, SNDDRV_DTSBURST) + 16;
    snddrv.tailstamp = snddrv_block(&at, 5, 0) + 4;
    snddrv_block(&at, 6, 0);
    snddrv.tagbytes = at;
    SNDDRV_wr32(snddrv.tagbuf + 8, at);
    snddrv_dma.data = EEMAP_cached(snddrv.tagbuf);
    snddrv_dma.size = static_cast<int32_t>(at);
    snddrv_dma.mode = 0;
}

int32_t SNDDRV_rpc(int32_t function, const void *data, int32_t size) {
    if (size < 0 || size > SNDDRV_SENDAREA) return -1;
    if (size) std::memcpy(snddrv_sendarea, data, static_cast<size_t>(size));
    // Calls are synchronous here, so the previous one has always finished.
    const int32_t mode = function == 2 ? 1 : 0;
    return sceSifCallRpc(&snddrv_client, static_cast<uint32_t>(function), mode, snddrv_sendarea, size, nullptr, 0,
                         nullptr, nullptr);
}

void SNDDRV_iopinterrupt(void *packet, void *) {
    const uint8_t *p = static_cast<const uint8_t *>(packet);
    if (!p) return;
    const uint32_t value = SNDDRV_rd32(p + 12);
    switch (SNDDRV_rd32(p + 16)) {
    case 0:
        snddrv.dest = value;
        if (snddrv.sema > 0) iSignalSema(snddrv.sema);
        break;
    case 2: SNDDRVI_dmcompleterequest(value); break;
    default: break;
    }
}

void SNDDRV_frame() {
    SNDI_mutexlock();
    if (sndgs.preframe) sndgs.preframe();
    SNDSYSI_timerservice(94);
    SNDDRV_updatevoices();
    const bool savefast = snddrv.fastbytes && snddrv.fastsave && sndgs.opts.set.fastmem;
    if (savefast) std::memcpy(snddrv.fastsave, sndgs.opts.set.fastmem, snddrv.fastbytes);
    MIX_audio(snddrv.planes, snddrv.framesize);
    SNDPKTPLAYI_flushcallbackdata();
    if (snddrv.dtsframe) {
        if (snddrv.capture && sndgs.dtsencode) sndgs.dtsencode(snddrv.dtsinput, snddrv.dtsframe, snddrv.dtsscratch);
    } else if (snddrv.mono)
        std::memcpy(snddrv.planes[1], snddrv.planes[0], static_cast<size_t>(snddrv.framesize) * 2);
    if (savefast) std::memcpy(sndgs.opts.set.fastmem, snddrv.fastsave, snddrv.fastbytes);
    SNDDRV_wr32(snddrv.headstamp, sndgs.frames);
    SNDDRV_wr32(snddrv.tailstamp, sndgs.frames);
    FlushCache(0);
    snddrv_dma.addr = snddrv.dest;
    const int32_t was = DIntr();
    sceSifSetDma(&snddrv_dma, 1);
    if (was) EIntr();
    if (sndgs.postframe) sndgs.postframe();
    SNDI_mutexunlock();
}

int32_t SNDPLATFORM_init() {
    snddrv_record("SNDPLATFORM_init");
    SNDSETTINGS &set = sndgs.opts.set;

    SNDSYS_entercritical();
    snddrv.framesize = snddrv_framesize(set.mixrate);
    // The status area and the tag buffer must lie in main memory the
    // driver reaches, so they come from the library's block.
    snddrv_wireblock = SNDMEMI_allocz(SNDDRV_STATUSBYTES + SNDDRV_TAGBUFBYTES + 64);
    if (snddrv_wireblock) {
        uint8_t *wire = static_cast<uint8_t *>(snddrv_wireblock);
        snddrv.status = wire;
        snddrv.zeros = wire + SNDDRV_STATUSBYTES + SNDDRV_TAGBUFBYTES;
        snddrv.tagbuf = static_cast<uint8_t *>(EEMAP_uncached(wire + SNDDRV_STATUSBYTES));
        SNDDRV_resettagbuf();
        for (int32_t b = 0; b < 6; b++) snddrv.voiceblock[SNDVB_DRYMASK + b] = 0xFF;
        std::memset(snddrv.speaker, 0, sizeof snddrv.speaker);
        for (int32_t v = 0; v < 48; v++) SNDDRV_wr32(snddrv.status + SNDDRV_STATUS_HW + 4 * v, 0);
        for (int32_t i = 0; i < 16; i++) SNDDRV_wr32(snddrv.status + SNDDRV_STATUS_IOP + 4 * i, 0xFFFFFFFFu);
    }
    // DTS output with a linked encoder: its memory, its scratch in the fast
    // memory when that holds it (else behind the work memory in one block),
    // and the capture buffers it reads.  Without an encoder the bursts stay
    // silent.
    bool encoder = (set.format & SNDFORMAT_DTS) && sndgs.dtsquerymemsize && sndgs.dtsinit && sndgs.dtsencode;
    if (snddrv_wireblock && encoder) {
        const int32_t mode = set.channels == 5 ? DTS_MODE_FIVE : DTS_MODE_FOUR;
        int32_t work = 0, scratch = 0;
        if (sndgs.dtsquerymemsize(mode, set.dtsparam, &work, &scratch) < 0 || work < 0 || scratch < 0) encoder = false;
        if (encoder) {
            const bool fast = set.fastmem && scratch > 0 && static_cast<uint32_t>(scratch) <= set.fastmemsize;
            snddrv.dtswork = SNDMEMI_allocz(static_cast<uint32_t>(work + (fast ? 0 : scratch)) + 16);
            if (snddrv.dtswork) {
                snddrv.dtsscratch = fast ? set.fastmem : static_cast<uint8_t *>(snddrv.dtswork) + work;
                if (fast && static_cast<uint32_t>(scratch) > snddrv.fastbytes)
                    snddrv.fastbytes = static_cast<uint32_t>(scratch);
                if (sndgs.dtsinit(mode, set.dtsparam, snddrv.dtswork) < 0) {
                    SNDMEMI_free(snddrv.dtswork);
                    snddrv.dtswork = snddrv.dtsscratch = nullptr;
                    encoder = false;
                }
            }
        }
    }
    if (snddrv_wireblock && encoder && snddrv.dtswork) {
        const uint32_t bytes = static_cast<uint32_t>(set.channels + (set.lfe ? 1 : 0)) * SNDDRV_CAPTUREBYTES + 64;
        snddrv.captureblock = SNDMEMI_allocz(bytes);
        if (snddrv.captureblock) {
            const uintptr_t a = reinterpret_cast<uintptr_t>(snddrv.captureblock);
            snddrv.capture = reinterpret_cast<uint8_t *>((a + 63) & ~static_cast<uintptr_t>(63));
            // The driver fills one buffer per speaker; the encoder takes its
            // channels in its own order.
            static const uint16_t four[6] = {0xC00, 0, 0x800, 0x400, 0, 0};
            static const uint16_t five[6] = {0, 0x1000, 0x400, 0xC00, 0x800, 0x1400};
            const uint16_t *at = set.channels == 5 ? five : four;
            const int32_t inputs = set.channels == 5 ? 6 : 4;
            for (int32_t i = 0; i < 6; i++)
                snddrv.dtsinput[i] = i < inputs ? reinterpret_cast<const int16_t *>(snddrv.capture + at[i]) : nullptr;
        }
    }
    const bool memory = snddrv_wireblock && (!encoder || snddrv.capture);
    if (memory) {
        SNDPLATFORM_fxoutputbalance(0, 8);
        snddrv.voiceblock[SNDVB_DRIVERBYTE] = set.driverbyte;
    }
    SNDSYS_leavecritical();
    if (!memory) {
        std::fprintf(stderr, "sound: no memory for the driver link\n");
        return -1;
    }

    snddrv.sema = CreateSema(0, 1);
    if (snddrv.sema <= 0) return -1;
    if (!snddrv.onceinited) {
        sceSifInitRpc(0);
        sceSifInitIopHeap();
        if (set.loadmodules) {
            if (snddrv_loadmodule("libsd.irx", "host0:/usr/local/sce/iop/modules/libsd.irx") < 0 ||
                snddrv_loadmodule("snddrv.irx", "host0:snddrv.irx") < 0) {
                std::fprintf(stderr, "sound: the driver modules cannot be loaded\n");
                return -1;
            }
        }
    }
    SNDDRVI_memreset();
    snddrv.iopxfer = sceSifAllocIopHeap(SNDDRV_XFERBYTES);
    if (!snddrv.iopxfer) {
        std::fprintf(stderr, "sound: no I/O-processor memory for transfers\n");
        return -1;
    }

    static uint8_t stack[SNDDRV_STACK];
    ThreadParam param = {snddrv_thread, stack, SNDDRV_STACK, nullptr, SNDDRV_PRIORITY};
    snddrv.stopping = 0;
    snddrv.thread = CreateThread(&param);
    if (snddrv.thread <= 0) return -1;
    StartThread(snddrv.thread, nullptr);
    ChangeThreadPriority(0, 100);

    SNDDRV_setfx(8);
    if (snddrv_usesmixer()) {
        const MIXCONFIG mc = {set.mixrate, set.mixvoices,
                              static_cast<uint8_t>(set.channels + (set.lfe ? 1 : 0)), 0, 0, SNDDRV_mixvoicefree};
        // Without its memory the mixer stays silent and its voices never start.
        if (MIX_create(&mc) < 0) std::fprintf(stderr, "sound: no memory for the software mixer\n");
    }
    // The mixer's effect goes on once the mixer exists (creating it clears
    // the wet bus).
    SNDDRV_setfx(4);
    // The frame borrows the fast memory from the game: what the mixer and the
    // encoder use of it is saved before the frame and put back after.
    if (MIX_fastbytes() > snddrv.fastbytes) snddrv.fastbytes = MIX_fastbytes();
    if (snddrv.fastbytes && !snddrv.fastsave) {
        snddrv.fastsave = SNDMEMI_allocz(snddrv.fastbytes + 16);
        if (!snddrv.fastsave) snddrv.fastbytes = 0;  // nothing to keep it in: the frame then uses none
    }

    if (!snddrv.onceinited) {
        const int32_t was = DIntr();
        sceSifSetCmdBuffer(snddrv_cmdbuffer, 16);
        sceSifAddCmdHandler(1, SNDDRV_iopinterrupt, nullptr);
        if (was) EIntr();
        snddrv_record("sceSifAddCmdHandler 1");
        snddrv_record("sceSifBindRpc");
        if (snddrv_bind() < 0) return -1;
    }
    snddrv_sendinit();
    snddrv.running = 1;
    snddrv.onceinited = 1;
    return 0;
}

int32_t SNDPLATFORM_restore() {
    snddrv_record("SNDPLATFORM_restore");
    while (sndgs.nesting.load() > 0 && SNDI_mutexheld()) SNDSYS_leavecritical();
    if (snddrv.running) {
        // Ten ticks of the server; a second of time, or a clock with
        // nothing due, if the driver has gone quiet, so that a stopped
        // driver never holds the shut-down.
        const uint32_t from = sndgs.ticks;
        const uint64_t until = VCLOCK_now() + KERNEL_CPU_HZ;
        for (int32_t spins = 0; sndgs.ticks - from < 10 && VCLOCK_now() < until && spins < 100000; spins++) {
            SNDSYS_service();
            KERNEL_spin();
        }
        SNDDRV_rpc(1, nullptr, 0);
    }
    if (snddrv.thread > 0) {
        snddrv.stopping = 1;
        SignalSema(snddrv.sema);
        if (!(ReferThreadStatus(snddrv.thread, nullptr) & THS_DORMANT)) TerminateThread(snddrv.thread);
        DeleteThread(snddrv.thread);
        snddrv.thread = 0;
    }
    if (snddrv.sema > 0) DeleteSema(snddrv.sema);
    snddrv.sema = 0;
    SNDDRVI_dmflush();
    if (snddrv.iopxfer) sceSifFreeIopHeap(snddrv.iopxfer);
    snddrv.iopxfer = 0;
    if (snddrv.wetbuffer) MIX_setwetbuffer(nullptr);
    snddrv.wetbuffer = nullptr;
    snddrv.running = 0;
    SNDSYS_entercritical();
    if (snddrv_usesmixer()) MIX_destroy();
    snddrv_freewire();
    SNDSYS_leavecritical();
    return 0;
}

const uint8_t *SNDDRVI_sendarea() { return snddrv_sendarea; }

// The server runs from the driver thread on this platform.
void iSNDserve() {}
