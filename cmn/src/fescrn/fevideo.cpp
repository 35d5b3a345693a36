// The front end's movies (see fevideo.h).
#include "cmn/src/fescrn/fevideo.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/vartext.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/pad.h"

namespace {

// Builds movie file paths and runs the movie screen's hand-over between the front end and the
// player. FEVIDEO_prepareVideo stores the index and raises gReadyPlay; the next
// FESMSG_MODESPECIFICS passes that index to the object "VIDE" and lowers the flag again. While the
// movie runs, FEVIDEO_processInput tells the player when to stop. The screen's ticks send
// FEMODE_FORWARD once per showing, held back while gWaitButUp says the stopping button is still
// down.
const char *const movies[] = {"zvl", "intro", "xsell"};
enum { MOVIES = sizeof movies / sizeof movies[0] };

int32_t gVideoDef;
int32_t gReadyPlay;
int32_t gWaitButUp;
int32_t gUserHasntReleasedBut;
int32_t forwardSent;

void build(char *path, const char *movie, const char *suffix) {
    std::snprintf(path, FEVIDEO_PATHBYTES, "%s\\%s_%s.%s", "data\\video", movie, suffix ? suffix : "", "mpc");
}

int32_t anyButtonDown() { return PAD_scan(0xFFFF); }

}  // namespace

int32_t FEVIDEO_getVideoName(char *out, int32_t index) {
    char path[FEVIDEO_PATHBYTES] = {};
    if (index < 0 || index >= MOVIES) {
        if (out) out[0] = 0;
        return 0;
    }
    const char *movie = movies[index];
    if (index == 0) {
        const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        // With no active options, text and speech both count as language 0.
        const int32_t languages[3] = {o ? o->TextLanguage : 0, OPTIONS_getLocalInstalledLanguage(),
                                      o ? o->InternalSpeechLanguage : 0};
        for (int32_t language : languages) {
            build(path, movie, LANGUAGE_GetLangExtension(language));
            if (FILE_exists(path)) break;
        }
    } else {
        // A checked, lowered copy: a region is a short code, never a path.
        char region[VARTEXT_CODEBYTES];
        if (!VARTEXT_getCode("VIDEO_REGION", region) || !region[0]) std::strcpy(region, "eu");
        build(path, movie, region);
        if (!FILE_exists(path)) build(path, movie, "eu");
    }
    // A null out still gets the existence answer, since the path is built in a local buffer.
    if (out) std::snprintf(out, FEVIDEO_PATHBYTES, "%s", path);
    return FILE_exists(path) ? 1 : 0;
}

int32_t FEVIDEO_prepareVideo(int32_t index) {
    CALLLOG_add("FEVIDEO_prepareVideo(%d)", static_cast<int>(index));
    gVideoDef = index;
    FEENGINE_setSoundStatus(0);
    FERES_audioFunc(1);
    gReadyPlay = 1;
    return 1;
}

int32_t FEVIDEO_preparedVideo() { return gVideoDef; }

int32_t FEVIDEO_processInput() {
    const int32_t down = anyButtonDown();
    // The press that was down as the movie started must not stop it: this returns 0 up to and
    // including the poll that finds the button released.
    if (gUserHasntReleasedBut) {
        if (!down) gUserHasntReleasedBut = 0;
        return 0;
    }
    if (down && gVideoDef != 0) {
        // Makes FESMSG_TICK wait for the release, so the stopping press is not carried into the
        // next screen.
        gWaitButUp = 1;
        return 1;
    }
    return 0;
}

void FEVIDEO_showHideMouseChat() {}

int32_t FEVIDEO_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FEENGINE_resetInputState();
        forwardSent = 0;
        if (gReadyPlay) {
            // Sampled before the movie is handed over, so FEVIDEO_processInput knows from its
            // first call whether a button is already held.
            gUserHasntReleasedBut = anyButtonDown();
            gWaitButUp = 0;
            FESCREEN_sendMessage(screen, FE_ID("VIDE"), 1900, 0, static_cast<uint32_t>(gVideoDef));
            gReadyPlay = 0;
        }
        break;
    case FESMSG_TICK:
        // A second way to clear the wait beside FESMSG_BUTTONUP, for a release whose message did
        // not reach this screen.
        if (!FEENGINE_isInputButtonDown()) gWaitButUp = 0;
        // Once per showing: the flow leaves the screen on it.
        if (!gWaitButUp && !forwardSent) {
            forwardSent = 1;
            FEMESSAGE_sendMessage(0, FEMODE_FORWARD, &gVideoDef, 0);
        }
        break;
    case FESMSG_BUTTONUP: gWaitButUp = 0; break;
    case FESMSG_REMOVING: FEENGINE_setSoundStatus(3); break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FEVIDEO_init() { FESCREEN_registerScreenMsgProc(FEVIDEO_SCREEN, 0, FEVIDEO_messageProc); }
