// The match ambience.
#include "cmn/src/audio/audamb.h"

#include <cstdio>

#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "core/calllog.h"
#include "core/random.h"
#include "core/thread.h"

AUDAMBSTATE gAudAmb;

namespace {

bool musicOn() { return AUDDBG_switch(AUDDBG_MUSIC) != 0; }
uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

}  // namespace

namespace {
// The type is frozen while the ambience plays, so a changed music volume counts only once playing
// is 0. A relative volume of 1 is enough to choose music. The type also serves as the chant block
// flag, which relies on AUDAMB_CROWDBED being 0 and AUDAMB_MUSIC non-zero.
void updateType() {
    if (gAudAmb.playing) return;
    gAudAmb.type = AUDSYS_retriveRelVol(AUDVOL_INGAMEMUSIC) >= 1 ? AUDAMB_MUSIC : AUDAMB_CROWDBED;
    // Chants are held back while the in-game music plays.
    AUDCHT_setBlock(gAudAmb.type);
}
}  // namespace

void AUDAMB_getCrowdStreamFilename(char *buffer) {
    // The cast to unsigned comes before the remainder, so a negative random number cannot give a
    // negative one: the result is 1 to 3, as in "crdbed02.str".
    std::snprintf(buffer, 48, "data/audio/sndmisc/strloop/crdbed%02d.str",
                  static_cast<int>(static_cast<uint32_t>(random()) % 3 + 1));
}

// The music stream must exist first, because the ambience shares it; without it initialised stays
// 0 and a later call can try again. The play flags are reset even if the stream was already made.
void AUDAMB_init() {
    const CALLLOGSCOPE scope("AUDAMB_init");
    if (!gAudAmb.initialised && musicOn() && AUDMSC_getStreamHandle()) {
        gAudAmb.stream = AUDSTRM_createShared(6, AUDMSC_getStreamHandle(), "ambient");
        if (gAudAmb.stream) {
            AUDSTRM_setSideChainCompressionType(gAudAmb.stream, AUDSTRM_DUCKED);
            updateType();
            gAudAmb.initialised = 1;
        }
    }
    gAudAmb.playing = gAudAmb.queued = gAudAmb.fadingIn = 0;
}

void AUDAMB_postInit() {
    const CALLLOGSCOPE scope("AUDAMB_postInit");
    updateType();
}

void AUDAMB_purge() {
    const CALLLOGSCOPE scope("AUDAMB_purge");
    if (gAudAmb.stream) AUDSTRM_release(gAudAmb.stream);
    gAudAmb.stream = nullptr;
    gAudAmb.initialised = gAudAmb.playing = 0;
}


void AUDAMB_updateType() {
    CALLLOG_add("AUDAMB_updateType");
    updateType();
}

// Both parts are percentages. For the crowd bed, a relative volume of 60, level 50 and master
// volume 80 give 60 * 4000 / 10000 = 24. For music, 60 with a master volume of 80 gives 48.
int32_t AUDAMB_calcVolume() {
    if (gAudAmb.type == AUDAMB_MUSIC)
        return AUDSYS_retriveRelVol(AUDVOL_INGAMEMUSIC) * AiAUDIOTN_tuningSfxTbl.musicMasterVolume / 100;
    return AUDSYS_retriveRelVol(AUDVOL_AMBIENCE) * (gAudAmb.level * AiAUDIOTN_tuningSfxTbl.crowdStreamMasterVolume) /
           10000;
}

// The type chosen earlier by updateType decides here; fadeInMs has no effect on music.
void AUDAMB_play(int32_t fadeInMs) {
    CALLLOG_add("AUDAMB_play(%d)", static_cast<int>(fadeInMs));
    if (!gAudAmb.initialised || !musicOn()) return;
    if (gAudAmb.type == AUDAMB_CROWDBED) AUDAMB_playCrowd(fadeInMs);
    else AUDAMB_playMusic();
}

void AUDAMB_playCrowd(int32_t fadeInMs) {
    char name[48];
    AUDAMB_getCrowdStreamFilename(name);
    AUDSTRMITEM item;
    if (AUDSTRM_initItem(&item, AUDSTRM_MODE_APPEND, AUDAMB_calcVolume(), name, 0)) {
        item.fadeIn = fadeInMs;
        AUDSTRM_queue(gAudAmb.stream, &item);
    }
    // Set even when no item could be queued, so that AUDAMB_update goes on trying.
    gAudAmb.playing = 1;
    gAudAmb.fadingIn = 1;
    // The product is made in 64 bits because milliseconds times the timer rate can exceed 32 bits.
    // The end time itself may wrap around.
    gAudAmb.fadeInEnd = now() + static_cast<uint32_t>(static_cast<int64_t>(fadeInMs) * TIMERhz / 1000);
}

void AUDAMB_playMusic() {
    AUDMSC_play(AUDSYS_retriveRelVol(AUDVOL_INGAMEMUSIC), AUDMSC_SHUFFLED);
    gAudAmb.playing = 1;
}

// Starts nothing itself. It sets playing so that AUDAMB_update runs, and that call starts the
// ambience once the music stream has no requests left.
void AUDAMB_queue(int32_t fadeInMs) {
    CALLLOG_add("AUDAMB_queue(%d)", static_cast<int>(fadeInMs));
    if (!gAudAmb.initialised || !musicOn()) return;
    gAudAmb.queuedFadeIn = fadeInMs;
    gAudAmb.playing = 1;
    gAudAmb.queued = 1;
}

void AUDAMB_update() {
    if (!gAudAmb.playing) return;
    // The signed difference stays right when the tick counter wraps between start and end of the
    // fade.
    if (gAudAmb.fadingIn && static_cast<int32_t>(now() - gAudAmb.fadeInEnd) > 0) gAudAmb.fadingIn = 0;
    // In-game music advances its own playlist: the ambience only starts it.
    if (gAudAmb.type == AUDAMB_MUSIC && !gAudAmb.queued) return;
    // A queued start watches the music stream, since it waits for that to run empty; a running
    // crowd bed watches its own stream.
    AUDSTRMREC *looked = gAudAmb.type == AUDAMB_MUSIC || gAudAmb.queued ? AUDMSC_getStreamHandle() : gAudAmb.stream;
    const int32_t n = AUDSTRM_totalRequests(looked);
    if (!gAudAmb.queued) {
        // One bed always waits behind the playing one.
        if (n < 2) AUDAMB_play(0);
    } else if (n == 0) {
        // Cleared so that the delayed start happens once; later updates then take the ordinary
        // path.
        gAudAmb.queued = 0;
        AUDAMB_play(gAudAmb.queuedFadeIn);
    }
}

void AUDAMB_stop() {
    if (gAudAmb.playing) {
        // Waiting beds are dropped before the current one is stopped, so none is left to follow
        // it.
        AUDSTRM_clearPending(gAudAmb.stream);
        AUDSTRM_stop(gAudAmb.stream);
        gAudAmb.playing = 0;
    }
    if (AUDMSC_isPlaying()) AUDMSC_stop();
}

// playing drops to 0 at once while the sound is still fading, which keeps AUDAMB_update from
// queueing another bed behind it.
void AUDAMB_fadeOut(int32_t ms) {
    CALLLOG_add("AUDAMB_fadeOut(%d)", static_cast<int>(ms));
    if (!gAudAmb.playing) return;
    AUDSTRM_fadeOut(gAudAmb.stream, ms);
    gAudAmb.playing = 0;
}

// Changes only the flag; the stream and its requests are left as they are.
void AUDAMB_setToStopped() {
    CALLLOG_add("AUDAMB_setToStopped");
    gAudAmb.playing = 0;
}

void AUDAMB_fade(int32_t level, int32_t ms) {
    CALLLOG_tally("AUDAMB_fade");  // by name alone, as the crowd level it follows
    // During the fade-in the new level is discarded, not stored, unlike in AUDAMB_updateVol, which
    // keeps it and skips only the volume change.
    if (gAudAmb.fadingIn) return;
    gAudAmb.level = level;
    if (gAudAmb.playing) AUDSTRM_fade(gAudAmb.stream, ms, AUDAMB_calcVolume());
}

void AUDAMB_updateVol(int32_t level) {
    gAudAmb.level = level;
    if (!gAudAmb.fadingIn) AUDAMB_setVol();
}

// Acts on the crowd bed only; with music chosen, the stream's volume is not touched from here.
void AUDAMB_setVol() {
    CALLLOG_add("AUDAMB_setVol");
    if (gAudAmb.initialised && gAudAmb.playing && gAudAmb.type == AUDAMB_CROWDBED)
        AUDSTRM_updateVolume(gAudAmb.stream, AUDAMB_calcVolume());
}

int32_t AUDAMB_getType() { return gAudAmb.type; }
int32_t AUDAMB_isPlaying() { return gAudAmb.playing; }
AUDSTRMREC *AUDAMB_getStreamHandle() { return gAudAmb.stream; }
