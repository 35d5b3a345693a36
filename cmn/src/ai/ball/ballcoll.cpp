// Goal frame, net and stadium collisions of the ball (see ballcoll.h).
#include "cmn/src/ai/ball/ballcoll.h"

#include "core/intmath.h"

int32_t g_disableBallCollisionChecks;

namespace {
BALLCOLLISIONFN stadiumTest;
}

void BALL_enableCollisionChecks() { g_disableBallCollisionChecks = 0; }
void BALL_disableCollisionChecks() { g_disableBallCollisionChecks = 1; }
void BALL_setCollisionCallback(BALLCOLLISIONFN test) { stadiumTest = test; }
BALLCOLLISIONFN BALL_getCollisionCallback() { return stadiumTest; }

// PLACEHOLDER until the stadium objects are tested: no contact.
int32_t BALL_collisionCallback(const int32_t *, const int32_t *, int32_t, int32_t *) { return -65536; }

// PLACEHOLDER until the goal frame and nets are built: no hit.
int32_t BALL_goalFrameAndNetChecks(BALL *, BALLFORECAST *, BALLFORECAST_RECORD *) { return 0; }

void BALL_calcCollisionRebound(int32_t *vel, const int32_t *normal, int32_t restitution) {
    // v - (1 + e)(v . n) n
    const int32_t dot = fixmul(vel[0], normal[0]) + fixmul(vel[1], normal[1]) + fixmul(vel[2], normal[2]);
    const int32_t k = fixmul(dot, 65536 + restitution);
    for (int32_t i = 0; i < 3; ++i) vel[i] -= fixmul(k, normal[i]);
}
