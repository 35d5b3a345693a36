// The sinks' common record (private to platform/audio).
#pragma once
#include <cstdint>

struct AUDIOSINK {
    int32_t rate, channels;
    void (*write)(AUDIOSINK *sink, const int16_t *frames, int32_t count);
    void (*close)(AUDIOSINK *sink);
    int32_t (*queued)(const AUDIOSINK *sink);
};
