// The platform rain renderer: every active rain block of the rain module
// (cmn/src/rm/rmrain.h) is one geometry primitive of the graphics library's
// Rain microprogram, which draws the block's drops as lines.  The main
// processor fills, per block, a small input record in block units and the
// transform from the unit block to clip space.
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXO {
class GeoPrimState;
struct GeoPrim;
}  // namespace VEXO

struct LineWeather {
    // The microprogram's inputs, 80 bytes: the scroll of the drops and the
    // streak, both in block units (w 0), the head and tail colours, three
    // placement constants and the drop count.
    struct VUInputs {
        COORD4 fall;
        COORD4 second;
        int32_t colour0[4];
        int32_t colour1[4];
        float constants[3];
        int32_t dropCount;
    };

    // Zero vectors, colours (128, 128, 128, 64) and (16, 16, 16, 0), count
    // 0, and the primitive naming the Rain method with the shared state.
    void Construct(VEXO::GeoPrimState *state);
    // Frees the primitive.
    void Destruct();
    // The colours from words 8 to 15 of the rain configuration.
    void SetColour();
    // The record of one block: transform = (S on the diagonal, the block
    // position as translation) x view x the view port's projection; the
    // vectors scaled by 1 / S (S the block size); the drop count.
    void SetupPrim(const COORD4 &blockPosition, const COORD4 &secondVector, const MATRIX4 &viewMatrix,
                   int32_t dropCount);

    alignas(16) VUInputs inputs;
    alignas(16) MATRIX4 transform;
    VEXO::GeoPrim *prim;
};
static_assert(sizeof(LineWeather::VUInputs) == 80);

// The renderer's state: one record per rain block and the shared render
// state (both null before set-up and after the purge).
struct RMRAINPS2 {
    LineWeather *records;
    int32_t count;
    VEXO::GeoPrimState *state;
};
extern RMRAINPS2 sRainPS2;

// Makes the render state and one record per rain block.
void RMRAIN_init_platform();
// Draws every active block with dropsPerBlock drops.
void RMRAIN_render_platform(int32_t dropsPerBlock, const MATRIX4 *viewMatrix, const COORD4 *secondVector);
// Destroys the render state and the records, the last first.
void RMRAIN_purge_platform();
// The primitives the last render drew (one per active block).
int32_t RMRAIN_lastDrawnCount();
