// Players: the 24-byte packed records of table 2 with their name links
// (table 24, same index), unpacked into VZDBPLAYER; user-created players
// (ids from 65000) and user-named players.
//
// Raw record, six little-endian words: w0 id 0-15, value 16-31; w1 own head
// model 0-9, profile J 10-14 (+16), foot 15-16, nationality 17-24, edited
// 25, position 26-31; w2 sleeves 0-1, shirt 2-6, height 7-13 (+128), weight
// 14-20 (+32), hair style 21-26, hair colour 27-31; w3 speed, shooting,
// passing, heading, tackling, fitness, ball control, strength (4 bits
// each); w4 awareness 0-3, skills 4-7, flag A 8, profile D 9-12,
// positioning 13-16, aggression 17-20, boot colour 21-26, facial hair
// 28-31; w5 face 0-6, profiles M 7-13, N 14-19, O 20-24, P 25-31.
#pragma once
#include <cstdint>

enum {
    DBPLAYER_NAME = 40,
    DBPLAYER_FIRSTCREATEDID = 65000,
    // Link flags.
    DBLINK_SECONDFIRST = 0x002, DBLINK_BLANK = 0x008, DBLINK_USERFIRST = 0x100, DBLINK_USERSECOND = 0x200,
    DBLINK_NAMED = 0x470,
};

// Attribute order of the unpacked record.
enum {
    DBA_SHOOTING, DBA_SPEED, DBA_PASSING, DBA_HEADING, DBA_TACKLING, DBA_FITNESS, DBA_AWARENESS, DBA_BALLCONTROL,
    DBA_STRENGTH, DBA_SKILLS, DBA_POSITIONING, DBA_AGGRESSION, DBA_COUNT
};

struct VZDBPLAYER {
    uint16_t playerId;
    uint16_t speechId;
    uint32_t value;
    uint16_t rating;
    uint16_t nationality;
    uint8_t edited;
    uint8_t flagA;
    uint8_t height;
    uint16_t weight;
    uint8_t profileD;
    uint8_t hairStyle;
    uint8_t hairColour;
    uint8_t facialHair;
    uint8_t face;
    uint16_t headModel;
    uint8_t position;
    uint8_t foot;
    uint8_t profileJ;
    uint8_t attributes[DBA_COUNT];
    uint8_t bootColour;
    uint8_t sleeves;
    uint8_t profileM, profileN, profileO, profileP;
    uint8_t nameOrder;     // link flag 0x002: second name shown first
    uint16_t shownFirst;   // characters of the name part shown first
    uint16_t initial;
    uint16_t displayName[DBPLAYER_NAME];
    uint16_t firstName[DBPLAYER_NAME];
    uint16_t secondName[DBPLAYER_NAME];
    uint16_t shortName[DBPLAYER_NAME];
    uint8_t shirt;  // custom shirt number, 0 unless edited
};
static_assert(sizeof(VZDBPLAYER) == 376);

// 0 for an id the table does not hold; else 1 after unpacking (when out is
// given): fields, rating and the display forms of the names.
int32_t VZDB_readPlayer(VZDBPLAYER *out, uint32_t playerId);
// As VZDB_readPlayer without the names: the fields, shirt and rating, the
// name members and shownFirst left as they were (for readers that weigh
// players by their values, not their names).
int32_t VZDB_readPlayerFields(VZDBPLAYER *out, uint32_t playerId);
// The stored values only: no bias on height and weight, the attribute sum
// as rating, display name "first second".
int32_t VZDB_readPlayerRaw(VZDBPLAYER *out, uint32_t playerId);
// Stores an edited record, limiting its values to their fields; 1 or 0.
int32_t VZDB_writePlayer(VZDBPLAYER *player, uint32_t playerId);
// A user-created player named "none" "none" (playerId 0: the first free id
// of the run from 65000); 1 or 0.
int32_t VZDB_createNewPlayer(VZDBPLAYER *out, uint32_t playerId);
// Gives the player a link to the two names (reusing equal strings); 1, or
// 0 with nothing changed when a new string has no room.
int32_t VZDB_customizePlayerName(uint32_t playerId, const uint16_t *first, const uint16_t *second);
int32_t VZDB_createPlayerNameLink(int32_t index);
// Releases link index (and the user strings no other link uses) and
// removes it; 1.
int32_t VZDB_deletePlayerName(int32_t index);
// 1 and *indexOut when the name list (table 22 or 23) holds the string.
int32_t VZDB_checkStringExsist(int32_t list, const uint16_t *text, int32_t *indexOut);
// Undoes an edit from the reset tables or deletes a created player with
// his link; the removal result.
int32_t VZDB_delPlayerCustom(uint32_t playerId);
void VZDB_deleteAllCustomPlayers();
// A user-created player (id 65000 and above) counts as a custom record.
int32_t VZDB_isCreatedPlayer(uint32_t playerId);

// Fill the "sort player" list with statistics keys (team id 0); the count.
int32_t VZDB_listPlayersCustom();
int32_t VZDB_listUserCreatedPlayers();
// Created players that no team's squad or incoming transfer holds.
int32_t VZDB_listUnassignedUserCreatedPlayers();
void VZDB_sortPlayerList(int32_t key, int32_t order);
int32_t VZDB_isStarPlayer(const VZDBPLAYER *player);
int32_t VZDB_isVornakPlayer(const VZDBPLAYER *player);
