// The scripted-sequence player.
#pragma once
#include <cstdint>

enum { SCRIPT_STATE_DRIVING = 8 };  // a sequence drives the match at 60 ticks a second

// The fields of the player's record that the match shell reads.
enum { SCRIPT_MAXSCRIPTS = 200 };

struct SCRIPTCONTROL {
    int16_t state;
    void *scripts[SCRIPT_MAXSCRIPTS];  // each a script's ".scb" member
    int32_t count;
};

extern SCRIPTCONTROL ScriptControl;
