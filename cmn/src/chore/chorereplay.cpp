// Reading the replay contexts file.
#include "cmn/src/chore/chorereplay.h"

#include <cstdio>
#include <cstring>

// Turns a raw image of the replay file into the tables in gReplayData. The setter clears them
// before it checks the image, so a refused image cannot leave an earlier load's rows in place.
// Neither function touches context or active.
AUTOREPLAY_DATA gReplayData;

namespace {
// Builds the value byte by byte, so neither the alignment of p nor the host's byte order matters:
// 2C 01 00 00 gives 300.
uint32_t word(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

void AUTOREPLAY_clearData() {
    std::memset(gReplayData.lists, 0, sizeof gReplayData.lists);
    std::memset(gReplayData.cameras, 0, sizeof gReplayData.cameras);
    gReplayData.row = 0;
}

int32_t AUTOREPLAY_setImage(const void *image, int32_t bytes) {
    AUTOREPLAY_clearData();
    if (!image || bytes < AUTOREPLAY_FILEBYTES) {
        std::fprintf(stderr, "replays.bin: %d bytes, %d expected; replays play no rows\n", image ? static_cast<int>(bytes) : 0,
                     static_cast<int>(AUTOREPLAY_FILEBYTES));
        return 0;
    }
    const uint8_t *p = static_cast<const uint8_t *>(image);
    for (int32_t list = 0; list < AUTOREPLAY_CONTEXTS; ++list) {
        for (int32_t row = 0; row < AUTOREPLAY_ROWS; ++row) {
            // List 1, row 2 starts at 4 + 600 + 24 = byte 628.
            const uint8_t *r = p + AUTOREPLAY_LISTSOFFSET + list * AUTOREPLAY_LISTBYTES + row * AUTOREPLAY_ROWBYTES;
            gReplayData.lists[list][row] = {word(r), static_cast<int32_t>(word(r + 4)), static_cast<int32_t>(word(r + 8))};
        }
    }
    std::memcpy(gReplayData.cameras, p + AUTOREPLAY_CAMERASOFFSET, sizeof gReplayData.cameras);
    // The last byte is overwritten whatever the file holds, so a name keeps at most 63 characters.
    for (char *name : gReplayData.cameras) name[AUTOREPLAY_CAMERABYTES - 1] = 0;
    return 1;
}
