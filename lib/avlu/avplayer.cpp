// The movie player (see avplayer.h).
#include "lib/avlu/avplayer.h"

#include <cstring>
#include <new>

#include "core/asyncfile.h"
#include "core/mem.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "lib/avlu/ps2codec.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/sndplatform.h"

namespace AVLU {

namespace {

// Plays a movie by sorting one chunk stream, or one for pictures and one for sound, into taps by
// chunk tag. Init makes the streams and starts the reading; GetFirstFrame then builds the sound
// player, the decoder and the clock and returns the first picture. After that IsTimeForDecode
// compares the clock, nudged towards the audio position, with the current picture number, and
// GetFrame decodes up to a target. The decoder pulls its chunks back through the static callbacks,
// which turn the streamer pointer into the player again.
AV_TICKFN tickSource = TIMER_gettick;

constexpr uint32_t TAG_M = 0x4D;       // 'M' as the low byte of the tag word
constexpr uint32_t TAG_SC = 0x4353;    // 'S', 'C'
constexpr int32_t AUDIO_PACKETS = 30;

// Builds an object in avlu_sys memory, or returns null when the allocation fails. Such an object
// must go through destroy, not delete, so that its memory returns to the same allocator.
template <class T, class... A>
T *make(const char *name, A &&...args) {
    void *p = avlu_sys.Alloc(name, sizeof(T));
    return p ? new (p) T(static_cast<A &&>(args)...) : nullptr;
}

template <class T>
void destroy(T *p) {
    if (!p) return;
    p->~T();
    avlu_sys.Free(p);
}

}  // namespace

// ------------------------------------------------------------ clock

void AV_MS_TIMER::SetTickSource(AV_TICKFN fn) { tickSource = fn ? fn : TIMER_gettick; }
int32_t AV_MS_TIMER::Now() { return tickSource(); }

void AV_MS_TIMER::Start() {
    lastTick = static_cast<uint32_t>(Now());
    accumulated = 0;
    speed = 4096;
}

void AV_MS_TIMER::Update() {
    const uint32_t now = static_cast<uint32_t>(Now());
    // The subtraction is done in 32 bits before widening, so a tick counter that wraps still gives
    // the right distance: from 0xFFFFFFF0 to 0x10 is 32 ticks. At speed 2048 those 32 ticks count
    // as 16.
    uint64_t elapsed = now - lastTick;  // wraps
    if (speed != 4096) elapsed = (elapsed * static_cast<uint64_t>(speed)) >> 12;
    accumulated += elapsed;
    lastTick = now;
}

void AV_MS_TIMER::SetSpeed(int32_t newSpeed) {
    // Ticks up to now are counted at the old speed first; otherwise a pause would also apply to
    // time that has already been played.
    Update();
    if (newSpeed > AV_MAXSPEED) newSpeed = AV_MAXSPEED;
    if (newSpeed < 0) newSpeed = 0;
    speed = newSpeed;
}

uint32_t AV_MS_TIMER::Milliseconds() const {
    const uint32_t product = static_cast<uint32_t>(accumulated * 1000u);
    return TIMERhz > 0 ? product / static_cast<uint32_t>(TIMERhz) : 0;
}

bool AV_followAudio(int32_t *lastAudioMs, int32_t *drift, uint32_t *clockStart, int32_t audioMs, int32_t videoMs) {
    // An audio time that has not advanced carries no new information, and counting it again would
    // build up drift from a stale position.
    if (audioMs <= *lastAudioMs) return false;
    *lastAudioMs = audioMs;
    *drift = *drift - *drift / 8 + (audioMs - videoMs);
    // A single difference of 300 ms passes the limit at once and moves the clock start by 37. A
    // steady 40 ms builds up as 40, 75, 106 and so on, passes it on the 13th update at 266, and
    // moves the start by 33. Audio ahead lowers the start, which raises the movie time; audio
    // behind does the opposite through unsigned wrap.
    if (*drift >= AV_DRIFTLIMIT || *drift <= -AV_DRIFTLIMIT) {
        *clockStart -= static_cast<uint32_t>(*drift / 8);
        *drift = 0;
        return true;
    }
    return false;
}

// ------------------------------------------------------------ audio

AUDIO_PLAYER::AUDIO_PLAYER(STREAMHANDLE tap, uint32_t coreRequest) {
    // The size is asked for with the same channel and packet arguments that SNDSTRM_createtap gets
    // below; change them together. If the allocation or the stream fails, stream and request stay
    // negative and the other methods check for that.
    const int32_t bytes = SNDSTRM_overheadtap(1, AUDIO_PACKETS);
    buffer = avlu_sys.Alloc("AV::audiobuff", bytes);
    if (!buffer) return;
    SNDPLAYOPTS opts;
    SNDSYS_entercritical();
    SNDplaysetdef(&opts);
    stream = SNDSTRM_createtap(tap, &opts, 1, AUDIO_PACKETS, buffer, bytes);
    if (stream >= 0) request = SNDSTRM_queuerequestid(stream, -1, coreRequest);
    SNDSYS_leavecritical();
    if (request < 0) request = -1;
}

AUDIO_PLAYER::~AUDIO_PLAYER() {
    // The stream is destroyed before its buffer is freed, since it was created over that memory.
    if (stream >= 0) {
        SNDSYS_entercritical();
        SNDSTRM_destroy(stream);
        SNDSYS_leavecritical();
    }
    avlu_sys.Free(buffer);
}

void AUDIO_PLAYER::StartSound() {
    if (request < 0) return;
    SNDSYS_entercritical();
    SNDSTRM_modifyhold(request, 0);
    SNDSYS_leavecritical();
}

void AUDIO_PLAYER::SetSpeed(int32_t speed) {
    if (stream < 0) return;
    SNDSYS_entercritical();
    SNDSTRM_pitchmult(stream, speed);
    SNDSYS_leavecritical();
}

void AUDIO_PLAYER::SetVol(int32_t volume) {
    if (stream < 0) return;
    SNDSYS_entercritical();
    SNDSTRM_vol(stream, volume);
    SNDSYS_leavecritical();
}

bool AUDIO_PLAYER::IsAudioFinished() {
    if (stream < 0) return true;
    SNDSYS_entercritical();
    SNDSTRMSTATUS st{};
    SNDSTRMREQSTATUS rs{};
    bool finished = true;
    // A stream with no requests left, or one whose status cannot be read, counts as finished, so a
    // caller waiting for the end does not wait for ever.
    if (SNDSTRM_status(stream, &st) >= 0 && st.requests > 0 && SNDSTRM_requeststatus(st.firstid, &rs) >= 0)
        finished = rs.msremaining == 0;
    SNDSYS_leavecritical();
    return finished;
}

bool AUDIO_PLAYER::PositionMs(int32_t *ms) {
    if (stream < 0) return false;
    SNDSYS_entercritical();
    SNDSTRMSTATUS st{};
    SNDSTRMREQSTATUS rs{};
    bool ok = SNDSTRM_status(stream, &st) >= 0 && st.requests > 0 && SNDSTRM_requeststatus(st.firstid, &rs) >= 0;
    // Taking off the latency gives the position being heard rather than the one handed out. It can
    // be negative at the start: 20 ms played with 50 ms latency gives -30, which AV_followAudio
    // ignores because its last time starts at 0. On failure *ms is left untouched.
    if (ok) *ms = rs.msplayed - SNDPLATFORM_outputlatency();
    SNDSYS_leavecritical();
    return ok;
}

// ------------------------------------------------------------ player

AV_PLAYER::AV_PLAYER(const char *file, int32_t bufferSize, int32_t mode, int32_t sound) {
    videoSource = file;
    loadMode = mode;
    soundMode = sound;
    Init(bufferSize, 0);
}

AV_PLAYER::AV_PLAYER(const char *videoFile, int32_t videoBufferSize, const char *audioFile, int32_t audioBufferSize,
                     int32_t mode, int32_t sound) {
    videoSource = videoFile;
    audioSource = audioFile;
    separateAudio = audioFile != nullptr;
    loadMode = mode;
    soundMode = sound;
    Init(videoBufferSize, audioBufferSize);
}

AV_PLAYER::AV_PLAYER(const void *vMemory, int32_t vSize, int32_t videoBufferSize, const void *aMemory, int32_t aSize,
                     int32_t audioBufferSize, int32_t, int32_t sound)
    : AV_PLAYER(vMemory, vSize, videoBufferSize, aMemory, aSize, audioBufferSize, sound) {}

AV_PLAYER::AV_PLAYER(const void *vMemory, int32_t vSize, int32_t videoBufferSize, const void *aMemory, int32_t aSize,
                     int32_t audioBufferSize, int32_t sound) {
    videoMemory = vMemory;
    videoMemorySize = vSize;
    audioMemory = aMemory;
    audioMemorySize = aSize;
    separateAudio = aMemory != nullptr;
    loadMode = 2;
    soundMode = sound;
    Init(videoBufferSize, audioBufferSize);
}

AV_PLAYER::AV_PLAYER(const void *memory, int32_t size, int32_t bufferSize, int32_t sound) {
    videoMemory = memory;
    videoMemorySize = size;
    loadMode = 2;
    soundMode = sound;
    Init(bufferSize, 0);
}

bool AV_PLAYER::MakeStreams(int32_t bufferSize, int32_t audioBufferSize) {
    // With sound off the audio chunks are discarded by the filter, because nobody would take them
    // from their tap and they would fill the buffer.
    const uint32_t audioTap = soundMode == 0 ? 1u : static_cast<uint32_t>(STREAM_DISCARD);
    if (separateAudio) {
        // Pictures and sound each in a stream of their own.
        const int32_t overhead = STREAM_overhead(2, 2, 1);
        // The buffer holds the stream's own overhead as well as the chunks, so it must be larger
        // than that. On a failure here or below, what was already made stays in the members for
        // the destructor to free.
        if (bufferSize <= overhead || audioBufferSize <= overhead) return false;
        videoBuffer = avlu_sys.Alloc("AV::VideoStreamBuffer", bufferSize, 64);
        audioBuffer = avlu_sys.Alloc("AV::AudioStreamBuffer", audioBufferSize, 64);
        if (!videoBuffer || !audioBuffer) return false;
        videoStream = STREAM_create(2, 2, 1, videoBuffer, bufferSize);
        audioStream = STREAM_create(2, 2, 1, audioBuffer, audioBufferSize);
        if (!videoStream || !audioStream) return false;
        STREAM_setpriority(videoStream, STREAM_NORMALPRIORITY + 1, STREAM_GREEDYPRIORITY + 1);
        STREAM_setpriority(audioStream, STREAM_NORMALPRIORITY + 1, STREAM_GREEDYPRIORITY + 1);
        STREAM_setfilter(videoStream, 1, 0xFF, TAG_M, 1);
        STREAM_setfilter(videoStream, 2, 0, 0, STREAM_DISCARD);
        STREAM_setfilter(audioStream, 1, 0xFFFF, TAG_SC, static_cast<int32_t>(audioTap));
        STREAM_setfilter(audioStream, 2, 0, 0, STREAM_DISCARD);
        return true;
    }
    const int32_t overhead = STREAM_overhead(2, 3, 2);
    if (bufferSize <= overhead) return false;
    videoBuffer = avlu_sys.Alloc("AV::VideoStreamBuffer", bufferSize, 64);
    if (!videoBuffer) return false;
    videoStream = STREAM_create(2, 3, 2, videoBuffer, bufferSize);
    if (!videoStream) return false;
    // This handle is a tap of the video stream and not a stream of its own, which is why the
    // destructor destroys audioStream for separate audio only.
    audioStream = STREAM_taphandle(videoStream, 2);
    STREAM_setpriority(videoStream, STREAM_NORMALPRIORITY + 1, STREAM_GREEDYPRIORITY + 1);
    // Just the low byte of the tag is compared, so other chunk types starting with 'M' pass too;
    // GetAVLUChunk sorts those out. The last filter has mask 0 and matches whatever tag is left.
    STREAM_setfilter(videoStream, 1, 0xFF, TAG_M, 1);
    STREAM_setfilter(videoStream, 2, 0xFFFF, TAG_SC, soundMode == 0 ? 2 : STREAM_DISCARD);
    STREAM_setfilter(videoStream, 3, 0, 0, STREAM_DISCARD);
    return true;
}

void AV_PLAYER::Init(int32_t bufferSize, int32_t audioBufferSize) {
    self = this;
    // This must come before MakeStreams, which picks the audio filter from soundMode.
    if (!SNDSYS_inited()) soundMode = 1;
    // Without both allocation functions nothing can be made: the player
    // stays invalid (the debug break has been taken).
    if (!avlu_sys.Ready()) return;
    if (!MakeStreams(bufferSize, audioBufferSize)) return;
    // Each request ends at the audio's end chunk (or where its file ends).
    if (loadMode == 1) {
        // The whole files load in the background; their images are queued
        // when the movie starts.
        videoLoad = videoSource ? ASYNCFILE_load(videoSource, avlu_sys.memFlags) : 0;
        audioLoad = separateAudio && audioSource ? ASYNCFILE_load(audioSource, avlu_sys.memFlags) : 0;
        // In this mode valid says no more than that the loads were started; GetFirstFrame clears
        // it if TakeLoads then fails.
        valid = videoLoad != 0 && (!separateAudio || audioLoad != 0);
        return;
    }
    if (loadMode == 2) {
        if (separateAudio)
            audioRequest = audioMemory ? STREAM_queuemem(audioStream, audioMemory, audioMemorySize, SNDSTRM_ENDID) : 0;
        videoRequest = videoMemory ? STREAM_queuemem(videoStream, videoMemory, videoMemorySize, SNDSTRM_ENDID) : 0;
    } else {
        if (separateAudio)
            audioRequest = audioSource ? STREAM_queuefile(audioStream, audioSource, 0, SNDSTRM_ENDID) : 0;
        videoRequest = videoSource ? STREAM_queuefile(videoStream, videoSource, 0, SNDSTRM_ENDID) : 0;
    }
    valid = videoRequest != 0 && (!separateAudio || audioRequest != 0);
}

// Load mode 1: waits for the background loads and queues their images;
// false when a file could not be loaded.
bool AV_PLAYER::TakeLoads() {
    int32_t videoSize = 0, audioSize = 0;
    if (videoLoad) ASYNCFILE_release(videoLoad, &videoImage, &videoSize);
    if (audioLoad) ASYNCFILE_release(audioLoad, &audioImage, &audioSize);
    // The handles are cleared at once so that the destructor does not release them again. The
    // images stay in the members, as the streams read from them until the destructor frees them.
    videoLoad = audioLoad = 0;
    if (!videoImage || videoSize <= 0 || (separateAudio && (!audioImage || audioSize <= 0))) return false;
    if (separateAudio) audioRequest = STREAM_queuemem(audioStream, audioImage, audioSize, SNDSTRM_ENDID);
    videoRequest = STREAM_queuemem(videoStream, videoImage, videoSize, SNDSTRM_ENDID);
    return videoRequest != 0 && (!separateAudio || audioRequest != 0);
}

AV_PLAYER::~AV_PLAYER() {
    // Order matters: the decoder gives its chunks back to videoStream, and the sound player taps
    // audioStream, so both go before the streams. The streams in turn go before the images and
    // buffers they read from.
    destroy(decoder);
    decoder = nullptr;
    destroy(audio);
    audio = nullptr;
    destroy(clock);
    clock = nullptr;
    if (videoStream) STREAM_destroy(videoStream);
    if (separateAudio && audioStream) STREAM_destroy(audioStream);
    videoStream = audioStream = nullptr;
    // Loads never taken are waited for and their images freed with the rest.
    if (videoLoad) ASYNCFILE_release(videoLoad, &videoImage, nullptr);
    if (audioLoad) ASYNCFILE_release(audioLoad, &audioImage, nullptr);
    if (videoImage) MEM_free(videoImage);
    if (audioImage) MEM_free(audioImage);
    videoImage = audioImage = nullptr;
    avlu_sys.Free(videoBuffer);
    avlu_sys.Free(audioBuffer);
    videoBuffer = audioBuffer = nullptr;
}

FRAME *AV_PLAYER::GetFirstFrame(int32_t pictures, int32_t startOffsetMs) {
    // A decoder that exists means the movie has already been started, so a second call returns
    // null and changes nothing.
    if (!valid || decoder) return nullptr;
    STREAM_setpriority(videoStream, STREAM_NORMALPRIORITY, STREAM_GREEDYPRIORITY);
    if (separateAudio) STREAM_setpriority(audioStream, STREAM_NORMALPRIORITY, STREAM_GREEDYPRIORITY);
    if (loadMode == 1 && !TakeLoads()) {
        valid = false;
        return nullptr;
    }
    // With one stream for both, the sound belongs to the video request. This waits until after
    // TakeLoads, which sets videoRequest in load mode 1.
    if (!separateAudio) audioRequest = videoRequest;
    if (soundMode == 0) {
        // The sound player is made before the decoder asks for a chunk, because GetAVLUChunk
        // throws audio chunks away while audioPresent is 0.
        audio = make<AUDIO_PLAYER>("AV::AudioPlayer", audioStream, audioRequest);
        audioPresent = audio && audio->stream >= 0;
    }
    const CODEC_IDATA idata{this, StaticGetAVLUChunk, StaticReleaseAVLUChunk, pictures};
    decoder = make<DECODER>("AV::Decoder", idata);
    if (!decoder) return nullptr;
    // The member decoder must be set before this call: GetAVLUChunk chooses the codec through it
    // while the first picture is being fetched.
    FRAME *first = decoder->GetFrame(0);
    currentFrame = decoder->GetCurrentFrameNumber();
    // The clock is made after the first picture is decoded, so that the time spent reading and
    // decoding it does not count as movie time.
    clock = make<AV_MS_TIMER>("AV::Clock");
    if (!clock) return first;
    clock->Start();
    clock->Update();
    lastAudioTime = 0;
    drift = 0;
    clockStart = clock->Milliseconds();
    startOffset = startOffsetMs;
    if (audio) audio->StartSound();
    SetSpeed(4096);
    return first;
}

uint32_t AV_PLAYER::SyncedAudioTime() {
    if (!clock) return 0;
    clock->Update();
    uint32_t video = clock->Milliseconds() - clockStart;
    int32_t audioMs = 0;
    // Without a usable audio position the clock alone gives the movie time.
    if (!audioPresent || !audio || !audio->PositionMs(&audioMs)) return video;
    if (AV_followAudio(&lastAudioTime, &drift, &clockStart, audioMs, static_cast<int32_t>(video)))
        video = clock->Milliseconds() - clockStart;
    return video;
}

bool AV_PLAYER::IsTimeForDecode() {
    if (!decoder) return false;
    const uint32_t t = SyncedAudioTime();
    // Milliseconds times 0.001 times the rate gives a picture number: 100 ms at 25 pictures a
    // second is about 2.5, so picture 2 is due if picture 1 is the current one. The fraction stays
    // in targetFrame.
    targetFrame = static_cast<float>(static_cast<uint32_t>(startOffset) + t) * 0.001f * decoder->GetFrameRate();
    return targetFrame >= static_cast<float>(currentFrame + 1);
}

FRAME *AV_PLAYER::GetFrame(float target) {
    if (!decoder) return nullptr;
    // The target is cut down to a whole picture number, and zero or less asks for picture 0. The
    // current number is read back from the decoder, since the codec decides which picture it
    // reached.
    FRAME *f = decoder->GetFrame(target > 0.0f ? static_cast<uint32_t>(target) : 0u);
    currentFrame = decoder->GetCurrentFrameNumber();
    return f;
}

void AV_PLAYER::SetSpeed(int32_t speed) {
    // The limit is applied here as well as in the clock, so that the audio pitch cannot go above
    // the speed the clock runs at.
    if (speed > AV_MAXSPEED) speed = AV_MAXSPEED;
    if (clock) clock->SetSpeed(speed);
    if (audio) audio->SetSpeed(speed);
}

void AV_PLAYER::SetVol(int32_t volume) {
    if (audio) audio->SetVol(volume);
}

bool AV_PLAYER::IsAudioFinished() { return audio ? audio->IsAudioFinished() : true; }

int32_t AV_PLAYER::StaticGetAVLUChunk(DECODER *, void *streamer, CHUNK **chunk) {
    return streamer ? static_cast<AV_PLAYER *>(streamer)->GetAVLUChunk(chunk) : 0;
}

void AV_PLAYER::StaticReleaseAVLUChunk(DECODER *, void *streamer, CHUNK *chunk) {
    if (streamer) static_cast<AV_PLAYER *>(streamer)->ReleaseAVLUChunk(chunk);
}

// Waits for the next video chunk the codec can use and returns 1 with it in a new wrapper, which
// ReleaseAVLUChunk frees. It returns 0 with a null chunk at the end of the stream or when the
// wrapper cannot be allocated.
int32_t AV_PLAYER::GetAVLUChunk(CHUNK **out) {
    *out = nullptr;
    uint8_t *c = nullptr;
    for (;;) {
        // Audio chunks that no sound stream takes (its set-up failed) are
        // given back here, or they would fill the buffer and stall the
        // pictures.
        if (soundMode == 0 && !audioPresent)
            while (void *a = STREAM_get(audioStream)) STREAM_release(audioStream, a);
        c = static_cast<uint8_t *>(STREAM_get(videoStream));
        SYNCTASK_run(0);
        if (c) {
            if (PS2_SONY_CODEC_is_chunk_for_codec(c)) break;
            STREAM_release(videoStream, c);  // another video chunk type
            continue;
        }
        // The end is tested after STREAM_get came back empty, so chunks still in the buffer are
        // delivered first. The end code is judged once, from the bytes seen up to then.
        if (STREAM_isendofstream(videoStream)) {
            if (!videoEnded) {
                videoEnded = true;
                videoEndCode = videoTailAtMark == 0x000001B7u;  // sequence_end_code
            }
            return 0;
        }
        THREAD_yield(1);  // the disc thread reads on
    }
    CHUNK *wrap = static_cast<CHUNK *>(avlu_sys.Alloc("AV::Chunk", sizeof(CHUNK)));
    if (!wrap) {
        STREAM_release(videoStream, c);
        return 0;
    }
    wrap->chunk = c;
    wrap->data = c + 8;
    // The size counts the 8 header bytes, so a chunk of size 20 has 12 bytes of payload. Writing
    // the loop test as i + 8 < size keeps a size below 8 from wrapping round; the loop then does
    // not run.
    wrap->size = LE_read32(c + 4) & STREAM_MAXSIZE;
    // The stream's tail, across chunk boundaries.
    for (uint32_t i = 0; i + 8 < wrap->size; ++i) {
        videoTail = videoTail << 8 | wrap->data[i];
        // Zeros move videoTail on but not the mark: after 00 00 01 B7 00 00 the tail is 0x01B70000
        // and the mark is still 0x000001B7.
        if (wrap->data[i]) videoTailAtMark = videoTail;
    }
    *out = wrap;
    // The first chunk also sets up the codec. If that fails the chunk is still returned, and
    // DECODER::GetFrame releases it when it finds no codec.
    if (decoder && !decoder->HasCodec()) {
        if (decoder->ChooseCodec(PS2_SONY_CODEC_create(), wrap) != CODEC_INIT_OK) decoder->FreeChosenCodec();
    }
    return 1;
}

void AV_PLAYER::ReleaseAVLUChunk(CHUNK *chunk) {
    if (!chunk) return;
    // The stream's chunk address is read from the wrapper, so the wrapper is freed last.
    STREAM_release(videoStream, chunk->chunk);
    avlu_sys.Free(chunk);
}

}  // namespace AVLU
