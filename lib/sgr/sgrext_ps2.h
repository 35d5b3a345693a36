// The render layer's operations for this console's graphics hardware: the
// mipmap level-of-detail settings of a model's textures, trilinear
// filtering of named textures, the PAL display mode and screen offset, a
// copy of the projection matrix and a screen snapshot.
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SGR_Model;
struct SGR_Obj;
namespace VEXO {
class Model;
class TAR;
}  // namespace VEXO

// The PAL flag, off at start.
extern int32_t gbPS2PALModeEnabled;
// PAL mode on when value is above 0, off otherwise: sets the video mode of
// the display stand-in, and the window height becomes 512 (448 when off).
void SGREXT_enablePALMode(int32_t value);
// The render context's display offsets.
void SGREXT_setScreenOffset(int32_t dx, int32_t dy);
// Every texture object of the model: K = k & 0xFFF (1/16 mipmap level),
// level computed from the distance; the model remembers k.
void SGREXT_setModelKValue(SGR_Model *model, int32_t k);
// Nothing for level 0 or below; else the model remembers the level and every
// texture object uploads and shows only level L = min(level, its levels -
// 1), fixed at K = 16 x L.
void SGREXT_setModelMaxLevelUploaded(SGR_Model *model, int32_t level);
// The textures of the four-character name (first character in the top byte)
// in every model of the object: linear magnification, and minification
// linear between levels when on, within the nearest level when off.  The
// object keeps the setting (up to 4 names) for a model reloaded in place.
void SGREXT_enableTrilinear(SGR_Obj *object, uint32_t name, int32_t on);
// The current view port's projection matrix.
void SGREXT_getVEXOPerspectiveMatrix(MATRIX4 *matrix);
// Queues a snapshot of the displayed picture for the end of the frame: dest
// receives the front buffer, width x height pixels of 2 bytes (its 16-bit
// format, PSMCT16S).  1 queued, 0 without a screen, -1 when the frame's
// queue of read-backs is full.
int32_t SGREXT_takeSnapShot(char *dest);

// The per-texture rules, shared with the draw arrays and the rebinding.
void sgrext_setKValue(VEXO::TAR *tar, int32_t k);
void sgrext_setMaxLevel(VEXO::TAR *tar, int32_t level);
// The trilinear setting of SGREXT_enableTrilinear on one model.
void sgrext_setTrilinear(SGR_Model *model, uint32_t name, int32_t on);
// Calls f(tar, value) for every texture object of a graphics-library model
// (of its current variation).
void sgrext_forEachTAR(VEXO::Model *model, void (*f)(VEXO::TAR *, int32_t), int32_t value);
