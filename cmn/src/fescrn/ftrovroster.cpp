// The roster screen; see ftrovroster.h.
#include "cmn/src/fescrn/ftrovroster.h"

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/ftrovanal.h"
#include "cmn/src/fescrn/ftrovfacts.h"
#include "cmn/src/lang/language.h"
#include "core/ustr.h"

namespace {

// Lists the squad of the club chosen on the analysis screen and shows facts on the highlighted
// player. Setting up reads the line-up, loads the player facts file and adds one row per entry;
// each tick then compares the list's row with gPlayerIndex and repaints on a change. Rows and
// lineUp entries share their index, so the list must be filled in line-up order. Everything
// depends on gTeamSelectedID, and with -1 there the screen stays empty.
enum : int32_t {
    MSG_SETTEXT = 601,
    LIST_ADD = 1003,
    LIST_EMPTY = 1005,
    LIST_COUNT = 1008,
    LIST_CURRENT = 1012,
    STR_NOFACTS = 5038,
    STR_DEBUT = 8572,
    TEXTCHARS = 3 * UNIDATA_WORDMAX + 8,
};

// Indexed by position code; some codes share a text, as 18 and 19 do with 6335.
const int32_t positionNames[ROSTER_POSITIONS] = {
    6330, 6331, 8691, 6338, 6339, 6344, 6333, 6332, 8692, 8694, 8796, 8695, 8797, 8696, 8697, 6343, 6341, 6346,
    6335, 6335, 8698, 8699, 8796, 8700, 8799, 8701, 6342, 6345, 6336, 8702, 8693, 8703, 107,  8800, 8801, 8802};

// The row whose facts are on screen; -1 matches no row, so the next valid highlight is painted.
int32_t gPlayerIndex = -1;
TROVFACTS gTrovRosterData;
VZDBLISTENTRY lineUp[DBMANAGE_LISTMAX];
int32_t lineUpCount = 0;

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }
const uint16_t *orEmpty(const uint16_t *t) {
    static const uint16_t empty[1] = {0};
    return t ? t : empty;
}
void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) {
    if (text) FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(text), 0);
}
void setNumber(FESCREENREC *screen, FEOBJID id, int32_t value) {
    uint16_t text[16];
    USTR_snprintf(text, 16, U(u"%d"), static_cast<int>(value));
    setText(screen, id, text);
}

// The club's players, starters first, bounded by its squad size (at most
// the 40 line-up slots).
bool readLineUp(VZDBTEAM &team, int32_t flags) {
    // Zeroed before anything can fail, so setUp may ignore the result: a failed read just adds no
    // rows.
    lineUpCount = 0;
    if (gTeamSelectedID < 0 || !VZDB_readTeam(&team, static_cast<uint32_t>(gTeamSelectedID), flags)) return false;
    // The player list is taken from team.manage, so this read has to come first.
    VZDB_readManageData(&team, flags);
    int32_t n = VZDB_getListOfTeamPlayers(&team.manage, lineUp, 0);
    // The count is held to the smallest of three limits: 30 listed players in a squad of 25 give
    // 25. A negative count becomes 0.
    if (n > team.squadCount) n = team.squadCount;
    if (n > ROSTER_SLOTS) n = ROSTER_SLOTS;
    lineUpCount = n < 0 ? 0 : n;
    return true;
}

// Repaints only for a new, valid row; each early return leaves the shown facts untouched.
void showFacts(FESCREENREC *screen) {
    if (gTeamSelectedID == -1) return;
    const int32_t index = FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_CURRENT, 0, 0);
    if (index == gPlayerIndex) return;
    // An emptied list (after forward) highlights no player: the facts stay.
    if (index < 0 || index >= FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_COUNT, 0, 0)) return;
    static VZDBTEAM team;
    if (!readLineUp(team, 2) || index < 0 || index >= lineUpCount) return;  // the facts stay as they are
    // Set only once the line-up has been read, so a failure above is tried again on the next tick.
    gPlayerIndex = index;
    const VZDBLISTENTRY &slot = lineUp[index];
    static VZDBPLAYER player;
    // Cleared so that a failed read cannot show the previous player's numbers.
    player = VZDBPLAYER{};
    VZDB_readPlayer(&player, slot.playerId);
    const UNIDATAGROUP *group = TROVFACTS_group(gTrovRosterData, slot.playerId);
    setText(screen, FE_ID("ED01"), LANGUAGE_getString(TROVROSTER_positionTextID(slot.position)));
    setNumber(screen, FE_ID("ED02"), slot.shirt);
    uint16_t text[TEXTCHARS];
    // Stands in for each fact when the file has no group for the player.
    const uint16_t *none = orEmpty(LANGUAGE_getString(STR_NOFACTS));
    if (group) {
        uint16_t city[UNIDATA_WORDMAX], country[UNIDATA_WORDMAX], year[UNIDATA_WORDMAX];
        TROVFACTS_item(group, "BirthCity", city);
        TROVFACTS_item(group, "BirthCountry", country);
        TROVFACTS_item(group, "BirthYear", year);
        // TEXTCHARS leaves room for three full items, the two separators and the terminator.
        USTR_snprintf(text, TEXTCHARS, U(u"%s, %s, %s"), city, country, year);
    } else {
        USTR_snprintf(text, TEXTCHARS, U(u"%s, %s, %s"), none, none, none);
    }
    setText(screen, FE_ID("ED03"), text);
    setNumber(screen, FE_ID("ED04"), player.height);
    setNumber(screen, FE_ID("ED05"), player.weight);
    setNumber(screen, FE_ID("ED07"), player.face);
    setNumber(screen, FE_ID("ED08"), player.profileM);
    if (const uint16_t *debut = LANGUAGE_getString(STR_DEBUT)) {
        // The team name is passed as a string, so the text may hold at most one %s; otherwise it
        // is shown as it is.
        if (TROVFACTS_safeFormat(debut, 's')) {
            USTR_snprintf(text, TEXTCHARS, debut, team.longName);
            setText(screen, FE_ID("TX06"), text);
        } else {
            setText(screen, FE_ID("TX06"), debut);
        }
    }
    const struct {
        const char *id, *key;
    } items[] = {{"ED06", "DebutForCurrentTeam"}, {"ED10", "InternationalApperances"}, {"ED11", "InternationalGoals"}};
    for (const auto &it : items) {
        uint16_t item[UNIDATA_WORDMAX];
        // Without a group item stays unset, and the next line then picks none instead of reading
        // it.
        if (group) TROVFACTS_item(group, it.key, item);
        setText(screen, FEOBJ_strToID(it.id), group ? item : none);
    }
}

void setUp(FESCREENREC *screen) {
    // Reset on every visit so that the showFacts call below paints even if the same row is
    // highlighted again.
    gPlayerIndex = -1;
    if (gTeamSelectedID == -1) return;
    static VZDBTEAM team;
    team = VZDBTEAM{};
    readLineUp(team, 0);
    TROVFACTS_load(gTrovRosterData, "Playr.csv");
    // Emptied before filling, so that row 0 is lineUp[0].
    FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_EMPTY, 0, 0);
    static VZDBPLAYER player;
    for (int32_t i = 0; i < lineUpCount; ++i) {
        player = VZDBPLAYER{};
        // A player who cannot be read still gets a row, which keeps the rows in step with lineUp.
        VZDB_readPlayer(&player, lineUp[i].playerId);
        FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_ADD, FE_WORD(player.displayName), 0);
    }
    // Needs the facts file and the filled list, so it follows both.
    showFacts(screen);
    AFLAG_init();
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
}

}  // namespace

int32_t TROVROSTER_positionTextID(int32_t code) {
    // Codes outside the table give string 0.
    return code >= 0 && code < ROSTER_POSITIONS ? positionNames[code] : 0;
}

void FESCREEN_TROVROSTER_init() { FESCREEN_registerScreenMsgProc(30, 0, FESCREEN_TROVROSTER_messageProc); }

int32_t FESCREEN_TROVROSTER_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); return 1;
    case FESMSG_TICK:
        // The default handling runs first, so showFacts asks the list for its row after that.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        showFacts(screen);
        AFLAG_tick(screen);
        return 1;
    case FESMSG_FORWARD: FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_EMPTY, 0, 0); return 1;
    case FESMSG_BACK:
        FESCREEN_sendMessage(screen, FE_ID("PLYR"), LIST_EMPTY, 0, 0);
        FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        return 1;
    case FESMSG_REMOVING:
        // Also drops the remembered group, which points into the freed file.
        TROVFACTS_free(gTrovRosterData);
        AFLAG_purge(screen);
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
