// Stands in for the ball until it is built (see ball.h).
#include "cmn/src/ai/ball/ball.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"

// Keeps the one global ball record and passes calls to the call log; only a position reset and a
// clearing of possession change the record here.
BALL Ball;

void BALL_initMatch() { CALLLOG_add("BALL_initMatch"); }
void BALL_initHalf() { CALLLOG_add("BALL_initHalf"); }

void BALL_resetPosition(const int32_t *position, int32_t a, int32_t b) {
    CALLLOG_add("BALL_resetPosition(%d,%d,%d,%d,%d)", static_cast<int>(position[0]), static_cast<int>(position[1]),
                static_cast<int>(position[2]), static_cast<int>(a), static_cast<int>(b));
    // Copies three words as given, scaled by neither argument, so position must point at three
    // values.
    std::memcpy(Ball.pos, position, sizeof Ball.pos);
    Ball.possessor = nullptr;
    Ball.nextPossessor = nullptr;
}

void BALL_move() { CALLLOG_tally("BALL_move"); }

void BALL_clearPossessorAccidental(PLAYER *, int32_t flag) {
    CALLLOG_add("BALL_clearPossessorAccidental(%d)", static_cast<int>(flag));
    // nextPossessor stays set here, whereas BALL_resetPosition drops both.
    Ball.possessor = nullptr;
}

int32_t BALL_getForecastRecordFromTime(int32_t) { return CALLLOG_result("BALL_getForecastRecordFromTime", -1); }

void BALL_animationSetPosition(ACTOR *) { CALLLOG_tally("BALL_animationSetPosition"); }
