// Audio streams: the game's handle on a sound-library stream channel, with
// a queue of up to 16 files played one after the other, each with its own
// volume, offset, fade-in, play length and fade-out; fades, loops, gapless
// chains, end callbacks, ducking while commentary speaks and the direction
// of positional sounds.  Several streams may take turns on one channel.
#pragma once
#include <cstdint>

enum {
    AUDSTRM_MAXSTREAMS = 6,
    AUDSTRM_QUEUE = 16,
    AUDSTRM_MAXSHARERS = 5,
    AUDSTRM_NAMEBYTES = 130,
    AUDSTRM_HOLD = 300,     // the channel hold of a flag-2 file
    AUDSTRM_SECONDBYTES = 1741,
};

// Queueing modes.
enum { AUDSTRM_MODE_IFEMPTY = 0, AUDSTRM_MODE_APPEND = 1, AUDSTRM_MODE_INTERRUPT = 2 };
// Lengths.
enum { AUDSTRM_TOEND = -1, AUDSTRM_LOOP = -2 };
// Item flags.
enum {
    AUDSTRM_SENTENCE = 1,
    AUDSTRM_HOLDFLAG = 2,
    AUDSTRM_CHAINED = 4,
    AUDSTRM_POSITIONAL = 8,
    AUDSTRM_CALLBACK = 32,
};
// Stream states.
enum { AUDSTRM_STARTING = 0, AUDSTRM_PLAYING = 1, AUDSTRM_FADING = 2, AUDSTRM_STOPPED = 3 };
// Ducking types.
enum { AUDSTRM_BOOSTED = 0, AUDSTRM_DUCKED = 1, AUDSTRM_UNAFFECTED = 2 };

typedef void (*AUDSTRMCALLBACK)(uint32_t arg);

// One queued file; times in ms as handed in, timer ticks once queued.
struct AUDSTRMITEM {
    int32_t mode;
    uint16_t volume;   // 0..100
    char name[AUDSTRM_NAMEBYTES];
    int32_t offset;    // byte offset into the file
    int32_t fadeIn;
    int32_t length;    // > 0 a time, -1 to the end, -2 loop, 0 fade out at once
    int32_t fadeOut;
    int32_t x, y, z;   // world position of a positional file
    uint32_t flags;
    AUDSTRMCALLBACK callback;
    uint32_t callbackArg;
};
static_assert(sizeof(AUDSTRMITEM) == 176);

struct AUDSTRMREC {
    char name[16];
    int32_t inUse;
    int32_t owner;      // among sharers: 1 for the one that last started on the channel
    AUDSTRMREC *sharers[AUDSTRM_MAXSHARERS];
    int32_t sharerCount;
    int32_t kind;
    int32_t channel;    // -1 when none
    void *memory;
    int32_t state;
    uint16_t volume;
    uint32_t stateTime; // timer tick of the last state change
    AUDSTRMITEM queue[AUDSTRM_QUEUE];
    int32_t count;
    int32_t request;    // the last request id handed to the channel
    int32_t fadeInStarted;
    int32_t fadeInAux;
    int32_t duckType;
};

extern AUDSTRMREC gAudStrm[AUDSTRM_MAXSTREAMS];

// Life cycle.  Create gives null when all six records are in use.
AUDSTRMREC *AUDSTRM_create(int32_t kind, int32_t bufferBytes, int32_t maxRequests, const char *name);
AUDSTRMREC *AUDSTRM_createShared(int32_t kind, AUDSTRMREC *other, const char *name);
void AUDSTRM_release(AUDSTRMREC *stream);
// Records past the highest one in use.
int32_t AUDSTRM_recordCount();

// Fills an item with the defaults of a plain file: mode, volume, name and
// offset, no fades, to its end, no flags.  0 (item left empty) when the name
// does not fit the item.
int32_t AUDSTRM_initItem(AUDSTRMITEM *item, int32_t mode, int32_t volume, const char *name, int32_t offset);
// Queues a copy of request; 1 when it was accepted.
int32_t AUDSTRM_queue(AUDSTRMREC *stream, const AUDSTRMITEM *request);
void AUDSTRM_play(AUDSTRMREC *stream);
void AUDSTRM_stop(AUDSTRMREC *stream);
void AUDSTRM_clearPending(AUDSTRMREC *stream);
void AUDSTRM_fadeOut(AUDSTRMREC *stream, int32_t ms);
void AUDSTRM_fade(AUDSTRMREC *stream, int32_t ms, int32_t volume);
void AUDSTRM_updateVolume(AUDSTRMREC *stream, int32_t volume);
void AUDSTRM_setPriority(AUDSTRMREC *stream, int32_t normal, int32_t greedy);
void AUDSTRM_stopAll();

// Queries; 0 for a null stream.
int32_t AUDSTRM_getCurrentRequest(const AUDSTRMREC *stream, AUDSTRMITEM *out);
AUDSTRMITEM *AUDSTRM_getRequest(AUDSTRMREC *stream, int32_t i);
int32_t AUDSTRM_currentlyPlaying(const AUDSTRMREC *stream);
int32_t AUDSTRM_currentTimeLeft(const AUDSTRMREC *stream);
int32_t AUDSTRM_totalRequests(const AUDSTRMREC *stream);
int32_t AUDSTRM_isFading(const AUDSTRMREC *stream);
int32_t AUDSTRM_getCurrentVolume(const AUDSTRMREC *stream);

// Ducking while commentary speaks, and the microphone.
void AUDSTRM_setSideChainCompressionType(AUDSTRMREC *stream, int32_t type);
void AUDSTRM_startSideChainCompression(int32_t attackMs, int32_t releaseMs, int32_t boostPercent,
                                       int32_t duckPercent);
void AUDSTRM_endSideChainCompression();
int32_t AUDSTRM_isSideChainCompressionActive();
int32_t AUDSTRM_maxVolume(const AUDSTRMREC *stream);
void AUDSTRM_setMicrophonePosition(const int32_t *position);
void AUDSTRM_getMicrophonePosition(int32_t *out);
void AUDSTRM_updatePositionalStreams();

// Advances every stream; registered as a synchronous task (period 1,
// delay 0).  Returns 0.
int32_t AUDSTRM_update(int32_t arg, int32_t lateness);

// Releases every record and forgets the ducking and the microphone (the
// program's start state).
void AUDSTRM_resetAll();
