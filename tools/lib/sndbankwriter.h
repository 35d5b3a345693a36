// Writers of sound-bank images and sequence images, for test fixtures, fuzz
// seeds and data sets.
//
// Bank image (little-endian): +0 identification, +4 version (4 or 5), +6 u16
// patch count P, +8 u32 header size H, +12 u32 sound-RAM data size S8, +16
// u32 I/O-processor data size S256 (version 5), +20 the patch table (entry
// i the distance from the entry to patch i, 0 absent), the patches at
// multiples of 4 up to H, then S256 bytes of I/O-processor data and S8
// bytes of sound-RAM data.
//
// Patches come from the patch writer.  Their channel data offsets (tags
// 136, 137, 148, 149, 162, 163, written 4 bytes wide) are given relative to
// the start of the timbre's block, by its class tag: I/O-processor data
// for class 0x100, sound-RAM data for class 8; the writer adds the block's
// place in the image, so a timbre's offset counts from the image start.
// Every placed timbre also needs its address word (tag 138).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SNDBANKWRITER {
  public:
    explicit SNDBANKWRITER(int32_t version = 5);
    // Appends a patch (an empty one is written as absent); its number.
    int32_t patch(const std::vector<uint8_t> &bytes);
    // Appends sample data to a block; its offset inside the block.
    uint32_t sramdata(const std::vector<uint8_t> &bytes);
    uint32_t iopdata(const std::vector<uint8_t> &bytes);
    // The word written at offset 16 of a version-4 image (never data).
    void word16(uint32_t v) { word16_ = v; }
    std::vector<uint8_t> finish() const;

  private:
    int32_t version_;
    uint32_t word16_ = 0;
    std::vector<std::vector<uint8_t>> patches_;
    std::vector<uint8_t> sram_, iop_;
};

// A sequence image of events (see sound/cmn/sndmidi.h).
class SNDMIDIWRITER {
  public:
    enum Header { NONE, MD, MIDX };
    explicit SNDMIDIWRITER(Header h = MIDX);
    SNDMIDIWRITER &noteon(int32_t wait, int32_t channel, int32_t note, int32_t velocity);
    SNDMIDIWRITER &noteoff(int32_t wait, int32_t channel, int32_t note);
    SNDMIDIWRITER &controller(int32_t wait, int32_t channel, int32_t controller, int32_t value);
    SNDMIDIWRITER &bend(int32_t wait, int32_t channel, int32_t value14);
    SNDMIDIWRITER &program(int32_t wait, int32_t channel, int32_t program);
    SNDMIDIWRITER &loopstart(int32_t wait) { return controller(wait, 0, 20, 0); }
    SNDMIDIWRITER &loopend(int32_t wait, int32_t count) { return controller(wait, 0, 30, count); }
    // A meta event read past (0xFF, 1) and the end marker (0xFF, 0x2F).
    SNDMIDIWRITER &meta(int32_t wait);
    SNDMIDIWRITER &end(int32_t wait = 0);
    std::vector<uint8_t> finish() const { return out_; }

  private:
    std::vector<uint8_t> out_;
};

// Sample sets for data sets and tests: one-timbre hardware patches playing
// ADPCM from the sound-RAM block at 22,050 Hz.
struct SNDBW_SOUND {
    std::string name;
    std::vector<int16_t> pcm;
    int32_t rootnote;
    bool loop = false;  // the whole sound repeats
    // Ticks (100 a second) a note-off takes to fade the sound out; 0: a
    // note-off stops it at once (the patch has no envelope).
    int32_t release = 0;
};
// A version-5 bank of the sounds, patch i playing sound i.
std::vector<uint8_t> SNDBW_bank(const std::vector<SNDBW_SOUND> &sounds);
// The same with patch i playing sound soundOf[i] (its data written once;
// -1 leaves the patch absent).  Throws std::invalid_argument for an index
// outside the sounds.
std::vector<uint8_t> SNDBW_bankmap(const std::vector<SNDBW_SOUND> &sounds, const std::vector<int32_t> &soundOf);
// A whistle, a kick and a crowd swell, generated.
std::vector<SNDBW_SOUND> SNDBW_matchsounds();
// The crowd bed: a low murmur and a brighter roar, looping noise beds of 2 s
// each (patches 0 and 1 of the crowd bank).
std::vector<SNDBW_SOUND> SNDBW_crowdbed();
