// mkaudtune <file>: writes the audio tuning file of the compiled-in tuning
// values, in the text the game's tuning saver writes.
#include <cstdint>
#include <cstdio>

#include "cmn/src/audio/auddbg.h"

namespace {

char text[8192];

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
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
