// Render profiling hooks: the render layer calls them every frame; this
// build profiles nothing.
#pragma once

void RMPROFILE_initProfile();
void RMPROFILE_updateProfile();
