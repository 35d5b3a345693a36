// The club analysis screen; see ftrovanal.h.
#include "cmn/src/fescrn/ftrovanal.h"

#include <algorithm>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/ftrovfacts.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "core/ustr.h"

// Shows the facts of whichever club the list highlights, by polling rather than by waiting for a
// selection message. Setting up loads the facts file, fills the list in name order and paints
// once; each tick then asks the list for its row and repaints only when that differs from
// gTeamSelectedIndex. clubs and clubCount turn a row into a team id, so they must keep the order
// of the rows. gTeamSelectedID outlives the screen: it restores the highlight on the next visit
// and tells the roster screen which club to list.
int32_t gTeamSelectedIndex = -1;
int32_t gTeamSelectedID = -1;

namespace {

enum : int32_t {
    MSG_SETTEXT = 601,
    MSG_PICTURE = 700,
    LIST_ADD = 1003,
    LIST_SELECT = 1011,
    LIST_CURRENT = 1012,
    MSG_HILITE = 19,
    STR_HELP = 8565,
    STR_CAPACITY = 8566,
    ROSTER_WORD = 0x20000,
    TEXTCHARS = 2 * UNIDATA_WORDMAX,
};

// Indexed by stadium number; 0 and 1 share one text, so 0 gives 8084 and 2 gives 8085.
const int32_t gStadiumTextID[TROV_STADIUMS] = {8084, 8084, 8085, 8086, 8087, 8088, 8089, 8090, 8091, 8092,
                                               8093, 8094, 8095, 8096, 8097, 8098, 8099, 8100, 8101, 8102,
                                               8103, 8624, 8625, 8626, 8627, 8628, 8629, 8630};

// Loaded by setUp and freed when the screen is removed; group pointers taken from it must not be
// kept beyond that.
TROVFACTS gTROVStatData;
// Cleared by the first setUp, so later visits keep the remembered club.
bool firstVisit = true;
int32_t clubs[DBGROUP_MEMBERS];
int32_t clubCount = 0;

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) {
    if (text) FESCREEN_sendMessage(screen, id, MSG_SETTEXT, FE_WORD(text), 0);
}

// A label: the string filled with a number.
void label(FESCREENREC *screen, const char *id, int32_t string, int32_t number) {
    const uint16_t *format = LANGUAGE_getString(string);
    if (!format) return;
    // The argument below is an int, so a text asking for a string would make the formatter read
    // the number as a pointer; such a text is shown unformatted instead.
    if (!TROVFACTS_safeFormat(format, 'd')) return setText(screen, FEOBJ_strToID(id), format);
    uint16_t text[TEXTCHARS];
    USTR_snprintf(text, TEXTCHARS, format, static_cast<int>(number));
    setText(screen, FEOBJ_strToID(id), text);
}

// Picks which of two button objects gets the help text in fillList.
bool eastern() {
    const int32_t installed = OPTIONS_getLocalInstalledLanguage();
    return installed == 11 || installed == 12;
}

// Sorts the clubs by long name (ties by id, so the order never depends on
// the sort's stability).
void sortByName(int32_t *ids, int32_t n) {
    // Pairs each id with its sort key, so every team is read once and not again in each
    // comparison.
    struct NAMED {
        int32_t id;
        uint16_t name[40];
    };
    // Static buffers of fixed size: n must not exceed DBGROUP_MEMBERS, and the function is not
    // reentrant.
    static NAMED named[DBGROUP_MEMBERS];
    static VZDBTEAM team;
    for (int32_t i = 0; i < n; ++i) {
        named[i].id = ids[i];
        // A team that cannot be read keeps an empty name and still takes part in the sort.
        named[i].name[0] = 0;
        if (VZDB_readTeam(&team, static_cast<uint32_t>(ids[i]), 0)) USTR_ncopy(named[i].name, team.longName, 39);
    }
    std::sort(named, named + n, [](const NAMED &a, const NAMED &b) {
        const int32_t c = VZDB_sortStrcmp(a.name, b.name);
        // Of two clubs with equal names, ids 7 and 3, 3 comes first.
        return c != 0 ? c < 0 : a.id < b.id;
    });
    for (int32_t i = 0; i < n; ++i) ids[i] = named[i].id;
}

// Rebuilds clubs from the league and adds one row per club. The locked list holds only league
// members that a user has selected.
void fillList(FESCREENREC *screen) {
    static VZDBGROUP group;
    group = VZDBGROUP{};
    VZDB_readGroup(&group, TROV_LEAGUE);
    // The count comes from the database, so it is cut to the size of the array before it serves as
    // a loop bound.
    const int32_t members = group.memberCount > int32_t{DBGROUP_MEMBERS} ? int32_t{DBGROUP_MEMBERS} : int32_t{group.memberCount};
    clubCount = 0;
    int32_t shown = members;
    if (gTROVListLocked) {
        int32_t users = FEDB_getNumberOfUserTeams();
        if (users < 0) users = 0;
        // With a single user there is nothing to scroll through, so both arrow objects are hidden.
        if (users == 1) {
            FESCREEN_sendMessage(screen, FE_ID("BTAL"), FEMSG_HIDE, 0, 0);
            FESCREEN_sendMessage(screen, FE_ID("BTAR"), FEMSG_HIDE, 0, 0);
            FESCREEN_sendMessage(screen, FE_ID("TNAM"), FEMSG_SHOW, 0, 0);
        }
        // Members are the outer loop and the inner one stops at the first match, so two users with
        // the same club produce one entry: users is 2 but clubCount becomes 1.
        for (int32_t i = 0; i < members; ++i)
            for (int32_t slot = 0; slot < users; ++slot)
                if (FEDB_getSelectedTeam(slot) == group.members[i]) {
                    clubs[clubCount++] = group.members[i];
                    break;
                }
        shown = users;
    } else {
        for (int32_t i = 0; i < members; ++i) clubs[clubCount++] = group.members[i];
    }
    // Sorting has to come before the rows are added, since showFacts looks up a row number in
    // clubs.
    sortByName(clubs, clubCount);
    if (shown < clubCount) clubCount = shown;
    int32_t selected = -1;
    static VZDBTEAM team;
    for (int32_t i = 0; i < clubCount; ++i) {
        if (VZDB_readTeam(&team, static_cast<uint32_t>(clubs[i]), 0))
            FESCREEN_sendMessage(screen, FE_ID("TNAM"), LIST_ADD, FE_WORD(team.longName), 0);
        if (clubs[i] == gTeamSelectedID) selected = i;
    }
    // A remembered club that is no longer in the list selects nothing here.
    if (selected >= 0) FESCREEN_sendMessage(screen, FE_ID("TNAM"), LIST_SELECT, 0, static_cast<uint32_t>(selected));
    if (!gTROVListLocked) setText(screen, eastern() ? FE_ID("BUTB") : FE_ID("BUTC"), LANGUAGE_getString(STR_HELP));
}

// forced repaints even when the row is unchanged. An index outside the list leaves the texts
// alone.
void showFacts(FESCREENREC *screen, bool forced) {
    const int32_t index = FESCREEN_sendMessage(screen, FE_ID("TNAM"), LIST_CURRENT, 0, 0);
    if (index == gTeamSelectedIndex && !forced) return;
    if (index < 0 || index >= clubCount) return;
    // Stored before the facts are looked up, so the roster screen follows the highlight even for a
    // club without facts.
    gTeamSelectedID = clubs[index];
    const UNIDATAGROUP *group = TROVFACTS_group(gTROVStatData, gTeamSelectedID);
    uint16_t text[TEXTCHARS];
    // gTeamSelectedIndex is not updated on this path, so while the row differs from it each tick
    // comes back here; TROVFACTS_group answers those repeats from its remembered lookup.
    if (!group) {
        USTR_snprintf(text, TEXTCHARS, U(u"Team %d does not exist in TOP20 DB"), static_cast<int>(gTeamSelectedID));
        setText(screen, FE_ID("TNAM"), text);
        return;
    }
    gTeamSelectedIndex = index;
    static VZDBTEAM team;
    // Cleared because the static record would otherwise still hold the previous club if the read
    // fails.
    team = VZDBTEAM{};
    VZDB_readTeam(&team, static_cast<uint32_t>(gTeamSelectedID), 0);
    uint16_t item[UNIDATA_WORDMAX];
    TROVFACTS_item(group, "Manager", item);
    setText(screen, FE_ID("ED01"), item);
    TROVFACTS_item(group, "Rank in League", item);
    setText(screen, FE_ID("ED02"), item);
    // Both stay 0 when their items are missing, which gives an empty name followed by [0].
    int32_t scorer = 0, goals = 0;
    TROVFACTS_item(group, "Top Scorer", item, &scorer);
    TROVFACTS_item(group, "Num_of_top_scorer_Goals", item, &goals);
    static VZDBPLAYER player;
    player = VZDBPLAYER{};
    // An id of 0 or less is never looked up; it leaves the name empty, as a failed read does.
    if (scorer <= 0 || !VZDB_readPlayer(&player, static_cast<uint32_t>(scorer))) player.displayName[0] = 0;
    USTR_snprintf(text, TEXTCHARS, U(u"%s [%d]"), player.displayName, static_cast<int>(goals));
    setText(screen, FE_ID("ED03"), text);
    TROVFACTS_item(group, "DateClubestablished", item);
    setText(screen, FE_ID("ED04"), item);
    TROVFACTS_item(group, "ClubNickname", item);
    setText(screen, FE_ID("ED05"), item);
    const int32_t stadium = team.valueI;
    setText(screen, FE_ID("ED06"), LANGUAGE_getString(TROVANAL_stadiumTextID(stadium)));
    static const uint16_t empty[1] = {0};
    const uint16_t *word = LANGUAGE_getString(STR_CAPACITY);
    // Only an integer item counts as a capacity; any other type, or a missing item, gives the
    // fallback text.
    if (TROVFACTS_item(group, "Stadium Capacity", item) == UNIDATA_INT)
        USTR_snprintf(text, TEXTCHARS, U(u"%s %s"), word ? word : empty, item);
    else
        USTR_snprintf(text, TEXTCHARS, U(u"%s NOT IN DATAFILE "), word ? word : empty);
    setText(screen, FE_ID("ED07"), text);
    FESCREEN_sendMessage(screen, FE_ID("STAD"), MSG_PICTURE, 0, AFLAG_makeShapeID(stadium));
    FESCREEN_sendMessage(screen, FE_ID("STAD"), FEMSG_SHOW, 0, 0);
    FESCREEN_sendMessage(screen, FE_ID("GRPH"), MSG_PICTURE, 0, AFLAG_makeShapeID(gTeamSelectedID));
    FESCREEN_sendMessage(screen, FE_ID("GRPH"), FEMSG_SHOW, 0, 0);
}

// The facts must be loaded and the list filled before showFacts, which needs both.
void setUp(FESCREENREC *screen) {
    if (firstVisit) {
        firstVisit = false;
        gTeamSelectedIndex = gTeamSelectedID = -1;
    }
    TROVFACTS_load(gTROVStatData, "Clubs.csv");
    // In a locked list the club of slot 0 replaces the one remembered from the last visit.
    if (gTROVListLocked) gTeamSelectedID = FEDB_getSelectedTeam(0);
    label(screen, "TX07", 2005, 1);
    label(screen, "TX08", 2003, 2);
    label(screen, "TX09", 2004, 3);
    for (int32_t i = 0; i < 4; ++i) {
        // Builds TX10 to TX13, numbered 4 to 7: i = 2 gives TX12 with the number 6.
        const char id[5] = {'T', 'X', '1', static_cast<char>('0' + i), 0};
        label(screen, id, 2006, 4 + i);
    }
    fillList(screen);
    // Forced, because the row may equal the index kept from the last visit while the newly opened
    // screen has no facts yet.
    showFacts(screen, true);
    AFLAG_init();
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
}

}  // namespace

int32_t TROVANAL_stadiumTextID(int32_t stadium) {
    return stadium >= 0 && stadium < TROV_STADIUMS ? gStadiumTextID[stadium] : 0;
}
int32_t TROVANAL_clubCount() { return clubCount; }
int32_t TROVANAL_club(int32_t index) { return index >= 0 && index < clubCount ? clubs[index] : 0; }

void FESCREEN_TROVANAL_init() { FESCREEN_registerScreenMsgProc(29, 0, FESCREEN_TROVANAL_messageProc); }

int32_t FESCREEN_TROVANAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); return 1;
    // Returns without the default procedure, unlike the cases that break out of the switch.
    case FESMSG_TICK:
        showFacts(screen, false);
        AFLAG_tick(screen);
        return 1;
    case FESMSG_FORWARD: FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0); return 1;
    case FESMSG_BACK: FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); return 1;
    case FESMSG_BUTTONUP:
        // The roster opens either through this button word or through the object SLBN below; both
        // send the same mode message.
        if (p2 == ROSTER_WORD) FEMESSAGE_sendMessage(0, 10016, nullptr, 0);
        break;
    case FESMSG_CONSOLEACT:
        if (const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1); o && o->id == FE_ID("SLBN"))
            FEMESSAGE_sendMessage(0, 10016, nullptr, 0);
        break;
    case MSG_HILITE:
        if (const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1); !gTROVListLocked && o && o->id == FE_ID("FRWD"))
            setText(screen, FE_ID("HELP"), LANGUAGE_getString(STR_HELP));
        break;
    case FESMSG_REMOVING:
        TROVFACTS_free(gTROVStatData);
        AFLAG_purge(screen);
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
