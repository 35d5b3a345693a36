// Test-side builder of the sound driver's tag buffer (the layout of
// platform/snddrv/README.md): header, voice block, optional PCM and DTS
// blocks, tail and end, sent by SIF DMA to the driver's landing area.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/iop/iop.h"

class SndTagBuf {
public:
    // frame: samples per frame; planes: PCM planes (0: no PCM block).
    SndTagBuf(int32_t frame, int32_t planes, bool dts = false) : frame_(frame), planes_(planes) {
        uint32_t at = 16;
        put32(at, 3), put32(at + 4, 680);
        at += 8 + 680;
        if (planes > 0) {
            pcm_ = at;
            put32(at, 1), put16(at + 4, static_cast<uint16_t>(planes * frame * 2));
            at += 16 + static_cast<uint32_t>(planes * frame * 2);
        }
        if (dts) {
            burst_ = at;
            put32(at, 4);
            at += 16 + 2048;
        }
        tail_ = at;
        put32(at, 5);
        put32(at + 16, 6);
        total_ = at + 32;
        put32(8, total_);
        std::memset(voice(), 0, 672);
        setDryMask(0xFFFFFFFFFFFFull);
    }
    uint8_t *bytes() { return buf_; }
    uint32_t total() const { return total_; }
    uint8_t *voice() { return buf_ + 24; }
    void setDryMask(uint64_t m) { std::memcpy(voice() + 8, &m, 8); }
    void setFxMask(uint64_t m) { std::memcpy(voice(), &m, 8); }
    void setEffect(uint8_t mode, uint8_t depth, uint8_t delay, int16_t balL, int16_t balR) {
        voice()[16] = mode, voice()[17] = depth, voice()[18] = delay;
        std::memcpy(voice() + 20, &balL, 2);
        std::memcpy(voice() + 22, &balR, 2);
    }
    void setHw(int32_t v, uint32_t key, uint16_t pitch, uint8_t first, uint8_t second) {
        uint8_t *r = voice() + 32 + 8 * v;
        std::memcpy(r, &key, 4);
        std::memcpy(r + 4, &pitch, 2);
        r[6] = first, r[7] = second;
    }
    void setIop(int32_t i, uint32_t key, uint16_t pitch, const uint8_t levels[6]) {
        uint8_t *r = voice() + 416 + 16 * i;
        std::memcpy(r, &key, 4);
        std::memcpy(r + 4, &pitch, 2);
        std::memcpy(r + 6, levels, 6);
    }
    int16_t *plane(int32_t k) { return reinterpret_cast<int16_t *>(buf_ + pcm_ + 16) + k * frame_; }
    uint8_t *burst() { return buf_ + burst_ + 16; }
    void stamp(uint32_t head, uint32_t tail) { put32(4, head), put32(tail_ + 4, tail); }
    // Copies the buffer to staging (mapped main memory) and sends it.
    uint32_t send(uint8_t *staging, uint32_t landing) {
        std::memcpy(staging, buf_, total_);
        SIFDMADESC d = {staging, landing, static_cast<int32_t>(total_), 0};
        return sceSifSetDma(&d, 1);
    }

private:
    void put32(uint32_t at, uint32_t v) { std::memcpy(buf_ + at, &v, 4); }
    void put16(uint32_t at, uint16_t v) { std::memcpy(buf_ + at, &v, 2); }
    alignas(16) uint8_t buf_[11264] = {};
    int32_t frame_, planes_;
    uint32_t pcm_ = 0, burst_ = 0, tail_ = 0, total_ = 0;
};
