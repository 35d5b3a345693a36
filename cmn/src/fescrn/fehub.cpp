// The competition hub (type 22) and the central hub (type 23); see fehub.h.
#include "cmn/src/fescrn/fehub.h"

#include <initializer_list>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/fkitselect.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// _initHub sets this inside its side loop, before setCompetitionText uses it to pick a column of
// competitionTitles. The value FEHUB_OVER makes that function return without touching the date
// line.
uint8_t feNextMatchCompIndex = 0;

namespace {

enum : int32_t {
    MSG_HIDE = 273,
    MSG_SHOW = 272,
    MSG_DISABLE = 270,
    MSG_HILITE = 268,
    MSG_SETTEXT = 601,
    MSG_TEXTID = 905,
    TEXT_NEXTSEASON = 8806,
    TEXT_END = 8037,
    TEXT_NEWSEASON = 8496,
    TROPHIES = 9998,
    NATIONALTEAMS = 5001,
    PACKAGETEAMS = 193,
    TEXTCHARS = 128,
};

// char16_t and uint16_t are distinct types of the same width, so u"" literals need this cast
// before the USTR functions accept them.
const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// Per competition mode: the emblem in the trophy file (only the first
// column is read here), then the league flags of its competitions.
const int32_t competitionFlags[FEHUB_MODES][4] = {
    {0, 0, 0, 0},       {0, 0, 0, 0},       {0, 0, 0, 0},     {13, 13, 14, 0},  {19, 19, 20, 0},
    {16, 16, 17, 0},    {31, 31, 32, 0},    {50, 50, 51, 0},  {53, 53, 54, 0},  {4, 4, 5, 0},
    {189, 189, 190, 0}, {56, 56, 57, 0},    {28, 28, 29, 0},  {80, 80, 81, 0},  {41, 41, 42, 0},
    {10, 10, 11, 0},    {25, 25, 0, 0},     {308, 308, 309, 0}, {39, 39, 0, 0}, {83, 83, 0, 0},
    {69, 0, 0, 0},      {342, 0, 0, 0},     {335, 0, 0, 0},   {337, 0, 0, 0},   {336, 0, 0, 0},
    {338, 0, 0, 0},     {0, 0, 0, 0},       {332, 332, 0, 0}, {0, 0, 0, 0},     {341, 0, 0, 0},
    {0, 0, 0, 0},       {0, 0, 0, 0},       {0, 0, 0, 0},     {0, 0, 0, 0},
};

// Per competition mode: first-division group, title text, second-division
// group, texts of the third and fourth competitions.
struct TITLEROW {
    // A zero stands for no entry. Mode 3 reads groups 13 and 14 for its two divisions and texts
    // 6063 and 8793 for the other two competitions; mode 20 has no group, so its first competition
    // is named by text 3231.
    int32_t firstGroup, title, secondGroup, third, fourth;
};
const TITLEROW competitionTitles[FEHUB_MODES] = {
    {0, 0, 0, 0, 0},          {0, 0, 0, 0, 0},          {0, 0, 0, 0, 0},
    {13, 0, 14, 6063, 8793},  {19, 0, 20, 6063, 8793},  {16, 0, 17, 6063, 8793},
    {31, 0, 32, 6063, 8793},  {50, 0, 51, 6063, 8793},  {53, 0, 54, 6063, 8793},
    {4, 0, 5, 6063, 8793},    {189, 0, 190, 6063, 8793}, {56, 0, 57, 6063, 8793},
    {28, 0, 29, 6063, 8793},  {80, 0, 81, 6063, 8793},  {41, 0, 42, 6063, 8793},
    {10, 0, 11, 6063, 8793},  {25, 0, 0, 6063, 8793},   {308, 0, 309, 6063, 8793},
    {39, 0, 0, 6063, 8793},   {83, 0, 0, 6063, 8793},   {0, 3231, 0, 0, 0},
    {0, 3230, 0, 0, 0},       {0, 8638, 0, 0, 0},       {0, 8640, 0, 0, 0},
    {0, 8639, 0, 0, 0},       {0, 8870, 0, 0, 0},       {0, 8642, 0, 0, 0},
    {332, 0, 0, 0, 0},        {0, 6246, 0, 0, 0},       {0, 8489, 0, 0, 0},
    {0, 6248, 0, 0, 0},       {0, 8642, 0, 0, 0},       {0, 8642, 0, 0, 0},
    {0, 8641, 0, 0, 0},
};

// Indexed by stadium number less one: stadium 1 gives 8084 and stadium 18 gives 8101. Numbers 19
// to 23 share 8100 with stadium 17, and 24 to 26 continue at 8627.
const int32_t stadiumTexts[FEHUB_STADIUMS] = {8084, 8085, 8086, 8087, 8088, 8089, 8090, 8091, 8092,
                                               8093, 8094, 8095, 8096, 8097, 8098, 8099, 8100, 8101,
                                               8100, 8100, 8100, 8100, 8100, 8627, 8628, 8629};

// (group, league) read in order: the first group that lists a team names
// the league whose flag file holds its flag.
const int32_t teamLeagues[35][2] = {
    {76, 76},   {78, 78},   {80, 80},   {4, 4},     {7, 7},     {10, 10},   {13, 13},   {16, 16},  {19, 19},
    {28, 28},   {31, 31},   {83, 83},   {39, 39},   {41, 41},   {308, 308}, {50, 50},   {53, 53},  {56, 56},
    {189, 189}, {81, 80},   {5, 4},     {8, 7},     {11, 10},   {14, 13},   {17, 16},   {20, 19},  {29, 28},
    {32, 31},   {83, 83},   {42, 41},   {309, 308}, {51, 50},   {54, 53},   {57, 56},   {190, 189},
};

// These three arrays are indexed by side: 0 is the home team, or the user's own team once the
// season is over, and 1 is the away team.
const FEOBJID nameIds[2] = {FE_ID("TEM1"), FE_ID("TEM3")};
const FEOBJID positionIds[2] = {FE_ID("TEM2"), FE_ID("TEM4")};
const FEOBJID flagIds[2] = {FE_ID("FLG1"), FE_ID("FLG2")};

// One buffer serves setText and badTeam, so each call overwrites the text of the one before.
uint16_t textBuffer[TEXTCHARS];

void sendMode(int32_t message) { FEMESSAGE_sendMessage(0, message, nullptr, 0); }
// The value travels in p2 and p1 stays 0, whereas the MSG_SETTEXT messages carry their text
// pointer in p1.
void objectMessage(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, id, message, 0, p2);
}
// The object's text: "%s" of text, cut to the buffer.
void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) {
    // A null text sends nothing, so the object keeps what it showed before.
    if (!text) return;
    // The text is passed as an argument and not as the format, so a percent sign in a team name is
    // not read as a conversion.
    USTR_snprintf(textBuffer, TEXTCHARS, U(u"%s"), text);
    FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(textBuffer), 0);
}
void setTextId(FESCREENREC *screen, FEOBJID id, int32_t textId) {
    // An id of 0 or below means no text, which lets callers pass on the 0 that the lookup
    // functions return for values outside their range.
    if (textId > 0) setText(screen, id, LANGUAGE_getString(textId));
}
void badTeam(FESCREENREC *screen, FEOBJID id, uint32_t team) {
    USTR_snprintf(textBuffer, TEXTCHARS, U(u"Bad Team id=%d"), static_cast<int>(team));
    FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(textBuffer), 0);
}

bool modeInTable(int32_t mode) { return mode >= 0 && mode < FEHUB_MODES; }

// Date and competition: "%s - %s" of the date and the competition's name.
void setCompetitionText(FESCREENREC *screen, const TMMATCHINFO &next, int32_t mode) {
    // The mode indexes competitionTitles, so it must be checked before the row is taken.
    if (feNextMatchCompIndex >= FEHUB_OVER || !modeInTable(mode)) return;
    uint16_t date[64] = {};
    // Day and month count from 0 and the year from 2002: day 14, month 7, year 3 is passed on as
    // 15, 8, 2005.
    LANGUAGE_formatDate(date, next.day + 1, next.month + 1, next.year + 2002);
    const TITLEROW &row = competitionTitles[mode];
    static VZDBGROUP group;
    const uint16_t *name = nullptr;
    switch (feNextMatchCompIndex) {
    case 0:
        // The group's name from the database comes first. The title text is used when the mode has
        // no group or when the group cannot be read.
        if (row.firstGroup && VZDB_readGroup(&group, static_cast<uint32_t>(row.firstGroup))) name = group.name;
        else if (row.title) name = LANGUAGE_getString(row.title);
        break;
    case 1:
        if (row.secondGroup && VZDB_readGroup(&group, static_cast<uint32_t>(row.secondGroup))) name = group.name;
        break;
    case 2:
        if (row.third) name = LANGUAGE_getString(row.third);
        break;
    default:
        if (row.fourth) name = LANGUAGE_getString(row.fourth);
        break;
    }
    // With no name the message is skipped altogether, so the date is not shown alone.
    if (!name) return;
    static uint16_t line[TEXTCHARS];
    USTR_snprintf(line, TEXTCHARS, U(u"%s - %s"), date, name);
    FESCREEN_sendMessage(screen, FE_ID("GRUP"), MSG_SETTEXT, FE_WORD(line), 0);
}

void drawSide(FESCREENREC *screen, int32_t side, uint32_t team, const TMGROUPINFO &group,
              const TMGLOBALSTATUS &status, uint8_t competition) {
    static VZDBTEAM record;
    // The record is static and outlives the call, so it is emptied first; otherwise the previous
    // side's team could show through.
    record = VZDBTEAM{};
    const bool known = team != 0 && VZDB_readTeam(&record, team, 0);
    if (known) setText(screen, nameIds[side], record.longName);
    else badTeam(screen, nameIds[side], team);

    if (!known) {
        badTeam(screen, positionIds[side], team);
    } else {
        // A finished competition makes its team first without consulting the table, unless the
        // tournament code says there is no trophy to show. The index is checked before it reaches
        // status.comps.
        const bool won = competition < TOURN_COMPETITIONS && status.comps[competition].finished &&
                         !TOURN_displayUserNoTrohpy();
        if (won) {
            // Position 1 becomes text 8738. This test stands before the stage test, so a winner
            // gets its place even in stage types 4 and 5, which otherwise show a blank.
            setTextId(screen, positionIds[side], _calculateTeamPositionTextID(1));
        } else if (group.stageType == 4 || group.stageType == 5) {
            setText(screen, positionIds[side], U(u" "));
        } else {
            // Table rows count from 0 and the text ids from position 1, so row 3 becomes position
            // 4 and text 8741.
            const int32_t row = TOURN_getTeamsTablePosition(group.competition, group.stage, team);
            setTextId(screen, positionIds[side], _calculateTeamPositionTextID(row + 1));
        }
    }
    // Done after the text is set, so it hides whichever of the texts above was chosen.
    if (group.noGroup) objectMessage(screen, positionIds[side], MSG_HIDE);

    // The flag file is chosen by league and the flag within it by team id, so the file is loaded
    // before the flag is changed.
    AFLAG_loadFlag(flagIds[side], screen, _getLeagueTeamIsin(team), 0, 0);
    AFLAG_changeFlag(static_cast<int32_t>(team), screen, flagIds[side]);
    FEDB_setSelectedTeam(side, static_cast<int32_t>(team));
}

// A forfeit is simulated and the hub refilled without leaving the screen. Otherwise a finished
// season is rolled over, and failing both, message 10016 goes to the flow.
void forfeitOrPlay(FESCREENREC *screen) {
    if (FORFIT_forfitCheck()) {
        FETM_tournamentUpdate(0);
        TOURN_simulateUserMatch();
        // The simulated match has moved the competition on, so the teams, date and positions must
        // be read again before the season dialog is launched.
        _initHub(screen);
        FETM_launchSeasonDialog();
        return;
    }
    if (_endOfSeasonCheck(screen)) return;
    sendMode(10016);
}

bool isObject(uint32_t p1, FEOBJID id) {
    // p1 carries the triggered object as a message word; a null object matches no id.
    const FEOBJECT *object = FE_PTR<const FEOBJECT>(p1);
    return object && object->id == id;
}

}  // namespace

int32_t _calculateTeamPositionTextID(int32_t position) {
    if (position >= 1 && position <= 29) return 8737 + position;
    if (position > 0 && position % 30 == 0) return 8739;
    return 0;
}

int32_t FEHUB_stadiumTextID(int32_t stadium) {
    return stadium >= 1 && stadium <= FEHUB_STADIUMS ? stadiumTexts[stadium - 1] : 0;
}

int32_t FEHUB_competitionEmblem(int32_t mode) { return modeInTable(mode) ? competitionFlags[mode][0] : 0; }

int32_t _getLeagueTeamIsin(uint32_t team) {
    // Ids from 5001 up are answered here without searching any group.
    if (team >= NATIONALTEAMS) return PACKAGETEAMS;
    // The second divisions have their own groups but share the first division's flag file: a team
    // found in group 5 returns league 4.
    for (const auto &pair : teamLeagues)
        if (isTeamInLeague(team, static_cast<uint32_t>(pair[0]))) return pair[1];
    return 0;
}

// Runs at set-up, after a forfeit and after a new season begins. It advances the competition,
// reads the fixture, group and status, then draws both sides, the stadium, the date line and the
// first button.
void _initHub(FESCREENREC *screen) {
    // The update comes before the reads below, so that they describe the competition after it has
    // advanced.
    FETM_tournamentUpdate(0);
    TMMATCHINFO next{};
    TMGROUPINFO group{};
    static TMCOMPINFO competition;
    competition = TMCOMPINFO{};
    TMGLOBALSTATUS status{};
    TOURN_getNextMatchInfo(&next);
    TOURN_getGroupInfo(&group);
    TOURN_getCompetitionInfo(&competition);
    TOURN_getGlobalStatus(&status);
    TOURN_ubcStageClear();
    TMMENU_setdbflags();
    const int32_t mode = TOURN_getGameMode();
    const bool over = status.seasonComplete != 0;

    for (int32_t side = 0; side < 2; ++side) {
        uint32_t team;
        if (over) {
            if (side == 1) {
                // With the season over, side 1 has no opponent and shows the competition's emblem
                // from the trophy file. An emblem of 0 leaves the loaded flag unchanged.
                AFLAG_loadFlag(flagIds[1], screen, TROPHIES, 0, 0);
                if (const int32_t emblem = FEHUB_competitionEmblem(mode)) AFLAG_changeFlag(emblem, screen, flagIds[1]);
                if (TOURN_displayUserNoTrohpy()) objectMessage(screen, flagIds[1], MSG_HIDE);
                for (FEOBJID id : {nameIds[1], positionIds[1], FE_ID("VERS"), FE_ID("STAD")})
                    objectMessage(screen, id, MSG_HIDE);
                // Set in the loop so that setCompetitionText, called further down, sees it and
                // returns early.
                feNextMatchCompIndex = FEHUB_OVER;
                continue;
            }
            // There is no next match to take a team from, so side 0 shows the team the tournament
            // code names for display.
            team = TOURN_getDisplayTeamID();
        } else {
            feNextMatchCompIndex = next.competition;
            team = side == 0 ? next.homeTeam : next.awayTeam;
        }
        drawSide(screen, side, team, group, status, next.competition);
    }

    static VZDBTEAM home;
    home = VZDBTEAM{};
    // The stadium belongs to the home team, whichever side the user plays. An unreadable team or a
    // number outside 1 to 26 leaves the text as it was.
    if (next.homeTeam && VZDB_readTeam(&home, next.homeTeam, 0))
        setTextId(screen, FE_ID("STAD"), FEHUB_stadiumTextID(home.valueI));

    setCompetitionText(screen, next, mode);

    if (over)
        objectMessage(screen, FE_ID("BTN1"), MSG_TEXTID, TOURN_continueSeason() ? TEXT_NEXTSEASON : TEXT_END);
}

int32_t _endOfSeasonCheck(FESCREENREC *screen) {
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    // Both conditions are needed: a season still running must not be restarted, and a finished one
    // with nothing to follow is left for the caller to pass on with 10016.
    if (!TOURN_continueSeason() || !status.seasonComplete) return 0;
    FETM_clearPlayerStats();
    TOURN_initNextSeason();
    objectMessage(screen, FE_ID("BTN1"), MSG_TEXTID, TEXT_NEWSEASON);
    // The finished season had no next fixture, which hid the user's place
    // as well as the other side: both come back with the new table.
    for (FEOBJID id : {FE_ID("TEM2"), FE_ID("TEM3"), FE_ID("VERS"), FE_ID("TEM4"), FE_ID("STAD")})
        objectMessage(screen, id, MSG_SHOW);
    // The objects are shown before the refill because drawSide may hide a position again when the
    // new stage has no group.
    _initHub(screen);
    return 1;
}

int32_t FESCREEN_HUB_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FESVLD_setLoadSaveMode(LSMODE_SAVEGAME);
        KITSELECT_resetMenuLevel();
        // The flag code is set up before _initHub, which loads both flags through it.
        AFLAG_init();
        _initHub(screen);
        FERES_audioFunc(0);
        FETM_launchSeasonDialog();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        break;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        // The machine exists between LOADSAVEFSM_enter and LOADSAVEFSM_leave, so the pointer can
        // be null here.
        if (FSMTABLE *machine = LOADSAVEFSM_getStateMachine(0)) FSM_timer(machine);
        break;
    case FESMSG_FORWARD: sendMode(10016); break;
    case FESMSG_BACK: sendMode(10015); break;
    // Returns at once, so the default handler does not see this message.
    case FESMSG_CONSOLEACT: return 1;
    case FESMSG_CONSOLE:
        if (isObject(p1, FE_ID("EXIT"))) sendMode(10021);
        else if (isObject(p1, FE_ID("IBAC"))) sendMode(10015);
        else if (isObject(p1, FE_ID("BTN2"))) sendMode(10017);
        else if (isObject(p1, FE_ID("BTN1")) || isObject(p1, FE_ID("FRWD"))) forfeitOrPlay(screen);
        break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

int32_t FESCREEN_HUBCENTRAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        // When the tables are not to be viewed, their button is disabled and the highlight moves
        // to the second one.
        if (TOURN_hideViewTables()) {
            objectMessage(screen, FE_ID("BTN1"), MSG_DISABLE);
            objectMessage(screen, FE_ID("BTN2"), MSG_HILITE);
        }
        TMGLOBALSTATUS status{};
        TOURN_getGlobalStatus(&status);
        const int32_t mode = TOURN_getGameMode();
        if (status.seasonComplete) {
            const bool keepsSettings = mode == 22 || mode == 25 || mode == 26 || mode == 27;
            // The short circuit matters: TOURN_saveSettings runs just for the four listed modes in
            // a finished season. BTN7 stays enabled if that call returns non-zero; in other
            // finished modes it is disabled straight away.
            if (!keepsSettings || !TOURN_saveSettings(0)) objectMessage(screen, FE_ID("BTN7"), MSG_DISABLE);
        }
        if (mode == 26) objectMessage(screen, FE_ID("BTN2"), MSG_DISABLE);
        if (mode != 27)
            for (FEOBJID id : {FE_ID("BTN8"), FE_ID("B8B1"), FE_ID("B8B2")}) objectMessage(screen, id, MSG_HIDE);
        break;
    }
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK:
        LOADSAVEFSM_tick();
        AFLAG_tick(screen);
        break;
    case FESMSG_FORWARD: sendMode(FEMODE_FORWARD); break;
    case FESMSG_BACK:
        // A card conversation in progress keeps the hub.
        if (LOADSAVEFSM_getState() != LS_IDLE) return 1;
        // Reached when the machine is idle or does not exist, since LOADSAVEFSM_getState reports
        // LS_IDLE for both. The early return above also bypasses the default handler.
        sendMode(FEMODE_BACK);
        break;
    case FESMSG_CONSOLE: {
        static const FEOBJID buttons[] = {FE_ID("BTN1"), FE_ID("BTN2"), FE_ID("BTN3"), FE_ID("BTN4"),
                                          FE_ID("BTN5"), FE_ID("BTN6"), FE_ID("BTN7"), FE_ID("BTN8")};
        // The message follows the button's place in the array: BTN1 sends 10016, BTN4 sends 10019
        // and BTN8 sends 10023. Reordering the array would change what the flow receives.
        for (int32_t i = 0; i < 8; ++i)
            if (isObject(p1, buttons[i])) sendMode(10016 + i);
        break;
    }
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FESCREEN_HUB_init() { FESCREEN_registerScreenMsgProc(22, 0, FESCREEN_HUB_messageProc); }
void FESCREEN_HUBCENTRAL_init() { FESCREEN_registerScreenMsgProc(23, 0, FESCREEN_HUBCENTRAL_messageProc); }
