/*
 * Gives screens the texts and small facts they display: player, team, league and position names,
 * object ids built from characters, text sizes and checks on teams. Names come from database
 * records or from the language strings, and a failed lookup gives the empty text rather than null.
 * Functions that measure text switch the global font and put the previous one back before they
 * return. The team and league getters read into static records, so a caller that needs two names
 * at once must copy the first.
 */
#include "cmn/src/fescrn/scrutil.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/fewidgetview.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "core/ustr.h"

// Team names: the record's shortName field (5 characters) is the abbreviation,
// its mediumName field (14) the short name.
namespace {

enum { LANGUAGE_JAPANESE = 11, LANGUAGE_KOREAN = 12, NAMEMAX = DBPLAYER_NAME };

const uint16_t emptyText[1] = {0};
// One record serves getTeamNameByType and the four getters built on it, so a call to any of them
// overwrites the name returned by another.
VZDBTEAM nameTeam;
VZDBGROUP nameGroup;

// Indexed by position code, so the order matters. Codes may share a string: 30 and 32 do, as do
// 29, 33, 34 and 35.
const int32_t positionStrings[POSITION_CODES] = {
    5845, 5548, 6047, 5855, 5856, 5864, 5847, 5846, 6048, 7602, 7603, 7604, 7605, 7606, 7607, 5863, 5858, 5869,
    5849, 5854, 7608, 7609, 7610, 7611, 7612, 7613, 5859, 5868, 5853, 7614, 6054, 7615, 6054, 7614, 7614, 7614};

struct MODELEAGUE {
    int32_t mode, group;
};
// Modes without an entry, such as 20, give group 0. This table is separate from the territory
// table in scrmode.cpp: mode 13 gives 80 here and 64 there.
const MODELEAGUE modeLeagues[] = {{3, 13},  {4, 19},  {5, 16},  {6, 31},   {7, 50},  {8, 53},  {9, 4},
                                  {10, 189}, {11, 56}, {12, 28}, {13, 80}, {14, 41}, {15, 10}, {16, 25},
                                  {17, 308}, {18, 39}, {19, 83}, {27, 332}};

uint32_t length(const uint16_t *s) { return static_cast<uint32_t>(USTR_length(s)); }

int32_t textLanguage() { return OPTIONS_getCurrActiveOptions()->TextLanguage; }

}  // namespace

// Tries ever shorter forms and stops at the first that fits: the display name, the short name (in
// Japanese the second name) if there is a first name, the second name, then the last word of the
// second name. If none fits, the second name is cut.
void getPlayerNameFit(const VZDBPLAYER *player, uint32_t maxChars, uint16_t *out) {
    if (!player) {
        out[0] = 0;
        return;
    }
    const bool japanese = textLanguage() == LANGUAGE_JAPANESE;
    const bool hasFirst = player->firstName[0] != 0;
    uint16_t lastWord[NAMEMAX + 8];
    const uint16_t *name = player->displayName;
    if (length(name) > maxChars && hasFirst) name = japanese ? player->secondName : player->shortName;
    if (length(name) > maxChars) name = player->secondName;
    if (length(name) > maxChars) {
        // The last blank that has something after it: a trailing blank is
        // never a place to split.
        const int32_t n = USTR_length(player->secondName);
        int32_t blank = -1;
        for (int32_t i = 0; i + 1 < n; ++i)
            if (player->secondName[i] == ' ') blank = i;
        // For the second name "van der Berg" the split is at index 7 and leaves "Berg"; with the
        // initial J it becomes "J. Berg". In Japanese, or without a first name, the word stands
        // alone.
        if (blank >= 0) {
            const uint16_t *part = player->secondName + blank + 1;
            if (hasFirst && !japanese) {
                static const uint16_t format[] = {'%', 'c', '.', ' ', '%', 's', 0};
                USTR_snprintf(lastWord, NAMEMAX + 8, format, player->initial, part);
            } else {
                USTR_ncopy(lastWord, part, NAMEMAX);
            }
            name = lastWord;
        }
    }
    // The cut is made from the full second name, not from its last word: with 5 characters
    // allowed, "J. Berg" is too long and "van der Berg" gives "van d".
    uint16_t result[NAMEMAX + 1];
    if (length(name) > maxChars)
        USTR_ncopy(result, player->secondName, maxChars < uint32_t{NAMEMAX} ? static_cast<int32_t>(maxChars) : int32_t{NAMEMAX});
    else
        USTR_ncopy(result, name, NAMEMAX);
    USTR_copy(out, result);
}

// The returned pointer leads into the caller's team record and lives only as long as that record.
// The comparison is strict, so a long name exactly as wide as the object gives way to the medium
// one.
const uint16_t *getTeamNameFit(FEOBJECT *textObject, const VZDBTEAM *team) {
    if (!team) return emptyText;
    if (!textObject) return team->mediumName;
    const FETEXTVIEW *view = FEVIEW_get<FETEXTVIEW>(textObject, FEOBJTYPE_TEXT);
    const int32_t previous = FER_getFont();
    if (view) FER_setFont(view->font);
    float width = 0;
    FER_getTextRect(team->longName, nullptr, nullptr, &width, nullptr);
    FER_setFont(previous);
    return width < textObject->width ? team->longName : team->mediumName;
}

const uint16_t *getTeamNameByType(uint32_t teamId, int32_t type) {
    std::memset(&nameTeam, 0, sizeof nameTeam);
    if (!VZDB_readTeam(&nameTeam, teamId, 0)) return emptyText;
    switch (type) {
    case 1: return nameTeam.secondName;
    case 2: return nameTeam.shortName;
    case 3: return nameTeam.mediumName;
    default: return nameTeam.longName;
    }
}

const uint16_t *getTeamName(uint32_t teamId) { return getTeamNameByType(teamId, 0); }
const uint16_t *getTeamNameWithArticle(uint32_t teamId) { return getTeamNameByType(teamId, 1); }
const uint16_t *getTeamNameAbbrev5(uint32_t teamId) { return getTeamNameByType(teamId, 2); }
const uint16_t *getTeamNameAbbrev10(uint32_t teamId) { return getTeamNameByType(teamId, 3); }

const uint16_t *getLeagueName(uint32_t groupId) {
    std::memset(&nameGroup, 0, sizeof nameGroup);
    if (!VZDB_readGroup(&nameGroup, groupId)) return emptyText;
    return nameGroup.name;
}

int32_t getLeagueIdFromGameMode(int32_t mode) {
    for (const MODELEAGUE &m : modeLeagues)
        if (m.mode == mode) return m.group;
    return 0;
}

const uint16_t *getPositionName(int32_t code) {
    if (code < 0 || code >= POSITION_CODES) return emptyText;
    const uint16_t *s = LANGUAGE_getString(positionStrings[code]);
    return s ? s : emptyText;
}

FEOBJID utilStrToId(const char *text) {
    FEOBJID id = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // The pointer stops at the terminator, so a short text is filled up with zero bytes: "AB"
        // gives 0x41420000. A null text gives 0.
        const uint8_t c = text && text[0] ? static_cast<uint8_t>(*text++) : 0;
        id = id << 8 | c;
    }
    return id;
}

const char *utilIdToStr(FEOBJID id) {
    static char text[5];
    for (int32_t i = 0; i < 4; ++i) text[i] = static_cast<char>(id >> (24 - 8 * i));
    text[4] = 0;
    return text;
}

// Builds an id that ends in a number: "TA" with 7 gives TA07 and with 12 gives TA12. A third
// prefix character takes the tens place while n is below 10, so "TAB" with 7 gives TAB7. Numbers
// from 100 keep their last two digits, and negative ones count as 0.
FEOBJID utilGetIdFromStrAndNum(const char *prefix, int32_t n) {
    const char *p = prefix ? prefix : "";
    // Each character is read only if the one before it was not the terminator, so a short prefix
    // is never read past its end.
    const uint32_t c0 = static_cast<uint8_t>(p[0]);
    const uint32_t c1 = c0 ? static_cast<uint8_t>(p[1]) : 0;
    const uint32_t c2 = c1 ? static_cast<uint8_t>(p[2]) : 0;
    const int32_t v = n < 0 ? 0 : n % 100;
    const uint32_t tens = (n < 10 && c2) ? c2 : static_cast<uint32_t>('0' + v / 10);
    return c0 << 24 | c1 << 16 | tens << 8 | static_cast<uint32_t>('0' + v % 10);
}

// Gives 1 when either team of the next match has fewer than 11 places in use. A finished season,
// an empty team slot and a team that cannot be read do not count as a forfeit.
int32_t FORFIT_forfitCheck() {
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    if (status.seasonComplete) return 0;
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    for (uint32_t team : {static_cast<uint32_t>(next.homeTeam), static_cast<uint32_t>(next.awayTeam)}) {
        if (team == 0) continue;
        static VZDBTEAM record;
        std::memset(&record, 0, sizeof record);
        if (!VZDB_readTeam(&record, team, 0)) continue;
        if (record.manage.placesInUse < 11) return 1;
    }
    return 0;
}

int32_t FEMULTI_getMultiplayerRegion() {
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    return language == LANGUAGE_JAPANESE ? 1 : language == LANGUAGE_KOREAN ? 2 : 3;
}
int32_t FEMULTI_getDatabaseVersions() { return 1; }
int32_t FEMULTI_getHostClientDatabaseExchageSize() { return 0; }
void FEMULTI_resolveHostClientDatabase() {}

void getTextDims(const uint16_t *text, int32_t font, uint32_t flags, float *width, float *height, float wrapWidth) {
    float w = 0, h = 0;
    const int32_t previous = FER_getFont();
    FER_setFont(font);
    if (text && (flags & TEXTDIMS_WRAP)) {
        enum { MAXLINES = 32 };
        uint16_t *lines[MAXLINES] = {};
        int32_t count = 0;
        FESUB_splitText(text, &count, lines, MAXLINES, wrapWidth);
        // The count is held to the size of the array, because the loop below and the purge both
        // use it.
        if (count > MAXLINES) count = MAXLINES;
        for (int32_t i = 0; i < count; i++) {
            float lw = 0, lh = 0;
            if (lines[i]) FER_getTextRect(lines[i], nullptr, nullptr, &lw, &lh);
            if (lw > w) w = lw;
            if (lh > h) h = lh;
        }
        // Lines are spaced by the tallest one: heights of 10, 12 and 10 give 36, not 32.
        h *= static_cast<float>(count);
        FESUB_splitTextPurge(count, lines);
    } else if (text) {
        FER_getTextRect(text, nullptr, nullptr, &w, &h);
    }
    FER_setFont(previous);
    if (width) *width = w;
    if (height) *height = h;
}

int32_t isTeamInLeague(uint32_t teamId, uint32_t groupId) {
    VZDBGROUP group{};
    // A group with parentFlag set gives 0 whatever its member list holds.
    if (!teamId || !VZDB_readGroup(&group, groupId) || group.parentFlag) return 0;
    // The stored member count is capped at the array size so that the search stays inside the
    // record.
    const int32_t count = group.memberCount < DBGROUP_MEMBERS ? group.memberCount : static_cast<int32_t>(DBGROUP_MEMBERS);
    for (int32_t i = 0; i < count; i++)
        if (group.members[i] == teamId) return 1;
    return 0;
}

// Counts characters, not conversions: "%%" counts as 2.
int32_t countStringFormatModifiers(const uint16_t *text) {
    int32_t n = 0;
    for (; text && *text; ++text) n += *text == '%';
    return n;
}
