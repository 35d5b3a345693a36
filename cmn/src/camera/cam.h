// The match camera.
#pragma once

// Advances the camera and its clock by a time step (0.0 while paused).
void CAM_update(float step);
void CAM_init();
void CAM_cleanup();
void CAM_resetSettings();
void CAM_setCamera(int camera, int flags);
// The current camera scheme, -1 before the camera is set up: scripted as
// "CAM_getCamera" (default -1).
int CAM_getCamera();
// Sets one of the camera's tuning settings (tallied in the call log).
void CAM_setSetting(int setting, int value);

// The camera's output block; only the yaw is read outside the camera.
struct CAMINFO {
    float unused[8];
    float yaw;  // radians
};
// The current output block: null until the camera exists (always, for now).
const CAMINFO *CAM_getInfo();
