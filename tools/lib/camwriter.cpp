#include "tools/lib/camwriter.h"

#include <cstdio>
#include <cstring>
#include <utility>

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

// The demo's pitch, as floats.
struct PITCH {
    float w, l;
};

int16_t clampUnits(float v) {
    const float r = v < 0 ? v - 0.5f : v + 0.5f;
    return static_cast<int16_t>(r > 32767 ? 32767 : (r < -32768 ? -32768 : r));
}

int16_t angleUnits(float radians) { return clampUnits(radians * 32768.0f / 3.1415927f); }

CAMW_CAMERA fixedCamera(const char *name, int32_t lod, uint32_t absolute, CAMW_POINT position, float fov) {
    CAMW_CAMERA c;
    c.name = name;
    c.type = 0;
    c.pitchLoD = lod;
    c.fixed.absolutePosition = absolute;
    c.fixed.position = position;
    c.fixed.fov = fov;
    return c;
}

// One grid record of offsets from the focus (target height absolute).
CAMW_GRIDREC offsets(CAMW_POINT position, CAMW_POINT target, float fov) {
    return {clampUnits(position[0]), clampUnits(position[1]), clampUnits(position[2]), clampUnits(target[0]),
            clampUnits(target[1]),   clampUnits(target[2]),   angleUnits(fov),         0};
}

// A data-driven camera whose grid records come from a function of the
// focus at each breakpoint (linear in between).
template <typename F>
CAMW_CAMERA gridCamera(const char *name, int32_t lod, std::vector<float> xs, std::vector<float> zs, F record) {
    CAMW_CAMERA c;
    c.name = name;
    c.type = 2;
    c.pitchLoD = lod;
    c.data.tableCount = 1;
    c.data.xs = std::move(xs);
    c.data.zs = std::move(zs);
    for (float z : c.data.zs)
        for (float x : c.data.xs) c.data.grid.push_back(record(x, z));
    return c;
}

// A camera on a gantry beside the near (+x) touch line: it stays at x =
// standX and follows the focus along the pitch, some way behind it (zBias,
// towards +z: behind play that goes towards -z; the pipe mirrors it for the
// other direction) and drawn back towards the halfway line near the goals
// (zLag); higher and with a narrower lens as the focus goes to the far
// touch line, so the play there keeps its size.
CAMW_CAMERA gantry(const char *name, int32_t lod, const PITCH &p, float standX, float height, float zBias, float zLag,
                   float fovNear, float fovFar) {
    return gridCamera(name, lod, {-p.w, 0, p.w}, {-p.l, 0, p.l}, [&](float x, float z) {
        const float far = (p.w - x) / (2 * p.w);
        return offsets({p.w + standX - x, height + 150 * far, zBias - z * zLag}, {0, 40, 0},
                       fovNear + (fovFar - fovNear) * far);
    });
}

// Behind the play along the pitch: back units from the focus towards +z
// (negative: towards -z), pulled in near the goal behind it so that it stays
// inside the stadium, and drawn towards the middle of the pitch across it.
CAMW_CAMERA endCamera(const char *name, int32_t lod, const PITCH &p, float back, float height, float side,
                      float xPull, float fov) {
    return gridCamera(name, lod, {-p.w, p.w}, {-p.l, 0, p.l}, [&](float x, float z) {
        const bool behindGoal = (back > 0) == (z > 0) && z != 0;
        const float b = behindGoal ? back * 0.6f : back;
        return offsets({side - x * xPull, height, b}, {0, 40, 0}, fov);
    });
}

// A camera that looks at a restart from inside the pitch, on the near
// side's bearing (always at greater x than the spot), raised and a little
// towards the halfway line.
CAMW_CAMERA restartCamera(const char *name, int32_t lod, const PITCH &p, float across, float height, float towardsMiddle,
                          float fov) {
    return gridCamera(name, lod, {-p.w, p.w}, {-p.l, 0, p.l}, [&](float, float z) {
        const float dz = z > 0 ? -towardsMiddle : (z < 0 ? towardsMiddle : 0);
        return offsets({across, height, dz}, {0, 30, dz * 0.3f}, fov);
    });
}

// At the corner flag: from outside the corner, low, looking across the
// penalty area (low), or from high on the near side's bearing, aimed
// between the flag and the middle of the area so that the taker and the
// players waiting for the ball are both in the picture (high).
CAMW_CAMERA cornerCamera(const char *name, int32_t lod, const PITCH &p, bool high) {
    return gridCamera(name, lod, {-p.w, p.w}, {-p.l, p.l}, [&](float x, float z) {
        const float sx = x > 0 ? 1.0f : -1.0f, sz = z > 0 ? 1.0f : -1.0f;
        if (!high) return offsets({sx * 420, 230, sz * 480}, {-sx * 380, 60, -sz * 260}, 0.95f);
        // Outside the near touch line, or inside the pitch for a corner on
        // the far side.
        return offsets({sx > 0 ? 1100.0f : 1900.0f, 1250, -sz * 1600}, {-sx * 850, 0, -sz * 350}, 1.0f);
    });
}

}  // namespace

std::vector<CAMW_CAMERA> CAMWRITER_demoCameras(int32_t halfWidth, int32_t halfLength) {
    const PITCH p{static_cast<float>(halfWidth), static_cast<float>(halfLength)};
    std::vector<CAMW_CAMERA> out;
    auto add = [&out](CAMW_CAMERA c) { out.push_back(std::move(c)); };

    // Open play, one gantry camera per scheme (the pipe points them at the
    // ball or at its holder and mirrors them by the direction of play).
    add(gantry("Focus float", -100, p, 1200, 800, 150, 0.12f, 0.75f, 0.42f));     // the default follow camera
    add(gantry("Broadcast Pos", -120, p, 1600, 1000, 0, 0.1f, 0.7f, 0.38f));      // the television view, high
    add(gantry("Player Pos", -100, p, 700, 480, 250, 0.2f, 0.95f, 0.5f));         // close to the players, low
    add(gantry("Action Pos", -110, p, 1000, 700, 220, 0.18f, 0.8f, 0.44f));       // the default scheme's follow camera
    add(gantry("Panoramic Pos", -130, p, 2200, 1600, 0, 0.05f, 0.9f, 0.52f));     // high and wide: most of the pitch
    add(gantry("Sideline Pos", -90, p, 350, 230, 100, 0.0f, 1.0f, 0.5f));         // at pitch level on the touch line
    add(gantry("Tele Pos", -130, p, 3600, 1500, 0, 0.0f, 0.36f, 0.24f));          // long lens from the far stand top
    add(gantry("Tower Pos", -130, p, 900, 2600, 0, 0.1f, 0.95f, 0.62f));          // high above the near touch line
    // Along the pitch, behind the play: "Pos" stands towards +z (for play
    // going towards -z), "Neg" towards -z.
    add(endCamera("End to End Pos", -100, p, 1500, 700, 0, 0.3f, 0.85f));
    add(endCamera("End to End Neg", -100, p, -1500, 700, 0, 0.3f, 0.85f));
    add(endCamera("End Dynamic Pos", -90, p, 1050, 420, 0, 0.2f, 0.95f));       // closer and lower
    add(endCamera("End Dynamic Neg", -90, p, -1050, 420, 0, 0.2f, 0.95f));
    add(endCamera("SexyCam Pos", -90, p, 850, 260, 650, 0.15f, 0.95f));         // low, off to the near side
    add(endCamera("SexyCam Neg", -90, p, -850, 260, 650, 0.15f, 0.95f));

    // Kick-offs (the pipe hands them over to open play at once, blending
    // for five seconds): the centre circle from the near side, from behind
    // one half, from the far stand top, and the taker from the gantry.
    CAMW_CAMERA kickoff;
    kickoff.name = "Kickoff";
    kickoff.type = 1;
    kickoff.pitchLoD = -110;
    kickoff.cinema.absolutePosition = 1;
    kickoff.cinema.position = {p.w * 0.75f + 600, 420, -700};
    kickoff.cinema.vertical = 2;
    kickoff.cinema.fixedSize = 1;
    kickoff.cinema.size = 1300;  // the centre circle and the players around it
    kickoff.cinema.fov = 0.8f;
    add(kickoff);
    add(fixedCamera("Kickoff End", -100, 0, {0, 650, 1700}, 0.85f));
    add(fixedCamera("Tele Kickoff", -130, 0, {p.w + 3600, 1500, 0}, 0.36f));
    add(fixedCamera("Broadcast Kickoff", -120, 0, {1900, 900, 300}, 0.7f));
    // The teams' line-up and match facts: the whole pitch from high on the
    // near side.
    add(fixedCamera("MatchFacts", -130, 0, {p.w + 2600, 2000, 0}, 1.1f));

    // Throw-ins: the taker and the players in front of him, from inside the
    // pitch on the near side's bearing (far touch line) or from just behind
    // him (near touch line); along the line for the end-on schemes.
    add(restartCamera("Throwin Near", -100, p, 1500, 750, 300, 0.9f));
    add(restartCamera("Throwin Far", -100, p, 900, 600, 350, 0.9f));
    add(gridCamera("End to End Throwin", -100, {-p.w, p.w}, {-p.l, 0, p.l}, [&](float x, float z) {
        const float dz = z > 0 ? 900.0f : -900.0f;
        return offsets({-x * 0.35f, 560, dz}, {-x * 0.1f, 30, 0}, 0.95f);
    }));
    // Goal kicks: the keeper and the ball, high then low, from the near side
    // towards the halfway line.
    add(restartCamera("Goalkick High", -110, p, 1700, 1100, 700, 0.9f));
    add(restartCamera("Goalkick Low", -100, p, 1050, 420, 500, 0.85f));
    // Corners: from outside the corner, low, easing to the whole area from
    // high on the near side.
    add(cornerCamera("Corner Low", -90, p, false));
    add(cornerCamera("Corner", -110, p, true));
    // Free kicks: behind the ball towards the goal attacked ("Pos": the +z
    // goal; "Neg": the -z goal), easing lower as the kick is aimed.
    add(fixedCamera("Freekick Pos", -100, 0, {320, 430, -950}, 0.8f));
    add(fixedCamera("Freekick Pos Low", -90, 0, {220, 210, -620}, 0.85f));
    add(fixedCamera("Freekick Neg", -100, 0, {320, 430, 950}, 0.8f));
    add(fixedCamera("Freekick Neg Low", -90, 0, {220, 210, 620}, 0.85f));
    // Penalties (for the +z spot; the pipe mirrors them for the other): the
    // taker, the keeper and the goal from behind the taker, high then low;
    // the long kick's pair closes in on the goal.
    add(fixedCamera("Penalty High", -100, 0, {260, 330, -820}, 0.75f));
    add(fixedCamera("Penalty Low", -90, 0, {150, 150, -520}, 0.8f));
    add(fixedCamera("Penalty", -110, 0, {420, 620, -1400}, 0.6f));
    add(fixedCamera("Penalty Zoom", -90, 0, {110, 190, -460}, 0.55f));

    // The demo scheme's cameras: the gantry, behind each goal while the
    // ball is in front of it, and low on the near touch line.
    add(gantry("Demo Main", -120, p, 1400, 900, 0, 0.1f, 0.72f, 0.4f));
    add(fixedCamera("Demo Pos Goal", -90, 1, {0, 520, p.l + 900}, 0.8f));
    add(fixedCamera("Demo Neg Goal", -90, 1, {0, 520, -(p.l + 900)}, 0.8f));
    add(fixedCamera("Demo Near Sideline", -90, 0, {700, 300, 250}, 0.9f));

    // Replays (for the +z goal; the pipe mirrors them for the other): from
    // behind the goal, raised, and from behind it on the far side's corner.
    add(fixedCamera("Goal Behind Pos", -90, 1, {0, 620, p.l + 850}, 0.6f));
    add(fixedCamera("Goal Behind Angle", -90, 1, {-380, 640, p.l + 750}, 0.6f));
    // Low behind the net, the finish through it; on the goal line beside
    // the near post, how close a shot went; low on the near touch line,
    // square to the play, for fouls and build-ups; level with the play from
    // higher up, for an offside line; and high behind the attack, for a
    // build-up seen the way it went.
    add(fixedCamera("Goal Behind Low", -90, 1, {0, 240, p.l + 420}, 0.75f));
    add(fixedCamera("Goal Line Pos", -90, 1, {900, 180, p.l - 20}, 0.8f));
    add(gantry("Replay Side", -100, p, 700, 380, 0, 0.05f, 0.8f, 0.5f));
    add(gantry("Replay Offside Line", -110, p, 1300, 700, 0, 0.0f, 0.85f, 0.5f));
    add(endCamera("Replay End High", -110, p, -1200, 800, 0, 0.3f, 0.75f));

    // The stadiums whose own variants the lookup asks for get the same
    // cameras under those names.
    static const char *const variants[][2] = {
        {"Player Pos", "Player Pos SS"},         {"Action Pos", "Action Pos SS"},
        {"End to End Pos", "End to End Pos GSO"}, {"End to End Neg", "End to End Neg GSO"},
        {"End Dynamic Pos", "End Dynamic Pos GSO"}, {"End Dynamic Neg", "End Dynamic Neg GSO"},
        {"End to End Pos", "End to End Pos WF"},  {"End to End Neg", "End to End Neg WF"},
        {"End to End Throwin", "End to End Throwin WF"}, {"Action Pos", "Action Pos WF"},
        {"Player Pos", "Player Pos WF"}};
    for (const auto &v : variants)
        for (size_t i = 0, n = out.size(); i < n; ++i)
            if (out[i].name == v[0]) {
                CAMW_CAMERA copy = out[i];
                copy.name = v[1];
                out.push_back(copy);
                break;
            }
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
    std::vector<CAMW_SCRIPT> out = {def, sweep};
    // The close-ups of the players' reactions to a stoppage, each named after
    // its sequence (a match moment plays the script named after what its
    // subject plays, or the variant "_A1" whose first view lies nearer the
    // camera it takes over from): from in front and to one side of the
    // player, closing in, and the same from his other side.  Each is in slow
    // motion, slowest in its middle: the viewer sees the reaction at about
    // half speed, while the match runs its own ticks, each shown longer.  A
    // close-up lasts 70 of those ticks, within the moment's 1.5 s, so the
    // stoppage it shows lasts as many ticks as one without it.  Celebrations and applause from
    // chest height, a bowed head and despair from lower down, protests and
    // the pulling up after a run from head height.
    const struct {
        const char *name;
        float height, target, from, to;
    } closeUps[] = {
        {"RE_CELEBRATE", 150, 115, 520, 280},     {"RE_CLAP", 140, 110, 480, 300},
        {"RE_HEAD_DOWN", 105, 90, 420, 290},      {"RE_DESPAIR", 110, 95, 440, 280},
        {"RE_PROTEST_FWD", 150, 120, 460, 300},   {"RE_PROTEST_LT", 150, 120, 460, 300},
        {"RE_PROTEST_RT", 150, 120, 460, 300},    {"RE_PROTEST_BK_LT", 150, 120, 460, 300},
        {"RE_PROTEST_BK_RT", 150, 120, 460, 300}, {"RE_STAND_LOOK", 160, 120, 500, 360},
        {"RE_SPRINT_STOP", 160, 120, 560, 380},   {"RE_RUN_STOP", 160, 120, 540, 370},
        {"RE_JOG_STOP", 160, 120, 520, 360},
    };
    for (const auto &c : closeUps)
        for (const float side : {1.0f, -1.0f}) {
            CAMW_SCRIPT s;
            s.name = side > 0 ? std::string(c.name) : std::string(c.name) + "_A1";
            s.duration = 1.4f;
            const float mid = (c.from + c.to) * 0.5f;
            s.steps = {step(0.0f, {c.from, c.height, side * c.from * 0.45f, 0, c.target, 0, 0.55f, 0, 0.6f}),
                       step(0.7f, {mid, c.height - 10, side * mid * 0.25f, 0, c.target, 0, 0.5f, 0, 0.4f}),
                       step(1.4f, {c.to, c.height - 20, side * c.to * 0.1f, 0, c.target, 0, 0.45f, 0, 0.7f})};
            out.push_back(std::move(s));
        }
    return out;
}
