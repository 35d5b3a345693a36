// The list provider's shared state and its line builder: the current-record
// buffers that each row read fills, the line being built and the format
// codes that build it.  Used only by the provider's own sources.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/ltplist.h"

enum : int32_t {
    LTPMSG_ADDLINE = 1003,
    LTPMSG_CLEAR = 1005,
    LTPMSG_SETINDEX = 1011,
    LTPMSG_GETINDEX = 1012,
    LTPMSG_SHOWINDEX = 1014,
    LTPLIST_STATSRECORDS = 5,
};

struct LTPLISTMODULE {
    int32_t active = 0;
    LTPLISTDATA *lists[LTPLIST_SLOTS][LTPLIST_LISTS] = {};
    uint16_t line[LTPLIST_LINECHARS] = {};
    VZDBGROUP group{};
    VZDBTEAM team{};
    VZDBPLAYER player{};
    // Totals (statistics slot 4), then competitions 1 to 4 (slots 0 to 3).
    VZDBPLAYERSTATS stats[LTPLIST_STATSRECORDS] = {};
    int32_t formatPos = 0;
    LTPLISTRAWDATA rawData{};
    bool overflowReported = false;
};
extern LTPLISTMODULE ltplistModule;

// Reads the records of an output row into the current-record buffers; a
// read that finds nothing leaves them as they were.
void _LTPLIST_readRecords(const LTPLISTROW &row);
// Runs the format codes of one line from the format position (row moves on
// with code 74); false when code 74 finds no row left: the line is dropped
// and processing ends.
bool _LTPLIST_formatLine(int32_t slot, int32_t index, LTPLISTDATA *l, int32_t &row);
// Runs the output function and adds the line to the bound list object.
void _LTPLIST_outputLine(int32_t slot, int32_t index, LTPLISTDATA *l, int32_t row);
