// The camera settings screen; see pmcamera.h.
#include "cmn/src/pauseMenus/pmcamera.h"

#include <initializer_list>

#include "cmn/src/camera/camera.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"

namespace {

// Drives one pause screen from the messages reaching PMCAMERA_messageProc. Setup loads the shared
// cam record from the running camera and the active options, arrow presses change the scheme in
// camera and options at once, and a countdown in the tick pushes zoom and height to the camera.
// Edited levels stay in cam until the screen is removed, which writes them back. Ticks do nothing
// unless setup has run, since nUpdateCamera is set there and cleared on removal.
enum : int32_t {
    MSG_DISABLE = 270,
    MSG_HIDE = 273,
    MSG_SETPICTURE = 700,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_SELECT = 1011,
    MSG_CONSOLEBUTTON = 17,
    SLIDER_QUERY1 = 1304,
    SLIDER_QUERY2 = 1305,
    SHOW_MAIN = 272,
    HIDE_MAIN = 273,
};

// String ids indexed by scheme number; the list is filled in this order and then selected by
// scheme, so the two must agree.
const uint16_t cameraNames[PMCAMERA_SCHEMES] = {8651, 8653, 5907, 8652, 7639, 5745, 7638, 7623, 5762, 5765};

struct {
    int32_t nCamera;
    int32_t nStartCamera;
    int32_t zoom[PMCAMERA_SCHEMES];
    int32_t height[PMCAMERA_SCHEMES];
    int8_t nUpdateCamera;
    int32_t camTimer;
} cam;

// Anything outside 0 to 9 becomes 0, which keeps the arrays in cam within bounds: 10 and -1 both
// give 0.
int32_t scheme(int32_t n) { return n >= 0 && n < PMCAMERA_SCHEMES ? n : 0; }

// Drops the message when the screen has no such object, so callers need not check first.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    if (FEOBJ_findObj(screen, id)) FESCREEN_sendMessage(screen, id, message, p1, p2);
}

int32_t menuOwner() { return INPUTSYS_message(10, nullptr, 0); }

void setUp(FESCREENREC *screen) {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    // Outside the ten schemes (no camera running) the list shows the first.
    cam.nCamera = scheme(CAM_getScheme());
    // The running scheme wins over the stored one. The options are not written here; only an arrow
    // press does that.
    if (cam.nCamera != OPTIONS_getCamera(active)) {
        CAM_setScheme(cam.nCamera);
        PMPAUSG_cameraUpdate(screen);
    }
    // All ten are loaded because removal writes all ten back; a level skipped here would be
    // overwritten with an old one.
    for (int32_t n = 0; n < PMCAMERA_SCHEMES; ++n) {
        cam.zoom[n] = OPTIONS_getCameraZoomLevel(active, n);
        cam.height[n] = OPTIONS_getCameraHeightLevel(active, n);
    }
    PMPAUSG_disableMainMenuButtons(screen);
    PMPAUSG_setMainShowHide(screen, HIDE_MAIN);
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    send(screen, FE_ID("BTPT"), MSG_SETPICTURE, 0, FESUB_strToID(language == 11 || language == 12 ? "BTPX" : "BTPT"));
    PMCAMERA_setSliderPositions();
    cam.nUpdateCamera = 1;
    // Starts full, so the first push to the camera comes on the seventh tick.
    cam.camTimer = PMCAMERA_TIMER;
    PMPAUSG_setCommonObjects(screen);
    if (FEOBJ_findObj(screen, FE_ID("TELE"))) {
        // Emptied first, so running setup again does not list the names twice.
        send(screen, FE_ID("TELE"), LIST_CLEAR);
        for (uint16_t name : cameraNames) send(screen, FE_ID("TELE"), LIST_ADD, FE_WORD(LANGUAGE_getString(name)));
        send(screen, FE_ID("TELE"), LIST_SELECT, 0, static_cast<uint32_t>(cam.nCamera));
        cam.nStartCamera = cam.nCamera;
    }
    if (menuOwner() != 0) {
        send(screen, FE_ID("RAR0"), MSG_DISABLE);
        send(screen, FE_ID("LAR0"), MSG_DISABLE);
        for (FEOBJID id : {FE_ID("RSET"), FE_ID("SAVE")}) {
            send(screen, id, MSG_DISABLE);
            send(screen, id, MSG_HIDE);
        }
    }
}

void tick(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    if (!cam.nUpdateCamera) return;
    PMPAUSG_renderPauseClockInfo(screen);
    FESCREEN_defMessageProc(screen, FESMSG_TICK, p1, p2);
    if (--cam.camTimer <= 0) {
        cam.camTimer = PMCAMERA_TIMER;
        // Zoom is passed inverted, height as it is: a stored zoom of 80 reaches the camera as 20.
        CAM_setZoom(100 - cam.zoom[cam.nCamera]);
        CAM_setHeight(cam.height[cam.nCamera]);
        PMPAUSG_cameraUpdate(screen);
    }
    PMPAUSG_checkControllers();
}

void pressed(FESCREENREC *screen, uint32_t p1) {
    if (!p1) return;
    const FEOBJID id = FE_PTR<const FEOBJECT>(p1)->id;
    if (id == FE_ID("LAR0") || id == FE_ID("RAR0")) {
        // Wraps at both ends. Adding the count before subtracting keeps the left step from going
        // negative: 0 gives 9, and 9 stepped right gives 0.
        cam.nCamera = id == FE_ID("LAR0") ? (cam.nCamera + PMCAMERA_SCHEMES - 1) % PMCAMERA_SCHEMES
                                          : (cam.nCamera + 1) % PMCAMERA_SCHEMES;
        CAM_setScheme(cam.nCamera);
        OPTIONS_setCamera(OPTIONS_getCurrActiveOptions(), cam.nCamera);
        PMPAUSG_cameraUpdate(screen);
    }
    PMCAMERA_setSliderPositions();
}

void activated(FESCREENREC *screen, uint32_t p1) {
    if (!p1) return;
    const FEOBJID id = FE_PTR<const FEOBJECT>(p1)->id;
    if (id == FE_ID("CABI") || id == FE_ID("FORW")) {
        PMPAUSG_gotoPrevScreen();
    } else if (id == FE_ID("RSET")) {
        // Resets the levels in cam only; the camera gets them on the next timed push and the
        // options when the screen is removed.
        PMCAMERA_resetUserCam();
        CAM_setScheme(cam.nCamera);
        PMCAMERA_setSliderPositions();
        PMPAUSG_cameraUpdate(screen);
    }
}

void removed(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    for (int32_t n = 0; n < PMCAMERA_SCHEMES; ++n) {
        OPTIONS_setCameraZoomLevel(active, n, static_cast<int8_t>(cam.zoom[n]));
        OPTIONS_setCameraHeightLevel(active, n, static_cast<int8_t>(cam.height[n]));
    }
    // Stops tick from driving the camera once the screen is going away.
    cam.nUpdateCamera = 0;
    FESCREEN_defMessageProc(screen, FESMSG_REMOVING, p1, p2);
    PMPAUSG_setMainShowHide(screen, SHOW_MAIN);
}

}  // namespace

void PMCAMERA_init() { FESCREEN_registerScreenMsgProc(99, 0, PMCAMERA_messageProc); }

void PMCAMERA_resetUserCam() {
    for (int32_t n = 0; n < PMCAMERA_SCHEMES; ++n) cam.zoom[n] = cam.height[n] = PMCAMERA_LEVEL;
}

void PMCAMERA_setSliderPositions() {}

int32_t PMCAMERA_camera() { return cam.nCamera; }

int32_t PMCAMERA_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        // Default handling goes first, so setUp's messages come after it.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        setUp(screen);
        break;
    case FESMSG_TICK: tick(screen, p1, p2); break;
    case FESMSG_CONSOLEACT: pressed(screen, p1); break;
    case FESMSG_CONSOLE: activated(screen, p1); break;
    case FESMSG_BACK: PMPAUSG_gotoPrevScreen(); break;
    case MSG_CONSOLEBUTTON:
        if (p2 == 1 && menuOwner() == INPUTSYS_message(14, nullptr, 0)) {
            FEOSND_play(nullptr, 5, 0);
            PMPAUSG_gotoPrevScreen();
        }
        break;
    case SLIDER_QUERY1:
    case SLIDER_QUERY2:
        // The sender passes the address for the answer in p1; a null address is ignored.
        if (p1) *FE_PTR<int32_t>(p1) = 1;
        break;
    case FESMSG_REMOVING: removed(screen, p1, p2); break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    return 1;
}
