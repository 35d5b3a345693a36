// The device's platform part: render-to-texture contexts, the DMA set-up
// values (read when the DMA manager is initialised, so set them before
// Device::Init), list use, timing stamps, list checksums and the texture
// allocator's base.
#pragma once
#include <cstdint>

namespace VEXO {
class Device;
class TextureRenderContext;

class DeviceExtension {
public:
    Device *mpDevice;

    explicit DeviceExtension(Device *device) : mpDevice(device) {}

    // A new render-to-texture context at the head of the device's second
    // list; it does not become current.
    TextureRenderContext *NewTextureRenderContext();
    // Unlinks, destroys and frees it; the current screen context stays.
    void DeleteTextureRenderContext(TextureRenderContext *context);

    // Drawing (VIF) and texture (GIF) list lengths in 32-bit words, timing
    // stamps per frame and the DMA wait's time-out in processor cycles.
    void SetDMABufferLength(int32_t words);
    int32_t GetDMABufferLength() const;
    void SetTextureBufferLength(int32_t words);
    int32_t GetTextureBufferLength() const;
    void SetDMAPerfLength(int32_t entries);
    int32_t GetDMAPerfLength() const;
    void SetDMATimeoutValue(uint32_t cycles);
    uint32_t GetDMATimeoutValue() const;

    // 32-bit words written so far into the current drawing / texture list;
    // the larger of the two lists' high-water marks.
    int32_t GetDMAUsage() const;
    int32_t GetTextureDMAUsage() const;
    int32_t GetMaxDMAUsage() const;

    // Puts a timing stamp into the current drawing list; returns the cycle
    // count the hardware recorded at the same stamp number one buffer cycle
    // (two frames) before, 0 until then.
    uint64_t DMAPerf_TimeStamp();

    // Checksum every list buffer; later verify nothing else changed them.
    void CalcDMAChecksums(const char *marker);
    int32_t VerifyDMAChecksums(const char *marker);

    // Moves the texture allocator's base (a block number).
    void SetTextureBasePointer(int32_t block);
};
}  // namespace VEXO
