// The movie video driver: shows a decoded picture (32-bit, macroblock-
// column order) as a row of vertical strips 16 pixels wide, each a texture
// whose header points straight into the picture's pixels, so nothing is
// copied.  One picture is held at a time: drawn, drawn again, then given
// back once the graphics transfers are done.  The strips are drawn through
// the caller's textured vertex builder (initialised, screen-space matrix
// on); a null builder draws nothing.
#pragma once
#include <cstdint>

#include "core/shape.h"
#include "lib/avlu/avlu.h"

namespace VEXO {
class DrawTextured;
class TAR;
}  // namespace VEXO

namespace AVLU {
struct PS2_SONY_FRAME;

// One strip of the picture: a texture object over a header-only image
// whose pixels are the strip's part of the picture.
struct VD_TEXTURE_POINTER {
    VEXO::TAR *texture;
    SHAPE *image;
};

class VIDEO_DRIVER {
  public:
    virtual ~VIDEO_DRIVER() {}
    virtual void SetPosition(float x, float y, float z) = 0;
    virtual void SetScale(float x, float y) = 0;
    virtual void Draw(FRAME *frame) = 0;
    virtual void ReDraw() = 0;
    virtual void CompleteDraw() {}
};

enum : uint32_t { VD_COLOUR = 0x7F7F7F7Fu };  // unity modulation

class VEXO_VD_PS2_SINGLE_BUFFERD : public VIDEO_DRIVER {
  public:
    VEXO_VD_PS2_SINGLE_BUFFERD(DECODER *decoder, FRAME *first, int32_t screenWidth, int32_t screenHeight,
                               VEXO::DrawTextured *builder);
    ~VEXO_VD_PS2_SINGLE_BUFFERD() override;
    void SetPosition(float x, float y, float z) override;
    void SetScale(float x, float y) override;
    void Draw(FRAME *frame) override;
    void ReDraw() override;
    void CompleteDraw() override;

    int32_t Strips() const { return strips_; }
    // The bottom texture coordinate: picture height over the next power
    // of two.
    float BottomT() const;
    // Bytes from the picture's first pixel to strip c's first pixel.
    static uint32_t StripOffset(int32_t c, int32_t height) { return static_cast<uint32_t>(c) * height * 64u; }
    // The smallest power of two of at least n (n >= 2).
    static int32_t TextureHeight(int32_t n);
    bool Valid() const { return strips_ > 0 && textures_; }
    // Strip c's texture object, or null.
    const VEXO::TAR *StripTexture(int32_t c) const;
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void GetPlacement(float *x, float *y, float *scaleX, float *scaleY) const {
        *x = x_, *y = y_, *scaleX = sx_, *scaleY = sy_;
    }

  private:
    void iDraw();
    // Points the frame's strip headers at its pixels.
    void pointStrips(PS2_SONY_FRAME *f);
    DECODER *decoder_;
    VEXO::DrawTextured *builder_;
    FRAME *held_ = nullptr;
    SHAPE *image_ = nullptr;
    VD_TEXTURE_POINTER *textures_ = nullptr;
    int32_t strips_ = 0;
    int32_t width_ = 0, height_ = 0;
    float x_ = 0, y_ = 0, z_ = -0.0f;
    float sx_ = 1.0f, sy_ = 1.0f;
};

// A driver for pictures of the first frame's size, or null.
VIDEO_DRIVER *VEXO_VD_create(DECODER *decoder, FRAME *first, int32_t screenWidth, int32_t screenHeight,
                             VEXO::DrawTextured *builder);
void VEXO_VD_delete(VIDEO_DRIVER *driver);

}  // namespace AVLU
