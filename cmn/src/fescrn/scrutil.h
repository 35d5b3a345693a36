// Shared screen helpers: names that fit a space, league and position names,
// four-character object ids, the forfeit test of the next competition match
// and the multiplayer stubs.  The name getters return pointers into static
// team and group buffers, valid until the next call of the same getter.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

struct VZDBPLAYER;
struct VZDBTEAM;

enum { POSITION_CODES = 36 };

// The longest form of the player's name of at most maxChars characters
// into out (room for 40 characters and the terminator).
void getPlayerNameFit(const VZDBPLAYER *player, uint32_t maxChars, uint16_t *out);
// The long name when it is narrower than the text object in its font, else
// the short name; the empty text without a team.
const uint16_t *getTeamNameFit(FEOBJECT *textObject, const VZDBTEAM *team);
// 1 second long name, 2 abbreviation, 3 short name, other the long name.
const uint16_t *getTeamNameByType(uint32_t teamId, int32_t type);
const uint16_t *getTeamName(uint32_t teamId);
const uint16_t *getTeamNameWithArticle(uint32_t teamId);
const uint16_t *getTeamNameAbbrev5(uint32_t teamId);
const uint16_t *getTeamNameAbbrev10(uint32_t teamId);
const uint16_t *getLeagueName(uint32_t groupId);
int32_t getLeagueIdFromGameMode(int32_t mode);
// The empty text for a code outside 0 to 35.
const uint16_t *getPositionName(int32_t code);

FEOBJID utilStrToId(const char *text);
// The four characters of id in a static 5-byte buffer (the fifth a 0).
const char *utilIdToStr(FEOBJID id);
FEOBJID utilGetIdFromStrAndNum(const char *prefix, int32_t n);

int32_t FORFIT_forfitCheck();

enum { TEXTDIMS_WRAP = 128 };
// The size of text in font slot font; with TEXTDIMS_WRAP in flags the text
// is split into lines at wrapWidth and the height is the number of lines
// times the tallest line.  Either result pointer may be null.
void getTextDims(const uint16_t *text, int32_t font, uint32_t flags, float *width, float *height, float wrapWidth);
// 1 when the group's team list holds the team, else 0 (also for an absent
// group or team 0).
int32_t isTeamInLeague(uint32_t teamId, uint32_t groupId);
// The number of '%' characters of text (0 for none).
int32_t countStringFormatModifiers(const uint16_t *text);

int32_t FEMULTI_getMultiplayerRegion();
int32_t FEMULTI_getDatabaseVersions();
int32_t FEMULTI_getHostClientDatabaseExchageSize();
void FEMULTI_resolveHostClientDatabase();
