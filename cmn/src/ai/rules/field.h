// The pitch: its size, markings, goals, derived lines, entrance points and
// the stadium's collision objects, with the area tests, clamps and restart
// positions of the rules and the players.  World units: 48 to the yard; x
// across, y up, z along the pitch; end 1 is the goal at +z, end 0 at -z.
#pragma once
#include <cstdint>

struct COLLISION_OBJECT {
    float boxMin[3];
    float boxMax[3];
    uint16_t countA;  // vertices
    uint16_t countB;  // face normals
    uint16_t countC;  // triangles
    float *vertices;     // countA x (x, y, z)
    float *normals;      // countB x (x, y, z)
    uint16_t *triangles; // countC x (normal, vertex a, b, c)
};

struct FIELD {
    int32_t width;
    int32_t length;
    int32_t boxWidth;
    int32_t boxDepth;
    int32_t spotDist;
    int32_t twentyYards;
    int32_t goalAreaDepth;
    int32_t goalHeight;
    int32_t goalWidth;
    int32_t netSize;
    int32_t netDepth;
    int32_t postSize;
    int32_t barSize;
    int32_t tenYards;
    int32_t halfWidth;
    int32_t halfLength;
    int32_t boxHalfWidth;
    int32_t boxLineZ;
    int32_t goalAreaHalfWidth;
    int32_t goalHalfWidth;
    int32_t sixYardLineZ;
    int32_t kickOffSpot[3];
    int32_t penaltySpot0[3];
    int32_t penaltySpot1[3];
    int32_t entrance[4][3];
    int32_t goalLineZ[2];
    int32_t thirdLineZ[2];
    int32_t quarterLength;
    int32_t halfBoxDepth;
    int32_t goalMidpoint[2][3];
    int32_t collisionCount;
    COLLISION_OBJECT *collisionObjects;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(COLLISION_OBJECT) == 44);
static_assert(sizeof(FIELD) == 224);
#endif

extern FIELD Field;

// Fills the record for a pitch of the given size, then the goal midpoints
// and the collision objects.  -1 (and a message, the record untouched) when
// either size is not positive, else 0.
int32_t FIELD_initField(int32_t width, int32_t length);
// Loads "data\cmn\be\collid<model>.bin" of the current stadium; no file
// leaves no objects.
void FIELD_initCollisionGeometry();
// Builds the collision objects from a file image of size bytes (replacing
// none: call on a cleared record).  Objects that do not fit the image or
// whose triangles index past their arrays are dropped with a message.
// Returns the number of objects kept.
int32_t FIELD_loadCollisionImage(const uint8_t *image, int32_t size);
void FIELD_purgeCollisionGeometry();
void FIELD_purgeField();

void FIELD_get_goalkick_position(const int32_t *ref, int32_t *out);
void FIELD_get_corner_position(const int32_t *ref, int32_t *out);
// 1 when (x, z) lies strictly inside either penalty area.
int32_t FIELD_inpenaltyarea(const int32_t *pos);
// 1 when (x, z) lies in the penalty area of the end, its lines included.
int32_t FIELD_inSpecifiedPenaltyBox(int32_t end, const int32_t *pos);
// Clamps x and z to 16 units inside the touchlines and goal lines.  Inline:
// every player's destination is clamped each tick.
inline void FIELD_keep_in_bounds(int32_t *pos) {
    const int32_t x = Field.halfWidth - 16, z = Field.halfLength - 16;
    if (pos[0] < -x) pos[0] = -x;
    if (pos[0] > x) pos[0] = x;
    if (pos[2] < -z) pos[2] = -z;
    if (pos[2] > z) pos[2] = z;
}
int32_t FIELD_inPlayingArea(const int32_t *pos);
// Moves pos, a destination seen from ref, out of the end's penalty area.
void FIELD_keep_outside_penaltyarea(int32_t end, const int32_t *ref, int32_t *pos);
