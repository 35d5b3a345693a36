// The movie player's shared types: its allocator, chunks, pictures, the
// codec interface and the decoder that owns the codec.
#pragma once
#include <cstdint>

namespace AVLU {

typedef void *(*AVLU_ALLOCFN)(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags);
typedef int32_t (*AVLU_FREEFN)(void *block);

// Every object of the player is allocated and freed through avlu_sys.
class AVLU_SYSTEM {
  public:
    AVLU_ALLOCFN alloc = nullptr;
    AVLU_FREEFN free = nullptr;
    uint32_t memFlags = 0;
    virtual ~AVLU_SYSTEM() {}
    // The core allocator's aligned allocation and free, flags 0.
    void SetKOVADefaults();
    // Both functions are there (else the debug break, and false).
    bool Ready() const;
    void *Alloc(const char *name, int32_t size, int32_t align = 16, uint32_t extraFlags = 0) const;
    void Free(void *block) const;
};
extern AVLU_SYSTEM avlu_sys;

// A chunk in the stream buffer: header address, payload (address + 8) and
// the header's size field (header included).
struct CHUNK {
    uint8_t *chunk;
    uint8_t *data;
    uint32_t size;
};
static_assert(sizeof(CHUNK) == 12);

// A decoded picture; what it holds is the codec's business.
struct FRAME {
    int32_t kind;
};

class DECODER;

typedef int32_t (*GETCHUNKFN)(DECODER *decoder, void *streamer, CHUNK **chunk);
typedef void (*RELEASECHUNKFN)(DECODER *decoder, void *streamer, CHUNK *chunk);

struct CODEC_IDATA {
    void *streamer;
    GETCHUNKFN getChunk;
    RELEASECHUNKFN releaseChunk;
    int32_t frames;  // picture buffers the codec allocates
};

enum { CODEC_INIT_OK = 2 };

class CODEC {
  public:
    virtual ~CODEC() {}
    // CODEC_INIT_OK when set up from the first chunk.
    virtual int32_t Init(DECODER *decoder, CHUNK *chunk) = 0;
    virtual FRAME *GetFrame(uint32_t n) = 0;
    virtual uint32_t GetCurrentFrameNumber() = 0;
    virtual float GetFrameRate() = 0;
    virtual void ReleaseFrame(FRAME *frame) = 0;
};

class DECODER {
  public:
    DECODER();
    explicit DECODER(const CODEC_IDATA &idata);
    virtual ~DECODER();
    FRAME *GetFrame(uint32_t n);
    void ReleaseFrame(FRAME *frame);
    uint32_t GetCurrentFrameNumber();
    float GetFrameRate();
    // The held-back first chunk first, then the streamer's next one.
    CHUNK *GetChunk();
    void ReleaseChunk(CHUNK *chunk);
    int32_t ChooseCodec(CODEC *codec, CHUNK *chunk);
    void FreeChosenCodec();
    bool HasCodec() const { return codec_ != nullptr; }
    const CODEC_IDATA &GetCodecIData() const { return idata_; }

  private:
    CHUNK *held_ = nullptr;
    CODEC_IDATA idata_;
    CODEC *codec_ = nullptr;
};

// The only codec: MPEG-2 video in "MPCh" chunks.
CODEC *PS2_SONY_CODEC_create();
bool PS2_SONY_CODEC_is_chunk_for_codec(const uint8_t tag[4]);

}  // namespace AVLU
