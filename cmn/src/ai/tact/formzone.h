// The zone rows in play and the formation positions made from them: one
// zone row per slot of both teams loaded from a formation record, turned
// when a team defends the goal at +z, interpolated at the tactical focus
// for open play, the set-piece spots, the penalty layout, and the matching
// of a team's line-up to its formation's slots.
//
// Every player's zone row is his PLAYER formationSlot (0 to 10).  Until a
// line-up loads a formation (or when no formation file is loaded) the rows
// hold a built-in 4-4-2 in each team's own half.
#pragma once
#include <cstdint>

#include "cmn/src/ai/tact/formation.h"

struct PLAYER;

extern FORMZONE CZones[2][FORMATION_SLOTS];
// Non-zero while that team's rows are turned (a half-turn about the origin).
extern int32_t m_zonesMirrored[2];
// The formation target (x, y, z; y 0) of every zone row of both teams.
extern int32_t g_formationPositions[2][FORMATION_SLOTS][3];
// Roster position codes in ranking order; FormationRanking is the inverse.
extern const int32_t FormationPositionSortOrder[32];
extern int32_t FormationRanking[32];
// The column of a position code (0 to 4 across the pitch from -x, 0 and 4
// the wings), -1 for the line-up marks 32 to 35.
extern const int8_t pos2column[36];

// System start: clears the formation targets and puts the built-in rows
// in place.
void AIFORM_init();
// Match start: the front end's formation list, once.
void FORMATION_initializeZones();

// Line-up and zones.
void FORMATION_resolveFormationIndices(int32_t team, int32_t formationIndex);
void FORMATION_loadZones(int32_t team, int32_t formationIndex);
void FORMATION_mirrorZonesAppropriately();
// Axis 0 turns along z, 1 along x; any other value does nothing.
void FORMATION_mirrorZone(FORMZONE *row, int32_t axis);
void FORMATION_setZonesMirrored(int32_t team, int32_t flag);

// Positions.  Corners p00, p01, p11, p10 as (x, z); fz, fx 16.16 in 0..1.
void FORMATION_interpolate2D(const int32_t corners[4][2], int32_t fz, int32_t fx, int32_t *outX, int32_t *outZ);
// Grid 0 (own team attacking) or 1; writes out[0] and out[2].
void FORMATION_getCInterpolatedPosition(const PLAYER *player, int32_t grid, const int32_t *focus, int32_t *out);
void FORMATION_calculateOneInterpolatePositions(int32_t grid, int32_t team, const int32_t *focus,
                                                int32_t (*out)[3]);
// focus: team 0's point, then team 1's.
void FORMATION_calculateInterpolatedPositions(int32_t gridTeam0, int32_t gridTeam1, const int32_t (*focus)[3]);
void FORMATION_calculateInterpolatedPositionsFuzzy(int32_t attackingTeam, const int32_t (*focus)[3],
                                                   float certainty);
// The player's formation target for a game state; the last argument is
// not read.
void FORMATION_getCurrFormPosition(int32_t state, const PLAYER *player, int32_t *out, int32_t flag);
// The team's two kick-off takers (either output may be null).
void FORMATION_getKickoffTakers(int32_t team, PLAYER **outFirst, PLAYER **outSecond);
void FORMATION_setKickoffPositions();
void FORMATION_setFreeKickPositions();
void FORMATION_setupPenaltyKickPositions();
// Scales in 16.16.
void FORMATION_scalePositionTowardsPoint(const int32_t *point, int32_t *position, int32_t scaleX, int32_t scaleZ);
