/*
 * Turns command lists into rows of leagues, teams, players or plain values and hands them on as
 * formatted lines for a screen. A slot holds up to LTPLIST_LISTS lists, and the state kept in its
 * list 0 picks the one in use. Running the commands fills a list's raw rows; processing resolves
 * these into output rows, sorts them, then reads records, formats and outputs row by row. A slot
 * can follow the row selected in another slot, so the followed slot has to be processed first.
 * Text line, format position and last read records sit once in ltplistModule, shared between
 * slots, so a later run overwrites them.
 */
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/ltplistline.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/lebytes.h"
#include "core/print.h"


LTPLISTMODULE ltplistModule;

namespace {

enum : int32_t {
    COMMANDS_MAX = 4096,  // a command list without its end stops here
};

LTPLISTMODULE &m = ltplistModule;

bool validSlot(int32_t slot) { return slot >= 0 && slot < LTPLIST_SLOTS; }
bool validList(int32_t list) { return list >= 0 && list < LTPLIST_LISTS; }

// Finds the list in use through the state in list 0, so list 0 must exist even while another list
// is shown. The result is null when the state names a list that was never created, and index may
// already be set by then.
LTPLISTDATA *active(int32_t slot, int32_t *index = nullptr) {
    if (!validSlot(slot) || !m.lists[slot][0]) return nullptr;
    const int32_t state = m.lists[slot][0]->state;
    if (!validList(state)) return nullptr;
    if (index) *index = state;
    return m.lists[slot][state];
}

// Takes the table entry by reference, because a null entry is what marks a list as absent and, for
// list 0, the whole slot as free.
void freeList(LTPLISTDATA *&l) {
    if (!l) return;
    FERES_purgememadr(l->raw);
    FERES_purgememadr(l->out);
    for (LTPLISTCUSTOM *&c : l->custom) {
        FERES_purgememadr(c);
        c = nullptr;
    }
    FERES_purgememadr(l);
    l = nullptr;
}

// ---- building the raw input list ----------------------------------------

void addRaw(LTPLISTDATA *l, uint32_t code, uint32_t value) {
    // Rows past LTPLIST_RAWMAX are dropped with an alert; the rows already stored stay valid.
    if (l->raw->count >= LTPLIST_RAWMAX) {
        PRINT_alert("LTPLIST: raw input list full, row (%u, %u) dropped\n", code, value);
        return;
    }
    l->raw->rows[l->raw->count++] = LTPLISTROW{code, value};
}

// Adds one raw row per id of a terminated list; stops when the raw list is
// full, which also bounds the read of a list without its terminator.
void addIdList(LTPLISTDATA *l, uint32_t code, const uint32_t *ids, uint32_t terminator) {
    if (!ids) return;
    for (; *ids != terminator; ++ids) {
        // Checked here as well as in addRaw, so that a long list gives one alert and not one per
        // id.
        if (l->raw->count >= LTPLIST_RAWMAX) {
            PRINT_alert("LTPLIST: raw input list full, id list cut\n");
            return;
        }
        // Ids in a player list may carry a team in the upper half, which is cut off here: 327780
        // (0x00050064) is stored as 100.
        addRaw(l, code, code == LTPCMD_PLAYERS ? (*ids & 0xFFFF) : *ids);
    }
}

// Carries out the immediate settings and stores the rest as raw rows for later resolving. Order
// matters, since a terminator applies only to the id lists after it. Flags are added to those
// already set, and settings such as the bind kind carry over from an earlier run.
void runCommands(LTPLISTDATA *l, const LTPLISTCMD *commands) {
    if (!commands) return;
    uint32_t terminator = 0;
    // Starts at 1, so entry 0 of the command list is never interpreted.
    for (int32_t i = 1; i < COMMANDS_MAX; ++i) {
        const uint32_t code = commands[i].code;
        const uintptr_t value = commands[i].value;
        // Plain numbers use the low 32 bits, while commands that carry a pointer must take the
        // full value, or the address would be cut on a 64-bit platform.
        const uint32_t word = static_cast<uint32_t>(value);
        switch (code) {
        case LTPCMD_FOLLOW:
        case LTPCMD_COMPETITION:
        case LTPCMD_MARK:
        case LTPCMD_LEAGUE:
        case LTPCMD_TEAM:
        case LTPCMD_PLAYER:
        case LTPCMD_VALUE: addRaw(l, code, word); break;
        case LTPCMD_LEAGUES:
        case LTPCMD_TEAMS:
        case LTPCMD_PLAYERS: addIdList(l, code, reinterpret_cast<const uint32_t *>(value), terminator); break;
        case LTPCMD_LEAGUESREF:
        case LTPCMD_TEAMSREF:
        case LTPCMD_PLAYERSREF: {
            // The value points to a variable that holds the list's address. It is read when the
            // commands run, so pointing the variable at another list takes effect at the next run.
            // The rows are stored under the code four lower.
            const auto *ref = reinterpret_cast<const uint32_t *const *>(value);
            if (ref) addIdList(l, code - 4, *ref, terminator);
            break;
        }
        case LTPCMD_FORMAT:
            if (l->formatCount < LTPLIST_FORMATMAX)
                l->formats[l->formatCount++] = word;
            else
                PRINT_alert("LTPLIST: more than %d format codes, code %u dropped\n", LTPLIST_FORMATMAX, word);
            break;
        case LTPCMD_VALUES: {
            const auto *v = reinterpret_cast<const uint16_t *>(value);
            int32_t n = 0;
            // A zero word ends the values, and a null pointer counts as an empty list.
            for (; v && v[n]; ++n) {
                if (n >= LTPLIST_VALUEMAX) {
                    PRINT_alert("LTPLIST: more than %d values, the rest dropped\n", LTPLIST_VALUEMAX);
                    break;
                }
                l->values[n] = v[n];
            }
            break;
        }
        case LTPCMD_OBJECT:
            // Accepted only while the bind kind is 1 to 4, so the bind command has to come before
            // the object command.
            if (l->bindKind >= 1 && l->bindKind <= 4) l->boundObject = word;
            break;
        case LTPCMD_BIND: l->bindKind = static_cast<int32_t>(word); break;
        case LTPCMD_FLAGS: l->flags |= word; break;
        case LTPCMD_TERMINATOR: terminator = word; break;
        case LTPCMD_END: return;
        default: break;
        }
    }
    PRINT_alert("LTPLIST: command list without an end\n");
}

// ---- resolving raw rows into output rows --------------------------------

bool trimmingSort(const LTPLISTDATA *l) {
    // Recognises these two charts by function address, so a wrapper that calls one of them gets no
    // trimming while rows are added.
    return l->sort == LTPLIST_sortPlayersByGoals || l->sort == LTPLIST_sortPlayersByCards;
}

// Carries the list together with its slot and index, because sort functions take the two numbers
// and look the list up again.
struct RESOLVE {
    int32_t slot, index;
    LTPLISTDATA *l;
};

// Appends one output row. This may reorder and shorten the rows added so far, so callers must not
// hold on to row positions while resolving.
void addOut(const RESOLVE &r, uint32_t type, uint32_t value) {
    LTPLISTOUT *out = r.l->out;
    // A chart keeps only its leading rows: sorting and trimming the rows so
    // far makes room without losing any row that could be among them.
    // The sort goes through the database's sort list, so it runs before
    // that list could overflow as well.
    if (trimmingSort(r.l)) {
        const int32_t room = DBLists[DB_SORTPLAYER].capacity;
        // The sort list's capacity counts only if it is above LTPLIST_CHARTROWS. A sort leaves up
        // to LTPLIST_CHARTROWS rows, so with a smaller limit the count could stay at the limit and
        // every further row would sort again.
        const int32_t limit = room > LTPLIST_CHARTROWS && room < LTPLIST_OUTMAX ? room : LTPLIST_OUTMAX;
        if (out->count >= limit) r.l->sort(r.slot, r.index);
    }
    if (out->count >= LTPLIST_OUTMAX) {
        // The flag is cleared at the start of processing, which gives one alert per run however
        // many rows are lost.
        if (!m.overflowReported) PRINT_alert("LTPLIST: more than %d output rows, the rest dropped\n", LTPLIST_OUTMAX);
        m.overflowReported = true;
        return;
    }
    out->rows[out->count++] = LTPLISTROW{type, value};
}

// Drops the player without a word when the list shows another kind, so a player command in a team
// list adds no row.
void resolvePlayer(const RESOLVE &r, uint32_t key) {
    if (r.l->kind == LTPKIND_PLAYER || r.l->kind == LTPKIND_STARTERS) addOut(r, LTPROW_PLAYER, key);
}

// A team list takes the id as it is, without reading the database. Player lists expand the team
// into its starters or its full squad, and a team that can't be read adds nothing.
void resolveTeam(const RESOLVE &r, uint32_t teamId) {
    if (r.l->kind == LTPKIND_TEAM) {
        addOut(r, LTPROW_TEAM, teamId);
        return;
    }
    // Static, so the record is shared between calls. That works because nothing called from here
    // comes back into this function before the loops are done.
    static VZDBTEAM team;
    if (!VZDB_readTeam(&team, teamId, 2)) return;
    // Player rows carry the team in the upper 16 bits and the player in the lower 16. Team 5 with
    // player 100 gives 0x00050064, which is 327780.
    const uint32_t high = (teamId & 0xFFFF) << 16;
    if (r.l->kind == LTPKIND_STARTERS) {
        for (const VZDBSLOT &s : team.manage.starters)
            if (s.playerId) resolvePlayer(r, high | s.playerId);
        return;
    }
    VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(&team.manage, entries, 0);
    // Keeps the loop inside entries, whatever count was returned.
    if (n > DBMANAGE_LISTMAX) n = DBMANAGE_LISTMAX;
    for (int32_t i = 0; i < n; ++i)
        if (entries[i].playerId) resolvePlayer(r, high | entries[i].playerId);
}

// Adds the league itself to a league list; for other kinds it walks the members, and resolveTeam
// decides what each of them adds.
void resolveLeague(const RESOLVE &r, uint32_t groupId) {
    VZDBGROUP group{};
    // A league the database does not hold has no name of its own to show:
    // its row would repeat whatever league was read before it.
    if (!VZDB_readGroup(&group, groupId)) return;
    if (r.l->kind == LTPKIND_LEAGUE) {
        addOut(r, LTPROW_GROUP, groupId);
        return;
    }
    const int32_t n = group.memberCount < DBGROUP_MEMBERS ? int32_t{group.memberCount} : int32_t{DBGROUP_MEMBERS};
    for (int32_t i = 0; i < n; ++i) resolveTeam(r, group.members[i]);
}

// The value is used only as the row of a competition list. For other kinds the teams come from the
// tournament module, whatever the value is.
void resolveCompetition(const RESOLVE &r, uint32_t value) {
    if (r.l->kind == LTPKIND_COMPETITION) {
        addOut(r, LTPROW_COMPETITION, value);
        return;
    }
    // Sized for the larger of the two team counts and zeroed, so entries that are not filled in
    // read as 0 and are skipped below.
    uint16_t teams[TOURN_TOTALTEAMS > TOURN_LEAGUETEAMS ? TOURN_TOTALTEAMS : TOURN_LEAGUETEAMS] = {};
    int32_t n = TOURN_getLeagueTeams(teams);
    if (n > static_cast<int32_t>(sizeof teams / sizeof teams[0])) n = sizeof teams / sizeof teams[0];
    for (int32_t i = 0; i < n; ++i)
        if (teams[i]) resolveTeam(r, teams[i]);
}

// Expands whatever is selected in the source slot at this moment. The selection is stored next to
// the slot number, and a source without an active list adds nothing and leaves both fields as they
// were.
void resolveFollow(const RESOLVE &r, int32_t source) {
    LTPLISTDATA *s = active(source);
    if (!s) return;
    const uint32_t selection = LTPLIST_getSelection(source);
    r.l->sourceSlot = source;
    r.l->sourceSelection = selection;
    switch (s->kind) {
    case 1:
    case LTPKIND_LEAGUE: resolveLeague(r, selection); break;
    case LTPKIND_TEAM: resolveTeam(r, selection); break;
    case LTPKIND_PLAYER:
    // Cuts the team half off the selected key, so 327780 is looked up as player 100.
    case LTPKIND_STARTERS: resolvePlayer(r, selection & 0xFFFF); break;
    default: break;
    }
}

void resolve(const RESOLVE &r, const LTPLISTROW &row) {
    switch (row.code) {
    case LTPCMD_FOLLOW: resolveFollow(r, static_cast<int32_t>(row.value)); break;
    case LTPCMD_COMPETITION: resolveCompetition(r, row.value); break;
    case LTPCMD_LEAGUE:
    case LTPCMD_LEAGUES:
    case LTPCMD_LEAGUESREF: resolveLeague(r, row.value); break;
    case LTPCMD_TEAM:
    case LTPCMD_TEAMS:
    case LTPCMD_TEAMSREF: resolveTeam(r, row.value); break;
    case LTPCMD_PLAYER:
    case LTPCMD_PLAYERS:
    case LTPCMD_PLAYERSREF: resolvePlayer(r, row.value); break;
    case LTPCMD_VALUE: addOut(r, LTPROW_VALUE, row.value); break;
    default: break;
    }
}

// ---- sorts ----------------------------------------------------------------

void sortByName(LTPLISTDATA *l, DBLIST *sortList, bool leaguesLast) {
    // These ids are held back from sorting and put at the end in this order. Rows 76, 10, 78, 5
    // come out as 10 and 5 in sorted order, then 76, 78.
    static const uint32_t lastLeagues[] = {76, 62, 78};
    bool present[3] = {};
    VZDB_clearListNodes(sortList);
    LTPLISTOUT *out = l->out;
    // Rows the database's sort list has no room for keep their order after
    // the sorted ones rather than being lost.
    static uint32_t unsorted[LTPLIST_OUTMAX];
    int32_t spill = 0;
    for (int32_t i = 0; i < out->count; ++i) {
        const uint32_t v = out->rows[i].value;
        bool last = false;
        // A flag per id, not a counter, so a held-back league that occurs twice comes out once and
        // the row count shrinks.
        for (int32_t k = 0; leaguesLast && k < 3; ++k)
            if (v == lastLeagues[k]) present[k] = last = true;
        if (!last && !VZDB_addToSortList(sortList, v)) unsorted[spill++] = v;
    }
    VZDB_sortList(sortList, 0, 0);
    int32_t n = 0;
    for (int32_t i = 0; i < sortList->count && n < out->count; ++i)
        out->rows[n++].value = LE_read32(sortList->data + 4 * i);
    for (int32_t i = 0; i < spill && n < out->count; ++i) out->rows[n++].value = unsorted[i];
    for (int32_t k = 0; k < 3 && n < out->count; ++k)
        if (present[k]) out->rows[n++].value = lastLeagues[k];
    out->count = n;
}

// Sorts the rows through the database's player sort list and keeps the first LTPLIST_CHARTROWS.
// The sort call is given no list, so the rows have to be in DB_SORTPLAYER before it and are read
// back from there.
void sortPlayers(LTPLISTDATA *l, int32_t key, int32_t statsSlot) {
    DBLIST *sortList = &DBLists[DB_SORTPLAYER];
    VZDB_clearListNodes(sortList);
    LTPLISTOUT *out = l->out;
    for (int32_t i = 0; i < out->count; ++i)
        if (!VZDB_addToSortList(sortList, out->rows[i].value)) break;
    VZDB_sortPlayerList(key, statsSlot);
    int32_t n = sortList->count < LTPLIST_CHARTROWS ? sortList->count : LTPLIST_CHARTROWS;
    for (int32_t i = 0; i < n; ++i) out->rows[i].value = LE_read32(sortList->data + 4 * i);
    out->count = n;
}

}  // namespace

int32_t LTPLIST_init() {
    m.active = 1;
    // Clears the pointers without freeing anything, so existing lists have to be purged before
    // this is called again.
    std::memset(m.lists, 0, sizeof m.lists);
    return 0;
}

int32_t LTPLIST_purge() {
    if (!m.active) return -1;
    for (int32_t s = 0; s < LTPLIST_SLOTS; ++s) LTPLIST_remove(s);
    m.active = 0;
    return 0;
}

int32_t LTPLIST_isActive() { return m.active; }

// Reserves a slot with one or more empty lists and returns its number, or -1 if the slot is
// invalid, taken, or memory runs out. LTPLIST_FIRSTFREE takes the lowest slot without a list 0. A
// count outside 1 to LTPLIST_LISTS is clamped with an alert: 0 makes one list.
int32_t LTPLIST_create(int32_t slot, int32_t kind, int32_t numLists) {
    if (slot == LTPLIST_FIRSTFREE) {
        slot = -1;
        for (int32_t s = 0; s < LTPLIST_SLOTS && slot < 0; ++s)
            if (!m.lists[s][0]) slot = s;
    }
    if (!validSlot(slot) || m.lists[slot][0]) return -1;
    if (numLists < 1 || numLists > LTPLIST_LISTS) {
        PRINT_alert("LTPLIST: %d lists asked for, %d made\n", static_cast<int>(numLists),
                    numLists < 1 ? 1 : LTPLIST_LISTS);
        numLists = numLists < 1 ? 1 : LTPLIST_LISTS;
    }
    for (int32_t i = 0; i < numLists; ++i) {
        if (m.lists[slot][i]) continue;
        auto *l = static_cast<LTPLISTDATA *>(FERES_reservememadr("LTPLIST", sizeof(LTPLISTDATA), 0));
        if (!l) return -1;
        l->raw = static_cast<LTPLISTRAW *>(FERES_reservememadr("LTPLIST R", sizeof(LTPLISTRAW), 0));
        l->out = static_cast<LTPLISTOUT *>(FERES_reservememadr("LTPLIST E", sizeof(LTPLISTOUT), 0));
        if (!l->raw || !l->out) {
            // Frees whichever of the two buffers was obtained. The list is not in the table yet,
            // so no entry is left pointing to it.
            freeList(l);
            return -1;
        }
        l->kind = kind;
        // -1 means that no slot is followed; 0 would name a real one.
        l->sourceSlot = -1;
        m.lists[slot][i] = l;
    }
    m.lists[slot][0]->state = 0;
    return slot;
}

int32_t LTPLIST_remove(int32_t slot) {
    if (!validSlot(slot)) return -1;
    for (LTPLISTDATA *&l : m.lists[slot]) freeList(l);
    return 0;
}

LTPLISTDATA *LTPLIST_get(int32_t slot, int32_t list) {
    return validSlot(slot) && validList(list) ? m.lists[slot][list] : nullptr;
}

int32_t LTPLIST_setCommandList(int32_t slot, int32_t list, const LTPLISTCMD *commands) {
    LTPLISTDATA *l = LTPLIST_get(slot, list);
    if (!l) return -1;
    // Only the pointer is kept, and LTPLIST_update runs it again later, so the commands must
    // outlive the list or be replaced first.
    l->commands = commands;
    l->raw->count = 0;
    l->out->count = 0;
    l->formatCount = 0;
    runCommands(l, commands);
    // Other lists only get their raw rows here; their output rows follow when LTPLIST_changeState
    // selects them.
    if (list == 0) LTPLIST_process(slot);
    return 0;
}

// Rebuilds the output rows of the active list from its raw rows and sends them out. The commands
// are not read again, so what they point to may have changed without showing up here. Returns -1
// if the slot has no active list.
int32_t LTPLIST_process(int32_t slot) {
    int32_t index = 0;
    LTPLISTDATA *l = active(slot, &index);
    if (!l) return -1;
    for (int32_t &c : l->customCursor) c = 0;
    l->out->count = 0;
    m.overflowReported = false;
    const RESOLVE r{slot, index, l};
    for (int32_t i = 0; i < l->raw->count && i < LTPLIST_RAWMAX; ++i) resolve(r, l->raw->rows[i]);
    // Sorting has to come before the output loop, because it may reorder rows and cut their
    // number.
    if (l->sort) l->sort(slot, index);
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (l->bindKind == 1 && screen) {
        // The bound object is emptied before new lines arrive, so old lines don't stay above them.
        FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_CLEAR, 0, 0);
        FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_SETINDEX, 0, 0);
    }
    m.formatPos = 0;
    m.line[0] = 0;
    for (int32_t row = 0; row < l->out->count; ++row) {
        // Must come before formatting, as it loads the row's records into the shared module.
        _LTPLIST_readRecords(l->out->rows[row]);
        bool skip = false;
        if (l->format) {
            // A nonzero result from the format function leaves this row out of the display, but it
            // stays in the output rows and still counts as an index there.
            skip = l->format(slot, index, row, m.line) != 0;
            // Ends the text by force, so a function that filled the whole buffer can't make later
            // reads run past it.
            m.line[LTPLIST_LINECHARS - 1] = 0;
        } else if (!_LTPLIST_formatLine(slot, index, l, row)) {
            break;
        }
        if (!skip) _LTPLIST_outputLine(slot, index, l, row);
        m.line[0] = 0;
    }
    m.line[0] = 0;
    return 0;
}

// Brings the active list up to date with as little work as its raw rows allow. Codes 1 to 3 depend
// on outside state and need only resolving again, while codes 4 to 15 make it run the commands
// again.
int32_t LTPLIST_update(int32_t slot) {
    int32_t index = 0;
    LTPLISTDATA *l = active(slot, &index);
    if (!l) return -1;
    bool reresolve = l->stateSwitch && l->stateSwitch(slot, index) == 1;
    bool rebuild = false;
    for (int32_t i = 0; i < l->raw->count; ++i) {
        const uint32_t code = l->raw->rows[i].code;
        if (code >= 1 && code <= 3) reresolve = true;
        if (code >= 4 && code <= 15) rebuild = true;
    }
    // Running the commands wins when both flags are set: raw rows with codes 2 and 9 take this
    // branch. An empty raw list also lands here, since there is nothing to resolve again.
    if (rebuild || l->raw->count == 0) {
        l->raw->count = 0;
        LTPLIST_setCommandList(slot, index, l->commands);
    } else if (reresolve) {
        LTPLIST_process(slot);
    }
    return 0;
}

void LTPLIST_changeState(int32_t slot, int32_t list) {
    // Checked before the state changes, so the state never gets set here to a list that doesn't
    // exist.
    if (!LTPLIST_get(slot, list)) return;
    m.lists[slot][0]->state = list;
    LTPLIST_process(slot);
}

int32_t LTPLIST_getState(int32_t slot) {
    return validSlot(slot) && m.lists[slot][0] ? m.lists[slot][0]->state : 0;
}

// Returns the value of the selected row, or 0 if there is none, in which case rowType is left
// untouched. With bind kind 1 the screen object supplies the row; kinds 2 to 4 have no selection;
// otherwise the first row counts as selected.
uint32_t LTPLIST_getSelection(int32_t slot, uint32_t *rowType) {
    LTPLISTDATA *l = active(slot);
    if (!l || (l->bindKind >= 2 && l->bindKind <= 4) || l->out->count <= 0) return 0;
    int32_t row = 0;
    if (l->bindKind == 1) {
        FESCREENREC *screen = FESCREEN_getActiveScreen();
        row = screen ? FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_GETINDEX, 0, 0) : 0;
        // The object's index may not fit the current rows, for example after the list became
        // shorter, so it is checked before use.
        if (row < 0 || row >= l->out->count) return 0;
    }
    if (rowType) *rowType = l->out->rows[row].code;
    return l->out->rows[row].value;
}

int32_t LTPLIST_getSelectionIdx(int32_t slot) {
    LTPLISTDATA *l = active(slot);
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!l || l->bindKind != 1 || !screen) return 0;
    return FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_GETINDEX, 0, 0);
}

int32_t LTPLIST_setSelection(int32_t slot, uint32_t value) {
    // Refreshes the rows first, so the value is searched in current data. The active list is
    // fetched again afterwards because the update may run a state switch function.
    if (LTPLIST_update(slot) < 0) return -1;
    LTPLISTDATA *l = active(slot);
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!l || l->bindKind != 1 || !screen) return 0;
    // Goes on after a match, so the last duplicate wins: for value 7 in rows 7, 9, 7 index 0 is
    // sent first, then 2. A value that isn't found changes nothing and still returns 0.
    for (int32_t i = 0; i < l->out->count; ++i)
        if (l->out->rows[i].value == value) {
            FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_SHOWINDEX, 0, static_cast<uint32_t>(i));
            FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_SETINDEX, 0, static_cast<uint32_t>(i));
        }
    return 0;
}

void LTPLIST_setSelectionIdx(int32_t slot, int32_t index) {
    LTPLISTDATA *l = active(slot);
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    if (!l || !screen) return;
    FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_SHOWINDEX, 0, static_cast<uint32_t>(index));
    FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_SETINDEX, 0, static_cast<uint32_t>(index));
}

// Loads the row's records into the shared module and returns the row's type, or -1 for a row
// outside the list. The typed getters below copy from there, so a later read or processing run
// doesn't change what they returned.
int32_t LTPLIST_getNodeData(int32_t slot, int32_t row) {
    LTPLISTDATA *l = active(slot);
    if (!l || row < 0 || row >= l->out->count) return -1;
    _LTPLIST_readRecords(l->out->rows[row]);
    return static_cast<int32_t>(l->out->rows[row].code);
}

int32_t LTPLIST_getNodeDataGroup(int32_t slot, int32_t row, VZDBGROUP *out) {
    const int32_t type = LTPLIST_getNodeData(slot, row);
    // The copy is made for any valid row, whatever its type, so the caller should check the
    // returned type before using the record.
    if (type >= 0 && out) *out = m.group;
    return type;
}

int32_t LTPLIST_getNodeDataTeam(int32_t slot, int32_t row, VZDBTEAM *out) {
    const int32_t type = LTPLIST_getNodeData(slot, row);
    if (type >= 0 && out) *out = m.team;
    return type;
}

int32_t LTPLIST_getNodeDataPlayer(int32_t slot, int32_t row, VZDBPLAYER *out) {
    const int32_t type = LTPLIST_getNodeData(slot, row);
    if (type >= 0 && out) *out = m.player;
    return type;
}

void LTPLIST_getNodeDataPlayerStat() {}

int32_t LTPLIST_getListLen(int32_t slot, int32_t list) {
    LTPLISTDATA *l = LTPLIST_get(slot, list);
    return l ? l->out->count : 0;
}

// Looks at the first raw row only, so for mixed commands it tells the type of the first one; 0
// means no raw rows.
int32_t LTPLIST_getInputDataType(int32_t slot) {
    LTPLISTDATA *l = active(slot);
    return l && l->raw->count > 0 ? static_cast<int32_t>(l->raw->rows[0].code) : 0;
}

// This and the three setters below only store the function. Rows already built stay as they are
// until the list is next processed or updated.
void LTPLIST_setListSortFunction(int32_t slot, int32_t list, LTPLISTSORTFN fn) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) l->sort = fn;
}
void LTPLIST_setFormatFunction(int32_t slot, int32_t list, LTPLISTFORMATFN fn) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) l->format = fn;
}
void LTPLIST_setOutputFunction(int32_t slot, int32_t list, LTPLISTOUTPUTFN fn) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) l->output = fn;
}
void LTPLIST_setStateSwitchFunction(int32_t slot, int32_t list, LTPLISTSTATEFN fn) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) l->stateSwitch = fn;
}

// Counts the entries before the terminator: 4, 8, 0 with terminator 0 gives 2. The result is one
// shared record that the next call overwrites, and it points to the caller's array, which has to
// stay alive.
LTPLISTRAWDATA *LTPLIST_makeDataList(const uint32_t *array, uint32_t terminator) {
    int32_t n = 0;
    while (array && array[n] != terminator) ++n;
    m.rawData = LTPLISTRAWDATA{n, terminator, array};
    return &m.rawData;
}

// Copies the values into a block owned by the list and returns the new number of custom lists. On
// failure the number stays unchanged, so callers can tell by comparing; a missing list gives 0.
int32_t LTPLIST_addCustomDataList(int32_t slot, int32_t list, uint32_t kind, const uintptr_t *values,
                                  uintptr_t terminator) {
    LTPLISTDATA *l = LTPLIST_get(slot, list);
    if (!l) return 0;
    if (l->customCount >= LTPLIST_CUSTOMMAX) {
        PRINT_alert("LTPLIST: more than %d custom data lists\n", LTPLIST_CUSTOMMAX);
        return l->customCount;
    }
    int32_t n = 0;
    while (values && values[n] != terminator) ++n;
    // The struct already contains the first row, so three values add room for two more, and an
    // empty list adds none.
    const int32_t size = static_cast<int32_t>(sizeof(LTPLISTCUSTOM) + sizeof(LTPLISTCUSTOMROW) * (n > 0 ? n - 1 : 0));
    auto *c = static_cast<LTPLISTCUSTOM *>(FERES_reservememadr("LTPLIST CUSTOM", size, 0));
    if (!c) return l->customCount;
    c->count = n;
    for (int32_t i = 0; i < n; ++i) c->rows[i] = LTPLISTCUSTOMROW{kind, values[i]};
    l->custom[l->customCount] = c;
    l->customCursor[l->customCount] = 0;
    return ++l->customCount;
}

void LTPLIST_sortLeaguesByName(int32_t slot, int32_t list) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) sortByName(l, &DBLists[DB_SORTGROUP], true);
}
void LTPLIST_sortTeamsByName(int32_t slot, int32_t list) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) sortByName(l, &DBLists[DB_SORTTEAM], false);
}
void LTPLIST_sortPlayersByGoals(int32_t slot, int32_t list) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) sortPlayers(l, 2, DBSTATS_TOTALS);
}
void LTPLIST_sortPlayersByCards(int32_t slot, int32_t list) {
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) sortPlayers(l, 3, DBSTATS_TOTALS);
}
void LTPLIST_sortPlayersByStatistic(int32_t slot, int32_t list, int32_t key, int32_t statsSlot) {
    // A statistics slot outside 0 to DBSTATS_TOTALS falls back to the totals instead of being
    // refused.
    if (statsSlot < 0 || statsSlot > DBSTATS_TOTALS) statsSlot = DBSTATS_TOTALS;
    if (LTPLISTDATA *l = LTPLIST_get(slot, list)) sortPlayers(l, key, statsSlot);
}
