// The demo's scripted sequences: their main command streams, built from
// commands that need no script animations (placings, destinations, head
// turns, height changes, the ball, audio and crowd cues, visual commands,
// slow motion).
#pragma once
#include <cstdint>
#include <vector>

// A frame block of a main stream: frame number, command count and the
// commands, each given as its 16-bit words (an actor reference is one
// word: the side in its low byte, the role in its high byte).
void DEMOSCRIPTS_block(std::vector<uint8_t> &out, int32_t frame, const std::vector<std::vector<int32_t>> &commands);
int32_t DEMOSCRIPTS_actor(int32_t side, int32_t role);

// The kick-off walk-on: both sides walk out in a line with the referee and
// take up their halves; the ball is placed on the centre spot.
std::vector<uint8_t> DEMOSCRIPTS_walkOn();
// A corner: the taker at the flag, the others into the area.
std::vector<uint8_t> DEMOSCRIPTS_corner();
// A goal celebration: the scorer runs to the corner flag with his team
// behind him in slow motion, jumps and lands, the crowd roaring, camera
// flashes going off in the stands and streamers thrown from every end
// until near the end.
std::vector<uint8_t> DEMOSCRIPTS_goal();

// The camera streams of the variants (the bytes after the stream's length):
// the walk-on seen from behind the home goal, turning up towards the centre
// circle; the celebration cut close to the corner flag, focused on the
// scorer, then drawn back along the script's camera curve.
std::vector<uint8_t> DEMOSCRIPTS_kickOffCamera();
std::vector<uint8_t> DEMOSCRIPTS_goalCamera();
