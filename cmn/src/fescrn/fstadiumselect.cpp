// The stadium selection screen; see fstadiumselect.h.
#include "cmn/src/fescrn/fstadiumselect.h"

#include <cstdio>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/unlock/unlock.h"

namespace {

// Numbers of three kinds share this enum: messages sent to screen objects, values carried in them,
// and text, sound and picture numbers. START_INDEX is a position in stadiums, not a stadium
// number, and its row has no home club.
enum : int32_t {
    MSG_ALPHA = 300,
    MSG_SETTEXT = 601,
    MSG_PICTURE = 700,
    LIST_ADD = 1003,
    LIST_SELECT = 1011,
    OUTER_ALPHA = 333,
    START_INDEX = 5,
    LOCKED_PICTURE = 9999,
    STR_LOCKED = 8912,
    STR_NOFACTS = 5038,
    REFUSED_SOUND = 9,
    PATHCHARS = 80,
};

// The position in stadiums is the screen index. The fields number the same ground in separate id
// spaces, so one must not stand in for another: index 17 has picture 22 but options stadium 23,
// and index 24 has them the other way round.
struct STADIUMROW {
    int32_t picture;  // ScreenIDtoOptionsID: the picture's number
    int32_t options;  // ScreenIDtoOptionsIDtoOptions: the stadium the options store
    int32_t homeTeam; // TeamIDtoStadiumID: 0 for a ground of no club
    int32_t name;     // stadiumText
};

// By screen index; pictures and options stadiums differ at 17 and 24.
const STADIUMROW stadiums[FSTADIUM_COUNT] = {
    {18, 18, 325, 8101}, {15, 15, 245, 8098}, {13, 13, 9, 8096},  {12, 12, 32, 8095}, {6, 6, 241, 8089},
    {25, 25, 0, 8628},   {17, 17, 229, 8100}, {7, 7, 1, 8090},    {10, 10, 461, 8093}, {4, 4, 66, 8087},
    {1, 1, 11, 8084},    {3, 3, 21, 8086},    {24, 24, 0, 8627},  {26, 26, 0, 8629},  {27, 27, 0, 8630},
    {14, 14, 73, 8097},  {2, 2, 243, 8085},   {22, 23, 0, 8626},  {20, 20, 0, 6587},  {16, 16, 64, 8099},
    {8, 8, 45, 8091},    {11, 11, 52, 8094},  {5, 5, 44, 8088},   {9, 9, 22, 8092},   {23, 22, 0, 8625},
};
// The two unlockable stadiums: screen index and item (category, id).
struct UNLOCKABLE {
    int32_t index, category, id;
};
// The first number is a position in stadiums, so moving rows there means changing it here too.
const UNLOCKABLE unlockables[] = {{17, 1, 1}, {18, 1, 0}};

// Indexes stadiums and unlockedStadiums without a check, so each writer must keep it in 0 to 24.
// It is not reset on leaving, so FSTADIUM_current still answers afterwards.
int32_t curStadium = START_INDEX;
// Raised by the arrows and cleared by _updateStadium; several presses between two ticks cost one
// redraw.
int32_t updateNeeded = 0;
// Holds the loaded club facts until they are cleaned. dataGroup is looked up in it and must not be
// used after that.
UNIDATAROOT *dataGroupDef = nullptr;
UNIDATAGROUP *dataGroup = nullptr;
uint8_t unlockedStadiums[FSTADIUM_COUNT];

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
// The remainder of a negative number is negative in C++, hence the added count: -1 gives -1, then
// 24, and stays 24, while 25 gives 0.
int32_t wrap(int32_t index) { return (index % FSTADIUM_COUNT + FSTADIUM_COUNT) % FSTADIUM_COUNT; }

// With a null text nothing is sent.
void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) {
    if (text) FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(text), 0);
}
void setString(FESCREENREC *screen, FEOBJID id, int32_t string) { setText(screen, id, LANGUAGE_getString(string)); }

// The club group of a team: named by its id in decimal.
UNIDATAGROUP *clubGroup(int32_t team) {
    if (!dataGroupDef) return nullptr;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(team));
    uint16_t name[16] = {};
    // The digits are plain ASCII, so widening each one is enough; the zeroed array supplies the
    // terminator. Team 325 looks up the group "325".
    for (int32_t i = 0; digits[i] && i < 15; ++i) name[i] = static_cast<uint8_t>(digits[i]);
    return UNIDATA_GetDataGroup(name, dataGroupDef);
}

// One fact of the club: the item's text when it has one of the expected
// types, else the no-facts text.
void showFact(FESCREENREC *screen, FEOBJID id, const char *key, int32_t type, int32_t otherType) {
    uint16_t wideKey[UNIDATA_WORDMAX] = {};
    for (int32_t i = 0; key[i] && i < UNIDATA_WORDMAX - 1; ++i) wideKey[i] = static_cast<uint8_t>(key[i]);
    uint16_t text[UNIDATA_WORDMAX] = {};
    const int32_t got = UNIDATA_GetDataItemS(dataGroup, wideKey, nullptr, nullptr, text);
    if (got == type || got == otherType) setText(screen, id, text);
    else setString(screen, id, STR_NOFACTS);
}

void loadClubData() {
    const char *ext = LANGUAGE_GetLangExtension(LANGUAGE_GetLoadedLanguageID());
    char path[PATHCHARS];
    // snprintf returns the length the whole path needs, so 80 or more means it was cut. On this
    // return dataGroupDef stays null, as setUp left it, and the screen shows the no-facts text.
    if (!ext || std::snprintf(path, sizeof path, "data\\cmn\\fe\\%sClubs.csv", ext) >= static_cast<int>(sizeof path))
        return;
    dataGroupDef = UNIDATA_InitDataGroups(path);
}

void crest(FESCREENREC *screen, FEOBJID id, int32_t team) {
    AFLAG_loadFlag(id, screen, _getLeagueGivenTeam(static_cast<uint32_t>(team)), 0, 0);
    AFLAG_changeFlag(team, screen, id);
}

// The index, the lock flags and the club data must all be ready before _updateStadium, which reads
// the three of them.
void setUp(FESCREENREC *screen) {
    const int32_t home = FEDB_getSelectedTeam(0);
    curStadium = START_INDEX;
    // Team 9 opens the screen at index 2. The test for home > 0 keeps an unset team from matching
    // the rows whose homeTeam is 0; without a match START_INDEX stands.
    for (int32_t i = 0; i < FSTADIUM_COUNT; ++i)
        if (home > 0 && stadiums[i].homeTeam == home) {
            curStadium = i;
            break;
        }
    // Everything starts open, then the unlockable rows are overwritten with their real state.
    for (uint8_t &u : unlockedStadiums) u = 1;
    for (const UNLOCKABLE &u : unlockables)
        unlockedStadiums[u.index] = UNLOCK_checkUnlockedItemStatus(u.category, u.id) != 0;
    for (int32_t i = 0; i < FSTADIUM_COUNT; ++i) {
        // A locked stadium still gets a line, so that list positions keep matching the screen
        // index sent with LIST_SELECT.
        const uint16_t *name = LANGUAGE_getString(unlockedStadiums[i] ? stadiums[i].name : STR_LOCKED);
        if (name) FESCREEN_sendMessage(screen, FE_ID("TXT2"), LIST_ADD, FE_WORD(name), 0);
    }
    FESCREEN_sendMessage(screen, FE_ID("TXT2"), LIST_SELECT, 0, static_cast<uint32_t>(curStadium));
    UNIDATA_CleanDataGroups(dataGroupDef);
    // loadClubData can return without assigning, so the cleaned pointer has to be cleared first.
    dataGroupDef = nullptr;
    loadClubData();
    AFLAG_init();
    _updateStadium(screen);
    const int32_t mode = internalMode();
    if (mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_MULTIPLAYER || mode == FEGAMEMODE_FRIENDLYFIRST) {
        crest(screen, FE_ID("TEM0"), FEDB_getSelectedTeam(0));
        crest(screen, FE_ID("TEM1"), FEDB_getSelectedTeam(1));
        AFLAG_tick(screen);
    }
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
}

void leave(FESCREENREC *screen) {
    UNIDATA_CleanDataGroups(dataGroupDef);
    dataGroupDef = nullptr;
    dataGroup = nullptr;
    AFLAG_purge(screen);
}

}  // namespace

void _updateStadium(FESCREENREC *screen) {
    const FEOBJID pictures[3] = {FE_ID("STD1"), FE_ID("STD2"), FE_ID("STD3")};
    for (int32_t k = 0; k < 3; ++k) {
        // The middle picture is the current stadium and the outer two its neighbours: at index 0
        // the three show 24, 0 and 1.
        const int32_t index = wrap(curStadium - 1 + k);
        const int32_t number = unlockedStadiums[index] ? stadiums[index].picture : LOCKED_PICTURE;
        FESCREEN_sendMessage(screen, pictures[k], MSG_PICTURE, 0, AFLAG_makeShapeID(number));
        FESCREEN_sendMessage(screen, pictures[k], FEMSG_SHOW, 0, 0);
        if (k != 1) FESCREEN_sendMessage(screen, pictures[k], MSG_ALPHA, 0, OUTER_ALPHA);
    }
    const STADIUMROW &row = stadiums[curStadium];
    dataGroup = clubGroup(row.homeTeam);
    const FEOBJID facts[3] = {FE_ID("CAP1"), FE_ID("BUI1"), FE_ID("HOM1")};
    // The lock is tested before the club data, so a locked stadium shows the locked text even when
    // its facts are available.
    if (!unlockedStadiums[curStadium]) {
        for (FEOBJID id : facts) setString(screen, id, STR_LOCKED);
    } else if (!dataGroup) {
        for (FEOBJID id : facts) setString(screen, id, STR_NOFACTS);
    } else {
        showFact(screen, FE_ID("CAP1"), "Stadium Capacity", UNIDATA_INT, UNIDATA_INT);
        // The opening may be stored as a plain number or as a date, and either is shown as its
        // text.
        showFact(screen, FE_ID("BUI1"), "Stadium_established", UNIDATA_INT, UNIDATA_DATE);
        static VZDBTEAM team;
        if (VZDB_readTeam(&team, static_cast<uint32_t>(row.homeTeam), 0)) setText(screen, FE_ID("HOM1"), team.longName);
        else setString(screen, FE_ID("HOM1"), STR_NOFACTS);
    }
    updateNeeded = 0;
}

void FESCREEN_FSTADIUMSELECT_init() {
    FESCREEN_registerScreenMsgProc(10, 0, FESCREEN_FSTADIUMSELECT_messageProc);
}

int32_t FESCREEN_FSTADIUMSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        if (updateNeeded) _updateStadium(screen);
        break;
    case FESMSG_CONSOLEACT:
        if (const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1)) {
            // The comma puts both assignments under the if. Only the index moves here; the drawing
            // waits for the next tick.
            if (o->id == FE_ID("ARL2")) curStadium = wrap(curStadium - 1), updateNeeded = 1;
            if (o->id == FE_ID("ARR2")) curStadium = wrap(curStadium + 1), updateNeeded = 1;
        }
        break;
    case FESMSG_FORWARD:
        if (!unlockedStadiums[curStadium]) {
            FEOSND_play(nullptr, REFUSED_SOUND, 2);
            // Returning here also skips the default procedure, so a refused forward changes
            // nothing in the options or the mode.
            return 0;
        }
        // The options number is stored, not the picture number, and before the mode message goes
        // out.
        OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), stadiums[curStadium].options);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        break;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); break;
    case FESMSG_REMOVING: leave(screen); break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

int32_t FSTADIUM_current() { return curStadium; }
