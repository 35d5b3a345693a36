// The goal net's cloth model in the net's own frame: an open box on a
// 32-unit lattice, x -192 to 192 across the goal, y 0 to 128 up, z -128
// (back) to 0 (goal line).  One model serves both goals.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmspringnet.h"

enum {
    RMNET_POINTS = 149,
    RMNET_SPRINGS = 236,
    RMNET_TRIANGLES = 256,
    RMNET_VERTICES = 3 * RMNET_TRIANGLES,
    RMNET_SPRINGTYPES = 2,
};

struct RMNETMODEL {
    float points[RMNET_POINTS * 3];      // lattice positions, before the widening
    float inverseMasses[RMNET_POINTS];   // 0 for the ground, goal line, posts and back roof corners
    _SpringSpec springs[RMNET_SPRINGS];  // type 0 the ropes, 1 the mesh
    int16_t triangles[RMNET_TRIANGLES][3];
    float uv[RMNET_VERTICES][2];  // per corner, before the repeat factor
    int32_t pointCount, springCount, triangleCount;  // as built
};

// The model, built on first use.
const RMNETMODEL &RMNETMODEL_get();
// The point at a lattice position, -1 for none.
int32_t RMNETMODEL_pointAt(float x, float y, float z);
