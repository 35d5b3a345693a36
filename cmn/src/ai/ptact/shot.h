// Shot aiming of the computer ball carrier: where in the goal a good, a
// lobbed or a bad shot goes and how hard, the final direction of a computer
// shot, and the position and quality bits of the shot event.
#pragma once
#include <cstdint>

struct PLAYER;

// Quality of the last shot as the goalkeeper judged it: 0 none, 1 central
// and not gone for, 2 its forecast hits the net, 3 well wide.  Reset each
// time the modifier bits are taken.
extern int32_t gShotQuality;

enum : uint32_t {
    SHOTBIT_CENTRAL = 0x2,
    SHOTBIT_LONG = 0x8,
    SHOTBIT_OPEN = 0x20,
    SHOTBIT_QUALITY1 = 0x80,
    SHOTBIT_QUALITY2 = 0x100,
    SHOTBIT_QUALITY3 = 0x200,
};

float TACTIC_calcShotTargetPower(PLAYER *player, int32_t *target, int32_t oneTimer);
void TACTIC_executeShot(PLAYER *player, int32_t *target, int32_t unused, float power);
int32_t TACTIC_shouldDoLobShot(PLAYER *player);
void TACTIC_doGoodShot(PLAYER *player, int32_t *target, float *power, int32_t oneTimer);
int32_t TACTIC_doBadShot(PLAYER *player, int32_t percent, int32_t *target, float *power, int32_t unused);
float TACTIC_calcPowerFromDistHeightDribble(PLAYER *player, const int32_t *target);
int32_t TACTIC_calcShotAngleAssistance(PLAYER *player, int32_t contactAngle);
int32_t TACTIC_updateShotPosition(PLAYER *player);
int32_t TACTIC_updateShotQuality(const int32_t *point, int32_t time, int32_t saving);
void TACTIC_modifyShotModifier(uint32_t *modifier, PLAYER *player);
