// mkaudtune <file> [LEVEL=value ...]: writes the audio tuning file of the
// compiled-in tuning values, in the text the game's tuning saver writes;
// each LEVEL=value names a crowd level (0..255) of a data set's own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/audio/auddbg.h"

namespace {

char text[8192];

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file> [LEVEL=value ...]\n", argv[0]);
        return 2;
    }
    AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
    for (int32_t a = 2; a < argc; ++a) {
        const char *eq = std::strchr(argv[a], '=');
        int32_t found = -1;
        for (int32_t i = 0; eq && i < AUDTN_CROWDLEVELS; ++i)
            if (std::strlen(gCrowdLevelsTable[i]) == static_cast<size_t>(eq - argv[a]) &&
                std::strncmp(gCrowdLevelsTable[i], argv[a], static_cast<size_t>(eq - argv[a])) == 0)
                found = i;
        char *end = nullptr;
        const long v = eq ? std::strtol(eq + 1, &end, 10) : -1;
        if (found < 0 || !end || *end || v < 0 || v > 255) {
            std::fprintf(stderr, "mkaudtune: not a crowd level: %s\n", argv[a]);
            return 2;
        }
        AiAUDIOTN_tuningSfxTbl.crowdLevels[found] = static_cast<uint8_t>(v);
    }
    const int32_t length = AUDDBG_formatINIFile(text, sizeof text);
    FILE *f = length >= 0 ? std::fopen(argv[1], "wb") : nullptr;
    bool ok = f && std::fwrite(text, 1, static_cast<size_t>(length), f) == static_cast<size_t>(length);
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "mkaudtune: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
