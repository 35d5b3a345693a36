// Situation cameras and camera schemes: which stages carry each camera.  The
// current scheme overrides a few situation cameras; every other camera falls
// to the shared default table.
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/campipe.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"

namespace {

// Turns a situation camera number into the four stages of the camera pipe: target, post target,
// position and post position. CAM_setCamera is the way in; it sends the user camera to applyUser
// and other numbers through switchScheme, which takes the current scheme's own row if there is one
// and the DEFAULTS row if not. Either row ends in apply, which writes its settings and switches
// the stages. The tables are constant; what changes lives in camData and the overlay flag.
// CAM_checkLibrary walks the same tables just for their library names.
struct SELECTION {
    int32_t settings[2][2];  // index, value; index 0 ends the list
    int32_t target, postTarget, postTargetP1, position;
    const char *camera1, *camera2;
    int32_t postPosition, postPositionP1, postPositionP2;
};

// A row's place is its camera number, so rows can't be reordered or dropped; row 12 is there to
// keep 13 to 18 in place. Rows with an empty first field change no settings.
const SELECTION DEFAULTS[] = {
    /* 0 open play */ {{}, 16, 5, 0, 4, "Focus float", nullptr, 2, 0, 0},
    /* 1 throw-in near */ {{}, 15, 0, 0, 2, "Throwin Near", nullptr, 2, 0, 0},
    /* 2 throw-in far */ {{}, 15, 0, 0, 2, "Throwin Far", nullptr, 2, 0, 0},
    /* 3 goal kick */ {{{2, 5}, {3, 25}}, 22, 0, 0, 8, "Goalkick High", "Goalkick Low", 2, 0, 0},
    /* 4 goal kick */ {{{2, 5}, {3, 25}}, 22, 0, 0, 8, "Goalkick High", "Goalkick Low", 2, 0, 0},
    /* 5 corner */ {{{2, 5}, {3, 25}}, 14, 0, 0, 8, "Corner Low", "Corner", 2, 0, 0},
    /* 6 corner, slower */ {{{2, 5}, {3, 35}}, 14, 0, 0, 8, "Corner Low", "Corner", 2, 0, 0},
    /* 7 free kick +z */ {{{27, 0}}, 22, 0, 0, 9, "Freekick Pos", "Freekick Pos Low", 2, 0, 0},
    /* 8 free kick -z */ {{{27, 0}}, 22, 0, 0, 9, "Freekick Neg", "Freekick Neg Low", 2, 0, 0},
    /* 9 penalty */ {{{2, 5}, {3, 25}}, 12, 0, 0, 7, "Penalty High", "Penalty Low", 2, 0, 0},
    /* 10 penalty, long */ {{{2, 5}, {3, 120}}, 12, 0, 0, 7, "Penalty", "Penalty Zoom", 2, 0, 0},
    /* 11 match moment */ {{}, 0, 0, 0, 13, nullptr, nullptr, 2, 0, 0},
    /* 12 user camera: never read */ {{}, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0},
    /* 13 scripted sequence */ {{}, 0, 0, 0, 15, nullptr, nullptr, 4, 0, 0},
    /* 14 slow pan */ {{}, 0, 0, 0, 30, nullptr, nullptr, 2, 0, 0},
    /* 15 kick-off */ {{}, 0, 0, 0, 2, "Kickoff", nullptr, 3, 5, 0},
    /* 16 hold */ {{}, 0, 0, 0, 31, nullptr, nullptr, 0, 0, 0},
    /* 17 match facts */ {{}, 0, 0, 0, 2, "MatchFacts", nullptr, 0, 0, 0},
    /* 18 replay focus */ {{}, 20, 3, 48, 4, "Focus float", nullptr, 2, 0, 0},
};
constexpr int32_t DEFAULT_CAMERAS = static_cast<int32_t>(sizeof DEFAULTS / sizeof DEFAULTS[0]);
constexpr int32_t USER_CAMERA = 12;
// Places in SCHEMES, which must be kept in step if the order there changes.
enum { SCHEME_ENDZONE = 2, SCHEME_DYNAMICEND = 6 };

// An override replaces the default row whole, so stages and settings that should stay as in
// DEFAULTS have to be repeated in it.
struct OVERRIDE {
    int32_t camera;
    SELECTION selection;
};

// Open play and replay focus of the schemes that follow the holder.
#define FOLLOW(a, b) {0, {{}, 19, 5, 0, 4, a, b, 2, 0, 0}}, {18, {{}, 20, 3, 48, 4, a, b, 2, 0, 0}}
// The same two cameras as FOLLOW, but on position generator 3 instead of 4 and with both library
// names in use.
#define FOLLOW_PAIR(a, b) {0, {{}, 19, 5, 0, 3, a, b, 2, 0, 0}}, {18, {{}, 20, 3, 48, 3, a, b, 2, 0, 0}}
// Rows for cameras 1, 2 and 15, to be listed after others; both throw-ins share one library
// camera.
#define END_THROWINS                                                                                    \
    {1, {{}, 15, 0, 0, 2, "End to End Throwin", nullptr, 2, 0, 0}},                                     \
        {2, {{}, 15, 0, 0, 2, "End to End Throwin", nullptr, 2, 0, 0}},                                 \
        {15, {{}, 0, 0, 0, 2, "Kickoff End", nullptr, 3, 5, 0}}

const OVERRIDE PLAYER_CAMS[] = {FOLLOW("Player Pos", nullptr)};
const OVERRIDE BROADCAST_CAMS[] = {FOLLOW("Broadcast Pos", nullptr),
                                   {15, {{}, 19, 5, 0, 4, "Broadcast Kickoff", nullptr, 3, 5, 0}}};
// Five rows: 0 and 18 from the pair, then 1, 2 and 15. A corner, camera 5, still comes from
// DEFAULTS.
const OVERRIDE ENDZONE_CAMS[] = {FOLLOW_PAIR("End to End Pos", "End to End Neg"), END_THROWINS};
const OVERRIDE SEXY_CAMS[] = {FOLLOW_PAIR("SexyCam Pos", "SexyCam Neg")};
const OVERRIDE PANORAMIC_CAMS[] = {FOLLOW("Panoramic Pos", nullptr)};
const OVERRIDE ACTION_CAMS[] = {FOLLOW("Action Pos", nullptr)};
const OVERRIDE DYNAMICEND_CAMS[] = {FOLLOW_PAIR("End Dynamic Pos", "End Dynamic Neg"), END_THROWINS};
const OVERRIDE SIDELINE_CAMS[] = {FOLLOW("Sideline Pos", nullptr)};
const OVERRIDE TELE_CAMS[] = {FOLLOW("Tele Pos", nullptr),
                              {15, {{}, 0, 0, 0, 2, "Tele Kickoff", nullptr, 3, 5, 0}}};
const OVERRIDE TOWER_CAMS[] = {FOLLOW("Tower Pos", nullptr)};
// Replay focus, camera 18, has no row here and so uses the default one.
const OVERRIDE DEMO_CAMS[] = {{0, {{}, 16, 5, 0, 11, "Demo Main", nullptr, 1, 5, 0}}};
const OVERRIDE FREE_CAMS[] = {{0, {{}, 19, 3, 48, 14, nullptr, nullptr, 2, 0, 0}},
                              {18, {{}, 20, 3, 48, 14, nullptr, nullptr, 2, 0, 0}}};

#undef FOLLOW
#undef FOLLOW_PAIR
#undef END_THROWINS

// The override arrays differ in length, so each pointer carries its row count.
struct SCHEME {
    const OVERRIDE *cams;
    int32_t count;
};
// Needs the array itself: given a pointer, the sizeof division would not yield the row count.
#define SCHEME_OF(t) {t, static_cast<int32_t>(sizeof t / sizeof t[0])}
// By scheme number: PLAYER, BROADCAST, ENDZONE, SEXY, PANORAMIC, ACTION,
// DYNAMICEND, SIDELINE, TELE, TOWER, DEMO, FREE.
const SCHEME SCHEMES[] = {SCHEME_OF(PLAYER_CAMS),    SCHEME_OF(BROADCAST_CAMS), SCHEME_OF(ENDZONE_CAMS),
                          SCHEME_OF(SEXY_CAMS),      SCHEME_OF(PANORAMIC_CAMS), SCHEME_OF(ACTION_CAMS),
                          SCHEME_OF(DYNAMICEND_CAMS), SCHEME_OF(SIDELINE_CAMS), SCHEME_OF(TELE_CAMS),
                          SCHEME_OF(TOWER_CAMS),     SCHEME_OF(DEMO_CAMS),      SCHEME_OF(FREE_CAMS)};
#undef SCHEME_OF
constexpr int32_t SCHEME_COUNT = static_cast<int32_t>(sizeof SCHEMES / sizeof SCHEMES[0]);

// The listed settings first, then the four stages in stage order.
void apply(const SELECTION &s, int32_t mode) {
    // A zero index is skipped, so setting 0 can't be changed from a table. For camera 5, {2, 5}
    // and {3, 25} put 5 in settings[2] and 25 in settings[3].
    for (const auto &setting : s.settings)
        if (setting[0]) camData.settings[setting[0]] = setting[1];
    CAMPIPE_switchTargetGen(mode, s.target, 0, 0);
    CAMPIPE_switchPostTarget(mode, s.postTarget, s.postTargetP1, 0);
    CAMPIPE_switchPositionGen(mode, s.position, CAM_nameParam(s.camera1), CAM_nameParam(s.camera2));
    CAMPIPE_switchPostPosition(mode, s.postPosition, s.postPositionP1, s.postPositionP2);
}

// The shared table; cameras outside it change nothing.
void switchDefault(int32_t camera, int32_t mode) {
    if (camera >= 0 && camera < DEFAULT_CAMERAS && camera != USER_CAMERA) apply(DEFAULTS[camera], mode);
}

void switchScheme(int32_t scheme, int32_t camera, int32_t mode) {
    // An unknown scheme number is no error; it simply has no overrides.
    if (scheme >= 0 && scheme < SCHEME_COUNT) {
        const SCHEME &s = SCHEMES[scheme];
        // The first matching row wins. Under scheme 2, camera 15 finds "Kickoff End"; scheme 9
        // lists just 0 and 18, so there camera 15 falls through to "Kickoff".
        for (int32_t i = 0; i < s.count; ++i)
            if (s.cams[i].camera == camera) {
                apply(s.cams[i].selection, mode);
                return;
            }
    }
    switchDefault(camera, mode);
}

// The user camera's stages, each only with an id in range.
void applyUser(int32_t mode) {
    // The four stage ids come first, then two parameters for each stage: position, stage 2, has
    // its id in u[2] and its parameters in u[8] and u[9].
    const int32_t *u = camData.userCam;
    static const int32_t limits[CAM_STAGES] = {CAM_TARGETGENS, CAM_POSTTARGETS, CAM_POSITIONGENS, CAM_POSTPOSITIONS};
    // Indexed by stage like limits, so both lists must keep the same order.
    void (*const switches[CAM_STAGES])(int32_t, int32_t, int32_t, int32_t) = {
        CAMPIPE_switchTargetGen, CAMPIPE_switchPostTarget, CAMPIPE_switchPositionGen, CAMPIPE_switchPostPosition};
    // A stage whose id is out of range is not switched and keeps what it had.
    for (int32_t stage = 0; stage < CAM_STAGES; ++stage)
        if (u[stage] >= 0 && u[stage] < limits[stage])
            switches[stage](mode, u[stage], u[4 + 2 * stage], u[5 + 2 * stage]);
}

// Every library camera a selection names, looked up once.
void lookUp(const SELECTION &s) {
    CAMTOOLS_getLibraryIndex(s.camera1);
    CAMTOOLS_getLibraryIndex(s.camera2);
}

}  // namespace

void CAM_checkLibrary() {
    for (const SELECTION &s : DEFAULTS) lookUp(s);
    for (const SCHEME &scheme : SCHEMES)
        for (int32_t i = 0; i < scheme.count; ++i) lookUp(scheme.cams[i].selection);
    // Demo names are numbered from 0 and end at the first null.
    for (int32_t zone = 0; CAMPIPE_demoCameraName(zone); ++zone) CAMTOOLS_getLibraryIndex(CAMPIPE_demoCameraName(zone));
}

int32_t CAM_setCamera(int32_t camera, int32_t mode) {
    CALLLOG_add("CAM_setCamera(%d,%d)", static_cast<int>(camera), static_cast<int>(mode));
    // The call is logged even when refused; nothing else changes and the caller gets 0.
    if (!camData.active) return 0;
    if (camera == USER_CAMERA) applyUser(mode);
    else switchScheme(camData.scheme, camera, mode);
    // Stored even if the number matched no row and no stage was switched.
    camData.camera = camera;
    // Depends on the scheme alone, whichever situation camera is being set.
    const int32_t endView = camData.scheme == SCHEME_ENDZONE || camData.scheme == SCHEME_DYNAMICEND;
    gWVWorld.overlay.bEndOnCamera = endView;
    return 1;
}
