// The match camera.
#pragma once

// Advances the camera and its clock by a time step (0.0 while paused).
void CAM_update(float step);
