// The goal nets (see rmnet.h).
#include "cmn/src/rm/rmnet.h"

#include <cmath>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/shape.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"
#include "platform/kernel/kernel.h"

// Simulates a single cloth in goal space and draws it at both goal lines. A ball contact is
// mirrored into that space, pushes the spring network and switches the static nets off. Each
// rendered frame then advances the network, by game time in play or from the recorded impact in a
// replay, and afterwards copies the moved points into the draw array. In play the static nets
// return once the cloth's active time has run out. The state shared by these steps lives in
// gRMNet, and the network exists only between a successful init and the purge.
RMNETSTATE gRMNet = {};

namespace {

constexpr const char *TAG = "RM_NET";
constexpr uint32_t TEXTURE_CODE = 0x6E657474;  // "nett"
// Seconds the cloth is simulated after a push.
constexpr float NET_ACTIVE_START = 5.0f;
constexpr float IMPACT_SPEED_LIMIT = 50.0f;
constexpr float UV_REPEAT = 6.0f;
constexpr uint32_t NET_COLOUR = 0x7F7F7F7F;
constexpr uint32_t ROPE_LINE_COLOUR = 0x80808080;  // white, draw-array order
constexpr uint32_t MESH_LINE_COLOUR = 0x80008000;  // green
// At 60 ticks a second this is just over ten seconds, well past the five for which a push keeps
// the cloth moving.
constexpr int32_t REPLAY_JUMP_TICKS = 601;
constexpr float MAX_CATCHUP = REPLAY_JUMP_TICKS / 60.0f;
// Five simulated seconds in all, in ever finer steps.
const float SETTLE_STEPS[] = {2.0f, 1.0f, 1.0f, 0.5f, 0.25f, 0.25f};
// This table and the next are indexed by spring type; the debug view draws type 0 as rope and
// other types as mesh.
const float SPRING_CONSTANTS[RMNET_SPRINGTYPES] = {200.0f, 100.0f};
const float REST_FACTORS[RMNET_SPRINGTYPES] = {-2.0f, 0.8f};

// Holds the widened lattice at first, and from the end of init the settled shape that resetCloth
// returns to.
float restPoints[RMNET_POINTS * 3];
int32_t restReady;  // once per program run: the lattice, widened

// The draw arrays' texture record over the net's page.

void setStaticNets(int32_t on) {
    gWVWorld.net[WV_TEAM_HOME].bEnable = on;
    gWVWorld.net[WV_TEAM_AWAY].bEnable = on;
}

SGR_Texture *findTexture(void *slotObject) {
    if (!slotObject) return nullptr;
    SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(slotObject), nullptr);
    if (!set) return nullptr;
    // The count is held to the page array's size as well, and empty pages are skipped.
    for (int32_t i = 0; i < set->count && i < SGR_TEXOBJ_PAGES; ++i)
        if (set->pages[i] && set->pages[i]->pageId == TEXTURE_CODE) return set->pages[i];
    return nullptr;
}

void prepareRestPoints() {
    // On a later init the array already holds the settled shape; widening it again would stretch x
    // twice.
    if (restReady) return;
    std::memcpy(restPoints, RMNETMODEL_get().points, sizeof restPoints);
    for (int32_t i = 0; i < RMNET_POINTS; ++i)
        for (int32_t c = 0; c < 3; ++c) restPoints[3 * i + c] *= gRMNet.net_scale[c];
    restReady = 1;
}

// Pushes the cloth; every velocity component is held to the limit first, and
// a push with a value that is not a number (a damaged replay block) is
// dropped so the cloth stays finite.
void push(const float *position, const float *velocity) {
    float v[3];
    for (int32_t c = 0; c < 3; ++c) {
        // An infinite velocity may pass, as the clamp below makes it 50. A NaN must be caught
        // here, because it fails both comparisons and would go through unchanged. Each component
        // is clamped alone, so (100, 50, 0) becomes (50, 50, 0) and changes direction.
        if (!std::isfinite(position[c]) || std::isnan(velocity[c])) return;
        v[c] = velocity[c] > IMPACT_SPEED_LIMIT ? IMPACT_SPEED_LIMIT
               : velocity[c] < -IMPACT_SPEED_LIMIT ? -IMPACT_SPEED_LIMIT
                                                    : velocity[c];
    }
    SpringNetworkImpulse(gRMNet.springnet, position[0], position[1], position[2], v[0], v[1], v[2]);
}

void resetCloth() {
    SpringNetworkReset(gRMNet.springnet, restPoints);
    gRMNet.net_active = 0.0f;
    // The draw array still shows the old shape, so the next render has to copy the points again.
    gRMNet.net_sgr_outofsync = 1;
}

void freeArrays() {
    void **arrays[] = {reinterpret_cast<void **>(&gRMNet.net_sgr_verts), reinterpret_cast<void **>(&gRMNet.net_sgr_tverts),
                       reinterpret_cast<void **>(&gRMNet.net_sgr_colors),
                       reinterpret_cast<void **>(&gRMNet.net_sgr_lineverts),
                       reinterpret_cast<void **>(&gRMNet.net_sgr_linecolors)};
    for (void **p : arrays) {
        // Also called when only some allocations succeeded, hence the test; clearing the pointer
        // allows a repeated call.
        if (*p) MEM_free(*p);
        *p = nullptr;
    }
}

void buildDrawArray() {
    gRMNet.net_sgr_verts = static_cast<COORD4 *>(MEM_allocalign(TAG, 16 * RMNET_VERTICES, 16, 0, 0));
    gRMNet.net_sgr_tverts = static_cast<COORD4 *>(MEM_allocalign(TAG, 16 * RMNET_VERTICES, 16, 0, 0));
    gRMNet.net_sgr_colors = static_cast<uint32_t *>(MEM_allocalign(TAG, 4 * RMNET_VERTICES, 16, 0, 0));
    if (!gRMNet.net_sgr_verts || !gRMNet.net_sgr_tverts || !gRMNet.net_sgr_colors) {
        PRINT_string(PRINT_ALERT, "RMNET: no memory for the net's vertices\n");
        freeArrays();
        return;
    }
    const RMNETMODEL &model = RMNETMODEL_get();
    const float *p = SpringNetworkGetPositions(gRMNet.springnet);
    for (int32_t v = 0; v < RMNET_VERTICES; ++v) {
        // Triangles share no vertices, so each point is copied out once per corner that uses it:
        // vertex 7 is corner 1 of triangle 2.
        const float *q = p + 3 * model.triangles[v / 3][v % 3];
        // Cloth z is negative behind the goal line, while the matrices expect positive z there, so
        // it is flipped. rebuildVertices and drawSprings must use the same sign.
        gRMNet.net_sgr_verts[v] = {q[0], q[1], -q[2], 1.0f};
        gRMNet.net_sgr_tverts[v] = {model.uv[v][0] * UV_REPEAT, model.uv[v][1] * UV_REPEAT, 1.0f, 1.0f};
        gRMNet.net_sgr_colors[v] = NET_COLOUR;
    }
    if (gRMNet.NetTexture) {
        gRMNet.net_sgr_object =
            SGRDA_createTex(gRMNet.NetTexture, gRMNet.net_sgr_tverts, gRMNet.net_sgr_verts, gRMNet.net_sgr_colors);
    } else {
        // Without the texture the cloth is drawn untextured.
        gRMNet.net_sgr_object = SGRDA_createGouraud(gRMNet.net_sgr_verts, gRMNet.net_sgr_colors);
    }
    // Without an object, draw returns at once and the vertices are not rebuilt.
    if (!gRMNet.net_sgr_object) return;
    SGRDA_setPrimType(gRMNet.net_sgr_object, 1);
    SGRDA_setBlendFunc(gRMNet.net_sgr_object, 0);
    SGRDA_setAlphaCompareValue(gRMNet.net_sgr_object, 16);
    gRMNet.net_sgr_outofsync = 0;
}

void rebuildVertices() {
    const RMNETMODEL &model = RMNETMODEL_get();
    const float *p = SpringNetworkGetPositions(gRMNet.springnet);
    // Only positions change after the build, so texture coordinates and colours are left alone.
    // The arrays are written between lock and unlock because the draw object uses them directly.
    SGRDA_lock(gRMNet.net_sgr_object);
    for (int32_t v = 0; v < RMNET_VERTICES; ++v) {
        const float *q = p + 3 * model.triangles[v / 3][v % 3];
        gRMNet.net_sgr_verts[v].x = q[0];
        gRMNet.net_sgr_verts[v].y = q[1];
        gRMNet.net_sgr_verts[v].z = -q[2];
    }
    SGRDA_unlock(gRMNet.net_sgr_object);
    gRMNet.net_sgr_outofsync = 0;
}

void storeK() {
    gRMNet.PS2KValue = RMNET_computeKValue(gWVWorld.camera.fFov);
    // The static nets get the same value as the cloth, so both follow the camera's zoom alike.
    gWVWorld.net[WV_TEAM_HOME].k = gRMNet.PS2KValue;
    gWVWorld.net[WV_TEAM_AWAY].k = gRMNet.PS2KValue;
}

// The goals' matrices: +z as is, -z turned half about y; both moved to
// their goal line.
void goalMatrix(int32_t negative, MATRIX4 *m) {
    *m = MATRIX4{};
    // A half turn about y negates x and z together, so the net is turned and not mirrored.
    m->m[0] = m->m[10] = negative ? -1.0f : 1.0f;
    m->m[5] = m->m[15] = 1.0f;
    m->m[14] = negative ? -static_cast<float>(Field.halfLength) : static_cast<float>(Field.halfLength);
}

void drawSprings(const MATRIX4 &m) {
    const int32_t n = SpringNetworkGetNumSprings(gRMNet.springnet);
    // The line array is made the first time the control mesh is shown. If an allocation fails,
    // nothing is drawn and the next call tries again with what it already has.
    if (!gRMNet.net_sgr_lines) {
        if (!gRMNet.net_sgr_lineverts)
            gRMNet.net_sgr_lineverts = static_cast<COORD4 *>(MEM_allocalign(TAG, 32 * n, 16, 0, 0));
        if (!gRMNet.net_sgr_linecolors)
            gRMNet.net_sgr_linecolors = static_cast<uint32_t *>(MEM_allocalign(TAG, 8 * n, 16, 0, 0));
        if (!gRMNet.net_sgr_lineverts || !gRMNet.net_sgr_linecolors) return;
        gRMNet.net_sgr_lines = SGRDA_createGouraud(gRMNet.net_sgr_lineverts, gRMNet.net_sgr_linecolors);
        if (!gRMNet.net_sgr_lines) return;
        SGRDA_setPrimType(gRMNet.net_sgr_lines, 0);
    }
    const float *p = SpringNetworkGetPositions(gRMNet.springnet);
    SGRDA_lock(gRMNet.net_sgr_lines);
    for (int32_t k = 0; k < n; ++k) {
        int32_t a = 0, b = 0, type = 0;
        SpringNetworkGetSpring(gRMNet.springnet, k, &a, &b, &type);
        gRMNet.net_sgr_lineverts[2 * k] = {p[3 * a], p[3 * a + 1], -p[3 * a + 2], 1.0f};
        gRMNet.net_sgr_lineverts[2 * k + 1] = {p[3 * b], p[3 * b + 1], -p[3 * b + 2], 1.0f};
        gRMNet.net_sgr_linecolors[2 * k] = gRMNet.net_sgr_linecolors[2 * k + 1] =
            type == 0 ? ROPE_LINE_COLOUR : MESH_LINE_COLOUR;
    }
    SGRDA_unlock(gRMNet.net_sgr_lines);
    SGRDA_setMatrix(gRMNet.net_sgr_lines, &m);
    SGRDA_render(gRMNet.net_sgr_lines, n);
}

void draw() {
    if (!gRMNet.net_sgr_object) return;  // no immediate-mode path in this render layer
    if (gRMNet.EnablePS2KValue) {
        storeK();
        SGREXT_setDAKValue(gRMNet.net_sgr_object, gRMNet.PS2KValue);
    }
    for (int32_t negative = 0; negative < 2; ++negative) {
        MATRIX4 m;
        goalMatrix(negative, &m);
        const COORD3 centre = {m.m[12], m.m[13], m.m[14]};
        // The sphere sits at the middle of the goal line, and a goal out of view costs no draw
        // call.
        if (!SGR_isSphereVisible(&centre, gRMNet.net_radius)) continue;
        if (gRMNet.rendercontrolmesh) {
            drawSprings(m);
            continue;
        }
        SGRDA_setMatrix(gRMNet.net_sgr_object, &m);
        SGRDA_render(gRMNet.net_sgr_object, RMNET_TRIANGLES);
    }
}

void live() {
    const int32_t now = GAMETIME_getTimer();
    float dt = static_cast<float>(now - gRMNet.net_time) / 60.0f;
    // A timer that stands still or runs backwards still counts as one tick.
    if (!(dt >= 0.016666668f)) dt = 0.016666668f;
    // A long gap is cut short: 120 ticks advance the cloth by 0.5 seconds, not 2.
    if (dt > 0.5f) dt = 0.5f;
    gRMNet.net_time = now;
    gRMNet.net_time_fraction = 0;
    // Once the time has run out the network is no longer stepped and the cloth keeps its last
    // shape.
    if (gRMNet.net_active > 0.0f) {
        SpringNetworkUpdate(gRMNet.springnet, dt);
        gRMNet.net_active -= dt;
        gRMNet.net_sgr_outofsync = 1;
    }
}

}  // namespace

const float *RMNET_restPoints() { return restPoints; }

void RMNET_init(void *slotObject) {
    gRMNet.net_abort = VAR_getInt("RMCONFIG_DATA/DISABLE_NET_PHYSICS");
    // Nothing is built or registered in this case; RMNET_render then keeps the static nets
    // switched on.
    if (gRMNet.net_abort) return;
    gRMNet.num_points = RMNET_POINTS;
    gRMNet.net_active_start = NET_ACTIVE_START;
    gRMNet.net_scale[0] = 1.0260416f;
    gRMNet.net_scale[1] = gRMNet.net_scale[2] = 1.0f;
    gRMNet.net_radius = 200.0f;
    gRMNet.EnablePS2KValue = 1;
    gRMNet.PS2KValueZO = -124;
    gRMNet.PS2KValueZI = -175;
    gRMNet.NetTexture = findTexture(slotObject);
    if (!gRMNet.NetTexture) PRINT_string(PRINT_ALERT, "Cannot find %s\n", "nett");
    // Must follow net_scale, which it multiplies in.
    prepareRestPoints();
    gRMNet.net_active = 0.0f;
    gRMNet.impulse_time = 0;
    gRMNet.net_time = gRMNet.net_time_fraction = 0;
    const RMNETMODEL &model = RMNETMODEL_get();
    gRMNet.springnet = SpringNetworkNew(restPoints, model.inverseMasses, RMNET_POINTS, model.springs, RMNET_SPRINGS,
                                        SPRING_CONSTANTS, REST_FACTORS, RMNET_SPRINGTYPES, 3.0f, 1.0f);
    // With no network the render call does nothing.
    if (!gRMNet.springnet) return;
    EVENTMGR_registerEvent(EV_BALL_HIT_NET, static_cast<int32_t>(sizeof(NETCONTACTEVENT)), rmnet_collisionCallback);
    REPLAY_setCallbackFunction(rmnet_replay_callback);
    // Lets the cloth sink into its hanging shape before it is first shown.
    for (float h : SETTLE_STEPS) SpringNetworkUpdate(gRMNet.springnet, h);
    // The settled shape becomes the rest shape, so a reset does not make the net sag anew.
    std::memcpy(restPoints, SpringNetworkGetPositions(gRMNet.springnet), sizeof restPoints);
    // Comes last, as the first vertices are taken from the settled network.
    buildDrawArray();
}

void RMNET_render(void *) {
    if (gRMNet.net_abort) {
        setStaticNets(1);
        return;
    }
    if (!gRMNet.springnet) return;
    const uint32_t start = CpuGetCycleCount();
    const int32_t inReplay = BE_inReplayState();
    if (!inReplay) {
        live();
    } else {
        uint32_t *misc = nullptr;
        REPLAY_getReplayBuffer(&misc);
        if (misc) {
            _REPLAY_MISC_DEF record;
            // The replay buffer is plain words, so the record is copied out instead of being read
            // through a cast pointer.
            std::memcpy(&record, misc, sizeof record);
            RMNET_updateReplay(&record, REPLAY_getReplayGameTime(), REPLAY_playbackFraction());
        }
    }
    const uint32_t physics = CpuGetCycleCount();
    // One copy a frame is enough, however many steps the network took.
    if (gRMNet.net_sgr_object && gRMNet.net_sgr_outofsync) rebuildVertices();
    const uint32_t rebuilt = CpuGetCycleCount();
    // With both static nets shown the cloth is not drawn; only their K value is kept up to date.
    if (gWVWorld.net[WV_TEAM_HOME].bEnable == 1 && gWVWorld.net[WV_TEAM_AWAY].bEnable == 1) {
        if (gRMNet.EnablePS2KValue) storeK();
    } else {
        // The cloth has come to rest in play: the static nets take over, while draw below still
        // shows the cloth for this frame. In replays this hand-over is left out.
        if (!inReplay && gRMNet.net_active <= 0.0f) {
            if (!gWVWorld.net[WV_TEAM_HOME].bEnable || !gWVWorld.net[WV_TEAM_AWAY].bEnable) g_bDoFullRMUpdate = 1;
            setStaticNets(1);
        }
        draw();
    }
    if (gRMNet.showcycles) {
        const uint32_t drawn = CpuGetCycleCount();
        // Unsigned differences stay right even if the cycle counter wraps once between two
        // readings.
        SGRD_text(20.0f, 40.0f, "phys %d ", static_cast<int>(physics - start));
        SGRD_text(20.0f, 52.0f, "updt %d ", static_cast<int>(rebuilt - physics));
        SGRD_text(20.0f, 64.0f, "rend %d ", static_cast<int>(drawn - rebuilt));
    }
}

void RMNET_purge(void *) {
    if (gRMNet.net_abort) return;
    SpringNetworkDelete(gRMNet.springnet);
    gRMNet.springnet = nullptr;
    freeArrays();
    gRMNet.net_sgr_object = gRMNet.net_sgr_lines = nullptr;
}

int32_t rmnet_collisionCallback(int32_t, void *payload) {
    // The handler outlives a match whose net was disabled or purged.
    if (gRMNet.net_abort || !gRMNet.springnet || !payload) return 1;
    NETCONTACTEVENT hit;
    std::memcpy(&hit, payload, sizeof hit);
    float v[3], p[3];
    for (int32_t c = 0; c < 3; ++c) {
        // Event values are fixed point with 16 fraction bits: 98304 means 1.5.
        v[c] = static_cast<float>(hit.vel[c]) / 65536.0f;
        p[c] = static_cast<float>(hit.pos[c]) / 65536.0f;
    }
    const float half = static_cast<float>(Field.halfLength);
    // Undoes goalMatrix: both goals map to one space where z falls behind the goal line. A hit 2
    // units behind either line gives z = -2, and a ball flying into either net gets a negative z
    // velocity. At the negative goal x changes sign too, because of the half turn.
    if (p[2] < 0.0f) {
        gRMNet.impulse_position[0] = -p[0], gRMNet.impulse_position[1] = p[1], gRMNet.impulse_position[2] = p[2] + half;
        gRMNet.impulse_velocity[0] = -v[0], gRMNet.impulse_velocity[1] = v[1], gRMNet.impulse_velocity[2] = v[2];
    } else {
        gRMNet.impulse_position[0] = p[0], gRMNet.impulse_position[1] = p[1], gRMNet.impulse_position[2] = half - p[2];
        gRMNet.impulse_velocity[0] = v[0], gRMNet.impulse_velocity[1] = v[1], gRMNet.impulse_velocity[2] = -v[2];
    }
    // Time, position and velocity stay in gRMNet so that the replay callback can record them.
    gRMNet.impulse_time = GAMETIME_getTimer();
    push(gRMNet.impulse_position, gRMNet.impulse_velocity);
    // A new hit restarts the full time, even if the cloth is still moving from the last one.
    gRMNet.net_active = gRMNet.net_active_start;
    g_bDoFullRMUpdate = 1;
    setStaticNets(0);
    return 1;
}

// Three position, three velocity and one tick value fill the seven words. The impact is already in
// goal space, so RMNET_updateReplay can push it as it is.
void rmnet_replay_callback(uint32_t misc[7]) {
    _REPLAY_MISC_DEF record;
    std::memcpy(record.position, gRMNet.impulse_position, sizeof record.position);
    std::memcpy(record.velocity, gRMNet.impulse_velocity, sizeof record.velocity);
    record.tick = gRMNet.impulse_time;
    std::memcpy(misc, &record, sizeof record);
}

void RMNET_updateReplay(const _REPLAY_MISC_DEF *R, int32_t t, int32_t fraction) {
    if (!gRMNet.springnet || !R) return;
    // (a) The cloth is always drawn in replays.
    if (gWVWorld.net[WV_TEAM_HOME].bEnable || gWVWorld.net[WV_TEAM_AWAY].bEnable) g_bDoFullRMUpdate = 1;
    setStaticNets(0);
    // (b) Before the recorded impact: at rest.
    if (t < R->tick) {
        resetCloth();
        t = R->tick;
        gRMNet.net_time = R->tick;
    }
    // (c) Jumped back: start again just before the impact, so it is applied again.
    if (t < gRMNet.net_time) {
        resetCloth();
        // The guard keeps tick - 1 from overflowing at the smallest integer.
        gRMNet.net_time = R->tick > INT32_MIN ? R->tick - 1 : INT32_MIN;
    }
    // (d) Far ahead: at rest without the impact.
    if (static_cast<int64_t>(t) - gRMNet.net_time >= REPLAY_JUMP_TICKS) {
        resetCloth();
        gRMNet.net_time = t;
    }
    // (e) The impact.
    if (gRMNet.net_time < R->tick) {
        push(R->position, R->velocity);
        gRMNet.net_active = NET_ACTIVE_START;
        gRMNet.net_time = R->tick;
    }
    // (f) Catch up in steps of at most a second.
    if (gRMNet.net_active > 0.0f) {
        // The fraction counts 65536ths of a tick. One tick plus a fraction of 32768, from a
        // previous fraction of 0, is 1.5 ticks or 0.025 seconds.
        float dt = static_cast<float>(static_cast<int64_t>(t) - gRMNet.net_time) / 60.0f +
                   static_cast<float>(static_cast<int64_t>(fraction) - gRMNet.net_time_fraction) / 65536.0f / 60.0f;
        // No catch-up beyond the jump that resets: a damaged block cannot
        // ask for hours of steps.
        if (dt > MAX_CATCHUP) dt = MAX_CATCHUP;
        gRMNet.net_active -= dt;
        // A dt of 2.5 is taken as 1, 1 and 0.5.
        while (dt > 1.0f) {
            SpringNetworkUpdate(gRMNet.springnet, 1.0f);
            dt -= 1.0f;
        }
        SpringNetworkUpdate(gRMNet.springnet, dt);
        gRMNet.net_sgr_outofsync = 1;
    }
    // (g)
    gRMNet.net_time = t;
    // The next call measures its step from this time and fraction.
    gRMNet.net_time_fraction = fraction;
}

int32_t RMNET_computeKValue(float fov) {
    // The camera's angle is in radians.
    const float degrees = fov * 57.29f;
    // The weight is 0 at 60 degrees, giving PS2KValueZO, and 1 at 2 degrees, giving PS2KValueZI;
    // angles outside run on along the same line. With -124 and -175, 31 degrees gives about
    // -149.5, which the cast cuts towards zero to -149.
    const float w = (60.0f - degrees) / 58.0f;
    return static_cast<int32_t>(static_cast<float>(gRMNet.PS2KValueZI) * w +
                                static_cast<float>(gRMNet.PS2KValueZO) * (1.0f - w));
}
