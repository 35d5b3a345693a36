// Stadium choice, weather, colour tables and the looks of the people of a
// match (kits, names, numbers, sleeves, body scale): the decisions the world
// view takes once at match entry.
#pragma once
#include <cstdint>

struct WVPLAYER;
struct WVKIT;
struct GAMEOPTIONS;

enum {
    WV_STADIUMOPTIONS = 28,  // stadium option values with a model pair
    WV_STADIUMMODELS = 60,   // stadium models with a lighting type
    WV_KITCOLOURS = 23,      // database kit colour indices
    WV_CLEATSTYLES = 40,
};

// Lighting type of a stadium model; a model outside the table reads model 0.
int32_t WV_getStadiumLighting(int32_t model);
// The (day, night) model of a stadium option: -1 for a missing variant, both
// -1 for an option outside the table.
int32_t WV_getStadiumTableModel(int32_t stadium, int32_t night);

// Packed colours: the overlay palette (index above 10 or below 0 reads 0),
// the database kit colours (outside 0 to 22 reads 0), the boots' two palette
// indices (a style outside 0 to 39 reads style 0, a part other than 1 part 0).
uint32_t WV_getARGB(int32_t index);
uint32_t WV_getKitColourARGB(int32_t index);
int32_t WV_getCleatColour(int32_t style, int32_t part);
// The palette index of the player number shown for a controller; pad 8 or
// more gives 1.
int32_t WV_getPadColour(int32_t pad);
const char *WV_getFontFilename(int32_t id);
// Which referee kits contrast with a kit colour: bit 0 kit 1, bit 1 kit 3;
// a colour outside the table reads entry 0.
int32_t WV_getRefereeMask(int32_t colour);
// The officials' kit set of a competition game mode and the two outfield
// kits' primary colours.
int32_t WV_getOfficialsKitSet(int32_t gameMode, int32_t homeColour, int32_t awayColour);
// The referee's kit style (1 to 3) for the two outfield primary colours.
int32_t WV_chooseRefereeKitStyle(int32_t homeColour, int32_t awayColour);
// Puts the five kit styles into their ranges (home, home goalkeeper, away,
// away goalkeeper, officials), printing each one that was out of range.
void WV_validateKitStyles(WVKIT kits[5]);

// Height and width scales from nHeight and nWeight (and the person's index
// when the extremes switch is on).
void WV_calculatePlayerBodyScaling(WVPLAYER *person);
// Sleeve flags: long or short, the captain's armband on the left sleeve.
void WV_setSleeves(WVPLAYER *person, int32_t longSleeves, int32_t captain);
// Name and number placement from a kit block's three placement bytes.
void WV_setNameNumberPositions(WVPLAYER *person, int32_t backFront, int32_t leftRight, int32_t name);
// The fixed looks of an official (nIndex 0 the referee, 1 and 2 linesmen).
void WV_setOfficialLooks(WVPLAYER *person);
// Copies a 16-bit name into the person record, bounded by its 40-unit field
// and always ended; count below 0 copies up to the text's end.
void WV_copyName(WVPLAYER *person, const uint16_t *text, int32_t count);
// The officials' number text "XXX".
const uint16_t *WV_officialsNumberText();
// The hand state of a linesman's hand that raises his flag.
constexpr int32_t WV_HAND_FLAG = 5;
// Cards and trophy from a pose's status word (left-hand state in bits 3-5,
// right in 6-8): state 4 shows a card, red while the scripted sequence's
// card is red, else yellow; 7 and up hold the trophy.  A linesman's flag is
// in the hand in state WV_HAND_FLAG (his signals), else in his own hand.
void WV_setHandStates(WVPLAYER *person, int32_t status);
// The hand a linesman holds his flag in when not signalling (left 1 or 0),
// shown at once.
void WV_setLinesmanFlagHand(WVPLAYER *person, int32_t left);
// The hard-shadow flags of a person or the ball from nNumShadows.
void WV_setShadowFlags(int32_t flags[4]);
// The hair-colour id of a two-letter code (any case); 6 for an unknown one.
int32_t WV_getHairColourIdFromString(const char *code);
// 1 for the teams with a goalkeeper kit of their own (11, 243, 1411).
int32_t TEMP_teamHasRealGoalieKit(int32_t team);
