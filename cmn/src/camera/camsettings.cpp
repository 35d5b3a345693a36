// Situation cameras: which stages carry each camera.  Every scheme uses the
// shared default table for now; the schemes' own cameras come with the
// scheme tables.
#include "cmn/src/arch/calllog.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/campipe.h"

namespace {

struct SELECTION {
    int32_t settings[2][2];  // index, value; index 0 ends the list
    int32_t target, postTarget, postTargetP1, position;
    const char *camera1, *camera2;
    int32_t postPosition, postPositionP1;
};

const SELECTION DEFAULTS[] = {
    /* 0 open play */ {{}, 16, 5, 0, 4, "Focus float", nullptr, 2, 0},
    /* 1 throw-in near */ {{}, 15, 0, 0, 2, "Throwin Near", nullptr, 2, 0},
    /* 2 throw-in far */ {{}, 15, 0, 0, 2, "Throwin Far", nullptr, 2, 0},
    /* 3 goal kick */ {{{2, 5}, {3, 25}}, 22, 0, 0, 8, "Goalkick High", "Goalkick Low", 2, 0},
    /* 4 goal kick */ {{{2, 5}, {3, 25}}, 22, 0, 0, 8, "Goalkick High", "Goalkick Low", 2, 0},
    /* 5 corner */ {{{2, 5}, {3, 25}}, 14, 0, 0, 8, "Corner Low", "Corner", 2, 0},
    /* 6 corner, slower */ {{{2, 5}, {3, 35}}, 14, 0, 0, 8, "Corner Low", "Corner", 2, 0},
    /* 7 free kick +z */ {{{27, 0}}, 22, 0, 0, 9, "Freekick Pos", "Freekick Pos Low", 2, 0},
    /* 8 free kick -z */ {{{27, 0}}, 22, 0, 0, 9, "Freekick Neg", "Freekick Neg Low", 2, 0},
    /* 9 penalty */ {{{2, 5}, {3, 25}}, 12, 0, 0, 7, "Penalty High", "Penalty Low", 2, 0},
    /* 10 penalty, long */ {{{2, 5}, {3, 120}}, 12, 0, 0, 7, "Penalty", "Penalty Zoom", 2, 0},
    /* 11 match moment */ {{}, 0, 0, 0, 13, nullptr, nullptr, 2, 0},
    /* 12 user camera: never read */ {{}, 0, 0, 0, 0, nullptr, nullptr, 0, 0},
    /* 13 scripted sequence */ {{}, 0, 0, 0, 15, nullptr, nullptr, 4, 0},
    /* 14 slow pan */ {{}, 0, 0, 0, 30, nullptr, nullptr, 2, 0},
    /* 15 kick-off */ {{}, 0, 0, 0, 2, "Kickoff", nullptr, 3, 5},
    /* 16 hold */ {{}, 0, 0, 0, 31, nullptr, nullptr, 0, 0},
    /* 17 match facts */ {{}, 0, 0, 0, 2, "MatchFacts", nullptr, 0, 0},
    /* 18 replay focus */ {{}, 20, 3, 48, 4, "Focus float", nullptr, 2, 0},
};
constexpr int32_t USER_CAMERA = 12;

void apply(const SELECTION &s, int32_t mode) {
    for (const auto &setting : s.settings)
        if (setting[0]) camData.settings[setting[0]] = setting[1];
    CAMPIPE_switchTargetGen(mode, s.target, 0, 0);
    CAMPIPE_switchPostTarget(mode, s.postTarget, s.postTargetP1, 0);
    CAMPIPE_switchPositionGen(mode, s.position, CAM_nameParam(s.camera1), CAM_nameParam(s.camera2));
    CAMPIPE_switchPostPosition(mode, s.postPosition, s.postPositionP1, 0);
}

void applyUser(int32_t mode) {
    const int32_t *u = camData.userCam;
    static const int32_t limits[CAM_STAGES] = {CAM_TARGETGENS, CAM_POSTTARGETS, CAM_POSITIONGENS, CAM_POSTPOSITIONS};
    void (*const switches[CAM_STAGES])(int32_t, int32_t, int32_t, int32_t) = {
        CAMPIPE_switchTargetGen, CAMPIPE_switchPostTarget, CAMPIPE_switchPositionGen, CAMPIPE_switchPostPosition};
    for (int32_t stage = 0; stage < CAM_STAGES; ++stage)
        if (u[stage] >= 0 && u[stage] < limits[stage]) switches[stage](mode, u[stage], u[4 + 2 * stage], u[5 + 2 * stage]);
}

}  // namespace

int32_t CAM_setCamera(int32_t camera, int32_t mode) {
    CALLLOG_add("CAM_setCamera(%d,%d)", static_cast<int>(camera), static_cast<int>(mode));
    if (!camData.active) return 0;
    if (camera == USER_CAMERA) applyUser(mode);
    else if (camera >= 0 && camera < static_cast<int32_t>(sizeof DEFAULTS / sizeof DEFAULTS[0])) apply(DEFAULTS[camera], mode);
    camData.camera = camera;
    return 1;
}
