// Back-buffer capture of the render layer.
//
// PLACEHOLDER (until back-buffer capture is built): the frame hook does
// nothing.
#pragma once

// Serves a pending capture; called twice a frame (after the frame begins,
// before it ends).
void _doActualGrab();
