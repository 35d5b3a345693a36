// Encoder of ZVXA block ADPCM: 15-byte blocks of 28 samples, a header byte
// (high nibble the predictor filter 0..3, low nibble the shift 0..12) and
// 28 signed 4-bit residuals, the high nibble first.  Each block tries every
// filter and shift and keeps the one with the least squared error, tracking
// the decoder's float history exactly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// count samples, padded with zeros to whole blocks.
std::vector<uint8_t> ZVXA_encode(const int16_t *samples, size_t count);
// The same, starting from a decoder history (y1 the last sample, y2 the one
// before), which is updated to the history after the last block.
std::vector<uint8_t> ZVXA_encodefrom(const int16_t *samples, size_t count, float *y1, float *y2);
