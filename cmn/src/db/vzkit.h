// Kit colours: the kit descriptions of the two teams, their goalkeepers and
// the referee, chosen so that no two sides clash.
//
// A kit description is 22 u32 words: 0 the team kit index (team kit), the
// side (goalkeeper) or 1 (referee); 1, 2 hair and skin (referee) or colour 1
// (team kit); 3..5 colours 1 to 3; 6..10 further colours; 11, 12 the sleeve
// colours; 13 colour 1 (team kit); 14 31 (team kit); 15, 16 the number
// colours; 17 the kit style; 18 its copy (0 for the referee); 19, 20 0;
// 21 the sleeve kind.  Colours are codes 0 to 31 (team kits use 0 to 22).
#pragma once
#include <cstdint>

struct VZDBTEAM;

enum {
    VZKIT_WORDS = 22, VZKIT_COLOURS = 32, VZKIT_STYLES = 51, VZKIT_GOALIEKITS = 10, VZKIT_GOALIEPAIRS = 5,
    VZKIT_REFKITS = 4, VZKIT_REFRULETEAM = 1043,
};

// Fills the team kits (the indexes set per side), the goalkeeper pair and
// the referee kit; 1.
int32_t VZKIT_resolveKitColours(int32_t ignored, const VZDBTEAM *homeTeam, const VZDBTEAM *awayTeam,
                                uint32_t *homeKit, uint32_t *awayKit, uint32_t *homeKeeperKit,
                                uint32_t *awayKeeperKit, uint32_t *refereeKit);
// The two team kits with the kit index each side wears; 1.
int32_t VZKIT_resolvePlayerKitColours(int32_t ignored, const VZDBTEAM *homeTeam, const VZDBTEAM *awayTeam,
                                      uint32_t *homeKit, uint32_t *awayKit);
// One team kit (kit index 0, 1 or 2; another index reads as 0).
void VZKIT_fillTeamKitInfoFromDB(const VZDBTEAM *team, uint32_t *kit, int32_t kitIndex);
// Gives the match's goalkeepers a pair of kits: a drawn pair at the first
// match, then the next pair unless the same two teams meet again.
void VZKIT_resolveGoalieKitColours(const VZDBTEAM *homeTeam, const VZDBTEAM *awayTeam, uint32_t *homeKeeperKit,
                                   uint32_t *awayKeeperKit);
// Goalkeeper kit number 1 to 10 (another number reads as 1).
void VZKIT_fillGoalieKitInfo(uint32_t *kit, int32_t number);
// The colours of referee kit index 0 to 3 (another index reads as 0), as
// the referee's kit description holds them.
void VZKIT_fillRefereeKitInfo(uint32_t *kit, int32_t index);
// Picks a referee kit that clashes with neither team kit when one exists.
void VZKIT_resolveRefereeKitColours(uint32_t *refereeKit, const uint32_t *homeKit, const uint32_t *awayKit);
// 1 when referee kit index clashes with the team kit.
int32_t VZKIT_refColourClash(int32_t refereeKitIndex, const uint32_t *kit);
// 1 when the colours are equal or either lists the other as clashing.
int32_t VZKIT_doesClash(uint32_t colourA, uint32_t colourB);

void VZKIT_setKitUsed(int32_t side, int32_t kitIndex);
// The state of a fresh run: both sides in kit 0, no goalkeeper pair used.
void VZKIT_initClash();
// The team id of a side (0 home, any other away) at the last resolution.
int32_t IG_VZKIT_getTeamID(int32_t side);

// Table readers.  A colour or style outside its table reads as none: number
// colours 0, sleeves from colour 1, one dominant colour of two.
void getNumberColours(uint32_t colour, uint32_t *first, uint32_t *second);
void VZKIT_getPlayerSleeveInformation(int32_t style, uint32_t *kind, uint32_t *first, uint32_t *second);
int32_t VZKIT_getNumColoursUsedInJersey(int32_t style);
// Dominant colours of a licensed team's kit; -1 for a team without an entry.
int32_t getLicensedNumDominantColours(uint32_t teamId, int32_t kitIndex);
