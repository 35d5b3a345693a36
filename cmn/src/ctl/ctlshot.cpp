// The published shot power of each side: the power of the running
// power-up, read by the actions and drawn as the power bar, with the kind
// of kick being powered.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"

namespace {

struct SHOTSLOT {
    int32_t power;  // 16.16, 0 to 65,536
    int32_t renderedPower;
    int32_t rendered;  // 1 once the power bar has read the power
    int32_t type;      // 1 lob, 2 pass or header, 4 shot
};
SHOTSLOT gCTL_specialShot[2];

SHOTSLOT *slot(int32_t side) { return side == 0 || side == 1 ? &gCTL_specialShot[side] : nullptr; }

}  // namespace

void AICTL_initSpecialShot(int32_t side) {
    // The kind goes too: a match started after another one must not carry
    // the last match's kick (a throw-in's, say) into its first tick.
    if (SHOTSLOT *s = slot(side)) {
        s->power = s->renderedPower = 0;
        s->type = 0;
        s->rendered = 1;
    }
}

void AICTL_setSpecialShot(int32_t side, int32_t on) {
    SHOTSLOT *s = slot(side);
    if (!s || on) return;
    s->power = 0;
    if (s->rendered) s->renderedPower = 0;
}

void AICTL_setShotPower(int32_t side, int32_t power) {
    SHOTSLOT *s = slot(side);
    if (!s) return;
    s->power = s->renderedPower = power;
    s->rendered = 0;
    if (PLAYER *keeper = Team[side ^ 1].goalie) GOALIEDATA_SetOpponentShotInProgress(keeper, 1);
}

int32_t AICTL_getShotPower(int32_t side) { return slot(side) ? slot(side)->power : 0; }

int32_t AICTL_renderGetShotPower(int32_t side) {
    SHOTSLOT *s = slot(side);
    if (!s) return 0;
    s->rendered = 1;
    return s->renderedPower;
}

void AICTL_setShotType(int32_t side, int32_t type) {
    if (SHOTSLOT *s = slot(side)) s->type = type;
}
int32_t AICTL_getShotType(int32_t side) { return slot(side) ? slot(side)->type : 0; }
