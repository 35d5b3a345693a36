// The match coach; see pmcoach.h.
#include "cmn/src/pauseMenus/pmcoach.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmutil.h"
#include "cmn/src/tm/teaminfo.h"

// Offers human-run teams substitutions for injured players or a change of difficulty during a
// match, and runs the menu pages that show the offer. The raise event runs pmcoach_findSubs for
// both teams, picks an owning team and a page kind, and opens the menu; pmcoach_messageProc then
// builds the page for gCurCoachOwner and carries out or drops the offer. These globals, indexed by
// team 0 or 1, carry the suggestions between those steps. Closing team 0's page opens team 1's
// when that team has suggestions too. What has already been offered is remembered until
// pmcoach_resetCoach runs at the start of period 0.
PMCOACHSTATE gCoachState[2];
PMCOACHSUB gSubstitutions[2][PMCOACH_SUGGESTIONS];
int32_t gCurCoachOwner;
int8_t gCoachSubScreen[2];
int32_t gbIsCoaching, gbIsGoingToTM, gInCyberCoach;

namespace {

enum {
    MSG_BUTTONSTATE = 902,
    MSG_SETTEXT = 601,
    TEXT_LEFT_MANY = 7279,
    TEXT_LEFT_ONE = 7278,
    TEXT_FATIGUE_MANY = 7289,
    TEXT_FATIGUE_ONE = 7288,
    TEXT_SUBS = 7286,
    TEXT_TEAM = 18,
    TEXT_RESUME = 5680,
    TEXT_RAISE = 8303,
    TEXT_LOWER = 8304,
    TEXT_YES = 1120,
    TEXT_NO = 1107,
    TEXT_ROW = 7283,
    TEXTLEN = 160,
    NAMELEN = 48,
    MAXLEVEL = 3,
};

// Indexed by difficulty level 0 to 3, so setUpObjects clamps before it looks a name up.
const int32_t levelNames[MAXLEVEL + 1] = {5770, 8971, 5772, 5774};

// Texts handed to objects outlive the call: one buffer per use.
uint16_t rowText[PMCOACH_SUGGESTIONS][TEXTLEN];
uint16_t leftText[TEXTLEN];
uint16_t teamName[NAMELEN];

bool validTeam(int32_t team) { return team == 0 || team == 1; }
bool human(int32_t team) { return Team[team & 1].humanCount > 0; }
uint32_t dbTeam(int32_t team) { return static_cast<uint32_t>(Team[team].dbTeamId); }
int32_t difficulty() { return OPTIONS_getDifficultyLevel(OPTIONS_getCurrActiveOptions()); }
int32_t goals(int32_t team) { return AIstats.goals[team & 1]; }

int32_t displayMinutes() {
    int32_t secs = 0, over = 0;
    GAMETIME_getDisplaySecs(&secs, &over);
    // Whole minutes, rounded down: 1199 seconds is still minute 19, which matters to the limits in
    // _pmcoach_doWeWantASub.
    return secs / 60;
}

// The players a team fields, in list order, with their team slot.
template <typename FN> void eachPlayer(int32_t team, FN fn) {
    const TEAM &t = Team[team];
    // Empty roster entries are skipped but still use up a number, so the slot stays valid as an
    // index into the per-slot arrays of gCoachState.
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS && i < PMCOACH_PLAYERS; ++i)
        if (t.roster[i]) fn(t.roster[i], static_cast<int32_t>(i));
}

// The team slot of a player of that team, -1 when he is not in it.
int32_t slotOf(int32_t team, const PLAYER *p) {
    int32_t found = -1;
    eachPlayer(team, [&](PLAYER *q, int32_t slot) {
        // The walk cannot be stopped early, so the test on found keeps the first match.
        if (q == p && found < 0) found = slot;
    });
    return found;
}

void recordFatigue(int32_t team, const PLAYER *p) {
    const int32_t slot = slotOf(team, p);
    if (slot >= 0) gCoachState[team].fatigueBand[slot] = pmcoach_determineFatigue(p);
}

bool injured(const PLAYER *p) { return p->injuryState != 0; }

// Copies a database name (up to its end or the field's size).
void copyName(uint16_t *out, const uint16_t *name, int32_t room) {
    // One place is held back for the terminator, and a null name leaves an empty string.
    int32_t n = 0;
    for (; name && n < room - 1 && n < DBPLAYER_NAME && name[n]; ++n) out[n] = name[n];
    out[n] = 0;
}

// The incoming player's database record, null when the slot is out of the
// side's 16-player list or empty.
const VZDBPLAYER *rosterPlayer(int32_t team, int32_t slot) {
    if (!validTeam(team) || slot < 0 || slot >= FETEAMINFO_SLOTS) return nullptr;
    return FEteaminfo[team].players[slot];
}

void setTextId(FESCREENREC *screen, const char *id, int32_t text) { PMUTIL_send(screen, id, FEMSG_SETTEXTID, 0, text); }

int32_t anySelected(int32_t team) {
    for (int32_t i = 0; i < gCoachState[team].count && i < PMCOACH_SUGGESTIONS; ++i)
        if (gSubstitutions[team][i].selected) return 1;
    return 0;
}

// Setup asks for the highlight to be placed; toggling a row does not, so the user's position is
// left alone while the button turns on or off.
void updateSubsButton(FESCREENREC *screen, int32_t team, bool highlight) {
    if (anySelected(team)) {
        PMUTIL_send(screen, "SUBS", FEMSG_ENABLE);
        if (highlight) PMUTIL_send(screen, "SUBS", FEMSG_HILITE);
    } else {
        PMUTIL_send(screen, "SUBS", FEMSG_DISABLE);
        if (highlight) PMUTIL_send(screen, "CTEA", FEMSG_HILITE);
    }
}

// Moves the options' difficulty one level (raise or lower) within 0 to 3
// and recomputes both teams' attributes.
void changeDifficulty(int32_t kind) {
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    int32_t d = OPTIONS_getDifficultyLevel(options);
    // At the ends of the range the level stays put, and a kind that is neither raise nor lower
    // changes nothing.
    if (kind == PMCOACH_RAISE && d < MAXLEVEL) ++d;
    if (kind == PMCOACH_LOWER && d > 0) --d;
    OPTIONS_setDifficultyLevel(options, d);
    TEAM_resetAttribValues(0);
    TEAM_resetAttribValues(1);
}

void unlockPads() {
    for (int32_t pad = 0; pad < INPUTDEV_MAXDEVICES; ++pad) INPUTSYS_message(31, nullptr, pad);
}

// Fills the rows and the summary line from the owning team's suggestions. Rows past the count get
// a cleared button state but no new text.
void commonWork(FESCREENREC *screen, int32_t team, int32_t kind) {
    const PMCOACHSTATE &c = gCoachState[team];
    for (int32_t i = 0; i < PMCOACH_SUGGESTIONS; ++i) {
        const FEOBJID row = utilGetIdFromStrAndNum("PLY", i + 1);
        PMUTIL_send(screen, row, MSG_BUTTONSTATE, 0, i < c.count ? gSubstitutions[team][i].selected : 0);
        if (i < c.count) PMUTIL_send(screen, row, MSG_SETTEXT, FE_WORD(pmcoach_genObjectText(team, i, screen)));
    }
    const bool fatigue = kind == PMCOACH_FATIGUE;
    uint16_t count[12], left[12];
    PMUTIL_number(count, c.count);
    PMUTIL_number(left, LINEUP_getSubsLeft(team));
    // The singular text takes only the substitutions left, the plural takes the count first: one
    // suggestion with 2 left passes "2", three with 2 left pass "3" and "2".
    if (c.count == 1) {
        const uint16_t *args[] = {left};
        PMUTIL_fill(leftText, TEXTLEN, LANGUAGE_getString(fatigue ? TEXT_FATIGUE_ONE : TEXT_LEFT_ONE), args, 1);
    } else {
        const uint16_t *args[] = {count, left};
        PMUTIL_fill(leftText, TEXTLEN, LANGUAGE_getString(fatigue ? TEXT_FATIGUE_MANY : TEXT_LEFT_MANY), args, 2);
    }
    PMUTIL_send(screen, "LEFT", MSG_SETTEXT, FE_WORD(leftText));
    setTextId(screen, "SUBS", TEXT_SUBS);
    setTextId(screen, "CTEA", TEXT_TEAM);
    setTextId(screen, "CRES", TEXT_RESUME);
}

// Builds one of two layouts. Injury and fatigue pages list player rows; the other kinds name the
// present and the proposed difficulty and ask yes or no.
void setUpObjects(FESCREENREC *screen) {
    const int32_t team = gCurCoachOwner & 1;
    const int32_t kind = gCoachSubScreen[team];
    const int32_t count = gCoachState[team].count;
    if (kind == PMCOACH_INJURY || kind == PMCOACH_FATIGUE) {
        // An injury page shows or hides three rows, each with its PLI companion object; a fatigue
        // page covers every suggestion row.
        const int32_t rows = kind == PMCOACH_INJURY ? 3 : PMCOACH_SUGGESTIONS;
        for (int32_t i = 0; i < rows; ++i) {
            const int32_t message = i < count ? FEMSG_SHOW : FEMSG_HIDE;
            if (kind == PMCOACH_INJURY) PMUTIL_send(screen, utilGetIdFromStrAndNum("PLI", i + 1), message);
            PMUTIL_send(screen, utilGetIdFromStrAndNum("PLY", i + 1), message);
        }
        commonWork(screen, team, kind);
        updateSubsButton(screen, team, true);
        const VZDBTEAM *t = FEteaminfo[team].team;
        copyName(teamName, t ? t->longName : nullptr, NAMELEN);
        PMUTIL_send(screen, "TMNM", MSG_SETTEXT, FE_WORD(teamName));
        return;
    }
    const int32_t d = difficulty();
    const int32_t now = d < 0 ? 0 : d > MAXLEVEL ? MAXLEVEL : d;
    int32_t next = kind == PMCOACH_RAISE ? now + 1 : now - 1;
    // Keeps the lookup in levelNames within range: raising from level 3 would show 3 again.
    next = next < 0 ? 0 : next > MAXLEVEL ? MAXLEVEL : next;
    const uint16_t *args[] = {LANGUAGE_getString(levelNames[now]), LANGUAGE_getString(levelNames[next])};
    PMUTIL_fill(leftText, TEXTLEN, LANGUAGE_getString(kind == PMCOACH_RAISE ? TEXT_RAISE : TEXT_LOWER), args, 2);
    PMUTIL_send(screen, "LEFT", MSG_SETTEXT, FE_WORD(leftText));
    // Recorded when the page is built, not when it is answered, so a "no" also ends difficulty
    // advice for this team until the coach is reset.
    gCoachState[team].difficultyAdvised = 1;
    PMUTIL_send(screen, "NOB1", FEMSG_HILITE);
    setTextId(screen, "YES1", TEXT_YES);
    setTextId(screen, "NOB1", TEXT_NO);
}

void toggleRow(FESCREENREC *screen, int32_t team, int32_t index) {
    // Also catches the -1 that onActivate passes on for objects that are not rows.
    if (index < 0 || index >= gCoachState[team].count) return;
    PMCOACHSUB &s = gSubstitutions[team][index];
    s.selected = !s.selected;
    PMUTIL_send(screen, utilGetIdFromStrAndNum("PLY", index + 1), MSG_BUTTONSTATE, 0, s.selected);
    updateSubsButton(screen, team, false);
}

void onActivate(FESCREENREC *screen, uint32_t p1) {
    const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
    if (!object) return;
    const FEOBJID id = object->id;
    const int32_t team = gCurCoachOwner & 1;
    const int32_t kind = gCoachSubScreen[team];
    // Rows are tried first for any object; a row then matches none of the ids below and leaves
    // through the last branch, with the page still open.
    toggleRow(screen, team, pmcoach_matchOBJIDToSubIndex(id));
    if (id == FE_ID("NOB1") || id == FE_ID("CRES")) {
        pmcoach_endCurCoach();
    } else if (id == FE_ID("SUBS")) {
        if (kind == PMCOACH_RAISE || kind == PMCOACH_LOWER) changeDifficulty(kind);
        else pmcoach_makeSubs(team);
        pmcoach_endCurCoach();
    } else if (id == FE_ID("YES1")) {
        changeDifficulty(kind);
        pmcoach_endCurCoach();
    } else if (id == FE_ID("CTEA")) {
        // Must be set before the page is ended, or pmcoach_endCurCoach would go on to team 1's
        // page or back to the previous screen.
        gbIsGoingToTM = 1;
        pmcoach_endCurCoach();
        // Ending the page has just cleared this flag, so it is raised again before the menu
        // changes.
        gbIsCoaching = 1;
        BE_gotoMenu(17, 1);
        return;
    } else {
        return;
    }
    // Reached only when a page was ended by one of the buttons above, CTEA excepted.
    unlockPads();
}

// Whether event 194 may raise the coach now.
bool mayRaise() {
    if (!PMCOACH_isEnabled() || GameTime.periodIndex >= 4 || VZDB_getCurrentProccess() != 0) return false;
    const bool over = (GameTime.flags & GAMETIME_MATCHOVER) != 0;
    const bool level = goals(0) == goals(1);
    // Once the match is over, a coach makes sense only if play can go on: 1-1 passes this test,
    // 2-1 does not.
    if (over && !level) return false;
    if (GameTime.periodType == PERIOD_EXTRA && !level) return false;
    if (displayMinutes() >= 120 && over) return false;
    return true;
}

void raiseCoach() {
    if (!mayRaise()) return;
    // Both teams are searched before anything is shown, because pmcoach_endCurCoach relies on team
    // 1's count being ready when team 0's page closes.
    const int32_t r0 = pmcoach_findSubs(0);
    const int32_t r = r0 | pmcoach_findSubs(1);
    // Substitutions come before difficulty advice, and team 0 before team 1. The injury page kind
    // was already set by pmcoach_findSubs; the difficulty branches set theirs here.
    if (gCoachState[0].count > 0) {
        gCurCoachOwner = 0;
    } else if (gCoachState[1].count > 0) {
        gCurCoachOwner = 1;
    } else if (r & PMCOACH_WANTLOWER) {
        gCurCoachOwner = (r0 & PMCOACH_WANTLOWER) ? 0 : 1;
        gCoachSubScreen[gCurCoachOwner] = PMCOACH_LOWER;
    } else if (r & PMCOACH_WANTRAISE) {
        gCurCoachOwner = (r0 & PMCOACH_WANTRAISE) ? 0 : 1;
        gCoachSubScreen[gCurCoachOwner] = PMCOACH_RAISE;
    } else {
        return;
    }
    pmcoach_showCurCoach();
}

}  // namespace

void PMCOACH_init() {
    // Four screen types share one handler; what a page shows is decided by gCoachSubScreen, not by
    // the type.
    for (int32_t type = 103; type <= 106; ++type) FESCREEN_registerScreenMsgProc(type, 0, pmcoach_messageProc);
    gbIsCoaching = 0;
    gbIsGoingToTM = 0;
    gCurCoachOwner = 0;
}

int32_t PMCOACH_isEnabled() {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int32_t mode = OPTIONS_getDerivedPlayMode(options);
    if (mode == PLAYMODE_PRACTICE || mode == PLAYMODE_PENALTIES) return 0;
    return OPTIONS_getUseCoach(options);
}

int32_t PMCOACH_isCoachPending() {
    if (!PMCOACH_isEnabled()) return 0;
    // Only asks: the check changes no coach state, so it can be repeated without using up a
    // suggestion.
    return _pmcoach_doWeWantASub(0) || _pmcoach_doWeWantASub(1) ? 1 : 0;
}

int32_t PMCOACH_isCoaching() { return gbIsCoaching; }

int32_t pmcoach_whichSubScreen(int32_t side) { return gCoachSubScreen[side & 1]; }

void pmcoach_initObjects(FESCREENREC *screen) { setUpObjects(screen); }

void pmcoach_fatigueInjuryCommonWork(FESCREENREC *screen) {
    const int32_t team = gCurCoachOwner & 1;
    commonWork(screen, team, gCoachSubScreen[team]);
}

int32_t pmcoach_determineFatigue(const PLAYER *player) {
    if (!player) return 0;
    const int32_t energy = static_cast<int32_t>(player->energy);
    // Bands are exclusive at the lower edge: energy 61 gives 60, 60 gives 40, 26 gives 25, and 25
    // gives 0.
    return energy > 60 ? 60 : energy > 40 ? 40 : energy > 25 ? 25 : 0;
}

// Returns a set of PMCOACH_WANT bits and writes nothing. The injury bit needs a human-run team, an
// injured player not yet handled, a bench replacement, a substitution left and room under the
// suggestion limit.
int32_t _pmcoach_doWeWantASub(int32_t team) {
    if (!validTeam(team)) return 0;
    int32_t bits = 0;
    const PMCOACHSTATE &c = gCoachState[team];
    if (human(team)) {
        eachPlayer(team, [&](PLAYER *p, int32_t slot) {
            if (!injured(p) || c.injuryHandled[slot]) return;
            if (LINEUP_findbestsub(dbTeam(team), p->dbId) && LINEUP_getSubsLeft(team) > 0 &&
                c.count < PMCOACH_SUGGESTIONS)
                bits |= PMCOACH_WANTINJURY;
        });
    }
    // Difficulty advice is for a human-run team facing one without humans, and only until it has
    // been shown.
    if (!c.difficultyAdvised && human(team) && !human(1 - team)) {
        const int32_t d = difficulty();
        if (d >= MAXLEVEL) return bits;
        const int32_t m = displayMinutes();
        const int32_t lead = goals(team) - goals(1 - team);
        // Early on two goals are enough, later three are needed: 2-0 in minute 15 asks for a
        // raise, 2-0 in minute 30 does not, 3-0 in minute 30 does. The next line mirrors this for
        // a team that is behind, as long as there is a lower level.
        if ((lead >= 2 && m < 20) || (lead >= 3 && m < 80)) bits |= PMCOACH_WANTRAISE;
        if (d > 0 && ((lead <= -2 && m < 20) || (lead <= -3 && m < 80))) bits |= PMCOACH_WANTLOWER;
    }
    return bits;
}

int32_t pmcoach_findSubs(int32_t team) {
    if (!validTeam(team)) return 0;
    PMCOACHSTATE &c = gCoachState[team];
    // Zeroed before the check below, which measures the count against the suggestion limit.
    c.count = 0;
    c.injuryMode = 0;
    c.fatigueMode = 0;
    const int32_t bits = _pmcoach_doWeWantASub(team);
    if (!(bits & PMCOACH_WANTINJURY)) return bits;
    c.injuryMode = 1;
    uint32_t filed[PMCOACH_SUGGESTIONS] = {};
    eachPlayer(team, [&](PLAYER *p, int32_t slot) {
        // The limits are tested again for each player because the count grows during the walk and
        // requests filed for earlier players may change what is left.
        if (!injured(p) || c.injuryHandled[slot] || c.count >= PMCOACH_SUGGESTIONS) return;
        const uint32_t bench = LINEUP_findbestsub(dbTeam(team), p->dbId);
        if (!bench || LINEUP_getSubsLeft(team) <= 0) return;
        // The bench player is kept as a roster slot, since the row text and pmcoach_makeSubs both
        // look him up in FEteaminfo by slot.
        const int32_t rosterSlot = LINEUP_playerDBIDtoRosterID(dbTeam(team), bench);
        if (rosterSlot < 0 || rosterSlot >= FETEAMINFO_SLOTS) return;
        // Filed so that the next injured player gets another bench player;
        // a refused request is no suggestion (and must not be undone).
        if (!LINEUP_requestSub(dbTeam(team), p->dbId, bench)) return;
        filed[c.count] = bench;
        gSubstitutions[team][c.count] = PMCOACHSUB{p, rosterSlot, 1};
        ++c.count;
        // Keeps this injury from being offered again at the next raise. A suggestion left
        // unselected stays marked; pmcoach_makeSubs clears the mark for those it carries through.
        c.injuryHandled[slot] = 1;
        c.fatigueBand[slot] = pmcoach_determineFatigue(p);
    });
    // The requests served only to find distinct replacements, so they are taken back here and
    // nothing stands until the user confirms. filed and count hold accepted requests only, so each
    // undo has a request behind it.
    for (int32_t i = 0; i < c.count; ++i) {
        VZDB_undoSub(0, filed[i]);
        LINEUP_undidSub(team);
    }
    gCoachSubScreen[team] = PMCOACH_INJURY;
    return bits;
}

// Files the selected suggestions for real, then empties the list. Unselected rows are passed over.
void pmcoach_makeSubs(int32_t team) {
    if (!validTeam(team)) return;
    PMCOACHSTATE &c = gCoachState[team];
    for (int32_t i = 0; i < c.count && i < PMCOACH_SUGGESTIONS; ++i) {
        PMCOACHSUB &s = gSubstitutions[team][i];
        if (!s.selected || !s.player) continue;
        // Cleared before the checks, so a row that turns out unusable is not left selected.
        s.selected = 0;
        if (s.slot < 0 || s.slot >= FETEAMINFO_SLOTS || FEteaminfo[team].playerId[s.slot] <= 0) continue;
        const uint32_t inId = static_cast<uint32_t>(FEteaminfo[team].playerId[s.slot]);
        // The player is marked as called only if the request is accepted.
        if (LINEUP_requestSub(dbTeam(team), s.player->dbId, inId)) s.player->subCalled = 1;
        const int32_t slot = slotOf(team, s.player);
        // Lets a later injury in this slot be suggested; the -1 of a player no longer in the team
        // is skipped.
        if (slot >= 0) c.injuryHandled[slot] = 0;
        recordFatigue(team, s.player);
    }
    // Without this, ending team 0's page could open team 1's page for suggestions already dealt
    // with.
    c.count = 0;
}

void pmcoach_resetCoach(int32_t team) {
    if (!validTeam(team)) return;
    gCoachState[team] = PMCOACHSTATE{};
    for (PMCOACHSUB &s : gSubstitutions[team]) s = PMCOACHSUB{};
    eachPlayer(team, [&](PLAYER *p, int32_t slot) {
        // Injuries present at the reset count as handled, so only later ones raise the coach.
        if (injured(p)) gCoachState[team].injuryHandled[slot] = 1;
        gCoachState[team].fatigueBand[slot] = pmcoach_determineFatigue(p);
    });
    gCoachState[team].difficultyAdvised = 0;
}

void pmcoach_showCurCoach() {
    gbIsCoaching = 1;
    gbIsGoingToTM = 0;
    BE_gotoMenu(21, 1);
}

void pmcoach_endCurCoach() {
    // Gives team 1 its turn. The owner is then 1, so the next call falls through and closes the
    // coach instead of looping.
    if (gCurCoachOwner == 0 && gCoachState[1].count > 0 && !gbIsGoingToTM) {
        gCurCoachOwner = 1;
        pmcoach_showCurCoach();
        return;
    }
    gbIsCoaching = 0;
    gCurCoachOwner = 0;
    if (!gbIsGoingToTM) PMPAUSG_gotoPrevScreen();
}

int32_t pmcoach_eventHandler(int32_t event, void *) {
    switch (event) {
    case EV_PERIOD_START:
        // Later periods keep the memory of injuries and advice already handled.
        if (GameTime.periodIndex == 0) {
            pmcoach_resetCoach(0);
            pmcoach_resetCoach(1);
        }
        break;
    case EV_RAISE_COACH_MENU: raiseCoach(); break;
    case EV_RESTART_TAKEN: gbIsCoaching = 0; break;
    default: break;
    }
    return 0;
}

int32_t pmcoach_matchOBJIDToSubIndex(uint32_t id) {
    for (int32_t i = 0; i < PMCOACH_SUGGESTIONS; ++i)
        if (id == utilGetIdFromStrAndNum("PLY", i + 1)) return i;
    return -1;
}

// Builds the text for one row, with the incoming player first and the outgoing one second. The
// returned buffer belongs to the row number, not the team, so the next call for the same index
// overwrites it. An index without a suggestion gives an empty string.
const uint16_t *pmcoach_genObjectText(int32_t team, int32_t index, FESCREENREC *screen) {
    static const uint16_t empty[1] = {0};
    if (!validTeam(team) || index < 0 || index >= PMCOACH_SUGGESTIONS || index >= gCoachState[team].count)
        return empty;
    const PMCOACHSUB &s = gSubstitutions[team][index];
    uint16_t in[NAMELEN], out[NAMELEN];
    const VZDBPLAYER *incoming = rosterPlayer(team, s.slot);
    copyName(in, incoming ? incoming->secondName : nullptr, NAMELEN);
    copyName(out, s.player && s.player->dbPlayer ? s.player->dbPlayer->secondName : nullptr, NAMELEN);
    const uint16_t *args[] = {in, out};
    PMUTIL_fill(rowText[index], TEXTLEN, LANGUAGE_getString(TEXT_ROW), args, 2);
    static const uint16_t blank[2] = {' ', 0};
    // Injury rows also get a single blank as the text of their PLI object; only three of those are
    // addressed.
    if (gCoachSubScreen[team] == PMCOACH_INJURY && index < 3)
        PMUTIL_send(screen, utilGetIdFromStrAndNum("PLI", index + 1), MSG_SETTEXT, FE_WORD(blank));
    return rowText[index];
}

int32_t pmcoach_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // The page is built before the default handler runs, which happens after the switch.
        gInCyberCoach = 1;
        PMPAUSG_disableMainMenuButtons(screen);
        pmcoach_initObjects(screen);
        PMUTIL_picture(screen, "BUPX", PMUTIL_swapsButtons() ? "BTPC" : "BTPX");
        break;
    case FESMSG_CONSOLE:
    case FEMSG_BUTTONUP: onActivate(screen, p1); break;
    case FESMSG_TICK:
        PMPAUSG_checkControllers();
        PMPAUSG_renderPauseClockInfo(screen);
        break;
    case FESMSG_REMOVING:
        gInCyberCoach = 0;
        PMPAUSG_enableMainMenuButtons(screen);
        // Default handling runs here because this case returns itself, so that the leave event is
        // posted after it.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        // When the user chose CTEA, onActivate moves on to menu 17 itself, so no leave event is
        // posted.
        if (!gbIsGoingToTM) BE_postEvent(BEEVENT_LEAVE);
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
