// The camera pipe: four stages chosen by switch functions and run in order
// once per camera update: target generator, post-target filter, position
// generator, post-position.  All state lives in camData.
#pragma once
#include <cstdint>

struct CAM_VIEW;

// Settings' defaults and the pipe's working values (CAM_resetSettings).
void CAMPIPE_init();
void CAMPIPE_cleanup();
// Stage switches: the switched flag is set; mode 1 stores nothing when id
// and both parameters are unchanged, any other mode stores them.
void CAMPIPE_switchTargetGen(int32_t mode, int32_t id, int32_t p1, int32_t p2);
void CAMPIPE_switchPostTarget(int32_t mode, int32_t id, int32_t p1, int32_t p2);
void CAMPIPE_switchPositionGen(int32_t mode, int32_t id, int32_t p1, int32_t p2);
void CAMPIPE_switchPostPosition(int32_t mode, int32_t id, int32_t p1, int32_t p2);
// One evaluation of the four stages into camData.pipeView.
void CAMPIPE_run();

// The stages, for CAMPIPE_run (and tests).
void CAMPIPE_runTargetGen(int32_t id, float point[3], int32_t p1, int32_t p2);
void CAMPIPE_runPostTarget(int32_t id, float point[3], int32_t p1, int32_t p2);
void CAMPIPE_runPositionGen(int32_t id, CAM_VIEW *view, int32_t p1, int32_t p2);
void CAMPIPE_runPostPosition(int32_t id, CAM_VIEW *view, int32_t p1, int32_t p2);
// The per-id initialisation of a position generator's switch.
void CAMPIPE_initPositionGen(int32_t id, int32_t p1, int32_t p2);

// The library camera of a demo camera zone (0 to 2), null for others.
const char *CAMPIPE_demoCameraName(int32_t zone);
