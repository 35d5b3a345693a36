// The match camera.
#pragma once

// Advances the camera and its clock by a time step (0.0 while paused).
void CAM_update(float step);
void CAM_init();
void CAM_cleanup();
void CAM_resetSettings();
void CAM_setCamera(int camera, int flags);
