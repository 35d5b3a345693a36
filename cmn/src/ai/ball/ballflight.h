// The ball's flight equations: closed forms of the per-tick model the
// forecast steps (see ball.h), for a fractional tick count.
//
// Vertically each tick the height grows by the speed, then the speed becomes
// r v + g (r = 1 - a, a the vertical air resistance, g the signed gravity);
// on the ground the speed is multiplied by b (the weather's rolling
// coefficient) each tick.  Every argument and result is 16.16 unless noted;
// products are rounded fixed products in the order written, quotients
// truncate (fixeddiv).  The powers r^t and b^t come from a table-driven
// exponential, the crossing times from a table-driven Lambert W.
#pragma once
#include <cstdint>

// The physical constants, rebuilt from a, g and b (single precision); each is
// value x scale x 65536 + 0.5, truncated, the scale 2^k removed again by a
// shift of k after the product it enters.
struct BALLFLIGHTCONSTANTS {
    int32_t C_e_10, C_one, C0_10, C1_0, C2_0, C3_0, C4_15, C4_6, C4_0, C5_0, C6_12, C6_8, C7_8, C8_14, C9_14,
        C10_0, C10_6, C11_15, C12_9, C13_0, C14_2, C15_0;
};
extern BALLFLIGHTCONSTANTS BallFlight;

// The exponential in base-32 digits: entry g x 31 + d - 1 is e^(d 32^g / 65536)
// (group 3 has digits 1 to 20 only), 16.16 truncated.
extern const int32_t tunds_expdata[113];
// Lambert W at z_k = -(k + 513) / (1024 e), k = 0 .. 511: (W0 + 1) and
// (W-1 - base) in 16.16, base -2.7 below entry 256 and -1.98 from it.
extern uint16_t LambertWData_0[512];
extern uint16_t LambertWData_neg1[512];
// The parts of the last one-bounce decomposition: ticks to the bounce, then
// from it to the rising and to the falling crossing.
extern int32_t bounce_ta, bounce_tbu, bounce_tbd;

// "No time": what the time relations answer when no flight does it; callers
// take any time of 480 ticks or more as no kick.
constexpr int32_t BALLFLIGHT_NO_TIME = 480 << 16;

void BALL_calcPhysicalConstants(float a, float g, float b);

// e^x; 0 below -10.3972, INT32_MAX above 10.3972 (the largest that fits).
int32_t BALL_fixedexp(int32_t x);
// ln x; arguments below 3/65536 count as 3/65536.
int32_t BALL_fixedln(int32_t x);
// 1 when z lies in the table's range (-1/e .. -0.1843), else 0; writes both
// branches unless z is positive.
int32_t LambertW(int32_t z, int32_t *w0, int32_t *w1);
// The lower branch, 0 outside the table's inner range.
int32_t LambertW_neg1(int32_t z);

int32_t heightFrom_h0_v0_t(int32_t h0, int32_t v0, int32_t t);
int32_t velocityFrom_v0_t(int32_t v0, int32_t t);
// 15.0 for t under half a tick.
int32_t initVelocityFrom_h0_h_t(int32_t h0, int32_t h, int32_t t);
// Ticks from an upward speed to the apex; 0 for a speed that no flight has.
int32_t peakTimeFrom_v0(int32_t v0);
int32_t initVelocityFrom_peakTime(int32_t tp);
int32_t peakHeightFrom_h0_peakTime(int32_t h0, int32_t tp);
// 1 with both times at which a ball thrown from h0 at v0 is at height h
// (later: falling, earlier: rising); 0, outputs untouched, when none.
int32_t timeFrom_h0_h_v0(int32_t h0, int32_t h, int32_t v0, int32_t *later, int32_t *earlier);
// Apex time of a flight from h0 peaking at h; -1 (raw) when none.
int32_t peakTimeFrom_h0_h(int32_t h0, int32_t h);
// Whole units and ticks: the peak height of the flight from h0 to h in t.
int32_t BALL_getTargetTimePeakHeight(int32_t h0, int32_t h, int32_t t);

// Ground relations.
int32_t hVelocityFrom_v0_t(int32_t v0, int32_t t);
int32_t distanceFrom_v0_t(int32_t v0, int32_t t);
int32_t distanceFrom_v_t(int32_t v, int32_t t);
// 15.0 for t under half a tick.
int32_t initVelocityFrom_d_t(int32_t d, int32_t t);
int32_t timeFrom_d_v(int32_t d, int32_t v);
// 1.0 when v0 is below 0.1.
int32_t timeFrom_v0_v(int32_t v0, int32_t v);
// Air time for a horizontal distance d at initial speed v, single precision;
// BALLFLIGHT_NO_TIME when drag stops the ball short of d.
int32_t timeFrom_d_v_air(int32_t d, int32_t v);
// Height evaluated in single precision from the ball record's float drag and
// gravity.
int32_t flt_heightFrom_h0_v0_t(int32_t h0, int32_t v0, int32_t t);

// One bounce, then height h: 1 with the total ticks (falling or rising
// crossing after the bounce), 0 when none.
int32_t time1bouncedd(int32_t h0, int32_t h, int32_t v0, int32_t *total);
int32_t time1bouncedu(int32_t h0, int32_t h, int32_t v0, int32_t *total);
// The vertical launch speed for one bounce then height h at time t: u/d the
// launch's sign, the second letter the crossing after the bounce.
int32_t vel0From_h0_h_t_ud(int32_t h0, int32_t h, int32_t t, int32_t *v0);
int32_t vel0From_h0_h_t_uu(int32_t h0, int32_t h, int32_t t, int32_t *v0);
int32_t vel0From_h0_h_t_dd(int32_t h0, int32_t h, int32_t t, int32_t *v0);
int32_t vel0From_h0_h_t_du(int32_t h0, int32_t h, int32_t t, int32_t *v0);
// 1 with the launch velocity of a kick from start that bounces once and is at
// target (16.16 vectors) after t whole ticks (the contract is set up); 0,
// nothing written, when no bounce does it.
int32_t BALL_findStartVelocityBounced(const int32_t *start, const int32_t *target, int32_t t, int32_t *vel);
// The constants of a = 0.009812, g = -0.217, b = 0.98 and one bounced kick of
// 50 ticks; a developer's check.
void testtesttesttest();
