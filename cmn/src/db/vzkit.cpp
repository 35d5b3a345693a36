// Kit colours and clashes; see vzkit.h.
#include "cmn/src/db/vzkit.h"

#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/random.h"

namespace {

// Fills 22-word kit descriptions from team records and built-in tables, and keeps a small state
// from one match to the next. VZKIT_resolveKitColours runs three steps in a fixed order: the team
// kits from the selected kit indexes, the goalkeeper pair, then the referee, whose colour is
// compared with both finished team kits. The goalkeeper step also stores the current team ids,
// which the referee step reads back through IG_VZKIT_getTeamID. A kit selection must be set before
// the resolution it is meant for.
constexpr int32_t END = -1, CLASHROW = 6, NOCLASHROW = 31;

// The colours that clash with each colour, at most six a row, ended by -1.
// Colour 31 has no row of its own: it clashes only with itself.
const int32_t clashGroupsList[VZKIT_COLOURS][CLASHROW] = {
    {1, 5, END},        {0, 2, 5, 4, END},   {1, 5, END},         {4, 7, END},          {3, 5, 7, END},
    {4, 0, 1, 2, END},  {7, 8, END},         {6, 8, 3, 4, END},   {7, 6, END},          {10, END},
    {9, 11, END},       {10, END},           {13, END},           {12, 14, 15, END},    {13, 15, 18, END},
    {13, 14, 22, 18, END}, {17, END},        {16, 17, END},       {17, 15, 22, END},    {20, END},
    {19, 21, END},      {20, 22, END},       {15, 18, 21, 2, END}, {END}, {END}, {END}, {END}, {END}, {END},
    {END},              {END},               {END},
};

// Number colours by kit colour.
const uint32_t jerseyNumberLookUp[VZKIT_COLOURS][2] = {
    {22, 20}, {20, 22}, {20, 22}, {22, 20}, {20, 22}, {20, 22}, {22, 20}, {22, 20}, {20, 22}, {22, 20}, {20, 22},
    {20, 22}, {22, 20}, {20, 22}, {20, 22}, {20, 22}, {20, 22}, {20, 22}, {20, 22}, {22, 20}, {22, 20}, {20, 22},
    {20, 22}, {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},   {0, 0},
};

// Every kit style reads as style 0 (sleeve kind 0, both sleeves in colour 1,
// one dominant colour of two used): team kits are always of style 0.
struct Style {
    // The two sleeve values count from colour 1, so 0 to 2 select kit words 3 to 5.
    uint32_t sleeveKind, firstSleeve, secondSleeve;
    int32_t dominant, used;
};
constexpr Style style0{0, 0, 0, 1, 2};

// Words 1 to 16 of the goalkeeper kits 1 to 10.
struct Block {
    // word[w] lands in kit word w + 1, so word[2] is the kit's colour 1.
    uint32_t word[16];
};
// The parity of number picks the colour for kit words 7, 10 and 11: kit 1 gets 6 there, kit 2 gets
// 7. Kits 2p + 1 and 2p + 2 are worn as pair p, so its two keepers differ in these words.
constexpr Block goalie(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t number) {
    uint32_t c = number & 1 ? 6 : 7;
    return {{0, 0, c1, c2, c3, 22, c, 19, 22, c, c, 19, 31, 0, 0, 0}};
}
const Block goalieColours[VZKIT_GOALIEKITS] = {
    goalie(6, 22, 19, 1),  goalie(22, 1, 19, 2),  goalie(8, 22, 5, 3),   goalie(15, 22, 19, 4),
    goalie(3, 22, 6, 5),   goalie(18, 22, 13, 6), goalie(11, 15, 6, 7),  goalie(1, 22, 19, 8),
    goalie(21, 22, 16, 9), goalie(22, 10, 15, 10),
};

// Words 1 to 16 of the referee kits 0 to 3.
const Block refColours[VZKIT_REFKITS] = {
    {{0, 0, 6, 6, 19, 22, 19, 22, 19, 22, 19, 19, 31, 0, 0, 0}},
    {{0, 0, 22, 22, 22, 22, 19, 22, 19, 15, 15, 19, 31, 0, 0, 0}},
    {{0, 0, 1, 1, 22, 22, 19, 22, 19, 15, 15, 19, 31, 0, 0, 0}},
    {{0, 0, 15, 15, 22, 22, 19, 22, 19, 15, 15, 19, 31, 0, 0, 0}},
};
// The value for kit word 2 comes first: {27, 23} puts 23 in word 1 and 27 in word 2.
const uint32_t refHairSkin[VZKIT_REFKITS][2] = {{27, 23}, {30, 26}, {28, 24}, {28, 25}};

struct KitState {
    int32_t kitUsed[2];
    // -1 until a pair has been drawn, then 0 to 4.
    int32_t lastGoalieSet;
    // Home and away ids as the last goalkeeper resolution found them.
    int32_t lastTeamIDs[2];
};
KitState state = {{0, 0}, -1, {0, 0}};

const Style &styleOf(int32_t) { return style0; }

// Kit words 1 to 16 from a built-in block, the number colours for colour 1.
void fillFromBlock(uint32_t *kit, const Block &block) {
    for (int32_t w = 0; w < 16; w++) kit[1 + w] = block.word[w];
    kit[19] = kit[20] = 0;
    // Has to follow the copy: it reads colour 1 from kit[3] and overwrites the block's words 15
    // and 16. Words 0, 17, 18 and 21 are not touched here.
    getNumberColours(kit[3], &kit[15], &kit[16]);
}

bool lists(uint32_t row, uint32_t colour) {
    if (row >= NOCLASHROW) return false;
    for (int32_t e : clashGroupsList[row]) {
        // Short rows are padded with zeros, and 0 is a real colour, so reading past the end mark
        // would report a clash with colour 0.
        if (e == END) break;
        if (static_cast<uint32_t>(e) == colour) return true;
    }
    return false;
}

}  // namespace

int32_t VZKIT_doesClash(uint32_t colourA, uint32_t colourB) {
    // Both rows are searched because the table is not symmetric: row 2 does not list 22, but row
    // 22 lists 2, so the pair clashes either way round.
    return colourA == colourB || lists(colourA, colourB) || lists(colourB, colourA);
}

void getNumberColours(uint32_t colour, uint32_t *first, uint32_t *second) {
    bool known = colour < VZKIT_COLOURS;
    *first = known ? jerseyNumberLookUp[colour][0] : 0;
    *second = known ? jerseyNumberLookUp[colour][1] : 0;
}

void VZKIT_getPlayerSleeveInformation(int32_t style, uint32_t *kind, uint32_t *first, uint32_t *second) {
    const Style &s = styleOf(style);
    *kind = s.sleeveKind;
    *first = s.firstSleeve;
    *second = s.secondSleeve;
}

int32_t VZKIT_getNumColoursUsedInJersey(int32_t style) { return styleOf(style).used; }

int32_t getLicensedNumDominantColours(uint32_t, int32_t) { return -1; }  // no licensed kits are listed

void VZKIT_fillTeamKitInfoFromDB(const VZDBTEAM *team, uint32_t *kit, int32_t kitIndex) {
    if (kitIndex < 0 || kitIndex > 2) kitIndex = 0;
    const uint8_t *colour = team->kits[kitIndex].colour;
    kit[0] = static_cast<uint32_t>(kitIndex);
    // Presets words 1 to 16 with colour 1; words 1, 2 and 13 keep it, the others are overwritten
    // below.
    for (int32_t w = 1; w <= 16; w++) kit[w] = colour[0];
    for (int32_t c = 0; c < 3; c++) kit[3 + c] = colour[c];
    for (int32_t w = 6; w <= 10; w++) kit[w] = 0;
    const int32_t style = 0;
    kit[17] = kit[18] = style;
    kit[19] = kit[20] = 0;
    kit[14] = 31;
    getNumberColours(kit[3], &kit[15], &kit[16]);
    uint32_t sources[2];
    VZKIT_getPlayerSleeveInformation(style, &kit[21], &sources[0], &sources[1]);
    // Needs kit words 3 to 5 filled already. Source 0 gives kit[3]; a source above 2 also falls
    // back to colour 1.
    for (int32_t s = 0; s < 2; s++) kit[11 + s] = sources[s] <= 2 ? kit[3 + sources[s]] : kit[3];
}

int32_t VZKIT_resolvePlayerKitColours(int32_t, const VZDBTEAM *homeTeam, const VZDBTEAM *awayTeam,
                                      uint32_t *homeKit, uint32_t *awayKit) {
    VZKIT_fillTeamKitInfoFromDB(homeTeam, homeKit, state.kitUsed[0]);
    VZKIT_fillTeamKitInfoFromDB(awayTeam, awayKit, state.kitUsed[1]);
    return 1;
}

void VZKIT_fillGoalieKitInfo(uint32_t *kit, int32_t number) {
    if (number < 1 || number > VZKIT_GOALIEKITS) number = 1;
    fillFromBlock(kit, goalieColours[number - 1]);
    kit[17] = kit[18] = static_cast<uint32_t>(number);
    kit[21] = 0;
}

void VZKIT_fillRefereeKitInfo(uint32_t *kit, int32_t index) {
    fillFromBlock(kit, refColours[index >= 0 && index < VZKIT_REFKITS ? index : 0]);
}

void VZKIT_resolveGoalieKitColours(const VZDBTEAM *, const VZDBTEAM *, uint32_t *homeKeeperKit,
                                   uint32_t *awayKeeperKit) {
    uint16_t ids[2];
    VZDB_getIngameTeams(&ids[0], &ids[1]);
    // The first resolution draws a pair; later ones step on, 4 wrapping to 0, when either side's
    // id has changed. The same two teams with home and away swapped therefore count as a new
    // meeting.
    if (state.lastGoalieSet < 0)
        state.lastGoalieSet = static_cast<int32_t>(random() % VZKIT_GOALIEPAIRS);
    else if (ids[0] != state.lastTeamIDs[0] || ids[1] != state.lastTeamIDs[1])
        state.lastGoalieSet = (state.lastGoalieSet + 1) % VZKIT_GOALIEPAIRS;
    // Pair 0 is kits 1 and 2, pair 4 is kits 9 and 10. Word 0 is set separately because the fill
    // leaves it alone.
    VZKIT_fillGoalieKitInfo(homeKeeperKit, 2 * state.lastGoalieSet + 1);
    homeKeeperKit[0] = 0;
    VZKIT_fillGoalieKitInfo(awayKeeperKit, 2 * state.lastGoalieSet + 2);
    awayKeeperKit[0] = 1;
    // Stored only after the comparison above, which needs the previous match's ids.
    state.lastTeamIDs[0] = ids[0];
    state.lastTeamIDs[1] = ids[1];
}

int32_t VZKIT_refColourClash(int32_t refereeKitIndex, const uint32_t *kit) {
    // The mask keeps any index inside the four rows. Colour 1 of referee kits 0 to 3 is 6, 22, 1
    // and 15.
    uint32_t colour = refColours[refereeKitIndex & 3].word[2];
    if (VZKIT_doesClash(colour, kit[3])) return 1;
    // Colour 2 counts only for a style with two dominant colours.
    return styleOf(static_cast<int32_t>(kit[17])).dominant == 2 && VZKIT_doesClash(colour, kit[4]);
}

void VZKIT_resolveRefereeKitColours(uint32_t *refereeKit, const uint32_t *homeKit, const uint32_t *awayKit) {
    int32_t index = static_cast<int32_t>(random() & 3);
    // The ids are those stored by VZKIT_resolveGoalieKitColours, so that call must come first.
    // Word 4 is the team's colour 2.
    bool awayRule = IG_VZKIT_getTeamID(1) == VZKIT_REFRULETEAM && awayKit[4] == 1;
    bool homeRule = !awayRule && IG_VZKIT_getTeamID(0) == VZKIT_REFRULETEAM && homeKit[4] == 1;
    // Kit 2 has colour 1 as its main colour, the same as the team's second colour here. The rule
    // changes only the starting index.
    if ((awayRule || homeRule) && index == 2) index = 3;
    // Tests at most three kits; if all three clash, the fourth is taken untested, as no other
    // choice remains. Starting at 3, the order is 3, 0, 1, 2.
    for (int32_t tries = 1; tries < VZKIT_REFKITS; tries++) {
        if (!VZKIT_refColourClash(index, homeKit) && !VZKIT_refColourClash(index, awayKit)) break;
        index = (index + 1) % VZKIT_REFKITS;
    }
    fillFromBlock(refereeKit, refColours[index]);
    // Drawn independently of the kit index, so any look can go with any kit.
    const uint32_t *look = refHairSkin[random() & 3];
    refereeKit[0] = 1;
    refereeKit[1] = look[1];
    refereeKit[2] = look[0];
    // One-based, unlike index.
    refereeKit[17] = static_cast<uint32_t>(index + 1);
    refereeKit[18] = 0;
    refereeKit[21] = 1;
}

int32_t VZKIT_resolveKitColours(int32_t ignored, const VZDBTEAM *homeTeam, const VZDBTEAM *awayTeam,
                                uint32_t *homeKit, uint32_t *awayKit, uint32_t *homeKeeperKit,
                                uint32_t *awayKeeperKit, uint32_t *refereeKit) {
    VZKIT_resolvePlayerKitColours(ignored, homeTeam, awayTeam, homeKit, awayKit);
    VZKIT_resolveGoalieKitColours(homeTeam, awayTeam, homeKeeperKit, awayKeeperKit);
    VZKIT_resolveRefereeKitColours(refereeKit, homeKit, awayKit);
    return 1;
}

void VZKIT_setKitUsed(int32_t side, int32_t kitIndex) { state.kitUsed[side ? 1 : 0] = kitIndex; }

// The -1 makes the next goalkeeper resolution draw a pair again instead of stepping on.
void VZKIT_initClash() { state = {{0, 0}, -1, {0, 0}}; }

int32_t IG_VZKIT_getTeamID(int32_t side) { return state.lastTeamIDs[side ? 1 : 0]; }
