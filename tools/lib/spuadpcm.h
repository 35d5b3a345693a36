// Encoder of the sound processor's ADPCM (platform/snddrv/adpcm.h): each
// block of 28 samples takes the filter and shift whose decode is closest.
#pragma once
#include <cstdint>
#include <vector>

struct SPUADPCMOPTS {
    int32_t loop;       // 1: the sample loops
    int32_t loopStart;  // with loop: first sample of the loop (rounded down to its block)
};

// The blocks of samples (count padded with zeros to whole blocks, at least
// one): the last block carries the loop end, with the repeat flag when
// looping, and the loop's first block the loop start.
std::vector<uint8_t> SPUADPCM_encode(const int16_t *samples, int32_t count, const SPUADPCMOPTS &opts = {});
