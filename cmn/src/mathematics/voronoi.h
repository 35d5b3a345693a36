// Voronoi regions of the players on the pitch.
//
// A diagram is a doubly connected edge list in fixed arrays: cells (sites),
// half-edges and vertices, all named by u8 indices with 255 for none.  It is
// built one site at a time (voronoi_add), then closed against the pitch box
// (voronoi_close), and may be copied so that one diagram seeds another
// (voronoi_copy).  Three far sites in the last three site slots surround the
// pitch so that every inserted cell is bounded; their own cells stay open.
//
// The same record serves the spatial queries as a general subdivision, under
// the names DCEL, DCELVERTEX, DCELEDGE and DCELFACE (there the sites are
// called faces: `sites` is the face array, `siteCount` the face count).
//
// Geometry: x to the right, z up, integer world units beside exact 16.16
// copies.  A cell's ring, followed by next, runs counter-clockwise: the cell
// lies on the left of each of its edges.  Twins pair the two half-edges of one
// segment; the line a x + b z = c of a pair is the perpendicular bisector of
// its two sites, scaled so that the larger of |a| and |b| is exactly 1.0.
//
// Nothing here allocates during a build, and every loop is bounded, so a
// degenerate site set either builds or leaves the diagram invalid (state 3).
#pragma once
#include <cstdint>

struct PLAYER;

enum : uint8_t {
    VORONOI_NONE = 255,  // no vertex, edge or site
};

// Diagram states.
enum : uint8_t {
    VORONOI_INITIALISED = 0,
    VORONOI_OPEN = 1,     // holds at least one inserted cell
    VORONOI_CLOSED = 2,   // clipped to the box: the only state queries read
    VORONOI_INVALID = 3,  // not built, refused or failed; until voronoi_init
};

// Site kinds.
enum : uint8_t {
    VORONOI_FARSITE = 0,
    VORONOI_INSERTED = 1,
};

struct VORONOIVERTEX {
    int16_t xi, zi;  // integer parts of x and z
    uint8_t edge;    // the last edge created that starts or ends here
    uint8_t index;   // own index
    int32_t x, z;    // 16.16
};
static_assert(sizeof(VORONOIVERTEX) == 16);

struct VORONOIEDGE {
    uint8_t start, end;   // vertices
    uint8_t face;         // the site whose cell this edge bounds; 255 when free
    uint8_t next, prev;   // neighbours in the cell's ring
    uint8_t twin;         // the same segment in the neighbouring cell; 255 on the box
    uint8_t flag;         // 0
    int32_t a, b, c;      // supporting line a x + b z = c, 16.16
    uint8_t index;        // own index
    uint8_t spare;        // 0
    VORONOIEDGE *nextLink;  // free-list links
    VORONOIEDGE *prevLink;
};
static_assert(sizeof(VORONOIEDGE) == 32);

// A site and its cell (a face of the subdivision).
struct VORONOISITE {
    uint8_t firstEdge;  // one edge of the cell's ring; 255 when the site has no cell
    int16_t x, z;       // world units
    uint8_t kind;       // VORONOI_INSERTED or VORONOI_FARSITE
    PLAYER *owner;      // what voronoi_add was given
    uint8_t nearest;    // the site found nearest when this one was inserted
    uint8_t mark;       // 255, or the site whose insertion last cut this cell
};
static_assert(sizeof(VORONOISITE) == 16);

struct VORONOI {
    VORONOIVERTEX *vertices;
    uint8_t vertexCount;  // in use: vertices are only appended during a build
    uint8_t vertexCapacity;
    // 1 once voronoi_init or voronoi_copy has laid out the edges: those past
    // edgeCount are then free and linked in order, as _voronoi_freeFrom
    // leaves them, but for the first one's link back.  0 (as in a cleared
    // header) when nothing is known of them.
    uint8_t tidyTail;
    VORONOIEDGE *edges;
    uint8_t edgeCount;  // one past the highest edge ever taken; some below may be free
    uint8_t edgeCapacity;
    VORONOISITE *sites;  // the face array of the subdivision
    uint8_t siteCount;   // inserted sites, slots 0 .. siteCount - 1 in order of adding
    uint8_t siteCapacity;  // its last three slots hold the far sites
    uint8_t state;
    uint8_t firstFarSite;  // where every nearest-site walk starts
    int32_t maxX, minX, maxZ, minZ;  // the box, 16.16
    VORONOIEDGE *freeHead;  // free edges, doubly linked through nextLink and prevLink
    VORONOIEDGE *freeTail;
};
static_assert(sizeof(VORONOI) == 48);

using DCEL = VORONOI;
using DCELVERTEX = VORONOIVERTEX;
using DCELEDGE = VORONOIEDGE;
using DCELFACE = VORONOISITE;

// The match's seven diagrams: 0 home outfield players, 1 away outfield, 2 and
// 3 each side with its goalkeeper, 4 both sides' outfield players, 5 everyone,
// 6 the open copy of 0 that seeds 4.
enum { VORONOI_DIAGRAMS = 7 };
struct VORONOISIZE {
    uint8_t vertices, edges, sites;
};
extern const VORONOISIZE VORONOI_diagramSize[VORONOI_DIAGRAMS];

// Allocates the three arrays ("AI:voronoi", memory class 0) and sets the
// capacities; counts are left to voronoi_init.  Capacities run 1 to 255.
// Returns 1, or 0 (nothing kept, the header cleared) when a capacity is out
// of range or memory runs out.
int32_t voronoi_alloc(VORONOI *v, int32_t vertexCapacity, int32_t edgeCapacity, int32_t siteCapacity);
// Frees the arrays and clears the header.
void voronoi_free(VORONOI *v);

// Resets the diagram to the three far sites around a pitch of width (x) and
// length (z) in world units; state 0.  Returns 1, or 0 with state 3 when a
// side is outside 1 to 6553 or the arrays cannot hold the far-site diagram
// (fewer than 4 vertices, 6 edges or 4 sites).
int32_t voronoi_init(VORONOI *v, int32_t width, int32_t length);
// Inserts a site at (x, z) world units owned by owner.  Returns its index, or
// 255 when refused (closed or invalid diagram, site slots full: state 3) or
// when the insertion failed (state 3, siteCount 0).  A site outside the box
// or within 2 units of its nearest site keeps its slot without a cell.
uint8_t voronoi_add(VORONOI *v, int32_t x, int32_t z, PLAYER *owner);
// Clips every inserted cell to the box; far cells stay open.  Returns 1 in
// state 1 (state 2 after), 0 in state 2; any other state, or running out of
// vertices or edges while clipping, leaves state 3 and returns 0.
int32_t voronoi_close(VORONOI *v);
// Makes dst a copy of src that can take further sites; dst's far sites move
// to its own last three slots.  src must be laid out as every build leaves
// it: its edges from edgeCount on the free list's tail in order (of these
// only the first one's link back is read), the free edges below edgeCount
// ahead of them in the list and the taken ones without links.  Returns 1, or
// 0 with dst in state 3 when src has no storage or any of dst's arrays is
// smaller than src's.
int32_t voronoi_copy(const VORONOI *src, VORONOI *dst);
