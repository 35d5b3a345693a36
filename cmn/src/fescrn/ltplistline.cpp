/*
 * Turns one output row of a list into text and hands it on. The row's records are first read into
 * the buffers of ltplistModule; the list's format codes then append pieces of them to the one
 * shared line, and a code can also read a further row or send the line off in mid-pass. A sent
 * line goes to the list's output function and then to its bound list object. Line, records and
 * format position are shared by the slots, so one line has to be completed before another is
 * begun.
 */
#include "cmn/src/fescrn/ltplistline.h"

#include <cstdarg>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/fewidgetview.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "core/ustr.h"

namespace {

enum { PACKAGE_TEAM = 1998 };

LTPLISTMODULE &m = ltplistModule;

const uint16_t fmtInt[] = {'%', 'i', 0};
const uint16_t fmtChar[] = {'%', 'c', 0};
const uint16_t fmtText[] = {'%', 's', 0};

}  // namespace

void _LTPLIST_readRecords(const LTPLISTROW &row) {
    switch (row.code) {
    case 0:
    case LTPROW_GROUP: {
        // The read goes into a copy that is stored back on success, so a failed read cannot leave
        // the current record half overwritten.
        VZDBGROUP g = m.group;
        if (VZDB_readGroup(&g, row.value)) m.group = g;
        break;
    }
    case LTPROW_TEAM: {
        static VZDBTEAM t;
        t = m.team;
        if (VZDB_readTeam(&t, row.value, 2)) m.team = t;
        break;
    }
    case LTPROW_PLAYER: {
        VZDBPLAYER p = m.player;
        // A player row packs two ids: 0x00050123 is player 0x123 of team 5. The player read takes
        // the low half, the statistics need both.
        if (VZDB_readPlayer(&p, row.value & 0xFFFF)) m.player = p;
        // Totals go to m.stats[0], slots 0 to 3 to m.stats[1] to [4]. Format codes 30 to 53 index
        // m.stats by this order, so the two must change together.
        static const int32_t slots[LTPLIST_STATSRECORDS] = {DBSTATS_TOTALS, 0, 1, 2, 3};
        // A player without a statistics record has none: the record read
        // gives zeros then, rather than the previous row's figures.
        for (int32_t i = 0; i < LTPLIST_STATSRECORDS; ++i)
            VZDB_readPlayerStats(&m.stats[i], row.value >> 16, row.value & 0xFFFF, slots[i]);
        break;
    }
    default: break;
    }
}

namespace {

// On a player row, the player's team is read when it is not the current one.
void teamOfRow(const LTPLISTROW &row) {
    // _LTPLIST_readRecords does not load the team of a player row, so codes that use m.team call
    // this first. Once the team is current, later codes of the row cost no further read.
    if (row.code != LTPROW_PLAYER) return;
    const uint32_t teamId = row.value >> 16;
    if (teamId == 0 || teamId == m.team.teamId) return;
    static VZDBTEAM t;
    t = m.team;
    if (VZDB_readTeam(&t, teamId, 2)) m.team = t;
}

// Finds the end of the line by its terminator, so setting m.line[0] to 0 is enough to start over.
// A full line takes nothing more.
void append(const uint16_t *format, ...) {
    const int32_t used = USTR_length(m.line);
    if (used >= LTPLIST_LINECHARS - 1) return;
    va_list args;
    va_start(args, format);
    USTR_vsnprintf(m.line + used, LTPLIST_LINECHARS - used, format, args);
    va_end(args);
}

// The text passes through "%s", so a percent sign inside a name is printed and not read as a
// format.
void appendText(const uint16_t *text) {
    if (text) append(fmtText, text);
}

// Never answers a user team in this build; a nonzero answer leaves the
// team's name out of the line.
int32_t _hiliteUserTeam() { return 0; }

// Measures the long name in the column's own font and puts the previous font back. The long name
// must be narrower than the column: at a column width of 120, a name of 119 fits and one of 120
// gives the medium name. An unbound list or an unknown column also gives the medium name.
const uint16_t *fittingTeamName(const LTPLISTDATA *l, int32_t column) {
    FEOBJECT *o = l->bindKind == 1 ? FESCREEN_getActiveScreen()
                                         ? FEOBJ_findObj(FESCREEN_getActiveScreen(), l->boundObject)
                                         : nullptr
                                   : nullptr;
    const FELISTVIEW *list = FEVIEW_get<FELISTVIEW>(o, FEOBJTYPE_LIST);
    if (!list) return m.team.mediumName;
    const int32_t columns = list->columnCount < FEOLIST_COLUMNS ? list->columnCount : static_cast<int32_t>(FEOLIST_COLUMNS);
    if (column < 0 || column >= columns) return m.team.mediumName;
    const int32_t previous = FER_getFont();
    FER_setFont(FEOLIST_getColumnFontID(list, column));
    float width = 0;
    FER_getTextRect(m.team.longName, nullptr, nullptr, &width, nullptr);
    FER_setFont(previous);
    return width < list->columns[column].width ? m.team.longName : m.team.mediumName;
}

// Reading leaves the cursor where it is, so the same code twice prints the same value. A cursor
// past the last row adds nothing.
void appendCustom(LTPLISTDATA *l, int32_t k) {
    const LTPLISTCUSTOM *c = k < l->customCount ? l->custom[k] : nullptr;
    if (!c || l->customCursor[k] < 0 || l->customCursor[k] >= c->count) return;
    const LTPLISTCUSTOMROW &e = c->rows[l->customCursor[k]];
    switch (e.kind) {
    case LTPCUSTOM_NUMBER: append(fmtInt, static_cast<int>(static_cast<int32_t>(e.value))); break;
    case LTPCUSTOM_TEXT: appendText(reinterpret_cast<const uint16_t *>(e.value)); break;
    case LTPCUSTOM_STRING:
        if (e.value) appendText(LANGUAGE_getString(static_cast<int32_t>(e.value)));
        break;
    default: break;
    }
}

int32_t starterSlot(uint32_t playerId) {
    // Player id 0 matches no starter, even if a starter entry holds 0.
    for (int32_t s = 0; s < DBMANAGE_STARTERS; ++s)
        if (playerId && m.team.manage.starters[s].playerId == playerId) return s;
    return -1;
}

}  // namespace

void _LTPLIST_outputLine(int32_t slot, int32_t index, LTPLISTDATA *l, int32_t row) {
    // The output function runs before the send and gets a pointer to boundObject, so an object it
    // stores there is the one that receives the line.
    if (l->output) l->output(slot, index, row, &l->boundObject, l->bindKind);
    if (l->bindKind == 1)
        if (FESCREENREC *screen = FESCREEN_getActiveScreen())
            FESCREEN_sendMessage(screen, l->boundObject, LTPMSG_ADDLINE, FE_WORD(m.line), 0);
}

// The caller must have read the records of the starting row, which has to exist in l->out. Running
// out of codes ends the line with true, just as code 76 does.
bool _LTPLIST_formatLine(int32_t slot, int32_t index, LTPLISTDATA *l, int32_t &row) {
    int32_t column = 0;
    const int32_t count = l->formatCount < LTPLIST_FORMATMAX ? l->formatCount : LTPLIST_FORMATMAX;
    for (int32_t pos = m.formatPos; pos < count; ++pos) {
        const uint32_t code = l->formats[pos];
        // Taken anew for each code, because code 74 moves row on.
        const LTPLISTROW &current = l->out->rows[row];
        const VZDBPLAYER &p = m.player;
        if (code >= 16 && code <= 27) {
            // Attributes are stored from 0 and shown from 1; code 16 prints attributes[0] + 1.
            append(fmtInt, p.attributes[code - 16] + 1);
            continue;
        }
        if (code >= 30 && code <= 53) {
            // Five codes for each statistics record: code 43 gives 13, so record 2 (statistics
            // slot 1) and remainder 3, the red cards.
            const VZDBPLAYERSTATS &s = m.stats[(code - 30) / 5];
            switch ((code - 30) % 5) {
            case 0: append(fmtInt, static_cast<int>(s.goals)); break;
            case 2: append(fmtInt, static_cast<int>(s.yellow)); break;
            case 3: append(fmtInt, static_cast<int>(s.red)); break;
            default: break;  // games played and goals per game: not shown
            }
            continue;
        }
        if (code >= 54 && code <= 61) {
            appendCustom(l, static_cast<int32_t>(code - 54));
            continue;
        }
        if (code >= 62 && code <= 69) {
            // Moves the cursor without a bound check; appendCustom does the check when the value
            // is printed.
            l->customCursor[code - 62]++;
            continue;
        }
        switch (code) {
        case 0:
        case 1: appendText(m.group.name); break;
        case 2:
        case 3:
        case 4:
        case 6:
            teamOfRow(current);
            if (_hiliteUserTeam()) break;
            appendText(code == 2   ? m.team.longName
                       : code == 3 ? m.team.mediumName
                       : code == 4 ? m.team.shortName
                                   : m.team.secondName);
            break;
        case 5: {
            teamOfRow(current);
            const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
            if (m.team.teamId == PACKAGE_TEAM && (mode == 19 || mode == 21 || mode == 22)) break;
            appendText(fittingTeamName(l, column));
            break;
        }
        case 7: append(fmtChar, p.initial); break;
        case 8: appendText(p.firstName); break;
        case 9: appendText(p.secondName); break;
        case 10: {
            static const uint16_t fmtInitial[] = {'%', 'c', '.', ' ', 0};
            if (p.firstName[0]) append(fmtInitial, p.initial);
            appendText(p.secondName);
            break;
        }
        case 11: appendText(p.displayName); break;
        case 13: {
            // This number is printed just for lists whose first raw row came from a team command;
            // an empty raw list counts as code 0 and prints nothing.
            const uint32_t first = l->raw->count > 0 ? l->raw->rows[0].code : 0;
            if (first != LTPCMD_TEAM && first != LTPCMD_TEAMS && first != LTPCMD_TEAMSREF) break;
            teamOfRow(current);
            VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
            int32_t n = VZDB_getListOfTeamPlayers(&m.team.manage, entries, 0);
            if (n > DBMANAGE_LISTMAX) n = DBMANAGE_LISTMAX;
            for (int32_t i = 0; i < n; ++i)
                if (entries[i].playerId == p.playerId) {
                    append(fmtInt, static_cast<int>(entries[i].shirt));
                    break;
                }
            break;
        }
        case 14:
            teamOfRow(current);
            append(fmtInt, static_cast<int>(VZDB_getPlayerJerseyNumber(&m.team.manage, p.playerId)));
            break;
        case 15: {
            teamOfRow(current);
            const int32_t s = starterSlot(p.playerId);
            if (s >= 0) appendText(getPositionName(m.team.manage.starters[s].position));
            break;
        }
        case 28: append(fmtInt, static_cast<int>(p.rating)); break;
        case 70: append(fmtInt, static_cast<int>(row + 1)); break;
        case LTPFMT_COLUMN: {
            static const uint16_t semicolon[] = {';', 0};
            appendText(semicolon);
            // Counts the separators so that code 5 measures a team name against the column it will
            // land in.
            ++column;
            break;
        }
        case 72: {
            static const uint16_t blank[] = {' ', 0};
            appendText(blank);
            break;
        }
        case 73: {
            static const uint16_t stop[] = {'.', 0};
            appendText(stop);
            break;
        }
        case LTPFMT_NEXTROW:
            if (row + 1 >= l->out->count) {
                m.line[0] = 0;
                return false;
            }
            ++row;
            _LTPLIST_readRecords(l->out->rows[row]);
            break;
        case LTPFMT_FLUSH:
            // The codes after this one go on with the same row and an empty line, so one pass can
            // add several lines.
            _LTPLIST_outputLine(slot, index, l, row);
            m.line[0] = 0;
            column = 0;
            break;
        case LTPFMT_RESTART: return true;
        // Codes up to here run once: with 77 at position 3, later lines start at position 4.
        case LTPFMT_COMMON: m.formatPos = pos + 1; return true;
        default: break;
        }
    }
    return true;
}
