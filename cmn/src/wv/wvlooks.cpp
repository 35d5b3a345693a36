// Stadium choice, weather and the people's looks (wvlooks.h).
#include "cmn/src/wv/wvlooks.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/print.h"

namespace {

// (day, night) model per stadium option.
const int8_t stadiumModels[WV_STADIUMOPTIONS][2] = {
    {-1, -1}, {1, -1},  {3, -1},  {5, -1},  {-1, 8},  {9, -1},  {-1, 12}, {13, -1}, {15, -1}, {17, -1},
    {-1, 20}, {21, -1}, {23, -1}, {25, -1}, {-1, 28}, {-1, 30}, {31, -1}, {33, -1}, {-1, 36}, {-1, -1},
    {39, -1}, {-1, -1}, {43, -1}, {45, -1}, {47, 49}, {50, 52}, {53, 55}, {56, 58},
};

// Type 0 is the one type that lets WV_setStadiumOptions keep rain. No entry holds 2, because that
// function reports 2 as the lighting of a rainy match.
const int8_t anStadiumLighting[WV_STADIUMMODELS] = {
    0, 0, 3, 1, 4, 0, 3, 1, 4, 1, 4, 1, 3, 0, 3, 1, 4, 0, 3, 1, 4, 1, 4, 0, 3, 1, 3, 0, 3, 0,
    3, 0, 3, 0, 3, 1, 4, 1, 3, 1, 4, 0, 3, 1, 4, 1, 4, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 0,
};

// aiCleatColours and padNumberColour hold indices into this palette, so an entry that moves here
// changes boots and pad numbers too.
const uint32_t argbColours[11] = {0xFF000000, 0xFFFFFFFF, 0xFFFFCC00, 0xFF2F3986, 0xFF00BB00, 0xFF85BD00,
                                  0xFFBB1131, 0xFFEE6F09, 0xFF9C3484, 0xFF3399FF, 0xFFA0A0A0};

// Kit colours have an index space of their own, apart from argbColours. refereeMasks and the index
// tests in WV_getOfficialsKitSet follow the same order and must change with it.
const uint32_t auiArgb[WV_KITCOLOURS] = {
    0xFFB9282E, 0xFFDD2C4B, 0xFF662C37, 0xFF821929, 0xFFF37422, 0xFFE8A400, 0xFFE8C900, 0xFFEFEF05,
    0xFF0E6D3F, 0xFF078653, 0xFF069D99, 0xFFACD6E7, 0xFF5B8BB2, 0xFF3051AE, 0xFF1D1F80, 0xFF153163,
    0xFFCBBFA6, 0xFF6F347C, 0xFF593E8C, 0xFFEFF3F5, 0xFFA3A4A5, 0xFF535455, 0xFF000000,
};

// Both numbers index argbColours: style 0 is {6, 1}, which gives 0xFFBB1131 for part 0 and
// 0xFFFFFFFF for part 1.
const int8_t aiCleatColours[WV_CLEATSTYLES][2] = {
    {6, 1},  {6, 2},  {6, 4},  {6, 3},  {6, 0},  {7, 1},  {7, 2},  {7, 4},  {7, 3},  {7, 0},
    {2, 1},  {2, 6},  {2, 4},  {2, 3},  {2, 0},  {4, 1},  {4, 2},  {4, 6},  {4, 3},  {4, 0},
    {3, 1},  {3, 2},  {3, 4},  {3, 6},  {3, 0},  {1, 6},  {1, 2},  {1, 4},  {1, 3},  {1, 0},
    {10, 6}, {10, 2}, {10, 4}, {10, 3}, {10, 0}, {0, 1},  {0, 2},  {0, 4},  {0, 3},  {0, 6},
};

const int8_t padNumberColour[8] = {6, 3, 2, 4, 0, 8, 9, 7};

// Each entry has at least two of the bits 0 to 2 set, so the masks of two kit colours always share
// a bit. WV_chooseRefereeKitStyle relies on that: a shared bit 2 alone ends in its last choice,
// kit 2.
const int8_t refereeMasks[WV_KITCOLOURS] = {7, 5, 5, 6, 5, 3, 6, 6, 6, 7, 7, 3, 7, 7, 3, 3, 7, 3, 3, 7, 7, 3, 3};

// Stores the time of day the chosen model shows (1 night, with the night
// sky).  Only the derived match time is written: the user's own choice
// (which may be "random") stays as it was.
void setTimeOfDay(GAMEOPTIONS *options, int32_t night) {
    OPTIONS_modifyDerivedMatchTime(options, night);
    // The sky is written for night only; a day match keeps the value it had.
    if (night == 1) options->Sky = 2;
}

// The existence test comes first so that a variable set to 0 counts as 0 and does not fall back to
// the default.
float tuning(const char *key, float value) { return VAR_exists(key) ? VAR_getFloat(key) : value; }

}  // namespace

int32_t WV_getStadiumLighting(int32_t model) {
    return anStadiumLighting[model >= 0 && model < WV_STADIUMMODELS ? model : 0];
}

int32_t WV_getStadiumTableModel(int32_t stadium, int32_t night) {
    if (stadium < 0 || stadium >= WV_STADIUMOPTIONS || night < 0 || night > 1) return -1;
    return stadiumModels[stadium][night];
}

// More than a query: it may write the stadium, the derived match time and the sky into the active
// options, so that they agree with the model returned. A forced model comes first, then the
// option's model for the time of day, then the option's other variant, then model 1.
int32_t WV_getStadiumModelFromOptions() {
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int32_t forced = VAR_getInt("STADIUM_MODEL");
    // A forced model is taken only when both the lighting table and the
    // stadium option table hold it (models 1 to 58); beyond them the option
    // choice below stands.
    if (forced > 0 && forced < WV_STADIUMMODELS - 1) {
        int32_t stadium;
        // Below 47 each stadium has two model numbers, odd for day and even for night. Model 12
        // gives night and stadium (12 - 1) / 2 + 1 = 6, whose table row is {-1, 12}.
        if (forced < 47) {
            setTimeOfDay(options, forced % 2 == 0 ? 1 : 0);
            stadium = (forced - 1) / 2 + 1;
        } else {
            // From 47 on each stadium has three numbers, the third being night. Model 49 gives (49
            // - 46) % 3 = 0, so night, and stadium (49 - 47) / 3 + 24 = 24, whose row is {47, 49}.
            setTimeOfDay(options, (forced - 46) % 3 == 0 ? 1 : 0);
            stadium = (forced - 47) / 3 + 24;
        }
        OPTIONS_setStadium(options, stadium);
        return forced;
    }
    // Zero and negative values pass without a message and mean that nothing is forced.
    if (forced >= WV_STADIUMMODELS - 1) PRINT_alert("STADIUM_MODEL %d has no stadium: using the options\n", forced);
    int32_t stadium = options->Stadium;
    if (stadium < 0 || stadium >= WV_STADIUMOPTIONS) {
        PRINT_alert("stadium option %d has no stadium: using stadium 1\n", stadium);
        stadium = 1;
    }
    int32_t t = options->DerivedMatchTime;
    // 2 asks for a random time. The draw is stored through setTimeOfDay, so the options tell the
    // same time as the model.
    if (t == 2) {
        t = std::rand() % 2;
        setTimeOfDay(options, t);
    }
    // From here t indexes a pair, so whatever is not night counts as day.
    if (t != 1) t = 0;
    const int32_t model = stadiumModels[stadium][t];
    if (model >= 0) return model;
    // A stadium with one variant overrules the wanted time: option 4 is {-1, 8}, so a day match
    // there returns model 8 and stores night.
    const int32_t other = (t + 1) % 2;
    if (stadiumModels[stadium][other] >= 0) {
        setTimeOfDay(options, other);
        return stadiumModels[stadium][other];
    }
    // Options 0, 19 and 21 end here, as both of their variants are -1.
    return 1;
}

namespace {
// "WV_WEATHER" 0 stores dry, 1 stores rain; other values store nothing.
void saveWeatherOption(GAMEOPTIONS *options, int32_t wanted) {
    if (wanted == 0) OPTIONS_modifyDerivedWeather(options, 0);
    else if (wanted == 1) OPTIONS_modifyDerivedWeather(options, 2);
}
}  // namespace

// Settles model, weather and lighting together, since the model's lighting decides whether rain
// may stay. Each output pointer may be null, and the return value equals the weather output.
int32_t WV_setStadiumOptions(int32_t *outModel, int32_t *outWeather, int32_t *outLighting) {
    CALLLOG_add("WV_setStadiumOptions");
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int32_t model = WV_getStadiumModelFromOptions();
    int32_t wanted = 0;
    // The variable outranks the weather option. A value other than 0 or 1 stores nothing at this
    // point and counts as dry below.
    if (VAR_exists("WV_WEATHER")) {
        wanted = VAR_getInt("WV_WEATHER");
        saveWeatherOption(options, wanted);
    } else if (options->DerivedWeather == 2) {
        wanted = 1;
    } else if (options->DerivedWeather != 0) {
        OPTIONS_modifyDerivedWeather(options, 0);
    }
    const int32_t lighting = WV_getStadiumLighting(model);
    // Rain needs lighting type 0: model 5 has it and can be wet, while model 3 has type 1 and
    // turns a wanted rain into dry.
    const int32_t rain = wanted == 1 && lighting == 0;
    // Brings the stored weather back to dry when the lighting refused the rain, or the options
    // would disagree with the values returned.
    if (!rain && options->DerivedWeather != 0) OPTIONS_modifyDerivedWeather(options, 0);
    if (outModel) *outModel = model;
    if (outWeather) *outWeather = rain;
    if (outLighting) *outLighting = rain ? 2 : lighting;
    return rain;
}

uint32_t WV_getARGB(int32_t index) { return argbColours[index >= 0 && index <= 10 ? index : 0]; }

uint32_t WV_getKitColourARGB(int32_t index) { return auiArgb[index >= 0 && index < WV_KITCOLOURS ? index : 0]; }

int32_t WV_getCleatColour(int32_t style, int32_t part) {
    return aiCleatColours[style >= 0 && style < WV_CLEATSTYLES ? style : 0][part == 1 ? 1 : 0];
}

// The colour follows the player number, not the pad index. A negative pad also gives 1, and a
// player number outside 0 to 7 takes the first entry, 6.
int32_t WV_getPadColour(int32_t pad) {
    if (pad < 0 || pad >= 8) return 1;
    const int32_t number = FECONTRL_getPlayerNumber(pad);
    return padNumberColour[number >= 0 && number < 8 ? number : 0];
}

const char *WV_getFontFilename(int32_t id) {
    switch (id) {
    case 0: return "anmnb___.pfb";
    case 1: return "albi____.pfb";
    case 2: return "abacl___.pfb";
    case 3: return "ionb____.pfb";
    case 5: return "gilb____.pfb";
    case 6:
    case 7: return "arreb___.pfb";
    case 8: return "abacebd_.pfb";
    case 9: return "abac____.pfb";
    default: return "haett.pfb";
    }
}

int32_t WV_getRefereeMask(int32_t colour) { return refereeMasks[colour >= 0 && colour < WV_KITCOLOURS ? colour : 0]; }

// Modes 3, 4, 5, 6 and 8 have a fixed set whatever the colours. Otherwise two kits that are both
// not dark give 5, and the warm test matters only once one is dark: colours 1 and 7 give 5, 22 and
// 7 give -3, 22 and 0 give -2.
int32_t WV_getOfficialsKitSet(int32_t gameMode, int32_t homeColour, int32_t awayColour) {
    switch (gameMode) {
    case 3: return 0;
    case 4: return 2;
    case 5: return 1;
    case 6: return 3;
    case 8: return 4;
    default: break;
    }
    auto dark = [](int32_t c) { return c == 22 || c == 14 || c == 15 || c == 18 || c == 21; };
    auto warm = [](int32_t c) { return c == 7 || c == 6 || c == 5; };
    if (!dark(homeColour) && !dark(awayColour)) return 5;
    return warm(homeColour) || warm(awayColour) ? -3 : -2;
}

// Only kits that contrast with both teams survive the AND, and kit 1 is preferred, then 3, then 2.
// Colours 1 and 3 have masks 5 and 6, which leave 4 and so kit 2; colours 3 and 5 have 6 and 3,
// which leave 2 and so kit 3.
int32_t WV_chooseRefereeKitStyle(int32_t homeColour, int32_t awayColour) {
    const int32_t mask = WV_getRefereeMask(homeColour) & WV_getRefereeMask(awayColour);
    return mask & 1 ? 1 : mask & 2 ? 3 : 2;
}

// Corrects the caller's array in place. Styles count from 1, and a bad one is wrapped by
// remainder, not clamped: home style 60 becomes 60 % 53 + 1 = 8, and -1 becomes 52 + 1 = 53.
void WV_validateKitStyles(WVKIT kits[5]) {
    static const struct {
        int32_t kit, last;
        const char *message;
    } ranges[] = {
        {WV_KIT_HOME, 53, "ERROR: invalid home kit ID %d\n"},
        {WV_KIT_AWAY, 53, "ERROR: invalid away kit ID %d\n"},
        {WV_KIT_HOMEGOALIE, 10, "ERROR: invalid home goalie kit ID %d\n"},
        {WV_KIT_AWAYGOALIE, 10, "ERROR: invalid away goalie kit ID %d\n"},
        {WV_KIT_REF, 4, "ERROR: invalid ref goalie kit ID %d\n"},
    };
    for (const auto &r : ranges) {
        int32_t &style = kits[r.kit].nKitStyle;
        if (style >= 1 && style <= r.last) continue;
        // The database's kits carry no style: the kit resolver gives every
        // team's outfield kit style 0, which takes the first style without
        // a word (it is no fault of the data).
        const bool none = style == 0 && (r.kit == WV_KIT_HOME || r.kit == WV_KIT_AWAY);
        if (none) {
            style = 1;
            continue;
        }
        char line[64];
        std::snprintf(line, sizeof line, r.message, static_cast<int>(style));
        PRINT_alert("%s", line);
        // A negative style wraps into the range as well.
        style = ((style % r.last) + r.last) % r.last + 1;
    }
}

// A person of 178 and 72 is the neutral case, with all scales 1. With the default tuning, 190 and
// 80 give a height scale of 1 + 12 * 0.0064 = 1.0768; the expected weight is 76, so the width
// scale is 1.0768 + 4 * 0.001 = 1.0808.
void WV_calculatePlayerBodyScaling(WVPLAYER *p) {
    int32_t h = p->nHeight, w = p->nWeight;
    if (VAR_getInt("PLAYER_SCALE_USE_EXTREMES") == 1) {
        h = p->nIndex % 2 ? 240 : 140;
        w = p->nIndex % 2 ? 150 : 40;
    }
    const float perCm = tuning("PLAYERSCALE_VSCALE_PER_CM", 0.0064f);
    const float maxV = tuning("PLAYERSCALE_MAX_VSCALE", 0.1f);
    const float perKg = tuning("PLAYERSCALE_HSCALE_PER_KG", 0.001f);
    const float maxH = tuning("PLAYERSCALE_MAX_HSCALE", 0.06f);
    float v = static_cast<float>(h - 178) * perCm;
    if (v > maxV) v = maxV;
    // The lower limit is fixed and much tighter than the upper one: with the default step, 174
    // already reaches it, while the upper limit is first reached at 194.
    if (v < -0.02f) v = -0.02f;
    p->fHeightScale = 1.0f + v;
    const int32_t expected = static_cast<int32_t>(static_cast<float>(h) / 178.0f * 72.0f);
    float s = static_cast<float>(w - expected) * perKg;
    if (s > maxH) s = maxH;
    if (s < -maxH) s = -maxH;
    // Width builds on the height scale, so a tall person also grows wider and the weight only
    // shifts him from there.
    p->fWidthScale = p->fHeightScale + s;
    p->fHeadScale = 1.0f;
}

// The armband part replaces the plain left sleeve. A long-sleeved captain gets the long captain
// and long right flags, and the other four are 0.
void WV_setSleeves(WVPLAYER *p, int32_t longSleeves, int32_t captain) {
    const int32_t armband = captain ? 1 : 0, left = captain ? 0 : 1;
    p->bSleeveShortCaptain = longSleeves ? 0 : armband;
    p->bSleeveShortLeft = longSleeves ? 0 : left;
    p->bSleeveShortRight = longSleeves ? 0 : 1;
    p->bSleeveLongCaptain = longSleeves ? armband : 0;
    p->bSleeveLongLeft = longSleeves ? left : 0;
    p->bSleeveLongRight = longSleeves ? 1 : 0;
}

// Each of the three values is handled alone, and one outside its cases leaves its flags as they
// were.
void WV_setNameNumberPositions(WVPLAYER *p, int32_t backFront, int32_t leftRight, int32_t name) {
    switch (backFront) {
    case 0: p->bBackNumber = 0, p->bFrontNumber = 0; break;
    case 1:
    case 3: p->bBackNumber = 1, p->bFrontNumber = 0; break;
    case 2: p->bBackNumber = 1, p->bFrontNumber = 1; break;
    default: break;
    }
    switch (leftRight) {
    case 0: p->bLeftNumber = 0, p->bRightNumber = 0; break;
    case 1: p->bLeftNumber = 1, p->bRightNumber = 0; break;
    case 2: p->bLeftNumber = 0, p->bRightNumber = 1; break;
    default: break;
    }
    switch (name) {
    case 0: p->bNameHigh = 0, p->bNameLow = 0; break;
    case 1: p->bNameHigh = 1, p->bNameLow = 0; break;
    case 2: p->bNameHigh = 0, p->bNameLow = 1; break;
    default: break;
    }
}

// One unit is held back for the end mark. A null text gives an empty name, and the rest of the
// field is zeroed so that nothing of a longer earlier name remains.
void WV_copyName(WVPLAYER *p, const uint16_t *text, int32_t count) {
    const int32_t room = static_cast<int32_t>(sizeof p->name / sizeof p->name[0]) - 1;
    if (count < 0 || count > room) count = room;
    int32_t n = 0;
    for (; text && n < count && text[n]; ++n) p->name[n] = text[n];
    for (int32_t i = n; i <= room; ++i) p->name[i] = 0;
}

namespace {
// The hand each linesman (nIndex 1 and 2) holds his flag in when he is not
// signalling: 1 the left.
int32_t linesmanFlagLeft[3];

// Also the bounds check for linesmanFlagLeft, which is indexed by nIndex after this test.
bool isLinesman(const WVPLAYER *p) { return p->nTeam == 2 && (p->nIndex == 1 || p->nIndex == 2); }
}  // namespace

void WV_setLinesmanFlagHand(WVPLAYER *p, int32_t left) {
    if (isLinesman(p)) linesmanFlagLeft[p->nIndex] = left != 0;
    p->bFlagLeft = left != 0;
    p->bFlagRight = left == 0;
}

// Each hand's state is three bits wide, so 7 is the highest. Status 296 is 4 * 64 + 5 * 8: the
// right hand shows a card and a linesman's flag is in the left.
void WV_setHandStates(WVPLAYER *p, int32_t status) {
    const int32_t left = (status >> 3) & 7, right = (status >> 6) & 7;
    const int32_t red = ScriptControl.cardToShow == 2;
    p->bRedCardLeft = left == 4 && red;
    p->bYellowCardLeft = left == 4 && !red;
    p->bRedCardRight = right == 4 && red;
    p->bYellowCardRight = right == 4 && !red;
    p->bHoldingTrophy = left >= 7 || right >= 7;
    if (isLinesman(p)) {
        // A signal raises the flag in the hand its pose names (he changes
        // hands for it when that is not his own); otherwise it is back in
        // his own hand.
        const int32_t inLeft =
            right == WV_HAND_FLAG ? 0 : left == WV_HAND_FLAG ? 1 : linesmanFlagLeft[p->nIndex];
        p->bFlagLeft = inLeft;
        p->bFlagRight = !inLeft;
    }
}

void WV_setShadowFlags(int32_t flags[4]) {
    for (int32_t i = 0; i < 4; ++i) flags[i] = i < gWVWorld.nNumShadows ? 1 : 0;
}

// The text is static because pNumberText keeps the pointer after the call.
const uint16_t *WV_officialsNumberText() {
    static const uint16_t text[] = {'X', 'X', 'X', 0};
    return text;
}

// nIndex and nTeam must be set before the call: nIndex picks referee or linesman, and the flag
// hand is remembered only for team 2.
void WV_setOfficialLooks(WVPLAYER *p) {
    static const uint16_t shortName[] = {'R', 'E', 'F', 0};
    const uint16_t *number = WV_officialsNumberText();
    p->bOnField = 1;
    p->pNumberText = number;
    WV_copyName(p, shortName, -1);
    for (int32_t i = 0; i < 4; ++i) p->numberText[i] = i < 3 ? number[i] : 0;
    p->nJerseyNumber = -1;
    p->nKit = WV_KIT_REF;
    p->iRenderingKit = 2;
    p->bHandsEnabled = 1;
    p->bGlovesEnabled = 0;
    p->bSleeveShortLeft = p->bSleeveShortRight = 1;
    p->bBackNumber = p->bFrontNumber = p->bLeftNumber = p->bRightNumber = p->bNameHigh = p->bNameLow = 0;
    p->nHeight = 178;
    p->nWeight = 72;
    // Reads the height and weight just stored, so it must follow them.
    WV_calculatePlayerBodyScaling(p);
    p->nCleatColour[0] = 0;
    p->nCleatColour[1] = 1;
    p->iCleatID = -1;
    if (p->nIndex == 0) {
        p->nHairStyleID = 0, p->nSpecificHairID = 543, p->nFaceTypeID = 9, p->nSpecificFaceID = 543;
        p->nFacialHairStyleID = 0, p->nHairColourID = 0, p->bLinesmanLook = 0;
    } else {
        p->nHairStyleID = p->nSpecificHairID = 29;
        p->nFaceTypeID = p->nSpecificFaceID = 2;
        p->nFacialHairStyleID = 0, p->nHairColourID = 3, p->bLinesmanLook = 1;
        // About one linesman in ten carries his flag in the left hand.
        WV_setLinesmanFlagHand(p, std::rand() % 10 == 0);
    }
    p->nLightSetA = 0, p->nLightSetB = 1, p->fLightInterpolateValue = 0.0f;
    WV_setShadowFlags(p->bDrawShadow);
}

int32_t WV_getHairColourIdFromString(const char *code) {
    static const struct {
        const char *code;
        int32_t id;
    } colours[] = {{"bl", 8}, {"as", 7}, {"bk", 6}, {"br", 3}, {"rd", 2}, {"mb", 9}};
    // The whole string must match, so a longer code that merely starts with one of these gives 6,
    // as does null.
    for (const auto &c : colours)
        if (code && strcasecmp(code, c.code) == 0) return c.id;
    return 6;
}

int32_t TEMP_teamHasRealGoalieKit(int32_t team) { return team == 11 || team == 243 || team == 1411; }
