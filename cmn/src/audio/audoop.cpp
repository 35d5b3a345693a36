// Out-of-play audio and the announcer's timing.
#include "cmn/src/audio/audoop.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/event/eventmgr.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/print.h"
#include "core/thread.h"

// Plays sound tracks for scripted sequences on a stream shared with the music, and times the
// stadium announcer around them. Events drive the state: a sequence start sets it to playing, its
// end to fading or held, and AUDOOP_update brings it back to stopped once the stream has drained.
// A delayed announcement waits in a single slot and is started by update only in the stopped
// state. AUDMSC_init has to come before AUDOOP_init, which borrows the music stream.
AUDOOPSTATE gAudOop = {0, nullptr, AUDOOP_STOPPED, 0, 0, 0, 0, 0, 0, 0};

namespace {

bool musicOn() { return AUDDBG_switch(AUDDBG_MUSIC) != 0; }
uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

// An id out of range falls back to 0, which keeps the tuning table lookups within their arrays.
int32_t announcementId(int32_t id) { return id >= 0 && id < AUDTN_ANNOUNCEMENTS ? id : 0; }

// A due tick of 0 reads as none: it is nudged to 1.
uint32_t dueAfter(int32_t id) {
    // The delay is in milliseconds and is converted to ticks: at 100 ticks a second, 1500 becomes
    // 100 * 1500 / 1000 = 150. The product is formed in 64 bits so that it cannot overflow before
    // the division.
    const uint32_t due = now() + static_cast<uint32_t>(static_cast<int64_t>(TIMERhz) *
                                                       AiAUDIOTN_tuningSfxTbl.announcerDelay[announcementId(id)] / 1000);
    return due ? due : 1;
}

AUDSTRMREC *announcerStream() {
    return gAudOop.useChantStream ? AUDCHT_getStreamHandle() : AUDSPC_getStreamHandle();
}

void playAnnouncement() {
    const int32_t id = announcementId(gAudOop.announcement);
    AUDCHT_playAnnouncer(announcerStream(), id, AiAUDIOTN_tuningSfxTbl.announcerMasterVolume,
                         AiAUDIOTN_tuningSfxTbl.announcerFadeIn[id]);
    gAudOop.announcerQueued = gAudOop.announcerDelayed = 0;
}

}  // namespace

// Takes a name from 8 payload bytes that need not end in a NUL, so out must hold 9. Only letters,
// digits and underscores pass: "GOAL_01" is accepted, while a dot or a slash empties the result,
// which keeps the name from leaving the folders AUDOOP_play puts in front of it.
int32_t AUDOOP_sequenceName(const void *payload, char *out) {
    out[0] = 0;
    if (!payload) return 0;
    std::memcpy(out, payload, 8);
    out[8] = 0;
    const size_t n = std::strlen(out);
    if (n == 0) return 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = out[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            out[0] = 0;
            return 0;
        }
    }
    return 1;
}

int32_t AUDOOP_scriptedAudio(int32_t, void *payload) {
    if (!AUDCHT_isAnnouncerPlaying()) AUDCHT_fade(180);
    char name[9];
    if (AUDOOP_sequenceName(payload, name)) AUDOOP_play(name);
    return 0;
}

void AUDOOP_play(const char *name) {
    if (!gAudOop.initialised || !musicOn() || !name) return;
    char path[AUDSTRM_NAMEBYTES];
    std::snprintf(path, sizeof path, "data\\cmn\\be\\%s.str", name);
    if (!FILE_exists(path)) {
        std::snprintf(path, sizeof path, "data\\audio\\oop\\%s.str", name);
        // With no file in either folder the state still becomes playing, so the end event is
        // handled as usual, and the ambience and music are not interrupted.
        if (!FILE_exists(path)) {
            // A sequence without a sound track.
            gAudOop.state = AUDOOP_PLAYING;
            return;
        }
    }
    // Both share this stream's channel, so they give way once a file is known to exist.
    AUDAMB_stop();
    AUDMSC_stop();
    AUDSTRMITEM item;
    if (AUDSTRM_initItem(&item, AUDSTRM_MODE_INTERRUPT, AUDSYS_retriveRelVol(AUDVOL_OOP) * gAudOop.volume / 100, path,
                         0)) {
        item.fadeIn = 2000;
        AUDSTRM_queue(gAudOop.stream, &item);
    }
    gAudOop.state = AUDOOP_PLAYING;
}

int32_t AUDOOP_scriptEnded(int32_t, void *) {
    if (!gAudOop.initialised) return 0;
    // Set before the calls below because AUDOOP_fadeOut returns at once in the stopped state. It
    // also lets AUDOOP_update reach AUDOOP_stop, which starts the clock of a queued announcement.
    gAudOop.state = AUDOOP_FADING;
    if (!gAudOop.announcerQueued) AUDCHT_resume();
    if (Game.state == GAMESTATE_GOAL || Game.state == GAMESTATE_FOUL) {
        // After a goal or foul the sound is lowered, not ended: a master volume of 80 becomes 80 *
        // 6 / 10 = 48 percent of the out-of-play setting. It holds there until
        // AUDOOP_momentZoomOver fades it or the stream runs out.
        AUDSTRM_fade(gAudOop.stream, 1500,
                     AUDSYS_retriveRelVol(AUDVOL_OOP) * ((AiAUDIOTN_tuningSfxTbl.oopMasterVolume * 6) / 10) / 100);
        gAudOop.state = AUDOOP_HELD;
    } else if (Game.state == GAMESTATE_PERIODSTART && GameTime.periodIndex == 0) {
        AUDOOP_fadeOut(3000);
    } else {
        AUDOOP_fadeOut(1500);
    }
    return 0;
}

int32_t AUDOOP_momentZoomOver(int32_t, void *) {
    if (gAudOop.state == AUDOOP_HELD) AUDOOP_fadeOut(1500);
    return 0;
}

void AUDOOP_init() {
    CALLLOG_add("AUDOOP_init");
    if (!gAudOop.initialised && musicOn() && AUDMSC_getStreamHandle()) {
        gAudOop.stream = AUDSTRM_createShared(6, AUDMSC_getStreamHandle(), "OOP audio");
        if (gAudOop.stream) {
            AUDSTRM_setSideChainCompressionType(gAudOop.stream, AUDSTRM_DUCKED);
            gAudOop.initialised = 1;
        }
    }
    // The events are subscribed even when no stream was made. AUDOOP_play and AUDOOP_scriptEnded
    // test initialised themselves, while AUDOOP_scriptedAudio can still fade the chants.
    static const struct {
        int32_t id, bytes;
        EVENTHANDLER fn;
    } events[] = {{191, 8, AUDOOP_scriptedAudio}, {44, 0, AUDOOP_scriptEnded}, {61, 4, AUDOOP_momentZoomOver}};
    for (const auto &e : events)
        if (!EVENTMGR_registerEvent(e.id, e.bytes, e.fn))
            PRINT_alert("WARNING: out-of-play audio could not subscribe to event %d\n", static_cast<int>(e.id));
    gAudOop.announcerQueued = gAudOop.announcerDelayed = 0;
    gAudOop.state = AUDOOP_STOPPED;
}

void AUDOOP_purge() {
    CALLLOG_add("AUDOOP_purge");
    if (gAudOop.stream) AUDSTRM_release(gAudOop.stream);
    gAudOop.stream = nullptr;
    gAudOop.state = AUDOOP_STOPPED;
    gAudOop.initialised = 0;
}

void AUDOOP_update() {
    switch (gAudOop.state) {
    case AUDOOP_HELD:
    case AUDOOP_FADING:
        if (AUDSTRM_totalRequests(gAudOop.stream) == 0) AUDOOP_stop();
        break;
    case AUDOOP_STOPPED:
        if (gAudOop.announcerQueued && gAudOop.announcerDelayed && !AUDCHT_isAnnouncerPlaying()) {
            // The signed difference survives a wrap of the tick counter: with now at 0xFFFFFFFE
            // and a due tick of 5 it is -7, so the announcement keeps waiting.
            if (static_cast<int32_t>(now() - gAudOop.announcerDue) >= 0) playAnnouncement();
            AUDCHT_resume();
        }
        break;
    default:
        break;
    }
}

void AUDOOP_stop() {
    CALLLOG_add("AUDOOP_stop");
    if (gAudOop.state == AUDOOP_STOPPED) return;
    if (AUDSTRM_totalRequests(gAudOop.stream) > 0) {
        AUDSTRM_clearPending(gAudOop.stream);
        AUDSTRM_stop(gAudOop.stream);
    }
    AUDSTRMREC *amb = AUDAMB_getStreamHandle(), *music = AUDMSC_getStreamHandle();
    // The ambience comes back only if its stream and the music's both exist and are idle, so it
    // does not cut into music that has taken the channel.
    if (amb && music && AUDSTRM_totalRequests(amb) == 0 && AUDSTRM_totalRequests(music) == 0) AUDAMB_play(3000);
    if (gAudOop.announcerQueued) {
        // The delay is counted afresh from the end of the sequence, so an announcement queued
        // while it ran does not come due the moment it stops.
        gAudOop.announcerDelayed = 1;
        gAudOop.announcerDue = dueAfter(gAudOop.announcement);
    }
    gAudOop.state = AUDOOP_STOPPED;
}

void AUDOOP_fadeOut(int32_t ms) {
    CALLLOG_add("AUDOOP_fadeOut(%d)", static_cast<int>(ms));
    if (gAudOop.state == AUDOOP_STOPPED) return;
    AUDSTRM_fadeOut(gAudOop.stream, ms);
    // The stream is still sounding at this point; AUDOOP_update completes the stop when its
    // requests are gone.
    gAudOop.state = AUDOOP_FADING;
}

void AUDOOP_setVol() {
    if (gAudOop.initialised) AUDSTRM_updateVolume(gAudOop.stream, AUDSYS_retriveRelVol(AUDVOL_OOP) * gAudOop.volume / 100);
}

// Only stores the percentage; it is heard at the next AUDOOP_setVol or AUDOOP_play.
void AUDOOP_setVolGivenRelValue(int32_t volume) {
    CALLLOG_add("AUDOOP_setVolGivenRelValue(%d)", static_cast<int>(volume));
    gAudOop.volume = volume;
}

void AUDOOP_useSCC(int32_t flag) {
    AUDSTRM_setSideChainCompressionType(gAudOop.stream, flag ? AUDSTRM_DUCKED : AUDSTRM_UNAFFECTED);
}

void AUDOOP_queueStadiumAnnouncer(int32_t announcement, int32_t delayed, int32_t useChantStream) {
    CALLLOG_add("AUDOOP_queueStadiumAnnouncer(%d,%d,%d)", static_cast<int>(announcement), static_cast<int>(delayed),
                static_cast<int>(useChantStream));
    // Announcement numbers index the seven announcer lists.
    if (announcement < 0 || announcement >= AUDTN_ANNOUNCEMENTS) return;
    // There is one slot, so a new announcement replaces one still waiting.
    gAudOop.announcement = announcement;
    gAudOop.useChantStream = useChantStream;
    gAudOop.announcerQueued = 1;
    if (delayed) {
        gAudOop.announcerDelayed = 1;
        gAudOop.announcerDue = dueAfter(announcement);
    } else {
        // Plays at once whatever the state, and empties the slot again.
        playAnnouncement();
    }
}

void AUDOOP_clearAnnouncerQueue() {
    CALLLOG_add("AUDOOP_clearAnnouncerQueue");
    gAudOop.announcerQueued = gAudOop.announcerDelayed = 0;
}

int32_t AUDOOP_isPlaying() { return gAudOop.playing; }
AUDSTRMREC *AUDOOP_getStreamHandle() { return gAudOop.stream; }
