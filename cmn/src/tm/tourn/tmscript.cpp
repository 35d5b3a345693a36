// The competition script interpreter and its second passes; see tmscript.h.
#include "cmn/src/tm/tourn/tmscript.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/vztm.h"
#include "core/mem.h"
#include "core/print.h"

// Runs a byte script through a table of command handlers that build the season's chain of groups
// and their fixtures, then completes the groups with passes over the team lists. The handlers
// share one cursor, and most of them write either to the season or to the group made last. Because
// later commands read what earlier ones stored, the order of a script matters: mode, group type,
// stage and team source come before the team list, and the teams come before the schedule. The
// first error sets a sticky flag that makes further reads return 0, ends the run and purges the
// chain. The passes run in a fixed order after a clean parse, and a later one may overwrite what
// an earlier one put into a group.
TMSCRIPTCURSOR script;

namespace {

char lastError[96];

// Keeps the first report: once the failed flag is set, later calls return at once, so follow-up
// errors cannot hide the cause. The format must hold exactly one int conversion; messages without
// a number use %.0d with 0, which prints nothing.
void fail(const char *format, int32_t value) {
    if (script.failed) return;
    script.failed = 1;
    std::snprintf(lastError, sizeof lastError, format, static_cast<int>(value));
    PRINT_alert("competition script stopped at byte %d: %s\n", static_cast<int>(script.cursor - script.start),
                lastError);
}

// The next operand byte; 0 once the script is stopped or past its end.
uint8_t take() {
    // Returning 0 without moving the cursor lets a handler read its operands in a row and test
    // script.failed once afterwards, before it uses them.
    if (script.failed) return 0;
    if (script.cursor >= script.end) {
        fail("operand past the end of the script%.0d", 0);
        return 0;
    }
    return *script.cursor++;
}

uint16_t take16() {
    // The high byte is read in a statement of its own because the operands of | have no fixed
    // evaluation order. Bytes 0x01, 0x02 give 0x0102, which is 258.
    uint16_t high = take();
    return static_cast<uint16_t>(high << 8 | take());
}

// A count or index operand that must stay below limit.
uint8_t takeBelow(int32_t limit, const char *what) {
    // The limit is exclusive, so callers that accept a full count pass the array size plus 1.
    // After a failure the result is 0, which makes count-driven loops run zero times and keeps an
    // index inside its array.
    uint8_t v = take();
    if (v >= limit) fail(what, v);
    return script.failed ? 0 : v;
}

TMGROUP *group() { return script.current; }

bool isUser(const TMCOMPETITION &comp, uint16_t team) {
    // Team 0 marks an empty slot, so it must not match an unused zero entry in userTeamIds.
    if (!team) return false;
    for (int32_t i = 0; i < comp.userTeamCount && i < TOURN_USERTEAMS; i++)
        if (comp.userTeamIds[i] == team) return true;
    return false;
}

// The slot's team id is held twice, in teamIds and in the stats row; going through here keeps the
// two equal.
void setTeam(TMGROUP *g, int32_t slot, uint16_t team) {
    g->teamIds[slot] = team;
    g->stats[slot].teamId = team;
}

// Fills the fixtures' teams from their slots and sets or clears the user bit.
void resolveFixtures(const SEASON *season, TMGROUP *g) {
    for (int32_t i = 0; i < g->scheduleLength; i++) {
        SCHEDULE &f = g->schedule[i];
        f.homeTeam = g->teamIds[f.homeSlot];
        f.awayTeam = g->teamIds[f.awaySlot];
        if (isUser(season->comp, f.homeTeam) || isUser(season->comp, f.awayTeam))
            f.flags |= SCHED_USER;
        else
            f.flags &= static_cast<uint16_t>(~SCHED_USER);
    }
}

bool anyUserFixture(const TMGROUP *g) {
    for (int32_t i = 0; i < g->scheduleLength; i++)
        if (g->schedule[i].flags & SCHED_USER) return true;
    return false;
}

// ------------------------------------------------------------ commands

void createGroup(SEASON *s) {
    uint8_t id = take();
    if (script.failed) return;
    // Purging the old chain below is right only before this run has made a group; a second group 0
    // would otherwise free the run's own work.
    if (id == 0 && script.made) return fail("group 0 made twice%.0d", 0);
    // Group 0 starts a new list: one left by an earlier run is freed first.
    if (id == 0 && s->comp.groups) TMSCRIPT_purgeScript(s);
    if (id != 0 && !s->comp.groups) return fail("the first group is %d, not 0", id);
    char name[16];
    std::snprintf(name, sizeof name, "TM GROUP%d", id);
    TMGROUP *g = static_cast<TMGROUP *>(MEM_alloc(name, sizeof(TMGROUP), static_cast<uint32_t>(VZTM_getMemClass())));
    if (!g) return fail("no memory for group %d", id);
    // Zeroing gives the settings a script leaves out the value 0, makes the next link null so the
    // chain ends here, and leaves the schedule null, which createSchedule and the purge test
    // before freeing.
    std::memset(g, 0, sizeof *g);
    g->id = id;
    script.made++;
    if (id == 0)
        s->comp.groups = g;
    else
        script.current->next = g;
    script.current = g;
}

// Both copies of the mode are set together. createSchedule and setDBGroupIx branch on gameMode, so
// this command has to precede them in a script.
void setGameMode(SEASON *s) { s->gameMode = s->comp.mode = take(); }
void setSeasonType(SEASON *s) { s->seasonType = take(); }
void setCompetitionAmount(SEASON *s) {
    s->comp.competitionCount = static_cast<int8_t>(takeBelow(TOURN_COMPETITIONS + 1, "%d competitions"));
}
void setCompetitionStageAmount(SEASON *s) {
    for (TMCOMPROW &row : s->comp.rows) row.stageCount = take();
}
void setGroupType(SEASON *) { group()->type = take(); }
void setCompetitionID(SEASON *) { group()->competition = takeBelow(TOURN_COMPETITIONS, "competition %d"); }
void setStageID(SEASON *) { group()->stage = take(); }

// Works in two passes over the records: the first checks and counts them without touching the
// group, the second fills an array of exactly that size. A malformed schedule therefore fails
// before the old one is freed. The group's type, stage, tie-break, pair count and teams must
// already be set, as they decide the flags and the teams copied here.
void createSchedule(SEASON *s) {
    TMGROUP *g = group();
    const uint8_t *records = script.cursor;
    int32_t n = 0;
    for (;;) {
        if (script.cursor >= script.end) return fail("schedule without its end%.0d", 0);
        // The end marker is tested where a home slot would stand, and before the slot check, which
        // would otherwise see it as a slot number.
        if (*script.cursor == TMSCRIPT_SCHEDULEEND) break;
        if (script.end - script.cursor < TMSCRIPT_FIXTUREBYTES) return fail("fixture record cut short%.0d", 0);
        for (int32_t b = 0; b < 2; b++)
            if (script.cursor[b] >= TMGROUP_SLOTS) return fail("fixture slot %d", script.cursor[b]);
        script.cursor += TMSCRIPT_FIXTUREBYTES;
        if (++n > TMSCRIPT_MAXFIXTURES) return fail("more than %d fixtures in a group", TMSCRIPT_MAXFIXTURES);
    }
    script.cursor++;
    // A group may be given a schedule twice; the earlier array is released first, and the null
    // pointer stays if the new one has no fixtures.
    if (g->schedule) MEM_free(g->schedule);
    g->schedule = nullptr;
    if (n) {
        g->schedule = static_cast<SCHEDULE *>(
            MEM_alloc("GPX : ScheduleNODE", n * static_cast<int32_t>(sizeof(SCHEDULE)),
                      static_cast<uint32_t>(VZTM_getMemClass())));
        if (!g->schedule) return fail("no memory for %d fixtures", n);
    }
    g->scheduleLength = n;
    // The byte-sized count saturates while scheduleLength keeps the real number: 300 fixtures
    // store 255 here and 300 there.
    g->fixtureCount = static_cast<uint8_t>(n > 255 ? 255 : n);
    const int32_t mode = s->gameMode;
    // A scripted tie-break of 2 or 4 demands a winner unless the pair meets twice. In TMMODE_KOREA
    // the demand holds whatever the tie-break, except for two-fixture schedules and group 5.
    bool mustWin = (g->ingameTiebreaker == 2 || g->ingameTiebreaker == 4) && g->matchesPerPair != 2;
    if (mode == TMMODE_KOREA && n != 2 && g->id != 5) mustWin = true;
    // Only groups whose teams are known at this point copy them into the fixtures; the others keep
    // team 0 from the memset. Ladder groups are left out even at stage 0.
    const bool resolve = (g->stage == 0 && mode != TMMODE_LADDER) || (mode == TMMODE_KOREA && g->stage == 3);
    for (int32_t i = 0; i < n; i++) {
        const uint8_t *r = records + i * TMSCRIPT_FIXTUREBYTES;
        SCHEDULE &f = g->schedule[i];
        std::memset(&f, 0, sizeof f);
        f.homeSlot = r[0];
        f.awaySlot = r[1];
        // Group 59 with a single fixture plays slot 0 against slot 1, whatever slots its record
        // names.
        if (g->id == 59 && n == 1) {
            f.homeSlot = 0;
            f.awaySlot = 1;
        }
        // Bytes 4 to 7 of the record are handed over in reverse order. In the friendly script they
        // are 42, 7, 7, 0, so the call receives 0, 7, 7, 42.
        f.date = SCHEDULE_makeDateCode(r[7], r[6], r[5], r[4]);
        uint16_t flags = 0;
        if (g->type == TMGT_KNOCKOUT && g->playoffRound == 7) flags |= SCHED_FINAL;
        // The number counts from 1 and is cut to four bits: the first fixture gets 1, the
        // fifteenth 15, and the sixteenth wraps to 0.
        if (g->type == TMGT_KNOCKOUT || g->type == TMGT_PLAYOFF) flags |= static_cast<uint16_t>(((i + 1) & 15) << SCHED_LEGSHIFT);
        flags |= static_cast<uint16_t>((g->competition & 3) << SCHED_COMPSHIFT);
        if (mustWin) flags |= SCHED_MUSTWIN;
        f.flags = flags;
        f.group = g->id;
        f.stage = g->stage;
        if (resolve) {
            f.homeTeam = g->teamIds[f.homeSlot];
            f.awayTeam = g->teamIds[f.awaySlot];
            if (isUser(s->comp, f.homeTeam) || isUser(s->comp, f.awayTeam)) f.flags |= SCHED_USER;
        }
    }
    // Changed after mustWin was worked out, so the flags above still follow the tie-break that the
    // script set.
    if (n == 2) g->ingameTiebreaker = 3;
    std::memset(g->resultPairs, 0xFF, sizeof g->resultPairs);
}

// Fills the current group from a team list, or from the user teams, while the script is still
// being read. It acts on stage 0 groups, and on stage 3 in TMMODE_KOREA; TMMODE_SPECIAL returns
// early, and its bonus groups are filled in TMSCRIPT_secondPassBonusTeamInit. Type, stage and team
// source must be set beforehand because they select the branch.
void setDBGroupIx(SEASON *s) {
    TMGROUP *g = group();
    g->dbGroup = take();
    if (script.failed) return;
    const int32_t mode = s->gameMode;
    if (mode == TMMODE_SPECIAL) return;
    if (!(g->stage == 0 || (mode == TMMODE_KOREA && g->stage == 3))) return;
    TMDBREQUEST request{};
    request.row = g->dbGroup;
    request.leaveOut = s->comp.userTeamIds[0];
    const bool userGroup = g->type == TMGT_USER0 || g->type == TMGT_USER1;
    // User groups skip the row check because their teams come from userTeamIds, not from the list.
    if (!userGroup && !TMDB_validRow(request.row)) return fail("no team list %d", request.row);
    if (mode == TMMODE_WORLD || mode == TMMODE_LADDER) {
        TMDB_getTeamIDs(&request, 1);
        if (mode == TMMODE_LADDER && request.count > 16) request.count = 16;
    } else {
        TMDB_getGroupTeamIDs(&request, g->teamSource, 0, 0);
    }
    // A knock-out list of three or more teams spans several groups, so nothing is placed yet:
    // pairFill tells TMSCRIPT_secondPassInit to deal the list out two by two. One or two teams fit
    // this group and are placed directly below.
    if ((g->type == TMGT_KNOCKOUT || g->type == TMGT_PLAYOFF) && request.count >= 3) {
        g->state = TMGS_ACTIVE;
        g->pairFill = 1;
        s->comp.knockoutGroups = 1;
        return;
    }
    if (userGroup) {
        for (int32_t i = 0; i < s->comp.userTeamCount && i < TOURN_USERTEAMS; i++) setTeam(g, i, s->comp.userTeamIds[i]);
    } else {
        // Checked before the loop, because a longer list would write past the group's slot arrays.
        if (request.count > TMGROUP_SLOTS) return fail("team list of %d teams for one group", request.count);
        for (int32_t i = 0; i < request.count; i++) setTeam(g, i, request.teams[i]);
    }
    if (!(mode == TMMODE_KOREA && g->stage == 3)) g->state = TMGS_ACTIVE;
}

void advanceTeam(SEASON *) {
    uint8_t position = takeBelow(TMGROUP_ADVANCE, "advance position %d");
    uint8_t target = take();
    uint8_t slot = takeBelow(TMGROUP_SLOTS, "advance slot %d");
    // The three operands are read before the group is touched, so a cut-off command cannot leave a
    // target without its slot.
    if (script.failed) return;
    group()->advanceGroups[position] = target;
    group()->advanceSlots[position] = slot;
}

void setPointsPer(SEASON *) {
    for (uint8_t &p : group()->points) p = take();
}
void setGroupTeamAmount(SEASON *) {
    group()->teamCount = static_cast<int8_t>(takeBelow(TMGROUP_SLOTS + 1, "%d teams in a group"));
}
void setAdvanceTeamAmount(SEASON *) {
    group()->advanceCount = static_cast<int8_t>(takeBelow(TMGROUP_ADVANCE + 1, "%d teams advance"));
}
void setIngameTiebreaker(SEASON *) { group()->ingameTiebreaker = static_cast<int8_t>(take()); }
void setGroupTiebreakerAmount(SEASON *) {
    group()->tiebreakerCount = takeBelow(TMGROUP_RULES + 1, "%d tie-break rules");
}
void setGroupTiebreakerRule(SEASON *) {
    // The rule comes first in the byte stream and its index second, the reverse of how the
    // assignment reads.
    uint8_t rule = take();
    uint8_t index = takeBelow(TMGROUP_RULES, "tie-break rule %d");
    if (!script.failed) group()->tiebreakerRules[index] = rule;
}
void setPlayoffRound(SEASON *) { group()->playoffRound = static_cast<int8_t>(take()); }
void setRandomShuffle(SEASON *) { group()->randomShuffle = take(); }
void setMatchPlayType(SEASON *) { group()->matchPlayType = take(); }
void setTeamMatchNum(SEASON *) { group()->matchesPerPair = take(); }

void setCustomTeamIDs(SEASON *) {
    uint8_t n = takeBelow(TMGROUP_SLOTS + 1, "%d team ids");
    for (int32_t i = 0; i < n && !script.failed; i++) {
        uint16_t id = take16();
        if (!script.failed) setTeam(group(), i, id);
    }
    // A count of 0 is accepted and still makes the group active.
    if (!script.failed) group()->state = TMGS_ACTIVE;
}

void setSeasonNumYears(SEASON *s) { s->numYears = take(); }
void setSeasonNumRelegated(SEASON *s) { s->numRelegated = static_cast<int8_t>(take()); }

void setSeasonTeamPrequalify(SEASON *s) {
    uint16_t team = take16();
    uint8_t a = take(), b = take();
    if (script.failed) return;
    if (s->prequalifiersUsed >= TOURN_PREQUALIFIERS) return fail("more than %d pre-qualifiers", TOURN_PREQUALIFIERS);
    s->prequalifiers[s->prequalifiersUsed++] = TMPREQUALIFIER{team, a, b};
}

void setSeasonTeamQualify(SEASON *s) {
    uint8_t index = takeBelow(TOURN_QUALIFIERS, "qualifier rule %d");
    uint8_t a = take(), b = take();
    if (script.failed) return;
    s->qualifiers[index][0] = a;
    s->qualifiers[index][1] = b;
    // Counts commands rather than distinct rules: setting the same index twice adds 2. It stops at
    // 255 instead of wrapping to 0.
    if (s->qualifiersUsed < 255) s->qualifiersUsed++;
}

void setByeTeamAmount(SEASON *) {
    TMGROUP *g = group();
    uint8_t n = takeBelow(TMGROUP_SLOTS + 1, "%d bye teams");
    for (int32_t i = 0; i < n && !script.failed; i++) {
        uint8_t row = takeBelow(TMDB_ROWS, "bye from team list %d");
        uint8_t index = take();
        uint8_t slot = takeBelow(TMGROUP_SLOTS, "bye slot %d");
        if (script.failed) return;
        // Operands name a place in a team list, not a team, so the position is checked against
        // that row's current count and turned into a team id here, while the script runs.
        if (index >= xdb.rows[row].count) return fail("bye from position %d of its list", index);
        g->byeTeamIds[i] = xdb.rows[row].teams[index];
        g->byeSlots[i] = slot;
    }
    // The count is published last, after the entries it covers have been written.
    if (!script.failed) g->byeCount = n;
}

void setByeTeamIDs(SEASON *) {
    TMGROUP *g = group();
    uint8_t n = takeBelow(TMGROUP_SLOTS + 1, "%d bye team ids");
    for (int32_t i = 0; i < n && !script.failed; i++) {
        uint16_t id = take16();
        uint8_t slot = takeBelow(TMGROUP_SLOTS, "bye slot %d");
        if (script.failed) return;
        g->byeTeamIds[i] = id;
        g->byeSlots[i] = slot;
    }
}

void setSubGroupAmount(SEASON *) {
    TMGROUP *g = group();
    uint8_t n = takeBelow(TMGROUP_SUBGROUPS + 1, "%d sub-groups");
    uint8_t first[TMGROUP_SUBGROUPS] = {};
    for (int32_t i = 0; i < n; i++) first[i] = take();
    if (script.failed) return;
    g->subGroupCount = n;
    for (int32_t i = 0; i < n; i++) {
        // Sizes are derived from neighbouring first slots, and the last sub-group runs up to
        // teamCount, which must therefore be set earlier. With 8 teams and first slots 0 and 4,
        // the sizes are 4 and 4; first slots that do not rise give size 0.
        int32_t next = i + 1 < n ? first[i + 1] : g->teamCount;
        g->subGroups[i].firstSlot = first[i];
        g->subGroups[i].size = static_cast<uint8_t>(next > first[i] ? next - first[i] : 0);
    }
}

void setSubGroupDefines(SEASON *) {
    uint8_t firstSlot = take(), size = take();
    uint8_t index = takeBelow(TMGROUP_SUBGROUPS, "sub-group %d");
    if (!script.failed) group()->subGroups[index] = TMSUBGROUP{firstSlot, size};
}

void setPlayoffType(SEASON *s) { s->comp.playoffs[group()->competition].type = take(); }

void setPlayoffGroups(SEASON *s) {
    TMPLAYOFF &p = s->comp.playoffs[group()->competition];
    uint8_t n = takeBelow(TOURN_PLAYOFFGROUPS + 1, "%d play-off groups");
    uint8_t ids[TOURN_PLAYOFFGROUPS];
    for (int32_t i = 0; i < n; i++) ids[i] = take();
    // The ids wait in a local array so that a script cut off within the list leaves the play-off
    // entry as it was. Only the first n entries have been set, and only those are copied.
    if (script.failed) return;
    p.groupCount = n;
    std::memcpy(p.groupIds, ids, n);
}

void setGroupAmount(SEASON *s) { s->comp.groupCount = take(); }

void setUserTeamGroupIDs(SEASON *s) {
    uint8_t n = takeBelow(TOURN_USERGROUPS + 1, "%d user groups");
    uint16_t ids[TOURN_USERGROUPS];
    // Each id takes one byte in the script and is widened to 16 bits for storage.
    for (int32_t i = 0; i < n; i++) ids[i] = take();
    if (script.failed) return;
    s->comp.userGroupCount = n;
    std::memcpy(s->comp.userGroupIds, ids, n * sizeof ids[0]);
}

void setSeasonDataPresent(SEASON *s) { s->seasonDataPresent = take(); }
void setSeasonNumPrequalifiers(SEASON *s) { s->prequalifierCount = take(); }
void setSeasonNumQualifiers(SEASON *s) { s->qualifierCount = take(); }
// setDBGroupIx passes this value to the team lookup, so within a group the command belongs before
// it.
void setSpecialOps(SEASON *) { group()->teamSource = static_cast<int8_t>(take()); }

void setCustomName(SEASON *s) {
    for (uint16_t &c : s->customName) c = take16();
}

void setCustomDBid(SEASON *s) { s->comp.customDbId = take16(); }
// Consumes one operand byte, which keeps the cursor in step for opcodes 40 to 53; without the
// read, the operand would be run as the next opcode.
void tempFunc(SEASON *) { take(); }

// Commands that work on the current group.
bool needsGroup(uint8_t op) { return (op >= 5 && op <= 21) || (op >= 26 && op <= 31) || op == 37; }

}  // namespace

// The opcode is the index into this table, which makes the order part of the script format. For
// example, opcode 8 is createSchedule and opcode 37 is setSpecialOps.
const TMSCRIPTFN scriptParseFunctions[TMSCRIPT_COMMANDS] = {
    createGroup, setGameMode, setSeasonType, setCompetitionAmount, setCompetitionStageAmount, setGroupType,
    setCompetitionID, setStageID, createSchedule, setDBGroupIx, advanceTeam, setPointsPer, setGroupTeamAmount,
    setAdvanceTeamAmount, setIngameTiebreaker, setGroupTiebreakerAmount, setGroupTiebreakerRule, setPlayoffRound,
    setRandomShuffle, setMatchPlayType, setTeamMatchNum, setCustomTeamIDs, setSeasonNumYears,
    setSeasonNumRelegated, setSeasonTeamPrequalify, setSeasonTeamQualify, setByeTeamAmount, setByeTeamIDs,
    setSubGroupAmount, setSubGroupDefines, setPlayoffType, setPlayoffGroups, setGroupAmount, setUserTeamGroupIDs,
    setSeasonDataPresent, setSeasonNumPrequalifiers, setSeasonNumQualifiers, setSpecialOps, setCustomName,
    setCustomDBid, tempFunc, tempFunc, tempFunc, tempFunc, tempFunc, tempFunc, tempFunc, tempFunc, tempFunc,
    tempFunc, tempFunc, tempFunc, tempFunc, tempFunc};

// Mode 2: one knock-out tie of the two user teams (filled while the group
// is still a user group) that must produce a winner, on day 7 of month 7,
// time slot 42.
const uint8_t TM_scriptFriendly[] = {1, 2, 2, 0, 3, 1, 0, 0, 5, 0, 6, 0, 7, 0, 9, 0, 5, 4, 20, 1, 19, 0, 12, 2,
                                     11, 3, 1, 0, 14, 2, 8, 0, 1, 0, 0, 42, 7, 7, 0, 0xFE, 0xFF};
const uint32_t TM_scriptFriendlyBytes = sizeof TM_scriptFriendly;

const char *TMSCRIPT_lastError() { return lastError; }

void TMSCRIPT_purgeScript(SEASON *season) {
    // Last group first.
    while (season->comp.groups) {
        TMGROUP *prev = nullptr, *g = season->comp.groups;
        while (g->next) {
            prev = g;
            g = g->next;
        }
        if (g->schedule) MEM_free(g->schedule);
        MEM_free(g);
        if (prev)
            prev->next = nullptr;
        else
            season->comp.groups = nullptr;
    }
    // The group it pointed to has just been freed; with null here, the interpreter refuses group
    // commands until a new group exists.
    script.current = nullptr;
}

int32_t TMSCRIPT_initCompetition(SEASON *season, const uint8_t *buffer, uint32_t size) {
    script.start = script.cursor = buffer;
    script.end = buffer + size;
    script.failed = 0;
    script.current = nullptr;
    script.made = 0;
    // Continues at the tail of an existing chain, so a script without group 0 appends to it, and
    // its first commands can still address the last group already there.
    for (TMGROUP *g = season->comp.groups; g; g = g->next) script.current = g;
    lastError[0] = 0;
    for (;;) {
        if (script.cursor >= script.end) {
            fail("script without its end%.0d", 0);
            break;
        }
        const uint8_t op = *script.cursor++;
        if (op == TMSCRIPT_END) break;
        if (op >= TMSCRIPT_COMMANDS) {
            // Stepping back makes the reported offset that of the opcode itself rather than the
            // byte after it.
            script.cursor--;
            fail("unknown command %d", op);
            break;
        }
        if (needsGroup(op) && !script.current) {
            script.cursor--;
            fail("command %d before the first group", op);
            break;
        }
        scriptParseFunctions[op](season);
        if (script.failed) break;
    }
    if (script.failed) {
        // Empties the entire chain, including groups that stood before this run. Season fields
        // already written by commands keep their new values.
        TMSCRIPT_purgeScript(season);
        return 0;
    }
    TMSCRIPT_secondPassInit(season);
    TMSCRIPT_secondPassCustomInit(season);
    // Must run before the bonus pass: for a bonus competition it puts the user and a drawn team
    // into stage 0 groups, and the bonus pass replaces those teams in the regional and special
    // modes.
    TMSCRIPT_secondPassByeTeamInit(season);
    TMSCRIPT_secondPassBonusTeamInit(season);
    TMSCRIPT_overRides(season);
    return 1;
}

// ------------------------------------------------------------ second passes

void TMSCRIPT_secondPassInit(SEASON *season) {
    TMDBREQUEST list{};
    int32_t position = 0;
    // Set to -1 so that the first pair group, even one of competition 0, fetches its list.
    int32_t competition = -1;
    for (TMGROUP *g = season->comp.groups; g; g = g->next) {
        if (g->state != TMGS_ACTIVE || !(g->pairFill || g->teamSource == TMTS_PAIRS)) continue;
        if (g->competition != competition) {
            competition = g->competition;
            list = TMDBREQUEST{};
            list.row = g->dbGroup;
            list.leaveOut = season->comp.userTeamIds[0];
            TMDB_getGroupTeamIDs(&list, g->teamSource, g->dbGroup == 40 ? 1 : 0, 0);
            position = 0;
        }
        for (int32_t slot = 0; slot < 2; slot++, position++)
            setTeam(g, slot, position < list.count ? list.teams[position] : 0);
        resolveFixtures(season, g);
    }
}

void TMSCRIPT_secondPassCustomInit(SEASON *season) {
    TMGROUP *first = season->comp.groups;
    // The first group decides for the whole competition; custom groups behind a first group of
    // another source are not filled here.
    if (!first || first->teamSource != TMTS_CUSTOM) return;
    int32_t position = 0;
    const int32_t available = season->customTeamCount < 64 ? season->customTeamCount : 64;
    for (TMGROUP *g = first; g; g = g->next) {
        if (g->teamSource != TMTS_CUSTOM) continue;
        // An opening play-off group may still be inactive at this point; it is filled all the same
        // and activated below. The position runs on across groups, so with 6 custom teams and
        // groups of 4, the second group gets two teams and two empty slots.
        const bool playoffStart = g->stage == 0 && g->playoffRound >= 1;
        if (g->state != TMGS_ACTIVE && !playoffStart) continue;
        for (int32_t slot = 0; slot < g->teamCount; slot++, position++)
            setTeam(g, slot, position < available ? season->customTeams[position] : 0);
        resolveFixtures(season, g);
        if (playoffStart) g->state = TMGS_ACTIVE;
    }
}

void TMSCRIPT_secondPassByeTeamInit(SEASON *season) {
    TMCOMPETITION &comp = season->comp;
    TMGROUP *first = comp.groups;
    if (!first) return;
    const uint16_t user = comp.userTeamIds[0];
    TMDBREQUEST draw{};
    const bool bonus = first->teamSource == TMTS_BONUS;
    if (bonus) {
        draw.row = TMDB_DRAW32;
        draw.leaveOut = user;
        TMDB_getTeamIDs(&draw, 0);
    }
    int32_t k = 0;
    for (TMGROUP *g = first; g; g = g->next) {
        if (g->teamSource == TMTS_BYES) {
            TMDBREQUEST list{};
            list.row = g->dbGroup;
            list.leaveOut = user;
            TMDB_getTeamIDs(&list, 1);
            const int32_t n = std::min<int32_t>(list.count, TMGROUP_SLOTS);
            for (int32_t i = 0; i < n; i++) {
                g->byeTeamIds[i] = list.teams[i];
                g->byeSlots[i] = static_cast<uint8_t>(i);
            }
            g->byeCount = static_cast<uint8_t>(n);
        } else if (g->teamSource == TMTS_BONUS && bonus) {
            const uint16_t t = k < draw.count ? draw.teams[k] : 0;
            if (g->stage == 0) {
                setTeam(g, 0, user);
                setTeam(g, 1, t);
                resolveFixtures(season, g);
                g->state = TMGS_ACTIVE;
            }
            g->byeCount = 1;
            g->byeTeamIds[0] = t;
            // The bye slot alternates with the group's turn: the first bonus group uses slot 1,
            // the second slot 0, the third slot 1 again.
            g->byeSlots[0] = static_cast<uint8_t>((k + 1) % 2);
            k++;
        }
    }
}

void TMSCRIPT_secondPassBonusTeamInit(SEASON *season) {
    TMCOMPETITION &comp = season->comp;
    TMGROUP *first = comp.groups;
    const int32_t mode = season->gameMode;
    if (!first || first->teamSource != TMTS_BONUS) return;
    if (mode != TMMODE_REGIONAL && mode != TMMODE_LADDER && mode != TMMODE_SPECIAL) return;
    // Cleared before the ladder return, so no value from an earlier competition survives.
    // TMSEASON_bonusInit reads it in TMMODE_SPECIAL and draws a place for the user when it is 0.
    comp.bonusUser = 0;
    if (mode == TMMODE_LADDER) return;
    const uint16_t user = comp.userTeamIds[0];
    TMDBREQUEST list{};
    list.leaveOut = user;
    int32_t position = 0;
    if (mode == TMMODE_SPECIAL) {
        list.row = first->dbGroup;
        TMDB_getTeamIDs(&list, 1);
        for (TMGROUP *g = first; g; g = g->next) {
            if (g->teamSource != TMTS_BONUS || g->stage != 0) continue;
            for (int32_t slot = 0; slot < g->teamCount; slot++, position++)
                setTeam(g, slot, position < list.count ? list.teams[position] : 0);
            resolveFixtures(season, g);
            if (anyUserFixture(g)) comp.bonusUser = 1;
            g->state = TMGS_ACTIVE;
        }
        return;
    }
    // Mode 23: the clubs of the user team's country.
    list.row = static_cast<uint16_t>(TMDB_getTeamCountry(user));
    TMDB_getGroupTeamIDs(&list, 0, 0, 0);
    // Hands out the country's clubs in list order, passing over the user's own so that it cannot
    // appear as its own opponent, and gives 0 once they run out. The shared position continues
    // from the stage 0 slots into the byes of stages 1 and 2, so a list entry is used once.
    auto next = [&]() -> uint16_t {
        while (position < list.count && list.teams[position] == user) position++;
        return position < list.count ? list.teams[position++] : 0;
    };
    for (TMGROUP *g = first; g; g = g->next) {
        if (g->teamSource != TMTS_BONUS) continue;
        if (g->stage == 0) {
            for (int32_t slot = 0; slot < g->teamCount; slot++) setTeam(g, slot, next());
            resolveFixtures(season, g);
            comp.bonusUser = 1;
            g->state = TMGS_ACTIVE;
        } else if (g->stage <= 2) {
            const int32_t n = std::min<int32_t>(g->teamCount, TMGROUP_SLOTS);
            for (int32_t i = 0; i < n; i++) {
                g->byeTeamIds[i] = next();
                g->byeSlots[i] = static_cast<uint8_t>(i);
            }
            g->byeCount = static_cast<uint8_t>(n < 0 ? 0 : n);
        } else if (g->stage == 3) {
            TMDBREQUEST draw{};
            draw.row = TMDB_DRAW16;
            draw.leaveOut = user;
            TMDB_getTeamIDs(&draw, 1);
            for (int32_t i = 0; i < draw.count; i++) {
                g->byeTeamIds[i] = draw.teams[i];
                g->byeSlots[i] = static_cast<uint8_t>(i);
            }
            g->byeCount = draw.count;
        }
    }
}

// Runs last, so league groups end up with these five rules in this order, whatever the script's
// tie-break commands stored.
void TMSCRIPT_overRides(SEASON *season) {
    static const uint8_t rules[5] = {6, 1, 9, 11, 12};
    for (TMGROUP *g = season->comp.groups; g; g = g->next)
        if (g->type == TMGT_LEAGUE || g->type == TMGT_LEAGUE2) {
            g->tiebreakerCount = 5;
            std::memcpy(g->tiebreakerRules, rules, sizeof rules);
        }
}
