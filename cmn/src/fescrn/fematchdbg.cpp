// The match debugger; see fematchdbg.h.
#include "cmn/src/fescrn/fematchdbg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// Runs a debug screen that lists the players of both teams and lets the user set the match result
// by hand. All state sits in gDebugger: setUp picks the teams and loads the player records,
// activate changes them or the score on each press, and debuggerStore writes them into AIstats.
// homeAway and startersSubs choose the side and page on show, so a row number means something only
// together with them. Choosing a result stores it and leaves at once, while simulating sets
// simFlag first so that nothing is stored.
DEBUGGERSTATE gDebugger;

namespace {

enum : int32_t {
    MSG_SETTEXT = 601,
    MSG_COLOUR = 603,
    MSG_PICTUREINDEX = 701,
    MSG_BUTTONTEXT = 904,
    BLANK_PICTURE = 7,
    MAX_GOALS = 4,
    MAX_CARDS = 4,
    MAX_INJURY = 3,
    MIN_FATIGUE = 10,
    MAX_FATIGUE = 100,
    MAX_GAMESIM = 100,
    // Dividing value of a list position: lower is a starter, 32 itself a substitute, and anything
    // higher gets no record.
    SUBSTITUTE = 32,
    NAMECHARS = 64,
};

// Last character of a row's object ids, so row 9 of "PYH" is "PYHA" and row 10 is "PYHB".
const char rowChars[DEBUGGER_ROWS + 1] = "123456789AB";
const int32_t cardPictures[MAX_CARDS + 1] = {7, 0, 1, 2, 3};

FEOBJID rowID(const char *prefix, int32_t row) {
    const char id[5] = {prefix[0], prefix[1], prefix[2], rowChars[row], 0};
    return FEOBJ_strToID(id);
}
// The row (0 to 10) of an id made of the prefix and a row character, or -1.
int32_t rowOf(FEOBJID id, const char *prefix) {
    for (int32_t r = 0; r < DEBUGGER_ROWS; ++r)
        if (rowID(prefix, r) == id) return r;
    return -1;
}

void setTextA(FESCREENREC *screen, FEOBJID id, const char *text, int32_t message = MSG_SETTEXT) {
    uint16_t wide[NAMECHARS] = {};
    // The buffer starts zeroed and the copy stops at 63 characters, so a long text is cut but
    // still terminated. Going through uint8_t keeps characters above 127 from sign-extending.
    for (int32_t i = 0; text[i] && i < NAMECHARS - 1; ++i) wide[i] = static_cast<uint8_t>(text[i]);
    FESCREEN_sendMessage(screen, id, message, FE_WORD(wide), 0);
}
void setNumber(FESCREENREC *screen, FEOBJID id, int32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    setTextA(screen, id, digits);
}
void show(FESCREENREC *screen, FEOBJID id, bool on) {
    FESCREEN_sendMessage(screen, id, on ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
}
void pictureIndex(FESCREENREC *screen, FEOBJID id, int32_t index) {
    FESCREEN_sendMessage(screen, id, MSG_PICTUREINDEX, 0, static_cast<uint32_t>(index));
}

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

int32_t firstRecord() { return gDebugger.startersSubs ? DEBUGGER_ROWS : 0; }
// A page ends where the records do: with 18 players the second page holds records 11 to 17 and its
// last four rows are blank.
int32_t lastRecord(int32_t side) {  // one past the page's last record
    if (!gDebugger.startersSubs) return DEBUGGER_ROWS < gDebugger.numPlayers[side] ? DEBUGGER_ROWS : gDebugger.numPlayers[side];
    const int32_t end = 2 * DEBUGGER_ROWS;
    return gDebugger.numPlayers[side] < end ? gDebugger.numPlayers[side] : end;
}
// The record of a page row of the shown side, null for a row without one.
DEBUGGERPLAYER *rowPlayer(int32_t row) {
    const int32_t side = gDebugger.homeAway;
    const int32_t index = firstRecord() + row;
    if (row < 0 || row >= DEBUGGER_ROWS || index >= lastRecord(side)) return nullptr;
    return &gDebugger.player[side][index];
}

// The abbreviated name: the initial and the surname.
void abbreviated(const VZDBPLAYER &p, uint16_t *out, int32_t capacity) {
    static const uint16_t format[] = {'%', 's', 0};
    // An empty short name falls back to the display name. The name goes in as an argument, so a
    // percent sign in it isn't read as a format.
    USTR_snprintf(out, capacity, format, p.shortName[0] ? p.shortName : p.displayName);
}

void showRow(FESCREENREC *screen, int32_t row) {
    const DEBUGGERPLAYER *p = rowPlayer(row);
    if (!p) {
        setTextA(screen, rowID("PYH", row), "----", MSG_BUTTONTEXT);
        setTextA(screen, rowID("GLH", row), "--");
        pictureIndex(screen, rowID("CDH", row), BLANK_PICTURE);
        pictureIndex(screen, rowID("IJH", row), BLANK_PICTURE);
        // Object "FTG1" shows the number of games to simulate, so row 0 leaves it alone;
        // setTeamlist writes it.
        if (row) setTextA(screen, rowID("FTG", row), "--");
        return;
    }
    static VZDBPLAYER record;
    record = VZDBPLAYER{};
    uint16_t name[NAMECHARS] = {};
    if (VZDB_readPlayer(&record, static_cast<uint32_t>(p->id))) {
        uint16_t shortName[NAMECHARS] = {};
        abbreviated(record, shortName, NAMECHARS);
        static const uint16_t sub[] = {'s', 'u', 'b', ' ', '%', 's', 0};
        static const uint16_t plain[] = {'%', 's', 0};
        USTR_snprintf(name, NAMECHARS, p->starter ? plain : sub, shortName);
    }
    FESCREEN_sendMessage(screen, rowID("PYH", row), MSG_BUTTONTEXT, FE_WORD(name), 0);
    setNumber(screen, rowID("GLH", row), p->goals);
    pictureIndex(screen, rowID("CDH", row), cardPictures[p->cards]);
    // Injury 1 to 3 uses pictures 4 to 6, following the card pictures 0 to 3; 0 shows the blank
    // one.
    pictureIndex(screen, rowID("IJH", row), p->injury ? p->injury + 3 : BLANK_PICTURE);
    if (row) setTextA(screen, rowID("FTG", row), "--");
}

// Side and page are stored before the rows are drawn, because showRow finds its record through
// them.
void setTeamlist(FESCREENREC *screen, int32_t side, int32_t page) {
    gDebugger.homeAway = side;
    gDebugger.startersSubs = page;
    for (int32_t row = 0; row < DEBUGGER_ROWS; ++row) showRow(screen, row);
    setNumber(screen, FE_ID("FTG1"), gDebugger.numUserGameSim);
}

void showMarks(FESCREENREC *screen) {
    const bool home = gDebugger.homeAway == 0;
    show(screen, FE_ID("STRH"), home);
    show(screen, FE_ID("STRA"), !home);
    show(screen, FE_ID("GLRH"), home);
    show(screen, FE_ID("GLRA"), !home);
}

void showScores(FESCREENREC *screen) {
    setNumber(screen, FE_ID("RES1"), gDebugger.score[0]);
    setNumber(screen, FE_ID("RES2"), gDebugger.score[1]);
}

uint32_t sideTeam(int32_t side) { return side ? gDebugger.awayTeamID : gDebugger.homeTeamID; }

void showBias(FESCREENREC *screen, int32_t side) {
    const uint32_t team = sideTeam(side);
    const int32_t bias = team ? TOURN_getTeamBias(team) : 0;
    // Bias 1 shows "W" and 2 shows "L", the values toggleBias sets for "TAGW" and "TAGL"; a side
    // without a team counts as 0.
    setTextA(screen, side ? FE_ID("TBSA") : FE_ID("TBSH"), bias == 1 ? "W" : bias == 2 ? "L" : " ");
}

// Every squad member with a line-up place of 32 or less gets a record.
void loadSide(FESCREENREC *screen, int32_t side) {
    // Cleared before the early return, so a side that can't be read has no records and shows
    // dashes in its rows.
    gDebugger.numPlayers[side] = 0;
    const uint32_t teamId = sideTeam(side);
    static VZDBTEAM team;
    team = VZDBTEAM{};
    if (!teamId || !VZDB_readTeam(&team, teamId, 0)) return;
    VZDB_readManageData(&team, 0);
    FESCREEN_sendMessage(screen, side ? FE_ID("NAM2") : FE_ID("NAM1"), MSG_SETTEXT, FE_WORD(team.longName), 0);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX] = {};
    int32_t n = VZDB_getListOfTeamPlayers(&team.manage, list, 0);
    if (n > team.squadCount) n = team.squadCount;
    if (n > DBMANAGE_LISTMAX) n = DBMANAGE_LISTMAX;
    for (int32_t i = 0; i < n && gDebugger.numPlayers[side] < DEBUGGER_RECORDS; ++i) {
        if (!list[i].playerId || list[i].position > SUBSTITUTE) continue;
        DEBUGGERPLAYER &p = gDebugger.player[side][gDebugger.numPlayers[side]++];
        p = DEBUGGERPLAYER{};
        p.id = list[i].playerId;
        VZDBPLAYERSTATS stats{};
        p.statsFound = VZDB_readPlayerStats(&stats, teamId, list[i].playerId, 4) >= 0;
        p.status = stats.current;
        p.fatigue = MAX_FATIGUE;
        p.starter = list[i].position < SUBSTITUTE;
    }
    // Counts just the sides that loaded; setUp needs both before it marks the stats as available.
    ++gDebugger.statsSetCount;
}

void setUp(FESCREENREC *screen) {
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    gDebugger.numUserGameSim = 0;
    gDebugger.simFlag = 0;
    gDebugger.statsSetCount = 0;
    gDebugger.homeAway = 0;
    gDebugger.startersSubs = 0;

    const struct {
        const char *id, *text;
        int32_t message;
    } labels[] = {{"GTBE", "Goto BackEnd", MSG_BUTTONTEXT},      {"RTFE", "Return To FE", MSG_BUTTONTEXT},
                  {"WGAM", "Win Game in OT", MSG_BUTTONTEXT},    {"LGAM", "Lose Game", MSG_BUTTONTEXT},
                  {"DGAM", "Draw Game", MSG_BUTTONTEXT},         {"SSIM", "Sim Stage", MSG_BUTTONTEXT},
                  {"HTM1", "Display Home Team", MSG_BUTTONTEXT}, {"ATM1", "Display Away Team", MSG_BUTTONTEXT},
                  {"HTM2", "Display Home Subs", MSG_BUTTONTEXT}, {"ATM2", "Display Away Subs", MSG_BUTTONTEXT},
                  {"SSEA", "Sim Season", MSG_SETTEXT},           {"FLG1", "Ingame Flags A", MSG_SETTEXT},
                  {"TAGW", "Tag Team as Winner", MSG_SETTEXT},   {"TAGL", "Tag Team as Loser", MSG_SETTEXT},
                  {"HOME", "HOME", MSG_SETTEXT},                 {"AWAY", "AWAY", MSG_SETTEXT},
                  {"RES1", "0", MSG_SETTEXT},                    {"RES2", "0", MSG_SETTEXT},
                  {"DBVR", "TM Ver. 1.48", MSG_SETTEXT},         {"TMVR", "DB Ver. 1.0", MSG_SETTEXT}};
    for (const auto &l : labels) setTextA(screen, FEOBJ_strToID(l.id), l.text, l.message);

    const bool homePad = INPUTSEL_getSideCount(INPUTSEL_HOME) > 0;
    const bool awayPad = INPUTSEL_getSideCount(INPUTSEL_AWAY) > 0;
    show(screen, FE_ID("PADH"), homePad);
    show(screen, FE_ID("PADA"), awayPad);
    // The screen opens on the away side only when that side alone has a pad.
    if (awayPad && !homePad) gDebugger.homeAway = 1;
    showMarks(screen);

    const int32_t mode = internalMode();
    // Chooses where the team ids come from: the selected teams here, the highlighted teams in
    // attract mode, and otherwise the tournament's next match, fetched above.
    if (mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_MULTIPLAYER || mode == 3) {
        gDebugger.homeTeamID = static_cast<uint32_t>(FEDB_getSelectedTeam(0));
        gDebugger.awayTeamID = static_cast<uint32_t>(FEDB_getSelectedTeam(1));
    } else if (mode == FEGAMEMODE_ATTRACT) {
        gDebugger.homeTeamID = static_cast<uint32_t>(FEDB_getHiliteTeam(0));
        gDebugger.awayTeamID = static_cast<uint32_t>(FEDB_getHiliteTeam(1));
    } else {
        gDebugger.homeTeamID = next.homeTeam;
        gDebugger.awayTeamID = next.awayTeam;
    }
    // An id that is negative when read as signed becomes 0, the value that loadSide, showBias and
    // toggleBias treat as no team.
    if (static_cast<int32_t>(gDebugger.homeTeamID) < 0) gDebugger.homeTeamID = 0;
    if (static_cast<int32_t>(gDebugger.awayTeamID) < 0) gDebugger.awayTeamID = 0;

    gDebugger.score[0] = gDebugger.score[1] = 0;
    showBias(screen, 0);
    showBias(screen, 1);
    FESCREEN_sendMessage(screen, FE_ID("TBSH"), MSG_COLOUR, 0, 3);
    for (int32_t side = 0; side < 2; ++side) loadSide(screen, side);
    setTeamlist(screen, gDebugger.homeAway, 0);
    // With one side missing the flag stays 0, and debuggerStore then does nothing in a match.
    if (gDebugger.statsSetCount == 2) gDebugger.statsAvailableForBackend = 1;
}

// The player's place in the side's match player list, -1 when he is not in it.
int32_t matchIndex(int32_t side, int32_t playerId) {
    const FETEAMINFO &info = FEteaminfo[side];
    int32_t n = info.playerCount < 0 ? 0 : info.playerCount;
    // The result also indexes the AIstats players, so the search is cut to the smaller of the two
    // array sizes.
    if (n > FETEAMINFO_SLOTS) n = FETEAMINFO_SLOTS;
    if (n > STATS_PLAYERS) n = STATS_PLAYERS;
    for (int32_t i = 0; i < n; ++i) {
        // A player record, when set, takes precedence over the id table; id 0 marks an empty slot
        // and never matches.
        const int32_t id = info.players[i] ? info.players[i]->playerId : info.playerId[i];
        if (id && id == playerId) return i;
    }
    return -1;
}

void debuggerStore() {
    if (FEENGINE_isIngame()) {
        // In a match the first call spends the flag, so a second one can't overwrite the stats;
        // outside a match the flag isn't asked for.
        if (!gDebugger.statsAvailableForBackend) return;
        gDebugger.statsAvailableForBackend = 0;
    }
    AIstats.goals[0] = gDebugger.score[0];
    AIstats.goals[1] = gDebugger.score[1];
    for (int32_t side = 0; side < 2; ++side) {
        int32_t n = gDebugger.numPlayers[side];
        if (n > DEBUGGER_RECORDS) n = DEBUGGER_RECORDS;
        for (int32_t r = 0; r < n; ++r) {
            const DEBUGGERPLAYER &p = gDebugger.player[side][r];
            const int32_t index = matchIndex(side, p.id);
            if (index < 0) continue;
            STATSPLAYER &s = AIstats.team[side].players[index];
            // Rebuilds the low 16 bits and the card and played flags; every other bit keeps its
            // value. Status 2 with injury 1 gives 0x0102 in the low bits.
            uint32_t flags = s.flags & ~(0xFFFFu | STATSFLAG_YELLOW | STATSFLAG_YELLOW2 | STATSFLAG_RED | STATSFLAG_PLAYED);
            flags |= static_cast<uint32_t>(p.status & 0xFF) | static_cast<uint32_t>(p.injury & 0xFF) << 8;
            s.goals = static_cast<uint16_t>(p.goals);
            int32_t cards = p.cards;
            // Unpacks the card state: 1 is a yellow, 2 sets both yellow flags, 3 is red alone and
            // 4 is red with a yellow. For 4, taking off 3 leaves 1, which skips the second test
            // and sets the first yellow flag.
            if (cards >= 3) {
                flags |= STATSFLAG_RED;
                cards -= 3;
            }
            if (cards >= 2) {
                flags |= STATSFLAG_YELLOW2;
                cards -= 1;
            }
            if (cards > 0) flags |= STATSFLAG_YELLOW;
            if (p.goals || p.injury || (flags & (STATSFLAG_YELLOW | STATSFLAG_YELLOW2 | STATSFLAG_RED)))
                flags |= STATSFLAG_PLAYED;
            s.flags = flags;
        }
    }
}

void screenBackward() {
    gDebugger.statsAvailableForBackend = 0;
    INPUTSEL_removeAllPad();
    // After a simulation there is no hand-set result to keep, so neither the store nor the mode
    // restore is run.
    if (!gDebugger.simFlag) {
        debuggerStore();
        FETM_restoreMode(0);
    }
    TOURN_setCheatStatus();
    FEMESSAGE_sendMessage(0, FEMODE_ENTERLOADED, nullptr, 0);
}

// A goal for the side: its score and a player among its records 1 to 10
// (the draw is kept even when the side has fewer records; the goal then
// lands on no player).
void scoreGoal(int32_t side) {
    ++gDebugger.score[side];
    const int32_t record = std::rand() % 10 + 1;
    if (record < gDebugger.numPlayers[side]) {
        DEBUGGERPLAYER &p = gDebugger.player[side][record];
        // A player stops at 4 goals while the side's score goes on, so the two totals may differ.
        if (p.goals < MAX_GOALS) ++p.goals;
    }
}

// Steps a player's goals from 0 to 4 and back to 0, moving the side's score along. At 4 goals with
// a score of 5, the next press takes 4 off and leaves 1.
void cycleGoals(FESCREENREC *screen, DEBUGGERPLAYER &p) {
    const int32_t side = gDebugger.homeAway;
    if (p.goals < MAX_GOALS) {
        ++p.goals;
        ++gDebugger.score[side];
    } else {
        gDebugger.score[side] -= p.goals;
        p.goals = 0;
    }
    showScores(screen);
}

// Cards run from 0 to 4 and injury from 0 to 3 before wrapping to 0, while fatigue stops at its
// limits of 10 and 100. A row without a record or an unknown action changes nothing.
void rowAction(FESCREENREC *screen, int32_t row, uint32_t action) {
    DEBUGGERPLAYER *p = rowPlayer(row);
    if (!p) return;
    switch (action) {
    case 1: cycleGoals(screen, *p); break;
    case 2: p->cards = p->cards < MAX_CARDS ? p->cards + 1 : 0; break;
    case 3: p->injury = p->injury < MAX_INJURY ? p->injury + 1 : 0; break;
    case 4: p->fatigue = p->fatigue < MAX_FATIGUE ? p->fatigue + 1 : MAX_FATIGUE; break;
    case 5: p->fatigue = p->fatigue > MIN_FATIGUE ? p->fatigue - 1 : MIN_FATIGUE; break;
    default: return;
    }
    showRow(screen, row);
}

// The row a button names: the second parameter when it is a row number
// (1 to 11), else the row character of its id.
int32_t buttonRow(uint32_t p2, int32_t fromId) {
    // A parameter of 3 gives row 2; 0 or 12 is out of range and leaves the row taken from the
    // object's id.
    return p2 >= 1 && p2 <= static_cast<uint32_t>(DEBUGGER_ROWS) ? static_cast<int32_t>(p2) - 1 : fromId;
}

void toggleBias(FESCREENREC *screen, int32_t bias) {
    const uint32_t team = sideTeam(gDebugger.homeAway);
    if (!team) return;
    // Pressing the same tag twice removes it; pressing the other one replaces it.
    TOURN_setTeamBias(team, TOURN_getTeamBias(team) == bias ? 0 : bias);
    showBias(screen, gDebugger.homeAway);
}

void activate(FESCREENREC *screen, const FEOBJECT *object, uint32_t p2) {
    if (!object) return;
    const FEOBJID id = object->id;
    const struct {
        const char *id;
        int32_t side, page;
    } pages[] = {{"HTM1", 0, 0}, {"HTM2", 0, 1}, {"ATM1", 1, 0}, {"ATM2", 1, 1}};
    for (const auto &pg : pages)
        if (id == FEOBJ_strToID(pg.id)) {
            gDebugger.homeAway = pg.side;
            gDebugger.startersSubs = pg.page;
            showMarks(screen);
            setTeamlist(screen, pg.side, pg.page);
            return;
        }
    // On a name button the second parameter is the action itself, 1 to 5, as rowAction numbers
    // them.
    if (int32_t row = rowOf(id, "PYH"); row >= 0) return rowAction(screen, row, p2);
    if (int32_t row = rowOf(id, "SCH"); row >= 0) return rowAction(screen, buttonRow(p2, row), 2);
    if (int32_t row = rowOf(id, "SIH"); row >= 0) return rowAction(screen, buttonRow(p2, row), 3);
    // These two ids would also match the row prefixes below, as row 0, but they change the number
    // of games to simulate, held within 0 to 100. The row tests below therefore begin at row 1.
    if (id == FE_ID("SGH1") || id == FE_ID("SGL1")) {
        const int32_t n = gDebugger.numUserGameSim + (id == FE_ID("SGH1") ? 1 : -1);
        gDebugger.numUserGameSim = n < 0 ? 0 : n > MAX_GAMESIM ? MAX_GAMESIM : n;
        setNumber(screen, FE_ID("FTG1"), gDebugger.numUserGameSim);
        return;
    }
    if (int32_t row = rowOf(id, "SGH"); row >= 1) return rowAction(screen, buttonRow(p2, row), 4);
    if (int32_t row = rowOf(id, "SGL"); row >= 1) return rowAction(screen, buttonRow(p2, row), 5);
    if (id == FE_ID("TAGW")) return toggleBias(screen, 1);
    if (id == FE_ID("TAGL")) return toggleBias(screen, 2);
    const int32_t shown = gDebugger.homeAway;
    // Goals to add, not a final score: "HBUT" at 1-1 ends 3-1. "WGAM" and "LGAM" go by the side on
    // show.
    int32_t goals[2] = {0, 0};
    if (id == FE_ID("HBUT")) goals[0] = 2;
    else if (id == FE_ID("ABUT")) goals[1] = 2;
    else if (id == FE_ID("WGAM")) goals[shown] = 2;
    else if (id == FE_ID("LGAM")) goals[1 - shown] = 2;
    else if (id == FE_ID("DGAM")) goals[0] = goals[1] = 1;
    if (goals[0] || goals[1]) {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t g = 0; g < goals[side]; ++g) scoreGoal(side);
        showScores(screen);
        screenBackward();
        return;
    }
    if (id == FE_ID("SSIM") || id == FE_ID("SSEA")) {
        if (id == FE_ID("SSIM")) TOURN_simStage();
        else if (gDebugger.numUserGameSim) TOURN_simNSeasonGames(gDebugger.numUserGameSim);
        else TOURN_simSeason();
        // Must be set before screenBackward, which reads it to skip the store.
        gDebugger.simFlag = 1;
        screenBackward();
        return;
    }
    if (id == FE_ID("GTBE")) {
        // Goes forward without storing; the records stay in gDebugger, where
        // FESCREEN_DEBUGGER_Store can still write them out.
        FEENGINE_setQuitState(2);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        return;
    }
    if (id == FE_ID("RTFE")) screenBackward();
}

}  // namespace

void FESCREEN_DEBUGGER_init() { FESCREEN_registerScreenMsgProc(27, 0, FESCREEN_DEBUGGER_messageProc); }

void FESCREEN_DEBUGGER_Store() { debuggerStore(); }

int32_t FESCREEN_DEBUGGER_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // Cleared before setUp, which sets it again when both sides load.
        gDebugger.statsAvailableForBackend = 0;
        setUp(screen);
        FESCREEN_sendButtonUpMessage(screen, 0x40000000u);
        break;
    // Both messages end here and never reach the default procedure.
    case FESMSG_REMOVING:
    case FESMSG_TICK: return 1;
    case FESMSG_CONSOLEACT: activate(screen, FE_PTR<const FEOBJECT>(p1), p2); break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
