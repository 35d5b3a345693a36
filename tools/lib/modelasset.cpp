#include "tools/lib/modelasset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "tools/lib/modelwriter.h"
#include "tools/lib/rendermethodwriter.h"

std::vector<uint8_t> MODELASSET_gsState(const std::vector<std::pair<int32_t, uint64_t>> &words) {
    std::vector<uint8_t> block(128, 0);
    for (const auto &w : words)
        for (int32_t i = 0; i < 8 && w.first >= 0 && w.first + i < 128; ++i)
            block[static_cast<size_t>(w.first + i)] = static_cast<uint8_t>(w.second >> (8 * i));
    return block;
}

namespace {
const char STATE_LIST[] = "SetPrimitiveType=VEXO::PT_TRIANGLELIST;";
const char STATE_STRIP[] = "SetPrimitiveType=VEXO::PT_TRIANGLESTRIP;";
const char STATE_LINES[] = "SetPrimitiveType=VEXO::PT_LINELIST;";

// One primitive: counts, coordinates, colours (and texture coordinates), its
// own method record made from the render-method file's method, then the
// GeoPrim: the method and one slot (count, data) per parameter of the
// method, in the method's order.  The render state is made from a property
// text; a "Texture" parameter is the texture record at tar.
uint32_t primitive(MODELBLOB &b, const RMWMETHOD &builtin, const std::vector<std::array<float, 4>> &coords,
                   const std::vector<uint32_t> &colourWords, const std::vector<std::array<float, 2>> &st,
                   uint32_t tar, const std::string &state) {
    const uint32_t n = static_cast<uint32_t>(coords.size());
    b.align(16);
    const uint32_t counts = b.word(n);
    b.word(0), b.word(0), b.word(0);
    const uint32_t coordinates = b.size();
    for (const auto &c : coords)
        for (float f : c) b.real(f);
    const uint32_t colours = b.size();
    for (uint32_t c : colourWords) b.word(c);
    uint32_t stq = MODELW_NULL;
    if (!st.empty()) {
        b.align(16);
        stq = b.size();
        for (const auto &t : st) b.real(t[0]), b.real(t[1]), b.real(1.0f), b.real(0.0f);
    }
    // The primitive's own method record (its program is chained where it
    // lies), made from the render-method file's method of that name.
    b.align(16);
    const uint32_t program = b.size();
    for (const RMWWORD &w : RMW_program(builtin)) {
        if (w.symbol.empty())
            b.word(w.value);
        else
            b.import(w.symbol);
    }
    std::vector<uint32_t> paramNames;
    for (const RMWPARAM &p : builtin.params) paramNames.push_back(b.text(p.name));
    const uint32_t params = b.size();
    for (size_t i = 0; i < paramNames.size(); ++i) {
        b.link(paramNames[i]);
        b.word(builtin.params[i].elementBytes);
    }
    b.word(0), b.word(0);
    const uint32_t methodName = b.text(builtin.name);
    const uint32_t method = b.link(program);
    b.word(0);
    b.import(std::string(builtin.name) + "__VEXORenderMethod");
    b.word(builtin.vertexLimit);
    b.link(params);
    b.link(methodName);
    // A split register's quadword: no further strip (and VIF no-operations
    // after the unpacked word).
    b.align(16);
    const uint32_t noSplits = b.word(0);
    b.word(0), b.word(0), b.word(0);
    const uint32_t prim = b.link(method);
    for (const RMWPARAM &p : builtin.params) {
        const std::string name = p.name;
        if (name == "Parameters") {
            b.word(1), b.link(counts);
        } else if (name == "MyMatrix") {
            b.word(1), b.import("VEXO::ViewPort::gpModelViewProjectionMatrix", "const MATRIX4");
        } else if (name == "State") {
            b.word(1), b.import("RUNTIME_ALLOC::" + state + "UID=1", "VEXO::GeoPrimState");
        } else if (name == "Texture" && tar != MODELW_NULL) {
            b.word(1), b.link(tar);
        } else if (name == "Coordinates") {
            b.word(n), b.link(coordinates);
        } else if (name == "STQ" && stq != MODELW_NULL) {
            b.word(n), b.link(stq);
        } else if (name == "Colours") {
            b.word(n), b.link(colours);
        } else if (name.rfind("SplitReg", 0) == 0) {
            b.word(1), b.link(noSplits);  // one strip or a list
        } else if (name == "ShadowColour") {
            b.word(1), b.import("gShadowColour");
        } else {
            b.word(0), b.link(MODELW_NULL);  // a parameter this writer has no data for
        }
    }
    return prim;
}

// Skinned primitives: a method record of their own (below), shared by the
// batches of the primitive.
constexpr uint32_t RM_OPEN = 14, RM_PALETTESCALED = 11, OP_PARAMCOPY = 23;
constexpr uint32_t PALETTE_ENTRY_QUADS = 4;

// The bones a skinned primitive's vertices name, in the order first used:
// its palette.  A vertex names its bones' entries in it.
struct PALETTE {
    std::vector<uint16_t> bones;
    explicit PALETTE(const std::vector<MODELASSETVERTEX> &vertices) {
        for (const MODELASSETVERTEX &v : vertices)
            for (int16_t bone : {v.bones[0] < 0 ? int16_t{0} : v.bones[0], v.bones[1]})
                if (bone >= 0 && bone < MODELASSET_SKINBONES &&
                    std::find(bones.begin(), bones.end(), static_cast<uint16_t>(bone)) == bones.end())
                    bones.push_back(static_cast<uint16_t>(bone));
    }
    uint32_t entry(int16_t bone) const {
        const auto at = std::find(bones.begin(), bones.end(), static_cast<uint16_t>(bone));
        if (bone < 0 || at == bones.end()) return 0xFFFFu;
        return static_cast<uint32_t>(at - bones.begin()) * PALETTE_ENTRY_QUADS;
    }
};

// A skinned primitive's method record, shared by all its batches: the
// method's own program with its palette copy (the command, the descriptor
// and eight headers) replaced by the scaled palette command (pose address,
// entry count, entry table, the headers with the count of quadwords in the
// last), which sends the pose's skin matrices of the palette's bones
// through the model's vertex decompression.
uint32_t skinnedMethod(MODELBLOB &b, const RMWMETHOD &builtin, const PALETTE &pal) {
    const std::vector<uint16_t> &used = pal.bones;
    b.align(4);
    const uint32_t palette = b.size();
    for (size_t i = 0; i < used.size(); i += 2)
        b.word(used[i] | static_cast<uint32_t>(i + 1 < used.size() ? used[i + 1] : 0) << 16);
    const std::vector<RMWWORD> words = RMW_program(builtin);
    int32_t paletteParam = -1;
    for (size_t i = 0; i < builtin.params.size(); ++i)
        if (std::string(builtin.params[i].name) == "PalletMatrices") paletteParam = static_cast<int32_t>(i);
    b.align(16);
    const uint32_t program = b.size();
    for (size_t k = 0; k < words.size(); ++k) {
        const RMWWORD &w = words[k];
        if (paletteParam >= 0 && w.symbol.empty() && w.value == RMW_op(OP_PARAMCOPY, 8) && k + 9 < words.size() &&
            (words[k + 1].value & 0xFF) == static_cast<uint32_t>(paletteParam)) {
            const RMWPARAM &pm = builtin.params[static_cast<size_t>(paletteParam)];
            b.word(RMW_op(RM_OPEN));
            b.word(RMW_op(RM_PALETTESCALED, 8));
            b.import("VEXOAnimationBuffer");
            b.word(static_cast<uint32_t>(used.size()));
            b.link(palette);
            const std::vector<uint32_t> h = RMW_headers(pm);
            for (size_t j = 0; j < h.size(); ++j)
                b.word(j + 1 < h.size() ? h[j] : h[j] | (used.size() * PALETTE_ENTRY_QUADS & 0xFFu) << 16);
            k += 9;
            continue;
        }
        if (w.symbol.empty())
            b.word(w.value);
        else
            b.import(w.symbol);
    }
    std::vector<uint32_t> paramNames;
    for (const RMWPARAM &pp : builtin.params) paramNames.push_back(b.text(pp.name));
    const uint32_t params = b.size();
    for (size_t i = 0; i < paramNames.size(); ++i) {
        b.link(paramNames[i]);
        b.word(builtin.params[i].elementBytes);
    }
    b.word(0), b.word(0);
    const uint32_t methodName = b.text(builtin.name);
    const uint32_t method = b.link(program);
    b.word(0);
    b.import(std::string(builtin.name) + "__VEXORenderMethod");
    b.word(builtin.vertexLimit);
    b.link(params);
    b.link(methodName);
    return method;
}

// One batch of a skinned primitive drawn by the shared method: the weight
// rows (a row per blend share used, the share first), compressed
// coordinates naming their row, the bones' palette entries, colours, the
// strip starts after the first (a byte each, SplitReg1 to SplitReg3), then
// the GeoPrim's slots.
uint32_t skinnedPrimitive(MODELBLOB &b, const RMWMETHOD &builtin, uint32_t method, const PALETTE &pal,
                          const std::vector<MODELASSETVERTEX> &vertices, const std::vector<uint8_t> &starts,
                          const std::string &state, uint32_t tar, uint32_t irradiance) {
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    // A weight row: with an index stream the share of the vertex's first
    // and second bone; without, the weights of palette entries 0 to 3.
    const auto has = [&builtin](const char *param) {
        for (const RMWPARAM &pp : builtin.params)
            if (std::string(pp.name) == param) return true;
        return false;
    };
    const bool indexed = has("OutputIndices") || has("Indices");
    std::vector<std::array<float, 4>> rows;
    std::vector<uint16_t> rowOf;
    for (const MODELASSETVERTEX &v : vertices) {
        const float w = v.bones[1] < 0 ? 1.0f : std::round(std::clamp(v.weight, 0.0f, 1.0f) * 4.0f) / 4.0f;
        std::array<float, 4> r = {w, 1.0f - w, 0.0f, 0.0f};
        if (!indexed) {
            r = {0, 0, 0, 0};
            const uint32_t first = pal.entry(v.bones[0] < 0 ? int16_t{0} : v.bones[0]) / PALETTE_ENTRY_QUADS;
            if (first < 4) r[first] += w;
            if (const uint32_t second = pal.entry(v.bones[1]) / PALETTE_ENTRY_QUADS; v.bones[1] >= 0 && second < 4)
                r[second] += 1.0f - w;
        }
        size_t row = 0;
        while (row < rows.size() && rows[row] != r) ++row;
        if (row == rows.size()) rows.push_back(r);
        rowOf.push_back(static_cast<uint16_t>(row));
    }
    b.align(16);
    const uint32_t counts = b.word(n);
    b.word(0), b.word(0), b.word(0);
    const uint32_t weights = b.size();
    for (const auto &r : rows)
        for (float w : r) b.real(w);
    const uint32_t coordinates = b.size();
    for (size_t i = 0; i < vertices.size(); ++i) {
        uint32_t q[3];
        for (int32_t c = 0; c < 3; ++c) {
            const float u = (vertices[i].pos[c] + MODELASSET_SKINREACH) * (32768.0f / MODELASSET_SKINREACH);
            q[c] = static_cast<uint32_t>(std::clamp(std::lround(u), 0L, 65535L));
        }
        b.word(q[0] | q[1] << 16), b.word(q[2] | static_cast<uint32_t>(rowOf[i]) << 16);
    }
    b.align(16);
    const uint32_t indices = b.size();
    for (const MODELASSETVERTEX &v : vertices)
        b.word(pal.entry(v.bones[0] < 0 ? int16_t{0} : v.bones[0]) | pal.entry(v.bones[1]) << 16), b.word(0xFFFFFFFFu);
    b.align(16);
    const uint32_t colours = b.size();
    for (const MODELASSETVERTEX &v : vertices) b.word(v.colour);
    // The lit textured methods' streams: texture coordinates in 4.12 fixed
    // point (and as floats for the second pass), normals and the material
    // colours (diffuse one, no emission); the irradiance is the model's.
    uint32_t uv = MODELW_NULL, stq = MODELW_NULL, normals = MODELW_NULL, diffuse = MODELW_NULL,
             emissive = MODELW_NULL;
    if (has("UV")) {
        b.align(16);
        uv = b.size();
        for (const MODELASSETVERTEX &v : vertices)
            b.word(static_cast<uint16_t>(std::lround(v.st[0] * 4096.0f)) |
                   static_cast<uint32_t>(static_cast<uint16_t>(std::lround(v.st[1] * 4096.0f))) << 16),
                b.word(0);
    }
    if (has("STQ1")) {
        b.align(16);
        stq = b.size();
        for (const MODELASSETVERTEX &v : vertices) b.real(v.st[0]), b.real(v.st[1]), b.real(1.0f), b.real(0.0f);
    }
    if (has("Normals")) {
        b.align(16);
        normals = b.size();
        for (const MODELASSETVERTEX &v : vertices)
            b.real(v.normal[0]), b.real(v.normal[1]), b.real(v.normal[2]), b.real(0.0f);
    }
    if (has("MatDiffuseColour")) {
        // A quadword each (the words the unpack leaves are no-operations).
        b.align(16);
        diffuse = b.word(0x80808080u);
        b.word(0), b.word(0), b.word(0);
        emissive = b.word(0);
        b.word(0), b.word(0), b.word(0);
    }
    // Each split register a quadword of its own: the transfer is whole
    // quadwords, and the words its unpack leaves are read as VIF codes
    // (zero: no operation).
    b.align(16);
    const uint32_t splits = b.size();
    for (int32_t w = 0; w < 3; ++w) {
        uint32_t word = 0;
        for (int32_t k = 0; k < 4; ++k) {
            const size_t i = static_cast<size_t>(w * 4 + k);
            if (i < starts.size()) word |= static_cast<uint32_t>(starts[i]) << (8 * k);
        }
        b.word(word), b.word(0), b.word(0), b.word(0);
    }
    b.align(16);
    const uint32_t prim = b.link(method);
    for (const RMWPARAM &pp : builtin.params) {
        const std::string name = pp.name;
        if (name == "Parameters") {
            b.word(1), b.link(counts);
        } else if (name == "weights") {
            b.word(static_cast<uint32_t>(rows.size())), b.link(weights);
        } else if (name == "MVPMatrix" || name == "MyMatrix") {
            b.word(1), b.import("VEXO::ViewPort::gpModelViewProjectionMatrix", "const MATRIX4");
        } else if (name == "ModelMatrix") {
            b.word(1), b.import("VEXO::ViewPort::gpModelMatrix", "const MATRIX4");
        } else if (name == "State" || name == "BlendState") {
            b.word(1), b.import("RUNTIME_ALLOC::" + state + "UID=1", "VEXO::GeoPrimState");
        } else if (name == "ViewProjMatrix") {
            b.word(1), b.import("VEXO::ViewPort::gpViewProjectionMatrix", "const MATRIX4");
        } else if (name == "ViewMatrix") {
            b.word(1), b.import("VEXO::ViewPort::gpViewMatrix", "const MATRIX4");
        } else if ((name == "Texture" || name == "Texture1") && tar != MODELW_NULL) {
            b.word(1), b.link(tar);
        } else if (name == "UV") {
            b.word(n), b.link(uv);
        } else if (name == "STQ1") {
            b.word(n), b.link(stq);
        } else if (name == "Normals") {
            b.word(n), b.link(normals);
        } else if (name == "MatDiffuseColour" || name == "MatAmbientColour") {
            b.word(1), b.link(diffuse);
        } else if (name == "MatEmissiveColour") {
            b.word(1), b.link(emissive);
        } else if (name == "IrradBlock") {
            b.word(1), b.link(irradiance);
        } else if (name == "Coordinates") {
            b.word(n), b.link(coordinates);
        } else if (name == "OutputIndices" || name == "Indices") {
            b.word(n), b.link(indices);
        } else if (name == "Colours") {
            b.word(n), b.link(colours);
        } else if (name.rfind("SplitReg", 0) == 0) {
            b.word(1), b.link(splits + 16 * static_cast<uint32_t>(name.back() - '1'));
        } else if (name == "ShadowColour") {
            b.word(1), b.import("gShadowColour");
        } else {
            b.word(0), b.link(MODELW_NULL);  // the palette (sent by the program) and what this writer has no data for
        }
    }
    return prim;
}

// The batches of a skinned primitive: whole triangles of a list, or whole
// strips, at most the method's vertex limit and thirteen strips a batch; a
// strip longer than a batch goes on in the next one from its last two
// vertices.  Each batch: its vertices and the starts of its strips after
// the first.
struct SKINBATCH {
    std::vector<MODELASSETVERTEX> vertices;
    std::vector<uint8_t> starts;
};
constexpr size_t STRIPS_PER_BATCH = 13;

std::vector<SKINBATCH> skinBatches(const MODELASSETPRIM &p, size_t limit) {
    std::vector<SKINBATCH> out;
    if (p.strips.empty()) {
        const size_t most = std::max<size_t>(3, limit / 3 * 3), whole = p.vertices.size() / 3 * 3;
        for (size_t first = 0; first < whole; first += most) {
            const auto from = p.vertices.begin() + static_cast<std::ptrdiff_t>(first);
            out.push_back({{from, from + static_cast<std::ptrdiff_t>(std::min(most, whole - first))}, {}});
        }
        return out;
    }
    const size_t most = std::max<size_t>(4, limit / 2 * 2);  // even: a piece keeps its strip's winding
    SKINBATCH cur;
    auto place = [&](size_t first, size_t count) {
        if (cur.vertices.size() + count > limit || cur.starts.size() + 1 >= STRIPS_PER_BATCH) {
            if (!cur.vertices.empty()) out.push_back(cur);
            cur = {};
        }
        if (!cur.vertices.empty()) cur.starts.push_back(static_cast<uint8_t>(cur.vertices.size()));
        const auto from = p.vertices.begin() + static_cast<std::ptrdiff_t>(first);
        cur.vertices.insert(cur.vertices.end(), from, from + static_cast<std::ptrdiff_t>(count));
    };
    size_t at = 0;
    for (uint32_t length : p.strips) {
        if (at + length > p.vertices.size()) break;
        if (length >= 3)
            for (size_t first = 0; first + 2 < length; first += most - 2) place(at + first, std::min(most, length - first));
        at += length;
    }
    if (!cur.vertices.empty()) out.push_back(cur);
    return out;
}

bool isSkinned(const MODELASSETPRIM &p) {
    return p.method.size() > 5 && p.method.compare(p.method.size() - 5, 5, "_Skin") == 0;
}

const RMWMETHOD &methodNamed(const std::string &name) {
    const RMWMETHOD *found = RMW_findbuiltin(name);
    return found ? *found : *RMW_findbuiltin("SingleDrawGouraud");
}

// The quad: two triangles of one colour.
uint32_t quad(MODELBLOB &b, const MODELASSETMODEL &m) {
    const float h = m.halfSize;
    const float corners[6][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, -h}, {h, h}, {-h, h}};
    std::vector<std::array<float, 4>> coords;
    for (const auto &c : corners) {
        const float *o = m.offset;
        if (m.flat)
            coords.push_back({c[0] + o[0], o[1], c[1] + o[2], 1.0f});
        else
            coords.push_back({c[0] + o[0], c[1] + o[1], o[2], 1.0f});
    }
    return primitive(b, methodNamed(m.method), coords, std::vector<uint32_t>(6, m.colour), {}, MODELW_NULL,
                     std::string(STATE_LIST));
}

// The boxes' upright sides, two triangles each, in one primitive of one
// method: as many boxes as the method's vertex room holds.
uint32_t boxes(MODELBLOB &b, const MODELASSETMODEL &m) {
    const RMWMETHOD &method = methodNamed(m.method);
    const float *o = m.offset;
    // Corner i has x high with bit 0, y with bit 1, z with bit 2.
    static const int32_t sides[4][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<std::array<float, 4>> coords;
    std::vector<uint32_t> colours;
    for (const MODELASSETBOX &x : m.boxes) {
        if (coords.size() + 24 > method.vertexLimit) break;
        const float lo[3] = {x.min[0] + o[0], x.min[1] + o[1], x.min[2] + o[2]};
        const float hi[3] = {x.max[0] + o[0], x.max[1] + o[1], x.max[2] + o[2]};
        for (const auto &f : sides)
            for (int32_t k : {0, 1, 2, 0, 2, 3}) {
                const int32_t i = f[k];
                coords.push_back({i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2], 1.0f});
                colours.push_back(x.colour);
            }
    }
    return primitive(b, method, coords, colours, {}, MODELW_NULL, std::string(STATE_LIST));
}

// A texture record as the loader builds it in place: no image name (the
// object holds no image: the render layer binds a page), the whole image,
// modulated, repeating both ways.  (Left unbuilt, as where the loader's
// texture type is not registered, the record's words read as an empty
// texture.)
uint32_t pageTextureRecord(MODELBLOB &b) {
    b.align(16);
    const uint32_t at = b.word(0);
    b.word(0);  // the image name
    b.real(0.0f), b.real(1.0f), b.real(0.0f), b.real(1.0f);
    b.word(0);             // modulate
    b.word(1), b.word(1);  // repeat in u and v
    while (b.size() - at < 96) b.word(0);
    return at;
}

// The model's own triangles: each method's run cut into primitives of at
// most its vertex limit (whole triangles), each in a group of its own, so
// that no primitive's program is chained into another's.
std::vector<MODELITEM> primitives(MODELBLOB &b, const MODELASSETMODEL &m,
                                  const std::vector<std::pair<std::string, uint32_t>> &tars, uint32_t irradiance) {
    std::vector<MODELITEM> groups;
    for (const MODELASSETPRIM &p : m.prims) {
        const RMWMETHOD &method = methodNamed(p.method);
        uint32_t tar = MODELW_NULL;
        for (const auto &t : tars)
            if (!p.texture.empty() && t.first == p.texture) tar = t.second;
        const bool textured = tar != MODELW_NULL;
        std::string state = std::string(STATE_LIST) + (textured ? "SetTextureEnable=true;" : "") + p.state;
        if (isSkinned(p)) {
            if (!p.strips.empty()) state = std::string(STATE_STRIP) + (textured ? "SetTextureEnable=true;" : "") + p.state;
            const PALETTE palette(p.vertices);
            const uint32_t shared = skinnedMethod(b, method, palette);
            for (const SKINBATCH &batch : skinBatches(p, method.vertexLimit))
                groups.push_back(MODELW_group(
                    {MODELW_prim(skinnedPrimitive(b, method, shared, palette, batch.vertices, batch.starts, state, tar,
                                                  irradiance))}));
            continue;
        }
        if (p.lines) state = std::string(STATE_LINES) + p.state;
        const size_t unit = p.lines ? 2 : 3;  // whole segments or triangles a primitive
        const size_t most = std::max<size_t>(unit, method.vertexLimit / unit * unit);
        const size_t whole = p.vertices.size() / unit * unit;
        for (size_t first = 0; first < whole; first += most) {
            const size_t last = std::min(whole, first + most);
            std::vector<std::array<float, 4>> coords;
            std::vector<uint32_t> colours;
            std::vector<std::array<float, 2>> st;
            for (size_t i = first; i < last; ++i) {
                const MODELASSETVERTEX &v = p.vertices[i];
                coords.push_back({v.pos[0], v.pos[1], v.pos[2], 1.0f});
                colours.push_back(v.colour);
                if (textured) st.push_back({v.st[0], v.st[1]});
            }
            groups.push_back(MODELW_group({MODELW_prim(primitive(b, method, coords, colours, st, tar, state))}));
        }
    }
    return groups;
}

// Whether a method reads the irradiance block.
bool readsIrradiance(const MODELASSETPRIM &p) {
    for (const RMWPARAM &pp : methodNamed(p.method).params)
        if (std::string(pp.name) == "IrradBlock") return true;
    return false;
}

// A model's irradiance block: one for all its lit primitives, a constant
// irradiance of one (the texels as they are) until the render layer writes
// the model's light sets into it.
constexpr uint32_t IRRADIANCE_BYTES = 160;
uint32_t irradianceBlock(MODELBLOB &b) {
    b.align(16);
    const uint32_t at = b.size();
    for (int32_t k = 0; k < 10; ++k)
        for (int32_t c = 0; c < 4; ++c) b.real(k == 0 && c < 3 ? 1.0f : 0.0f);
    return at;
}

// One variable group ("vars") over the model's variables, and the data
// already placed in the blob that `placed` names (offset each).
uint32_t variables(MODELBLOB &b, std::vector<MODELASSETVAR> vars,
                   const std::vector<std::pair<MODELASSETVAR, uint32_t>> &placed = {}) {
    std::vector<uint32_t> names, datas;
    for (const MODELASSETVAR &v : vars) names.push_back(b.text(v.name));
    for (const auto &v : placed) names.push_back(b.text(v.first.name));
    for (const MODELASSETVAR &v : vars) {
        b.align(16);
        datas.push_back(b.size());
        b.bytes(v.data);
        b.align(4);
    }
    for (const auto &v : placed) {
        vars.push_back(v.first);
        datas.push_back(v.second);
    }
    const uint32_t group = b.text("vars");
    const uint32_t at = b.word(0);
    b.link(group);
    b.word(static_cast<uint32_t>(vars.size()));
    for (size_t i = 0; i < vars.size(); ++i) {
        const MODELASSETVAR &v = vars[i];
        b.link(names[i]);
        const uint16_t flags = static_cast<uint16_t>(v.elementBytes << 1 | (v.modifiable ? 1 : 0));
        b.word(static_cast<uint16_t>(v.elements) | static_cast<uint32_t>(flags) << 16);
        // A placed block's bytes are its elements'.
        b.word(i < vars.size() - placed.size() ? static_cast<uint32_t>(v.data.size())
                                               : static_cast<uint32_t>(v.elements) * v.elementBytes);
        b.link(datas[i]);
    }
    b.word(0);
    return at;
}

// A 96-byte texture record of no image, for the "detl" list.
uint32_t textureRecord(MODELBLOB &b) {
    b.align(16);
    const uint32_t at = b.size();
    for (int32_t i = 0; i < 24; ++i) b.word(0);
    return at;
}
}  // namespace

ELFOBJECT MODELASSET_object(const MODELASSET &asset) {
    MODELBLOB b;
    std::vector<std::pair<std::string, uint32_t>> records;
    std::vector<std::pair<std::string, uint32_t>> textureSymbols;
    for (const MODELASSETMODEL &m : asset.models) {
        MODELRECORD r;
        // One texture record per page the model's primitives name.
        std::vector<std::pair<std::string, uint32_t>> tars;
        for (const MODELASSETPRIM &p : m.prims) {
            if (p.texture.empty()) continue;
            bool listed = false;
            for (const auto &t : tars) listed = listed || t.first == p.texture;
            if (listed) continue;
            tars.push_back({p.texture, pageTextureRecord(b)});
            textureSymbols.push_back({m.name + "_tex" + std::to_string(tars.size() - 1), tars.back().second});
        }
        size_t groups = 0;
        uint32_t irradiance = MODELW_NULL;
        // Skinned coordinates are stored in 16 bits: the record's vertex
        // decompression maps them back to +-MODELASSET_SKINREACH.
        bool skinned = false;
        for (const MODELASSETPRIM &p : m.prims) skinned = skinned || isSkinned(p);
        if (skinned)
            for (int32_t i = 0; i < 3; ++i) r.scale[i] = MODELASSET_SKINREACH / 64.0f, r.offset[i] = MODELASSET_SKINREACH;
        if (m.prims.empty()) {
            r.primitives = MODELW_primitives(b, {MODELW_prim(m.boxes.empty() ? quad(b, m) : boxes(b, m))});
        } else {
            // Lit primitives share the model's irradiance block, named as
            // its light variable.
            for (const MODELASSETPRIM &p : m.prims)
                if (isSkinned(p) && readsIrradiance(p) && irradiance == MODELW_NULL) irradiance = irradianceBlock(b);
            const std::vector<MODELITEM> items = primitives(b, m, tars, irradiance);
            groups = items.size();
            r.primitives = MODELW_primitives(b, items);
        }
        std::vector<uint16_t> on(std::max(m.geometryNames.size(), groups) + 1, 1);
        r.switches = MODELW_switches(b, on);
        r.geometryCount = static_cast<int32_t>(m.geometryNames.size());
        if (!m.geometryNames.empty()) r.names = MODELW_names(b, m.geometryNames);
        r.name = b.text(m.name);
        for (int32_t i = 0; i < 3; ++i) r.mid[i] = m.mid[i];
        r.radius = m.radius;
        std::vector<std::pair<MODELASSETVAR, uint32_t>> placed;
        if (irradiance != MODELW_NULL)
            placed.push_back({{"IrradLight::IrradBlock", {}, 1, IRRADIANCE_BYTES, true}, irradiance});
        if (!m.variables.empty() || !placed.empty()) r.morphGroups = variables(b, m.variables, placed);
        std::vector<MODELTEXTURES> lists;
        for (const auto &t : tars) lists.push_back({t.first, {t.second}, {}});
        if (m.detailTextures > 0) {
            std::vector<uint32_t> detail;
            for (int32_t i = 0; i < m.detailTextures; ++i) {
                detail.push_back(textureRecord(b));
                textureSymbols.push_back({m.name + "_detl" + std::to_string(i), detail.back()});
            }
            lists.push_back({"detl", detail, {}});
        }
        if (!lists.empty()) r.textures = MODELW_textures(b, lists);
        records.push_back({m.name, MODELW_record(b, r)});
        // Further records over the same lists: a model for each of several
        // objects that share one loaded file.
        for (int32_t k = 1; k < m.records; ++k) records.push_back({m.name + std::to_string(k), MODELW_record(b, r)});
    }
    ELFOBJECT o = MODELW_object(b, records);
    // The texture records are named as "VEXO::TAR" symbols: the loader
    // builds them in place (the pages' with their blending and wrap words,
    // the detail records over no image), the render layer binds the page
    // of their id over them, and a texture list may name no other bytes.
    for (const auto &t : textureSymbols) {
        ELFSYMBOL s;
        s.name = t.first;
        s.type = "VEXO::TAR";
        s.section = 1;
        s.value = t.second;
        s.size = 96;
        o.symbols.push_back(s);
    }
    if (!asset.bones.empty()) ANIMWRITER_addSkeleton(o, "skeleton", asset.bones);
    if (!asset.animations.empty()) ANIMWRITER_addBank(o, "bank", asset.animations);
    return o;
}

ELFOBJECT MODELASSET_renderMethods() {
    MODELBLOB b;
    std::vector<std::pair<std::string, uint32_t>> methods;
    for (const RMWMETHOD &m : RMW_builtins()) {
        b.align(16);
        const uint32_t program = b.size();
        for (const RMWWORD &w : RMW_program(m)) {
            if (w.symbol.empty())
                b.word(w.value);
            else
                b.import(w.symbol);
        }
        std::vector<uint32_t> paramNames;
        for (const RMWPARAM &p : m.params) paramNames.push_back(b.text(p.name));
        const uint32_t params = b.size();
        for (size_t i = 0; i < paramNames.size(); ++i) {
            b.link(paramNames[i]);
            b.word(m.params[i].elementBytes);
        }
        b.word(0), b.word(0);
        const uint32_t name = b.text(m.name);
        const uint32_t record = b.link(program);
        b.word(0);
        b.word(0);  // compiled from nothing
        b.word(m.vertexLimit);
        b.link(params);
        b.link(name);
        methods.push_back({std::string(m.name) + "__VEXORenderMethod", record});
    }
    ELFOBJECT o = MODELW_object(b, {});
    for (const auto &m : methods) {
        ELFSYMBOL s;
        s.name = m.first;
        s.section = 1;
        s.value = m.second;
        s.size = 24;
        o.symbols.push_back(s);
    }
    return o;
}
