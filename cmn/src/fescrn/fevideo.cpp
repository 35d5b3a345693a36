// The front end's movie file names (see fevideo.h).
#include "cmn/src/fescrn/fevideo.h"

#include <cstdio>

#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/file.h"
#include "core/pad.h"

namespace {

const char *const movies[] = {"zvl", "intro", "xsell"};

void build(char *path, const char *movie, const char *suffix) {
    std::snprintf(path, FEVIDEO_PATHBYTES, "%s\\%s_%s.%s", "data\\video", movie, suffix ? suffix : "", "mpc");
}

}  // namespace

int32_t FEVIDEO_getVideoName(char *out, int32_t index) {
    char path[FEVIDEO_PATHBYTES] = {};
    if (index < 0 || index >= static_cast<int32_t>(sizeof movies / sizeof movies[0])) {
        if (out) out[0] = 0;
        return 0;
    }
    const char *movie = movies[index];
    if (index == 0) {
        const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        const int32_t languages[3] = {o ? o->TextLanguage : 0, OPTIONS_getLocalInstalledLanguage(),
                                      o ? o->InternalSpeechLanguage : 0};
        for (int32_t language : languages) {
            build(path, movie, LANGUAGE_GetLangExtension(language));
            if (FILE_exists(path)) break;
        }
    } else {
        const char *region = VAR_getString("VIDEO_REGION");
        if (!region) region = VAR_getString("REGION");
        build(path, movie, region ? region : "eu");
        if (!FILE_exists(path)) build(path, movie, "eu");
    }
    if (out) std::snprintf(out, FEVIDEO_PATHBYTES, "%s", path);
    return FILE_exists(path) ? 1 : 0;
}

int32_t FEVIDEO_processInput() {
    static int32_t held;
    if (PAD_scan(0xFFFF)) {
        held = 1;
        return 0;
    }
    if (!held) return 0;
    held = 0;
    return 1;
}
