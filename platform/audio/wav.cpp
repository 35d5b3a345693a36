// The WAV sink: 16-bit PCM, the header rewritten after every write.
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/audio/sink.h"

namespace {

struct WavSink : AUDIOSINK {
    FILE *file;
    uint32_t bytes;  // sample bytes written
};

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
    const uint32_t align = static_cast<uint32_t>(s->channels) * 2u;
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
    std::fseek(s->file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, s->file);
    std::fseek(s->file, 0, SEEK_END);
}

void writeWav(AUDIOSINK *sink, const int16_t *frames, int32_t count) {
    WavSink *s = static_cast<WavSink *>(sink);
    const uint32_t n = static_cast<uint32_t>(count) * static_cast<uint32_t>(s->channels);
    if (s->bytes > 0x7FFFFFFFu - n * 2u) return;  // the format's 32-bit sizes are full
    uint8_t buf[4096];
    uint32_t used = 0;
    for (uint32_t i = 0; i < n; i++) {
        put16(buf + used, static_cast<uint16_t>(frames[i]));
        used += 2;
        if (used == sizeof buf || i + 1 == n) {
            std::fwrite(buf, 1, used, s->file);
            used = 0;
        }
    }
    s->bytes += n * 2u;
    header(s);
    std::fflush(s->file);
}

void closeWav(AUDIOSINK *sink) {
    WavSink *s = static_cast<WavSink *>(sink);
    std::fclose(s->file);
    delete s;
}

}  // namespace

AUDIOSINK *AUDIO_openwav(const char *path, int32_t rate, int32_t channels) {
    if (!path || rate <= 0 || channels <= 0 || channels > 8) return nullptr;
    FILE *f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "audio: cannot write %s; the run goes on silent\n", path);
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
    header(s);
    return s;
}
