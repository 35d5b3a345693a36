// The SDL2 sink: the device's callback, on SDL's own host thread, only reads
// a short FIFO of frames; it makes no kernel call.
#include "platform/audio/audio.h"
#include "platform/audio/sink.h"

#ifdef QURO_HAVE_SDL2
#include <SDL2/SDL.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// 4096 frames, about 85 ms at 48 kHz.
constexpr int32_t FIFO_FRAMES = 8 * 512;  // eight mixer frames at 48 kHz

// lock guards fifo, head and count, which the writer and SDL's thread share. head is the oldest
// frame, and the next free place is (head + count) % FIFO_FRAMES.
struct SdlSink : AUDIOSINK {
    SDL_AudioDeviceID device;
    std::mutex lock;
    std::vector<int16_t> fifo;  // FIFO_FRAMES frames, a ring
    int32_t head, count;        // in frames
};

void callback(void *user, Uint8 *stream, int len) {
    SdlSink *s = static_cast<SdlSink *>(user);
    int16_t *out = reinterpret_cast<int16_t *>(stream);
    // len is in bytes: 2048 bytes of stereo are 2048 / (2 * 2) = 512 frames.
    const int32_t want = len / (2 * s->channels);
    std::lock_guard<std::mutex> g(s->lock);
    int32_t i = 0;
    for (; i < want && s->count > 0; i++) {
        std::memcpy(out + i * s->channels, &s->fifo[static_cast<size_t>(s->head * s->channels)],
                    static_cast<size_t>(s->channels) * 2u);
        s->head = (s->head + 1) % FIFO_FRAMES;
        s->count--;
    }
    // The whole buffer has to be filled. With 300 frames queued and 512 wanted, the last 212
    // become silence.
    std::memset(out + i * s->channels, 0, static_cast<size_t>((want - i) * s->channels) * 2u);
}

void writeSdl(AUDIOSINK *sink, const int16_t *frames, int32_t count) {
    SdlSink *s = static_cast<SdlSink *>(sink);
    std::lock_guard<std::mutex> g(s->lock);
    // Does not wait for room: with 4000 frames queued, 96 of 512 new ones are stored and the rest
    // dropped.
    for (int32_t i = 0; i < count && s->count < FIFO_FRAMES; i++) {
        const int32_t at = (s->head + s->count) % FIFO_FRAMES;
        std::memcpy(&s->fifo[static_cast<size_t>(at * s->channels)], frames + i * s->channels,
                    static_cast<size_t>(s->channels) * 2u);
        s->count++;
    }
}

int32_t queuedSdl(const AUDIOSINK *sink) {
    // Locking changes the mutex, hence the cast from const.
    SdlSink *s = const_cast<SdlSink *>(static_cast<const SdlSink *>(sink));
    std::lock_guard<std::mutex> g(s->lock);
    return s->count;
}

void closeSdl(AUDIOSINK *sink) {
    SdlSink *s = static_cast<SdlSink *>(sink);
    // Closing comes first, because the callback uses s until the device is closed.
    SDL_CloseAudioDevice(s->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete s;
}

}  // namespace

AUDIOSINK *AUDIO_opensdl(int32_t rate, int32_t channels) {
    if (rate <= 0 || channels <= 0 || channels > 8) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SdlSink *s = new SdlSink();
    s->rate = rate;
    s->channels = channels;
    s->write = writeSdl;
    s->close = closeSdl;
    s->queued = queuedSdl;
    s->fifo.assign(static_cast<size_t>(FIFO_FRAMES * channels), 0);
    // The ring has to be ready before the device starts, as the callback reads it at once.
    s->head = s->count = 0;
    SDL_AudioSpec want = {}, have = {};
    want.freq = rate;
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 512;
    want.callback = callback;
    want.userdata = s;
    // Allowing no changes makes SDL convert to the device's own format, so the callback can rely
    // on the requested one and have is not read.
    s->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s->device == 0) {
        delete s;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(s->device, 0);
    return s;
}

#else

// Without SDL2 the null result sends AUDIO_opendefault on to its other sinks.
AUDIOSINK *AUDIO_opensdl(int32_t, int32_t) { return nullptr; }

#endif
