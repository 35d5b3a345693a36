// The crowd's paper streamers: emitters from the stadium's "streamer"
// placements, each of the home, neutral or away supporters, throw
// streamers while a scripted sequence turns them on (event 185, command
// name "streamer"), and every live streamer is drawn through one batched
// untextured draw array.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmstreamer.h"

class SGRDA_Obj;
struct RMVISUALCOMMAND;

enum {
    RMSTREAMERGROUP_HOME = 0,
    RMSTREAMERGROUP_NEUTRAL = 1,
    RMSTREAMERGROUP_AWAY = 2,
    RMSTREAMERGROUP_MAXSTREAMERS = 65,  // at 100 %
    RMSTREAMERGROUP_BATCH = 16,         // quads
};

struct RMSTREAMEREMITTER {
    COORD3 position;
    COORD3 direction;  // unit
    COORD3 up;
    COORD3 side;
    int32_t group;
    int32_t id;
    int32_t hidden;
    float ownRate;  // -1 while it follows its group
    float ownAccumulator;
};

struct RMSTREAMERGROUP {
    RMSTREAMER *streamers;
    SGRDA_Obj *drawArray;
    int32_t batchCapacity;
    int32_t batchCount;
    COORD4 *positions;
    uint32_t *colours;
    int32_t nextEmitterId;
    float accumulators[3];
    int32_t lastPick[3];
    float rates[4];
    int32_t groupSizes[3];
    RMSTREAMEREMITTER *emitters;
    int32_t emitterCount;
    float step;
    int32_t streamerCount;
};

extern RMSTREAMERGROUP *pStreamerGroup;
extern int32_t boStreamersAlive;
extern int32_t g_nSGPercentage;

void RMSTREAMERGROUP_init(void *object);
void RMSTREAMERGROUP_render(void *object);
void RMSTREAMERGROUP_purge(void *object);
void RMSTREAMERGROUP_disable();
void RMSTREAMERGROUP_reset();
// One frame: streamers stepped, throws from groups and emitters.
void RMSTREAMERGROUP_update();
int32_t RMSTREAMERGROUP_OOPStreamer(int32_t eventId, void *payload);
void RMSTREAMERGROUP_OOPSCleanUp();
void RMSTREAMERGROUP_setGroupEmitterRate(int32_t group, float rate);
void RMSTREAMERGROUP_setEmitterRate(int32_t index, float rate);
void RMSTREAMERGROUP_addEmitterHome(int32_t id, const COORD3 *position, const COORD3 *angles);
void RMSTREAMERGROUP_addEmitterNeutral(int32_t id, const COORD3 *position, const COORD3 *angles);
void RMSTREAMERGROUP_addEmitterAway(int32_t id, const COORD3 *position, const COORD3 *angles);
void RMSTREAMER_addEmitter(int32_t id, const COORD3 *position, const COORD3 *direction, int32_t group);
void RMSTREAMERGROUP_updateEmitter(int32_t id, const COORD3 *position, const COORD3 *angles);
void RMSTREAMERGROUP_deleteEmitter(int32_t id);
void RMSTREAMERGROUP_clearEmitters();
void RMSTREAMERGROUP_clearBehindFeature(int32_t id);
void RMSTREAMERGROUP_reshowBehindFeature(int32_t id);
int32_t RMSTREAMERGROUP_findFreeStreamer();
int32_t RMSTREAMERGROUP_numberOfStreamersAlive();
int32_t RMSTREAMERGROUP_findGroupEmitters(int32_t group);
// The next emitter of the group that follows it, -1 for none.
int32_t RMSTREAMERGROUP_getNextEmitter(int32_t group);
void RMSTREAMERGROUP_start(RMSTREAMER *streamer, const RMSTREAMEREMITTER *emitter);
// Adds quads quads of the streamer last built (xVertex) to the batch.
void RMSTREAMERGROUP_renderStreamerSections(int32_t index, int32_t quads);
