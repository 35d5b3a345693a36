#include "tools/lib/figurewriter.h"

#include <algorithm>
#include <array>
#include <cmath>

const int32_t FIGURE_parent[FIGURE_BONES] = {-1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11,
                                             0, 13, 14, 15, 16, 13, 18, 19, 20, 5, 9, 7, 11};
const char *const FIGURE_propNames[FIGURE_PROPS] = {"flagRight",   "flagLeft", "yellowRight",
                                                    "yellowLeft", "redRight", "redLeft"};

namespace {
constexpr float PI = 3.14159265f;
using V3 = std::array<float, 3>;

// Each bone's offset from its parent on the standing figure (world units,
// facing +z, its right side toward -x), the root at the hips.
constexpr float ROOT_HEIGHT = 36.0f;
const float OFFSETS[FIGURE_BONES][3] = {
    {0, 0, 0},   {0, 5, 0},   {0, 13, 0},  {0, 11, 0},  {0, 7, 0},   {-5, 9, 0},  {-5, 0, 0},
    {0, -13, 0}, {0, -11, 0}, {5, 9, 0},   {5, 0, 0},   {0, -13, 0}, {0, -11, 0}, {0, 0, 0},
    {-4, -3, 0}, {0, -16, 0}, {0, -15, 0}, {0, -2, 5},  {4, -3, 0},  {0, -16, 0}, {0, -15, 0},
    {0, -2, 5},  {0, 0, 0},   {0, 0, 0},   {0, 0, 0},   {0, 0, 0},
};

V3 add(V3 a, V3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 mul(V3 a, float k) { return {a[0] * k, a[1] * k, a[2] * k}; }
V3 cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
V3 unit(V3 a) {
    const float l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return l > 0 ? mul(a, 1.0f / l) : V3{0, 1, 0};
}

// A colour shaded by how its surface faces a light from above and in front.
uint32_t shade(uint32_t rgba, V3 n) {
    const V3 light = unit({0.3f, 0.8f, 0.5f});
    const float d = std::max(0.0f, n[0] * light[0] + n[1] * light[1] + n[2] * light[2]);
    const float k = 0.62f + 0.38f * d;
    uint32_t out = rgba & 0xFF000000u;
    for (int32_t c = 0; c < 3; ++c) {
        const float v = static_cast<float>(rgba >> (8 * c) & 0xFF) * k;
        out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f)) << (8 * c);
    }
    return out;
}

// A ring of a tube: its centre, half widths across (x-ish) and deep, the
// bone it follows and the bone blended in (half each) or -1.
struct RING {
    V3 centre;
    float across, deep;
    int16_t bone, blend;
};

// A band of a tube: its colour, or (t0 at its first ring and t1 at its
// last, both 0 to 1 down the kit page) the rows of the kit page it samples;
// a band with a back colour wears it on the back of an upright tube, its
// own colour on the front and the sides (a face under the hair).
struct BAND {
    uint32_t colour;
    float t0 = -1.0f, t1 = -1.0f;
    uint32_t back = 0;
    bool backed = false;
};

// The head's band under the crown: the face in front, the hair behind.
BAND faceInHair(uint32_t skin, uint32_t hair) {
    BAND b{skin};
    b.back = hair, b.backed = true;
    return b;
}

// The kit's rows from row a (at the band's first ring) to row b, half a
// texel in from the rows' edges.
BAND kitRows(uint32_t colour, int32_t a, int32_t b) {
    const float k = 1.0f / static_cast<float>(FIGURE_KITPAGE);
    const float t0 = (static_cast<float>(a) + (a < b ? 0.5f : -0.5f)) * k;
    const float t1 = (static_cast<float>(b) + (a < b ? -0.5f : 0.5f)) * k;
    return {colour, t0, t1};
}

struct BUILDER {
    std::vector<MODELASSETVERTEX> &out;
    std::vector<uint32_t> &strips;
    int32_t sides;
    // The kit's bands, each a triangle list of its own (the textured
    // skinned method blends at most four bones a primitive).
    std::vector<MODELASSETPRIM> *kit = nullptr;
    std::string page;

    MODELASSETVERTEX at(const RING &r, V3 u, V3 v, int32_t k, uint32_t colour) const {
        const float a = 2.0f * PI * static_cast<float>(k % sides) / static_cast<float>(sides);
        const V3 n = unit(add(mul(u, std::cos(a)), mul(v, std::sin(a))));
        const V3 p = add(r.centre, add(mul(u, std::cos(a) * r.across), mul(v, std::sin(a) * r.deep)));
        MODELASSETVERTEX x;
        for (int32_t c = 0; c < 3; ++c) x.pos[c] = p[c];
        x.colour = shade(colour, n);
        x.bones[0] = r.bone;
        x.bones[1] = r.blend;
        x.weight = r.blend < 0 ? 1.0f : 0.5f;
        return x;
    }
    // A tube through the rings, band i (ring i to i + 1) in colours[i]; its
    // ends are left open (they meet the body or end small).
    void tube(const std::vector<RING> &rings, const std::vector<BAND> &bands) const { tube(rings, bands, sides); }
    // The same with n sides round (the nearest level rounds its torso and
    // head more than its limbs).
    void tube(const std::vector<RING> &rings, const std::vector<BAND> &bands, int32_t n) const {
        BUILDER b = *this;
        b.sides = n;
        b.bands(rings, bands);
    }
    void bands(const std::vector<RING> &rings, const std::vector<BAND> &bands) const {
        int32_t kitPrim = -1;  // this tube's kit primitive and the bones it follows
        std::vector<int16_t> kitBones;
        const V3 axis = unit(add(rings.back().centre, mul(rings.front().centre, -1.0f)));
        const V3 ref = std::fabs(axis[1]) > 0.9f ? V3{1, 0, 0} : V3{0, 1, 0};
        V3 u = unit(cross(ref, axis));
        V3 v = unit(cross(axis, u));
        if (std::fabs(axis[1]) > 0.9f) u = {1, 0, 0}, v = {0, 0, 1};
        // A band is one strip round the tube, back to its first side; a kit
        // band the same triangles, sampling its rows once round.
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            const BAND &band = bands[std::min(i, bands.size() - 1)];
            const uint32_t c = band.colour;
            if (kit && band.t0 >= 0.0f) {
                // The band's strip goes into the tube's kit primitive while
                // that follows at most four bones, else into a new one.
                std::vector<int16_t> bones = kitBones;
                for (const RING *r : {&rings[i], &rings[i + 1]})
                    for (int16_t b : {r->bone, r->blend})
                        if (b >= 0 && std::find(bones.begin(), bones.end(), b) == bones.end()) bones.push_back(b);
                if (kitPrim < 0 || bones.size() > 4) {
                    MODELASSETPRIM p;
                    p.method = "LitTexture2Irrad_Skin";
                    p.texture = page;
                    kit->push_back(p);
                    kitPrim = static_cast<int32_t>(kit->size()) - 1;
                    bones.clear();
                    for (const RING *r : {&rings[i], &rings[i + 1]})
                        for (int16_t b : {r->bone, r->blend})
                            if (b >= 0 && std::find(bones.begin(), bones.end(), b) == bones.end()) bones.push_back(b);
                }
                kitBones = bones;
                MODELASSETPRIM &p = (*kit)[static_cast<size_t>(kitPrim)];
                for (int32_t k = 0; k <= sides; ++k)
                    for (size_t r = i; r <= i + 1; ++r) {
                        MODELASSETVERTEX x = at(rings[r], u, v, k, c);
                        const float a = 2.0f * PI * static_cast<float>(k % sides) / static_cast<float>(sides);
                        const V3 n = unit(add(mul(u, std::cos(a)), mul(v, std::sin(a))));
                        for (int32_t e = 0; e < 3; ++e) x.normal[e] = n[static_cast<size_t>(e)];
                        x.st[0] = static_cast<float>(k) / static_cast<float>(sides);
                        x.st[1] = r == i ? band.t0 : band.t1;
                        p.vertices.push_back(x);
                    }
                p.strips.push_back(static_cast<uint32_t>(2 * (sides + 1)));
                continue;
            }
            for (int32_t k = 0; k <= sides; ++k) {
                // The front is +z (v on an upright tube): the hair covers the
                // sides that look back, the face the front and the sides.
                const float a = 2.0f * PI * static_cast<float>(k % sides) / static_cast<float>(sides);
                const uint32_t colour = band.backed && std::sin(a) < -0.3f ? band.back : c;
                out.push_back(at(rings[i], u, v, k, colour));
                out.push_back(at(rings[i + 1], u, v, k, colour));
            }
            strips.push_back(static_cast<uint32_t>(2 * (sides + 1)));
        }
    }
};
}  // namespace

std::vector<ANIMBONE> FIGURE_skeleton(const FIGUREPARAMS &p) {
    std::vector<ANIMBONE> bones(FIGURE_BONES);
    std::vector<V3> place(FIGURE_BONES);
    for (int32_t i = 0; i < FIGURE_BONES; ++i) {
        ANIMBONE &b = bones[static_cast<size_t>(i)];
        b.name = "bone" + std::to_string(i);
        b.parent = FIGURE_parent[i];
        const V3 offset = i == 0 ? V3{0, ROOT_HEIGHT * p.height, 0}
                                 : V3{OFFSETS[i][0] * p.build, OFFSETS[i][1] * p.height, OFFSETS[i][2] * p.height};
        for (int32_t c = 0; c < 3; ++c) b.translation[c] = offset[c];
        place[static_cast<size_t>(i)] = b.parent < 0 ? offset : add(place[static_cast<size_t>(b.parent)], offset);
        // The bind pose turns no bone: its inverse moves the bone's place
        // back to the origin.
        for (int32_t c = 0; c < 3; ++c) b.inverseBind[12 + c] = -place[static_cast<size_t>(i)][c];
    }
    return bones;
}

namespace {
// The nearest level's body: the torso and head eight sides round, the
// limbs six, with rings that the farther levels leave out: the shoulders'
// slope, the jaw, the mid upper arms and forearms, the palms, the
// mid-thighs and calves.  Every limb runs along its bones: each joint's
// ring (blending the two bones that meet there) lies on the joint, so that
// a limb is as long as its bone and a posed hand or foot is where the
// skeleton puts it.
template <class RINGAT, class SHIRTROW>
void nearest(const BUILDER &b, const FIGUREPARAMS &p, RINGAT ring, SHIRTROW shirtRow) {
    b.tube({ring(0, 29, 0, 8.6f, 5.8f, 13), ring(0, 38, 0, 8.2f, 5.6f, 1, 0), ring(0, 54, 0.5f, 9.2f, 6.5f, 2, 1),
            ring(0, 61, 0.3f, 8.8f, 5.8f, 2), ring(0, 64, 0, 6, 4.4f, 2, 3)},
           {kitRows(p.shorts, FIGURE_KITSOCKS - 4, FIGURE_KITSHORTS), kitRows(p.shirt, shirtRow(38), shirtRow(54)),
            kitRows(p.shirt, shirtRow(54), shirtRow(61)), kitRows(p.shirt, shirtRow(61), shirtRow(64))},
           8);
    b.tube({ring(0, 63, 0, 2.8f, 2.8f, 3), ring(0, 67, 0.4f, 3.2f, 3.4f, 3, 4), ring(0, 70.5f, 1.1f, 5.1f, 5.8f, 4),
            ring(0, 77, 0.8f, 6, 6.5f, 4), ring(0, 82, 0.5f, 4.9f, 5.3f, 4), ring(0, 84.8f, 0.3f, 1.8f, 2, 4)},
           {{p.skin}, {p.skin}, faceInHair(p.skin, p.hair), {p.hair}, {p.hair}}, 8);
    for (float s : {-1.0f, 1.0f}) {
        const int16_t arm = s < 0 ? 5 : 9, leg = s < 0 ? 14 : 18;
        const auto bone = [](int32_t b0) { return static_cast<int16_t>(b0); };
        const int32_t sleeve = (FIGURE_KITSLEEVES + FIGURE_KITSHORTS) / 2;
        // The arm from the shoulder (y 63) by the elbow (50) to the wrist
        // (39), the hand below it, flat, its palm turned in a little.
        b.tube({ring(s * 10, 63, 0, 3.2f, 3.2f, bone(arm + 1), arm), ring(s * 10, 57, 0, 2.8f, 2.8f, bone(arm + 1)),
                ring(s * 10, 50, 0, 2.4f, 2.4f, bone(arm + 2), bone(arm + 1)),
                ring(s * 10, 44.5f, 0.2f, 2.1f, 2.2f, bone(arm + 2)),
                ring(s * 10, 39, 0, 1.7f, 1.9f, bone(arm + 3), bone(arm + 2)),
                ring(s * 9.5f, 36, 0.3f, 1.1f, 2.3f, bone(arm + 3)), ring(s * 9, 33, 0.4f, 0.8f, 1.7f, bone(arm + 3))},
               {kitRows(p.sleeves, FIGURE_KITSLEEVES, sleeve), kitRows(p.sleeves, sleeve, FIGURE_KITSHORTS), {p.skin}},
               6);
        // The leg from the hip (y 33) by the knee (17) to the ankle (2).
        const int32_t thigh = (FIGURE_KITSHORTS + FIGURE_KITSOCKS) / 2, calf = (FIGURE_KITSOCKS + FIGURE_KITPAGE) / 2;
        b.tube({ring(s * 4, 33, 0, 4.3f, 4.5f, leg, 13), ring(s * 4, 25, 0, 4.0f, 4.2f, leg),
                ring(s * 4, 17, 0, 3.3f, 3.4f, bone(leg + 1), leg), ring(s * 4, 10, -0.4f, 3.3f, 3.5f, bone(leg + 1)),
                ring(s * 4, 2, 0, 2.2f, 2.3f, bone(leg + 2), bone(leg + 1))},
               {kitRows(p.shorts, FIGURE_KITSHORTS, thigh), kitRows(p.shorts, thigh, FIGURE_KITSOCKS),
                kitRows(p.socks, FIGURE_KITSOCKS, calf), kitRows(p.socks, calf, FIGURE_KITPAGE)},
               6);
        b.tube({ring(s * 4, 2, -2.5f, 2.4f, 2.0f, bone(leg + 2)), ring(s * 4, 1.5f, 8, 1.8f, 1.4f, bone(leg + 3), bone(leg + 2))},
               {{p.boots}}, 6);
    }
}
}  // namespace

namespace {
// The hand's fist on the standing figure, x on the right (s -1) or the left
// (s 1), about which its props are held.
constexpr float FIST_X = 9.3f, FIST_Y = 34.5f, FIST_Z = 0.4f;

// A vertex of a prop following the hand's bone alone.
MODELASSETVERTEX propVertex(V3 at, uint32_t colour, V3 facing, int16_t bone) {
    MODELASSETVERTEX x;
    for (int32_t c = 0; c < 3; ++c) x.pos[c] = at[c];
    x.colour = shade(colour, facing);
    x.bones[0] = bone;
    return x;
}

// A flat quad of a prop as a strip: corners a, b along one edge, c, d along
// the other (c across from a).
void propQuad(MODELASSETPRIM &out, V3 a, V3 b, V3 c, V3 d, uint32_t colour, int16_t bone) {
    const V3 n = unit(cross(add(b, mul(a, -1.0f)), add(c, mul(a, -1.0f))));
    for (const V3 &at : {a, c, b, d}) out.vertices.push_back(propVertex(at, colour, n, bone));
    out.strips.push_back(4);
}

// The linesman's flag held in the fist: a dark stick from just above the
// fist down past the knee (tilted a little out and forward, clear of the
// leg), and the cloth, red and yellow in quarters, on its far half,
// standing out from it between his front and his side.  It hangs by his leg
// while the arm does, and stands above his head when the arm is raised.
MODELASSETPRIM flagProp(const FIGUREPARAMS &p, float s, int16_t bone, int32_t sides) {
    const float h = p.height, w = p.build;
    MODELASSETPRIM prim;
    prim.method = p.method;
    prim.state = p.state;
    const V3 grip = {s * FIST_X * w, 38.0f * h, FIST_Z * h}, tip = {s * (FIST_X + 1.5f) * w, 5.0f * h, 3.4f * h};
    const BUILDER b{prim.vertices, prim.strips, sides, nullptr, ""};
    const auto along = [&](float u) { return add(grip, mul(add(tip, mul(grip, -1.0f)), u)); };
    // A ring of the stick in the middle of the fist.
    const V3 held = along((38.0f - FIST_Y) / (38.0f - 5.0f));
    const auto ring = [&](V3 at) { return RING{at, 0.45f * w, 0.45f * w, bone, -1}; };
    b.tube({ring(grip), ring(held), ring(tip)}, {{0x80282828u}});
    const V3 out = mul(unit({s, 0.0f, 1.0f}), 20.0f * w);
    const float u[3] = {0.5f, 0.735f, 0.97f};
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 2; ++j) {
            const V3 a = add(along(u[i]), mul(out, 0.5f * static_cast<float>(j)));
            const V3 c = add(along(u[i + 1]), mul(out, 0.5f * static_cast<float>(j)));
            propQuad(prim, a, add(a, mul(out, 0.5f)), c, add(c, mul(out, 0.5f)),
                     (i + j) % 2 ? 0x801818D8u : 0x8010D8F0u, bone);
        }
    return prim;
}

// A card held up by its end in the fist, its face forward, reaching below
// the hand while the arm hangs and above it when the arm is raised.
MODELASSETPRIM cardProp(const FIGUREPARAMS &p, float s, int16_t bone, uint32_t colour) {
    const float h = p.height, w = p.build;
    MODELASSETPRIM prim;
    prim.method = p.method;
    prim.state = p.state;
    const float x0 = (s * FIST_X - 2.5f) * w, x1 = (s * FIST_X + 2.5f) * w;
    const float top = 33.5f * h, bottom = 26.0f * h, z = FIST_Z * h;
    propQuad(prim, {x0, top, z}, {x1, top, z}, {x0, bottom, z}, {x1, bottom, z}, colour, bone);
    return prim;
}
}  // namespace

MODELASSETMODEL FIGURE_model(const std::string &name, const FIGUREPARAMS &p, int32_t level) {
    static const int32_t SIDES[FIGURE_LEVELS] = {8, 4, 3, 3};
    const int32_t sides = SIDES[std::clamp(level, 0, FIGURE_LEVELS - 1)];
    MODELASSETPRIM prim;
    prim.method = p.method;
    prim.state = p.state;
    std::vector<MODELASSETPRIM> kit;
    const BUILDER b{prim.vertices, prim.strips, sides, p.kitPage.empty() ? nullptr : &kit, p.kitPage};
    const float h = p.height, w = p.build;
    // The kit's bands: the shirt from the hem (y 38) to the shoulders
    // (y 64), the shorts from the waist (y 38) to the hips (y 29) and on
    // down the thighs, the socks from below the knee to the ankle.
    const auto shirtRow = [](float y) {
        return FIGURE_KITSHIRT + static_cast<int32_t>(std::lround((64.0f - y) / 26.0f * (FIGURE_KITSLEEVES - FIGURE_KITSHIRT)));
    };
    auto ring = [&](float x, float y, float z, float across, float deep, int16_t bone, int16_t blend = -1) {
        return RING{{x * w, y * h, z * h}, across * w, deep * w, bone, blend};
    };
    // The farthest level, a few pixels tall, drops the chest's ring and the
    // head's middle one; the nearest, seen in close-ups, has rings of its
    // own (below).
    const bool farthest = level >= FIGURE_LEVELS - 1;
    // The farther levels' body.
    const auto farther = [&] {
        // Torso: shorts round the hips, the shirt up to the shoulders.
        if (farthest)
            b.tube({ring(0, 29, 0, 8.6f, 5.8f, 13), ring(0, 38, 0, 8.2f, 5.6f, 1, 0), ring(0, 64, 0, 7, 4.6f, 2, 3)},
                   {kitRows(p.shorts, FIGURE_KITSOCKS - 4, FIGURE_KITSHORTS), kitRows(p.shirt, shirtRow(38), shirtRow(64))});
        else
            b.tube({ring(0, 29, 0, 8.6f, 5.8f, 13), ring(0, 38, 0, 8.2f, 5.6f, 1, 0), ring(0, 54, 0.5f, 9.2f, 6.5f, 2, 1),
                    ring(0, 64, 0, 7, 4.6f, 2, 3)},
                   {kitRows(p.shorts, FIGURE_KITSOCKS - 4, FIGURE_KITSHORTS), kitRows(p.shirt, shirtRow(38), shirtRow(54)),
                    kitRows(p.shirt, shirtRow(54), shirtRow(64))});
        // The head on its neck: skin, the hair over the crown and down the
        // back of the head (so that a head shows which way it looks).
        if (farthest)
            b.tube({ring(0, 64, 0, 3, 3, 3), ring(0, 73, 0.8f, 6, 6.5f, 4, 3), ring(0, 84, 0.3f, 3, 3.2f, 4)},
                   {{p.skin}, {p.hair}});
        else
            b.tube({ring(0, 64, 0, 3, 3, 3), ring(0, 71, 0.8f, 5.5f, 6, 4, 3), ring(0, 78, 0.8f, 6, 6.5f, 4),
                    ring(0, 84, 0.3f, 3, 3.2f, 4)},
                   {{p.skin}, faceInHair(p.skin, p.hair), {p.hair}});
        for (float s : {-1.0f, 1.0f}) {
            const int16_t arm = s < 0 ? 5 : 9, leg = s < 0 ? 14 : 18;
            const auto bone = [](int32_t b0) { return static_cast<int16_t>(b0); };
            // An arm on its bones: the sleeve to the elbow, then the
            // forearm to the wrist and the hand.
            b.tube({ring(s * 10, 63, 0, 3.2f, 3.2f, bone(arm + 1), arm),
                    ring(s * 10, 50, 0, 2.5f, 2.5f, bone(arm + 2), bone(arm + 1)),
                    ring(s * 10, 39, 0, 1.8f, 2.0f, bone(arm + 3), bone(arm + 2)),
                    ring(s * 9.3f, 33.5f, 0.3f, 1.2f, 2.0f, bone(arm + 3))},
                   {kitRows(p.sleeves, FIGURE_KITSLEEVES, FIGURE_KITSHORTS), {p.skin}});
            // A leg on its bones: the shorts over the thigh, the sock to
            // the ankle, the boot.
            b.tube({ring(s * 4, 33, 0, 4.3f, 4.5f, leg, 13), ring(s * 4, 17, 0, 3.4f, 3.5f, bone(leg + 1), leg),
                    ring(s * 4, 2, 0, 2.3f, 2.4f, bone(leg + 2), bone(leg + 1))},
                   {kitRows(p.shorts, FIGURE_KITSHORTS, FIGURE_KITSOCKS), kitRows(p.socks, FIGURE_KITSOCKS, FIGURE_KITPAGE)});
            b.tube({ring(s * 4, 2, -2.5f, 2.4f, 2.0f, bone(leg + 2)), ring(s * 4, 1.5f, 8, 1.8f, 1.4f, bone(leg + 3), bone(leg + 2))},
                   {{p.boots}});
        }
    };
    if (level == 0)
        nearest(b, p, ring, shirtRow);
    else
        farther();
    // The kit's first band sets the lit programs' shared constants (the
    // matrices, its render state and the irradiance) and is drawn by the
    // full method; the rest, of the same state, take them as it left them.
    for (size_t k = 1; k < kit.size(); ++k) kit[k].method = "LitTextureIrradA_Skin";
    std::vector<MODELASSETPRIM> prims;
    if (p.props) {
        // In the order of FIGURE_propNames: named geometry i is primitive i.
        const int32_t stick = std::min(sides, 4);
        for (float s : {-1.0f, 1.0f}) prims.push_back(flagProp(p, s, s < 0 ? 8 : 12, stick));
        for (const uint32_t card : {0x8000D8F8u, 0x801010D8u})
            for (float s : {-1.0f, 1.0f}) prims.push_back(cardProp(p, s, s < 0 ? 8 : 12, card));
    }
    prims.push_back(prim);
    prims.insert(prims.end(), kit.begin(), kit.end());
    if (p.lettering) {
        // A flat patch facing the back (-z) or the front (+z) at depth z,
        // from x0 to x1 (x0 on the left as seen) and y0 (bottom) to y1,
        // following bone (blended half with `low` below y 50 when given);
        // the whole page across it.
        // The first patch sets the blended state the others draw with.
        bool first = true;
        auto patch = [&](const char *page, float x0, float x1, float y0, float y1, float z, int16_t bone,
                         int16_t low = -1) {
            MODELASSETPRIM d;
            d.method = first ? "LitTexture2Irrad_Skin" : "LitTextureIrradA_Skin";
            first = false;
            d.texture = page;
            d.state = "SetAlphaBlendMode=VEXO::ABM_BLEND;";
            const float facing = z < 0 ? -1.0f : 1.0f;
            auto at = [&](float x, float y, float s, float t) {
                MODELASSETVERTEX v;
                v.pos[0] = x * w, v.pos[1] = y * h, v.pos[2] = z * w;
                v.st[0] = s, v.st[1] = t;
                v.normal[0] = 0, v.normal[1] = 0, v.normal[2] = facing;
                v.bones[0] = bone;
                if (low >= 0 && y < 50.0f) v.bones[1] = low, v.weight = 0.5f;
                return v;
            };
            const MODELASSETVERTEX a = at(x0, y1, 0, 0), b2 = at(x1, y1, 1, 0), c = at(x1, y0, 1, 1), e = at(x0, y0, 0, 1);
            d.vertices = {a, b2, c, a, c, e};
            prims.push_back(d);
        };
        // Seen from behind the figure's left is +x; from the front, -x.
        // As a kit letters its shirt, inside the back's outline between
        // the arms: the name across the shoulders or above the hem (11 by
        // 2.75 units, the page's 4 to 1), the number filling the back
        // between them (11 units square, some 23 cm) and a smaller one on
        // the chest.
        patch("Tnme", 5.5f, -5.5f, 57.5f, 60.25f, -5.9f, 2);
        patch("bnmb", 5.5f, -5.5f, 42.5f, 53.5f, -6.4f, 2, 1);
        patch("Lnme", 5.5f, -5.5f, 38.0f, 40.75f, -6.1f, 1, 0);
        patch("fnmb", -3.5f, 3.5f, 47.5f, 54.5f, 7.2f, 2, 1);
        patch("rnmb", -6.0f, -3.0f, 29.0f, 32.0f, 5.3f, 14);
        patch("lnmb", 3.0f, 6.0f, 29.0f, 32.0f, 5.3f, 18);
    }
    MODELASSETMODEL m;
    m.name = name;
    m.mid[1] = 42.0f * h;
    m.radius = 50.0f * h;
    if (p.props) {
        // Round a flag raised high above the head too.
        m.radius = 86.0f * h;
        m.geometryNames.assign(FIGURE_propNames, FIGURE_propNames + FIGURE_PROPS);
    }
    m.prims = prims;
    return m;
}

MODELASSET FIGURE_asset(const std::string &name, const FIGUREPARAMS &p) {
    MODELASSET a;
    for (int32_t level = 0; level < FIGURE_LEVELS; ++level)
        a.models.push_back(FIGURE_model(name + std::to_string(level), p, level));
    a.bones = FIGURE_skeleton(p);
    return a;
}
