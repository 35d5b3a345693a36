// The numbered match events: the payload size every subscriber of an id
// declares, and the names of the ids whose senders show what they signal.
// Senders and listeners of every subsystem use these numbers.
#pragma once
#include <cstdint>

#include "cmn/src/event/eventmgr.h"

enum {
    EV_FOCUS_BALL = 21,
    EV_FOCUS_CURSOR = 22,
    EV_PLAYER_INJURED = 26,
    EV_SKIP = 34,
    EV_SCRIPT_START = 41,
    EV_SCRIPT_ABORT = 43,
    EV_SCRIPT_END = 44,
    EV_PLAYERS_COLLIDE = 47,
    EV_PERIOD_START = 49,
    EV_POSSESSION_GAINED = 50,
    EV_POSSESSION_LOST = 51,
    EV_OUT_OF_PLAY_CONTINUE = 61,
    EV_PERIOD_START_RULES = 62,
    EV_RESTART_TAKEN = 64,
    EV_RULES_POSSESSION_LOST = 71,
    EV_RULES_POSSESSION_GAINED = 72,
    EV_OFFSIDE_SET = 73,
    EV_TACKLE_RULES = 74,
    EV_BALL_OUT_OF_PLAY = 80,
    EV_THROW_IN_AWARDED = 81,
    EV_BALL_HIT_NET = 88,
    EV_BALL_KICKED = 106,
    EV_KICK_OFF_TAKEN = 110,
    EV_FREE_KICK_READY = 115,
    EV_BREAKAWAY = 126,
    EV_RUN_TRIGGERED = 128,
    EV_FOUL = 130,
    EV_GOAL_SCORED = 147,
    EV_SUBSTITUTION = 150,
    EV_WALL_SET_UP = 155,
    EV_BALL_HIT_PLAYER = 156,
    EV_REPLAY_PLAYBACK_START = 157,
    EV_REPLAY_PLAYBACK_END = 158,
    EV_POPUP_SHOW = 159,
    EV_POPUP_HIDE = 160,
    EV_FADE_DOWN = 162,
    EV_FADE_UP = 163,
    EV_RAISE_PAUSE_MENU = 164,
    EV_RAISE_SIDE_SELECT_MENU = 165,
    EV_RAISE_MATCH_STATS = 166,
    EV_CROWD_INTENSITY = 171,
    EV_AUTO_REPLAY_START = 172,
    EV_AUTO_REPLAY_END = 173,
    EV_RAISE_TIE_MENU = 175,
    EV_MENU_CLOSED = 176,
    EV_SCRIPT_VISUAL = 185,
    EV_ALLOW_BUTTON_SKIP = 186,
    EV_CROSS_FADE = 187,
    EV_SCRIPT_AUDIO = 191,
    EV_SCRIPT_MOTION_LOAD = 192,
    EV_RAISE_COACH_MENU = 194,
    EV_AUDIO_SPEECH = 218,};

// Payload bytes per id, 0 to 218 (0: no payload, or an id nothing uses).
extern const uint8_t BEEVENTS_payloadBytes[EVENTMGR_NUMEVENTS];

// Event 88's record, sent by the ball when a contact starts: its velocity
// (world units a tick) and position, 16.16, then the contact kind.
struct NETCONTACTEVENT {
    int32_t vel[3];
    int32_t pos[3];
    int32_t kind;
};
static_assert(sizeof(NETCONTACTEVENT) == 28);
