// The render layer's operations for this console's graphics hardware.
//
// PLACEHOLDER (until the platform extensions are built): the PAL flag and
// the snapshot work; the screen offset, the K value and the mipmap level of
// a model are remembered on the model or ignored.
#pragma once
#include <cstdint>

struct SGR_Model;

// The PAL flag, off at start.
extern int32_t gbPS2PALModeEnabled;
// PAL mode on when value is above 0, off otherwise: sets the video mode of
// the display stand-in, and the window height becomes 512 (448 when off).
void SGREXT_enablePALMode(int32_t value);
// The render context's display offsets.  PLACEHOLDER: does nothing.
void SGREXT_setScreenOffset(int32_t dx, int32_t dy);
// PLACEHOLDERS: the model remembers the values; textures are not changed.
void SGREXT_setModelKValue(SGR_Model *model, int32_t k);
void SGREXT_setModelMaxLevelUploaded(SGR_Model *model, int32_t level);
// Queues a snapshot of the displayed picture for the end of the frame: dest
// receives the front buffer, width x height pixels of 2 bytes (its 16-bit
// format, PSMCT16S).  1 queued, 0 without a screen, -1 when the frame's
// queue of read-backs is full.
int32_t SGREXT_takeSnapShot(char *dest);
