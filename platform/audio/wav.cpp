// The WAV sink: 16-bit PCM, the header rewritten after every write.  A
// write that fails is told once and ends the file's sound (the run is then
// a failed one: KERNEL_outputfailed).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/sink.h"
#include "platform/kernel/kernel.h"

namespace {

// The object behind the pointer AUDIO_openwav returns; writeWav and closeWav cast back to it, so
// they must be given no other sink.
struct WavSink : AUDIOSINK {
    FILE *file;
    uint32_t bytes;  // sample bytes written
    std::string path;
    bool failed;  // a write failed: nothing more is written
};

// Notes the outcome of a write; false once any has failed.
bool written(WavSink *s, bool ok) {
    if (!ok && !s->failed) {
        s->failed = true;
        // Saved before the call below, which could change errno before the message is printed.
        const int error = errno;
        if (KERNEL_outputfailed(s->path.c_str()))
            std::fprintf(stderr, "audio: cannot write %s (%s): no more sound written\n", s->path.c_str(),
                         std::strerror(error));
    }
    return !s->failed;
}

void put16(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t *p, uint32_t v) {
    put16(p, v & 0xFFFFu);
    put16(p + 2, v >> 16);
}

void header(WavSink *s) {
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // Bytes per frame: for stereo at 48000 Hz this is 4, and the byte rate below becomes 192000.
    const uint32_t align = static_cast<uint32_t>(s->channels) * 2u;
    // This size leaves out the file's first 8 bytes, so it is the other 36 of the header plus the
    // samples.
    put32(h + 4, 36u + s->bytes);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, static_cast<uint32_t>(s->channels));
    put32(h + 24, static_cast<uint32_t>(s->rate));
    put32(h + 28, static_cast<uint32_t>(s->rate) * align);
    put16(h + 32, align);
    put16(h + 34, 16);
    h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
    put32(h + 40, s->bytes);
    // Going back to the end makes the next samples follow the last ones instead of overwriting
    // them.
    written(s, std::fseek(s->file, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, s->file) == sizeof h &&
                   std::fseek(s->file, 0, SEEK_END) == 0);
}

void writeWav(AUDIOSINK *sink, const int16_t *frames, int32_t count) {
    WavSink *s = static_cast<WavSink *>(sink);
    const uint32_t n = static_cast<uint32_t>(count) * static_cast<uint32_t>(s->channels);
    if (s->failed || s->bytes > 0x7FFFFFFFu - n * 2u) return;  // the format's 32-bit sizes are full
    uint8_t buf[4096];
    uint32_t used = 0;
    for (uint32_t i = 0; i < n; i++) {
        put16(buf + used, static_cast<uint16_t>(frames[i]));
        used += 2;
        // The buffer holds 2048 samples, so 5000 samples go out as 4096, 4096 and 1808 bytes.
        if (used == sizeof buf || i + 1 == n) {
            if (!written(s, std::fwrite(buf, 1, used, s->file) == used)) return;
            used = 0;
        }
    }
    // Counted once the whole block is written, and before header, which stores the new total.
    s->bytes += n * 2u;
    header(s);
    if (!s->failed) written(s, std::fflush(s->file) == 0);
}

void closeWav(AUDIOSINK *sink) {
    WavSink *s = static_cast<WavSink *>(sink);
    const bool flushed = s->failed || std::fflush(s->file) == 0;
    // fclose stands left of the && so that it runs even after a failed flush; written still needs
    // s, so the delete comes last.
    written(s, std::fclose(s->file) == 0 && flushed);
    delete s;
}

}  // namespace

AUDIOSINK *AUDIO_openwav(const char *path, int32_t rate, int32_t channels) {
    if (!path || rate <= 0 || channels <= 0 || channels > 8) return nullptr;
    FILE *f = std::fopen(path, "wb");
    if (!f) {
        if (KERNEL_outputfailed(path)) std::fprintf(stderr, "audio: cannot write %s; the run goes on silent\n", path);
        return nullptr;
    }
    WavSink *s = new WavSink();
    s->rate = rate;
    s->channels = channels;
    s->write = writeWav;
    s->close = closeWav;
    s->queued = nullptr;
    s->file = f;
    s->bytes = 0;
    s->path = path;
    s->failed = false;
    // Writes a header for no samples and leaves the position at byte 44, where they begin. If it
    // fails, the sink is still returned, ignores writes and has to be closed.
    header(s);
    return s;
}
