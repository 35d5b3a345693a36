/*
 * Chooses where mixed sound goes and passes calls on to the chosen sink. A sink carries its rate,
 * its channel count and function pointers for write, close and queued, and the AUDIO_ calls go
 * through these without knowing which kind they hold. AUDIO_opendefault tries the device, then a
 * WAV file, then the null sink, so its caller has a sink to write to either way.
 */
#include "platform/audio/audio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

#include "platform/audio/sink.h"
#include "platform/kernel/kernel.h"

namespace {

struct NullSink : AUDIOSINK {};

// QURO_UNPACED set to "0" counts as unset; other values make the run non-interactive.
bool interactive() {
    const char *unpaced = std::getenv("QURO_UNPACED");
    return VCLOCK_mode() == VCLOCK_HOST && !(unpaced && std::strcmp(unpaced, "0") != 0);
}

bool exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Whether the host may have a sound device: a card with a playback device,
// or a sound server's socket.  Without either, asking the audio library for
// a device only fills the error stream with its back ends' complaints.  A
// back end named in SDL_AUDIODRIVER is always tried.
bool mayHaveDevice() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (DIR *d = opendir("/dev/snd")) {
        bool pcm = false;
        while (const dirent *e = readdir(d))
            if (std::strncmp(e->d_name, "pcmC", 4) == 0) pcm = true;
        closedir(d);
        if (pcm) return true;
    }
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const std::string dir(runtime);
        if (exists(dir + "/pulse/native") || exists(dir + "/pipewire-0")) return true;
    }
    return false;
}

}  // namespace

AUDIOSINK *AUDIO_opennull(int32_t rate, int32_t channels) {
    NullSink *s = new NullSink();
    s->rate = rate;
    s->channels = channels;
    s->write = [](AUDIOSINK *, const int16_t *, int32_t) {};
    // Deletes the sink as the type it was created with; the pointer is invalid afterwards.
    s->close = [](AUDIOSINK *sink) { delete static_cast<NullSink *>(sink); };
    // A null queued is allowed: AUDIO_queued then reports 0.
    s->queued = nullptr;
    return s;
}

AUDIOSINK *AUDIO_opendefault(int32_t rate, int32_t channels) {
    if (interactive()) {
        if (!mayHaveDevice())
            std::fprintf(stderr, "audio: no sound card or sound server here; sound goes to QURO_WAV when it names a file\n");
        else if (AUDIOSINK *s = AUDIO_opensdl(rate, channels))
            return s;
        else
            std::fprintf(stderr, "audio: no audio device opens; sound goes to QURO_WAV when it names a file\n");
    }
    const char *path = std::getenv("QURO_WAV");
    if (path && *path) {
        // A WAV file that cannot be opened falls through to the null sink.
        if (AUDIOSINK *s = AUDIO_openwav(path, rate, channels)) return s;
    }
    return AUDIO_opennull(rate, channels);
}

void AUDIO_write(AUDIOSINK *sink, const int16_t *frames, int32_t count) {
    // Null and empty input stops here, so a sink's write sees only a positive count.
    if (sink && frames && count > 0) sink->write(sink, frames, count);
}

void AUDIO_close(AUDIOSINK *sink) {
    if (sink) sink->close(sink);
}

int32_t AUDIO_channels(const AUDIOSINK *sink) { return sink ? sink->channels : 0; }
int32_t AUDIO_rate(const AUDIOSINK *sink) { return sink ? sink->rate : 0; }
int32_t AUDIO_queued(const AUDIOSINK *sink) { return sink && sink->queued ? sink->queued(sink) : 0; }
