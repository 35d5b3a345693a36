// The ball tables: flight answers precomputed by test kicks of the ball's own
// model, so that a kick solver reads how fast the ball must leave the foot
// instead of stepping it.
//
// One block of 61,920 bytes, little-endian, the same in memory and in the
// file "data/cmn/be/balltab.bin" (no header): the distance table (entry t =
// 100 / the whole-unit distance a ball launched flat at 100.0 covers in t
// ticks, a 16.16 fraction capped at 65535; entry 0 is 0xFFFF), the offset
// table (entry t = the direction of a curling test ball after t ticks per unit
// of spin, 65536 a turn), and five pass tables mapping an event tick (table 0:
// the ball starts rolling; 1 to 4: the n-th bounce) to the launch speed that
// makes it happen.
#pragma once
#include <cstdint>

enum { BALLTABLE_TICKS = 480, BALLTABLE_PASSES = 5, BALLTABLE_PASSENTRIES = 600, BALLTABLES_BYTES = 61920 };

struct BALLPASSENTRY {
    int32_t key;        // the event tick (its index), -1 when empty
    int32_t launch;     // 16.16 vertical launch speed
    int32_t straight;   // whole-unit x at tick key without spin
    int32_t curled;     // whole-unit x-z distance at tick key with spin -9000
    int32_t curlAngle;  // intatan(z, x) there (1024 a turn)
};
static_assert(sizeof(BALLPASSENTRY) == 20);

struct BALLTABLES {
    uint16_t distance[BALLTABLE_TICKS];
    uint16_t offset[BALLTABLE_TICKS];
    BALLPASSENTRY pass[BALLTABLE_PASSES][BALLTABLE_PASSENTRIES];
};
static_assert(sizeof(BALLTABLES) == BALLTABLES_BYTES);

extern BALLTABLES BallTables;

// Rebuilds the tables for the current weather, or (with "REBUILD_BALL_TABLES"
// present at 0 or less) loads the image once per run.  With the value 2 or
// more a rebuilt image is also written to the developer output folder named
// by "BALL_TABLES_OUTPUT_FOLDER" (nothing is written when none is set).
void BALL_calculateTables();
// Entry points kept for their callers; they do nothing.
void BALL_calculateTablesAirRes();
void BALL_calculateTablesGravity();
// The flight tick (1 .. 479) of a wanted 16.16 distance at a 16.16 speed; a
// distance of 0 gives 1.
int32_t BALL_calcTargetTime(int32_t distance, int32_t speed);

// The parts of a rebuild.
void BALL_calculateDistanceTable();
void BALL_calculateOffsetTable(int32_t airRes, int32_t decay, int32_t curl);
void BALL_calcPassTables();
// The test kick of the pass tables from the origin: mode 0 the offset at
// which the ball starts rolling plus parameter, mode 1 the offset of bounce
// number parameter (-1 when there are not that many), else -1.
int32_t BALL_testKick(int32_t launch, int32_t spin, int32_t mode, int32_t parameter);
// Forgets that the image was loaded (a new run).
void BALL_forgetLoadedTables();
