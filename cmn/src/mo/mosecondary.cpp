/*
 * Plays face and hand animations over a body's pose, with one track per layer in each instance.
 * All instances share the context and pose buffers in mosec: MOSECONDARY_init clears that state
 * and allocates the instances, then MOSECONDARY_initData loads the assets and sets active last. An
 * instance gets its bone masks only when it is created after that. Each frame
 * MOSECONDARY_getSnapshot evaluates the tracks at the current motion timer and restarts idle
 * ambients, and MOSECONDARY_getPose turns a snapshot into bones without reading the timer.
 */
#include "cmn/src/mo/mosecondary.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/mo/mobig.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "core/print.h"

namespace {
constexpr float TICKS_PER_TIMER = 0.00390625f;  // the motion timer counts 1/256 ticks
constexpr float AMBIENT_BLEND = 5.0f;            // ticks
constexpr int32_t NAME_BYTES = 272;
constexpr int32_t FACE_BONES = MOSECONDARY_HANDFIRST - MOSECONDARY_FACEFIRST;
constexpr int32_t HAND_BONES = MOSECONDARY_BONES - MOSECONDARY_HANDFIRST;

// Each list names the bones of its range one by one and ends in -1, so it has to change together
// with the first-bone constants.
const int32_t faceRoots[] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, -1};
const int32_t handRoots[] = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, -1};

struct MOSEC {
    MO::Context *context;
    float *blend;
    float *still;
    // Stays 0 when the instance array could not be allocated, so the loops over instances never
    // touch the null pointer.
    int32_t count;
    MOSECONDARY_INSTANCE *instances;
    void *copies[2];  // aligned copies of entries the image holds misaligned
    int32_t active;  // skeleton and bank loaded, the buffers made
};
MOSEC mosec;

// One layer of an instance: its track and ambient fields.
struct Layer {
    MO::Track *&track;
    int32_t &ambient;
    float &rate;
    int32_t &playing;
    int32_t &timeBase;
};
// The members are references, so a Layer passed by value still writes to the instance. The
// initializer order must match the member order.
Layer layer(MOSECONDARY_INSTANCE *in, bool face) {
    if (face) return {in->faceTrack, in->faceAmbient, in->faceAmbientRate, in->faceAmbientPlaying, in->faceTimeBase};
    return {in->handTrack, in->handAmbient, in->handAmbientRate, in->handAmbientPlaying, in->handTimeBase};
}

// Moves the layer's time base to now, so a request's times must be worked out against the old base
// before this call.
void insert(Layer l, MO::Request &request, int32_t ambient) {
    MOX_trackInsert(l.track, mosec.context, request);
    l.timeBase = MO_getTimer();
    l.playing = ambient;
}

void addAmbient(Layer l) {
    if (l.ambient < 0 || !l.track || !mosec.active) return;
    // A rate of 1 is handed on as 0.5, which is why MOSECONDARY_getAnimLenghtSlow doubles the data
    // length.
    MO::Request r{MO::REQ_RATE | MO::REQ_LOOP | MO::REQ_BLEND, l.ambient, 0.0f, 0.0f, 0.0f, l.rate * 0.5f,
                  AMBIENT_BLEND};
    insert(l, r, 1);
}

void setAmbient(MOSECONDARY_INSTANCE *in, bool face, int32_t animation, float rate) {
    if (!in) return;
    Layer l = layer(in, face);
    // Setting the same ambient again returns here, so repeated calls do not restart its blend.
    if (l.ambient == animation && l.rate == rate) return;
    l.ambient = animation;
    l.rate = rate;
    // A running one-shot is not cut off: the new ambient then waits until MOSECONDARY_getSnapshot
    // finds the track idle.
    if (l.playing) addAmbient(l);
}

void resetLayer(Layer l, int32_t force) {
    // Without force a layer playing its ambient is kept, and only one-shots or idle tracks are
    // cleared.
    if (l.playing && !force) return;
    if (l.track) MOX_trackReset(l.track);
    l.timeBase = 0;
    l.ambient = -1;
    l.playing = 0;
}

// The entry's data and size inside an image of size bytes; null when absent
// or cut short.
void *entry(void *image, uint32_t size, const char *name, int32_t &bytes) {
    MOBIGENTRY e;
    for (int32_t ok = MOBIG_findfirst(image, size, &e); ok; ok = MOBIG_findnext(&e)) {
        if (strcmp(e.name, name) != 0) continue;
        // The offset is tested first so that size - e.offset cannot wrap below zero. With size
        // 1000 and offset 900, up to 100 bytes pass.
        if (e.offset > size || e.bytes > size - e.offset || e.bytes == 0) return nullptr;
        bytes = static_cast<int32_t>(e.bytes);
        return static_cast<uint8_t *>(image) + e.offset;
    }
    return nullptr;
}

// Asset objects are linked in place and hold 16-byte aligned records: an
// entry that does not lie on such a boundary is linked from a copy.
void *aligned(void *data, int32_t bytes, void *&copy, const char *tag) {
    // Data already on the boundary is used inside the image, which must then outlive the context.
    // A copy stays in the caller's slot until MOSECONDARY_purge frees it.
    if (!data || reinterpret_cast<uintptr_t>(data) % 16 == 0) return data;
    copy = MEM_allocalign(tag, bytes, 16, 0, 0);
    if (copy) memcpy(copy, data, static_cast<size_t>(bytes));
    return copy;
}

void stillBones(float *pose, int32_t first, int32_t count) {
    // A bone is 12 floats or 48 bytes: for the face the copy starts at float 12 * 26 = 312 and
    // covers 15 * 48 = 720 bytes.
    memcpy(pose + 12 * first, mosec.still + 12 * first, static_cast<size_t>(count) * 48);
}

void poseOf(MO::Track *track, const MOX_FRAME_SNAPSHOT &s, float *pose, int32_t first, int32_t count) {
    if (!track || !MOX_trackEvalSQT(track, mosec.context, &s, pose, mosec.blend)) stillBones(pose, first, count);
}
}  // namespace

void MOSECONDARY_init() {
    MOX_sysInit(2, 2 * MOSECONDARY_INSTANCES);
    mosec = MOSEC{};
    mosec.count = MOSECONDARY_INSTANCES;
    mosec.instances = static_cast<MOSECONDARY_INSTANCE *>(
        MEM_allocz("MOSEC:Instances", MOSECONDARY_INSTANCES * static_cast<int32_t>(sizeof(MOSECONDARY_INSTANCE)), 0));
    if (mosec.instances)
        memset(mosec.instances, 0, MOSECONDARY_INSTANCES * sizeof(MOSECONDARY_INSTANCE));
    else
        mosec.count = 0;
}

void MOSECONDARY_initData(void *image) {
    int32_t skelBytes = 0, bankBytes = 0;
    const uint32_t size = image ? static_cast<uint32_t>(MEM_size(image)) : 0;
    void *skel = image ? entry(image, size, "!skel.o", skelBytes) : nullptr;
    void *bank = image ? entry(image, size, "!vexo", bankBytes) : nullptr;
    skel = aligned(skel, skelBytes, mosec.copies[0], "MOSEC:skel");
    bank = aligned(bank, bankBytes, mosec.copies[1], "MOSEC:bank");
    if (!skel || !bank) {
        PRINT_string(PRINT_ALERT, "MOSECONDARY: data\\cmn\\be\\moai.viv holds no face and hand assets\n");
        return;
    }
    mosec.context = MOX_sysCreateContext();
    if (!mosec.context) return;
    bool ok = MOX_contextLoadSkel(mosec.context, skel, skelBytes, "skeleton");
    // The call stands before ok so that loading the bank is tried even when the skeleton failed.
    ok = MOX_contextLoadAnimBank(mosec.context, bank, bankBytes, "bank") && ok;
    // Bones 26 to 50 are rebuilt from the still pose; every pose buffer
    // holds exactly the 51 bones.
    if (!ok || MOX_contextGetNumBones(mosec.context) != MOSECONDARY_BONES) {
        PRINT_string(PRINT_ALERT, "MOSECONDARY: face and hand assets unusable\n");
        return;
    }
    const int32_t bytes = 4 * MOX_contextGetPoseBufferLength(mosec.context);
    mosec.blend = static_cast<float *>(MEM_alloc("MOSEC:blend", bytes, 0));
    mosec.still = static_cast<float *>(MEM_alloc("MOSEC:Still", bytes, 0));
    if (!mosec.blend || !mosec.still) return;
    MOX_contextGetStillPose(mosec.context, mosec.still);
    memcpy(mosec.blend, mosec.still, static_cast<size_t>(bytes));
    // Set only once everything exists. After an early return above it stays 0, and what was made
    // so far waits for MOSECONDARY_purge.
    mosec.active = 1;
}

void MOSECONDARY_purge() {
    MOSECONDARY_purgeAllInstances();
    if (mosec.instances) MEM_free(mosec.instances);
    if (mosec.blend) MEM_free(mosec.blend);
    if (mosec.still) MEM_free(mosec.still);
    // The context goes before the aligned copies, because its skeleton and bank may be linked
    // inside them.
    if (mosec.context) MOX_sysDeleteContext(mosec.context);
    for (void *copy : mosec.copies)
        if (copy) MEM_free(copy);
    MOX_sysPurge();
    mosec = MOSEC{};
}

int32_t MOSECONDARY_isActive() { return mosec.active; }

MOSECONDARY_INSTANCE *MOSECONDARY_initInstance() {
    for (int32_t i = 0; i < mosec.count; i++) {
        MOSECONDARY_INSTANCE *in = &mosec.instances[i];
        if (in->used) continue;
        *in = MOSECONDARY_INSTANCE{1, -1, -1, 0.0f, 0.0f, 0, 0, 0, 0, MOX_sysCreateTrack(), MOX_sysCreateTrack()};
        if (!in->faceTrack || !in->handTrack) PRINT_string(PRINT_ALERT, "MOSECONDARY: instance %d without tracks\n", i);
        if (mosec.active) {
            if (in->faceTrack) MOX_trackSetBoneMask(mosec.context, in->faceTrack, faceRoots);
            if (in->handTrack) MOX_trackSetBoneMask(mosec.context, in->handTrack, handRoots);
        }
        return in;
    }
    return nullptr;
}

void MOSECONDARY_purgeInstance(MOSECONDARY_INSTANCE *in) {
    if (!in) return;
    in->used = 0;
    MOX_sysDeleteTrack(in->handTrack);
    MOX_sysDeleteTrack(in->faceTrack);
    in->handTrack = in->faceTrack = nullptr;
}

void MOSECONDARY_purgeAllInstances() {
    for (int32_t i = 0; i < mosec.count; i++)
        if (mosec.instances[i].used) MOSECONDARY_purgeInstance(&mosec.instances[i]);
}

int32_t MOSECONDARY_getAnimationID(const char *name, int32_t face) {
    if (!mosec.active || !name) return -1;
    char full[NAME_BYTES];
    int n = snprintf(full, sizeof full, face ? "%s_face" : "%s_hands", name);
    // snprintf returns the full length even when it cuts the text, so a name too long for the
    // buffer gives -1 instead of a lookup of a shortened one.
    if (n < 0 || n >= NAME_BYTES) return -1;
    return MOX_contextGetAnimIndex(mosec.context, full);
}

float MOSECONDARY_getAnimLenghtSlow(int32_t animation) {
    return mosec.active ? 2.0f * MOX_getDataLengthSlow(mosec.context, animation) : 0.0f;
}

void MOSECONDARY_setFaceAmbient(MOSECONDARY_INSTANCE *in, int32_t animation, float rate) {
    setAmbient(in, true, animation, rate);
}

void MOSECONDARY_setHandAmbient(MOSECONDARY_INSTANCE *in, int32_t animation, float rate) {
    setAmbient(in, false, animation, rate);
}

void MOSECONDARY_add(MOSECONDARY_INSTANCE *in, int32_t animation, int32_t start, int32_t end, int32_t loop,
                     int32_t face, int32_t blend, float rate) {
    if (!in || !mosec.active) return;
    Layer l = layer(in, face != 0);
    if (!l.track) return;
    // Request times are in ticks since the layer's last insert, so d is added to them. With the
    // timer at 5120, a base of 4096 and start 512, origin is 1024 / 256 = 4 ticks and r.start is
    // 1536 / 256 = 6.
    const int32_t d = MO_getTimer() - l.timeBase;
    MO::Request r{MO::REQ_RATE, animation, 0.0f, 0.0f, 0.0f, rate * 0.5f, 0.0f};
    if (start >= 0) r.flags |= MO::REQ_START;
    if (end >= 0) r.flags |= MO::REQ_END;
    if (loop) r.flags |= MO::REQ_LOOP;
    if (blend >= 0) r.flags |= MO::REQ_BLEND, r.blend = static_cast<float>(blend);
    r.origin = static_cast<float>(d) * TICKS_PER_TIMER;
    r.start = static_cast<float>(d + start) * TICKS_PER_TIMER;
    r.end = static_cast<float>(d + end) * TICKS_PER_TIMER;
    // Leaving an ambient takes 5 ticks whatever blend the caller gave.
    if (l.playing) r.flags |= MO::REQ_BLEND, r.blend = AMBIENT_BLEND;
    insert(l, r, 0);
}

void MOSECONDARY_reset(MOSECONDARY_INSTANCE *in, int32_t force) {
    if (!in) return;
    resetLayer(layer(in, true), force);
    resetLayer(layer(in, false), force);
}

void MOSECONDARY_resetAll(int32_t full) {
    for (int32_t i = 0; i < mosec.count; i++)
        if (mosec.instances[i].used) MOSECONDARY_reset(&mosec.instances[i], full);
}

void MOSECONDARY_getSnapshot(MOSECONDARY_INSTANCE *in, MOSECONDARY_SNAPSHOT *s) {
    const MOX_FRAME_SNAPSHOT none{0.0f, 0.0f, 0.0f, -1, -1};
    s->face = s->hand = none;
    if (!in) return;
    const int32_t now = MO_getTimer();
    if (in->faceTrack) {
        uint32_t f = MOX_evalSnapshot(in->faceTrack, mosec.context, &s->face,
                                      static_cast<float>(now - in->faceTimeBase) * TICKS_PER_TIMER);
        // The snapshot is already taken, so a restarted ambient first shows at the next call.
        if (f & (MO::EVAL_NONE | MO::EVAL_ENDED)) addAmbient(layer(in, true));
    }
    if (in->handTrack) {
        uint32_t f = MOX_evalSnapshot(in->handTrack, mosec.context, &s->hand,
                                      static_cast<float>(now - in->handTimeBase) * TICKS_PER_TIMER);
        // Unlike the face, the hands restart their ambient only on EVAL_NONE, not on EVAL_ENDED.
        if (f & MO::EVAL_NONE) addAmbient(layer(in, false));
    }
}

void MOSECONDARY_getPose(MOSECONDARY_INSTANCE *in, const MOSECONDARY_SNAPSHOT *s, float *pose) {
    if (!in || !mosec.active) return;
    // Two zero face animations leave the whole pose as it came, hands included.
    if (s->face.animA == 0 && s->face.animB == 0) return;
    poseOf(in->faceTrack, s->face, pose, MOSECONDARY_FACEFIRST, FACE_BONES);
    poseOf(in->handTrack, s->hand, pose, MOSECONDARY_HANDFIRST, HAND_BONES);
}
