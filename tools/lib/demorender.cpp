#include "tools/lib/demorender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/democrowdfx.h"
#include "tools/lib/demokits.h"
#include "tools/lib/demoindicators.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/figurewriter.h"
#include "tools/lib/modelasset.h"
#include "tools/lib/scenewriter.h"
#include "tools/lib/shapewriter.h"

const char *const DEMORENDER_scenePath = "data/BEsceneZ.cs";

std::string DEMORENDER_cfgDefIni() {
    return "// Render configuration: the defaults of every platform\n"
           "[RMCONFIG_DATA]\n"
           "PITCH_DETAIL_RENDER=1\n"
           "SKY_RENDER=1\n"
           "PITCH_SHADOW_RENDER=1\n"
           "TRACK_RENDER=1\n"
           "CROWD_ANIMATION=1\n"
           "SIDELINE_ELEMENT_RENDER=1\n"
           "CROWD_RENDER=1\n"
           "LINESMEN_ENABLED=1\n"
           "PLAYERSHADOW_ENABLED=1\n"
           // Levels of detail by the render layer's screen scale, the pixels
           // a world unit spans at the person's distance (a man stands some
           // 72 pixels tall at 1), not by distance.
           "PLAYER_LOD_HIGH_NEAR=-1.0\n"
           "PLAYER_LOD_HIGH_FAR=1.0\n"
           "PLAYER_LOD_MED_NEAR=1.2\n"
           "PLAYER_LOD_MED_FAR=0.5\n"
           "PLAYER_LOD_LOW_NEAR=0.6\n"
           "PLAYER_LOD_LOW_FAR=0.25\n"
           "PLAYER_LOD_SLOW_NEAR=0.3\n"
           "PLAYER_LOD_SLOW_FAR=0.0\n"
           "PLAYERHEAD_LOD_HIGH_NEAR=-1.0\n"
           "PLAYERHEAD_LOD_HIGH_FAR=0.7\n"
           "PLAYERHEAD_LOD_MED_NEAR=0.9\n"
           "PLAYERHEAD_LOD_MED_FAR=0.25\n"
           "PLAYERHEAD_LOD_LOW_NEAR=0.3\n"
           "PLAYERHEAD_LOD_LOW_FAR=0.0\n"
           "PLAYERSHADOW_LOD_HIGH_NEAR=-1.0\n"
           "PLAYERSHADOW_LOD_HIGH_FAR=-1.0\n"
           "PLAYERSHADOW_LOD_LOW_NEAR=-0.8\n"
           "PLAYERSHADOW_LOD_LOW_FAR=0.0\n"
           "PLAYERACCS_LOD_NEAR=-1.0\n"
           "PLAYERACCS_LOD_FAR=0.6\n"
           "SMALLFLAG_ENABLED_PERCENTAGE=100\n"
           "FLAG_ANIMATION_DURING_GAMEPLAY=1\n"
           "CAMERA_FLASHES_ENABLED=1\n"
           "FLARES_ENABLED_DURING_GAMEPLAY=1\n"
           "FLARES_ENABLED_PERCENTAGE=100\n"
           "STREAMERS_ENABLED_PERCENTAGE=100\n"
           "GODRAYS_ENABLED_DURING_GAMEPLAY=1\n"
           "LIGHTGLOWS_ENABLED_PERCENTAGE=100\n"
           "LIGHTGLOWS_ENABLED_DURING_GAMEPLAY=1\n"
           "DISABLE_NET_PHYSICS=0\n"
           "RMRAIN_ENABLED=1\n"
           "RMRAIN_NUM_DROPS=2000\n"
           "RMRAIN_DEPTH=2000.0\n"
           "RMRAIN_NUM_BLOCKS_PER_SIDE=4\n"
           "SCREENGRAB_SIZE=256\n";
}

std::string DEMORENDER_cfgPs2Ini() {
    // The console draws fewer flags, flares and drops than the defaults ask,
    // and keeps its people's full detail for those nearer the camera.
    // The demo's stadiums have no sky model: the stadium's background colour
    // shows behind them instead.
    return "// Render configuration: the console's own values over the defaults\n"
           "[RMCONFIG_DATA]\n"
           "SKY_RENDER=0\n"
           "SMALLFLAG_ENABLED_PERCENTAGE=60\n"
           "FLARES_ENABLED_PERCENTAGE=50\n"
           "STREAMERS_ENABLED_PERCENTAGE=50\n"
           "LIGHTGLOWS_ENABLED_PERCENTAGE=75\n"
           "RMRAIN_NUM_DROPS=1200\n"
           "RMRAIN_NUM_BLOCKS_PER_SIDE=3\n"
           "PLAYER_LOD_HIGH_FAR=1.4\n"
           "PLAYER_LOD_MED_NEAR=1.6\n";
}

namespace {
// The stadium's models, in world units of 48 to the yard on the demo's pitch
// (74 by 115 yards: the match's FIELD_WIDTH and FIELD_LENGTH), drawn by the
// clipping textured method (they reach past the screen's guard band) with
// the pages of their slots' texture files.
constexpr float HALF_WIDTH = 1776.0f, HALF_LENGTH = 2760.0f;
constexpr float LINE = 10.0f;  // the markings' width
// The pitch's surface lies just below the ground plane (y 0) on which the
// game lays what lies flat on the pitch (soft shadows and foot blobs, the
// on-field indicators), so that those, testing depth, stay in front of it;
// the chalk lies a little above the grass (both at one depth would fight).
constexpr float GRASS = -3.0f, CHALK = -1.0f;

std::vector<uint8_t> modelFile(const MODELASSETMODEL &m) {
    MODELASSET asset;
    asset.models.push_back(m);
    std::vector<uint8_t> bytes;
    ELFWRITER_build(MODELASSET_object(asset), bytes);
    return bytes;
}

MODELASSETVERTEX vertex(float x, float y, float z, float s, float t) {
    MODELASSETVERTEX v;
    v.pos[0] = x, v.pos[1] = y, v.pos[2] = z;
    v.st[0] = s, v.st[1] = t;
    return v;
}

// Two triangles over the corners a, b, c, d in turn round the quad.
void quad(std::vector<MODELASSETVERTEX> &out, const MODELASSETVERTEX &a, const MODELASSETVERTEX &b,
          const MODELASSETVERTEX &c, const MODELASSETVERTEX &d) {
    for (const MODELASSETVERTEX *v : {&a, &b, &c, &a, &c, &d}) out.push_back(*v);
}

// The pitch page "grss" (pitchTextures): a light and a dark mown stripe
// side by side, one pair to the page's width, and the white of the lines in
// a band across the middle.  The grass samples a row of the stripes, so
// the stripes run across the pitch, a pair to STRIPES units along it, their
// edges on the halfway and goal lines; the markings sample the white band,
// a quarter of the page high, so that its middle stays white in every mip
// level (the smallest, 8 texels high, has two texels of it).
constexpr float STRIPES = 460.0f, GRASS_T = 0.25f, LINE_T = 0.5f;

// The markings: quads LINE wide sampling the page's white band, and a
// line along the middle of each, drawn by the line method: a line is
// always at least a pixel wide, so a marking far off, thinner than a
// pixel, stays whole instead of breaking into dashes where its quads miss
// the pixels' centres.  It is drawn after the quads, a hair above them, and
// lies inside their white near by.  It is cut into pieces of at most
// SEGMENT units: the line method does not clip, and drops only the pieces
// that reach behind the camera.
struct MARKINGS {
    std::vector<MODELASSETVERTEX> quads, centre;
};
constexpr float SEGMENT = 48.0f;
constexpr uint32_t CHALK_COLOUR = 0x80F0F0F0u;  // the band's white, as the quads show it

void centreLine(MARKINGS &out, float x0, float z0, float x1, float z1) {
    const float len = std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0));
    const int32_t pieces = std::max(1, static_cast<int32_t>(std::ceil(len / SEGMENT)));
    for (int32_t i = 0; i < pieces; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(pieces);
        const float b = static_cast<float>(i + 1) / static_cast<float>(pieces);
        for (float t : {a, b}) {
            MODELASSETVERTEX v = vertex(x0 + (x1 - x0) * t, CHALK + 0.5f, z0 + (z1 - z0) * t, 0, 0);
            v.colour = CHALK_COLOUR;
            out.centre.push_back(v);
        }
    }
}

// A straight marking from (x0, z0) to (x1, z1) on the ground, LINE wide.
void marking(MARKINGS &out, float x0, float z0, float x1, float z1) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (!(len > 0.0f)) return;
    const float nx = -dz / len * LINE * 0.5f, nz = dx / len * LINE * 0.5f;
    quad(out.quads, vertex(x0 - nx, 0, z0 - nz, 0.5f, LINE_T), vertex(x1 - nx, 0, z1 - nz, 0.5f, LINE_T),
         vertex(x1 + nx, 0, z1 + nz, 0.5f, LINE_T), vertex(x0 + nx, 0, z0 + nz, 0.5f, LINE_T));
    centreLine(out, x0, z0, x1, z1);
}

// An arc of radius r about (cx, cz) from angle a0 to a1 (radians, 0 along
// +z, growing towards +x), in steps of at most a sixteenth of a turn's
// half; a full turn makes a ring.
void arc(MARKINGS &out, float cx, float cz, float r, float a0, float a1) {
    const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(std::fabs(a1 - a0) / (3.14159265f / 16.0f))));
    const float in = r - LINE * 0.5f, outR = r + LINE * 0.5f;
    for (int32_t i = 0; i < steps; ++i) {
        const float p = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float q = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const float sp = std::sin(p), cp = std::cos(p), sq = std::sin(q), cq = std::cos(q);
        quad(out.quads, vertex(cx + in * sp, 0, cz + in * cp, 0.5f, LINE_T),
             vertex(cx + outR * sp, 0, cz + outR * cp, 0.5f, LINE_T), vertex(cx + outR * sq, 0, cz + outR * cq, 0.5f, LINE_T),
             vertex(cx + in * sq, 0, cz + in * cq, 0.5f, LINE_T));
        centreLine(out, cx + r * sp, cz + r * cp, cx + r * sq, cz + r * cq);
    }
}

// A spot: a disc of radius r.
void spot(MARKINGS &markings, float cx, float cz, float r) {
    std::vector<MODELASSETVERTEX> &out = markings.quads;
    for (int32_t i = 0; i < 8; ++i) {
        const float p = 3.14159265f * static_cast<float>(i) / 4.0f, q = 3.14159265f * static_cast<float>(i + 1) / 4.0f;
        out.push_back(vertex(cx, 0, cz, 0.5f, LINE_T));
        out.push_back(vertex(cx + r * std::sin(p), 0, cz + r * std::cos(p), 0.5f, LINE_T));
        out.push_back(vertex(cx + r * std::sin(q), 0, cz + r * std::cos(q), 0.5f, LINE_T));
    }
}

// The pitch plane: mown grass to well beyond the lines, then the markings
// over it (the match's sizes: areas 44 by 18 and 20 by 6 yards, the spot
// 12 yards out, circle and arcs of 10 yards, corner arcs of 1 yard).
std::vector<uint8_t> pitchModel() {
    constexpr float EDGE = 5250.0f;
    MODELASSETPRIM grass;
    grass.texture = "grss";
    auto g = [](float x, float z) { return vertex(x, GRASS, z, (z + HALF_LENGTH * 2.0f) / STRIPES, GRASS_T); };
    quad(grass.vertices, g(-EDGE, -EDGE), g(EDGE, -EDGE), g(EDGE, EDGE), g(-EDGE, EDGE));
    MARKINGS v;
    const float pi = 3.14159265f;
    for (float side : {-1.0f, 1.0f}) {
        marking(v, side * HALF_WIDTH, -HALF_LENGTH - LINE * 0.5f, side * HALF_WIDTH, HALF_LENGTH + LINE * 0.5f);
        const float goal = side * HALF_LENGTH;
        marking(v, -HALF_WIDTH, goal, HALF_WIDTH, goal);
        for (const float area[2] = {1056.0f, 864.0f}, small[2] = {480.0f, 288.0f}; const float *a : {area, small}) {
            const float front = side * (HALF_LENGTH - a[1]);
            marking(v, -a[0], front, a[0], front);
            marking(v, -a[0], front, -a[0], goal);
            marking(v, a[0], front, a[0], goal);
        }
        const float penalty = side * (HALF_LENGTH - 576.0f);
        spot(v, 0, penalty, 10.0f);
        // The arc outside the area: where the circle about the spot is
        // nearer the centre than the area's front line (cos = 288 / 480).
        const float half = std::acos(288.0f / 480.0f);
        const float towards = side > 0 ? pi : 0.0f;
        arc(v, 0, penalty, 480.0f, towards - half, towards + half);
        for (float across : {-1.0f, 1.0f}) {
            // A quarter circle inside the pitch at each corner.
            const float from = std::atan2(-across, -side);
            arc(v, across * HALF_WIDTH, goal, 48.0f, from - pi / 4.0f, from + pi / 4.0f);
        }
    }
    marking(v, -HALF_WIDTH, 0, HALF_WIDTH, 0);
    arc(v, 0, 0, 480.0f, 0, 2.0f * pi);
    spot(v, 0, 0, 10.0f);
    MODELASSETPRIM lines;
    lines.texture = "grss";
    lines.vertices = v.quads;
    for (MODELASSETVERTEX &x : lines.vertices) x.pos[1] = CHALK;
    MODELASSETPRIM centre;
    centre.method = "Line";
    centre.lines = true;
    centre.vertices = v.centre;
    MODELASSETMODEL m;
    m.name = "fieldpln";
    m.radius = EDGE * 1.42f;
    m.prims = {grass, lines, centre};
    return modelFile(m);
}

// A goal (goalnet.ssh's page "net "): a frame of 6-unit posts and bar round
// a mouth of 8 yards by 8 feet, the net behind it to 128 units back (dir
// -1 for the goal at -z, +1 for the one at +z), its mesh a tile to every
// MESH units.  The frame is painted in the cords' white (the mesh's first
// texel), and the clear between the cords is blended away.
std::vector<uint8_t> goalModel(const std::string &name, float dir) {
    constexpr float HALF = 192.0f + 3.0f, TOP = 128.0f + 3.0f, DEPTH = 128.0f, POST = 3.0f, MESH = 48.0f;
    MODELASSETPRIM p;
    p.texture = "net ";
    p.state = "SetAlphaBlendMode=VEXO::ABM_BLEND;";
    std::vector<MODELASSETVERTEX> &v = p.vertices;
    const float c = 0.5f / 32.0f;
    auto f = [c](float x, float y, float z) { return vertex(x, y, z, c, c); };
    for (float x : {-HALF, HALF}) {
        quad(v, f(x - POST, 0, 0), f(x + POST, 0, 0), f(x + POST, TOP + POST, 0), f(x - POST, TOP + POST, 0));
        quad(v, f(x, 0, -POST), f(x, 0, POST), f(x, TOP + POST, POST), f(x, TOP + POST, -POST));
    }
    quad(v, f(-HALF, TOP - POST, 0), f(HALF, TOP - POST, 0), f(HALF, TOP + POST, 0), f(-HALF, TOP + POST, 0));
    quad(v, f(-HALF, TOP, -POST), f(HALF, TOP, -POST), f(HALF, TOP, POST), f(-HALF, TOP, POST));
    const float back = dir * DEPTH;
    auto n = [MESH](float x, float y, float z, float s, float t) { return vertex(x, y, z, s / MESH, t / MESH); };
    quad(v, n(-HALF, 0, back, 0, TOP), n(HALF, 0, back, 2 * HALF, TOP), n(HALF, TOP, back, 2 * HALF, 0),
         n(-HALF, TOP, back, 0, 0));
    quad(v, n(-HALF, TOP, 0, 0, 0), n(HALF, TOP, 0, 2 * HALF, 0), n(HALF, TOP, back, 2 * HALF, DEPTH),
         n(-HALF, TOP, back, 0, DEPTH));
    for (float x : {-HALF, HALF})
        quad(v, n(x, 0, 0, 0, TOP), n(x, 0, back, DEPTH, TOP), n(x, TOP, back, DEPTH, 0), n(x, TOP, 0, 0, 0));
    MODELASSETMODEL m;
    m.name = name;
    m.mid[1] = TOP * 0.5f;
    m.mid[2] = back * 0.5f;
    m.radius = 240.0f;
    m.prims = {p};
    return modelFile(m);
}

// The advertising boards (adboards.ssh's page "adbd", four panels side by
// side): a row of boards a yard high 168 units behind each touchline, 5
// yards a board, facing the pitch, the four sponsors in turn.
std::vector<uint8_t> boardsModel() {
    constexpr float OUT = HALF_WIDTH + 168.0f, HIGH = 48.0f, BOARD = 240.0f;
    constexpr int32_t BOARDS = 20;
    MODELASSETPRIM p;
    p.texture = "adbd";
    const float tu = 0.5f / 256.0f, tv = 0.5f / 64.0f;
    for (float side : {-1.0f, 1.0f})
        for (int32_t i = 0; i < BOARDS; ++i) {
            const int32_t panel = (i + (side > 0 ? 2 : 0)) % 4;
            const float s0 = static_cast<float>(panel) / 4.0f + tu, s1 = static_cast<float>(panel + 1) / 4.0f - tu;
            // Left to right as seen from the pitch.
            float z0 = -BOARD * BOARDS / 2.0f + BOARD * static_cast<float>(i), z1 = z0 + BOARD;
            if (side > 0) std::swap(z0, z1);
            const float x = side * OUT;
            quad(p.vertices, vertex(x, 0, z0, s0, 1.0f - tv), vertex(x, 0, z1, s1, 1.0f - tv),
                 vertex(x, HIGH, z1, s1, tv), vertex(x, HIGH, z0, s0, tv));
        }
    MODELASSETMODEL m;
    m.name = "adboards";
    m.mid[1] = HIGH * 0.5f;
    m.radius = 3100.0f;
    m.prims = {p};
    return modelFile(m);
}

// A sub-image of one colour (GS RGBA, red in the low byte) placed on a page.
SHAPEIMAGE tile(const std::string &name, uint16_t w, uint16_t h, int32_t x, int32_t y, uint32_t rgba,
                const SHAPETXLY &page) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = 5;
    s.w = w;
    s.h = h;
    s.flags = SHAPEWRITER_place(x, y);
    for (int32_t i = 0; i < w * h; ++i)
        for (int32_t b = 0; b < 4; ++b) s.pixels.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
    s.chain.push_back(SHAPEWRITER_txly(page));
    return s;
}

SHAPETXLY page(const char *id, int32_t mode, int32_t w, int32_t h, uint32_t unique, int32_t mipmap) {
    SHAPETXLY l;
    l.page = id;
    l.mode = mode;
    l.mipmap = mipmap;
    l.width = w;
    l.height = h;
    l.uniqueId = unique;
    return l;
}

std::vector<uint8_t> shapeFile(const std::vector<SHAPEIMAGE> &shapes) {
    SHAPEFILEDESC d;
    d.shapes = shapes;
    std::vector<uint8_t> bytes;
    SHAPEWRITER_build(d, bytes);
    return bytes;
}

// The pitch's grass page: a light and a dark mown stripe, and the white of
// the lines' chalk in a band across both, deep enough to stay white down
// the mipmap levels the pitch is seen at; its pieces kept converted.  (A
// page lays its pieces in descending order of their names: the chalk comes
// last, over both stripes.)
std::vector<uint8_t> pitchTextures() {
    const SHAPETXLY grass = page("grss", 3, 128, 128, 0x1001, 1);
    return shapeFile({tile("lite", 64, 128, 0, 0, 0x80208830u, grass), tile("dark", 64, 128, 64, 0, 0x80186820u, grass),
                      tile("chlk", 128, 32, 0, 48, 0x80F0F0F0u, grass)});
}

// The goal net: a 4-bit mesh of white cords on clear, one image copied
// into the pool; both goals load the same file and share its page "net ",
// four meshes to the image's side (a cord every 12 units over the goals'
// 48-unit tiles).  The net module's cloth (drawn in the goals' place after
// the ball strikes a net and during replays) finds its mesh on its own
// slot's page "nett": the cloth repeats its page every 32 / 3 units, so
// its page holds one mesh with cords four texels wide, and the cloth shows
// the static nets' cords; four meshes a page there would lay the cords
// under a pixel apart from the match's cameras, which draws them as a
// shimmer of curves and crosses.
std::vector<uint8_t> netTextures(const char *id = "net ", uint32_t unique = 0x2001, int32_t meshes = 4,
                                 int32_t width = 1) {
    SHAPEIMAGE mesh;
    mesh.name = "mesh";
    mesh.type = 1;
    mesh.w = mesh.h = 32;
    const int32_t every = 32 / meshes;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; x += 2) {
            auto cord = [&](int32_t px) { return (px % every < width || y % every < width) ? 1 : 0; };
            mesh.pixels.push_back(static_cast<uint8_t>(cord(x) | cord(x + 1) << 4));
        }
    SHAPEATTACHMENT clut;
    clut.type = 0x21;
    clut.w = 16;
    const uint32_t colours[2] = {0x00000000u, 0x80F0F0F0u};
    for (int32_t i = 0; i < 16; ++i)
        for (int32_t b = 0; b < 4; ++b) clut.data.push_back(static_cast<uint8_t>(colours[i & 1] >> (8 * b)));
    mesh.chain = {clut, SHAPEWRITER_txly(page(id, 1, 32, 32, unique, 0))};
    return shapeFile({mesh});
}

// The advertising boards: four panels in the sponsors' colours side by side
// on one page.
std::vector<uint8_t> boardTextures() {
    const SHAPETXLY boards = page("adbd", 0, 256, 64, 0x3001, 1);
    return shapeFile({tile("adb0", 64, 64, 0, 0, 0x80C03010u, boards), tile("adb1", 64, 64, 64, 0, 0x801020C0u, boards),
                      tile("adb2", 64, 64, 128, 0, 0x8010D0E0u, boards),
                      tile("adb3", 64, 64, 192, 0, 0x80F0F0F0u, boards)});
}

// The scene's render groups, drawn in turn: the stadium, the pitch and
// what lies flat on it (markings, soft shadows); the hard shadows of
// people and ball; then everything standing on the pitch (goals, boards,
// people, ball, nets, effects) and the overlays.
constexpr int32_t GROUP_GROUND = 0, GROUP_SHADOWS = 1, GROUP_STANDING = 2, GROUPS = 3;

SCENESLOT modelSlot(const std::string &name, const std::string &file, const std::string &matrix,
                    const std::string &enable, const std::string &k, const std::string &textures) {
    SCENESLOT s;
    SCENETEXSET set;
    set.name = name;
    set.files.push_back({textures, {}});
    s.texSets.push_back(set);
    s.name = name;
    s.matrix = matrix;
    s.enable = enable;
    s.kValue = k;
    SCENEMODEL m;
    m.format = file;
    m.matrix = matrix;  // the model draws where its object stands
    m.upper = "-1";
    m.lower = "0";
    s.models.push_back(m);
    return s;
}

// A person of the match: his slot stands where his record's transform puts
// him, posed from the record's matrices, shown while he is on the field, and
// hands the record to the player-model module.  His models are his side's
// figure in the kit he wears ("plyrkit%d_L.o", both sides' players, or
// "plyrrefr%d_L.o" by his rendering kit, L the body level of detail 0 to
// 3), each with its level's screen scales; a file named by a record's value
// is loaded into the model's own copy, so each level's file holds that
// level alone.
SCENESLOT personSlot(int32_t n, const char *const module[5]) {
    const std::string p = "player[" + std::to_string(n) + "]";
    const std::string file = n < 22 ? "plyrkit%d_" : "plyrrefr%d_";
    // His texture set holds the blank page "blnk" that the player-model
    // module shows on the lettering it does not use (the name and number
    // pages are the module's own) and his kit's pages: a player's the
    // outfield page of the kit his team wears and his side's goalkeeper
    // page by its kit id, from his team's kit archive, loaded while his
    // side's people are made (a generic goalkeeper kit's from the shared
    // one); an official's the page of the officials' kit set.
    SCENESLOT s = modelSlot("p" + std::to_string(n), file + "0.o", p + ".transform", p + ".bOnField", "",
                            "plyrdecl.ssh");
    std::vector<SCENETEXFILE> &files = s.texSets[0].files;
    if (n < 22) {
        files.push_back({"kit.ssh", {}});
        files.push_back({"gkit%04d.ssh", {n < 11 ? "kit[WV_KIT_HOMEGOALIE].kitID" : "kit[WV_KIT_AWAYGOALIE].kitID"}});
    } else {
        files.push_back({"rkit%d.ssh", {"kit[WV_KIT_REF].kitID"}});
    }
    s.pose = p + ".pose";
    s.setup = module[1];
    s.render = module[2];
    s.purge = module[3];
    s.argument = p;
    SCENEMODEL model = s.models[0];
    model.vars = {p + ".iRenderingKit"};
    // His kit is lit by the two light sets his record names, blended by
    // how far he stands in the stands' shadow.
    model.lightSet = true;
    model.lightA = p + ".nLightSetA";
    model.lightB = p + ".nLightSetB";
    model.lightWeight = p + ".fLightInterpolateValue";
    // An official's figure holds his props, each shown while his record
    // says that hand holds it: a linesman's flag all match in the hand his
    // looks gave it, a card while the referee's pose shows it.
    if (n >= 22) {
        const char *const shown[FIGURE_PROPS] = {".bFlagRight",   ".bFlagLeft",  ".bYellowCardRight",
                                                 ".bYellowCardLeft", ".bRedCardRight", ".bRedCardLeft"};
        for (int32_t k = 0; k < FIGURE_PROPS; ++k) model.switches.push_back({FIGURE_propNames[k], p + shown[k]});
    }
    s.models.clear();
    int32_t level = 0;
    for (const char *lod : {"high", "medium", "low", "superLow"}) {
        s.models.push_back(model);
        s.models.back().format = file + std::to_string(level++) + ".o";
        s.models.back().upper = std::string("allplayers.") + lod + ".fNear";
        s.models.back().lower = std::string("allplayers.") + lod + ".fFar";
    }
    // He is posed, and his shadow matrices built, before the shadows are
    // drawn; his body is drawn with everything that stands on the pitch.
    s.renderGroup = GROUP_SHADOWS;
    for (SCENEMODEL &m : s.models) m.group = GROUP_STANDING;
    // His hard shadow: the plainest figure flattened onto the pitch by the
    // shadow matrix of the first light, while it casts one.  One file for
    // all (it holds a model for each person).
    SCENEMODEL shadow = model;
    shadow.group = GROUP_SHADOWS;
    shadow.vars.clear();
    shadow.switches.clear();
    shadow.lightSet = false;
    shadow.format = "plyrshad.o";
    shadow.lodSlot = 2;
    shadow.upper = "allplayers.shadowHigh.fNear";
    shadow.lower = "allplayers.shadowHigh.fFar";
    shadow.matrix = p + ".shadowTransform[0]";
    shadow.enable = p + ".bDrawShadow[0]";
    shadow.shadowColour = "lighting.shadowColour[0]";
    s.models.insert(s.models.begin(), shadow);
    return s;
}

// A hard shadow's render state: blended by the shadow colour's alpha over
// what lies below.  It lies in the pitch's plane, so it neither tests nor
// writes depth: the shadows are drawn after the pitch and before anything
// that stands on it (their own render group), so that none darkens a body.
const char SHADOW_STATE[] =
    "SetAlphaBlendMode=VEXO::ABM_BLEND;SetDepthTestMethod=VEXO::DTM_ALWAYS;PS2EXTOBJ_SetRenderMask=0;";

// The people's hard shadows: the plainest figure drawn in the shadow
// colour, a model for each of the 25 people.
std::vector<uint8_t> shadowModel() {
    FIGUREPARAMS look;
    look.method = "ArbitraryShadow_Skin";
    look.state = SHADOW_STATE;
    MODELASSET asset;
    asset.models.push_back(FIGURE_model("plyrshad", look, FIGURE_LEVELS - 1));
    asset.models.back().records = 25;
    asset.bones = FIGURE_skeleton(look);
    std::vector<uint8_t> bytes;
    ELFWRITER_build(MODELASSET_object(asset), bytes);
    return bytes;
}

// The page "blnk" the unused lettering of a shirt shows: clear.
std::vector<uint8_t> blankPage() {
    return shapeFile({tile("blnk", 8, 8, 0, 0, 0x00000000u, page("blnk", 0, 8, 8, 0x2006, 0))});
}

// The soft shadows' page "soft": a dark blur, densest along the middle of
// its length and fading to its sides and ends.  Its alpha goes to twice the
// opaque value (0xFF against 0x80) in the middle, so that the shadows' own
// faint alphas (a tenth to a quarter) modulated by it still show.
std::vector<uint8_t> softShadowPage() {
    constexpr int32_t N = 32;
    SHAPEIMAGE s;
    s.name = "soft";
    s.type = 5;
    s.w = s.h = N;
    s.flags = SHAPEWRITER_place(0, 0);
    for (int32_t y = 0; y < N; ++y)
        for (int32_t x = 0; x < N; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / N * 2.0f - 1.0f;
            const float d = std::min(1.0f, std::sqrt(u * u + v * v));
            const uint32_t a = static_cast<uint32_t>(0xFF * (1.0f - d * d));
            for (uint32_t b : {0u, 0u, 0u, a}) s.pixels.push_back(static_cast<uint8_t>(b));
        }
    s.chain.push_back(SHAPEWRITER_txly(page("soft", 0, N, N, 0x2005, 0)));
    return shapeFile({s});
}

// A kit as the figures wear it: the page their shirt, sleeves, shorts and
// socks sample (the slot's texture set binds the kit's page under that
// id), and whether it carries names and numbers.
struct KITLOOK {
    const char *page;
    bool lettering;
    bool props = false;  // the officials' flag and cards in hand
};

// One level of a person's figure in a kit: a skinned body on the 26-bone
// skeleton the poses move, about six feet tall, facing +z.
std::vector<uint8_t> personModel(const std::string &name, const KITLOOK &kit, int32_t level) {
    FIGUREPARAMS look;
    look.kitPage = kit.page;
    look.lettering = kit.lettering && level < 2;  // too small to read farther off
    look.props = kit.props;
    MODELASSET asset;
    asset.models.push_back(FIGURE_model(name, look, level));
    asset.bones = FIGURE_skeleton(look);
    std::vector<uint8_t> bytes;
    ELFWRITER_build(MODELASSET_object(asset), bytes);
    return bytes;
}

// Every figure a person can be given: the players' outfield kits (0, 1
// and 5, on the team's kit page) and goalkeeper kits (3, 4 and 6, on the
// goalkeeper's page), one figure for both sides (the pages bring their
// colours), the officials' kit 2, each at its four levels of detail.
void personModels(std::vector<BIGMEMBER> &members) {
    const KITLOOK outfield = {"kit ", true}, keeper = {"gkit", true}, official = {"kit ", false, true};
    for (int32_t level = 0; level < FIGURE_LEVELS; ++level) {
        const std::string l = "_" + std::to_string(level) + ".o";
        for (int32_t kit : {0, 1, 3, 4, 5, 6}) {
            const KITLOOK &look = kit == 3 || kit == 4 || kit == 6 ? keeper : outfield;
            members.push_back({"plyrkit" + std::to_string(kit) + l, personModel("plyrkit", look, level)});
        }
        members.push_back({"plyrrefr2" + l, personModel("plyrrefr", official, level)});
    }
}

// The ball: drawn where its record's transform puts its centre (turned as
// the ball spins), a model per level of detail with the ball's screen
// scales; its file holds the two in that order, both on the page of
// "ball.ssh".
SCENESLOT ballSlot() {
    SCENESLOT s = modelSlot("bal", "ball.o", "ball.transform", "", "", "ball.ssh");
    const SCENEMODEL model = s.models[0];
    s.models.clear();
    for (const char *lod : {"high", "low"}) {
        s.models.push_back(model);
        s.models.back().upper = std::string("ball.") + lod + ".fNear";
        s.models.back().lower = std::string("ball.") + lod + ".fFar";
    }
    for (SCENEMODEL &m : s.models) m.group = GROUP_STANDING;
    // Its hard shadow, as a person's: flattened onto the pitch below it.
    SCENEMODEL shadow = model;
    shadow.group = GROUP_SHADOWS;
    shadow.format = "ballshad.o";
    shadow.lodSlot = 2;
    shadow.upper = "allplayers.shadowHigh.fNear";
    shadow.lower = "allplayers.shadowHigh.fFar";
    shadow.matrix = "ball.shadowTransform[0]";
    shadow.enable = "ball.bDrawShadow[0]";
    shadow.shadowColour = "lighting.shadowColour[0]";
    s.models.insert(s.models.begin(), shadow);
    return s;
}

// The ball's page "ball": white leather with dark panels in a staggered
// band of six round the middle and five about each pole, laid out by
// longitude across and latitude down, so that its turning shows.
std::vector<uint8_t> ballTextures() {
    constexpr int32_t W = 64, H = 32;
    SHAPEIMAGE s;
    s.name = "ball";
    s.type = 5;
    s.w = W;
    s.h = H;
    s.flags = SHAPEWRITER_place(0, 0);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const float lon = (static_cast<float>(x) + 0.5f) / W, lat = (static_cast<float>(y) + 0.5f) / H;
            // Distance to the nearest panel centre, in texels of the page.
            float nearest = 1e9f;
            auto panel = [&](float cx, float cy, float rx) {
                for (float wrap : {-1.0f, 0.0f, 1.0f}) {
                    const float dx = (lon - cx - wrap) * W, dy = (lat - cy) * H;
                    nearest = std::min(nearest, std::sqrt(dx * dx * rx + dy * dy));
                }
            };
            for (int32_t k = 0; k < 6; ++k) panel((static_cast<float>(k) + 0.5f) / 6.0f, 0.5f, 1.0f);
            for (int32_t k = 0; k < 5; ++k) {
                panel(static_cast<float>(k) / 5.0f, 0.16f, 0.35f);
                panel((static_cast<float>(k) + 0.5f) / 5.0f, 0.84f, 0.35f);
            }
            const bool dark = nearest < 3.4f || lat < 0.04f || lat > 0.96f;
            const uint32_t rgba = dark ? 0x80282020u : 0x80F4F4F4u;
            for (int32_t b = 0; b < 4; ++b) s.pixels.push_back(static_cast<uint8_t>(rgba >> (8 * b)));
        }
    s.chain.push_back(SHAPEWRITER_txly(page("ball", 0, W, H, 0x2003, 0)));
    return shapeFile({s});
}

// A ball of the regulation size (11 units across) as a sphere of rings
// and segments, the page wrapped round it once, near and far; or its
// shadow, the far sphere drawn in the shadow colour.
std::vector<uint8_t> ballModel(bool shadow = false) {
    constexpr float R = 5.5f, PI = 3.14159265f;
    MODELASSET asset;
    const struct {
        const char *name;
        int32_t rings, segments;
    } levels[] = {{"ballhigh", 8, 12}, {"balllow", 4, 6}};
    for (const auto &l : levels) {
        if (shadow && l.rings != 4) continue;
        MODELASSETMODEL m;
        m.name = l.name;
        m.radius = R * 1.2f;
        MODELASSETPRIM ball;
        ball.texture = "ball";
        auto at = [&](int32_t ring, int32_t seg) {
            const float lat = PI * static_cast<float>(ring) / static_cast<float>(l.rings);
            const float lon = 2.0f * PI * static_cast<float>(seg) / static_cast<float>(l.segments);
            return vertex(R * std::sin(lat) * std::sin(lon), R * std::cos(lat), R * std::sin(lat) * std::cos(lon),
                          static_cast<float>(seg) / static_cast<float>(l.segments),
                          static_cast<float>(ring) / static_cast<float>(l.rings));
        };
        for (int32_t ring = 0; ring < l.rings; ++ring)
            for (int32_t seg = 0; seg < l.segments; ++seg) {
                const MODELASSETVERTEX a = at(ring, seg), b = at(ring, seg + 1), c = at(ring + 1, seg + 1),
                                       d = at(ring + 1, seg);
                if (ring > 0) ball.vertices.insert(ball.vertices.end(), {a, b, c});
                if (ring + 1 < l.rings) ball.vertices.insert(ball.vertices.end(), {a, c, d});
            }
        if (shadow) {
            m.name = "ballshad";
            ball.texture.clear();
            ball.method = "ArbitraryShadow";
            ball.state = SHADOW_STATE;
        }
        m.prims.push_back(ball);
        asset.models.push_back(m);
    }
    std::vector<uint8_t> bytes;
    ELFWRITER_build(MODELASSET_object(asset), bytes);
    return bytes;
}

// A crowd flag's slot: the flag model drawn at the flag record's placement,
// shown while the record keeps its kind, lit by the record's light sets;
// the callbacks get the record.
SCENESLOT flagSlot(int32_t side, int32_t index) {
    const std::string rec = "smallFlags.aFlag[" + std::to_string(side) + "][" + std::to_string(index) + "]";
    SCENESLOT s = modelSlot((side ? "fa" : "fh") + std::to_string(index), "flag.o", rec + ".transform",
                            rec + ".nWhichFlag", "", "");
    s.texSets.clear();  // one colour, no texture
    s.setup = "RMFLAG_init";
    s.render = "RMFLAG_render";
    s.purge = "0";
    s.argument = rec;
    SCENEMODEL &m = s.models.back();
    m.lightSet = true;
    m.lightA = rec + ".nLightSetA";
    m.lightB = rec + ".nLightSetB";
    m.lightWeight = rec + ".fLightInterpolateValue";
    m.group = GROUP_STANDING;
    s.renderGroup = GROUP_STANDING;
    return s;
}
}  // namespace

const int32_t DEMORENDER_flagSlots[2] = {8, 4};

std::vector<uint8_t> DEMORENDER_scene() {
    // Drawing order: sky and stadium, pitch and goals, boards, people,
    // effects, overlays (with the hard shadows drawn before all that
    // stands on the pitch, by render group).
    const char *const modules[][5] = {
        {"sta", "RMSTADIUM_init", "RMSTADIUM_render", "RMSTADIUM_purge", ""},
        {"sky", "RMSCREENFX_init", "RMSCREENFX_renderSkyFog", "0", "stadium.nSkyEnable"},
        {"pit", "RMPITCH_init", "RMPITCH_render", "RMPITCH_purge", "stadium.nPitchDetailEnable"},
        {"lin", "RMLINE_init", "RMLINE_render", "RMLINE_purge", "stadium.nTrackEnable"},
        {"dof", "RMDRAWONFIELD_init", "0", "RMDRAWONFIELD_cleanup", ""},
        {"iof", "RMINDICATORONFIELD_init", "RMINDICATORONFIELD_render", "RMINDICATORONFIELD_cleanup", ""},
        {"ssh", "RMSOFTSHADOW_init", "RMSOFTSHADOW_render", "RMSOFTSHADOW_purge", ""},
        {"bsh", "0", "RMBALLSHADOW_render", "0", ""},
        {"cor", "RMCORNER_init", "RMCORNER_render", "RMCORNER_purge", ""},
        {"smk", "RMSMOKE_init", "RMSMOKE_render", "RMSMOKE_purge", "stadium.nSLEEnable"},
        {"flg", "RMFLAG_init", "RMFLAG_render", "0", ""},  // a slot per flag record, see flagSlot
        {"tro", "RMTROPHY_init", "RMTROPHY_render", "0", "trophy.bRender"},
        {"ply", "RMPLAYER_init", "RMPLAYER_render", "RMPLAYER_purge", ""},
        {"net", "RMNET_init", "RMNET_render", "RMNET_purge", ""},
        {"lts", "0", "RMLIGHTMAN_updateSphere", "0", "lighting.lightTuneSphere.bActive"},
        {"sfl", "RMSMOKEFLARE_init", "RMSMOKEFLARE_render", "RMSMOKEFLARE_purge", ""},
        {"lgl", "RMLIGHTGLOW_init", "RMLIGHTGLOW_render", "RMLIGHTGLOW_purge", ""},
        {"str", "RMSTREAMERGROUP_init", "RMSTREAMERGROUP_render", "RMSTREAMERGROUP_purge", ""},
        {"fla", "RMFLASH_init", "RMFLASH_render", "RMFLASH_purge", ""},
        {"rai", "RMRAIN_init", "RMRAIN_render", "RMRAIN_purge", ""},
        {"gr1", "RMGODRAY_init", "RMGODRAY_renderpass1", "0", ""},
        {"gr2", "0", "RMGODRAY_renderpass2", "RMGODRAY_purge", ""},
        {"sfx", "0", "RMSCREENFX_render", "RMSCREENFX_purge", ""},
        {"ind", "RMINDICATOR_init", "RMINDICATOR_render", "RMINDICATOR_purge", ""},
        {"kic", "RMKICKMETER_init", "RMKICKMETER_render", "RMKICKMETER_purge", ""},
        {"clk", "RMCLOCK_init", "RMCLOCK_render", "RMCLOCK_purge", ""},
        {"pop", "RMPOPUP_init", "RMPOPUP_render", "RMPOPUP_purge", ""},
        {"wat", "RMWATERMARK_init", "RMWATERMARK_render", "RMWATERMARK_purge", ""},
        {"fnt", "RMFONTBUFFER_init", "RMFONTBUFFER_render", "0", ""},
        {"trn", "RMTRANS_init", "RMTRANS_render", "RMTRANS_purge", ""},
    };
    SCENESCRIPT sc;
    sc.groups = GROUPS;
    // The modules up to the ball's shadow draw on the ground; the rest
    // after the hard shadows.
    bool standing = false;
    // The overlay modules' texture pages, each slot's first texture set.
    const std::map<std::string, std::vector<std::string>> pageFiles = {
        {"iof", {"indi.ssh", "ind2.ssh"}}, {"ind", {"indc.ssh"}}, {"kic", {"kick.ssh"}},
        {"sfl", {"par1.ssh"}},           {"lgl", {"glow.ssh"}}, {"fla", {"flsh.ssh"}},
        {"gr1", {"GODR.ssh"}},           {"net", {"nett.ssh"}},        {"ssh", {"soft.ssh"}},
        {"sky", {"noiz.ssh"}}, {"trn", {"tran.ssh", "vzct.ssh"}}};
    for (const auto &m : modules) {
        if (std::string(m[0]) == "ply") {
            for (int32_t n = 0; n < 25; ++n) sc.slots.push_back(personSlot(n, m));
            sc.slots.push_back(ballSlot());
            continue;
        }
        if (std::string(m[0]) == "flg") {
            // The crowd flags: a slot per flag record the stadium can place.
            for (int32_t side = 0; side < 2; ++side)
                for (int32_t i = 0; i < DEMORENDER_flagSlots[side]; ++i) sc.slots.push_back(flagSlot(side, i));
            continue;
        }
        sc.slots.push_back(SCENEWRITER_moduleSlot(m[0], m[1], m[2], m[3], m[4]));
        sc.slots.back().renderGroup = standing ? GROUP_STANDING : GROUP_GROUND;
        if (std::string(m[0]) == "bsh") standing = true;
        if (const auto f = pageFiles.find(m[0]); f != pageFiles.end()) {
            SCENETEXSET set;
            set.name = m[0];
            for (const std::string &file : f->second) set.files.push_back(SCENETEXFILE{file, {}});
            sc.slots.back().texSets.push_back(set);
        }
        if (std::string(m[0]) == "pit") {
            // The pitch plane, the two goals and the boards, after the pitch
            // module's own drawing.
            sc.slots.push_back(
                modelSlot("fld", "fieldpln.o", "pitch.detailtransform", "", "pitch.nPS2KValue", "fieldpln.ssh"));
            sc.slots.push_back(modelSlot("gl0", "goalhome.o", "net[WV_TEAM_HOME].transform", "net[WV_TEAM_HOME].bEnable",
                                         "net[WV_TEAM_HOME].k", "goalnet.ssh"));
            sc.slots.push_back(modelSlot("gl1", "goalaway.o", "net[WV_TEAM_AWAY].transform", "net[WV_TEAM_AWAY].bEnable",
                                         "net[WV_TEAM_AWAY].k", "goalnet.ssh"));
            sc.slots.push_back(modelSlot("adb", "adboards.o", "", "", "stadium.nPS2KValue", "adboards.ssh"));
            // Goals and boards stand on the pitch: a shadow is never drawn
            // over them.
            for (size_t k = sc.slots.size() - 3; k < sc.slots.size(); ++k)
                for (SCENEMODEL &model : sc.slots[k].models) model.group = GROUP_STANDING;
        }
    }
    // The load steps in their places: each side's people are made while
    // their team's kit archive is loaded, the officials while theirs is,
    // and the rest of the scene once the stadium is.
    int32_t firstPerson = 0;
    while (sc.slots[static_cast<size_t>(firstPerson)].name != "p0") ++firstPerson;
    auto step = [&sc](const char *callback) { sc.updates.push_back({callback, 0}); };
    auto make = [&sc](int32_t from, int32_t to) {
        for (int32_t i = from; i < to; ++i) sc.updates.push_back({"", i});
    };
    step("LOADCB_initscene");
    step("LOADCB_initPSscene");
    step("LOADCB_beginPlayers");
    make(firstPerson, firstPerson + 11);
    step("LOADCB_donehometeam");
    make(firstPerson + 11, firstPerson + 22);
    step("LOADCB_doneawayteam");
    make(firstPerson + 22, firstPerson + 25);
    step("LOADCB_doneplayers");
    step("LOADCB_initstadium");
    step("LOADCB_doneinitscene");
    make(0, firstPerson);
    make(firstPerson + 25, static_cast<int32_t>(sc.slots.size()));
    sc.extras = {"ball.transform", "kit[WV_KIT_HOME].kitID", "kit[WV_KIT_AWAY].kitID", "allplayers.nPS2KValue"};
    return SCENEWRITER_build(sc);
}

std::string DEMORENDER_stadiumArchive(int32_t model) { return "stad" + std::to_string(model) + ".big"; }

std::vector<uint8_t> DEMORENDER_directory(const std::vector<std::string> &kitArchives,
                                          const std::vector<int32_t> &stadiumModels) {
    std::vector<FATARCHIVE> archives = {{"static.big", 1, 0, 1},   {"stad1.big", 1, 1, 0},   {"stad2.big", 1, 1, 0},
                                        {"dplyrgeo.big", 1, 0, 1}, {"dplyrtex.big", 1, 0, 0}, {"dplyrkit.big", 1, 0, 0},
                                        {"miscrefr.big", 1, 0, 0}};
    for (int32_t model : stadiumModels)
        if (model != 1 && model != 2) archives.push_back({DEMORENDER_stadiumArchive(model), 1, 1, 0});
    for (const std::string &name : kitArchives) archives.push_back({name, 1, 0, 0});
    return FATWRITER_build(archives);
}

std::string DEMORENDER_teamKitArchive(char letter, int32_t team) {
    char name[32];
    std::snprintf(name, sizeof name, "%ckit%04d.big", letter, static_cast<int>(team));
    return name;
}

std::vector<uint8_t> DEMORENDER_teamKits(int32_t team, const DEMOKITLOOK &outfield, uint32_t outfieldId,
                                        const DEMOKITLOOK &keeper, uint32_t keeperId) {
    char keeperFile[32];
    std::snprintf(keeperFile, sizeof keeperFile, "gkit%04d.ssh", static_cast<int>(team));
    return FATWRITER_archive({{"kit.ssh", DEMOKITS_page("kit ", outfield, outfieldId)},
                              {keeperFile, DEMOKITS_page("gkit", keeper, keeperId)}},
                             false);
}

std::vector<uint8_t> DEMORENDER_keeperKits(const std::vector<DEMOKITLOOK> &looks) {
    std::vector<BIGMEMBER> members;
    for (size_t k = 0; k < looks.size(); ++k) {
        char file[32];
        std::snprintf(file, sizeof file, "gkit%04d.ssh", static_cast<int>(k));
        members.push_back({file, DEMOKITS_page("gkit", looks[k], DEMORENDER_KEEPERKITIDS + static_cast<uint32_t>(k))});
    }
    return FATWRITER_archive(members, false);
}

std::vector<uint8_t> DEMORENDER_officialsKits(const std::vector<std::pair<int32_t, DEMOKITLOOK>> &sets) {
    std::vector<BIGMEMBER> members;
    for (size_t k = 0; k < sets.size(); ++k)
        members.push_back({"rkit" + std::to_string(sets[k].first) + ".ssh",
                           DEMOKITS_page("kit ", sets[k].second, DEMORENDER_OFFICIALKITIDS + static_cast<uint32_t>(k))});
    return FATWRITER_archive(members, false);
}

// "stad<n>.big" for a stadium model n from 1 to 58, written as the game
// names it.
static bool isStadiumArchive(const std::string &name) {
    for (int32_t model = 1; model <= 58; ++model)
        if (name == DEMORENDER_stadiumArchive(model)) return true;
    return false;
}

std::vector<uint8_t> DEMORENDER_archive(const std::string &name) {
    if (name == "static.big") {
        std::vector<BIGMEMBER> members = {{"fieldpln.o", pitchModel()},
                                          {"goalhome.o", goalModel("goalhome", -1.0f)},
                                          {"goalaway.o", goalModel("goalaway", 1.0f)},
                                          {"fieldpln.ssh", pitchTextures()},
                                          {"goalnet.ssh", netTextures()},
                                          {"nett.ssh", netTextures("nett", 0x2002, 1, 4)}};
        members.push_back({"soft.ssh", softShadowPage()});
        members.push_back({"ball.o", ballModel()});
        members.push_back({"ballshad.o", ballModel(true)});
        members.push_back({"ball.ssh", ballTextures()});
        for (const std::string &page : DEMOINDICATORS_pages())
            members.push_back({page + ".ssh", DEMOINDICATORS_file(page)});
        members.push_back({"flag.o", DEMOCROWDFX_flagModel()});
        for (const std::string &page : DEMOCROWDFX_pages())
            members.push_back({page + ".ssh", DEMOCROWDFX_file(page)});
        members.push_back({"par1.ssh", DEMOSMOKE_page()});
        return FATWRITER_archive(members, true);
    }
    // The people's figures and their shadow, loaded before they are made
    // (the stadium's own archive is loaded after them), and the blank page.
    if (name == "dplyrgeo.big") {
        std::vector<BIGMEMBER> members;
        personModels(members);
        members.push_back({"plyrshad.o", shadowModel()});
        return FATWRITER_archive(members, true);
    }
    if (name == "dplyrtex.big") return FATWRITER_archive({{"plyrdecl.ssh", blankPage()}}, false);
    // Stadium model 2 is the demo stadium by night (floodlit); every other
    // stadium model stands on the same pitch with the same boards.
    if (isStadiumArchive(name))
        return FATWRITER_archive(
            {{"adboards.o", boardsModel()}, {"adboards.ssh", boardTextures()}}, false);
    return {};
}

std::string DEMORENDER_mowPatternIni() {
    // Stripes, checks, diagonals and rings in turn, the night variants of a
    // stadium mown as its day model.
    std::string text = "// Mowing patterns of the stadium models\n[MOWPATTERNS]\n";
    for (int32_t model = 0; model < 59; ++model)
        text += "STAD" + std::to_string(model) + "=" + std::to_string(model % 4) + "\n";
    return text;
}
