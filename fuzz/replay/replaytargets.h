// The fuzz targets one replay program holds: each target's entry points are
// renamed after it when built for the replay (see the fuzz folder's build).
#pragma once

#include <cstddef>
#include <cstdint>

struct REPLAYTARGET {
    const char *name;
    int (*testOneInput)(const uint8_t *data, size_t size);
    int (*initialize)(int *argc, char ***argv);  // null when the target has none
};

extern const REPLAYTARGET gReplayTargets[];
extern const int gReplayTargetCount;
