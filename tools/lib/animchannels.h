// Encoders of channel records as the bytes the animation library plays in
// place.  Address fields are 32-bit words given by the caller (relocations
// in an asset object, or console addresses written directly).
#pragma once
#include <cstdint>
#include <vector>

// Raw linear tracks: frames[k] holds one value per output index.
std::vector<uint8_t> ANIMCHANNELS_rawLinear(uint16_t checksum, const std::vector<uint16_t> &indices,
                                            const std::vector<std::vector<float>> &frames);

// A compound record of the given channel record addresses.
std::vector<uint8_t> ANIMCHANNELS_compound(uint16_t checksum, uint32_t attributes, uint16_t length,
                                           const std::vector<uint32_t> &channels);

struct STATEFIELD {
    uint8_t encoding;  // 0..2: 1, 2, 4 bits; 3: u8; 4: u16; 5: u32; 6, 7: repeat the previous value
    uint8_t sizeCode;  // destination size less one
    uint8_t offset;    // byte offset in the state structure
};
struct STATEKEY {
    float time;
    std::vector<uint32_t> values;  // one per field (ignored for 6 and 7)
};

uint16_t ANIMCHANNELS_stateDescriptor(const STATEFIELD &field);
// Keys packed by the decoder's rules into keySize bytes each (at least
// what they need).
std::vector<uint8_t> ANIMCHANNELS_rawState(uint16_t checksum, uint16_t length, const std::vector<STATEFIELD> &fields,
                                           const std::vector<STATEKEY> &keys, uint8_t keySize);

// A delta float record of C = 1 (type 21) or 3 (type 20) components.
struct DELTAFLOATTRACK {
    float minimum[3];
    float range[3];
    uint16_t base[3];
    uint16_t span[3];
};
// codes[k] holds sample k's N x C codes, track by track: 16-bit full values
// at group starts, byte deltas elsewhere.  Constants: C values each.
std::vector<uint8_t> ANIMCHANNELS_deltaFloat(int components, uint16_t checksum, uint32_t indices, uint32_t keyTimes,
                                             uint8_t shift, const std::vector<DELTAFLOATTRACK> &tracks,
                                             const std::vector<std::vector<uint16_t>> &codes,
                                             const std::vector<uint16_t> &constantIndices,
                                             const std::vector<float> &constantValues);

// A DeltaCompressedData store: per value (offset, scale, start), then one
// row of codes per step, packed at width bits (4, 8 or 16).
struct DELTAVALUE {
    float offset, scale, start;
};
std::vector<uint8_t> ANIMCHANNELS_deltaStore(uint8_t width, const std::vector<DELTAVALUE> &values,
                                             const std::vector<std::vector<uint16_t>> &rows);
// A per-frame channel (type 10 or 11) of frames frames.
std::vector<uint8_t> ANIMCHANNELS_deltaChannel(uint16_t type, uint16_t checksum, uint32_t store, uint16_t frames,
                                               const std::vector<uint16_t> &indices);
// A key channel (type 12 or 13) of keys keys.
std::vector<uint8_t> ANIMCHANNELS_keyChannel(uint16_t type, uint16_t checksum, uint32_t store, uint32_t keyTimes,
                                             uint16_t keys, const std::vector<uint16_t> &indices);

// A raw pose record: per bone its channel kinds (0 quaternion, 1 Euler
// angles in degrees, 2 translation), then frames of floats bone by bone
// and channel by channel (4 per quaternion, 3 otherwise).  The floats per
// frame are counted from the kinds; a frame shorter than that is padded
// with zeros.
std::vector<uint8_t> ANIMCHANNELS_rawPose(uint16_t checksum, const std::vector<std::vector<uint32_t>> &bones,
                                         const std::vector<std::vector<float>> &frames);

struct ANIMEVENT {
    uint32_t kind = 0;  // index into the handler table
    float time = 0;     // frames
    uint8_t payload[8] = {};
};
// An event record, the events sorted by time (equal times keep their order).
std::vector<uint8_t> ANIMCHANNELS_events(uint16_t checksum, std::vector<ANIMEVENT> events);

// A phase record (type 14).  samples[j] is the phase at frame j x interval
// (see ANIMCHANNELS_phaseSample); steps are padded to two.
struct ANIMPHASE {
    uint16_t frames = 0;  // F; the cycle runs from frame 0 to F - 1
    uint16_t startFrame = 0;
    bool startAsStored = false;  // else the first step length is added to it
    bool cyclic = true;
    uint8_t interval = 1;  // 1, 2, 4 or 8
    std::vector<uint8_t> steps;
    std::vector<uint8_t> samples;
};
std::vector<uint8_t> ANIMCHANNELS_phase(uint16_t checksum, const ANIMPHASE &phase);
// The sample nearest a phase of -180 to +180 degrees.
uint8_t ANIMCHANNELS_phaseSample(float degrees);
