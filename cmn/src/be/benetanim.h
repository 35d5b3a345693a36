// An explicit goal-net animation: a grid of point masses joined to their
// four neighbours by springs without rest length, stepped once a tick,
// pushed by the ball and reduced each tick to three signed bytes a point
// (offsets from the rest shape).  The grid is an unfolded box: side flaps
// of w columns and d rows beside the middle columns of Z rows.  The caller
// owns the mesh record and every array it points at.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum { BENETANIM_FIXED = 1, BENETANIM_TIED = 2, BENETANIM_LINKS = 4, BENETANIM_REPLAYBYTES = 544 };

struct BENETANIM_POINT {
    int32_t kind;    // 1 fixed, 2 tied to its rest position, others free
    int32_t freeze;  // 1 skips the next velocity update
    float mass;
    COORD4 velocity;
    COORD4 acceleration;
};
static_assert(sizeof(BENETANIM_POINT) == 44);

struct BENETANIM_LINK {
    int32_t unused0;
    int32_t count;
    int32_t neighbour[BENETANIM_LINKS];
    int32_t unused6[4];
    float value[BENETANIM_LINKS];  // 20.0 a link, not used by the step
    int32_t unused14[4];
};
static_assert(sizeof(BENETANIM_LINK) == 72);

struct BENETANIM_MESH {
    int32_t width;  // columns X
    int32_t depth;  // rows Z
    COORD4 *positions;
    COORD4 *rest;
    BENETANIM_POINT *points;
    BENETANIM_LINK *links;
    int8_t *quantized;  // 3 bytes a point
};

// A grid point's index, -1 outside the grid or below a flap.
int32_t getNetMeshIndex(int32_t x, int32_t z, int32_t w, int32_t d, int32_t X, int32_t Z);
// Points of a grid: both flaps and the middle.
int32_t BENETANIM_pointCount(int32_t w, int32_t d, int32_t X, int32_t Z);

// kinds: one word a point.  0 (and nothing set up) when the mesh or its
// arrays are missing or the flaps do not fit the grid.
int32_t BENETANIM_init(BENETANIM_MESH *mesh, const int32_t *kinds, int32_t w, int32_t d, float quantizeFactor,
                       float mass, float springConstant, float lengthScale, float gravity);
void resetNetProperties(const int32_t *kinds);
// The six free points nearest the ball take its velocity; reaction gets the
// sum of their accelerations.  The number of points hit.
int32_t BENETANIM_collision(const COORD4 *ballPosition, const COORD4 *ballVelocity, COORD4 *reaction);
void BENETANIM_tick();
// Copies the quantized offsets, at most 544 bytes and no more than the mesh
// holds; the bytes copied (0 without a mesh).
int32_t BENETANIM_fillReplayBuffer(void *buffer);
void BENETANIM_purge();
