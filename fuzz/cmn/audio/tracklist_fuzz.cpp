// The music's track list over any text: every song read has a path inside
// the music folder that neither climbs out nor names a drive or root, and the
// playlist never passes its room.
#include <cstdint>
#include <cstring>

#include "cmn/src/audio/audmsc.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    FuzzBytes text(data, data + size);
    AUDMSC_clear();
    AUDMSC_parseTracks(reinterpret_cast<const char *>(text.data()), static_cast<int32_t>(size), "ENGLAND");
    FUZZ_check(AUDMSC_getSongCount() <= 23, "more songs than the playlist holds");
    for (int32_t i = 0; i < AUDMSC_getSongCount(); ++i) {
        const AUDMSCSONG *s = AUDMSC_getSongByIndex(i);
        FUZZ_check(std::memchr(s->path, 0, sizeof s->path) != nullptr, "an unterminated path");
        FUZZ_check(std::strncmp(s->path, "data\\audio\\music\\", 17) == 0, "a path outside the music folder");
        FUZZ_check(!std::strstr(s->path, "..") && !std::strchr(s->path, ':'), "a path that climbs or names a drive");
    }
    return 0;
}
