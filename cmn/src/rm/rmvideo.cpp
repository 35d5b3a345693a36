// The platform's video wrapper (see rmvideo.h).
#include "cmn/src/rm/rmvideo.h"

#include "cmn/src/audio/audsys.h"
#include "cmn/src/fescrn/fevideo.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/print.h"
#include "lib/avlu/avplayer.h"
#include "lib/sgr/sgr_video.h"

void VIDEO_init() { CALLLOG_add("VIDEO_init"); }
void VIDEO_purge() { CALLLOG_add("VIDEO_purge"); }
void VIDEO_update() { CALLLOG_tally("VIDEO_update"); }
void VIDEO_stop() { CALLLOG_add("VIDEO_stop"); }

int32_t VIDEO_input() { return FEVIDEO_processInput(); }

void VIDEO_play(const VIDEOPARAMS *p) {
    if (!p) return;
    char name[FEVIDEO_PATHBYTES];
    const int32_t exists = FEVIDEO_getVideoName(name, p->movie);
    CALLLOG_add("VIDEO_play(%d,%s)", static_cast<int>(p->movie), name);
    if (!exists) {
        PRINT_string(0, "VIDEO: no movie file %s, skipped\n", name);
        return;
    }
    AVLU::AV_PLAYER *player = SGRVIDEO_load(name, AUDSYS_isActive());
    // An empty file stands in for a movie the data set does not have; one
    // with content that cannot be played is a damaged file.
    const bool content = FILE_size(name) > 0;
    if (!player) {
        if (content) PRINT_alert("VIDEO: %s is damaged: the movie is skipped\n", name);
        else PRINT_string(0, "VIDEO: movie %s cannot be played, skipped\n", name);
        return;
    }
    SGRVIDEO_play(player, VIDEO_input);
    const bool cut = player->EndedShort();
    SGRVIDEO_delete(player);
    // The first picture is shown before any input can stop the movie: a
    // movie without one could not be read.  One read to its end without
    // the code that closes its pictures was cut short: its start played.
    const int32_t pictures = SGRVIDEO_lastPlay()->pictures;
    if (!content) return;
    if (pictures == 0) PRINT_alert("VIDEO: %s is damaged: the movie is skipped\n", name);
    else if (cut) PRINT_alert("VIDEO: %s is damaged: it ends after %d pictures\n", name, static_cast<int>(pictures));
}
