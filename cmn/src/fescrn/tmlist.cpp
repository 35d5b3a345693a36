/*
 * Builds the rows behind the league, team and player lists and reads back what is highlighted in
 * them. TEAMLIST_init reserves a widget, fills the shared league id array by the filter and
 * prepares the list provider's slots. TEAMLIST_setPlayerListNames and
 * TEAMLIST_setPlayerListNamesID then bind the player slot, after TEAMLIST_fillPlayers has read
 * team, line-up and statistics into the widget's entries and copied their ids into gPlayerIDs. The
 * id arrays and command lists are file-wide, so the widget filled last decides which ids the
 * player commands point at. TEAMLIST_purge ends a widget.
 */
#include "cmn/src/fescrn/tmlist.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/print.h"

namespace {

enum : int32_t {
    READ_APPLYSUBS = 2,
    LIST_INDEX = 1012,
    LIST_TOPROW = 1024,
    LIST_SETTOPROW = 1051,
    TEAM_SHOW = 601,
    LEAGUE_LAST = 78,
    LONGTERM_KIND = 28,
};

// Filter 0 sends these through the database's sort list, while filter 1 takes fixedLeagues in its
// written order. LEAGUES_MAX follows the size of this set alone, so fixedLeagues must never
// outgrow it.
const uint32_t sortedLeagues[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 332, 76};
const uint32_t fixedLeagues[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76};
// The 17 sorted ids and the appended 78 make 18; the array itself is reserved with one more place
// for the closing 0.
constexpr int32_t LEAGUES_MAX = sizeof sortedLeagues / sizeof sortedLeagues[0] + 1;  // with 78

uint32_t *gLeagueIDs;
int32_t gLeagueRoom;
// One place more than a widget has entries, so that a full list of 40 players still ends in 0.
uint32_t gPlayerIDs[TEAMLIST_MAXPLAYERS + 1];

// buildLeagues writes the array's address into entry 1 and TEAMLIST_init the list object's id into
// entry 3, so these two must keep their positions. In the team and player commands below, entry 3
// is filled in the same way.
LTPLISTCMD gLeagueCommands[] = {{0, 0},         {LTPCMD_LEAGUES, 0}, {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, 0},
                                {LTPCMD_FORMAT, 1}, {LTPCMD_FORMAT, LTPFMT_RESTART}, {LTPCMD_END, 0}};
LTPLISTCMD gTeamCommands[] = {{0, 0},         {LTPCMD_FOLLOW, 0}, {LTPCMD_BIND, 1}, {LTPCMD_OBJECT, 0},
                              {LTPCMD_FORMAT, 5}, {LTPCMD_FORMAT, LTPFMT_RESTART}, {LTPCMD_END, 0}};
LTPLISTCMD gPlayerCommands[] = {{0, 0},
                                {LTPCMD_PLAYERS, reinterpret_cast<uintptr_t>(gPlayerIDs)},
                                {LTPCMD_BIND, 1},
                                {LTPCMD_OBJECT, 0},
                                {LTPCMD_FORMAT, 9},
                                {LTPCMD_FORMAT, LTPFMT_RESTART},
                                {LTPCMD_END, 0}};

// An id of 0 stands for a list the page does not have and gives null without a search.
FEOBJECT *findObject(FESCREENREC *screen, FEOBJID id) { return screen && id ? FEOBJ_findObj(screen, id) : nullptr; }

void freeLeagues() {
    if (gLeagueIDs) FERES_purgememadr(gLeagueIDs);
    gLeagueIDs = nullptr;
    gLeagueRoom = 0;
}

// The league ids by the filter into the shared array, ended by 0.  The
// array holds the largest set the filters give.
void buildLeagues(const TEAMLIST &w) {
    // The array is shared, so the one an earlier widget left is released before a new one is
    // reserved.
    freeLeagues();
    gLeagueIDs = static_cast<uint32_t *>(FERES_reservememadr("TMLIST", (LEAGUES_MAX + 1) * 4, 0));
    if (!gLeagueIDs) return;
    gLeagueRoom = LEAGUES_MAX + 1;
    int32_t n = 0;
    if (w.singleTeam) {
        gLeagueIDs[n++] = static_cast<uint32_t>(w.leagueId);
    } else if (w.filter == 0) {
        DBLIST *sort = &DBLists[DB_SORTGROUP];
        // The sort list is shared by the database's users; records left in it would be sorted in
        // among the leagues.
        VZDB_clearListNodes(sort);
        for (uint32_t id : sortedLeagues) VZDB_addToSortList(sort, id);
        VZDB_sortList(sort, 0, 0);
        // Stopping at 17 sorted ids puts the 78 at index 17 at the latest and the closing 0 at
        // index 18, the last of the 19 places.
        for (int32_t i = 0; i < sort->count && n < LEAGUES_MAX - 1; ++i) {
            uint32_t id = 0;
            // The id is the first four bytes of a sort record; copying it makes no demand on the
            // record's alignment.
            std::memcpy(&id, sort->data + static_cast<size_t>(i) * static_cast<size_t>(sort->recordSize), 4);
            gLeagueIDs[n++] = id;
        }
        gLeagueIDs[n++] = LEAGUE_LAST;
    } else if (w.filter == 1) {
        for (uint32_t id : fixedLeagues) gLeagueIDs[n++] = id;
    } else if (w.filter == 2) {
        gLeagueIDs[n++] = static_cast<uint32_t>(getLeagueIdFromGameMode(TOURN_getGameMode()));
    }
    gLeagueIDs[n] = 0;
    // The command holds the array's address, so it has to be set again after each new reservation
    // and before the command list is handed to the provider.
    gLeagueCommands[1].value = reinterpret_cast<uintptr_t>(gLeagueIDs);
}

// Appends one player and turns his statistics into status bits. Once 40 entries are taken, further
// players are dropped without a report.
void addEntry(TEAMLIST &w, const VZDBLISTENTRY &e, int32_t group, const VZDBPLAYERSTATS &stats) {
    if (w.numPlayers >= TEAMLIST_MAXPLAYERS) return;
    TEAMLISTPLAYER &p = w.players[w.numPlayers++];
    p = TEAMLISTPLAYER{};
    VZDB_readPlayer(&p.player, e.playerId);
    // The injury count sits in bits 13 to 20 and the kind in bits 8 to 12. A word of 23552 gives a
    // count of 2 and a kind of 28, which sets both the injured and the long-term bit; with a count
    // of 0 the kind is ignored.
    const uint32_t injuries = stats.word >> 13 & 0xFF, kind = stats.word >> 8 & 0x1F;
    if (injuries) p.status |= TLSTATUS_INJURED;
    if (injuries && kind >= LONGTERM_KIND) p.status |= TLSTATUS_LONGTERM;
    // A red card is enough by itself, while a recorded suspension counts only together with
    // sentOff.
    if (stats.red || (stats.suspension && stats.sentOff)) p.status |= TLSTATUS_SUSPENDED;
    if (stats.current) p.status |= TLSTATUS_UNAVAILABLE;
    p.yellow = stats.yellow & 1;
    p.red = stats.red ? 1 : 0;
    p.group = group;
    // Everyone on the bench has the same slot code, which says nothing of where he plays, so
    // players other than starters show their preferred position.
    p.position = group == TLGROUP_STARTER ? e.position : p.player.position;
}

// The highlighted team, read through the widget's own team list.  The list
// provider finds its bound object by id on the screen, which a page being
// removed no longer answers: its row was then taken as 0 (the first team,
// the edited one), so that the transfer pages forgot the club chosen.
uint32_t teamListSelection(const TEAMLIST &w) {
    const LTPLISTDATA *l = LTPLIST_get(1, LTPLIST_getState(1));
    // The provider's own selection serves when there is no team list object, when its slot has no
    // rows yet or when it is bound in another way.
    if (!w.teamList || !l || !l->out || l->out->count <= 0 || l->bindKind != 1) return LTPLIST_getSelection(1);
    const int32_t row = FEOBJ_sendMessage(w.teamList, LIST_INDEX, 0, 0);
    // The row indexes the provider's output, which can be shorter than the list's idea of it; a
    // row outside gives team 0.
    return row >= 0 && row < l->out->count ? l->out->rows[row].value : 0;
}

// Inside a match a single-team widget shows the running match's cards and
// injuries: the statistics records then hold the match in progress, whose
// availability mark every player of the side carries.
void matchMarks(TEAMLISTPLAYER &p, int32_t teamId) {
    for (int32_t side = 0; side < 2; ++side) {
        const FETEAMINFO &info = FEteaminfo[side];
        if (!info.team || info.team->teamId != teamId) continue;
        // The slot index found in FEteaminfo also picks the player's record in AIstats, so the
        // search stays inside the bounds of both arrays.
        for (int32_t k = 0; k < FETEAMINFO_SLOTS && k < STATS_PLAYERS; ++k) {
            if (info.playerId[k] != static_cast<int32_t>(p.player.playerId)) continue;
            const TMKICKSTATE s = TMKICK_stateFromMatch(AIstats.team[side].players[k].flags);
            // The status is replaced as a whole, so the unavailable bit set from the statistics
            // record does not survive here.
            p.status = (s.injured ? TLSTATUS_INJURED : 0u) | (s.longTerm ? TLSTATUS_LONGTERM : 0u) |
                       (s.sentOff ? TLSTATUS_SUSPENDED : 0u);
            p.yellow = s.booked ? 1 : 0;
            p.red = s.sentOff ? 1 : 0;
            return;
        }
    }
    // He was found on neither side, so the marks taken from the statistics record are cleared
    // rather than shown as this match's.
    p.status = 0;
    p.yellow = p.red = 0;
}

}  // namespace

const uint32_t *TEAMLIST_leagueIds() { return gLeagueIDs; }

// Rebuilds the entries from the database in three groups and returns how many there are. The order
// matters to the pages: the starting line-up page treats rows 0 to 10 as the starters.
int32_t TEAMLIST_fillPlayers(TEAMLIST *handle, int32_t teamId) {
    if (!handle) return 0;
    static VZDBTEAM team;
    team = VZDBTEAM{};
    handle->numPlayers = 0;
    // Entries and id array are emptied before the first read that can fail, so a team that cannot
    // be read leaves an empty list instead of the previous team's players.
    gPlayerIDs[0] = 0;
    if (!VZDB_readTeam(&team, static_cast<uint32_t>(teamId), READ_APPLYSUBS)) return 0;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX] = {};
    int32_t count = VZDB_getListOfTeamPlayers(&team.manage, list, 0);
    if (count < 0) count = 0;
    if (count > DBMANAGE_LISTMAX) count = DBMANAGE_LISTMAX;
    const int32_t slot = TMMENU_getCompetition();
    VZDBPLAYERSTATS stats[DBMANAGE_LISTMAX];
    // The statistics are read once into an array parallel to the line-up, because the loops below
    // walk the players several times.
    for (int32_t i = 0; i < count; ++i) {
        stats[i] = VZDBPLAYERSTATS{};
        VZDB_readPlayerStats(&stats[i], static_cast<uint32_t>(teamId), list[i].playerId, slot);
    }
    for (int32_t i = 0; i < count; ++i)
        if (list[i].position < DBMANAGE_BENCH) addEntry(*handle, list[i], TLGROUP_STARTER, stats[i]);
    for (int32_t i = 0; i < count; ++i)
        if (list[i].position == DBMANAGE_BENCH) addEntry(*handle, list[i], TLGROUP_SUBSTITUTE, stats[i]);
    // The reserves go in by card: none first, then yellow, then red. Reserves A with a red, B with
    // none and C with a yellow come out as B, C, A; one with both cards counts as red and appears
    // once.
    for (int32_t pass = 0; pass < 3; ++pass)
        for (int32_t i = 0; i < count; ++i) {
            if (list[i].position < DBMANAGE_RESERVE) continue;
            const VZDBPLAYERSTATS &s = stats[i];
            const int32_t which = s.red ? 2 : s.yellow ? 1 : 0;
            if (which == pass) addEntry(*handle, list[i], TLGROUP_RESERVE, s);
        }
    // This comes after the grouping, so the reserves stay ordered by the statistics records even
    // where the match's cards replace what is shown.
    if (handle->singleTeam && FEENGINE_isIngame())
        for (int32_t i = 0; i < handle->numPlayers; ++i) matchMarks(handle->players[i], teamId);
    for (int32_t i = 0; i < handle->numPlayers; ++i) gPlayerIDs[i] = handle->players[i].player.playerId;
    // numPlayers is at most 40, the index of the extra last place.
    gPlayerIDs[handle->numPlayers] = 0;
    return handle->numPlayers;
}

TEAMLIST *TEAMLIST_init(FESCREENREC *screen, FEOBJID leagueListId, FEOBJID teamListId, FEOBJID playerListId,
                        int32_t leagueId, int32_t teamId, int32_t filter, int32_t singleTeam, float width,
                        LTPLISTFORMATFN format) {
    auto *w = static_cast<TEAMLIST *>(FERES_reservememadr("TMLIST", sizeof(TEAMLIST), 0));
    if (!w) return nullptr;
    // Zeroing gives the widget no entries until TEAMLIST_fillPlayers runs.
    std::memset(w, 0, sizeof *w);
    w->filter = filter;
    w->singleTeam = singleTeam;
    w->leagueId = leagueId;
    w->teamId = teamId;
    w->leagueListId = leagueListId;
    w->teamListId = teamListId;
    w->playerListId = playerListId;
    w->leagueList = findObject(screen, leagueListId);
    w->teamList = findObject(screen, teamListId);
    w->playerList = findObject(screen, playerListId);
    // A width of -1 asks for the team list object's own width; without such an object the -1 is
    // kept.
    w->width = width == -1.0f && w->teamList ? w->teamList->width : width;
    buildLeagues(*w);
    gLeagueCommands[3].value = leagueListId;
    gTeamCommands[3].value = teamListId;
    gPlayerCommands[3].value = playerListId;
    // A single-team widget has no leagues or teams to choose from, so slots 0 and 1 are left
    // alone. For the others the command lists come first and the remembered league and team are
    // selected afterwards; an id of 0 selects nothing.
    if (!singleTeam) {
        LTPLIST_create(0, LTPKIND_LEAGUE, 1);
        LTPLIST_setCommandList(0, 0, gLeagueCommands);
        LTPLIST_create(1, LTPKIND_TEAM, 1);
        LTPLIST_setListSortFunction(1, 0, LTPLIST_sortTeamsByName);
        LTPLIST_setCommandList(1, 0, gTeamCommands);
        if (leagueId) LTPLIST_setSelection(0, static_cast<uint32_t>(leagueId));
        if (teamId) LTPLIST_setSelection(1, static_cast<uint32_t>(teamId));
    }
    // The player slot is only created here; it gets its commands when the names are set, after
    // gPlayerIDs has been filled.
    LTPLIST_create(2, LTPKIND_PLAYER, 1);
    LTPLIST_setFormatFunction(2, 0, format);
    return w;
}

void TEAMLIST_purge(TEAMLIST *handle) {
    // Returning first on null also keeps the shared league array, so ending a visit that never
    // made a widget does not touch it.
    if (!handle) return;
    freeLeagues();
    FERES_purgememadr(handle);
}

int32_t TEAMLIST_getFilterType(const TEAMLIST *handle) { return handle ? handle->filter : 0; }

// Either output may be null. A null handle leaves both outputs as they were, so callers preset
// them.
void TEAMLIST_getSelectedID(const TEAMLIST *handle, int32_t *outLeague, int32_t *outTeam) {
    if (!handle) return;
    if (outLeague) {
        if (handle->singleTeam) {
            const int32_t index = handle->teamList ? FEOBJ_sendMessage(handle->teamList, LIST_INDEX, 0, 0) : 0;
            *outLeague = FEDB_getSelectedLeague(index);
        } else {
            // The list shows only the leagues the database holds (the list
            // provider skips the others), so its row is the row-th of those
            // in the league id array, not the row-th entry: read by entry, a
            // transfer page's remembered league became another one.
            const int32_t index = handle->leagueList ? FEOBJ_sendMessage(handle->leagueList, LIST_INDEX, 0, 0) : -1;
            *outLeague = 0;
            int32_t shown = 0, count = 0;
            for (; gLeagueIDs && count < gLeagueRoom && gLeagueIDs[count]; ++count) {
                VZDBGROUP group{};
                if (!VZDB_readGroup(&group, gLeagueIDs[count])) continue;
                // Only leagues that can be read count as rows. With ids 80, 4, 7 and no record for
                // 4, row 1 is league 7: 80 takes row 0, 4 is passed over and 7 matches. A row of
                // -1 matches none and ends in the alert with league 0.
                if (shown++ == index) {
                    *outLeague = static_cast<int32_t>(gLeagueIDs[count]);
                    break;
                }
            }
            if (!*outLeague)
                PRINT_alert("TEAMLIST_getSelectedID: list index %d outside %d leagues\n", static_cast<int>(index),
                            static_cast<int>(shown));
        }
    }
    if (outTeam) {
        // A single-team widget follows the team of the visit. Otherwise the team list decides, but
        // only when the widget was made with a league; without one the team given to TEAMLIST_init
        // is returned.
        if (handle->singleTeam) *outTeam = TMMENU_getSelectedTeam();
        else if (handle->leagueId) *outTeam = static_cast<int32_t>(teamListSelection(*handle));
        else *outTeam = handle->teamId;
    }
}

TEAMLISTPLAYER *TEAMLIST_getPlayer(TEAMLIST *handle, int32_t index) {
    // The bound is the room for entries, not numPlayers, so an index past the last player yields
    // an unused entry; callers compare with TEAMLIST_getNumPlayers themselves.
    if (!handle || index < 0 || index >= TEAMLIST_MAXPLAYERS) return nullptr;
    return &handle->players[index];
}

int32_t TEAMLIST_getNumPlayers(const TEAMLIST *handle) { return handle ? handle->numPlayers : 0; }

void TEAMLIST_setPlayerListNames(TEAMLIST *handle) {
    if (!handle) return;
    int32_t team = 0;
    TEAMLIST_getSelectedID(handle, nullptr, &team);
    TEAMLIST_fillPlayers(handle, team);
    const LTPLISTDATA *data = LTPLIST_get(2, 0);
    // A position is worth keeping only if slot 2 already runs the player commands. It has to be
    // read now, before the command list is set again.
    const bool keep = data && data->commands == gPlayerCommands;
    int32_t selection = 0, top = 0;
    if (keep) {
        selection = LTPLIST_getSelectionIdx(2);
        if (handle->playerList) top = FEOBJ_sendMessage(handle->playerList, LIST_TOPROW, 0, 0);
    }
    LTPLIST_setCommandList(2, 0, gPlayerCommands);
    if (keep) {
        if (handle->playerList) FEOBJ_sendMessage(handle->playerList, LIST_SETTOPROW, static_cast<uint32_t>(top), 0);
        LTPLIST_setSelectionIdx(2, selection);
    }
}

// Takes the team from the caller instead of the highlight and restores neither selection nor
// scroll position.
void TEAMLIST_setPlayerListNamesID(TEAMLIST *handle, int32_t teamId) {
    if (!handle) return;
    TEAMLIST_fillPlayers(handle, teamId);
    LTPLIST_setCommandList(2, 0, gPlayerCommands);
}

void TEAMLIST_enterScreen(FESCREENREC *screen, TEAMLIST *handle) {
    if (!handle) return;
    // Object pointers belong to one screen, so a widget that outlives a page looks its lists up
    // again by id.
    handle->leagueList = findObject(screen, handle->leagueListId);
    handle->teamList = findObject(screen, handle->teamListId);
    handle->playerList = findObject(screen, handle->playerListId);
    if (!FEENGINE_isIngame()) return;
    // The address of this record is passed to the team object, so it is static and stays valid
    // after the return.
    static VZDBTEAM team;
    team = VZDBTEAM{};
    if (FEOBJECT *o = findObject(screen, FE_ID("TEEM"));
        o && VZDB_readTeam(&team, static_cast<uint32_t>(TMMENU_getSelectedTeam()), READ_APPLYSUBS))
        FEOBJ_sendMessage(o, TEAM_SHOW, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&team)), 0);
}

// With the id gone, a later TEAMLIST_enterScreen finds no player list, and setting the names then
// skips the scroll position.
void TEAMLIST_leaveScreen(TEAMLIST *handle) {
    if (handle) handle->playerListId = 0;
}
