// The team selection screen; see fteamselect.h.
#include "cmn/src/fescrn/fteamselect.h"

#include <initializer_list>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/lebytes.h"
#include "core/ustr.h"

// Runs a two-level choice, league and then team, for one chooser after another, and stores each
// result in that chooser's selection slot. setUp builds a league list and a team list that follows
// it. Forward and back messages then move the level and the chooser, and refresh redraws the
// screen from them. The chooser index and the menu level are globals that outlive a visit, so
// setUp clamps the chooser before using it. The league selection has to be settled before team
// rows, flags or ratings are read, because all of these depend on it. Separate entry points fill
// the slots with default teams or with random attract-mode pairs.
int32_t gCurrentPlayerChoosing = 0;
int32_t gTeamSelectMenuLevel = 0;

namespace {

// Team ids from 5000 up are given league 193 without a database lookup.
enum { PACKAGE_FIRSTTEAM = 5000, PACKAGE_LEAGUE = 193, STADIUMS = 28 };

// Searched in this order; 0 ends the table.
const uint32_t leagueLookup[] = {80, 4, 7, 10, 13, 16, 19, 28, 31, 83, 39, 25, 41, 308, 50, 53, 56, 189, 76, 78, 0};

struct TEAMPAIR {
    uint16_t home;
    uint16_t away;
};
// The table length is tied to the mask "& 7" in the attract-mode pick, so adding or removing a
// pair means changing that mask too.
const TEAMPAIR attractPairs[8] = {{11, 1}, {243, 241}, {45, 44}, {21, 32}, {9, 22}, {461, 325}, {52, 64}, {245, 229}};

// Derives the league from the team so the two slots agree; a team found in no searched group
// stores league 0.
void selectSide(int32_t side, uint32_t team) {
    FEDB_setSelectedTeam(side, static_cast<int32_t>(team));
    FEDB_setSelectedLeague(side, _getLeagueGivenTeam(team));
}

}  // namespace

// Walks the groups in table order and returns the first one that lists the team, so a team in two
// groups gets the earlier one. Groups that cannot be read are skipped, and 0 means no group
// matched.
int32_t _getLeagueGivenTeam(uint32_t team) {
    if (team >= PACKAGE_FIRSTTEAM) return PACKAGE_LEAGUE;
    for (const uint32_t *g = leagueLookup; *g; ++g) {
        VZDBGROUP group{};
        if (!VZDB_readGroup(&group, *g)) continue;
        // The stored count is cut to the array size, so a record with a larger count cannot send
        // the loop past members.
        const int32_t count = group.memberCount < DBGROUP_MEMBERS ? int32_t{group.memberCount} : int32_t{DBGROUP_MEMBERS};
        for (int32_t i = 0; i < count; ++i)
            if (group.members[i] == team) return static_cast<int32_t>(*g);
    }
    return 0;
}

void FESCREEN_FTEAMSELECT_setAttractModeTeams() {
    const TEAMPAIR &pair = attractPairs[simrand() & 7];
    selectSide(0, pair.home);
    selectSide(1, pair.away);
    VZKIT_setKitUsed(0, 0);
    VZKIT_setKitUsed(1, 1);
    // The overrides come after the random pair so that they win. Each side is tested alone, so
    // setting one variable replaces one team and keeps the other from the pair.
    if (VAR_exists("ATTRACT_HOME_TEAMID")) selectSide(0, static_cast<uint32_t>(VAR_getInt("ATTRACT_HOME_TEAMID")));
    if (VAR_exists("ATTRACT_AWAY_TEAMID")) selectSide(1, static_cast<uint32_t>(VAR_getInt("ATTRACT_AWAY_TEAMID")));
}

void FESCREEN_FTEAMSELECT_setAttractModeStadium() {
    int32_t stadium;
    // Draws again until the number is none of 0, 19 and 21, which leaves 25 of the 28 values.
    do stadium = static_cast<int32_t>(simrand() % STADIUMS);
    while (stadium == 0 || stadium == 19 || stadium == 21);
    OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), stadium);
}

namespace {

// Slots and levels share the values 0 and 1 but are different things: a slot names a list, a level
// names the menu step. MARKERS and SEGMENTS must stay at 10 or below, because numbered() writes a
// single digit.
enum : int32_t {
    SLOT_LEAGUES = 0,
    SLOT_TEAMS = 1,
    LEVEL_LEAGUES = 0,
    LEVEL_TEAMS = 1,
    MSG_ALPHA = 300,
    MSG_SETTEXT = 601,
    LEAGUEFLAGS = 9999,
    MARKERS = 8,
    SEGMENTS = 10,
    MAXCHOOSERS = 64,
    TITLECHARS = 128,
    STR_LEAGUELEVEL = 8803,
    STR_CHOOSER = 8804,
    STR_COMPUTERTEAM = 8860,
    STR_SECONDSIDE = 8481,
    STR_FIRSTSIDE = 8482,
};

// League id lists, each ended by 0.
const uint32_t friendlyleagueid[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76, 78, 0};
// The friendly list without 78.
const uint32_t tournamentleagueid[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76, 0};
// Holds the same ids as the friendly list, with the last two swapped.
const uint32_t custommpleagueid[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 78, 76, 0};
const uint32_t regionalleagueid[] = {80, 4, 10, 13, 16, 19, 31, 41, 50, 53, 56, 189, 0};
const uint32_t specialleagueid[] = {78, 0};
const uint32_t trovleagueid[] = {332, 0};
const uint32_t seasonleagueid[] = {80, 4, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 0};

// The screen's flags of its current visit.
int32_t numberOfTeams;
// When set, every stored team sends the menu back to the league level for the next chooser; when
// clear, the following chooser stays at the team level.
int32_t enableTeamsFromMultipleLeagues;
int32_t isFriendlyMode;
// leagueCommands holds the address of this pointer, so it needs static storage and must be set
// before the league list is built.
const uint32_t *currentLeagueList = seasonleagueid;
// Static, so the pointer sent with the title message stays valid after title() returns.
uint16_t titleText[TITLECHARS];

void teamSort(int32_t slot, int32_t list);

// The command carries the address of currentLeagueList rather than a list, so changing the pointer
// changes the leagues without touching this table.
const LTPLISTCMD leagueCommands[] = {{5, 0},
                                     {LTPCMD_LEAGUESREF, reinterpret_cast<uintptr_t>(&currentLeagueList)},
                                     {LTPCMD_BIND, 1},
                                     {LTPCMD_OBJECT, FE_ID("TXT2")},
                                     {LTPCMD_FORMAT, 1},
                                     {LTPCMD_FORMAT, LTPFMT_RESTART},
                                     {LTPCMD_END, 0}};
// The team list takes its league from the league slot, which is why code that moves the league
// selection updates SLOT_TEAMS afterwards.
const LTPLISTCMD teamCommands[] = {{5, 0},
                                   {LTPCMD_FOLLOW, SLOT_LEAGUES},
                                   {LTPCMD_BIND, 1},
                                   {LTPCMD_OBJECT, FE_ID("TXT4")},
                                   {LTPCMD_FORMAT, 2},
                                   {LTPCMD_FORMAT, LTPFMT_RESTART},
                                   {LTPCMD_END, 0}};

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
// These modes work at the team level only: setUp forces that level, and back() steps between
// choosers or leaves without going through the leagues.
bool trovMode(int32_t mode) { return mode == FEGAMEMODE_FRIENDLYFIRST || mode == FEGAMEMODE_CLUBS; }
bool customTournament(int32_t mode) { return mode == FEGAMEMODE_TOURNAMENT && gTournamentMode == 0; }

// The sides that choose: the user teams, or every team of a custom
// tournament; always within the selection slots.
int32_t choosers() {
    // A custom tournament with 8 teams and 2 users gives 8 choosers, the last 6 picking computer
    // teams; in other modes the same users give 2. The result lies between 1 and 64, so callers
    // can use n - 1 as an index.
    int32_t n = customTournament(internalMode()) ? TOURNAMENTMODE_getNumCustomTeams() : numberOfTeams;
    if (n < numberOfTeams) n = numberOfTeams;
    if (n > MAXCHOOSERS) n = MAXCHOOSERS;
    return n < 1 ? 1 : n;
}

// The chooser index is kept between visits and may come from a mode with more choosers. As
// choosers() is at least 1, the result lies in 0 to n - 1.
void clampChooser() {
    const int32_t n = choosers();
    if (gCurrentPlayerChoosing >= n) gCurrentPlayerChoosing = n - 1;
    if (gCurrentPlayerChoosing < 0) gCurrentPlayerChoosing = 0;
}

void send(FESCREENREC *screen, const char (&id)[5], int32_t message, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, FE_ID(id), message, 0, p2);
}
void show(FESCREENREC *screen, FEOBJID id, bool on) {
    FESCREEN_sendMessage(screen, id, on ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
}
void show(FESCREENREC *screen, const char (&id)[5], bool on) { show(screen, FE_ID(id), on); }
// "PWR0" .. "PWR9" and the like.
FEOBJID numbered(const char *prefix, int32_t n) {
    // Packs the first character into the top byte and the digit into the lowest. n must be 0 to 9,
    // as a larger value would give a character that is not a digit.
    return static_cast<uint32_t>(static_cast<uint8_t>(prefix[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(prefix[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(prefix[2])) << 8 | static_cast<uint32_t>('0' + n);
}

// Never returns null, so the result can be passed straight to USTR_snprintf as a format; an id
// without a string gives empty text.
const uint16_t *string(int32_t id) {
    static const uint16_t empty[1] = {0};
    const uint16_t *s = LANGUAGE_getString(id);
    return s ? s : empty;
}

// The rows of a slot's list and their count.
int32_t rows(int32_t slot, const LTPLISTROW **out) {
    // A slot without a list or without output gives a null row pointer and count 0, so callers
    // need to test only the count.
    const LTPLISTDATA *l = LTPLIST_get(slot, 0);
    *out = l && l->out ? l->out->rows : nullptr;
    const int32_t n = l && l->out ? l->out->count : 0;
    return n > 0 ? n : 0;
}

// Points the three flags at the rows before, at and after the selection,
// wrapping at both ends.
void rowFlags(FESCREENREC *screen, int32_t slot, const FEOBJID (&flags)[3]) {
    const LTPLISTROW *r = nullptr;
    const int32_t n = rows(slot, &r);
    if (n > 0) {
        int32_t at = LTPLIST_getSelectionIdx(slot);
        // A selection outside the rows is treated as the first row, which keeps the three indices
        // valid.
        if (at < 0 || at >= n) at = 0;
        // Adding n before the modulo keeps the previous index from going negative: with 5 rows and
        // row 0 selected, the indices are 4, 0 and 1. With a single row all three flags show it.
        const int32_t index[3] = {(at + n - 1) % n, at, (at + 1) % n};
        for (int32_t k = 0; k < 3; ++k) AFLAG_changeFlag(static_cast<int32_t>(r[index[k]].value), screen, flags[k]);
    }
    AFLAG_tick(screen);
}

void ratingBar(FESCREENREC *screen, bool visible) {
    int32_t lit = 0;
    if (visible) {
        static VZDBTEAM team;
        const uint32_t id = LTPLIST_getSelection(SLOT_TEAMS);
        // An empty selection or a failed read counts as rating 0, which still lights one segment.
        lit = FESCREEN_FTEAMSELECT_litSegments(id && VZDB_readTeam(&team, id, 0) ? team.ratings[DBR_OVERALL] : 0);
    }
    // Each position has two objects, and while the bar is visible exactly one of them shows; when
    // it is hidden both are switched off.
    for (int32_t k = 0; k < SEGMENTS; ++k) {
        show(screen, numbered("PWR", k), visible && k < lit);
        show(screen, numbered("PWG", k), visible && k >= lit);
    }
}

void updateLeagueFlags(FESCREENREC *screen) {
    rowFlags(screen, SLOT_LEAGUES, {FE_ID("FLG1"), FE_ID("FLG2"), FE_ID("FLG3")});
}

void updateTeamFlags(FESCREENREC *screen) {
    rowFlags(screen, SLOT_TEAMS, {FE_ID("FLG4"), FE_ID("FLG5"), FE_ID("FLG6")});
    // The bar belongs to the team level, and showLevel hides it at the league level, so it must
    // not be turned on again here.
    if (gTeamSelectMenuLevel == LEVEL_TEAMS) ratingBar(screen, true);
}

// Loads flag files by the selected league, so the league selection must be final before the call.
// Which team each flag shows is set afterwards by updateTeamFlags.
void loadTeamFlags(FESCREENREC *screen, int32_t async) {
    const int32_t league = static_cast<int32_t>(LTPLIST_getSelection(SLOT_LEAGUES));
    for (const FEOBJID id : {FE_ID("FLG4"), FE_ID("FLG5"), FE_ID("FLG6")}) AFLAG_loadFlag(id, screen, league, async, 0);
}

// "TEM0" shows a chosen team: its league's crest file, the team's shape.
void showChosenTeam(FESCREENREC *screen, int32_t league, int32_t team) {
    AFLAG_loadFlag(FE_ID("TEM0"), screen, league, 0, 0);
    AFLAG_changeFlag(team, screen, FE_ID("TEM0"));
    AFLAG_tick(screen);
}

// Users are numbered from 1 and computer teams start again at 1: with 2 users, chooser 3 is titled
// computer team 3 - 2 + 1 = 2. Friendly modes name the side instead of a number.
void title(FESCREENREC *screen) {
    const int32_t mode = internalMode();
    const int32_t chooser = gCurrentPlayerChoosing;
    if (gTeamSelectMenuLevel == LEVEL_LEAGUES)
        USTR_snprintf(titleText, TITLECHARS, string(STR_LEAGUELEVEL));
    else if (mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_FRIENDLYFIRST)
        USTR_snprintf(titleText, TITLECHARS, string(chooser == 0 ? STR_FIRSTSIDE : STR_SECONDSIDE));
    else if (mode == FEGAMEMODE_TOURNAMENT && gTournamentMode < 3 && chooser >= numberOfTeams)
        USTR_snprintf(titleText, TITLECHARS, string(STR_COMPUTERTEAM), chooser - numberOfTeams + 1);
    else
        USTR_snprintf(titleText, TITLECHARS, string(STR_CHOOSER), chooser + 1);
    FESCREEN_sendMessage(screen, FE_ID("TSTI"), MSG_SETTEXT, FE_WORD(titleText), 0);
}

// Highlights a list without the highlight sound.
void focus(FESCREENREC *screen, const char (&id)[5]) {
    FEOBJECT *list = FEOBJ_findObj(screen, FE_ID(id));
    if (!list) return;
    // showLevel disables the list that is not in use, so the list has to be enabled again before
    // it can take the highlight.
    FEOBJ_enable(list);
    // The old status is saved and put back rather than switched on, so sound that was already off
    // stays off.
    const uint32_t sound = FEENGINE_getSoundStatus();
    FEENGINE_setSoundStatus(0);
    FESCREEN_changeHilitedObject(screen, list);
    FEENGINE_setSoundStatus(sound);
}

void showLevel(FESCREENREC *screen) {
    const bool teams = gTeamSelectMenuLevel == LEVEL_TEAMS;
    // FLG2 is in neither list, so the selected league's flag stays as it is at both levels.
    for (const char *id : {"ARL4", "ARR4", "FLG4", "FLG5", "FLG6", "tab4", "tab5", "tab6"}) show(screen, FEOBJ_strToID(id), teams);
    for (const char *id : {"ARL2", "ARR2", "FLG1", "FLG3", "tab1", "tab3"}) show(screen, FEOBJ_strToID(id), !teams);
    if (teams) {
        send(screen, "TXT2", FEMSG_DISABLE);
        focus(screen, "TXT4");
    } else {
        send(screen, "TXT4", FEMSG_DISABLE);
        focus(screen, "TXT2");
    }
    ratingBar(screen, teams);
    show(screen, "B1B1", !teams);
    show(screen, "B1B2", !teams);
    for (const char *id : {"B1R1", "B1R2", "B2B1", "B2B2"}) show(screen, FEOBJ_strToID(id), teams);
    show(screen, "B2R1", false);
    show(screen, "B2R2", false);
    title(screen);
}

void markers(FESCREENREC *screen) {
    const int32_t mode = internalMode();
    const int32_t chooser = gCurrentPlayerChoosing;
    if (mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_FRIENDLYFIRST) {
        // The friendly modes use no numbered markers; they show the first side's team once the
        // second side is choosing.
        show(screen, "TEM0", chooser > 0);
        show(screen, "TEA0", chooser > 0);
        show(screen, "TEA1", false);
        return;
    }
    // Computer teams have no marker of their own, so both kinds are switched off while one is
    // being chosen.
    const bool none = mode == FEGAMEMODE_TOURNAMENT && (gTournamentMode >= 3 || chooser >= numberOfTeams);
    // With 4 users and chooser 1, "PIN0" and "PIN1" show, then "PIY2" and "PIY3", and positions 4
    // to 7 show nothing.
    for (int32_t i = 0; i < MARKERS; ++i) {
        bool yes = false, no = false;
        if (none)
            ;
        else if (i <= chooser)
            no = true;
        else if (i < numberOfTeams)
            yes = true;
        show(screen, numbered("PIY", i), yes);
        show(screen, numbered("PIN", i), no);
    }
}

void refresh(FESCREENREC *screen) {
    showLevel(screen);
    updateTeamFlags(screen);
    updateLeagueFlags(screen);
    markers(screen);
}

// Selects the chooser's stored league, the team list that follows it and
// the stored team.
void selectStored(int32_t chooser) {
    // The league goes first because the team list follows it; the stored team can only be found
    // among the rows of its own league.
    LTPLIST_setSelection(SLOT_LEAGUES, static_cast<uint32_t>(FEDB_getSelectedLeague(chooser)));
    LTPLIST_setSelection(SLOT_TEAMS, static_cast<uint32_t>(FEDB_getSelectedTeam(chooser)));
}

void setUp(FESCREENREC *screen) {
    // Must be set before clampChooser, since choosers() reads it.
    numberOfTeams = FEDB_getNumberOfUserTeams();
    const int32_t mode = internalMode();
    enableTeamsFromMultipleLeagues = mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_MULTIPLAYER ||
                                     (mode == FEGAMEMODE_TOURNAMENT && gTournamentMode < 3);
    isFriendlyMode = mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_FRIENDLYFIRST;
    if (trovMode(mode)) gTeamSelectMenuLevel = LEVEL_TEAMS;
    // Has to come before the team list is built, as teamSort uses the chooser index to decide
    // which teams are taken.
    clampChooser();
    for (const char *id : {"FLG1", "FLG3", "FLG4", "FLG6"}) FESCREEN_sendMessage(screen, FEOBJ_strToID(id), MSG_ALPHA, 0, 33);

    currentLeagueList = FESCREEN_FTEAMSELECT_getLeagueIDList();
    LTPLIST_create(SLOT_LEAGUES, LTPKIND_LEAGUE, 1);
    LTPLIST_setCommandList(SLOT_LEAGUES, 0, leagueCommands);
    LTPLIST_create(SLOT_TEAMS, LTPKIND_TEAM, 1);
    LTPLIST_setListSortFunction(SLOT_TEAMS, 0, teamSort);
    LTPLIST_setCommandList(SLOT_TEAMS, 0, teamCommands);
    selectStored(gCurrentPlayerChoosing);

    showLevel(screen);
    for (int32_t i = 0; i < MARKERS; ++i) {
        show(screen, numbered("PIY", i), false);
        show(screen, numbered("PIN", i), false);
    }

    AFLAG_init();
    for (const FEOBJID id : {FE_ID("FLG1"), FE_ID("FLG2"), FE_ID("FLG3")}) AFLAG_loadFlag(id, screen, LEAGUEFLAGS, 0, 0);
    const int32_t league = static_cast<int32_t>(LTPLIST_getSelection(SLOT_LEAGUES));
    for (const FEOBJID id : {FE_ID("FLG4"), FE_ID("FLG5"), FE_ID("FLG6"), FE_ID("TEM0")})
        AFLAG_loadFlag(id, screen, league, 0, 0);
    // The loop above loaded "TEM0" for the current chooser's league, so on a return to the second
    // side it is replaced with the first side's stored team.
    if (isFriendlyMode && gCurrentPlayerChoosing > 0) showChosenTeam(screen, FEDB_getSelectedLeague(0), FEDB_getSelectedTeam(0));

    updateLeagueFlags(screen);
    updateTeamFlags(screen);
    markers(screen);
}

// At the team level this stores the choice and moves to the next chooser, or leaves the screen
// after the last one. At the league level it only opens the team list.
void forward(FESCREENREC *screen) {
    const int32_t mode = internalMode();
    const int32_t count = choosers();
    if (gTeamSelectMenuLevel == LEVEL_TEAMS) {
        const int32_t league = static_cast<int32_t>(LTPLIST_getSelection(SLOT_LEAGUES));
        const int32_t team = static_cast<int32_t>(LTPLIST_getSelection(SLOT_TEAMS));
        if (!team) return;  // nothing to choose in an empty list
        FEDB_setSelectedLeague(gCurrentPlayerChoosing, league);
        FEDB_setSelectedTeam(gCurrentPlayerChoosing, team);
        ++gCurrentPlayerChoosing;
        if (enableTeamsFromMultipleLeagues) gTeamSelectMenuLevel = LEVEL_LEAGUES;
        if (gCurrentPlayerChoosing < count) {
            if (isFriendlyMode) showChosenTeam(screen, league, team);
        } else {
            // After the last chooser the index and level are set back to that chooser's team list,
            // so a later visit resumes there and the index stays in range.
            FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
            gTeamSelectMenuLevel = LEVEL_TEAMS;
            gCurrentPlayerChoosing = count - 1;
        }
        // The rows depend on the chooser index, so the list is rebuilt to drop the team that was
        // just taken.
        LTPLIST_update(SLOT_TEAMS);
    } else {
        gTeamSelectMenuLevel = LEVEL_TEAMS;
        const uint32_t stored = static_cast<uint32_t>(FEDB_getSelectedTeam(gCurrentPlayerChoosing));
        LTPLIST_update(SLOT_TEAMS);
        // The stored team is selected only if it belongs to the league just opened.
        if (LTPLIST_getSelection(SLOT_LEAGUES) == static_cast<uint32_t>(_getLeagueGivenTeam(stored)))
            LTPLIST_setSelection(SLOT_TEAMS, stored);
        // A league with no teams left falls back to the league level. Nothing has been redrawn
        // yet, so returning leaves the display as it was.
        if (LTPLIST_getListLen(SLOT_TEAMS, 0) <= 0) {
            gTeamSelectMenuLevel = LEVEL_LEAGUES;
            return;
        }
    }
    // Outside tournaments each chooser starts from their own stored choice. In a tournament the
    // league selection carries over from the chooser before.
    if (mode != FEGAMEMODE_TOURNAMENT) {
        if (gTeamSelectMenuLevel == LEVEL_TEAMS)
            LTPLIST_setSelection(SLOT_TEAMS, static_cast<uint32_t>(FEDB_getSelectedTeam(gCurrentPlayerChoosing)));
        else
            selectStored(gCurrentPlayerChoosing);
    } else if (gTeamSelectMenuLevel == LEVEL_LEAGUES) {
        LTPLIST_update(SLOT_TEAMS);
    }
    loadTeamFlags(screen, 1);
    refresh(screen);
}

// Undoes one step of forward(): from teams to leagues, or to the previous chooser's team list.
// Only the first chooser, at the first level the mode uses, leaves the screen.
void back(FESCREENREC *screen) {
    const int32_t mode = internalMode();
    if (gTeamSelectMenuLevel == LEVEL_TEAMS && !trovMode(mode)) {
        // When all choosers share one league there is no league step between them, so back goes
        // straight to the previous chooser's team.
        if (!enableTeamsFromMultipleLeagues && gCurrentPlayerChoosing > 0)
            selectStored(--gCurrentPlayerChoosing);
        else
            gTeamSelectMenuLevel = LEVEL_LEAGUES;
    } else if (gTeamSelectMenuLevel == LEVEL_TEAMS) {
        if (gCurrentPlayerChoosing == 0)
            FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        else
            selectStored(--gCurrentPlayerChoosing);
    } else if (gCurrentPlayerChoosing > 0) {
        gTeamSelectMenuLevel = LEVEL_TEAMS;
        // The index is lowered before selecting, which puts that chooser's own team back in the
        // list, since teamSort drops only the teams of lower choosers.
        selectStored(--gCurrentPlayerChoosing);
    } else {
        FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
    }
    loadTeamFlags(screen, 1);
    refresh(screen);
}

void activated(FESCREENREC *screen, const FEOBJECT *object) {
    if (!object) return;
    const FEOBJID id = object->id;
    if (id == FE_ID("ARL2") || id == FE_ID("ARR2")) {
        // A new league changes the team rows and the flag file, so both are renewed before the
        // flags are pointed at rows. The team arrows need only the last step.
        LTPLIST_update(SLOT_TEAMS);
        loadTeamFlags(screen, 1);
        updateLeagueFlags(screen);
        updateTeamFlags(screen);
    } else if (id == FE_ID("ARL4") || id == FE_ID("ARR4")) {
        updateTeamFlags(screen);
    }
}

// The team list without the teams earlier choosers took, sorted by name.
void teamSort(int32_t slot, int32_t list) {
    LTPLISTDATA *l = LTPLIST_get(slot, list);
    if (!l || !l->out) return;
    DBLIST *sortList = &DBLists[DB_SORTTEAM];
    // The sort list is a shared global, so nodes left by an earlier use must be cleared first.
    VZDB_clearListNodes(sortList);
    int32_t chosen = gCurrentPlayerChoosing;
    if (chosen > MAXCHOOSERS) chosen = MAXCHOOSERS;
    // Rows the sort list has no room for keep their order after the sorted.
    static uint32_t unsorted[LTPLIST_OUTMAX];
    int32_t spill = 0;
    for (int32_t i = 0; i < l->out->count; ++i) {
        const uint32_t team = l->out->rows[i].value;
        bool taken = false;
        // Only slots below the current chooser count: chooser 2 loses the teams in slots 0 and 1
        // but still sees their own stored team.
        for (int32_t c = 0; c < chosen && !taken; ++c) taken = static_cast<uint32_t>(FEDB_getSelectedTeam(c)) == team;
        if (!taken && !VZDB_addToSortList(sortList, team)) unsorted[spill++] = team;
    }
    VZDB_sortList(sortList, 0, 0);
    int32_t n = 0;
    // The rows are overwritten in place, which works because every id has already been copied to
    // the sort list or to unsorted.
    for (int32_t i = 0; i < sortList->count && n < LTPLIST_OUTMAX; ++i)
        l->out->rows[n++] = LTPLISTROW{LTPROW_TEAM, LE_read32(sortList->data + 4 * i)};
    for (int32_t i = 0; i < spill && n < LTPLIST_OUTMAX; ++i) l->out->rows[n++] = LTPLISTROW{LTPROW_TEAM, unsorted[i]};
    l->out->count = n;
}

// ---- default teams ---------------------------------------------------------

struct DEFAULTS {
    // The default tables are filled by position, so reordering these fields would silently shift
    // every value.
    int16_t league, team0, team1;  // modes 2 and 6
    int16_t seasonLeague;          // mode 10
    int16_t tournLeague, tournTeam;  // mode 14
    int16_t trov0, trov1;          // mode 37
    int16_t clubs;                 // mode 38
};

// The video flag matters only for language 5 and the group that shares the first row. The result
// points to static data and is the same address on each call, which FTS_setDefaultTeams relies on.
// Other languages give null.
const DEFAULTS *defaultsFor(int32_t language, bool video0) {
    static const DEFAULTS english0 = {78, 1387, 1386, 39, 80, 1322, 11, 243, 45};
    static const DEFAULTS english1 = {13, 11, 8, 13, 80, 1322, 1, 243, 243};
    static const DEFAULTS spanish0 = {78, 1386, 1387, 53, 80, 1322, 243, 11, 243};
    static const DEFAULTS spanish1 = {53, 461, 241, 53, 80, 1322, 243, 11, 243};
    static const DEFAULTS rows[] = {
        {16, 73, 66, 16, 80, 1322, 73, 11, 73},      // 2
        {19, 22, 21, 19, 80, 1322, 21, 11, 21},      // 3
        {31, 44, 45, 31, 80, 1322, 45, 11, 45},      // 4
        {56, 708, 710, 56, 80, 1322, 11, 243, 11},   // 6
        {76, 245, 246, 31, 76, 245, 245, 11, 245},   // 7
        {7, 1041, 598, 53, 80, 1322, 11, 243, 243},  // 8
        {78, 1411, 1369, 31, 80, 1322, 243, 11, 21}, // 11
        {78, 974, 1343, 83, 80, 1322, 1, 243, 11},   // 12
    };
    switch (language) {
    case 0: case 1: case 9: case 10: case 13: return video0 ? &english0 : &english1;
    case 5: return video0 ? &spanish0 : &spanish1;
    case 2: return &rows[0];
    case 3: return &rows[1];
    case 4: return &rows[2];
    case 6: return &rows[3];
    case 7: return &rows[4];
    case 8: return &rows[5];
    case 11: return &rows[6];
    case 12: return &rows[7];
    default: return nullptr;
    }
}

// Takes the league as given instead of looking it up. selectSide could not store league 332, for
// one, because leagueLookup does not contain it.
void setSide(int32_t side, int32_t league, int32_t team) {
    FEDB_setSelectedLeague(side, league);
    FEDB_setSelectedTeam(side, team);
}

}  // namespace

void FESCREEN_FTEAMSELECT_init() { FESCREEN_registerScreenMsgProc(7, 0, FESCREEN_FTEAMSELECT_messageProc); }

int32_t FESCREEN_FTEAMSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // The lists and flags are set up before the default handler sees the message, and the logo
        // is added after it.
        setUp(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
        FERES_audioFunc(0);
        return 1;
    case FESMSG_REMOVING:
        AFLAG_purge(screen);
        FECONTRL_setControllerUser();
        FEIO_storeDefaultTeams();
        break;
    case FESMSG_TICK: AFLAG_tick(screen); break;
    // Forward, back and list activation are fully handled here and do not reach the default
    // handler, unlike ticks and removal.
    case FESMSG_FORWARD: forward(screen); return 1;
    case FESMSG_BACK: back(screen); return 1;
    case FESMSG_CONSOLEACT: activated(screen, FE_PTR<const FEOBJECT>(p1)); return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

const uint32_t *FESCREEN_FTEAMSELECT_getLeagueIDList() {
    switch (internalMode()) {
    case FEGAMEMODE_FRIENDLY:
    case FEGAMEMODE_MULTIPLAYER: return friendlyleagueid;
    case FEGAMEMODE_FRIENDLYFIRST:
    case FEGAMEMODE_CLUBS: return trovleagueid;
    case FEGAMEMODE_TOURNAMENT:
        switch (gTournamentMode) {
        case 0: return custommpleagueid;
        case 1: case 2: case 3: case 5: return tournamentleagueid;
        case 4: return regionalleagueid;
        case 6: return specialleagueid;
        default: return seasonleagueid;
        }
    default: return seasonleagueid;
    }
}

int32_t FESCREEN_FTEAMSELECT_litSegments(int32_t rating) {
    // Keeps the low 7 bits and halves them, so two rating points make one segment: 13 gives 6 and
    // lights 6. Ratings 0 to 3 light one segment, and 20 to 127 light all ten.
    const int32_t r = (rating & 0x7F) >> 1;
    int32_t lit = 1;
    for (int32_t k = 1; k < SEGMENTS; ++k)
        if (r >= k + 1) lit = k + 1;
    return lit;
}

void FTS_setDefaultTeams() {
    gCurrentPlayerChoosing = 0;
    gTeamSelectMenuLevel = 0;
    const DEFAULTS *d =
        defaultsFor(OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions()), VAR_getInt("VIDEO_MODE") == 0);
    // A language without defaults keeps the stored teams, but the chooser and level have already
    // been reset.
    if (!d) return;
    switch (internalMode()) {
    case FEGAMEMODE_FRIENDLY:
    case FEGAMEMODE_MULTIPLAYER:
        setSide(0, d->league, d->team0);
        setSide(1, d->league, d->team1);
        break;
    // Only the league is set here; the stored team of slot 0 is left alone.
    case FEGAMEMODE_SEASON: FEDB_setSelectedLeague(0, d->seasonLeague); break;
    case FEGAMEMODE_TOURNAMENT:
        // Comparing addresses identifies language 7's row, which is the same for either video
        // flag. Its usual league 76 is missing from the lists for tournament modes 4 and 6, so
        // leagues 31 and 78, which are in them, are used instead.
        if (d == defaultsFor(7, true) && gTournamentMode == 4)
            setSide(0, 31, 44);
        else if (d == defaultsFor(7, true) && gTournamentMode == 6)
            setSide(0, 78, 1339);
        else
            setSide(0, d->tournLeague, d->tournTeam);
        break;
    case FEGAMEMODE_FRIENDLYFIRST:
        // 332 is the only league getLeagueIDList offers in these modes.
        setSide(0, 332, d->trov0);
        setSide(1, 332, d->trov1);
        break;
    case FEGAMEMODE_CLUBS: setSide(0, 332, d->clubs); break;
    default: break;
    }
}
