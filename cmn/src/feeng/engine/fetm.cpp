/*
 * Connects the front end with the tournament code and writes the text of the season dialog. A
 * competition starts in FETM_initMode, its next match is set up by FETM_gotoBackEnd or
 * FETM_storeCup, and FETM_restoreMode takes the result back afterwards. The season dialog works in
 * two steps that share pop and the unlock variables: FETM_launchSeasonDialog fills them and asks
 * for the screen, then FETM_getSeasonDialogStrings turns them into lines. A group of calls near
 * the end does nothing or returns a constant.
 */
#include "cmn/src/feeng/engine/fetm.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tmpopup.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/unlock/unlock.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/ustr.h"

int32_t fetm_gameLoaded;
int32_t fetm_compPopupStatus;
// Only the values 6 and 7 select other art names in FETM_setProgressiveArt; with any other value
// the plain names stay.
int32_t FETM_progressiveArtIndex;
const char *FETM_progressiveArtPauseName = "pause";
const char *FETM_progressiveArtPopupName = "popups";
// Holds FETM_REWARDHEADER while a granted reward still waits for its line in the dialog, otherwise
// 0. The two variables below have meaning only during that time.
int32_t unlockHeader;
int32_t unlockCompetition;
int32_t unlockTextID;

namespace {

// Both character counts include the terminator, so a name keeps at most 40 characters and a text
// 255.
enum { MSG_SHOWSCREEN = 10006, GAMEMODE_ATTRACT = 1, GAMEMODE_PROGRESSIVE = 12, NAMECHARS = 41, TEXTCHARS = 256 };

int32_t standingsFlow, gamemodeBE, currentCompetition;

// ---- texts ---------------------------------------------------------------

// A language text copied out of the language layer's shared buffers.
struct TEXT {
    uint16_t s[TEXTCHARS];
    explicit TEXT(int32_t id) {
        const uint16_t *text = LANGUAGE_getString(id);
        // A missing text becomes an empty string instead of uninitialised characters.
        s[0] = 0;
        if (text) USTR_ncopy(s, text, TEXTCHARS - 1);
    }
};

// A team's long name, empty when the database does not hold the team.
struct NAME {
    uint16_t s[NAMECHARS] = {};
    explicit NAME(uint32_t team) {
        // All NAME objects read through this one record, so each copies its name out before the
        // next one overwrites it.
        static VZDBTEAM record;
        std::memset(&record, 0, sizeof record);
        if (!team || !VZDB_readTeam(&record, team, 0)) return;
        int32_t n = 0;
        for (; n < NAMECHARS - 1 && record.longName[n]; n++) s[n] = record.longName[n];
        s[n] = 0;
    }
};

// Whether the conversions of a format from the language file take exactly
// the arguments described by kinds ('s' a 16-bit string, 'd' an integer),
// in order and at most as many: only then is it handed to the formatter.
bool conversionsMatch(const uint16_t *format, const char *kinds) {
    // The formatter reads its arguments as the text's conversions tell it to, so a wrong one would
    // read an argument as the wrong type. With kinds "sd", "%s: %d" and "%s" pass, since arguments
    // may be left over, while "%d" fails. A '*' width or a length letter such as 'l' also fails.
    const size_t available = std::strlen(kinds);
    size_t used = 0;
    for (const uint16_t *p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        if (used >= available) return false;
        const char want = kinds[used++];
        const bool ok = want == 's' ? *p == 's' : (*p == 'd' || *p == 'i' || *p == 'u');
        // A '%' at the very end lands here or in the count check above, so the loop never steps
        // past the terminator.
        if (!ok) return false;
    }
    return true;
}

// Formats a language text into out (capacity units, always terminated).  A
// text whose conversions do not fit the arguments is copied as it is.
void formatText(uint16_t *out, int32_t capacity, const uint16_t *format, const char *kinds, ...) {
    if (!conversionsMatch(format, kinds)) {
        USTR_ncopy(out, format, capacity - 1);
        return;
    }
    va_list args;
    va_start(args, kinds);
    USTR_vsnprintf(out, capacity, format, args);
    va_end(args);
}

const uint16_t *u16(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// ---- the season dialog's lines -----------------------------------------

class DialogWriter {
public:
    // Fills the caller's array from the top; next counts the lines taken so far. Once
    // FETM_DIALOGLINES are used, further lines are dropped without an error.
    explicit DialogWriter(uint16_t (*lines)[FETM_LINECHARS]) : lines(lines) {}

    // The next line: the raw text, or the text filled in with arguments.
    void put(const uint16_t *text) {
        if (uint16_t *line = take()) USTR_ncopy(line, text, FETM_LINECHARS - 1);
    }
    void put(const char16_t *text) { put(u16(text)); }
    // The temporary TEXT lives until the call ends, so its characters stay valid while they are
    // copied.
    void put(int32_t id) { put(TEXT(id).s); }
    template <typename... ARGS>
    void format(int32_t id, const char *kinds, ARGS... args) {
        const TEXT text(id);
        if (uint16_t *line = take()) formatText(line, FETM_LINECHARS, text.s, kinds, args...);
    }
    // Divides the line just written at width, the second part on the next
    // line.
    void split(int32_t width) {
        if (next == 0 || next > FETM_DIALOGLINES) return;
        uint16_t first[FETM_LINECHARS], rest[FETM_LINECHARS];
        // Both halves go to local buffers first, and a line that needs no division is left as it
        // is.
        if (!_fetmStringSplit(lines[next - 1], first, rest, width)) return;
        USTR_copy(lines[next - 1], first);
        // The second half takes a new line through put, so it is lost when the dialog is already
        // full.
        put(rest);
    }
    // The lines not written are " ".
    void finish() {
        while (next < FETM_DIALOGLINES) put(u" ");
    }

private:
    uint16_t *take() {
        if (next >= FETM_DIALOGLINES) return nullptr;
        return lines[next++];
    }
    uint16_t (*lines)[FETM_LINECHARS];
    int32_t next = 0;
};

// Limits a count from a record before it is used as a loop bound: -1 becomes 0, and 9 with room
// for 4 becomes 4.
int32_t clampCount(int32_t count, int32_t room) { return count < 0 ? 0 : count > room ? room : count; }

// Kinds in the table need one fixed text and return at once. The switch handles those that need
// arguments, a blank line or a side effect.
void header(DialogWriter &w, const TMPOPUPINFO &p) {
    static const struct {
        uint8_t kind;
        int16_t text;
    } plain[] = {{22, 8846}, {23, 8847}, {24, 8848}, {26, 8849}, {27, 8850}, {28, 8851},
                 {30, 8852}, {31, 8926}, {32, 8870}, {33, 8927}};
    for (const auto &row : plain)
        if (row.kind == p.kind) return w.put(row.text);
    switch (p.kind) {
    case 21: {
        uint16_t years[32];
        // Shows the season as two calendar years: year 0 gives "2002 - 2003", year 3 gives "2005 -
        // 2006".
        USTR_snprintf(years, 32, u16(u"%d - %d"), 2002 + p.year, 2003 + p.year);
        return w.format(8777, "s", years);
    }
    case 25: return w.put(u" ");
    case 34:
        w.put(7313);
        // Writing this header also changes tournament state: the forfeit status is cleared as soon
        // as the text is built.
        TOURN_clearForefitStatus();
        return;
    case 29: {
        w.put(8642);
        const NAME name(p.challengeTeam);
        const int32_t count = p.challengeCount;
        if (count != 0 && p.challengeState == 0) w.format(8616, "d", count);
        // State 1 has one text with only the name, for counts below 2, and another with name and
        // count. The kinds string has to match the chosen text, or formatText would copy it
        // unformatted.
        if (p.challengeState == 1) {
            if (count < 2)
                w.format(1241, "s", name.s);
            else
                w.format(8873, "sd", name.s, count);
            w.split(40);
        } else if (p.challengeState == 2) {
            w.format(8871, "s", name.s);
            w.split(40);
        }
        return;
    }
    default: return w.put(u"No Header Text");
    }
}

// A list's names, one a line.
void names(DialogWriter &w, const TMPOPUPLIST &list, int32_t count) {
    // Does not check count itself; callers pass one already limited by clampCount.
    for (int32_t i = 0; i < count; i++) w.put(NAME(list.teams[i]).s);
}

void teamLists(DialogWriter &w, const TMPOPUPINFO &p) {
    const int32_t a = clampCount(p.listA.count, TOURN_USERTEAMS);
    const int32_t b = clampCount(p.listB.count, TOURN_USERTEAMS);
    const int32_t c = clampCount(p.listC.count, TOURN_USERTEAMS);
    if (a == 1) {
        // Indexed directly by subKind, so entry 0 only fills the place and is not used. A single
        // team with subKind 2 gets text 1223 with its name; a subKind outside 1 to 8 writes no
        // line.
        static const int16_t bySubKind[] = {0, 8593, 1223, 1228, 8595, 8839, 8601, 8602, 8592};
        if (p.subKind >= 1 && p.subKind <= 8) {
            w.format(bySubKind[p.subKind], "s", NAME(p.listA.teams[0]).s);
            w.split(64);
        }
    } else if (a > 1) {
        w.put(p.subKind == 5 ? 8840 : 8855);
        w.split(64);
        names(w, p.listA, a);
    }
    if (a && b) w.put(u"  ");
    if (b) {
        if (b == 1)
            w.format(1241, "s", NAME(p.listB.teams[0]).s);
        else
            w.put(8856);
        w.split(64);
        if (b > 1) names(w, p.listB, b);
        w.put(u"  ");
    }
    if (c) {
        w.put(c == 1 ? 8857 : 8858);
        w.split(64);
        if (c > 1) names(w, p.listC, c);
        w.put(u"  ");
    }
}

// A slot of 0 means no team and writes nothing. The closing blank line is written even when all
// five slots are empty.
void singleTeams(DialogWriter &w, const TMPOPUPINFO &p) {
    if (p.slots[0]) {
        uint16_t line[FETM_LINECHARS];
        USTR_snprintf(line, FETM_LINECHARS, u16(u"%s %s"), TEXT(8778).s, NAME(p.slots[0]).s);
        w.put(line);
    }
    if (p.slots[1]) {
        uint16_t line[FETM_LINECHARS];
        USTR_snprintf(line, FETM_LINECHARS, u16(u"%s %s"), TEXT(8779).s, NAME(p.slots[1]).s);
        w.put(line);
    }
    if (p.slots[2]) {
        w.format(p.alternative ? 8780 : 1225, "s", NAME(p.slots[2]).s);
        w.split(64);
    }
    if (p.slots[3]) {
        w.format(p.alternative ? 8781 : 7265, "s", NAME(p.slots[3]).s);
        w.split(56);
    }
    if (p.slots[4]) {
        const NAME name(p.slots[4]);
        switch (p.reason) {
        case 13:
            w.format(8619, "s", name.s);
            w.split(40);
            break;
        // Two language texts are in use at once here, the format and the inserted one. That works
        // because each TEXT holds its own copy.
        case 14: w.format(8596, "ss", name.s, TEXT(8638).s), w.split(56); break;
        case 15: w.format(8596, "ss", name.s, TEXT(8640).s), w.split(56); break;
        case 16: w.format(8596, "ss", name.s, TEXT(8870).s), w.split(56); break;
        case 17: w.format(8953, "ss", name.s, TEXT(8639).s), w.split(56); break;
        default: w.format(1239, "s", name.s), w.split(56); break;
        }
    }
    w.put(u"  ");
}

void yearEndLists(DialogWriter &w, const TMPOPUPINFO &p) {
    const int32_t first = clampCount(p.listD[0].count, TOURN_USERTEAMS);
    const int32_t second = clampCount(p.listD[1].count, TOURN_USERTEAMS);
    // One filled list is enough to write both headings, so the other heading can stand without
    // names below it.
    if (!first && !second) return;
    w.put(8783);
    names(w, p.listD[0], first);
    w.put(u"  ");
    w.put(8782);
    names(w, p.listD[1], second);
}

void pairLine(DialogWriter &w, const TMPOPUPINFO &p) {
    // Only the first team decides whether the line appears; a second team that cannot be read
    // shows as an empty name.
    if (!p.pair[0]) return;
    const NAME home(p.pair[0]), away(p.pair[1]);
    w.format(7314, "ss", home.s, away.s);
}

// The reward granted by this dialog, written once.
void reward(DialogWriter &w, const TMPOPUPINFO &p) {
    // Needs both the reward noted by FETM_launchSeasonDialog and the mark in the current dialog
    // data, so other dialogs leave a waiting reward untouched.
    if (unlockHeader != FETM_REWARDHEADER || !p.rewardMark) return;
    if (unlockCompetition == TMMODE_WORLD) {
        w.put(u" ");
        w.format(8589, "s", TEXT(8642).s);
    } else if (unlockCompetition >= TMMODE_SPECIAL && unlockCompetition <= TMMODE_CLUBCHAMP) {
        w.put(u" ");
        w.format(8872, "s", TEXT(unlockTextID).s);
    } else {
        return;
    }
    TOURN_setSaveSettings();
    w.split(58);
    // Clearing the mark keeps the line out when the strings are built a second time. The early
    // return above for other competitions leaves it set.
    unlockHeader = 0;
}

}  // namespace

// ---- competition -----------------------------------------------------------

void FETM_initMode(int32_t mode, int32_t count, const int16_t *teams) {
    // The count is cut to FETM_MAXTEAMS, and a null teams gives 0 whatever count says. The log
    // still shows the count as passed, and names two teams only when both can be read.
    const int32_t n = teams ? clampCount(count, FETM_MAXTEAMS) : 0;
    char name[64];
    if (n >= 2)
        std::snprintf(name, sizeof name, "FETM_initMode(%d,%d,%d,%d)", static_cast<int>(mode),
                      static_cast<int>(count), teams[0], teams[1]);
    else
        std::snprintf(name, sizeof name, "FETM_initMode(%d,%d)", static_cast<int>(mode), static_cast<int>(count));
    const CALLLOGSCOPE scope(name);
    // Starting a mode discards all collected statistics, before the tournament is set up.
    VZDB_clearAllStats();
    TMINITRECORD record{};
    record.kind = 0;
    record.mode = static_cast<uint8_t>(mode);
    record.userTeamCount = static_cast<uint8_t>(n);
    for (int32_t i = 0; i < n; i++) record.userTeamIds[i] = static_cast<uint16_t>(teams[i]);
    TOURN_initMode(&record);
}

// The step appears only in the call log. Before the season is complete nothing follows the first
// update, unless TOURN_disableSim() is nonzero.
void FETM_tournamentUpdate(int32_t step) {
    char name[40];
    std::snprintf(name, sizeof name, "FETM_tournamentUpdate(%d)", static_cast<int>(step));
    const CALLLOGSCOPE scope(name);
    TOURN_update(1);
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    // The new-season flag is set once the year end has run: it is not run
    // again for the same season.
    const bool yearEndDone = status.newSeason != 0;
    const bool trueSeason = status.domesticSeason != 0, playoffLeague = status.americanOrKorean != 0;
    if (TOURN_disableSim() || (status.seasonComplete && (trueSeason || playoffLeague))) {
        TOURN_simSeason();
        // For a complete domestic season whose new-season flag is already set, TOURN_simSeason
        // still runs but the preparation is skipped.
        if (!yearEndDone) TOURN_prepareNextSeason();
        return;
    }
    // Other competitions are simulated once complete but get no next season here; the ladder is
    // left alone.
    if (!status.seasonComplete || TOURN_getGameMode() == TMMODE_LADDER) return;
    TOURN_simSeason();
}

namespace {
// The competition's next match into FEteaminfo.  A mode that did not start
// has no fixture: the match keeps the sides it was given rather than two
// empty ones.
bool setUpNextMatch() {
    if (!gSeason.scriptLoaded || !gSeason.comp.groups) {
        PRINT_alert("FETM: no competition is running; the match is not set up from it\n");
        return false;
    }
    VZTMAI_interfaceTmAi();
    return true;
}
}  // namespace

void FETM_gotoBackEnd() {
    const CALLLOGSCOPE scope("FETM_gotoBackEnd");
    setUpNextMatch();
}

void FETM_storeCup() {
    // Without a running competition the options stay untouched as well, even in attract mode.
    if (!setUpNextMatch()) return;
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (!options || OPTIONS_getInternalGameMode(options) != GAMEMODE_ATTRACT) return;
    // The attract mode's demonstration: a short match of either length in
    // fine weather.
    OPTIONS_modifyDerivedMatchTime(options, static_cast<int32_t>(simrand() & 1));
    OPTIONS_setWeather(options, 0);
    OPTIONS_setHalfLength(options, 0);
    OPTIONS_modifyDerivedHalfMinutesValue(options, 1);
}

// Both sides lie one after the other: entry k of side 1 is at FETEAMINFO_POSITIONS + k.
int8_t _FETM_aiInfo[2 * FETEAMINFO_POSITIONS];

void FETM_WRITEinterfaceTmAi() {
    for (int32_t side = 0; side < 2; side++)
        for (int32_t k = 0; k < FETEAMINFO_POSITIONS; k++)
            FEteaminfo[side].possiblePosition[k] = _FETM_aiInfo[side * FETEAMINFO_POSITIONS + k];
}

namespace {
// Owned here: the block lives until the next load or until _FETM_freeSeedFileMem.
void *seedFile;
}

// The result tells whether the file exists, not whether it was loaded: a failed load also returns
// 1.
int32_t _FETM_loadTmSeedDebugFile() {
    static const char NAME[] = "tmseeds.dat";
    if (!FILE_exists(NAME)) {
        PRINT_alert("tmseeds not found\n");
        return 0;
    }
    PRINT_alert("tmseeds exists!\n");
    // Frees the block of an earlier call first, since seedFile is about to be overwritten.
    _FETM_freeSeedFileMem();
    int32_t size = 0;
    seedFile = FILE_loadsize(NAME, &size, 0);
    if (!seedFile) {
        PRINT_alert("tmseeds load failed!\n");
        return 1;
    }
    PRINT_alert("tmseeds loaded\n");
    // Only the seeds the file holds whole are shown.
    const uint8_t *p = static_cast<const uint8_t *>(seedFile);
    // A file of 10 bytes shows seeds 0 and 1, as the third would need 12 bytes.
    for (int32_t i = 0; i < FETM_SEEDS && (i + 1) * 4 <= size; i++)
        PRINT_alert("seed %d = %d\n", static_cast<int>(i), static_cast<int>(static_cast<int32_t>(LE_read32(p + 4 * i))));
    return 1;
}

void _FETM_freeSeedFileMem() {
    if (seedFile) MEM_free(seedFile);
    seedFile = nullptr;
}

void FETM_restoreMode(int32_t quit) {
    char name[40];
    std::snprintf(name, sizeof name, "FETM_restoreMode(%d)", static_cast<int>(quit));
    const CALLLOGSCOPE scope(name);
    // The match result passes through both VZTMAI calls before the tournament is updated, so the
    // update comes last.
    VZTMAI_interfaceAiTm(quit);
    VZTMAI_addAiResultsInSaveFile();
    TOURN_update(1);
}

void FETM_returnToFrontEnd(int32_t quit) { FETM_restoreMode(quit); }

void FETM_clearPlayerStats() { VZDB_clearAllStats(); }

// Looks the league id up in the table: 16 gives 5, and an id that is not listed gives 0.
int32_t FETM_getGameMode(int32_t league) {
    static const int16_t table[][2] = {{13, 3},  {19, 4},  {16, 5},  {31, 6},  {50, 7},  {53, 8},
                                       {39, 18}, {4, 9},   {189, 10}, {56, 11}, {28, 12}, {80, 13},
                                       {41, 14}, {10, 15}, {83, 19}, {25, 16}, {308, 17}};
    for (const auto &row : table)
        if (row[0] == league) return row[1];
    return 0;
}

int32_t FETM_getNumPlayersInStartLineUp(int32_t team) {
    static VZDBMANAGE manage;
    // The static record still holds the previous team, so it is cleared before each read.
    std::memset(&manage, 0, sizeof manage);
    VZDB_readManageFormation(&manage, static_cast<uint16_t>(team), 0, 0, 0);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    // Only the low byte of the count is returned, so the result lies between 0 and 255.
    return VZDB_getListOfTeamPlayers(&manage, list, 1) & 0xFF;
}

// ---- season dialogs --------------------------------------------------------

int32_t FETM_launchSeasonDialog() {
    std::memset(&pop, 0, sizeof pop);
    // Drops a reward from an earlier dialog that was never written.
    unlockHeader = 0;
    const int32_t due = TOURN_launchPopUp(&pop, 0);
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    if (status.seasonComplete && pop.rewardMark) {
        static const struct {
            int32_t mode, item, text;
        } rewards[] = {{TMMODE_CLUBCHAMP, 0, 6587}, {TMMODE_SPECIAL, 1, 8626}, {TMMODE_TOTAL, 2, 8625},
                       {TMMODE_WORLD, 3, 0}};
        const int32_t mode = TOURN_getGameMode();
        for (const auto &r : rewards) {
            // An item that is already unlocked is skipped, so the reward line appears only when
            // the item is first granted.
            if (r.mode != mode || UNLOCK_checkUnlockedItemStatus(1, r.item)) continue;
            unlockHeader = FETM_REWARDHEADER;
            unlockCompetition = mode;
            // The world mode has no text here because reward() uses a fixed text for it.
            if (r.text) unlockTextID = r.text;
            UNLOCK_setUnlockedItemStatus(1, r.item, 1);
        }
    }
    // Rewards are granted above this test, so an item is unlocked even when no dialog is due.
    if (!due) return 0;
    // A dialogSize of 5 still gets the small dialog, 6 the large one.
    FEMESSAGE_sendMessage(0, MSG_SHOWSCREEN, nullptr, pop.dialogSize < 6 ? FETM_SMALLDIALOG : FETM_LARGEDIALOG);
    return 1;
}

void FETM_getSeasonDialogStrings(uint16_t (*lines)[FETM_LINECHARS]) {
    if (!lines) return;
    // Asks again with 1 instead of 0 and, unlike FETM_launchSeasonDialog, does not clear pop
    // first. lines must have room for FETM_DIALOGLINES rows.
    TOURN_launchPopUp(&pop, 1);
    DialogWriter w(lines);
    header(w, pop);
    teamLists(w, pop);
    singleTeams(w, pop);
    yearEndLists(w, pop);
    pairLine(w, pop);
    // The calls run in the order of the lines on screen. The reward comes last, before finish
    // blanks what is left.
    reward(w, pop);
    w.finish();
}

// Divides at the first backslash, or else at the first space at or after width, so first can be
// longer than width. "HELLO BIG WORLD" with width 7 gives "HELLO BIG" and " WORLD", the space
// staying with rest. Returns 0 and leaves both outputs alone when no division is needed.
int32_t _fetmStringSplit(const uint16_t *text, uint16_t *first, uint16_t *rest, int32_t width) {
    if (!text || !first || !rest) return 0;
    // Read into a copy: first or rest may be the text itself.
    uint16_t copy[FETM_LINECHARS];
    USTR_ncopy(copy, text, FETM_LINECHARS - 1);
    const int32_t length = USTR_length(copy);
    int32_t cut = -1, resume = 0;
    // Starting at 1 ignores a leading backslash, which would leave the first part empty.
    for (int32_t i = 1; i < length; i++)
        if (copy[i] == '\\') {
            cut = i;
            // Skips the backslash and the character after it, without going past the end of the
            // text.
            resume = i + 2 < length ? i + 2 : length;
            break;
        }
    if (cut < 0) {
        if (width < 0) width = 0;
        if (length <= width) return 0;
        cut = width;
        while (cut < length && copy[cut] != ' ') cut++;
        // If no space follows, cut reaches the end: first gets the whole text, rest is empty and
        // the result is still 1.
        resume = cut;
    }
    // rest must be copied before the terminator is set: at a space, resume equals cut, and the
    // terminator would empty it.
    USTR_copy(rest, copy + resume);
    copy[cut] = 0;
    USTR_copy(first, copy);
    return 1;
}

// ---- art names, flags, pop-ups ----------------------------------------------

void FETM_setProgressiveArt() {
    // Setting the plain names first undoes an earlier choice once the progressive mode is left.
    FETM_progressiveArtPauseName = "pause";
    FETM_progressiveArtPopupName = "popups";
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (!options || OPTIONS_getInternalGameMode(options) != GAMEMODE_PROGRESSIVE) return;
    int32_t kind = FETM_progressiveArtIndex;
    if (VAR_exists("DEBUG_FEARTTYPE")) {
        const int32_t forced = VAR_getInt("DEBUG_FEARTTYPE");
        // The debug variable can only force 6 or 7; other values keep the stored index.
        if (forced == 6 || forced == 7) kind = forced;
    }
    if (kind == 6) FETM_progressiveArtPauseName = "pauses", FETM_progressiveArtPopupName = "popupss";
    if (kind == 7) FETM_progressiveArtPauseName = "pauseg", FETM_progressiveArtPopupName = "popupsg";
}

// The name is worked out again on each call, so it follows the current options without a separate
// call to FETM_setProgressiveArt.
const char *FETM_getProgressivePauseName() {
    FETM_setProgressiveArt();
    return FETM_progressiveArtPauseName;
}

const char *FETM_getProgressivePopupName() {
    FETM_setProgressiveArt();
    return FETM_progressiveArtPopupName;
}

int32_t FETM_setGameLoaded() { return fetm_gameLoaded = 1; }
int32_t FETM_isGameLoaded() { return fetm_gameLoaded; }
void FETM_clearGameLoaded() { fetm_gameLoaded = 0; }
void FETM_clearFETMFlags() { fetm_gameLoaded = 0; }

int32_t FETM_resolveCompetitionPopups() { return fetm_compPopupStatus = 0; }

void FETM_showCompetitionPopups(FESCREENREC *screen, int32_t team, int32_t textId) {
    if (!textId) return;
    const TEXT text(textId);
    uint16_t message[TEXTCHARS];
    // The name is inserted only if the text's conversions fit a single string; otherwise the
    // message shows the text unchanged.
    formatText(message, TEXTCHARS, text.s, "s", NAME(static_cast<uint16_t>(team)).s);
    FEDIALOG_messageBoxScreen(screen, message, 0, 0, FETM_POPUPCODE, "message", 0);
}

// ---- operations that do nothing in this game ----------------------------------

void FETM_setProgressiveArtIndex(int32_t) {}
void FETM_getCompetitionNames() {}
void FETM_initTournament() {}
void FETM_initChampaign() {}
void FETM_ClearCup() {}
void FETM_initCup() { const CALLLOGSCOPE scope("FETM_initCup"); }
void FETM_purgeCup() {}
void FETM_READinterfaceTmAi() {}
void FETM_storeTM_GamemodeBE() {}
void FETM_deinitCup() {}
void FETM_reinitCup() {}
void SXCREAT_SCREAT_init() {}
void FETM_initPreFabSeason() {}
void FETM_initCustomSeason() {}
void FETM_reinitTM() {}
void FETM_setStandingsFlow(int32_t) {}
void FETM_setControllerSide() {}
void FETM_hubGotoNextScreen() {}
void FETM_campaignKnockStandGotoNextScreen() {}
void FETM_updateCompetition() {}
void FETM_knockoutGotoNextScreen() {}
void FETM_groupingsGotoNextScreen() {}
void FETM_resolveForfitScreenFlow() {}
void FETM_displayTMvars() {}
void FETM_displayStandings() {}
void FETM_displayPlayoffTree() {}
void FETM_displayTMinfo() {}
void FETM_isStageComplete() {}
void FETM_simDebugSeason() {}
void FETM_simDebugCup() {}
void FETM_simPlayoffTree() {}
void FETM_setCurrentCompetition(int32_t) {}
// Only leaves an entry in the call log; the competition is not stored.
void FETM_setCampaignCompetitionText(int32_t competition) {
    CALLLOG_add("FETM_setCampaignCompetitionText(%d)", static_cast<int>(competition));
}
void FETM_gotoCompetition() {}
void FETM_gotoModeStageType() {}
void FETM_setLastCompetition() {}
void _FETM_skipToFirstRound() {}
int32_t FETM_getHomeTeam() { return 0; }
int32_t FETM_getAwayTeam() { return 0; }
int32_t FETM_getNextScheduledCompetition() { return 0; }
int32_t FETM_getNextScheduledGroup() { return 0; }
int32_t FETM_isTeamInCup() { return 0; }
int32_t FETM_getCurrentCompetitionStageType() { return 0; }
int32_t FETM_disableSimulation() { return 0; }
int32_t _resolveCompetitionPopups() { return 0; }
int32_t FETM_getGameModeOrLeagueID() { return -1; }
int32_t FETM_getLeagueIDFromGameMode() { return -1; }
int32_t FETM_getGameModeFromLeagueID() { return -1; }
int32_t FETM_resolveFinalStandFlow() { return -1; }
int32_t FETM_getTeamPosInGroup() { return -1; }
int32_t FETM_checkForForfetPopup() { return 1; }
int32_t FETM_getStandingsFlow() { return standingsFlow; }
int32_t FETM_getTM_GamemodeBE() { return gamemodeBE; }
int32_t FETM_getCurrentCompetition() { return currentCompetition; }
// Unlike the empty calls around it, this one does change the screen.
void FETM_standingsGotoNextScreen() { FEENGINE_gotoScreen("touhubw", 0); }
