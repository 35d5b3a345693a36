// The kit hall; see fkithall.h.
#include "cmn/src/fescrn/fkithall.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/aflag.h"

namespace {

// Pages through a fixed table of leagues and shows two teams of the current one, each with three
// kit pictures. Paging only changes the league's name and restarts ticksWaited; frame loads the
// teams and pictures once the count reaches KITHALL_SETTLE, so quick paging loads nothing on the
// way. Until then the teams, names and kits shown are still those of the league loaded last, which
// prevLeagueIndex remembers. Scrolling moves currentTeamIndex within the loaded teams and redraws
// without loading files.
enum : int32_t {
    MSG_SETTEXT = 601,
    MSG_COLOUR = 603,
    MSG_TEXTURESLOTS = 706,
    SLIDER_SET = 1300,
    SLIDER_GET = 1301,
    SLIDER_RANGE = 1303,
    SCROLL_UP = 1208,
    SCROLL_DOWN = 1209,
    MSG_SCROLL = 22,
    QUERY_UP = 1304,
    QUERY_DOWN = 1305,
    ARROW_DOWN = 264,
    ARROW_UP = 265,
    ARROW_WORD = 0x40000000,
    NATIONS = 78,
    TAKEN_OUT = 1325,
    ROWS = 2,
    KITS = 3,
};

struct LEAGUE {
    int32_t id;
    // The %c takes the kit letter from jerseyType: "%c_eng" with kit 1 gives "A_eng".
    const char *format;
};
// The order here is the paging order; the static index and the KITHALL functions use positions in
// this table, not league ids.
const LEAGUE leagueIDs[KITHALL_LEAGUES] = {
    {80, "%c_aust"}, {4, "%c_belg"},  {7, "%c_braz"}, {332, "%c_vk"},  {10, "%c_den"}, {13, "%c_eng"},
    {16, "%c_fra"},  {19, "%c_ger"},  {31, "%c_ita"}, {83, "%c_kor"},  {39, "%c_zuz"}, {41, "%c_nor"},
    {50, "%c_sco"},  {53, "%c_spa"},  {56, "%c_swe"}, {189, "%c_swi"}, {78, "%c_wcup"}, {76, "%c_row"},
};
const char jerseyType[KITS + 1] = "HAE";
const FEOBJID kitIDs[ROWS * KITS] = {FE_ID("JRS0"), FE_ID("JRS1"), FE_ID("JRS2"),
                                     FE_ID("JRS3"), FE_ID("JRS4"), FE_ID("JRS5")};
const FEOBJID whiteBackIDs[ROWS * KITS] = {FE_ID("TAW1"), FE_ID("TAW2"), FE_ID("TAW3"),
                                           FE_ID("TAW4"), FE_ID("TAW5"), FE_ID("TAW6")};
const FEOBJID grayBackIDs[ROWS * KITS] = {FE_ID("TAG1"), FE_ID("TAG2"), FE_ID("TAG3"),
                                          FE_ID("TAG4"), FE_ID("TAG5"), FE_ID("TAG6")};
const FEOBJID nameIDs[ROWS] = {FE_ID("TXT0"), FE_ID("TXT1")};

int32_t currentLeagueIndex = 0;
// The league whose kits are loaded; -1 matches no index, so nothing counts as loaded at first.
int32_t prevLeagueIndex = -1;
int32_t currentTeamIndex = 0;
int32_t totalNumOfTeams = 0;
// Below KITHALL_SETTLE it counts frames, at that value a load is due, and one above means there is
// nothing to load.
int32_t ticksWaited = 0;
VZDBGROUP leagueGroup;
// The current league's teams, league 78 without team 1325.
uint16_t teams[DBGROUP_MEMBERS];

void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, id, message, p1, p2);
}
void show(FESCREENREC *screen, FEOBJID id, bool on) { send(screen, id, on ? FEMSG_SHOW : FEMSG_HIDE); }

void sounds(FESCREENREC *screen, FEOBJID id) {
    const FEOBJECT *requester = FEOBJ_findObj(screen, id);
    FEOSND_play(requester, 9, 0);
    FEOSND_play(requester, 7, 2);
}

// The highest index the upper row may take, so that both rows stay filled: 20 teams give 18,
// showing teams 18 and 19. Two teams or fewer do not scroll.
int32_t scrollMaximum() { return totalNumOfTeams < 3 ? 0 : totalNumOfTeams - 2; }

void openLeague(FESCREENREC *screen, int32_t index) {
    leagueGroup = VZDBGROUP{};
    VZDB_readGroup(&leagueGroup, static_cast<uint32_t>(leagueIDs[index].id));
    send(screen, FE_ID("LEAG"), MSG_COLOUR, 0, 0);
    send(screen, FE_ID("LEAG"), MSG_SETTEXT, FE_WORD(leagueGroup.name));
    // Coming back to the loaded league before the wait is over cancels the load: from league 5 to
    // 6 and back to 5, the kits of 5 are still in place.
    ticksWaited = index == prevLeagueIndex ? KITHALL_SETTLE + 1 : 0;
}

void writeNames(FESCREENREC *screen) {
    static VZDBTEAM team;
    for (int32_t row = 0; row < ROWS; ++row) {
        const int32_t index = currentTeamIndex + row;
        // The bound is tested before teams is indexed; with a single team the lower row is hidden,
        // as it is when the read fails.
        const bool exists = index < totalNumOfTeams && VZDB_readTeam(&team, teams[index], 0);
        if (exists) send(screen, nameIDs[row], MSG_SETTEXT, FE_WORD(team.longName));
        show(screen, nameIDs[row], exists);
    }
}

void drawKits(FESCREENREC *screen) {
    static VZDBTEAM team;
    for (int32_t row = 0; row < ROWS; ++row) {
        const int32_t index = currentTeamIndex + row;
        const bool exists = index < totalNumOfTeams && VZDB_readTeam(&team, teams[index], 0);
        for (int32_t kit = 0; kit < KITS; ++kit) {
            // Row 1, kit 2 is slot 5: "JRS5" with the backs "TAW6" and "TAG6", whose ids count
            // from 1.
            const int32_t slot = row * KITS + kit;
            // The flag is consulted for the away and third kits only; the home kit shows whenever
            // the team was read. A missing team is decided first, so the static record of an
            // earlier team is not used.
            const bool absent = !exists || (kit > 0 && team.kits[kit].flag11);
            show(screen, kitIDs[slot], !absent);
            show(screen, grayBackIDs[slot], absent);
            show(screen, whiteBackIDs[slot], !absent);
            // All three kits of a team share one shape id; what sets them apart is the file
            // loadKits loaded for each object.
            if (!absent) AFLAG_changeShape(screen, kitIDs[slot], AFLAG_makeShapeID(teams[index]));
        }
    }
}

void loadKits(FESCREENREC *screen) {
    prevLeagueIndex = currentLeagueIndex;
    currentTeamIndex = 0;
    // Limits the count to the size of teams, which the loop below fills.
    const int32_t count = leagueGroup.memberCount > int32_t{DBGROUP_MEMBERS} ? int32_t{DBGROUP_MEMBERS} : int32_t{leagueGroup.memberCount};
    totalNumOfTeams = 0;
    std::memset(teams, 0, sizeof teams);
    for (int32_t i = 0; i < count; ++i) {
        if (leagueIDs[currentLeagueIndex].id == NATIONS && leagueGroup.members[i] == TAKEN_OUT) continue;
        // Kept members are packed without gaps, so totalNumOfTeams can fall below the group's
        // count and is final only after the loop; the slider range is set after it for that
        // reason.
        teams[totalNumOfTeams++] = leagueGroup.members[i];
    }
    send(screen, FE_ID("SBR1"), SLIDER_RANGE, 0, static_cast<uint32_t>(scrollMaximum()));
    send(screen, FE_ID("SBR1"), SLIDER_SET, 0, 0);
    writeNames(screen);
    for (int32_t kit = 0; kit < KITS; ++kit) {
        char name[9];
        KITHALL_kitFileName(currentLeagueIndex, kit, name);
        for (int32_t row = 0; row < ROWS; ++row) {
            const FEOBJID id = kitIDs[row * KITS + kit];
            // The old picture goes first, even when no new name could be built. One file per kit
            // type serves both rows.
            AFLAG_purgeFlag(screen, id);
            if (name[0]) AFLAG_loadKit(id, screen, name);
        }
    }
}

void setUp(FESCREENREC *screen) {
    for (FEOBJID id : kitIDs) {
        send(screen, id, MSG_TEXTURESLOTS, 0, 1);
        show(screen, id, false);
    }
    currentLeagueIndex = 0;
    AFLAG_init();
    openLeague(screen, currentLeagueIndex);
    loadKits(screen);
    drawKits(screen);
    // The first league has just been loaded directly; this stops frame from loading it a second
    // time after the wait.
    ticksWaited = KITHALL_SETTLE + 1;
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
}

// After an arrow press sets the count to 0, twenty frames raise it to 20 and the next one loads
// and moves it to 21. Each further press on the way starts again from 0.
void frame(FESCREENREC *screen) {
    if (ticksWaited < KITHALL_SETTLE) {
        ++ticksWaited;
        AFLAG_tick(screen);
    } else if (ticksWaited == KITHALL_SETTLE) {
        loadKits(screen);
        drawKits(screen);
        ++ticksWaited;
    } else {
        AFLAG_tick(screen);
    }
}

// Paging wraps at both ends: left from 0 goes to 17, right from 17 to 0. Other objects are ignored
// without a sound.
void leagueArrow(FESCREENREC *screen, const FEOBJECT *object) {
    if (!object) return;
    if (object->id == FE_ID("ARWL")) currentLeagueIndex = currentLeagueIndex == 0 ? KITHALL_LEAGUES - 1 : currentLeagueIndex - 1;
    else if (object->id == FE_ID("ARWR")) currentLeagueIndex = currentLeagueIndex == KITHALL_LEAGUES - 1 ? 0 : currentLeagueIndex + 1;
    else return;
    sounds(screen, FE_ID("LEAG"));
    openLeague(screen, currentLeagueIndex);
}

void scrollTeams(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    int32_t position = currentTeamIndex;
    if (p1 == 0) {
        const int32_t old = FESCREEN_sendMessage(screen, FE_ID("SBR1"), SLIDER_GET, 0, 0);
        int32_t moved = old;
        if (p2 == SCROLL_UP) moved = old > 0 ? old - 1 : 0;
        else if (p2 == SCROLL_DOWN) moved = old < scrollMaximum() ? old + 1 : scrollMaximum();
        else return;
        send(screen, FE_ID("SBR1"), SLIDER_SET, 0, static_cast<uint32_t>(moved));
        // Applies the slider's actual movement to the team index: with 20 teams and the slider at
        // 18, a step down moves it by 0 and the rows stay.
        position = currentTeamIndex + moved - old;
    } else {
        position = FEOBJ_sendMessage(FE_PTR<FEOBJECT>(p1), SLIDER_GET, 0, 0);
    }
    sounds(screen, FE_ID("TXT0"));
    // Keeps the upper row within the scroll range whichever way the position was obtained.
    currentTeamIndex = position < 0 ? 0 : position > scrollMaximum() ? scrollMaximum() : position;
    writeNames(screen);
    drawKits(screen);
}

}  // namespace

// Either half of the word may name the arrow, and the first match wins: 0x04000000 gives "SUA1" by
// its upper half, 0x00004B00 "ARWL" by its lower. The halves are compared whole, so an upper half
// with two arrow bits set, such as 0x0C00, matches none by itself.
FEOBJID KITHALL_arrowOf(uint32_t word) {
    const uint32_t upper = word >> 16, lower = word & 0xFFFFu;
    if (upper == 0x0400 || lower == 0x4800) return FE_ID("SUA1");
    if (upper == 0x0800 || lower == 0x5000) return FE_ID("SDA1");
    if (upper == 0x2000 || lower == 0x4B00) return FE_ID("ARWL");
    if (upper == 0x1000 || lower == 0x4D00) return FE_ID("ARWR");
    return 0;
}

int32_t KITHALL_leagueID(int32_t index) {
    return index >= 0 && index < KITHALL_LEAGUES ? leagueIDs[index].id : 0;
}

void KITHALL_kitFileName(int32_t index, int32_t kit, char (&out)[9]) {
    out[0] = 0;
    if (index < 0 || index >= KITHALL_LEAGUES || kit < 0 || kit >= KITS || !leagueIDs[index].format) return;
    // The size of 9 leaves room for 8 characters and the terminator; a longer name is cut.
    std::snprintf(out, sizeof out, leagueIDs[index].format, jerseyType[kit]);
}

int32_t KITHALL_leagueIndex() { return currentLeagueIndex; }
int32_t KITHALL_teamIndex() { return currentTeamIndex; }
int32_t KITHALL_teamCount() { return totalNumOfTeams; }
int32_t KITHALL_team(int32_t index) { return index >= 0 && index < totalNumOfTeams ? teams[index] : 0; }

void FESCREEN_KITHALL_init() { FESCREEN_registerScreenMsgProc(33, 0, FESCREEN_KITHALL_messageProc); }

int32_t FESCREEN_KITHALL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); break;
    case FESMSG_TICK: frame(screen); break;
    case FESMSG_CONSOLEACT: leagueArrow(screen, FE_PTR<const FEOBJECT>(p1)); break;
    case MSG_SCROLL: scrollTeams(screen, p1, p2); return 1;
    case FESMSG_BUTTONDOWN:
    case FESMSG_BUTTONUP:
        if (const FEOBJID arrow = KITHALL_arrowOf(p2)) {
            // Passes the button on to the on-screen arrow as a press or release; words that match
            // no arrow go to the default handler.
            send(screen, arrow, message == FESMSG_BUTTONDOWN ? ARROW_DOWN : ARROW_UP, 0, ARROW_WORD);
            return 1;
        }
        break;
    case QUERY_UP:
    case QUERY_DOWN:
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        return 1;
    // Swallowed, so forward does nothing on this screen.
    case FESMSG_FORWARD: return 1;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); return 1;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
