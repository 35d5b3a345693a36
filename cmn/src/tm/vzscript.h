// The competition script files of the game modes and custom tournaments.
#pragma once
#include <cstdint>

struct VZSCRIPTFILE {
    uint8_t id;
    char name[16];
};
static_assert(sizeof(VZSCRIPTFILE) == 17);

enum { VZSCRIPT_ENDROW = 0xFF, VZSCRIPT_ROOTPATH = 1 };

// Ended by a row with id VZSCRIPT_ENDROW.
extern const VZSCRIPTFILE scriptFiles[];
extern const VZSCRIPTFILE customScriptFiles[];

// The script file of a mode (mode 29: of the custom id), "" when it has none.
const char *VZSCRIPT_scriptName(int32_t mode);
// Loads the mode's script from root path 1 into the script buffer (custom
// id 14 also sets the script sub-type 1).  1, or 0 when the mode has no
// script, the file does not load, or it is cut short of its end byte (told
// in a line naming it: what is left of a cut script would still run).
int32_t VZSCRIPT_loadScriptFile(int32_t mode);
