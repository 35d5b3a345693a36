// Packet playback: feeds a software-mixer voice from a ring of packets, each
// a run of frames with one data block per channel.  The mixer's packet
// unpackers take packets channel by channel; a packet counts as heard once
// the channel with the highest voice index (the high channel) has taken it,
// and its frames as played once mixed.  Release and frame notifications are
// queued while mixing and delivered afterwards (SNDPKTPLAYI_flushcallbackdata,
// after every driver frame and by stop), under the library's mutex.
#pragma once
#include <cstdint>

#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndpatch.h"

enum {
    SNDPKT_CHANNELS = 6,
    SNDPKT_CONTINUATION = static_cast<int32_t>(0x80000000u),
    SNDPKT_NOTIFICATIONS = 96,
    SNDPKT_HEADERBYTES = 124,
    SNDPKT_SLOTBYTES = 32,
};

// A played packet's channel-0 data address and the owner's word.
typedef void (*SNDPKTRELEASEFN)(const void *data, uint32_t user);
// Frames of the player's sound mixed.
typedef void (*SNDPKTFRAMESFN)(int32_t player, int32_t frames, uint32_t user);

// A packet as submitted.
struct SNDPACKET {
    uint32_t unused0;
    uint32_t frames;   // frame count, bit 31 the continuation bit
    uint32_t bytes;    // readable bytes of each channel's data (0: not given); a
                       // speech packet is only decoded within them
    const void *data[SNDPKT_CHANNELS];
};

struct SNDPKTSLOT {
    uint32_t bytes;    // the packet's readable bytes (its number is submit's answer)
    uint32_t frames;   // bit 31 continuation
    const void *data[SNDPKT_CHANNELS];
};
static_assert(sizeof(void *) != 4 || sizeof(SNDPKTSLOT) == SNDPKT_SLOTBYTES);

struct SNDPKTPLAYER {
    int32_t voice;      // voice handle, -1 none
    uint32_t counter;   // packet numbers
    uint16_t readpos[SNDPKT_CHANNELS];
    uint16_t waiting[SNDPKT_CHANNELS];
    uint8_t highchannel;
    uint8_t active;
    uint16_t hwpos;     // oldest packet not yet released
    uint16_t writepos;
    uint16_t ringsize;
    uint32_t queued;    // frames submitted, not yet taken by the high channel
    uint32_t atmixer;   // frames taken, not yet played
    void *area;
    SNDPKTRELEASEFN release;
    SNDPKTFRAMESFN framesfn;
    uint32_t user;
    SNDSAMPLEFORMAT format;
    void *chandata[SNDPKT_CHANNELS];
    uint32_t chandatalength[SNDPKT_CHANNELS];
    SNDPKTSLOT *ring;
};
static_assert(sizeof(SNDPKTPLAYER) <= SNDPKT_HEADERBYTES);

int32_t SNDPKTPLAY_overhead(int32_t slots);
// A player in area (its ring from the bytes left): the handle, -9 with no
// free slot or too small an area, -6 when the platform refuses.
int32_t SNDPKTPLAY_create(SNDPKTRELEASEFN release, SNDPKTFRAMESFN frames, uint32_t user, void *area, int32_t bytes);
// Starts the player's sound: the voice handle or a negative code.  The
// player takes over the attributes' per-channel data copies.
int32_t SNDPKTPLAY_start(int32_t player, const SNDSAMPLEFORMAT *format, SNDSAMPLEATTR *attr, const SNDPLAYOPTS *opts);
// The packet's number, -13 when the ring is full, -8 for a bad player.
int32_t SNDPKTPLAY_submit(int32_t player, const SNDPACKET *packet);
int32_t SNDPKTPLAY_submitspace(int32_t player);
int32_t SNDPKTPLAY_framesoutstanding(int32_t player);
int32_t SNDPKTPLAY_hardwareframesoutstanding(int32_t player);
int32_t SNDPKTPLAY_stop(int32_t player);
// Not offered: -15.
int32_t SNDPKTPLAY_purge(int32_t player);
int32_t SNDPKTPLAY_destroy(int32_t player);

// Mixer side.  The channel's next packet data (-1 for a packet without
// data), with its frames, continuation (-1 set, 0 clear) and readable
// bytes (0 when not given); null when none waits.
const void *SNDPKTPLAYI_get(int32_t player, int32_t channel, int32_t *frames, int32_t *continuation,
                            uint32_t *bytes = nullptr);
void SNDPKTPLAYI_freeframes(int32_t player, int32_t channel, int32_t frames);
void SNDPKTPLAYI_flushcallbackdata();
// The player whose sound plays on this platform voice, or -1.
int32_t SNDPKTPLAYI_voicetopackethandle(int32_t voice);
// The channel of the head's sound with the highest voice index.
int32_t SNDPKTPLAYI_gethighchannel(int32_t head, int32_t channels);
SNDPKTPLAYER *SNDPKTPLAYI_player(int32_t player);
// Forgets every player (the library's start and shut-down).
void SNDPKTPLAYI_reset();

// The head platform voice of the sound the mixer voice plays, and which of
// its channels the mixer voice is (0 the head).
int32_t SNDDRV_getmastervoice(int32_t mixervoice);
int32_t SNDDRV_getsamplechan(int32_t mixervoice);
