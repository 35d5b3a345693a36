// The world-view record: what the renderer draws of the match.
//
// PLACEHOLDER: stands in for the world view until rendering is built.  It
// holds only the fields the stage file groups read to name the stadium's
// archives; the renderer fills them at match entry.
#pragma once
#include <cstdint>

enum { WV_PLAYERS = 25 };

// A body of the world view, by actor index (standing in: only the database
// player id the indicators match players by).
struct WVPLAYER {
    uint16_t dbPlayerId;
};

struct WVWORLD {
    int32_t weather;    // 0 clear, 1 rain
    int32_t timeOfDay;  // 0 day, 1 night
    int32_t stadium;    // stadium number
    int32_t crowd;      // crowd variant digit
    WVPLAYER players[WV_PLAYERS];
    // Set by the camera schemes: 1 while the camera looks along the pitch
    // from a goal end (the crest drawing reads them).
    int32_t endView[2];
};

extern WVWORLD gWVWorld;
