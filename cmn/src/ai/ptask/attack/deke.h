// Dekes and star moves: a feint that knocks the ball past or away from an
// opponent.  DRIBBLE_setupDeke only records the wish in the dribbling
// record; the dribbling task then waits for a deke sequence whose touch
// lines up with the coming touch and calls DRIBBLE_startDeke when it
// plays.  The targeted opponent then either commits to a chase tackle or is
// wrong-footed into a reaction beside the dribbler.  A few named players
// have their own deke sequences, their star moves (dekestar.h).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/ptask.h"

struct ANIMSEQUENCE;
struct PLAYER;

// Deke flags of dribble sequences: past a nearby opponent, a plain knock-on,
// one that turns back, and never chosen for a deke.
enum : uint32_t { DEKESEQ_PAST = 16, DEKESEQ_KNOCKON = 32, DEKESEQ_TURNBACK = 64, DEKESEQ_NEVER = 0x80 };
// What a deke costs; the furthest off the facing one may be asked for.
constexpr float DEKE_ENERGY = 20.0f;
enum { DEKE_MAXTURN = 320 };
// Audio events: the defender fooled, drawn into the tackle, a star move.
enum { AUDIO_DEKEFOOLED = 0, AUDIO_DEKETACKLED = 1, AUDIO_STARMOVE = 11 };

// Asks for a deke toward angle; nothing is recorded unless the player is
// dribbling, not already deking, not jostled, has 20 energy and the angle
// lies within 320 of his facing.
void DRIBBLE_setupDeke(PLAYER *player, int32_t angle);
// The deke sequence has started playing: the energy it costs, the
// defender's response and the announcements.
void DRIBBLE_startDeke(PLAYER *player, const ANIMSEQUENCE *sequence);
// 1 when the deke's opponent commits to a chase tackle (started at once).
int32_t DRIBBLE_dekeDefenderTackle(PLAYER *player);
// 1 when the deke's opponent was wrong-footed into a reaction sequence of
// the deke's chain.
int32_t DRIBBLE_dekeDefenderMiss(PLAYER *player, const ANIMSEQUENCE *dekeSequence);
// A deke is pending in the player's dribbling.
int32_t DRIBBLE_isAttemptingDeke(PLAYER *player);
// The player's actor plays a dribble sequence with the deke-past flag.
int32_t DRIBBLE_isDoingDeke(const PLAYER *player);
