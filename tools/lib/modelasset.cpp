#include "tools/lib/modelasset.h"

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
struct VERTEX {
    float x, y, z;
    uint32_t colour;
};

// A primitive: counts, the published model-view-projection matrix, a
// render state from a property text, coordinates and colours of its
// triangles.
uint32_t triangles(MODELBLOB &b, const MODELASSETMODEL &m, const std::vector<VERTEX> &vertices) {
    b.align(16);
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    const uint32_t counts = b.word(n);
    b.word(0), b.word(0), b.word(0);
    const uint32_t coords = b.size();
    for (const VERTEX &v : vertices) b.real(v.x), b.real(v.y), b.real(v.z), b.real(1.0f);
    const uint32_t colours = b.size();
    for (const VERTEX &v : vertices) b.word(v.colour);
    // The primitive's own method record (its program is chained where it
    // lies), made from the render-method file's method of that name.
    const RMWMETHOD *found = RMW_findbuiltin(m.method);
    const RMWMETHOD &builtin = found ? *found : *RMW_findbuiltin("SingleDrawGouraud");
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
    b.align(16);
    const uint32_t prim = b.link(method);
    b.word(1), b.link(counts);
    b.word(1), b.import("VEXO::ViewPort::gpModelViewProjectionMatrix", "const MATRIX4");
    b.word(1), b.import("RUNTIME_ALLOC::SetPrimitiveType=VEXO::PT_TRIANGLELIST;SetDepthTestMethod=VEXO::DTM_ALWAYS;UID=1",
                        "VEXO::GeoPrimState");
    b.word(n), b.link(coords);
    b.word(n), b.link(colours);
    return prim;
}

// The quad: two triangles.
uint32_t quad(MODELBLOB &b, const MODELASSETMODEL &m) {
    const float h = m.halfSize;
    const float corners[6][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, -h}, {h, h}, {-h, h}};
    const float *o = m.offset;
    std::vector<VERTEX> v;
    for (const auto &c : corners) {
        if (m.flat)
            v.push_back({c[0] + o[0], o[1], c[1] + o[2], m.colour});
        else
            v.push_back({c[0] + o[0], c[1] + o[1], o[2], m.colour});
    }
    return triangles(b, m, v);
}

// The boxes' upright sides, two triangles each, in one primitive: as many
// boxes as the method's vertex room holds.
uint32_t boxes(MODELBLOB &b, const MODELASSETMODEL &m) {
    const RMWMETHOD *found = RMW_findbuiltin(m.method);
    const uint32_t room = (found ? *found : *RMW_findbuiltin("SingleDrawGouraud")).vertexLimit;
    const float *o = m.offset;
    // Corner i has x high with bit 0, y with bit 1, z with bit 2.
    static const int32_t sides[4][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    std::vector<VERTEX> v;
    for (const MODELASSETBOX &x : m.boxes) {
        if (v.size() + 24 > room) break;
        const float lo[3] = {x.min[0] + o[0], x.min[1] + o[1], x.min[2] + o[2]};
        const float hi[3] = {x.max[0] + o[0], x.max[1] + o[1], x.max[2] + o[2]};
        auto corner = [&](int32_t i) {
            return VERTEX{i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2], x.colour};
        };
        for (const auto &f : sides)
            for (int32_t k : {0, 1, 2, 0, 2, 3}) v.push_back(corner(f[k]));
    }
    return triangles(b, m, v);
}

// One variable group ("vars") over the model's variables.
uint32_t variables(MODELBLOB &b, const std::vector<MODELASSETVAR> &vars) {
    std::vector<uint32_t> names, datas;
    for (const MODELASSETVAR &v : vars) names.push_back(b.text(v.name));
    for (const MODELASSETVAR &v : vars) {
        b.align(16);
        datas.push_back(b.size());
        b.bytes(v.data);
        b.align(4);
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
        b.word(static_cast<uint32_t>(v.data.size()));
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
    for (const MODELASSETMODEL &m : asset.models) {
        MODELRECORD r;
        r.primitives = MODELW_primitives(b, {MODELW_prim(m.boxes.empty() ? quad(b, m) : boxes(b, m))});
        std::vector<uint16_t> on(m.geometryNames.size() + 1, 1);
        r.switches = MODELW_switches(b, on);
        r.geometryCount = static_cast<int32_t>(m.geometryNames.size());
        if (!m.geometryNames.empty()) r.names = MODELW_names(b, m.geometryNames);
        r.name = b.text(m.name);
        for (int32_t i = 0; i < 3; ++i) r.mid[i] = m.mid[i];
        r.radius = m.radius;
        if (!m.variables.empty()) r.morphGroups = variables(b, m.variables);
        if (m.detailTextures > 0) {
            std::vector<uint32_t> tars;
            for (int32_t i = 0; i < m.detailTextures; ++i) tars.push_back(textureRecord(b));
            r.textures = MODELW_textures(b, {{"detl", tars, {}}});
        }
        records.push_back({m.name, MODELW_record(b, r)});
    }
    ELFOBJECT o = MODELW_object(b, records);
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
