// The sound processor stand-in's reverb: four parallel combs into two
// all-passes, their lengths sized by the mode so that the delay lines, as
// 16-bit words, fit the mode's work area at the top of sound RAM (the lines
// themselves live in host memory; sound RAM is never written).
#pragma once
#include <cstdint>
#include <vector>

struct SPUREVERB {
    int32_t mode;  // 0: off
    std::vector<float> line[6];
    uint32_t at[6];
};

// Work-area bytes of mode 1..9 (0 for mode 0 or out of range).
uint32_t SPUREVERB_workbytes(int32_t mode);
// Sets the mode (0..9; any other value is off), clearing the lines when it
// changes.
void SPUREVERB_setmode(SPUREVERB *r, int32_t mode);
// Adds the reverb of in (n samples) to left and right: depth 0..127 scales
// the input, feedback 0..127 the combs' feedback, balance words (x 32767)
// the two outputs.
void SPUREVERB_run(SPUREVERB *r, const float *in, int32_t n, int32_t depth, int32_t feedback, int32_t balanceL,
                   int32_t balanceR, float *left, float *right);
