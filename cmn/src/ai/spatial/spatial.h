// The region diagrams the team AI and the player tasks reason about space
// with: the storage of the match's seven Voronoi diagrams and of three small
// fixed-shape subdivisions (the pass-lane and draw triangles and the
// side-tackle region), the walk around a face, and the point, area and
// centroid rules every query builds on.
//
// A subdivision is a DCEL (voronoi.h): faces, half-edges with twins and
// vertices named by u8 indices, 255 for none.  Only a closed subdivision
// (state 2) answers: a walk over any other fails.  Integer points are three
// int32 words x, y, z (y ignored); float points are COORD3.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/voronoi.h"
#include "core/vector.h"

// Indexed as VORONOI_diagramSize: 0 home outfield, 1 away outfield, 2 and 3
// each side with its goalkeeper, 4 both outfields, 5 everyone, 6 the open
// copy of 0 that seeds 4 (never closed, so it never answers).  Read them
// through SPATIAL_diagram, which pays an owed build and closing first.
extern VORONOI gVoronoi[VORONOI_DIAGRAMS];
extern DCEL gPassTri, gDrawTri, gSideTackleTri;
// Set when the diagrams are allocated or must all be rebuilt.
extern int32_t SPATIAL_firstBuild;

// ---------------------------------------------------------------- closing on first read

// Many diagrams are not read at all between two of their builds: a build
// leaves each one it makes open (state 1) and marks its closing as owed, which
// the first reader pays.  Closing depends on nothing but the diagram, so a
// diagram closed late is the one closed at once.  Every reader of diagrams 0
// to 5 takes them from SPATIAL_diagram, never from gVoronoi itself.
void SPATIAL_closeWhenRead(int32_t d);
// Diagram d, built and closed first when either is owed; d must be 0 to 6.
const VORONOI *SPATIAL_diagram(int32_t d);
// Pays every owed build and closing: for a reader of all the diagrams at once.
void SPATIAL_closeOwed();

// ---------------------------------------------------------------- building on first read

// Most builds of diagrams 2 to 5 are never read either: such a build does
// its cheap part at once and keeps what the rest needs (the places and
// owners of the sites still to add), and `build` does the rest at the first
// read of a diagram in `diagrams` (a bit each) or of a player's index in
// one, before anything the build's inputs could come from changes.  The rest
// writes its players' indices, so every reader of them asks
// SPATIAL_siteIndex.  A build owed again before it was paid replaces it only
// where the new one writes every index the old one would have; otherwise
// the builder pays the old one first (SPATIAL_buildOwedOf).
using SPATIALBUILD = void (*)();
void SPATIAL_buildWhenRead(uint32_t diagrams, SPATIALBUILD build);
// Pays the build owed to diagram d, if any.
void SPATIAL_buildOwedOf(int32_t d);
// Pays every owed build: before player records move.
void SPATIAL_buildOwed();
// The player's site index in diagram d, its owed build paid first.
int32_t SPATIAL_siteIndex(const PLAYER *player, int32_t d);

// ---------------------------------------------------------------- storage

// Once per run of the match system, after the pitch is known: allocates
// every subdivision ("AI:voronoi"; diagrams 4 and 5, then 0, 2, 6, 1, 3, then
// the pass, draw and side-tackle shapes), initialises the seven diagrams to
// the pitch and leaves them invalid (state 3) until their first build; sets
// the first-build flag.  Running out of memory stops the program.
void SPATIAL_allocVoronoiMemory();
// Frees what SPATIAL_allocVoronoiMemory allocated.
void SPATIAL_purgeVoronoiMemory();
// Allocates one subdivision's three arrays; stops the program when memory
// runs out.
void _SPATIAL_alloc(DCEL *dcel, int32_t vertexCapacity, int32_t edgeCapacity, int32_t faceCapacity);

// ---------------------------------------------------------------- walking a face

// One walk around a face's ring; inline, as the queries walk rings every tick.
struct DCELITER {
    uint8_t first;    // the face's first edge
    uint8_t current;  // the edge last returned
    uint8_t error;    // set when the walk could not start or met a bad link
    const DCEL *dcel;
    uint32_t steps;   // edges stepped over so far
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(DCELITER) == 12);
#endif

// Starts a walk: the face's first edge, or 255 with the error flag when the
// subdivision is not closed, the face is not below the face count or its
// first edge is not below the edge count.
inline uint8_t DCEL_edgeIterInit(DCELITER *it, const DCEL *dcel, int32_t face) {
    it->error = 0;
    it->dcel = dcel;
    it->steps = 0;
    if (dcel->state != VORONOI_CLOSED || face < 0 || face >= dcel->siteCount ||
        dcel->sites[face].firstEdge >= dcel->edgeCount) {
        it->error = 1;
        it->first = it->current = VORONOI_NONE;
        return VORONOI_NONE;
    }
    it->first = it->current = dcel->sites[face].firstEdge;
    return it->first;
}

// The next edge of the ring, or 255 at its end: back at the first edge, or
// more steps than the subdivision has edges (a ring that never closes; no
// error).  A link that leads outside the edges in use ends it with the
// error flag.
inline uint8_t DCEL_edgeIterNext(DCELITER *it) {
    const DCEL *dcel = it->dcel;
    if (it->current >= dcel->edgeCount) {
        it->error = 1;
        return VORONOI_NONE;
    }
    it->current = dcel->edges[it->current].next;
    ++it->steps;
    if (it->steps > dcel->edgeCount) return VORONOI_NONE;
    if (it->current == it->first) return VORONOI_NONE;
    if (it->current >= dcel->edgeCount) {
        it->error = 1;
        return VORONOI_NONE;
    }
    return it->current;
}

// ---------------------------------------------------------------- point, area, centroid

// 1 when the point (truncated to integers) lies in the face, else 0 (also
// when the walk fails).  An edge counts when the point's z lies between its
// ends' z, the lower included and the upper excluded; so of an axis-aligned
// rectangle the lower-x and lower-z sides are inside, the others outside.
int32_t SPATIAL_pointInPoly(const COORD3 *point, const DCEL *dcel, int32_t face);
// The lowest face holding the point, or 255.
uint8_t SPATIAL_inWhichPoly(const COORD3 *point, const DCEL *dcel);
// The face's signed area (positive for a counter-clockwise ring): -1.0 for
// face 255, 0.0 when the walk cannot start.
float SPATIAL_areaOfPoly(const DCEL *dcel, int32_t face);
// 1 and the face's centroid (height 0) in out; 0, out untouched, for face
// 255 or when the ring's area is below 0.1 (no edges, clockwise, flat).
int32_t SPATIAL_centerOfPoly(const DCEL *dcel, int32_t face, int32_t *out);
// Checks nothing: kept for the callers' debug builds.
void SPATIAL_validateDCEL(const DCEL *dcel);

// Float to integer toward zero, held to the int32 range (NaN gives 0).
int32_t SPATIAL_trunc(float value);

// ---------------------------------------------------------------- fixed-shape builders

struct ACTOR;
struct PLAYER;

// The pass-lane triangle from `from` to `to` (x and z): its far side's
// half-width is 8 x length / spread (spread 16.16).  Spread 0 or ends less
// than one unit apart leave it empty (no face, state 3).
void SPATIAL_buildPassDcel(DCEL *dcel, const int32_t *from, const int32_t *to, int32_t spread);
// The same triangle with a far half-width of 8 x ticks (16.16 ticks of ball
// travel); ticks 0 empties it.
void SPATIAL_buildPassDcelTime(DCEL *dcel, const int32_t *from, const int32_t *to, int32_t ticks);
// The eight-vertex region around an actor facing `facing`, shaped by the
// keys "TACKLE_LENGTH_1".."TACKLE_LENGTH_4" (feet) and "TACKLE_ANGLE_1"..
// "TACKLE_ANGLE_3" (degrees), read on every call.
void SPATIAL_buildSideTackleDcel(DCEL *dcel, const ACTOR *actor, int32_t facing);
// Builds the tackler's region into gSideTackleTri: 1 when the player stands in it.
int32_t SPATIAL_inSideTackleRegion(const PLAYER *player, const PLAYER *tackler);

// ---------------------------------------------------------------- neighbours

// The owner of the opponents' cell (with their goalkeeper) holding the
// player, else the opponent nearest by rough distance; null when none.
PLAYER *SPATIAL_nearestOpponent(const PLAYER *player);
// The player's nearest neighbour in diagram 5 by rough distance, below
// 16000; the first found on ties; null when none.
PLAYER *SPATIAL_nearestPlayer(const PLAYER *player);
// 1 when the cells of a and b in diagram d share an edge.
int32_t SPATIAL_edgeExistsBetweenPlayers(int32_t d, const PLAYER *a, const PLAYER *b);
// Null with *kind = 1 when a and b are neighbours in diagram d; else the
// team-mate of a nearest a that neighbours both, with *kind = 2; else null,
// *kind unchanged.
PLAYER *SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(int32_t d, const PLAYER *a, const PLAYER *b,
                                                          int32_t *kind);
// The player whose cell holds the point: diagram 2 for team 0, 3 for team
// 1, 5 for any other value; null when none.
PLAYER *SPATIAL_coordOwnerByTeam(const int32_t *point, int32_t team);

// ---------------------------------------------------------------- vertices of a player's cell (diagram 5)

// The vertex nearest the middle of the goal line he attacks; (0, 0, 0) when none.
void SPATIAL_getClosestToNetVertexCoord(int32_t *out, const PLAYER *player);
// The vertex farthest from his own goal line, ties to the smaller |x|;
// (0, 0, 0) when none.
void SPATIAL_getDeepestVertexCoord(int32_t *out, const PLAYER *player);
// The vertex nearest the point; his actor's position when none.
void SPATIAL_getVertexClosestTo(int32_t *out, const PLAYER *player, const int32_t *point);

// Where the ray from start (null: the player's actor) toward target leaves
// the player's diagram-5 face, walked in dcel (null: diagram 5).  Mode 0
// takes edges ahead, 1 behind, 3 either side, any other none; skipEdge is
// never taken.  Writes the crossing (height 0) and its edge to edgeOut (when
// given), or the origin and 255 when no edge is taken.
void SPATIAL_intersectDcelPoly(int32_t *out, const PLAYER *player, const COORD3 *target, uint8_t *edgeOut,
                               const DCEL *dcel, int32_t mode, const COORD3 *start, int32_t skipEdge);
// Ticks the player needs to reach the target from where he will be in 30
// ticks at his mean running speed; 0 for no player, 0x7FFF when he cannot run.
int32_t SPATIAL_getRunTime(const PLAYER *player, const int32_t *target);

// ---------------------------------------------------------------- lines and circles (x and z)

// The foot of the perpendicular from p on the line through a and b (not
// clamped to the segment); a when a and b coincide.
void SPATIAL_nearestPointOnLine(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *p);
// The crossing of the lines ab and cd; (0, 666, 0) when they do not cross.
void SPATIAL_lineIntersect(int32_t *out, const int32_t *a, const int32_t *b, const int32_t *c, const int32_t *d);
// The crossings of segment ab with the circle about c of radius r: how many
// (0 to 2) were written, the first to out1.
int32_t SPATIAL_intersectLineCircle(const int32_t *a, const int32_t *b, const int32_t *c, int32_t r, int32_t *out1,
                                    int32_t *out2);
float SPATIAL_dot2(const COORD3 *a, const COORD3 *b);

// The nearest point of the boundary of the face holding (x, z), closer than
// sqrt(20,000,000): its edge, or 255.
uint8_t SPATIAL_nearestEdgePoint(const DCEL *dcel, int32_t x, int32_t z, int32_t *outX, int32_t *outZ);
// The vertex of the face holding (x, z) farthest from it: its edge, or 255.
uint8_t SPATIAL_farthestEdgePoint(const DCEL *dcel, int32_t x, int32_t z, int32_t *outX, int32_t *outZ);
// With both ends of segment ab outside the circle about c and c not
// projecting onto the segment: *flag = 0 and the nearer end (a on a tie) with
// its distance.  Otherwise nothing is written.
void SPATIAL_intersectLineArc(const int32_t *a, const int32_t *b, const int32_t *c, int32_t r, int32_t unused1,
                              int32_t unused2, int32_t *flag, int32_t *outPoint, int32_t *outDistance);
// The crossings of the face's boundary with the circle about c: the
// crossings of the first edge that the circle cuts, and with a second such
// edge its first crossing in out2 (result 2).
int32_t SPATIAL_intersectArcDcel(const DCEL *dcel, int32_t face, const int32_t *c, int32_t r, int32_t unused1,
                                 int32_t unused2, int32_t *out1, int32_t *out2);
// The crossings of two circles: 0 (apart, nested or concentric), 1
// (touching from outside) or 2; x and z written.
int32_t SPATIAL_circleIntersect(const int32_t *c1, int32_t r1, const int32_t *c2, int32_t r2, int32_t *out1,
                                int32_t *out2);
// The crossing of two lines a x + b y + c = 0, given as (a, b, c): (x, y, 1).
void perpInter(const float *l1, const float *l2, float *out);
