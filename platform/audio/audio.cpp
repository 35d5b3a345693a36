#include "platform/audio/audio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/sink.h"
#include "platform/kernel/kernel.h"

namespace {

struct NullSink : AUDIOSINK {};

bool interactive() {
    const char *unpaced = std::getenv("QURO_UNPACED");
    return VCLOCK_mode() == VCLOCK_HOST && !(unpaced && std::strcmp(unpaced, "0") != 0);
}

}  // namespace

AUDIOSINK *AUDIO_opennull(int32_t rate, int32_t channels) {
    NullSink *s = new NullSink();
    s->rate = rate;
    s->channels = channels;
    s->write = [](AUDIOSINK *, const int16_t *, int32_t) {};
    s->close = [](AUDIOSINK *sink) { delete static_cast<NullSink *>(sink); };
    s->queued = nullptr;
    return s;
}

AUDIOSINK *AUDIO_opendefault(int32_t rate, int32_t channels) {
    if (interactive()) {
        if (AUDIOSINK *s = AUDIO_opensdl(rate, channels)) return s;
        std::fprintf(stderr, "audio: no audio device; sound goes to QURO_WAV when it names a file\n");
    }
    const char *path = std::getenv("QURO_WAV");
    if (path && *path) {
        if (AUDIOSINK *s = AUDIO_openwav(path, rate, channels)) return s;
    }
    return AUDIO_opennull(rate, channels);
}

void AUDIO_write(AUDIOSINK *sink, const int16_t *frames, int32_t count) {
    if (sink && frames && count > 0) sink->write(sink, frames, count);
}

void AUDIO_close(AUDIOSINK *sink) {
    if (sink) sink->close(sink);
}

int32_t AUDIO_channels(const AUDIOSINK *sink) { return sink ? sink->channels : 0; }
int32_t AUDIO_rate(const AUDIOSINK *sink) { return sink ? sink->rate : 0; }
int32_t AUDIO_queued(const AUDIOSINK *sink) { return sink && sink->queued ? sink->queued(sink) : 0; }
