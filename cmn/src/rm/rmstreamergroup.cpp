// The crowd's streamers and their emitters; see rmstreamergroup.h.
#include "cmn/src/rm/rmstreamergroup.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "cmn/src/be/beevents.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmvisualcommand.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"
#include "lib/sgr/sgr_da.h"

// Keeps a fixed pool of paper streamers and a list of emitters that throw them, all held in the
// one block behind pStreamerGroup. Init sizes both arrays from the stadium's placements, and the
// script event then sets throw rates, either for a supporter group or for a single emitter.
// Rendering drives the frame: it first runs the update, which moves the live streamers and turns
// elapsed ticks and rates into new throws, and then draws. An emitter whose own rate is negative
// is served by its group's accumulator, otherwise by its own. Streamers are drawn through one
// shared vertex buffer that is flushed whenever the next ribbon would not fit.
RMSTREAMERGROUP *pStreamerGroup = nullptr;
int32_t boStreamersAlive = 1;
int32_t g_nSGPercentage = 100;

namespace {

constexpr float DEG2RAD = 3.14159265f / 180.0f;

RMSTREAMERGROUP *G() { return pStreamerGroup; }

// A cleared block (the allocator hands blocks out as they are).
void *cleared(const char *tag, size_t size) {
    void *p = MEM_alloc(tag, static_cast<int32_t>(size), 0);
    if (p) std::memset(p, 0, size);
    return p;
}

// Dropping the low eight bits of a 32-bit draw leaves 24, which a float holds exactly, so the
// result cannot round up to 1.
float randUnit() { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

// Finds an emitter by its id, which need not equal its array index: deletion moves entries, and
// callers of RMSTREAMER_addEmitter choose their own ids. The pointer stays good only until the
// next deletion or clearing.
RMSTREAMEREMITTER *emitterById(int32_t id) {
    RMSTREAMERGROUP *g = G();
    for (int32_t i = 0; g && i < g->emitterCount; ++i)
        if (g->emitters[i].id == id) return &g->emitters[i];
    return nullptr;
}

// Angles are in radians. Zero angles give (1, 0, 0); a quarter turn about y gives about (0, 0,
// -1), and a quarter turn about z points straight up.
COORD3 directionOf(const COORD3 *angles) {
    // (1, 0, 0) about z by angle z, then about y by angle y.
    const float cz = std::cos(angles->z), sz = std::sin(angles->z);
    const float cy = std::cos(angles->y), sy = std::sin(angles->y);
    return {cz * cy, sz, -cz * sy};
}

// Builds the frame in which throws are scattered. Direction (1, 0, 0) gives side (0, 0, -1) and up
// (0, 1, 0). Side has the length of the direction's horizontal part, so it shortens as the throw
// gets steeper.
void orient(RMSTREAMEREMITTER &e, const COORD3 &direction) {
    COORD3 d = direction;
    // A vertical direction would make side a zero vector, so it is tilted towards x: (0, 1, 0)
    // becomes about (0.71, 0.71, 0) once normalised.
    if (std::fabs(d.x) + std::fabs(d.z) < 0.001f) d.x = 1.0f;
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = {d.x / l, d.y / l, d.z / l};
    e.direction = d;
    e.side = {d.z, 0.0f, -d.x};  // (0, 1, 0) x direction
    e.up = {d.y * e.side.z - d.z * e.side.y, d.z * e.side.x - d.x * e.side.z, d.x * e.side.y - d.y * e.side.x};
}

// Drops individual rates so that the emitters obey their group again; a negative group means all
// of them. The caller must have checked that the group block exists.
void allFollow(int32_t group) {
    RMSTREAMERGROUP *g = G();
    for (int32_t i = 0; i < g->emitterCount; ++i)
        if (group < 0 || g->emitters[i].group == group) g->emitters[i].ownRate = -1.0f;
}

// Must be entered with the draw array locked and leaves it locked again, so that a flush in the
// middle of a ribbon list can be followed by more writes. The count goes up as quads and is
// doubled into triangles for the draw call.
void drawBatch() {
    RMSTREAMERGROUP *g = G();
    if (!g->drawArray) {
        g->batchCount = 0;
        return;
    }
    SGRDA_unlock(g->drawArray);
    if (g->batchCount > 0) SGRDA_render(g->drawArray, g->batchCount * 2);
    g->batchCount = 0;
    SGRDA_lock(g->drawArray);
}

// A packed colour for the draw array: red and blue exchanged, every
// channel and the alpha halved.
uint32_t daColour(uint32_t c) {
    // For example 0xFF804020 becomes 0x7F102040: alpha FF halves to 7F, blue 20 to 10 in the red
    // place, green 40 to 20, and red 80 to 40 in the blue place.
    const uint32_t a = c >> 24 & 0xFF, r = c >> 16 & 0xFF, gr = c >> 8 & 0xFF, b = c & 0xFF;
    return (a >> 1) << 24 | (b >> 1) << 16 | (gr >> 1) << 8 | (r >> 1);
}

}  // namespace

void RMSTREAMERGROUP_init(void *) {
    if (pStreamerGroup) return;
    CALLLOG_add("RMSTREAMERGROUP_init");
    // Night takes precedence over the weather, so a rainy night uses set 2.
    RMSTREAMER_chooseLightSet(gWVWorld.bNight ? 2 : gWVWorld.nWeather == 1 ? 1 : 0);
    RMSTREAMER_initNormalTable();
    pStreamerGroup = static_cast<RMSTREAMERGROUP *>(cleared("pStreamerGroup", sizeof(RMSTREAMERGROUP)));
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    g_nSGPercentage = 100;
    VAR_bindIntVariable("RMCONFIG_DATA/STREAMERS_ENABLED_PERCENTAGE", &g_nSGPercentage);
    int32_t placements = 0;
    for (int32_t i = 0; i < gnNumEffects; ++i) placements += std::strcmp(gpEffects[i].kind, "streamer") == 0;
    // The configured percentage is clamped before it scales the pool, so the pool has 0 to 65
    // entries. At 50 the limit is 50 * 65 / 100 = 32 after integer division, and fewer placements
    // lower it further.
    const int32_t percentage = g_nSGPercentage < 0 ? 0 : g_nSGPercentage > 100 ? 100 : g_nSGPercentage;
    const int32_t most = percentage * RMSTREAMERGROUP_MAXSTREAMERS / 100;
    const int32_t n = placements < most ? placements : most;
    // With nothing to throw, the block stays allocated with zero counts; rendering returns early
    // on that and no event is registered.
    if (n <= 0) return;
    g->streamers = static_cast<RMSTREAMER *>(cleared("pStreamerGroup->pStreamers", sizeof(RMSTREAMER) * n));
    g->emitters = static_cast<RMSTREAMEREMITTER *>(
        cleared("pStreamerGroup->aStreamerEmitter", sizeof(RMSTREAMEREMITTER) * n));
    // Room for the draw array's read-ahead to the next multiple of 12.
    const int32_t vertices = RMSTREAMERGROUP_BATCH * 6 + 12;
    g->positions = static_cast<COORD4 *>(MEM_allocalign("pStreamerGroup->coords", vertices * 16, 16, 0, 0));
    g->colours = static_cast<uint32_t *>(MEM_allocalign("pStreamerGroup->colours", vertices * 4, 16, 0, 0));
    if (!g->streamers || !g->emitters || !g->positions || !g->colours) {
        PRINT_string(PRINT_ALERT, "RMSTREAMERGROUP: no memory for %d streamers\n", static_cast<int>(n));
        // The block was cleared on allocation, so purge can tell the arrays that were obtained
        // from those still null and frees just the former.
        RMSTREAMERGROUP_purge(nullptr);
        return;
    }
    std::memset(g->positions, 0, static_cast<size_t>(vertices) * 16);
    std::memset(g->colours, 0, static_cast<size_t>(vertices) * 4);
    g->streamerCount = n;
    for (int32_t i = 0; i < n; ++i) {
        RMSTREAMER_init(&g->streamers[i], i);
        g->emitters[i].id = i;
        g->emitters[i].group = -1;
    }
    g->batchCapacity = RMSTREAMERGROUP_BATCH;
    g->drawArray = SGRDA_createGouraud(g->positions, g->colours);
    if (g->drawArray) {
        // Depth writes are off because the ribbons are blended; they would otherwise hide what is
        // drawn behind them later.
        SGRDA_enableZWrite(g->drawArray, 0);
        SGRDA_setBlendFunc(g->drawArray, 0);
    }
    EVENTMGR_registerEvent(EV_SCRIPT_VISUAL, static_cast<int32_t>(sizeof(RMVISUALCOMMAND)), RMSTREAMERGROUP_OOPStreamer);
    int32_t added = 0;
    for (int32_t i = 0; i < gnNumEffects && added < n; ++i) {
        const RMEFFECT &r = gpEffects[i];
        if (std::strcmp(r.kind, "streamer") != 0) continue;
        // Placements are counted before their name is looked at, so one that is neither home, away
        // nor neutral still uses up a place and an id but creates no emitter.
        ++added;
        const COORD3 position = {r.A[0], r.A[1], r.A[2]};
        const COORD3 angles = {r.B[0] * DEG2RAD, r.B[1] * DEG2RAD, r.B[2] * DEG2RAD};
        const int32_t id = g->nextEmitterId++;
        if (std::strcmp(r.name, "home") == 0) RMSTREAMERGROUP_addEmitterHome(id, &position, &angles);
        else if (std::strcmp(r.name, "away") == 0) RMSTREAMERGROUP_addEmitterAway(id, &position, &angles);
        else if (std::strcmp(r.name, "neutral") == 0) RMSTREAMERGROUP_addEmitterNeutral(id, &position, &angles);
    }
    // Emitters start silent; throws begin when a script command raises a rate.
    RMSTREAMERGROUP_setGroupEmitterRate(-1, 0.0f);
}

void RMSTREAMERGROUP_render(void *) {
    RMSTREAMERGROUP *g = G();
    // Since the update is called from here, clearing boStreamersAlive freezes the streamers as
    // well as hiding them.
    if (!boStreamersAlive || !g || g->streamerCount <= 0) return;
    RMSTREAMERGROUP_update();
    g->batchCount = 0;
    if (g->drawArray) SGRDA_lock(g->drawArray);
    for (int32_t i = 0; i < g->streamerCount; ++i)
        if (RMSTREAMER_isAlive(&g->streamers[i])) RMSTREAMER_render(&g->streamers[i]);
    // Flushes what the last ribbons left in the batch. drawBatch relocks the array, which is why
    // an unlock follows.
    drawBatch();
    if (g->drawArray) SGRDA_unlock(g->drawArray);
}

void RMSTREAMERGROUP_purge(void *) {
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    CALLLOG_add("RMSTREAMERGROUP_purge");
    for (void *p : {static_cast<void *>(g->streamers), static_cast<void *>(g->colours),
                    static_cast<void *>(g->positions), static_cast<void *>(g->emitters)})
        if (p) MEM_free(p);
    MEM_free(g);
    pStreamerGroup = nullptr;
}

void RMSTREAMERGROUP_disable() { boStreamersAlive = 0; }

// Ends the live streamers and clears timing, but leaves emitters, their own rates and the group
// rates as they are.
void RMSTREAMERGROUP_reset() {
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    g->batchCount = 0;
    for (int32_t i = 0; i < g->streamerCount; ++i) RMSTREAMER_reset(&g->streamers[i]);
    g->step = 0.0f;
    for (int32_t k = 0; k < 3; ++k) g->accumulators[k] = 0.0f, g->lastPick[k] = 0;
}

void RMSTREAMERGROUP_update() {
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    // The elapsed time is 16.16 fixed point, so 65536 is one tick. A zero step, as when time
    // stands still, skips the whole update, and a long hitch is cut to 12 ticks.
    float step = static_cast<float>(BETIME_getLocalElapsedTicksFixed()) / 65536.0f;
    if (!(step > 0.0f)) return;
    if (step > 12.0f) step = 12.0f;
    g->step = step;
    for (int32_t i = 0; i < g->streamerCount; ++i)
        if (RMSTREAMER_isAlive(&g->streamers[i])) RMSTREAMER_update(&g->streamers[i], 0, step);
    // A rate counts throws per emitter per 1000 ticks. With rate 1.5, ten emitters and a step of
    // one tick, the accumulator gains 0.015 and a throw falls due after about 67 ticks. A group
    // throws at most once per update, and the remainder above 1 is dropped.
    for (int32_t group : {RMSTREAMERGROUP_HOME, RMSTREAMERGROUP_NEUTRAL, RMSTREAMERGROUP_AWAY}) {
        float &acc = g->accumulators[group];
        acc += step * g->rates[group] * static_cast<float>(g->groupSizes[group]) / 1000.0f;
        if (acc < 1.0f) continue;
        const int32_t free = RMSTREAMERGROUP_findFreeStreamer();
        if (free < 0) continue;  // kept for the next frame
        const int32_t pick = RMSTREAMERGROUP_getNextEmitter(group);
        // allFollow can hand a hidden emitter back to its group, so it may be picked here; its
        // throw is skipped, yet the accumulator is still emptied.
        if (pick >= 0 && !g->emitters[pick].hidden) RMSTREAMERGROUP_start(&g->streamers[free], &g->emitters[pick]);
        acc = 0.0f;
    }
    for (int32_t i = 0; i < g->emitterCount; ++i) {
        RMSTREAMEREMITTER &e = g->emitters[i];
        if (e.ownRate < 0.0f || e.hidden) continue;
        e.ownAccumulator += step * e.ownRate / 1000.0f;
        // Unlike a group, an emitter with its own rate may throw several times in one update. The
        // unit is subtracted even when the pool is full, so that throw is lost and not saved up.
        while (e.ownAccumulator > 1.0f) {
            const int32_t free = RMSTREAMERGROUP_findFreeStreamer();
            if (free >= 0) RMSTREAMERGROUP_start(&g->streamers[free], &e);
            e.ownAccumulator -= 1.0f;
        }
    }
}

int32_t RMSTREAMERGROUP_OOPStreamer(int32_t, void *payload) {
    RMSTREAMERGROUP *g = G();
    const auto *c = static_cast<const RMVISUALCOMMAND *>(payload);
    if (!g || !c || !RMVISUALCOMMAND_is(c, "streamer") || c->count < 1 || !c->args) return 0;
    // Arguments: command, emitter number, rate in percent; only as many as
    // the count gives are read, and a command missing one it needs is
    // ignored.
    const int32_t command = c->args[0];
    const bool hasEmitter = c->count >= 2, hasRate = c->count >= 3;
    const int32_t emitter = hasEmitter ? c->args[1] : -1;
    const float rate = hasRate ? static_cast<float>(c->args[2]) / 100.0f : 0.0f;
    // Commands 0 to 7 go in pairs, even for on and odd for off: all groups, home, away, neutral.
    // Commands 8 and 9 do the same for one emitter.
    static const int32_t groupOf[8] = {-1, -1, RMSTREAMERGROUP_HOME, RMSTREAMERGROUP_HOME,
                                       RMSTREAMERGROUP_AWAY, RMSTREAMERGROUP_AWAY, RMSTREAMERGROUP_NEUTRAL,
                                       RMSTREAMERGROUP_NEUTRAL};
    if (command >= 0 && command <= 7) {
        const bool on = command % 2 == 0;
        if (on && !hasRate) return 0;
        const int32_t group = groupOf[command];
        // Individual rates are cancelled first; otherwise emitters set by command 8 would ignore
        // the group's new rate. Arguments 2, 0, 150 thus give the home group rate 1.5, the middle
        // value being unused.
        allFollow(group);
        RMSTREAMERGROUP_setGroupEmitterRate(group < 0 ? 3 : group, on ? rate : 0.0f);
    } else if (command == 8 || command == 9) {
        // The emitter number is an array index here, not an id.
        if (!hasEmitter || emitter < 0 || emitter >= g->emitterCount) return 0;
        if (command == 8 && !hasRate) return 0;
        RMSTREAMERGROUP_setEmitterRate(emitter, command == 8 ? rate : 0.0f);
    }
    return 0;
}

void RMSTREAMERGROUP_OOPSCleanUp() {
    if (!G()) return;
    allFollow(-1);
    RMSTREAMERGROUP_setGroupEmitterRate(-1, 0.0f);
}

void RMSTREAMERGROUP_setGroupEmitterRate(int32_t group, float rate) {
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    // Written this way round so that a NaN also becomes 0.
    if (!(rate >= 0.0f)) rate = 0.0f;
    // An index outside 0 to 2 sets every rate, which is how -1 and 3 come to mean all groups.
    if (group >= 0 && group <= 2) {
        g->rates[group] = rate;
    } else {
        for (float &r : g->rates) r = rate;
    }
}

void RMSTREAMERGROUP_setEmitterRate(int32_t index, float rate) {
    RMSTREAMERGROUP *g = G();
    if (!g || index < 0 || index >= g->emitterCount) return;
    RMSTREAMEREMITTER &e = g->emitters[index];
    if (rate < 0.0f) {
        e.ownRate = -1.0f;
    } else {
        e.ownRate = rate;
        // A random starting fraction keeps emitters switched on together from throwing in step.
        e.ownAccumulator = randUnit();
    }
}

void RMSTREAMERGROUP_addEmitterHome(int32_t id, const COORD3 *position, const COORD3 *angles) {
    const COORD3 d = directionOf(angles);
    RMSTREAMER_addEmitter(id, position, &d, RMSTREAMERGROUP_HOME);
}

void RMSTREAMERGROUP_addEmitterNeutral(int32_t id, const COORD3 *position, const COORD3 *angles) {
    const COORD3 d = directionOf(angles);
    RMSTREAMER_addEmitter(id, position, &d, RMSTREAMERGROUP_NEUTRAL);
}

void RMSTREAMERGROUP_addEmitterAway(int32_t id, const COORD3 *position, const COORD3 *angles) {
    const COORD3 d = directionOf(angles);
    RMSTREAMER_addEmitter(id, position, &d, RMSTREAMERGROUP_AWAY);
}

void RMSTREAMER_addEmitter(int32_t id, const COORD3 *position, const COORD3 *direction, int32_t group) {
    RMSTREAMERGROUP *g = G();
    // The emitter array has as many entries as the streamer pool, so streamerCount is its limit
    // too; further emitters are ignored.
    if (!g || group < 0 || group > 2 || g->emitterCount >= g->streamerCount) return;
    RMSTREAMEREMITTER &e = g->emitters[g->emitterCount++];
    e = RMSTREAMEREMITTER{};
    e.id = id;
    e.group = group;
    e.ownRate = -1.0f;
    e.position = *position;
    orient(e, *direction);
    ++g->groupSizes[group];
}

void RMSTREAMERGROUP_updateEmitter(int32_t id, const COORD3 *position, const COORD3 *angles) {
    RMSTREAMEREMITTER *e = emitterById(id);
    if (!e) return;
    e->position = *position;
    orient(*e, directionOf(angles));
}

void RMSTREAMERGROUP_deleteEmitter(int32_t id) {
    RMSTREAMERGROUP *g = G();
    RMSTREAMEREMITTER *e = emitterById(id);
    if (!e) return;
    // The group's size must go down before the last emitter is copied over this one, because the
    // copy replaces the group value. The order of the array changes, so indices of the moved entry
    // do too.
    if (e->group >= 0 && e->group <= 2 && g->groupSizes[e->group] > 0) --g->groupSizes[e->group];
    *e = g->emitters[--g->emitterCount];
}

void RMSTREAMERGROUP_clearEmitters() {
    RMSTREAMERGROUP *g = G();
    if (!g) return;
    g->emitterCount = 0;
    for (int32_t k = 0; k < 3; ++k) g->lastPick[k] = 0, g->groupSizes[k] = 0;
}

void RMSTREAMERGROUP_clearBehindFeature(int32_t id) {
    // An own rate of 0 takes the emitter out of its group's picks as well as stopping its own
    // throws. Reshowing leaves that 0 in place, so it throws again only after a rate is set or
    // allFollow runs.
    if (RMSTREAMEREMITTER *e = emitterById(id)) {
        e->ownRate = 0.0f;
        e->hidden = 1;
    }
}

void RMSTREAMERGROUP_reshowBehindFeature(int32_t id) {
    if (RMSTREAMEREMITTER *e = emitterById(id)) {
        e->ownRate = 0.0f;
        e->hidden = 0;
    }
}

int32_t RMSTREAMERGROUP_findFreeStreamer() {
    RMSTREAMERGROUP *g = G();
    for (int32_t i = 0; g && i < g->streamerCount; ++i)
        if (!RMSTREAMER_isAlive(&g->streamers[i])) return i;
    return -1;
}

int32_t RMSTREAMERGROUP_numberOfStreamersAlive() {
    RMSTREAMERGROUP *g = G();
    int32_t n = 0;
    for (int32_t i = 0; g && i < g->streamerCount; ++i) n += RMSTREAMER_isAlive(&g->streamers[i]) != 0;
    return n;
}

int32_t RMSTREAMERGROUP_findGroupEmitters(int32_t group) {
    RMSTREAMERGROUP *g = G();
    int32_t n = 0;
    for (int32_t i = 0; g && i < g->emitterCount; ++i) n += g->emitters[i].group == group;
    return n;
}

int32_t RMSTREAMERGROUP_getNextEmitter(int32_t group) {
    RMSTREAMERGROUP *g = G();
    // groupSizes is checked here because it is the divisor on the next line.
    if (!g || group < 0 || group > 2 || g->emitterCount <= 0 || g->groupSizes[group] <= 0) return -1;
    const int32_t k = static_cast<int32_t>(random() % static_cast<uint32_t>(g->groupSizes[group]));
    int32_t i = g->lastPick[group], seen = 0;
    // Walks the array in a ring from the last pick and takes the k-th emitter still following the
    // group, going round again if fewer follow than the size counts. With 65 emitters and one
    // follower the worst case is 65 laps, 4225 steps, well under the limit, so running out means
    // that none follows.
    for (int32_t steps = 0; steps < 10000; ++steps) {
        // The modulo also brings a last pick back into range after deletions have shortened the
        // array.
        i = (i + 1) % g->emitterCount;
        const RMSTREAMEREMITTER &e = g->emitters[i];
        if (e.group != group || e.ownRate >= 0.0f) continue;
        if (seen++ == k) {
            g->lastPick[group] = i;
            return i;
        }
    }
    return -1;
}

void RMSTREAMERGROUP_start(RMSTREAMER *streamer, const RMSTREAMEREMITTER *e) {
    // Each throw starts up to 375 units either way along side and up, so one emitter stands for a
    // patch of the crowd.
    const float a = (randUnit() - 0.5f) * 750.0f, b = (randUnit() - 0.5f) * 750.0f;
    const COORD3 p = {e->position.x + e->side.x * a + e->up.x * b, e->position.y + e->side.y * a + e->up.y * b,
                      e->position.z + e->side.z * a + e->up.z * b};
    RMSTREAMER_start(streamer, &p, &e->direction);
}

void RMSTREAMERGROUP_renderStreamerSections(int32_t, int32_t quads) {
    RMSTREAMERGROUP *g = G();
    // Ribbons of fewer than two quads are not drawn. The upper limit is 15, as 16 sections have 15
    // gaps between them.
    if (!g || quads < 2) return;
    if (quads > RMSTREAMER_SECTIONS - 1) quads = RMSTREAMER_SECTIONS - 1;
    // One ribbon has at most 15 quads and the batch holds 16, so a single flush always makes
    // enough room.
    if (g->batchCount + quads > g->batchCapacity) drawBatch();
    for (int32_t j = 0; j < quads; ++j) {
        // Neighbouring quads share an edge: quad j joins the vertex pairs of sections j and j + 1,
        // split into two triangles along the diagonal from a0 to b1.
        const RMSTREAMERVERTEX &a0 = xVertex[2 * j], &b0 = xVertex[2 * j + 1];
        const RMSTREAMERVERTEX &a1 = xVertex[2 * j + 2], &b1 = xVertex[2 * j + 3];
        const RMSTREAMERVERTEX *tri[6] = {&a0, &b0, &b1, &a0, &b1, &a1};
        const int32_t at = g->batchCount * 6;
        for (int32_t v = 0; v < 6; ++v) {
            g->positions[at + v] = {tri[v]->position.x, tri[v]->position.y, tri[v]->position.z, 1.0f};
            g->colours[at + v] = daColour(tri[v]->colour);
        }
        ++g->batchCount;
    }
}
