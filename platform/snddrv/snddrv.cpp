// The sound driver module: remote calls, transfers into sound RAM and the
// frame event that plays the main processor's tag buffers.
#include "platform/snddrv/snddrv.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "platform/snddrv/mix.h"

namespace {

// The sound processor's memory lies outside the console's main memory, as
// on the console (in the program's image it took 2 MB of the main
// processor's heap).  Zeroed, as the image's was.
uint8_t *spuram() {
    static uint8_t *const bytes = static_cast<uint8_t *>(std::calloc(SNDDRV_SPURAM_SIZE, 1));
    return bytes;
}

struct Driver {
    int32_t loaded;
    uint32_t landing;  // arena address of the tag-buffer landing area
    int32_t running;
    int32_t event;     // pending frame event id, 0 when none
    uint64_t base;     // virtual time of frame 0
    uint64_t frame;    // frames since base
    uint32_t frames;   // frames generated since the module started
    uint32_t status;   // main-memory address of the status area
    MIXSTATE mix;
    AUDIOSINK *sink;
    int32_t fxtype, fxlength;
    uint8_t fx[2048];
};
Driver drv;
SNDDRVSINKFN opener;
int32_t warnings;

// Messages about what the main processor sent; a flood is cut short.
void warn(const char *fmt, ...) {
    if (warnings > 32) return;
    if (++warnings > 32) {
        std::fputs("snddrv: further messages suppressed\n", stderr);
        return;
    }
    std::va_list ap;
    va_start(ap, fmt);
    std::fputs("snddrv: ", stderr);
    std::vfprintf(stderr, fmt, ap);
    std::fputc('\n', stderr);
    va_end(ap);
}

uint32_t rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// SIF user command 1 to the main processor: value at +12, type at +16.
void postToEe(uint32_t type, uint32_t value) {
    uint8_t packet[20] = {};
    std::memcpy(packet + 12, &value, 4);
    std::memcpy(packet + 16, &type, 4);
    IOP_sendcmd(1, packet, sizeof packet);
}

// Checks the tag buffer in the landing area and plays its blocks; a buffer
// that was not sent since the last frame (its header cleared) gives a frame
// of silence with the voices going on.
void takeTagBuffer() {
    uint8_t *buf = IOP_mem(drv.landing, SNDDRV_TAGBUF_SIZE);
    const uint32_t total = rd32(buf + 8);
    MIX_beginframe(&drv.mix);
    if (total == 0) return;
    const uint32_t F = static_cast<uint32_t>(drv.mix.frame);
    const uint8_t *voices = nullptr, *pcm = nullptr, *burst = nullptr;
    uint32_t pcmBytes = 0, tail = 0;
    bool ended = false, tailSeen = false;
    const char *fault = nullptr;
    if (rd32(buf) != 0 || total > static_cast<uint32_t>(SNDDRV_TAGBUF_SIZE) || total < 48) {
        fault = "bad header";
    } else if (rd32(buf + 16) != 3 || rd32(buf + 20) < MIX_VOICEBLOCK || 24 + rd32(buf + 20) > total) {
        fault = "bad voice block";
    } else {
        voices = buf + 24;
        uint32_t at = 24 + rd32(buf + 20);  // the length includes the padding
        while (!fault && !ended) {
            if (at + 16 > total) {
                fault = "blocks run past the buffer's length";
                break;
            }
            const uint32_t tag = rd32(buf + at);
            uint32_t size = 16;
            switch (tag) {
            case 1:
                pcmBytes = rd16(buf + at + 4);
                if (pcmBytes != static_cast<uint32_t>(drv.mix.planes) * F * 2u) fault = "bad pcm length";
                pcm = buf + at + 16;
                size += pcmBytes;
                break;
            case 2: size += F * 4u; break;
            case 4:
                burst = buf + at + 16;
                size += 2048;
                break;
            case 5:
                tail = rd32(buf + at + 4);
                tailSeen = true;
                break;
            case 6: ended = true; break;
            default: fault = "unknown block"; break;
            }
            if (!fault && at + size > total) fault = "blocks run past the buffer's length";
            at += size;
        }
        if (!fault && at != total) fault = "length does not match its blocks";
        if (!fault && (!tailSeen || tail != rd32(buf + 4))) fault = "incomplete (stamps differ)";
    }
    std::memset(buf, 0, 16);
    if (fault) {
        warn("tag buffer skipped: %s", fault);
        return;
    }
    MIX_applyvoiceblock(&drv.mix, voices);
    if (pcm) MIX_addpcm(&drv.mix, pcm);
    drv.mix.burst = burst;
}

void writeStatus() {
    uint8_t *st = static_cast<uint8_t *>(EEMAP_ptr(drv.status));
    for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
        const uint32_t word = MIX_hwstatus(&drv.mix, v);
        std::memcpy(st + 16 + 4 * v, &word, 4);
    }
    for (int32_t i = 0; i < SNDDRV_IOPVOICES; i++) {
        const int32_t word = MIX_iopstatus(&drv.mix, i);
        std::memcpy(st + 208 + 4 * i, &word, 4);
    }
}

void frameEvent(void *) {
    drv.event = 0;
    if (!drv.running) return;
    takeTagBuffer();
    MIX_render(&drv.mix, drv.sink);
    writeStatus();
    drv.frames++;
    drv.frame++;
    drv.event = VCLOCK_schedule(drv.base + drv.frame * SNDDRV_FRAME_CYCLES, frameEvent, nullptr);
    postToEe(0, drv.landing);
}

void stopFrames() {
    if (drv.event) VCLOCK_cancel(drv.event);
    drv.event = 0;
    drv.running = 0;
    if (drv.sink) AUDIO_close(drv.sink);
    drv.sink = nullptr;
}

int32_t init(const uint8_t *b, int32_t size) {
    if (size < 20) {
        warn("initialisation block of %d bytes refused", static_cast<int>(size));
        return -1;
    }
    SPUMIXCONFIG c = {};
    const uint32_t version = rd32(b), status = rd32(b + 4), capture = rd32(b + 8);
    c.rate = rd16(b + 12);
    c.ioprate = rd16(b + 14);
    c.channels = b[16];
    c.lfe = b[17];
    c.iopvoices = b[18];
    c.dts = capture != 0;
    const int32_t captureBytes = (c.channels + (c.lfe ? 1 : 0)) * 1024;
    const char *fault = nullptr;
    if (version != SNDDRV_VERSION) fault = "unknown version";
    else if (c.rate != 24000 && c.rate != 36000 && c.rate != 48000) fault = "bad mixer rate";
    else if (c.ioprate == 0) fault = "bad voice rate";
    else if (c.channels != 1 && c.channels != 2 && c.channels != 4 && c.channels != 5) fault = "bad channel count";
    else if (c.lfe > 1 || c.iopvoices > SNDDRV_IOPVOICES) fault = "bad lfe or voice count";
    else if (!EEMAP_isMapped(status, SNDDRV_STATUS_SIZE)) fault = "status area outside main memory";
    else if (c.dts && (c.channels < 4 || !EEMAP_isMapped(capture, static_cast<uint32_t>(captureBytes))))
        fault = "capture buffers outside main memory";
    if (fault) {
        warn("initialisation refused: %s", fault);
        return -1;
    }
    stopFrames();
    c.capture = capture;
    c.spuram = spuram();
    MIX_init(&drv.mix, &c);
    MIX_setiopfx(&drv.mix, drv.fxtype >= 0 ? drv.fx : nullptr, drv.fxlength);
    drv.status = status;
    drv.sink = opener ? opener(MIX_sinkrate(&drv.mix), MIX_sinkchannels(&drv.mix))
                      : AUDIO_opendefault(MIX_sinkrate(&drv.mix), MIX_sinkchannels(&drv.mix));
    std::memset(IOP_mem(drv.landing, SNDDRV_TAGBUF_SIZE), 0, SNDDRV_TAGBUF_SIZE);
    writeStatus();
    drv.running = 1;
    drv.base = VCLOCK_now();
    drv.frame = 1;
    drv.event = VCLOCK_schedule(drv.base + SNDDRV_FRAME_CYCLES, frameEvent, nullptr);
    // The first request goes out at once (from interrupt context) so the
    // first frame finds a buffer.
    VCLOCK_schedule(drv.base, [](void *) {
        if (drv.running) postToEe(0, drv.landing);
    }, nullptr);
    return 0;
}

// Effect descriptor: its length follows from its type; a type that is
// neither 0 nor 10, or one longer than was sent, is recorded as off.
int32_t setEffect(const uint8_t *b, int32_t size) {
    drv.fxtype = -1;
    drv.fxlength = 0;
    MIX_setiopfx(&drv.mix, nullptr, 0);
    if (size < 8) return 0;  // a head alone: no effect
    int32_t length = -1;
    if (b[2] == 0) {
        length = (b[4] + b[5] + b[6]) * 4 + 8;
    } else if (b[2] == 10) {
        const uint32_t be = static_cast<uint32_t>(b[4]) << 24 | static_cast<uint32_t>(b[5]) << 16 |
                            static_cast<uint32_t>(b[6]) << 8 | b[7];
        length = static_cast<int32_t>(be);
    } else {
        return 0;
    }
    if (length < 8 || length > size || length > static_cast<int32_t>(sizeof drv.fx)) {
        warn("effect descriptor of %d bytes refused", static_cast<int>(length));
        return 0;
    }
    drv.fxtype = b[2];
    drv.fxlength = length;
    std::memcpy(drv.fx, b, static_cast<size_t>(length));
    MIX_setiopfx(&drv.mix, drv.fx, length);
    return 0;
}

int32_t serve(uint32_t function, const void *send, int32_t sendSize, void *, int32_t) {
    const uint8_t *b = static_cast<const uint8_t *>(send);
    if (!b) sendSize = 0;
    switch (function) {
    case 0: return init(b, sendSize);
    case 1: stopFrames(); return 0;
    case 2: return setEffect(b, sendSize);
    default: return -1;
    }
}

// SIF command 0: a piece for sound RAM waits in the processor's memory.  A
// refused piece is not written but still reported done, so the main
// processor's queue never waits for ever.
void transfer(void *packet, void *) {
    const uint8_t *p = static_cast<const uint8_t *>(packet);
    const uint32_t id = rd32(p + 20), source = rd32(p + 24), dest = rd32(p + 28);
    const uint32_t count = rd16(p + 32);
    const uint8_t *from = IOP_mem(source, count);
    if (count > static_cast<uint32_t>(SNDDRV_MAXXFER)) warn("transfer %u of %u bytes refused", id, count);
    else if (!from) warn("transfer %u from 0x%x outside the processor's memory refused", id, source);
    else if (dest < SNDDRV_SPURAM_LOW || dest > SNDDRV_SPURAM_SIZE || count > SNDDRV_SPURAM_SIZE - dest)
        warn("transfer %u to 0x%x (+%u) outside sound RAM refused", id, dest, count);
    else std::memcpy(spuram() + dest, from, count);
    postToEe(2, id);
}

}  // namespace

void SNDDRV_start() {
    if (drv.loaded) return;
    drv = Driver{};
    drv.fxtype = -1;
    drv.loaded = 1;
    warnings = 0;
    drv.landing = sceSifAllocIopHeap(SNDDRV_TAGBUF_SIZE);
    IOP_setcmdhandler(0, transfer, nullptr);
    IOP_addserver(SNDDRV_SERVERID, serve);
}

void SNDDRV_stop() {
    if (!drv.loaded) return;
    stopFrames();
    IOP_removeserver(SNDDRV_SERVERID);
    IOP_setcmdhandler(0, nullptr, nullptr);
    sceSifFreeIopHeap(drv.landing);
    MIX_free(&drv.mix);
    drv.loaded = 0;
}

void SNDDRV_setsinkopener(SNDDRVSINKFN fn) { opener = fn; }
uint8_t *SNDDRV_spuram() { return spuram(); }
uint32_t SNDDRV_landing() { return drv.landing; }
int32_t SNDDRV_running() { return drv.running; }
uint32_t SNDDRV_framecount() { return drv.frames; }
int32_t SNDDRV_fxtype() { return drv.fxtype; }
int32_t SNDDRV_fxlength() { return drv.fxlength; }
