// PLACEHOLDER: stands in for the free-kick power meter's published shot
// power until it is built: one slot per side holding the special shot, the
// power and the shot type.
#include "cmn/src/ai/pad/aictl.h"

namespace {
struct SHOTSLOT {
    int32_t special, power, type;
};
SHOTSLOT gShot[2];

SHOTSLOT *slot(int32_t side) { return side == 0 || side == 1 ? &gShot[side] : nullptr; }
}  // namespace

void AICTL_initSpecialShot(int32_t side) {
    if (SHOTSLOT *s = slot(side)) *s = SHOTSLOT{};
}
void AICTL_setSpecialShot(int32_t side, int32_t value) {
    if (SHOTSLOT *s = slot(side)) s->special = value;
}
int32_t AICTL_getSpecialShot(int32_t side) { return slot(side) ? slot(side)->special : 0; }
void AICTL_setShotPower(int32_t side, int32_t power) {
    if (SHOTSLOT *s = slot(side)) s->power = power;
}
int32_t AICTL_getShotPower(int32_t side) { return slot(side) ? slot(side)->power : 0; }
void AICTL_setShotType(int32_t side, int32_t type) {
    if (SHOTSLOT *s = slot(side)) s->type = type;
}
int32_t AICTL_getShotType(int32_t side) { return slot(side) ? slot(side)->type : 0; }
