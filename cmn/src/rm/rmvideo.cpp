// PLACEHOLDER of the movie player's calls (see rmvideo.h).
#include "cmn/src/rm/rmvideo.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/fescrn/fevideo.h"

void VIDEO_init() { CALLLOG_add("VIDEO_init"); }
void VIDEO_purge() { CALLLOG_add("VIDEO_purge"); }
void VIDEO_update() { CALLLOG_tally("VIDEO_update"); }
void VIDEO_stop() { CALLLOG_add("VIDEO_stop"); }

void VIDEO_play(const VIDEOPARAMS *p) {
    if (!p) return;
    char name[FEVIDEO_PATHBYTES];
    FEVIDEO_getVideoName(name, p->movie);
    CALLLOG_add("VIDEO_play(%d,%s)", static_cast<int>(p->movie), name);
}
