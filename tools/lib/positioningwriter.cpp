#include "tools/lib/positioningwriter.h"

std::string POSWRITER_text(const POSWRITERVALUES &values) {
    std::string text = "; Positioning tuning: distances in world units (48 to a yard), times in ticks\n";
    for (const auto &[key, value] : values) text += key + "=" + std::to_string(value) + "\n";
    return text;
}

// The demo's own values.  Each family of movement thresholds steps up from
// a slow jog to a sprint, and each stop distance lies below its start
// distance so that a runner does not flicker between two speeds.  Markers
// react sooner than players holding their shape; attackers break earliest.
POSWRITERVALUES POSWRITER_demoValues() {
    return {
        // Markers: face the destination beyond 96, jog from 128, run from
        // 256, sprint from 480; keep each speed down to about two thirds.
        {"IDC_POS_MOVE_MARKING_FACE", 96},
        {"IDC_POS_MOVE_MARKING_SLOW_JOG", 128},
        {"IDC_POS_MOVE_MARKING_JOG", 256},
        {"IDC_POS_MOVE_MARKING_SPRINT", 480},
        {"IDC_POS_MOVE_MARKING_STOP_SLOW_JOG", 80},
        {"IDC_POS_MOVE_MARKING_STOP_JOG", 192},
        {"IDC_POS_MOVE_MARKING_STOP_SPRINT", 320},
        // Attackers and hurrying players.
        {"IDC_POS_MOVE_ATTACK_FACE", 128},
        {"IDC_POS_MOVE_ATTACK_SLOW_JOG", 96},
        {"IDC_POS_MOVE_ATTACK_JOG", 192},
        {"IDC_POS_MOVE_ATTACK_SPRINT", 384},
        {"IDC_POS_MOVE_ATTACK_STOP_SLOW_JOG", 64},
        {"IDC_POS_MOVE_ATTACK_STOP_JOG", 144},
        {"IDC_POS_MOVE_ATTACK_STOP_SPRINT", 256},
        // Everybody else, keeping the formation.
        {"IDC_POS_MOVE_REGULAR_FACE", 160},
        {"IDC_POS_MOVE_REGULAR_SLOW_JOG", 160},
        {"IDC_POS_MOVE_REGULAR_JOG", 320},
        {"IDC_POS_MOVE_REGULAR_SPRINT", 640},
        {"IDC_POS_MOVE_REGULAR_STOP_SLOW_JOG", 112},
        {"IDC_POS_MOVE_REGULAR_STOP_JOG", 240},
        {"IDC_POS_MOVE_REGULAR_STOP_SPRINT", 480},
        // Formation points 240 apart, attackers' 320 from the carrier.
        {"IDC_POS_FINE_REPULSION", 240},
        {"IDC_POS_FINE_REPULSION_ATTACK", 320},
        {"IDC_POS_FINE_MIN_ACCEL", 12},
        {"IDC_POS_FINE_DEAK_FRAMES", 10},
        // The carrier's marker closes down onto the ball over 45 ticks,
        // from 315 ticks after the carrier took it (360 less 45) on: a
        // carrier who passes within about five seconds is not pressed.
        // From 45 ticks on (90) he was pressed at nearly every touch and the
        // computer tackled about 92 times a match; from 105 (150) 81 times;
        // from 195 (240), with the other tackle and shot values, about 54,
        // and 48 from 255 (300), when it shot 35 times a match.  On the tree
        // with the knees and the shot weights of 17000 a defender, in 20
        // matches: 240 gave 54.7 tackles and 26.9 shots, 300 50.7 and 32,
        // 360 38.9 and 30 (11 on target, 8 saves: each at the top of a real
        // match's range); with the wider marks of the two lowest levels and
        // 16000 a defender, 360 gives the figures in the shot comment.
        {"IDC_POS_FINE_TIME_TO_CLOSE", 45},
        {"IDC_POS_FINE_SNIPER", 360},
        {"IDC_POS_FINE_CARRIER_BONUS", 200},
        {"IDC_POS_FINE_NOT_USED_PENALTY", 400},
        {"IDC_POS_FINE_PREDICTER_LENGTH", 10},
        {"IDC_POS_FINE_ALWAY_FACE_BALL", 480},
        {"IDC_POS_FINE_BEHIND_IGNORE", 1000},
        // Weights in hundredths: the mark counts twice the formation.
        {"IDC_POSITION_MARKING_DESTINATION", 100},
        {"IDC_POSITION_MARKING_FORMATION", 50},
        {"IDC_POSITION_NUM_ATTACKERS", 4},
    };
}

BIGMEMBER POSWRITER_demoMember() {
    const std::string text = POSWRITER_text(POSWRITER_demoValues());
    return BIGMEMBER{"Positioning.ini", std::vector<uint8_t>(text.begin(), text.end())};
}
