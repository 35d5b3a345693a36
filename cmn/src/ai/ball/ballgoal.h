// The goals as the ball meets them: the frame's lines and planes in 16.16
// from the pitch record and the ball's radius, and the four depths of the
// net's back wall.
//
// y is the height of the ball's lowest point, so a ball touches the roof
// from inside when its y is Hi = Hb - 2r.  The net's roof runs netSize
// behind the goal line at the crossbar's height; its back wall slopes from
// the roof's back edge down to the ground at netDepth.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"

struct GOALGEOMETRY {
    int32_t r;   // ball radius
    int32_t L;   // z of the goal lines (+-L)
    int32_t G;   // x of the posts' inner faces
    int32_t P2;  // half the post's thickness (whole units, halved)
    int32_t B2;  // half the crossbar's thickness
    int32_t Hg;  // underside of the crossbar
    int32_t Wp;  // x of the post axes
    int32_t Wi;  // the ball's x touching a side net from inside
    int32_t Wo;  // the same from outside
    int32_t Hb;  // height of the crossbar axis and of the roof
    int32_t Hi;  // the ball's y touching the roof from inside
    int32_t Zp;  // z of the post and crossbar axes
};

// The ball's z (16.16, absolute) touching the back wall: from inside at the
// roof and on the ground, from outside at the roof (also the depth of the
// roof for a ball lying on it) and on the ground.
extern int32_t net_insidetopdepth, net_insidebottomdepth, net_outsidetopdepth, net_outsidebottomdepth;

// The geometry of the current pitch and ball.  Inline: the forecast asks
// for it on every record and uses a few of its lines at a time.
inline GOALGEOMETRY BALL_goalGeometry() {
    const auto fixed = [](int32_t whole) { return static_cast<int32_t>(static_cast<uint32_t>(whole) << 16); };
    GOALGEOMETRY g;
    g.r = fixed(Ball.radius);
    g.L = fixed(Field.halfLength);
    g.G = fixed(Field.goalHalfWidth);
    g.P2 = fixed(Field.postSize >> 1);
    g.B2 = fixed(Field.barSize >> 1);
    g.Hg = fixed(Field.goalHeight);
    g.Wp = g.G + g.P2;
    g.Wi = g.Wp - g.r;
    g.Wo = g.Wp + g.r;
    g.Hb = g.Hg + g.B2;
    g.Hi = g.Hb - 2 * g.r;
    g.Zp = g.L - g.P2;
    return g;
}
// Computes the four net depths; run whenever the ball tables are rebuilt.
void BALL_precalcCollisionValues();
