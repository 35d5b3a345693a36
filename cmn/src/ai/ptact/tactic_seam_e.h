// Stands in until the computer ball-carrier tactics provide these: the
// option record and the two executions a human's actions hand over to.
#pragma once
#include <cstdint>

struct PLAYER;

// 12 words: type, target x y z, receiver, ticks, 3 extra words, value, the
// ball carrier, the one-timer flag.
struct TACTICOPTION {
    int32_t type;
    int32_t target[3];
    PLAYER *receiver;
    int32_t ticks;
    int32_t extra[3];
    int32_t value;
    PLAYER *player;
    int32_t oneTimer;
};

void TACTIC_executeClearance(PLAYER *player);
void TACTIC_executeSmartPass(PLAYER *player, TACTICOPTION *option, int32_t shortPass, int32_t angle);
