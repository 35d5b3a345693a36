// The team and player list widget: a league list, the teams of the
// highlighted league and a team's players in line-up order (each with a
// status word for cards and injuries), bound to the list provider's slots
// 0, 1 and 2.  The league and player id arrays are shared by every live
// widget.  Main thread only.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/fescrn/ltplist.h"

struct FESCREENREC;

enum : int32_t { TEAMLIST_MAXPLAYERS = 40 };

// Status bits of a player entry.
enum : uint32_t { TLSTATUS_SUSPENDED = 1, TLSTATUS_INJURED = 2, TLSTATUS_UNAVAILABLE = 4, TLSTATUS_LONGTERM = 8 };
// Groups of a player entry.
enum : int32_t { TLGROUP_STARTER = 0, TLGROUP_SUBSTITUTE = 1, TLGROUP_RESERVE = 2 };

struct TEAMLISTPLAYER {
    VZDBPLAYER player;
    int32_t position;  // the slot's code for a starter, else his preferred position
    int32_t group;
    uint32_t status;
    uint32_t yellow;
    uint32_t red;
};

struct TEAMLIST {
    FEOBJECT *leagueList;
    FEOBJID leagueListId;
    int32_t leagueId, teamId;
    FEOBJECT *teamList;
    FEOBJID teamListId;
    int32_t unused[2];
    int32_t filter;
    float width;
    int32_t singleTeam;
    FEOBJECT *playerList;
    FEOBJID playerListId;
    int32_t numPlayers;
    TEAMLISTPLAYER players[TEAMLIST_MAXPLAYERS];
};

TEAMLIST *TEAMLIST_init(FESCREENREC *screen, FEOBJID leagueListId, FEOBJID teamListId, FEOBJID playerListId,
                        int32_t leagueId, int32_t teamId, int32_t filter, int32_t singleTeam, float width,
                        LTPLISTFORMATFN format);
void TEAMLIST_purge(TEAMLIST *handle);
int32_t TEAMLIST_getFilterType(const TEAMLIST *handle);
void TEAMLIST_getSelectedID(const TEAMLIST *handle, int32_t *outLeague, int32_t *outTeam);
// Null for an index outside the entries' room (0 to 39).
TEAMLISTPLAYER *TEAMLIST_getPlayer(TEAMLIST *handle, int32_t index);
int32_t TEAMLIST_getNumPlayers(const TEAMLIST *handle);
// Fills the entries with the highlighted team's players, keeping the
// player list's selection and scroll position when it already showed them.
void TEAMLIST_setPlayerListNames(TEAMLIST *handle);
void TEAMLIST_setPlayerListNamesID(TEAMLIST *handle, int32_t teamId);
void TEAMLIST_enterScreen(FESCREENREC *screen, TEAMLIST *handle);
void TEAMLIST_leaveScreen(TEAMLIST *handle);
// Fills the entries with the team's players in line-up order (read with
// the statistics slot of the visit); the number of entries.
int32_t TEAMLIST_fillPlayers(TEAMLIST *handle, int32_t teamId);
// The shared league id array (ended by 0), null before a widget is made.
const uint32_t *TEAMLIST_leagueIds();
