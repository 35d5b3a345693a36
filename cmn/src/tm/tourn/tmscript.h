// Competition scripts: the byte-code interpreter that builds a mode's
// groups and schedules, the second passes that fill groups from the team
// lists, and the tie-break override of league groups.
//
// A command is an opcode byte and the operand bytes it fixes (count-driven
// for some); 16-bit operands are high byte first; 0xFF ends the script and
// 0xFE ends a schedule's fixture records.  Scripts come from the disc, from
// saves and from content packages, so every operand is checked: a script
// that runs past its end, uses an unknown opcode, works on a group before
// creating one, or indexes past a fixed array stops with a report.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

enum {
    TMSCRIPT_COMMANDS = 54,
    TMSCRIPT_END = 0xFF,
    TMSCRIPT_SCHEDULEEND = 0xFE,
    TMSCRIPT_FIXTUREBYTES = 8,
    TMSCRIPT_MAXFIXTURES = 1024,  // a group's schedule at most
};

// The interpreter's cursor over the script being run.
struct TMSCRIPTCURSOR {
    const uint8_t *start;
    const uint8_t *cursor;
    const uint8_t *end;  // one past the last byte that may be read
    int32_t failed;
    TMGROUP *current;    // the group made last
    int32_t made;        // groups made by this run
};
extern TMSCRIPTCURSOR script;

typedef void (*TMSCRIPTFN)(SEASON *season);
extern const TMSCRIPTFN scriptParseFunctions[TMSCRIPT_COMMANDS];

// The single-match script built into the game.
extern const uint8_t TM_scriptFriendly[];
extern const uint32_t TM_scriptFriendlyBytes;

// Runs size bytes of script against season, then the second passes and the
// overrides.  1; 0 when the script was stopped (TMSCRIPT_lastError says
// why): the groups it made are purged then.
int32_t TMSCRIPT_initCompetition(SEASON *season, const uint8_t *buffer, uint32_t size);
// Frees every group and its schedule and clears the list head.
void TMSCRIPT_purgeScript(SEASON *season);
// The report of the last stopped script, "" when the last run finished.
const char *TMSCRIPT_lastError();

// The passes after the byte code, in the order the interpreter runs them.
void TMSCRIPT_secondPassInit(SEASON *season);
void TMSCRIPT_secondPassCustomInit(SEASON *season);
void TMSCRIPT_secondPassByeTeamInit(SEASON *season);
void TMSCRIPT_secondPassBonusTeamInit(SEASON *season);
void TMSCRIPT_overRides(SEASON *season);
