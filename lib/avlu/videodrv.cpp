// The movie video driver (see videodrv.h).
#include "lib/avlu/videodrv.h"

#include <cmath>
#include <cstring>
#include <new>

#include "core/lebytes.h"
#include "lib/avlu/ps2codec.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/drawarray.h"

namespace AVLU {

namespace {
// Draws a decoded picture as a row of textured strips that read the picture's own memory. The
// constructor builds one texture per 16-pixel column from the first picture, and Draw later points
// those textures at the picture it is given. That picture stays in held_ for ReDraw until
// CompleteDraw has waited for the transfers and returned it to the decoder. A Draw therefore needs
// its CompleteDraw before the next one.
constexpr int32_t STRIPHEADER = 32;
}

// frexp gives the e for which n - 1 lies from 2^(e-1) up to but not including 2^e. For 480, 479
// gives 9 and the result is 512. Taking 1 off first makes an exact power map to itself: 256 gives
// 255, then 8, then 256.
int32_t VEXO_VD_PS2_SINGLE_BUFFERD::TextureHeight(int32_t n) {
    if (n < 2) return 1;
    // floor(log2(n - 1)) from the exponent of n - 1 as a float.
    int exponent = 0;
    std::frexp(static_cast<float>(n - 1), &exponent);
    return 1 << exponent;  // frexp's exponent is floor(log2) + 1
}

VEXO_VD_PS2_SINGLE_BUFFERD::VEXO_VD_PS2_SINGLE_BUFFERD(DECODER *decoder, FRAME *first, int32_t screenWidth,
                                                       int32_t screenHeight, VEXO::DrawTextured *builder)
    : decoder_(decoder), builder_(builder) {
    // Each early return leaves strips_ at 0, so Valid is false and VEXO_VD_create gives up the
    // object. The first picture serves as a model and is not held, so it still belongs to the
    // caller.
    auto *f = static_cast<PS2_SONY_FRAME *>(first);
    if (!f || f->kind != 2 || !f->image || !f->stripHeaders) return;
    width_ = f->image->w;
    height_ = f->image->h;
    if (width_ < 16 || height_ < 2) return;
    const int32_t strips = width_ / 16;
    textures_ = static_cast<VD_TEXTURE_POINTER *>(
        avlu_sys.Alloc("VD::VD_TEXTURE_POINTER", static_cast<int32_t>(strips * sizeof(VD_TEXTURE_POINTER))));
    if (!textures_) return;
    // Each strip a texture over the first picture's strip, point sampled:
    // one texel to a screen pixel at scale 1.
    image_ = f->image;
    // The headers must be filled in before the textures are built over them.
    pointStrips(f);
    for (int32_t c = 0; c < strips; ++c) {
        SHAPE *strip = reinterpret_cast<SHAPE *>(f->stripHeaders + c * STRIPHEADER);
        VEXO::TAR *tar = new VEXO::TAR(strip);
        tar->Extension().SetMMAG(0);
        tar->Extension().SetMMIN(0);
        textures_[c] = {tar, strip};
        // Raised as each texture is made, so the destructor deletes exactly those that exist.
        strips_ = c + 1;
    }
    image_ = nullptr;
    // Centres the picture at scale 1: 512 pixels on a 640-pixel screen start at 64. A picture
    // wider than the screen gets a negative start and overhangs both sides equally.
    x_ = static_cast<float>(screenWidth - width_) / 2.0f;
    y_ = static_cast<float>(screenHeight - height_) / 2.0f;
}

VEXO_VD_PS2_SINGLE_BUFFERD::~VEXO_VD_PS2_SINGLE_BUFFERD() {
    if (held_ && decoder_) decoder_->ReleaseFrame(held_);
    held_ = nullptr;
    for (int32_t c = 0; c < strips_; ++c) delete textures_[c].texture;
    if (textures_) avlu_sys.Free(textures_);
    textures_ = nullptr;
    strips_ = 0;
}

const VEXO::TAR *VEXO_VD_PS2_SINGLE_BUFFERD::StripTexture(int32_t c) const {
    return c >= 0 && c < strips_ ? textures_[c].texture : nullptr;
}

void VEXO_VD_PS2_SINGLE_BUFFERD::SetPosition(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
}

// Scaling works from the top left corner and does not centre the picture again; the position has
// to be set to match.
void VEXO_VD_PS2_SINGLE_BUFFERD::SetScale(float x, float y) {
    sx_ = x;
    sy_ = y;
}

float VEXO_VD_PS2_SINGLE_BUFFERD::BottomT() const {
    // A picture 480 lines high in a texture of 512 ends at 0.9375, so the rows below it are not
    // shown.
    return height_ >= 2 ? static_cast<float>(height_) / static_cast<float>(TextureHeight(height_)) : 0.0f;
}

void VEXO_VD_PS2_SINGLE_BUFFERD::pointStrips(PS2_SONY_FRAME *f) {
    // Each strip's header lies in the picture's own block, in front of the
    // pixels, so its 32-bit offset to them always fits.
    uint8_t *pixels = SHAPE_pixels(f->image);
    for (int32_t c = 0; c < width_ / 16; ++c) {
        // Consecutive headers are 32 bytes apart, one per column of macroblocks, matching the room
        // the codec reserves in front of the image.
        uint8_t *h = f->stripHeaders + c * STRIPHEADER;
        auto *s = reinterpret_cast<SHAPE *>(h);
        // The flag is off while the fields change and goes back on once the offset is written. The
        // other flag bits keep their values.
        s->flags &= ~SHAPEF_DATAOFFSET;
        s->type = f->image->type;
        s->next[0] = s->next[1] = s->next[2] = 0;
        s->w = 16;
        s->h = static_cast<uint16_t>(height_);
        s->reserved = 0;
        // The offset counts from this strip's own header, not from the block. In a picture 480
        // lines high, strip 2 has its pixels 2 * 480 * 64 = 61440 bytes after the first pixel, and
        // its header is 64 bytes into the block.
        LE_write32(h + 16, static_cast<uint32_t>(pixels + StripOffset(c, height_) - h));
        s->flags |= SHAPEF_DATAOFFSET;
    }
}

void VEXO_VD_PS2_SINGLE_BUFFERD::Draw(FRAME *frame) {
    auto *f = static_cast<PS2_SONY_FRAME *>(frame);
    // The textures were made for one size, so a picture of another size is ignored. It is not
    // taken over, and the caller still has to release it.
    if (!f || f->kind != 2 || !f->image || !f->stripHeaders || f->image->w != width_ || f->image->h != height_ ||
        !Valid())
        return;
    // From here the driver owes the decoder the release, which CompleteDraw or the destructor
    // performs.
    held_ = f;
    image_ = f->image;
    pointStrips(f);
    // New pixels (and perhaps other headers): every texture shows its strip
    // afresh, so it is sent again.
    for (int32_t c = 0; c < strips_; ++c) {
        SHAPE *strip = reinterpret_cast<SHAPE *>(f->stripHeaders + c * STRIPHEADER);
        textures_[c].image = strip;
        textures_[c].texture->SwapShape(strip);
    }
    iDraw();
}

void VEXO_VD_PS2_SINGLE_BUFFERD::ReDraw() {
    if (held_) iDraw();
}

void VEXO_VD_PS2_SINGLE_BUFFERD::CompleteDraw() {
    // The graphics transfers of the last frame read the pixels: the
    // picture goes back only once they are done.
    if (VEXOInternal::DmaMgr *dma = VEXOInternal::DevicePrivate::gpDmaMgr) dma->WaitForDMACompletion();
    if (held_ && decoder_) decoder_->ReleaseFrame(held_);
    // With held_ cleared, a second call releases nothing and ReDraw draws nothing until the next
    // Draw.
    held_ = nullptr;
    image_ = nullptr;
}

void VEXO_VD_PS2_SINGLE_BUFFERD::iDraw() {
    if (!builder_ || !held_) return;
    // The half pixel is added once for the whole row, so neighbouring strips share their edges:
    // from x 64 at scale 1 they start at 64.5, 80.5 and 96.5. The running sum is a double to keep
    // rounding small at uneven scales.
    double x0 = static_cast<double>(x_) + 0.5;
    const double y0 = static_cast<double>(y_) + 0.5;
    const float w = 16.0f * sx_, h = static_cast<float>(height_) * sy_, t = BottomT();
    for (int32_t c = 0; c < strips_; ++c) {
        builder_->SetTexture(textures_[c].texture);
        builder_->Begin(VEXO::PT_TRIANGLESTRIP);
        const float x = static_cast<float>(x0), y = static_cast<float>(y0);
        // The corners go top left, top right, bottom left, bottom right, which a triangle strip
        // turns into two triangles covering the rectangle.
        builder_->AddVertex({x, y, z_, 1.0f}, VD_COLOUR, {0.0f, 0.0f, 1.0f, 1.0f});
        builder_->AddVertex({x + w, y, z_, 1.0f}, VD_COLOUR, {1.0f, 0.0f, 1.0f, 1.0f});
        builder_->AddVertex({x, y + h, z_, 1.0f}, VD_COLOUR, {0.0f, t, 1.0f, 1.0f});
        builder_->AddVertex({x + w, y + h, z_, 1.0f}, VD_COLOUR, {1.0f, t, 1.0f, 1.0f});
        builder_->End();
        // Each strip has its own texture, so its vertices are flushed before the next SetTexture.
        builder_->InternalFlush();
        x0 += w;
    }
}

VIDEO_DRIVER *VEXO_VD_create(DECODER *decoder, FRAME *first, int32_t screenWidth, int32_t screenHeight,
                             VEXO::DrawTextured *builder) {
    void *p = avlu_sys.Alloc("AVLU::VEXO_VD", sizeof(VEXO_VD_PS2_SINGLE_BUFFERD));
    if (!p) return nullptr;
    auto *d = new (p) VEXO_VD_PS2_SINGLE_BUFFERD(decoder, first, screenWidth, screenHeight, builder);
    // A constructor cannot return failure, so it is tested here. VEXO_VD_delete copes with a
    // partly built driver.
    if (!d->Valid()) {
        VEXO_VD_delete(d);
        return nullptr;
    }
    return d;
}

// The counterpart of VEXO_VD_create: the object lives in avlu_sys memory, so the virtual
// destructor is called by hand before the memory is freed.
void VEXO_VD_delete(VIDEO_DRIVER *driver) {
    if (!driver) return;
    driver->~VIDEO_DRIVER();
    avlu_sys.Free(driver);
}

}  // namespace AVLU
