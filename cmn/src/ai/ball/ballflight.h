// The ball's flight equations: the physical constants of the current
// weather and the apex of a flight from a height and a vertical speed.
//
// PLACEHOLDER: stands in for the flight equations until they are built.
// The apex is the plain parabola of the record's 16.16 gravity.
#pragma once
#include <cstdint>

void BALL_calcPhysicalConstants(float airResY, float gravity, float rolling);
// 16.16 ticks from a 16.16 upward speed to the apex; 0 when not rising.
int32_t peakTimeFrom_v0(int32_t v0);
// 16.16 height of the apex reached from height h0 after peakTime ticks.
int32_t peakHeightFrom_h0_peakTime(int32_t h0, int32_t peakTime);
