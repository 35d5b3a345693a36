// The movie player: streams a movie file's chunks through the core chunked
// streams, hands the "MPCh" video chunks to the decoder and the audio
// chunks to a tapping sound stream, and keeps a movie clock that runs at a
// settable speed, follows the audio and says when the next picture is due.
#pragma once
#include <cstdint>

#include "core/stream.h"
#include "lib/avlu/avlu.h"

namespace AVLU {

typedef int32_t (*AV_TICKFN)();

// Movie clock in core-timer ticks; speed 4096 is normal, 0 stopped.
class AV_MS_TIMER {
  public:
    uint32_t lastTick = 0;
    uint64_t accumulated = 0;
    int32_t speed = 4096;

    void Start();
    void Update();
    // Accumulates at the old speed, then takes the new one (at most 16384).
    void SetSpeed(int32_t newSpeed);
    // Accumulated ticks in milliseconds (the product kept to 32 bits).
    uint32_t Milliseconds() const;
    // The tick source (TIMER_gettick unless replaced, for tests).
    static void SetTickSource(AV_TICKFN fn);
    static int32_t Now();
};

enum : int32_t {
    AV_MAXSPEED = 16384,
    AV_DRIFTLIMIT = 265,
};

// The audio-follow rule, for an audio time above the last one seen (any
// other changes nothing): the drift decays by an eighth and takes the new
// difference; at AV_DRIFTLIMIT the clock start moves back by an eighth of
// it and the drift restarts.  True when the clock start moved.
bool AV_followAudio(int32_t *lastAudioMs, int32_t *drift, uint32_t *clockStart, int32_t audioMs, int32_t videoMs);

class AUDIO_PLAYER {
  public:
    float one = 1.0f;
    void *buffer = nullptr;
    int32_t unused = 0;
    int32_t stream = -1;
    int32_t request = -1;

    AUDIO_PLAYER(STREAMHANDLE tap, uint32_t coreRequest);
    ~AUDIO_PLAYER();
    void StartSound();
    void SetSpeed(int32_t speed);
    void SetVol(int32_t volume);
    bool IsAudioFinished();
    // Milliseconds played less the output latency; false without a request.
    bool PositionMs(int32_t *ms);
};

class AV_PLAYER {
  public:
    // Load mode 0 streams the files, 1 loads each whole in the background
    // (taken when the movie starts) and streams it from memory, 2 streams
    // memory images the caller keeps.
    AV_PLAYER(const char *file, int32_t bufferSize, int32_t loadMode, int32_t soundMode);
    // A movie whose pictures and sound are two files of the same chunk form,
    // each read through its own stream buffer.
    AV_PLAYER(const char *videoFile, int32_t videoBufferSize, const char *audioFile, int32_t audioBufferSize,
              int32_t loadMode, int32_t soundMode);
    // The same from two memory images (load mode 2; another mode is taken
    // as 2, there being no file to load).
    AV_PLAYER(const void *videoMemory, int32_t videoSize, int32_t videoBufferSize, const void *audioMemory,
              int32_t audioSize, int32_t audioBufferSize, int32_t loadMode, int32_t soundMode);
    AV_PLAYER(const void *videoMemory, int32_t videoSize, int32_t videoBufferSize, const void *audioMemory,
              int32_t audioSize, int32_t audioBufferSize, int32_t soundMode);
    // A movie image in memory (load mode 2), the caller keeping it.
    AV_PLAYER(const void *memory, int32_t size, int32_t bufferSize, int32_t soundMode);
    virtual ~AV_PLAYER();

    // Made without trouble (the allocator is there, the stream queued).
    bool Valid() const { return valid; }
    FRAME *GetFirstFrame(int32_t pictures, int32_t startOffsetMs);
    bool IsTimeForDecode();
    FRAME *GetFrame(float target);
    void SetSpeed(int32_t speed);
    void Pause() { SetSpeed(0); }
    void UnPause() { SetSpeed(4096); }
    void SetVol(int32_t volume);
    bool IsAudioFinished();
    uint32_t SyncedAudioTime();
    DECODER *Decoder() { return decoder; }
    bool HasAudio() const { return audioPresent != 0; }
    // The video stream was read to its end without the end code that closes
    // every whole picture sequence: the file was cut short.
    bool EndedShort() const { return videoEnded && !videoEndCode; }

    static int32_t StaticGetAVLUChunk(DECODER *decoder, void *streamer, CHUNK **chunk);
    static void StaticReleaseAVLUChunk(DECODER *decoder, void *streamer, CHUNK *chunk);
    int32_t GetAVLUChunk(CHUNK **chunk);
    void ReleaseAVLUChunk(CHUNK *chunk);

    AUDIO_PLAYER *audio = nullptr;
    void *videoBuffer = nullptr;
    void *audioBuffer = nullptr;  // separate audio only
    const char *videoSource = nullptr;
    const void *videoMemory = nullptr;
    int32_t videoMemorySize = 0;
    const char *audioSource = nullptr;
    const void *audioMemory = nullptr;
    int32_t audioMemorySize = 0;
    int32_t separateAudio = 0;
    int32_t loadMode = 0;
    int32_t soundMode = 0;
    // Load mode 1: the background loads, then the images they made.
    uint32_t videoLoad = 0, audioLoad = 0;
    void *videoImage = nullptr, *audioImage = nullptr;
    STREAMHANDLE videoStream = nullptr;
    STREAMHANDLE audioStream = nullptr;
    uint32_t videoRequest = 0;
    uint32_t audioRequest = 0;
    int32_t startOffset = 0;
    uint32_t currentFrame = 0;
    float targetFrame = 0.0f;
    uint32_t clockStart = 0;
    int32_t lastAudioTime = 0;
    int32_t audioPresent = 0;
    int32_t drift = 0;
    AV_MS_TIMER *clock = nullptr;
    AV_PLAYER *self = nullptr;
    DECODER *decoder = nullptr;
    bool valid = false;
    // The last four bytes of the pictures' stream handed to the decoder, and
    // the four that ended at its last byte other than 0 (zeros may pad the
    // stream after its end code); whether the stream was read to its end.
    uint32_t videoTail = 0, videoTailAtMark = 0;
    bool videoEnded = false;
    bool videoEndCode = false;

  private:
    void Init(int32_t bufferSize, int32_t audioBufferSize);
    bool MakeStreams(int32_t bufferSize, int32_t audioBufferSize);
    bool TakeLoads();
};

}  // namespace AVLU
