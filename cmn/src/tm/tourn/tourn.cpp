// The competition engine's state and public interface; see tourn.h.
#include "cmn/src/tm/tourn/tourn.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tmpopup.h"
#include "cmn/src/tm/tourn/tmscript.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/vzscript.h"
#include "cmn/src/tm/vztm.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"

// Runs a competition on one shared state, gSeason. A start function allocates the script buffer,
// gets a script into it, has the script runner build the competition from it, then sets up status,
// season, schedule flags and team list in a fixed order and frees the buffer. From then on the
// stage machine in step() moves the competition to the next user fixture, and both TOURN_update
// and the simulation loops go through it. TOURN_restore starts the saved mode the same way and
// replays the stored results before joining that path. The start functions must therefore run
// before any stepping or query means anything.
SEASON gSeason;

namespace {

// Null while no script is being prepared or run. scriptLength counts the bytes the last copy put
// there, terminators included.
uint8_t *scriptBuffer;
uint32_t scriptLength;

// Writes the working and the fe copy alike, with the count held to 0 to 8. Slots past the count
// become 0, so two teams leave slots 2 to 7 empty and nothing of an earlier mode stays behind. ids
// is read only below the count.
void setUserTeams(int32_t count, const uint16_t *ids) {
    TMCOMPETITION &comp = gSeason.comp;
    if (count < 0) count = 0;
    if (count > TOURN_USERTEAMS) count = TOURN_USERTEAMS;
    comp.userTeamCount = comp.feUserTeamCount = static_cast<uint8_t>(count);
    for (int32_t i = 0; i < TOURN_USERTEAMS; i++)
        comp.userTeamIds[i] = comp.feUserTeamIds[i] = i < count ? ids[i] : 0;
}

}  // namespace

uint8_t *TOURN_allocScriptBuffer() {
    // A buffer that already exists is returned with its contents and length untouched.
    // TOURN_initMode relies on this for mode 32 and kind 1, whose script is put there before it is
    // called.
    if (!scriptBuffer) {
        scriptBuffer = static_cast<uint8_t *>(MEM_alloc("TM Script", TOURN_SCRIPTBYTES, 0x100));
        scriptLength = 0;
    }
    return scriptBuffer;
}

void TOURN_freeScriptBuffer() {
    // Works without a buffer too, so the failure paths call it without checking how far the
    // allocation got.
    if (scriptBuffer) MEM_free(scriptBuffer);
    scriptBuffer = nullptr;
    scriptLength = 0;
}

uint8_t *TOURN_copyScript(const uint8_t *bytes, uint32_t size) {
    if (!TOURN_allocScriptBuffer()) return nullptr;
    uint32_t n = 0;
    // Stops one byte short of the buffer to leave room for the terminator: a script with no 0xFF
    // in its first 16383 bytes is cut there and gets its 0xFF at index 16383. In the plain case 10
    // 20 FF 30 copies two bytes, ends at index 2 and has length 3.
    while (n < size && n < TOURN_SCRIPTBYTES - 1 && bytes[n] != 0xFF) {
        scriptBuffer[n] = bytes[n];
        n++;
    }
    scriptBuffer[n] = 0xFF;
    scriptLength = n + 1;
    return scriptBuffer + n;
}

uint32_t TOURN_copyVKScript(const uint8_t *bytes, uint32_t size) {
    if (!TOURN_allocScriptBuffer()) return 0;
    uint32_t n = 0;
    // Unlike TOURN_copyScript this adds no terminator; the two 0xFF are copied and counted as part
    // of the script. 05 FF FF 07 stops after the third byte and returns 3, while a single 0xFF is
    // ordinary data.
    while (n < size && n < TOURN_PACKAGEBYTES) {
        scriptBuffer[n] = bytes[n];
        n++;
        if (n >= 2 && scriptBuffer[n - 1] == 0xFF && scriptBuffer[n - 2] == 0xFF) break;
    }
    scriptLength = n;
    return n;
}

// The length goes with the buffer: once a start has freed it, this is 0.
uint32_t TOURN_scriptLength() { return scriptBuffer ? scriptLength : 0; }

int32_t TOURN_setCustomScript(const uint8_t *bytes, uint32_t size) {
    // Cut before both uses, so the saved script and the one in the buffer obey the same limit.
    // Saving comes first and happens even when the buffer cannot be allocated. A size of 0 also
    // returns 0, the same as having no memory.
    if (size > TOURN_PACKAGEBYTES) size = TOURN_PACKAGEBYTES;
    TMDB_saveCustomScript(bytes, size);
    return TOURN_copyVKScript(bytes, size) ? 1 : 0;
}

int32_t TOURN_initMode(const TMINITRECORD *record) {
    SEASON &s = gSeason;
    TMCOMPETITION &comp = s.comp;
    // Checked before any competition state is written, so these failures leave the running mode as
    // it was.
    if (!record || VZTM_getMemClass() < 0 || !TOURN_allocScriptBuffer()) {
        PRINT_alert("competition: no memory to start a mode\n");
        TOURN_freeScriptBuffer();
        return 0;
    }
    comp.scriptSubType = 0;
    if (record->kind == 1) TOURN_debugReset();
    // Mode 29 keeps the user teams TOURN_customSettings has already stored; the record's teams are
    // ignored for it.
    if (record->mode != TMMODE_CUSTOM) setUserTeams(record->userTeamCount, record->userTeamIds);
    TMDB_resetResultNum();
    TMSEASON_setRandomSeeds();
    // Must follow the user teams and the seeds and come before the script runs: each generator
    // draw changes comp.seeds, and a restore has to start from the words as they were before the
    // first draw.
    TMDB_saveInitFactors(&comp);
    // Kind 1 and mode 32 skip the load and run what the buffer already holds.
    if (record->kind == 0 && record->mode != TMMODE_BUFFER && !VZSCRIPT_loadScriptFile(record->mode)) {
        PRINT_alert("competition: no script for mode %d\n", static_cast<int>(record->mode));
        TOURN_freeScriptBuffer();
        return 0;
    }
    // The old groups and schedules go only once the new script is in the buffer, so a mode without
    // a script does not cost the running competition its groups. By then, though, the user teams
    // and seeds are already those of the new mode.
    if (record->kind != 1 && s.scriptLoaded) {
        TMSCRIPT_purgeScript(&s);
        s.scriptLoaded = 0;
    }
    if (!TMSCRIPT_initCompetition(&s, scriptBuffer, scriptLength)) {
        // Only a script loaded by mode has a name to report; the others fail without a message
        // here.
        if (record->kind == 0 && record->mode != TMMODE_BUFFER)
            PRINT_alert("competition: %s is damaged\n", VZSCRIPT_scriptName(record->mode));
        TOURN_freeScriptBuffer();
        // With the flag at 0 the next start does not purge a competition that was never completed.
        s.scriptLoaded = 0;
        return 0;
    }
    if (record->kind != 1) s.scriptLoaded = 1;
    comp.refresh = 1;
    s.newSeason = 0;
    TMINFO_resetFirstMatch();
    TMCOMP_initStatus(&comp);
    TMSEASON_init();
    TMSEASON_tournamentInit();
    TMSEASON_bonusInit();
    TMCOMP_setScheduleFlags(&comp);
    TMDB_initTestBedSaveGame();
    // High-level mode 1 is the friendly: it stores no post-init factors and sets up no player
    // fatigue.
    if (TOURN_getHighLevelMode() != 1) TMDB_savePostInitFactors(&comp);
    TMSEASON_initUserTeamStatus();
    TMCOMP_initTotalTeamList(&comp);
    if (TOURN_getHighLevelMode() != 1) TMDB_initPlayerFatigue();
    TOURN_freeScriptBuffer();
    return 1;
}

// Runs the script of the current gameMode again. User teams are not set and the seeds are not
// drawn anew, so the random sequence continues from where the last year left it.
int32_t TOURN_initNextSeason() {
    SEASON &s = gSeason;
    TMCOMPETITION &comp = s.comp;
    if (VZTM_getMemClass() < 0 || !TOURN_allocScriptBuffer()) {
        PRINT_alert("competition: no memory for the next season\n");
        TOURN_freeScriptBuffer();
        return 0;
    }
    // Loaded before the purge below, so a script that cannot be loaded leaves last year's groups
    // standing.
    if (!VZSCRIPT_loadScriptFile(s.gameMode)) {
        PRINT_alert("competition: no script for mode %d\n", static_cast<int>(s.gameMode));
        TOURN_freeScriptBuffer();
        return 0;
    }
    if (s.scriptLoaded) {
        TMSCRIPT_purgeScript(&s);
        s.scriptLoaded = 0;
    }
    // The year's results start again from none, so its replay must start
    // from the generator words the year starts with.
    TMDB_saveInitFactors(&comp);
    const int32_t ran = TMSCRIPT_initCompetition(&s, scriptBuffer, scriptLength);
    // Freed before the result is tested, so both outcomes release it. After a stopped script
    // scriptLoaded stays 0, as the old groups are already purged.
    TOURN_freeScriptBuffer();
    if (!ran) return 0;
    s.scriptLoaded = 1;
    TMCOMP_initStatus(&comp);
    TMSEASON_init();
    TMCOMP_setScheduleFlags(&comp);
    TMDB_initTestBedSaveGame();
    // The seeding is the step a first year does not have; TOURN_restore repeats it, with argument
    // 1, when the year is not 0.
    TMSEASON_seedTeams(0);
    TMDB_savePostInitFactors(&comp);
    TMCOMP_initStatus(&comp);
    TMSEASON_initUserTeamStatus();
    TMCOMP_initTotalTeamList(&comp);
    s.newSeason = 0;
    TMINFO_resetFirstMatch();
    return 1;
}

void TOURN_prepareNextSeason() { TMSEASON_prepareNextSeason(); }
void TOURN_saveSeasonFactors() { TMDB_saveSeasonFactors(); }
void TOURN_loadSeasonFactors() { TMDB_loadSeasonFactors(); }

int32_t TOURN_purgeMode() {
    TMSCRIPT_purgeScript(&gSeason);
    // Keeps the next start from purging the same script a second time.
    gSeason.scriptLoaded = 0;
    return 1;
}

// Resets the year alone. It matters to TOURN_restore, which seeds teams only for a year other than
// 0, and to TOURN_continueSeason, which counts from it.
void TOURN_clear() { gSeason.year = 0; }

namespace {

// One step of the stage machine; false when nothing can move any more: no
// fixture is left and no stage advanced.
bool step(int32_t phase) {
    TMCOMPETITION &comp = gSeason.comp;
    // Phase 0 tries the narrower update first. Unless that returns 1, a phase 1 update runs and
    // the step ends without advancing a stage. Any other phase goes straight to the loop below, so
    // phases 1 and 2 behave alike here.
    if (phase == 0) {
        if (TMCOMP_update(&comp, 0) != 1) {
            TMCOMP_update(&comp, 1);
            return true;
        }
    }
    // A stage that advanced may bring fixtures dated before the user
    // fixture the update stopped at: they are played first, so that the
    // user's match is always the next fixture in date order, as the replay
    // of a saved competition takes it.
    bool moved = false;
    for (;;) {
        TMCOMP_update(&comp, 2);
        // TMCOMP_advance returns 0 when a stage did advance. The loop repeats only if that
        // happened, a user fixture is waiting and it is no longer next by date. With the user on
        // day 40 and an advance that brings a fixture on day 38, another pass plays day 38 first.
        const bool advanced = TMCOMP_advance(&comp) == 0;
        moved = moved || advanced;
        if (!advanced || !comp.currentFixture || TMCOMP_isNextMatch(&comp, comp.currentFixture)) break;
    }
    // A waiting user fixture counts as movement even if no stage advanced. Returning false ends
    // the simulation loops, which have no other guard against standing still.
    return moved || !comp.noFixturesLeft || comp.currentFixture;
}

// Every competition finished, or the mode over before them (in a
// tournament the last user team knocked out).
bool seasonOver() {
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    // The overall flag decides first. Otherwise one unfinished competition is enough for false,
    // and a count of 0 gives true because the loop has nothing to object to.
    if (gSeason.comp.allFinished) return true;
    const int32_t count = TMGROUP_clamp(status.competitionCount, TOURN_COMPETITIONS);
    for (int32_t c = 0; c < count; c++)
        if (!status.comps[c].finished) return false;
    return true;
}

bool anyAdvanced() {
    // The opposite default of seasonOver(): with no competitions this is false.
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    const int32_t count = TMGROUP_clamp(status.competitionCount, TOURN_COMPETITIONS);
    for (int32_t c = 0; c < count; c++)
        if (status.comps[c].advanced) return true;
    return false;
}

// Simulates the current user fixture when there is one; 1 when it did.
int32_t simulateCurrent() {
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    // 0 is a normal result: the step may have advanced a stage without reaching a user fixture,
    // and the caller simply steps again.
    if (next.noCurrentFixture) return 0;
    TOURN_simulateUserMatch();
    return 1;
}

// The season loop: up to limit user fixtures (none when negative).
int32_t simulateSeason(int32_t limit) {
    int32_t simulated = 0;
    // The first step runs before the limit is looked at, so a limit of 0 still plays everything up
    // to the next user fixture but not that fixture. A limit of 2 goes step, simulate, step,
    // simulate, step and stops with the third user fixture waiting.
    bool moving = step(1);
    while (moving && !seasonOver() && (limit < 0 || simulated < limit)) {
        simulated += simulateCurrent();
        moving = step(1);
    }
    return simulated;
}

}  // namespace

void TOURN_update(int32_t phase) {
    // Having nothing to play is expected once the whole mode is finished, so it is reported only
    // before that.
    if (!step(phase) && !gSeason.comp.allFinished) PRINT_alert("competition: nothing to play\n");
}

int32_t TOURN_simStage() {
    int32_t simulated = 0;
    bool moving = step(1);
    while (moving) {
        simulated += simulateCurrent();
        moving = step(1);
        // Tested after the step because the step is what advances stages. The fixture that was
        // waiting on entry is therefore simulated before the loop can end.
        if (anyAdvanced() || seasonOver()) break;
    }
    return simulated;
}

int32_t TOURN_simSeason() {
    TMCOMPETITION &comp = gSeason.comp;
    // Set only for the duration of the loop; TOURN_simNSeasonGames runs the same loop without it.
    comp.simulatingSeason = 1;
    const int32_t simulated = simulateSeason(-1);
    comp.simulatingSeason = 0;
    return simulated;
}

int32_t TOURN_simNSeasonGames(int32_t n) {
    // Negative values become 0 because simulateSeason() takes a negative limit as no limit at all.
    const int32_t simulated = simulateSeason(n > 0 ? n : 0);
    for (int32_t c = 0; c < 4; c++) gSeason.comp.rows[c].advanced = gSeason.comp.rows[c].advancedType = 0;
    return simulated;
}

int32_t TOURN_restore(const TMINITDATA *initData, const uint8_t *postInitData) {
    SEASON &s = gSeason;
    TMCOMPETITION &comp = s.comp;
    if (!initData || !postInitData) return 0;
    // Rejected rather than clamped: setUserTeams() would cut 9 teams to 8 and the replay would
    // then run on a different competition from the saved one.
    if (initData->userTeamCount > TOURN_USERTEAMS) {
        PRINT_alert("competition: saved user team count %d out of range\n", static_cast<int>(initData->userTeamCount));
        return 0;
    }
    // The first byte of the post-init data is the game mode; nothing else in it is read here.
    const uint8_t mode = *postInitData;
    if (VZTM_getMemClass() < 0 || !TOURN_allocScriptBuffer()) {
        PRINT_alert("competition: no memory to restore a mode\n");
        TOURN_freeScriptBuffer();
        return 0;
    }
    // The script first: a saved mode without one leaves the running
    // competition as it is.
    comp.scriptSubType = 0;
    if (mode != TMMODE_BUFFER && !VZSCRIPT_loadScriptFile(mode)) {
        PRINT_alert("competition: no script for saved mode %d\n", static_cast<int>(mode));
        TOURN_freeScriptBuffer();
        return 0;
    }
    TMDB_prepareRestore();
    setUserTeams(initData->userTeamCount, initData->userTeamIds);
    // Must be in place before the script runs, as its draws have to repeat those of the original
    // start. The mask keeps each word within the 16 bits TOURN_random works with.
    for (int32_t i = 0; i < 6; i++) comp.seeds[i] = initData->seeds[i] & 0xFFFF;
    s.randomCalls = 0;
    if (s.scriptLoaded) {
        TMSCRIPT_purgeScript(&s);
        s.scriptLoaded = 0;
    }
    if (!TMSCRIPT_initCompetition(&s, scriptBuffer, scriptLength)) {
        TOURN_freeScriptBuffer();
        return 0;
    }
    s.scriptLoaded = 1;
    TMINFO_resetFirstMatch();
    TMCOMP_initStatus(&comp);
    TMSEASON_reinitEuroFillerTeams();
    TMSEASON_init();
    TMSEASON_tournamentInit();
    TMSEASON_bonusInit();
    TMCOMP_setScheduleFlags(&comp);
    // Repeats the seeding of TOURN_initNextSeason for later years. The year comes from the season
    // data, which has to be loaded before this call.
    if (s.year != 0) TMSEASON_seedTeams(1);
    TMSEASON_initUserTeamStatus();
    TMCOMP_initTotalTeamList(&comp);
    // A game saved before its first result needs no replay and goes straight to the closing steps.
    if (TMDB_getNumResults() > 0) {
        TMDB_restoreOTEvents(&comp);
        // Replays in fixture order, advancing the stages where the play did
        // (after the fixtures before each user fixture); each pass consumes
        // stored results or advances a stage, and the replay ends when the
        // results are used up or nothing is left to give them to.
        for (;;) {
            int32_t exhausted = 0;
            const int32_t r = TMCOMP_restoreUpdate(&comp, 2, &exhausted);
            const bool advanced = TMCOMP_advance(&comp) == 0;
            // A return of 0 ends the replay at once. 2 ends it unless a stage advanced in this
            // pass, since new fixtures may then take the remaining results. 1 goes on to the
            // user's match.
            if (r == 0 || (r == 2 && !advanced)) break;
            // Fixtures the advance brought before the user fixture were
            // played before it, as the play's step takes them.
            if (r == 1 && advanced && !TMCOMP_isNextMatch(&comp, comp.currentFixture)) continue;
            // No stored result for the user fixture means this is where the play stopped. Stages
            // get one last chance to advance before the loop is left.
            if (r == 1 && !TMCOMP_restoreUserMatch(&comp)) {
                TMCOMP_advance(&comp);
                break;
            }
        }
    }
    // The play saved at the hub, where every stage change and winner the
    // replay went through had been shown: the replay's marks of them are
    // cleared, or the loaded game would report them again (a finished
    // league's table after the next result, a cup's winner on the hub).
    for (int32_t c = 0; c < 4; c++) {
        comp.rows[c].advanced = comp.rows[c].advancedType = 0;
        comp.winnerAnnounced[c] = comp.rows[c].finished;
    }
    s.newSeason = 0;
    // A mode that ended in the replay (the last user team knocked out) is
    // left as the play left it: moving it on would simulate fixtures the
    // play never reached.  Otherwise it moves on to the next user fixture as
    // the play does between matches, every fixture before it simulated in
    // date order.  Holding back the other fixtures of the user's match day
    // (phase 0) would store their results after the user's, while the
    // replay hands the stored results out in date order: the next load
    // would give them each other's scores.
    if (!comp.allFinished) TOURN_update(1);
    TOURN_freeScriptBuffer();
    // Outside modes 3 to 17 the tables are hidden once competition 0 has finished.
    if (!TOURN_isTrueSeasonMode(s.gameMode) && comp.rows[0].finished) comp.hideViewTables = 1;
    return 1;
}

void TOURN_clearForefitStatus() { SIMULATE_clearForefitStatus(); }

int32_t TOURN_simulateUserMatch() {
    TMCOMP_simulateUserMatch(&gSeason.comp);
    return 1;
}

int32_t TOURN_setRealGameScores(uint8_t homeGoals, uint8_t awayGoals, uint8_t decidedBy, uint8_t homePens,
                                uint8_t awayPens) {
    TMCOMP_setRealGameScores(&gSeason.comp, homeGoals, awayGoals, decidedBy, homePens, awayPens);
    return 1;
}

int32_t TOURN_launchPopUp(TMPOPUPINFO *record, int32_t commit) {
    return TMPOPUP_getLaunch(&gSeason.comp, record, commit);
}

void TOURN_customSettings(int32_t kind, int32_t userTeamCount, int32_t size, const uint16_t *teamIds) {
    gSeason.customKind = static_cast<uint8_t>(kind);
    // Five or more user teams need more than the four places of size 0; the extra step gives at
    // least 8, enough for the maximum of 8 users.
    if (userTeamCount >= 5) size++;
    // Size 0 gives 4 teams and size 4 gives 20. The next two steps are replaced: size 5 gives 24,
    // which becomes 32, and size 6 gives 28, which becomes 64. A size of -3 gives -8 and ends as
    // 0.
    int32_t count = 4 * (size + 1);
    if (count == 24) count = 32;
    if (count == 28) count = 64;
    if (count < 0) count = 0;
    if (count > 64) count = 64;
    gSeason.customTeamCount = static_cast<uint8_t>(count);
    setUserTeams(userTeamCount, teamIds);
    uint16_t work[64] = {};
    // teamIds must hold count entries, not just the user teams, which are the first userTeamCount
    // of them.
    for (int32_t i = 0; i < count; i++) work[i] = teamIds ? teamIds[i] : 0;
    TMDB_fillCustomTeamList(work, count);
    TMSEASON_mixTeams(work, count);
    // The whole array is copied, not just count entries, so a shorter list also overwrites the
    // tail of a longer one set earlier.
    std::memcpy(gSeason.customTeams, work, sizeof work);
}

namespace {
uint32_t (*randomSource)();
}

void TOURN_setRandomSource(uint32_t (*source)()) { randomSource = source; }

uint32_t TOURN_random() {
    // The seeds are not touched while a source is set, so after it is removed the generator
    // continues from the words it last had.
    if (randomSource) {
        gSeason.randomCalls++;
        return randomSource() & 0xFFFF;
    }
    // Six 16-bit words, w[5] the lowest. Each word from w[4] down to w[0] becomes itself plus its
    // lower neighbour's new value plus the carry. With all six at 1 they become 6 5 4 3 2 1, the
    // result is 6, and the increment below leaves 6 5 4 3 2 2.
    uint32_t *w = gSeason.comp.seeds;
    uint32_t x = (w[5] & 0xFFFF) + (w[4] & 0xFFFF);
    w[4] = x & 0xFFFF;
    uint32_t c = x >> 16;
    for (int32_t j = 3; j >= 0; j--) {
        x = w[j + 1] + (w[j] & 0xFFFF) + c;
        w[j] = x & 0xFFFF;
        c = x >> 16;
    }
    uint32_t r = w[0];
    // Adds 1 to the six words taken as one 96-bit number, stopping at the first word that does not
    // wrap to 0. w[0] is reached only when w[5] to w[1] were all 0xFFFF; r is then raised with it,
    // so the result always equals the new w[0]. Any change to this arithmetic breaks the replay of
    // existing saves.
    for (int32_t j = 5; j >= 0; j--) {
        w[j] = (w[j] + 1) & 0xFFFF;
        if (j == 0) r = (r + 1) & 0xFFFF;
        if (w[j] != 0) break;
    }
    gSeason.randomCalls++;
    return r;
}

// Not a subset of TOURN_isSeasonMode: mode 16 counts here but not there, while 18 and 19 count
// there but not here.
int32_t TOURN_isTrueSeasonMode(int32_t mode) { return mode >= 3 && mode <= 17 ? 1 : 0; }

int32_t TOURN_isSeasonMode(int32_t mode) { return (mode >= 3 && mode <= 19 && mode != TMMODE_DUTCH) ? 1 : 0; }

// The tests run in order and 2 takes what is left, such as modes 20, 21 and 29. Mode 16 also ends
// at 2, because TOURN_isSeasonMode excludes it.
int32_t TOURN_highLevelModeOf(int32_t mode) {
    if (mode == TMMODE_ATTRACT) return 0;
    if (mode == TMMODE_FRIENDLY) return 1;
    if (TOURN_isSeasonMode(mode)) return 3;
    if (mode >= TMMODE_WORLD && mode <= TMMODE_TOTAL) return 5;
    if (mode == TMMODE_CLUBCHAMP) return 4;
    return 2;
}

int32_t TOURN_getHighLevelMode() { return TOURN_highLevelModeOf(gSeason.gameMode); }
int32_t TOURN_getGameMode() { return gSeason.gameMode; }
int32_t TOURN_getYear() { return gSeason.year; }
int32_t TOURN_getnumRelegated() { return gSeason.numRelegated; }

// Looks at the working list, whereas TOURN_getUserTeams returns the fe copy.
int32_t TOURN_isUserTeam(uint32_t teamId) {
    const TMCOMPETITION &comp = gSeason.comp;
    for (int32_t i = 0; i < comp.userTeamCount && i < TOURN_USERTEAMS; i++)
        if (comp.userTeamIds[i] == teamId) return 1;
    return 0;
}

// out needs room for 8 ids.
int32_t TOURN_getUserTeams(uint16_t *out) {
    const TMCOMPETITION &comp = gSeason.comp;
    const int32_t n = std::min<int32_t>(comp.feUserTeamCount, TOURN_USERTEAMS);
    for (int32_t i = 0; i < n; i++) out[i] = comp.feUserTeamIds[i];
    return n;
}

// out needs room for 96 ids: modes outside 3 to 17 return every team of the mode, not the 21 at
// most of a league.
int32_t TOURN_getLeagueTeams(uint16_t *out) {
    const TMCOMPETITION &comp = gSeason.comp;
    if (TOURN_isTrueSeasonMode(gSeason.gameMode)) {
        const int32_t n = std::min<int32_t>(comp.leagueSize, TOURN_LEAGUETEAMS);
        for (int32_t i = 0; i < n; i++) out[i] = comp.leagueTeams[i];
        return n;
    }
    const int32_t n = std::min<int32_t>(comp.totalTeamCount, TOURN_TOTALTEAMS);
    for (int32_t i = 0; i < n; i++) out[i] = comp.totalTeams[i];
    return n;
}

void TOURN_getCompetitionStage(int32_t *competition, int32_t *stage) {
    if (competition) *competition = gSeason.comp.stageChangeCompetition;
    if (stage) *stage = gSeason.comp.stageChangeStage;
}

// Reports a change once and clears it. TOURN_stageChangeNoReset looks without clearing, and the
// competition and stage numbers stay readable after either.
int32_t TOURN_stageChange() {
    if (!gSeason.comp.stageChange) return 0;
    gSeason.comp.stageChange = 0;
    return 1;
}

int32_t TOURN_stageChangeNoReset() { return gSeason.comp.stageChange ? 1 : 0; }

void TOURN_ubcStageClear() {
    if (gSeason.gameMode == TMMODE_TOTAL) gSeason.comp.stageChange = 0;
}

void TOURN_setReturningFromSimOverlay() { gSeason.comp.returningFromSimOverlay = 1; }

int32_t TOURN_returningFromSimOverlay() {
    if (gSeason.comp.returningFromSimOverlay != 1) return 0;
    gSeason.comp.returningFromSimOverlay = 0;
    return 1;
}

void TOURN_setSaveSettings() { gSeason.comp.saveSettings = 1; }

// Returns the flag as it was before clearing, so one call can both read and consume it.
int32_t TOURN_saveSettings(int32_t clear) {
    const int32_t set = gSeason.comp.saveSettings ? 1 : 0;
    if (clear) gSeason.comp.saveSettings = 0;
    return set;
}

int32_t TOURN_disableSim() { return gSeason.comp.simDisabled; }
int32_t TOURN_hideViewTables() { return gSeason.comp.hideViewTables; }
void TOURN_setCheatStatus() { gSeason.comp.cheatUsed = 1; }
int32_t TOURN_getConsecutiveWins() { return gSeason.comp.userWins; }
// Packs kind and team count into one number: kind 1 with 32 teams gives 33. Team counts are
// multiples of 4, so kinds 0 to 2 can be told apart by the remainder.
int32_t TOURN_getCustomMode() { return static_cast<uint8_t>(gSeason.customKind + gSeason.customTeamCount); }
int32_t TOURN_getCustomDBid() { return gSeason.comp.customDbId; }
void TOURN_setScriptSubType(int32_t n) { gSeason.comp.scriptSubType = static_cast<uint8_t>(n); }

int32_t TOURN_isCustomLeagueOnly() {
    const TMGROUP *first = gSeason.comp.groups;
    return gSeason.gameMode == TMMODE_CUSTOM && gSeason.comp.rows[0].stageCount == 1 && first &&
                   first->type == TMGT_LEAGUE
               ? 1
               : 0;
}

int32_t TOURN_continueSeason() {
    const int32_t mode = gSeason.gameMode;
    if (!TOURN_isTrueSeasonMode(mode) && mode != TMMODE_ZUZ && mode != TMMODE_KOREA) return 0;
    // Years count from 0, so year 3 may be followed by another and year 4 is the last.
    return gSeason.year < 4 && !gSeason.seasonOver ? 1 : 0;
}

// The bias is stored by position in totalTeams, so that list must be filled first; an unknown team
// is ignored. The value is narrowed to a signed byte and should stay within -128 to 127.
void TOURN_setTeamBias(uint32_t teamId, int32_t bias) {
    TMCOMPETITION &comp = gSeason.comp;
    for (int32_t i = 0; i < comp.totalTeamCount && i < TOURN_TOTALTEAMS; i++)
        if (comp.totalTeams[i] == teamId) comp.teamBias[i] = static_cast<int8_t>(bias);
}

// 0 stands both for no bias and for a team not in the list.
int32_t TOURN_getTeamBias(uint32_t teamId) {
    const TMCOMPETITION &comp = gSeason.comp;
    for (int32_t i = 0; i < comp.totalTeamCount && i < TOURN_TOTALTEAMS; i++)
        if (comp.totalTeams[i] == teamId) return comp.teamBias[i];
    return 0;
}

// Writes 10 bytes whatever the mode.
void TOURN_getBonusUnlockables(uint8_t *out) { std::memset(out, 0, 10); }
int32_t TOURN_getComparableLeagueID() { return TMDB_getComparableLeagueID(&gSeason.comp); }

uint32_t TOURN_getDisplayTeamID() {
    const int32_t mode = gSeason.gameMode;
    if (TOURN_isTrueSeasonMode(mode)) return TMSEASON_getWinningTeamID(0);
    switch (mode) {
    case TMMODE_EFA: return TMSEASON_getWinningTeamID(30);
    case TMMODE_ECC: return TMSEASON_getWinningTeamID(18);
    case TMMODE_ZUZ:
    case TMMODE_CLUBCHAMP: return TMSEASON_getWinningTeamID(7);
    case TMMODE_KOREA: return TMSEASON_getWinningTeamID(5);
    case TMMODE_LADDER:
    // These two modes show the first user team without asking whether anything has been won;
    // TOURN_displayUserNoTrohpy tells whether it earned the trophy.
    case TMMODE_TOTAL: return gSeason.comp.userTeamCount ? gSeason.comp.userTeamIds[0] : 0;
    default: return TMSEASON_findWinningTeamID();
    }
}

int32_t TOURN_displayUserNoTrohpy() {
    TMCOMPETITION &comp = gSeason.comp;
    const int32_t mode = gSeason.gameMode;
    if ((mode != TMMODE_LADDER && mode != TMMODE_TOTAL) || !comp.rows[0].finished) return 0;
    // Ladder position 0 is the top. noTrophy is only ever set here, never cleared, so once raised
    // it is returned by later calls too.
    if (mode == TMMODE_LADDER && comp.groups && comp.groups->ladderPosition != 0) comp.noTrophy = 1;
    if (mode == TMMODE_TOTAL && comp.userWins != 32) comp.noTrophy = 1;
    return comp.noTrophy;
}

int32_t TOURN_getStartRoundType(int32_t competition) {
    return TMCOMP_getStartRoundType(&gSeason.comp, competition);
}

void TOURN_debugCompPrint() { TMCOMP_debugPrint(&gSeason.comp); }
int32_t TOURN_getSizeOfGroup() { return sizeof(TMGROUP); }
int32_t TOURN_getSizeOfTeamStats() { return sizeof(TMTEAMSTATS); }
int32_t TOURN_getSizeOfSchedule() { return sizeof(SCHEDULE); }
int32_t TOURN_getSizeOfRules() { return 15; }

void TOURN_randomizeGroupings() {}
void TOURN_debugReset() {}
int32_t TOURN_isTeamActiveInComp(uint32_t, int32_t) { return 1; }
int32_t TOURN_getRestoreFile() { return 1; }
int32_t TOURN_isRestoring() { return 0; }
int32_t TOURN_getNumDebugStrings() { return 0; }
void TOURN_getDebugString(char *out) {
    // out needs at least 10 bytes: nine characters and the terminating null.
    if (out) std::strcpy(out, "no string");
}
void VZSAVE_setSaveSimStatus() {}
int32_t VZSAVE_getSaveSimStatus() { return 0; }
