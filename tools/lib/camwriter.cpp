#include "tools/lib/camwriter.h"

#include <cstdio>
#include <cstring>

namespace {

void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putFloat(std::vector<uint8_t> &out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put32(out, bits);
}

void putPoint(std::vector<uint8_t> &out, const CAMW_POINT &p) {
    for (float f : p) putFloat(out, f);
}

void putHeader(std::vector<uint8_t> &out, size_t count) {
    put32(out, 12);
    put32(out, 0);
    put32(out, static_cast<uint32_t>(count));
    put32(out, 0);
}

std::vector<uint8_t> tail(const CAMW_CAMERA &c) {
    std::vector<uint8_t> t;
    if (c.type == 0) {
        put32(t, c.fixed.absolutePosition);
        put32(t, c.fixed.absoluteTarget);
        putPoint(t, c.fixed.position);
        putPoint(t, c.fixed.target);
        putFloat(t, c.fixed.roll);
        putFloat(t, c.fixed.fov);
    } else if (c.type == 1) {
        put32(t, c.cinema.absolutePosition);
        put32(t, static_cast<uint32_t>(c.cinema.vertical));
        put32(t, static_cast<uint32_t>(c.cinema.horizontal));
        put32(t, c.cinema.fixedSize);
        putFloat(t, c.cinema.size);
        putPoint(t, c.cinema.position);
        t.resize(t.size() + 12, 0);
        putFloat(t, c.cinema.roll);
        putFloat(t, c.cinema.fov);
    } else if (c.type == 2) {
        const CAMW_DATADRIVEN &d = c.data;
        put32(t, d.absolute);
        put32(t, d.tableCount);
        put32(t, 0);
        put32(t, 0);
        put32(t, static_cast<uint32_t>(d.xs.size()));
        put32(t, static_cast<uint32_t>(d.zs.size()));
        put32(t, 0);
        put32(t, 0);
        put32(t, 0);
        t.resize(t.size() + 44 * d.tableCount, 0);
        for (float x : d.xs) putFloat(t, x);
        for (float z : d.zs) putFloat(t, z);
        for (const CAMW_GRIDREC &r : d.grid)
            for (int16_t v : r) {
                t.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
                t.push_back(static_cast<uint8_t>(v));
            }
    }
    return t;
}

}  // namespace

std::vector<uint8_t> CAMWRITER_buildLibrary(const std::vector<CAMW_CAMERA> &cameras) {
    std::vector<uint8_t> out;
    putHeader(out, cameras.size());
    for (const CAMW_CAMERA &c : cameras) {
        const std::vector<uint8_t> t = tail(c);
        const size_t at = out.size();
        out.resize(at + 64, 0);
        std::memcpy(out.data() + at, c.name.data(), c.name.size() < 63 ? c.name.size() : 63);
        put32(out, c.type);
        put32(out, static_cast<uint32_t>(t.size()));
        put32(out, static_cast<uint32_t>(c.pitchLoD));
        put32(out, 0);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

std::vector<uint8_t> CAMWRITER_buildScripts(const std::vector<CAMW_SCRIPT> &scripts) {
    std::vector<uint8_t> out;
    putHeader(out, scripts.size());
    for (const CAMW_SCRIPT &s : scripts) {
        const uint32_t nameBytes = static_cast<uint32_t>((s.name.size() + 4) & ~size_t{3});
        put32(out, nameBytes);
        put32(out, 0);
        put32(out, static_cast<uint32_t>(s.steps.size()));
        put32(out, 0);
        putFloat(out, s.duration);
        put32(out, static_cast<uint32_t>(s.shake));
        put32(out, s.originFrozen);
        const size_t at = out.size();
        out.resize(at + nameBytes, 0);
        std::memcpy(out.data() + at, s.name.data(), s.name.size());
        for (const CAMW_STEP &step : s.steps) {
            putFloat(out, step.time);
            put32(out, step.mask);
            for (float v : step.value) putFloat(out, v);
        }
    }
    return out;
}

int32_t CAMWRITER_save(const char *path, const std::vector<uint8_t> &image) {
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

namespace {

CAMW_CAMERA fixedCamera(const char *name, uint32_t absolutePosition, CAMW_POINT position, float fov, int32_t lod) {
    CAMW_CAMERA c;
    c.name = name;
    c.type = 0;
    c.pitchLoD = lod;
    c.fixed.absolutePosition = absolutePosition;
    c.fixed.position = position;
    c.fixed.fov = fov;
    return c;
}

int16_t clampUnits(float v) { return static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v)); }

// Open play: a grid of offsets over the pitch that rises and pulls back as
// the focus nears the far touch line and the goals, and widens its lens
// near the corners.
CAMW_CAMERA gridCamera(const char *name, int32_t halfWidth, int32_t halfLength) {
    CAMW_CAMERA c;
    c.name = name;
    c.type = 2;
    c.pitchLoD = -100;
    c.data.tableCount = 1;
    const float w = static_cast<float>(halfWidth), l = static_cast<float>(halfLength);
    c.data.xs = {-w, 0, w};
    c.data.zs = {-l, -l / 2, 0, l / 2, l};
    for (float z : c.data.zs)
        for (float x : c.data.xs) {
            const float nearGoal = (z < 0 ? -z : z) / l, farSide = (x + w) / (2 * w);
            const float back = 1400 + 500 * farSide + 300 * nearGoal;
            const float height = 520 + 200 * farSide + 150 * nearGoal;
            const float fov = 0.45f + 0.1f * nearGoal;
            c.data.grid.push_back({clampUnits(-back - x * 0.2f), clampUnits(height), clampUnits(-z * 0.15f), 0, 40,
                                   clampUnits(z * 0.05f), clampUnits(fov * 32768 / 3.1415927f), 0});
        }
    return c;
}

}  // namespace

std::vector<CAMW_CAMERA> CAMWRITER_demoCameras(int32_t halfWidth, int32_t halfLength) {
    const float w = static_cast<float>(halfWidth), l = static_cast<float>(halfLength);
    std::vector<CAMW_CAMERA> out;
    // Broadcast side-on: high on the near touch line, level with the focus.
    out.push_back(fixedCamera("Broadcast Pos", 0, {-(w + 1600), 900, 0}, 0.42f, -120));
    // Behind each goal, raised, looking up the pitch at the focus.
    out.push_back(fixedCamera("Goal Behind Pos", 1, {0, 420, l + 700}, 0.6f, -90));
    out.push_back(fixedCamera("Goal Behind Neg", 1, {0, 420, -(l + 700)}, 0.6f, -90));
    out.push_back(gridCamera("Focus float", halfWidth, halfLength));
    out.push_back(gridCamera("Player Pos", halfWidth, halfLength));
    CAMW_CAMERA kickoff;
    kickoff.name = "Kickoff";
    kickoff.type = 1;
    kickoff.pitchLoD = -110;
    kickoff.cinema.position = {-900, 260, -300};
    kickoff.cinema.vertical = 2;
    kickoff.cinema.fixedSize = 1;
    kickoff.cinema.size = 700;
    out.push_back(kickoff);
    return out;
}

std::vector<CAMW_SCRIPT> CAMWRITER_demoScripts() {
    auto step = [](float t, std::array<float, 9> v) { return CAMW_STEP{t, 0x1FF, v}; };
    CAMW_SCRIPT def;
    def.name = "DEFAULT";
    def.duration = 3.0f;
    // A slow push in towards the subject at normal speed.
    def.steps = {step(0.0f, {600, 180, 0, 0, 90, 0, 0.6f, 0, 1}), step(1.5f, {450, 150, 120, 0, 95, 0, 0.55f, 0, 1}),
                 step(3.0f, {320, 130, 200, 0, 100, 0, 0.5f, 0, 1})};
    CAMW_SCRIPT sweep;
    sweep.name = "Goal Sweep";
    sweep.duration = 4.0f;
    sweep.shake = 20;
    sweep.originFrozen = 1;
    // Around the scorer in slow motion, rising as it goes.
    sweep.steps = {step(0.0f, {400, 120, -300, 0, 100, 0, 0.5f, 0, 0.5f}),
                   step(1.0f, {500, 160, 0, 0, 100, 0, 0.5f, 0, 0.4f}),
                   step(2.5f, {400, 220, 300, 0, 110, 0, 0.45f, 0, 0.6f}),
                   step(4.0f, {200, 300, 420, 0, 110, 0, 0.45f, 0, 1})};
    return {def, sweep};
}
