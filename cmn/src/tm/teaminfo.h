// The front end's team information: who fills each roster slot of the two
// teams of the match.
#pragma once
#include <cstdint>

enum { FETEAMINFO_SLOTS = 16, FETEAMINFO_KEEPER = 0 };

struct FETEAMINFO {
    int32_t playerId[FETEAMINFO_SLOTS];  // 0: nobody in the slot
    int32_t role[FETEAMINFO_SLOTS];      // 0 goalkeeper
    int32_t computerManaged;  // 1 when the computer manages the side
    uint32_t managementWord;  // passed with the side's substitution requests
};

extern FETEAMINFO FEteaminfo[2];
