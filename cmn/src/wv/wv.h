// The world view: what the renderer draws of the match (the record is
// gWVWorld, wvworld.h).
#pragma once
#include <cstdint>

// which 0: the radar switch of the overlays (returns the previous value);
// which 1: people shown, 0 hiding every person (returns 0); any other which
// changes nothing and returns 0.
int32_t WV_setState(int32_t which, int32_t value);
// The people-shown switch of WV_setState(1, ...): 1 from the start.
int32_t WV_peopleShown();
// The stadium model, rain and lighting type of the current options (each
// output optional); 1 when it rains.  Rain needs the overcast lighting (0):
// elsewhere the weather option is put back to dry.
int32_t WV_setStadiumOptions(int32_t *model, int32_t *weather, int32_t *lighting);
// The stadium model of the current options: "STADIUM_MODEL" when it names a
// model (1 to 58), else the stadium option's day or night model (the other
// time of day when that one is missing, model 1 when both are).  Writes the
// time of day and sky the model shows into the options.
int32_t WV_getStadiumModelFromOptions();
// 1 when the lighting type is the sunset sky (4), the overcast sky (0).
int32_t WV_isSunset();
int32_t WV_isOvercast();
void WV_initOnce();
// Builds the match's fixed content of gWVWorld at match entry (nothing in
// internal game mode 5, where the front end owns the record).
void WV_init();
void WV_purge();
void WV_purgeOnce();
void WV_resetPlayers();
void WV_update();
// The pause-overlay mode: 0 drawing as usual, non-zero draws the front end
// over the scene, 2 held under a match menu.
void WV_setPauseMode(int32_t mode);
// The world view keeps nothing in a save: 0, 0, nothing.
int32_t WV_getSaveInfoSize();
int32_t WV_restoreSaveInfo();
void WV_storeSaveInfo();

struct WVPLAYER;
struct REPLAY_RENDERCOORDS;

// The looks of one person record (nTeam, nIndex set): kit, name, number,
// sleeves, head, body scale.
void WV_setPlayerInfo(WVPLAYER *person);
// Shadow lights, counts and colours for the lighting and time of day.
void WV_chooseShadowConfiguration();
// The planar shadow matrix of a model at position for a shadow light (0 to
// 7; another index reads light 0): a point light at night, else a
// direction; the model is flattened onto its ground plane along it.
struct COORD3;
struct MATRIX4;
void WV_getShadowMatrix(int32_t light, const COORD3 *position, MATRIX4 *out);
// The pose of a person for drawing, 12 floats a bone (scale, rotation,
// translation), 51 bones: the front end's pose source when one is set
// (status 0), else the replay's playback pose while a replay plays and the
// live pose blended by the render fraction otherwise; bones 26 on (face and
// hands) only with wantSecondary, else they keep what the caller filled in.
// The status carries the hand states (left in bits 3-5, right in 6-8),
// which set the person's card and trophy flags.
struct WVPLAYER;
int32_t WV_getPlayerPose(WVPLAYER *person, float *outPose, int32_t wantSecondary);
// The root height of a person's motion state in whole world units (the
// referee's or a linesman's for officials); 0 without one.
int32_t WV_getPlayerTorsoYPosition(const WVPLAYER *person);
// Stores a debugging flag; nothing in the world view reads it.
void WV_ignoreAIData(int32_t flag);
// Which overlays and indicators show this frame; masks the suppressed
// indicators of the simulation's list.
void WV_updateIndicatorsAndOverlays();
// The body-scale factor of "BODY_SCALE" (1.0 unless set).
float WV_getBodyScale();

// The render positions WV_update reads (the replay's by default; null puts
// the default back).
typedef void (*WVRENDERCOORDSFN)(REPLAY_RENDERCOORDS *out);
void WV_setRenderCoordsSource(WVRENDERCOORDSFN fn);
// A source of people's poses in place of the match's motion states (the
// front-end 3D player installs one); null removes it.
typedef const void *(*WVUSERGETPOSEFN)(int32_t person);
void WV_setUserGetPose(WVUSERGETPOSEFN fn);
WVUSERGETPOSEFN WV_getUserGetPose();

// Crowd animation: a layer steps through its frame codes at rate frames a
// tick.  Sets 0 calm, 1 excited; the home group starts excited, the away
// group calm.
struct WVCROWDLAYER {
    const uint32_t *pFrames;
    int32_t nFrames;
    float fRate;
    float fPhase;
};
void WV_resetCrowdAnimation();
// Advances every layer by ticks and sets both groups' frame codes.
void WV_advanceCrowd(float ticks);
// The crowd-mood event: 0 home excited, 2 away excited, 3 away calm, any
// other value home calm.
void WV_crowdEvent(int32_t value);
