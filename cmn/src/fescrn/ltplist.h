// The list provider: turns a screen's static command list (the leagues of
// an id list, the teams of whatever league slot 0 highlights, the players of
// some teams) into rows of league, team or player ids, sorts them, formats
// each row into one line (columns separated by ";") and adds the lines to a
// list object on the active screen.  16 slots of up to 6 lists; every
// operation takes the slot first and does nothing for a slot outside 0-15 or
// a list index outside 0-5.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct VZDBGROUP;
struct VZDBTEAM;
struct VZDBPLAYER;

enum {
    LTPLIST_SLOTS = 16,
    LTPLIST_LISTS = 6,
    LTPLIST_RAWMAX = 128,
    LTPLIST_OUTMAX = 2048,
    LTPLIST_FORMATMAX = 512,
    LTPLIST_VALUEMAX = 516,
    LTPLIST_CUSTOMMAX = 8,
    LTPLIST_LINECHARS = 1024,
    LTPLIST_CHARTROWS = 50,
    LTPLIST_FIRSTFREE = -2,
};

// List kinds.
enum { LTPKIND_COMPETITION = 0, LTPKIND_LEAGUE = 2, LTPKIND_TEAM = 3, LTPKIND_PLAYER = 4, LTPKIND_STARTERS = 6 };

// Output row types.
enum { LTPROW_GROUP = 1, LTPROW_TEAM = 2, LTPROW_PLAYER = 3, LTPROW_COMPETITION = 5, LTPROW_VALUE = 8 };

// Custom data kinds.
enum { LTPCUSTOM_NUMBER = 10, LTPCUSTOM_TEXT = 11, LTPCUSTOM_STRING = 12 };

// Command codes.
enum : uint32_t {
    LTPCMD_FOLLOW = 1, LTPCMD_COMPETITION = 2, LTPCMD_MARK = 3, LTPCMD_LEAGUE = 5, LTPCMD_TEAM = 6,
    LTPCMD_PLAYER = 7, LTPCMD_LEAGUES = 8, LTPCMD_TEAMS = 9, LTPCMD_PLAYERS = 10, LTPCMD_LEAGUESREF = 12,
    LTPCMD_TEAMSREF = 13, LTPCMD_PLAYERSREF = 14, LTPCMD_VALUE = 16, LTPCMD_FORMAT = 18, LTPCMD_VALUES = 19,
    LTPCMD_OBJECT = 20, LTPCMD_BIND = 21, LTPCMD_FLAGS = 22, LTPCMD_TERMINATOR = 23, LTPCMD_END = 24,
};

// Format codes with a meaning of their own in the flow of a line.
enum : uint32_t {
    LTPFMT_NEXTROW = 74, LTPFMT_FLUSH = 75, LTPFMT_RESTART = 76, LTPFMT_COMMON = 77, LTPFMT_COLUMN = 71,
};

// One command: its value is pointer-sized, since codes 8-10, 12-14 and 19
// carry pointers.  A command list is an array whose entry 0 is a header the
// provider does not read, followed by commands up to one with code 24.
struct LTPLISTCMD {
    uint32_t code;
    uintptr_t value;
};

struct LTPLISTROW {
    uint32_t code;  // raw rows: the command code; output rows: the row type
    uint32_t value;
};

struct LTPLISTRAW {
    int32_t count;
    LTPLISTROW rows[LTPLIST_RAWMAX];
};

struct LTPLISTOUT {
    int32_t count;
    LTPLISTROW rows[LTPLIST_OUTMAX];
};

struct LTPLISTCUSTOMROW {
    uint32_t kind;
    uintptr_t value;
};

struct LTPLISTCUSTOM {
    int32_t count;
    LTPLISTCUSTOMROW rows[1];  // count rows, allocated to fit
};

struct LTPLISTRAWDATA {
    int32_t count;
    uint32_t terminator;
    const uint32_t *array;
};

typedef void (*LTPLISTSORTFN)(int32_t slot, int32_t list);
typedef int32_t (*LTPLISTFORMATFN)(int32_t slot, int32_t list, int32_t row, uint16_t *line);
typedef void (*LTPLISTOUTPUTFN)(int32_t slot, int32_t list, int32_t row, FEOBJID *object, int32_t bindKind);
typedef int32_t (*LTPLISTSTATEFN)(int32_t slot, int32_t list);

struct LTPLISTDATA {
    int32_t kind;
    uint32_t flags;
    int32_t state;
    LTPLISTRAW *raw;
    LTPLISTOUT *out;
    int32_t bindKind;
    FEOBJID boundObject;
    int32_t formatCount;
    uint32_t formats[LTPLIST_FORMATMAX];
    uint16_t values[LTPLIST_VALUEMAX];
    int32_t sourceSlot;
    uint32_t sourceSelection;
    const LTPLISTCMD *commands;
    LTPLISTSTATEFN stateSwitch;
    LTPLISTSORTFN sort;
    LTPLISTFORMATFN format;
    LTPLISTOUTPUTFN output;
    int32_t customCount;
    int32_t customCursor[LTPLIST_CUSTOMMAX];
    LTPLISTCUSTOM *custom[LTPLIST_CUSTOMMAX];
};

int32_t LTPLIST_init();
int32_t LTPLIST_purge();
int32_t LTPLIST_isActive();
// slot LTPLIST_FIRSTFREE takes the lowest slot whose list 0 is empty.
int32_t LTPLIST_create(int32_t slot, int32_t kind, int32_t numLists);
int32_t LTPLIST_remove(int32_t slot);
LTPLISTDATA *LTPLIST_get(int32_t slot, int32_t list);
int32_t LTPLIST_setCommandList(int32_t slot, int32_t list, const LTPLISTCMD *commands);
int32_t LTPLIST_process(int32_t slot);
int32_t LTPLIST_update(int32_t slot);
void LTPLIST_changeState(int32_t slot, int32_t list);
int32_t LTPLIST_getState(int32_t slot);
uint32_t LTPLIST_getSelection(int32_t slot, uint32_t *rowType = nullptr);
int32_t LTPLIST_getSelectionIdx(int32_t slot);
int32_t LTPLIST_setSelection(int32_t slot, uint32_t value);
void LTPLIST_setSelectionIdx(int32_t slot, int32_t index);
// The row type, or -1 for a row that does not exist.
int32_t LTPLIST_getNodeData(int32_t slot, int32_t row);
int32_t LTPLIST_getNodeDataGroup(int32_t slot, int32_t row, VZDBGROUP *out);
int32_t LTPLIST_getNodeDataTeam(int32_t slot, int32_t row, VZDBTEAM *out);
int32_t LTPLIST_getNodeDataPlayer(int32_t slot, int32_t row, VZDBPLAYER *out);
void LTPLIST_getNodeDataPlayerStat();
int32_t LTPLIST_getListLen(int32_t slot, int32_t list);
int32_t LTPLIST_getInputDataType(int32_t slot);
void LTPLIST_setListSortFunction(int32_t slot, int32_t list, LTPLISTSORTFN fn);
void LTPLIST_setFormatFunction(int32_t slot, int32_t list, LTPLISTFORMATFN fn);
void LTPLIST_setOutputFunction(int32_t slot, int32_t list, LTPLISTOUTPUTFN fn);
void LTPLIST_setStateSwitchFunction(int32_t slot, int32_t list, LTPLISTSTATEFN fn);
LTPLISTRAWDATA *LTPLIST_makeDataList(const uint32_t *array, uint32_t terminator);
// The new number of custom data lists (unchanged, with a report, past 8).
int32_t LTPLIST_addCustomDataList(int32_t slot, int32_t list, uint32_t kind, const uintptr_t *values,
                                  uintptr_t terminator);

void LTPLIST_sortLeaguesByName(int32_t slot, int32_t list);
void LTPLIST_sortTeamsByName(int32_t slot, int32_t list);
void LTPLIST_sortPlayersByGoals(int32_t slot, int32_t list);
void LTPLIST_sortPlayersByCards(int32_t slot, int32_t list);
// The player sort by key (2 goals, 3 cards) over statistics slot statsSlot
// (0 to 3 a competition, 4 the totals; others the totals).
void LTPLIST_sortPlayersByStatistic(int32_t slot, int32_t list, int32_t key, int32_t statsSlot);
