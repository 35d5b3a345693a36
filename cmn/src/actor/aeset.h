// Animation event sets: falls and stumbles chosen from a described impact.
//
// A set is a 32-bit mask over a fixed name table, bit i standing for row i.
// Each property of an impact (ground or air, fall or stumble, where the hit
// came from, its height, its side) is a fixed set over the fall table; a
// request narrows the candidates property by property and ends with a single
// row or a random one among those left.
#pragma once
#include <cstdint>

enum { AE_FALLCOUNT = 20 };

// Request bits of AE_selectFall.
enum : uint32_t {
    AE_GROUND = 0x1,
    AE_AIR = 0x2,
    AE_FRONT = 0x10,
    AE_BACK = 0x20,
    AE_SIDE = 0x40,
    AE_LEFT = 0x100,
    AE_RIGHT = 0x200,
    AE_MIDDLE = 0x400,
    AE_HIGH = 0x1000,
    AE_LOW = 0x2000,
    AE_MEDIUM = 0x4000,
    AE_TOP = 0x8000,
    AE_BOTTOM = 0x10000,
    AE_FALL = 0x100000,
    AE_STUMBLE = 0x200000,
};

// The fall and stumble names, row by row.
extern const char *const aGrpAllFalls[AE_FALLCOUNT];

// The sequence id of the fall or stumble that fits the request; 0 when the
// request says neither ground nor air.  A request that leaves more than one
// row draws simrand once per row left.
int32_t AE_selectFall(uint32_t request);

uint32_t _AE_setIntersection(uint32_t a, uint32_t b);
uint32_t _AE_setRemove(uint32_t a, uint32_t b);
// True when the set has at most one member (the empty set included).
int32_t _AE_setUnarySet(uint32_t set);
// The row of the lowest member below n; null when there is none.
const char *_AE_setGetMember(uint32_t set, const char *const *table, int32_t n);
// A uniformly random member below n by reservoir sampling: walking the
// members upward, the k-th replaces the choice when simrand() % k is 0, one
// draw per member.  Writes the row index (-1 when none) to index when given;
// null when there is no member.
const char *_AE_setGetRandom(uint32_t set, const char *const *table, int32_t n, int32_t *index);
