// Helpers shared by the statistics' sources.
#pragma once
#include <cstdint>
#include <cstring>

#include "cmn/src/ai/stats/stats.h"

enum { STATS_SUBSNOTRECORDED = 99 };

// The side's player with that index in team (the last one wins), else null.
PLAYER *STATS_playerOf(int32_t team, int32_t playerIndex);
// His statistics record, else null.
STATSPLAYER *STATS_recordOf(int32_t team, int32_t playerIndex);
// Copies a position turned to the first half's orientation.
void STATS_placeAt(int32_t *out, const int32_t *position);
int32_t STATS_playMode();

// The next entry of a list of N holding count entries: a full list drops
// its oldest entry first.  The entry is cleared.
template <typename T, int N>
T *STATS_append(T (&list)[N], int32_t &count) {
    if (count >= N) {
        std::memmove(&list[0], &list[1], sizeof(T) * (N - 1));
        count = N - 1;
    }
    T *e = &list[count++];
    std::memset(static_cast<void *>(e), 0, sizeof(T));
    return e;
}
