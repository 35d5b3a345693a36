// The goal geometry and the net depths (see ballgoal.h).
#include "cmn/src/ai/ball/ballgoal.h"

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "core/intmath.h"

int32_t net_insidetopdepth, net_insidebottomdepth, net_outsidetopdepth, net_outsidebottomdepth;

namespace {

int32_t fixed(int32_t whole) { return static_cast<int32_t>(static_cast<uint32_t>(whole) << 16); }

}  // namespace

void BALL_precalcCollisionValues() {
    const int32_t r = fixed(Ball.radius);
    // a and b: how far the ball's middle sits from the wall along z at the
    // roof's edge and at the ground, from the half angle between the ground
    // and the wall.
    int32_t a = r, b = r;
    if (Field.netSize != Field.netDepth) {
        const int32_t hb = Field.goalHeight + (Field.barSize >> 1);
        const int32_t theta = fixedatan(hb, Field.netDepth - Field.netSize);
        int32_t s, c;
        fixedsincos(theta / 2, &s, &c);
        const int32_t q = c != 0 ? fixeddiv(s, c) : 0;
        a = fixmul(r, q);
        b = q != 0 ? fixmul(r, static_cast<int32_t>((int64_t{1} << 32) / q)) : r;
    }
    const int32_t bottom = fixed(Field.halfLength + Field.netDepth), top = fixed(Field.halfLength + Field.netSize);
    net_insidebottomdepth = bottom - b;
    net_outsidebottomdepth = bottom + a;
    net_insidetopdepth = top - a;
    net_outsidetopdepth = top + a;
}
