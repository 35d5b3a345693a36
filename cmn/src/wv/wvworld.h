// The world-view record: the renderer's snapshot of the match.
//
// Everything the render modules draw is read from gWVWorld, never from the
// simulation's records.  WV_init clears it and fills it at match entry,
// WV_update refreshes its per-frame parts; the scene binds its fields by
// member path through the render core's binding table, so the member names
// and paths below are the names a scene uses: rename or move a member only
// together with its table row.
//
// Conventions: positions and distances in world units (x across the pitch,
// y up, z along it), angles in radians, transforms row-vector matrices with
// the translation in elements 12 to 14, flags 32-bit 0 or 1.  Four-character
// texture codes are words with the first character in the top byte.
// Matrices lie on 16-byte boundaries, as the drawing code reads them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/vector.h"

enum { WV_PLAYERS = 25, WV_KITS = 5 };

// Kit indices; the referee and the linesmen share one kit.
enum {
    WV_KIT_HOME = 0,
    WV_KIT_HOMEGOALIE = 1,
    WV_KIT_AWAY = 2,
    WV_KIT_AWAYGOALIE = 3,
    WV_KIT_REF = 4,
    WV_KIT_LINESMEN = 4,
};
enum { WV_TEAM_HOME = 0, WV_TEAM_AWAY = 1 };
enum { WV_CROWD_HOME = 0, WV_CROWD_AWAY = 1 };
enum {
    WV_BANNER_BANNERA = 0,
    WV_BANNER_BANNERB,
    WV_BANNER_BANNERC,
    WV_BANNER_FLAGA,
    WV_BANNER_FLAGB,
    WV_BANNER_FLAGC,
    WV_BANNER_LOGOA,
    WV_BANNER_LOGOB,
    WV_BANNERS,
};

#define WV_MATRIX alignas(16) MATRIX4

// A kit as the database's kit resolver describes it for a side.
struct WVKIT {
    int32_t nKitStyle;     // jersey design id
    int32_t nPattern;      // first pattern word, 0 when 8 or more
    int32_t nPatternRaw;   // first pattern word unchanged
    int32_t nTrim;         // second pattern word - 1, 0 to 3
    int32_t nSide;         // 0 home kits, 1 away kits
    int32_t nPrimaryColour, nSecondColour, nThirdColour;
    int32_t nNumberColour;
    int32_t nColour4, nColour5, nColour6;
    int32_t nSmallNumberColour;
    int32_t nColour7, nColour8;
    int32_t nFixedA, nFixedB;  // 22 and 19
    int32_t kitID;             // the kit's team id (or a generic goalkeeper kit)
    int32_t nTeamID;
    uint8_t bCustom;
    uint8_t bCustomAway;
    uint16_t nVariant;  // 0 home kit, 1 away kit, else third kit
    int32_t nNumberFont;
};
static_assert(sizeof(WVKIT) == 84);

// A person of the match: 0 to 10 home players, 11 to 21 away players, 22 the
// referee, 23 and 24 the linesmen.
struct WVPLAYER {
    COORD3 position;  // render position, feet on the ground
    WV_MATRIX transform;
    WV_MATRIX pose[51];  // skinning matrices, one per bone
    WV_MATRIX shadowTransform[4];
    int32_t bPosed;
    COORD3 footPosition[2];  // left and right foot bones
    int32_t bShowNumber;
    int32_t bDrawShadow[4];
    float fRandom;
    int32_t nLightSetA, nLightSetB;
    float fLightInterpolateValue;
    float fScaleFactor;
    int32_t bGlovesEnabled, bHandsEnabled;
    int32_t bSleeveShortCaptain, bSleeveShortLeft, bSleeveShortRight;
    int32_t bSleeveLongCaptain, bSleeveLongLeft, bSleeveLongRight;
    int32_t bBackNumber, bFrontNumber, bLeftNumber, bRightNumber, bNameHigh, bNameLow;
    int32_t bRedCardLeft, bRedCardRight, bYellowCardLeft, bYellowCardRight;
    int32_t bFlagLeft, bFlagRight;
    int32_t bHoldingTrophy;
    int32_t iRenderingKit;
    int32_t iCleatID;  // -1 standard boots
    int32_t nDebugFlags;
    int32_t bOnField;
    int32_t bRefreshInfo;
    const uint16_t *pNumberText;  // officials: their number as text
    uint16_t name[40];
    uint16_t numberText[4];
    int32_t nJerseyNumber;  // -1 for officials
    int32_t nDatabaseID;
    int32_t nRosterID;
    int32_t bGoalkeeper;
    int32_t nHairStyleID, nSpecificHairID, nFaceTypeID, nSpecificFaceID, nFacialHairStyleID, nHairColourID;
    int32_t bLinesmanLook;
    float fHeightScale, fWidthScale, fHeadScale;
    int32_t nHeight;  // centimetres
    int32_t nWeight;  // kilograms
    int32_t nCleatColour[2];
    int32_t nTeam;   // 0 home, 1 away, 2 officials
    int32_t nIndex;  // within the side
    int32_t nKit;    // index into WVWORLD::kit
    float fFocus;
    int32_t bVisible;
};
static_assert(sizeof(WVPLAYER) == 3968);

struct WVLODRANGE {
    float fNear, fFar;
};

struct WVWORLD {
    int32_t bNight;
    int32_t nWeather;       // 1 rain, 0 dry
    int32_t nLightingType;  // 0 overcast, 1 sunny, 2 rain, 3 floodlit night, 4 sunset, 5 as 3
    int32_t nGameNumber;
    int32_t nNumPlayers;  // 25
    int32_t nNumKits;     // 5
    int32_t nTeamPlayerCount[2];
    struct {
        COORD3 position;
        float fYaw, fPitch, fRoll;
        float fFov;  // vertical
    } camera;
    int32_t nNumShadows;
    int32_t nNumSoftShadows;
    int32_t bFootShadows;
    // Shadow light vectors: 0 to 3 the hard-shadow lights (directions by
    // day, positions at night), 4 to 7 the soft-shadow lights.  Kept ahead of
    // the lighting block so that both keep their names.
    COORD3 shadowLights[8];
    struct {
        float shadowColour[4][4];
        struct {
            WV_MATRIX transform;
            int32_t bActive;
            int32_t nLightSetA, nLightSetB;
            float fLightInterpolateValue;
        } lightTuneSphere;
    } lighting;
    WVKIT kit[WV_KITS];
    WVPLAYER player[WV_PLAYERS];
    int32_t bTeamEndPositive[2];
    struct {
        int32_t nPS2KValue;
        WVLODRANGE high, medium, low, superLow, headHigh, headMedium, headLow, shadowHigh, shadowLow, accs;
    } allplayers;
    int32_t bShowPeople;
    int32_t bLinesmenEnabled;
    struct {
        WV_MATRIX transform;
        WV_MATRIX shadowTransform[4];
        int32_t bDrawShadow[4];
        int32_t nWhichBall;
        WVLODRANGE high, low;
        COORD3 position;
        int32_t nLightSetA, nLightSetB;
        float fLightInterpolateValue;
    } ball;
    struct {
        WV_MATRIX skytransform;
        int32_t nSkyEnable;
        int32_t nPitchDetailEnable;
        int32_t nPitchShadowEnable;
        int32_t nTrackEnable;
        int32_t nCrowdEnable;
        int32_t nSLEEnable;
        int32_t nWhichStadium;
        int32_t nWhichBigFile;
        float fFocus;
        int32_t nPS2KValue;
        int32_t nBanner[2];
        uint32_t nBannerAssignment[2][WV_BANNERS];
    } stadium;
    struct {
        int32_t nMood;  // crowd file set
        int32_t bAnimate;
        struct {
            int32_t nColour;
            uint32_t nAnimationFrame[4];
        } group[2];
    } crowd;
    struct {
        int32_t nTextures;
    } adboard;
    struct {
        WV_MATRIX transform;
        COORD4 position;
        uint32_t nAnimationFrame;
    } cornerFlags[4];
    struct {
        WV_MATRIX transform;
        int32_t bEnable;
        int32_t nModel;
        int32_t k;
    } net[2];
    struct {
        int32_t nCount[2];
        struct {
            int32_t nWhichFlag;
            WV_MATRIX transform;
            int32_t nVariant;
            COORD4 position;
            COORD4 rotation;
            COORD4 placementC;
            int32_t nLightSetA, nLightSetB;
            float fLightInterpolateValue;
        } aFlag[2][50];
        WV_MATRIX aPose[2][3][19];  // flag kind, animation variant, bone
        int32_t renderFlags;
    } smallFlags;
    float crowdEffects[4];  // flags, flares, flashes, streamers: 0.0 to 1.0
    struct {
        int32_t bShowClock;
        int32_t nClockSeconds, nClockExtraSeconds;
        int32_t bIndicators;
        int32_t bOnFieldIndicators;
        int32_t bReplay;
        int32_t bEndOnCamera;  // the camera looks along the pitch; the camera writes it
        int32_t bReplayLogo;
        int32_t bPlayerIndicators;
        struct {
            const uint16_t *pName;
            int32_t nGoals;
        } side[2];
        const uint16_t *pOfficialsName;
        int32_t bShowRadar;
        int32_t nRadarPosition;  // 0 bottom middle, 1 top right
        uint32_t nBallDotColour;
        int32_t nPauseMode;
        // The displayed side's shot, then side 0's and side 1's.
        struct {
            int32_t nPower, nType;
        } shot[3];
    } overlay;
    struct {
        WV_MATRIX detailtransform;
        int32_t nMowPattern;
        int32_t nDryWet;
        int32_t nLevelOfWear;
        int32_t nCondition;
        int32_t nPS2KValue;
        float dimensions[15];
    } pitch;
    struct {
        int32_t bRender;
        WV_MATRIX transform;
        int32_t nWhichTrophy;
    } trophy;
    int32_t zero;
    // Bits the front-end 3D scene's field changes OR in.
    uint32_t nUpdateFlags;
    // Set by the front-end 3D player after it clears the record.
    int32_t bFrontEndPlayer;
    // The goal end a fixed end view looks at (the camera schemes set them;
    // the crest drawing reads them).
    int32_t bEndViewHome, bEndViewAway;
    // The score-and-clock overlay is up.
    int32_t bScoreClockOverlay;
    // The rest of the record's fixed size, beyond its named fields.
    uint8_t reserved[1912];
};
static_assert(sizeof(WVWORLD) == 125248);

extern WVWORLD gWVWorld;
