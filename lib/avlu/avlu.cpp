// The movie player's allocator and decoder (see avlu.h).
#include "lib/avlu/avlu.h"

#include <new>

#include "core/kova.h"
#include "core/mem.h"

namespace AVLU {

// Gives the player its allocator, avlu_sys, and the decoder that passes picture requests on to one
// codec. The codec is chosen late: the first GetFrame pulls a chunk through the getChunk callback,
// which is expected to call ChooseCodec before it returns. That chunk is then held, so the codec's
// own first GetChunk receives it again.
AVLU_SYSTEM avlu_sys;

void AVLU_SYSTEM::SetKOVADefaults() {
    alloc = MEM_allocalign;
    free = MEM_free;
    memFlags = 0;
}

bool AVLU_SYSTEM::Ready() const {
    if (alloc && free) return true;
    DEBUG_break();
    return false;
}

void *AVLU_SYSTEM::Alloc(const char *name, int32_t size, int32_t align, uint32_t extraFlags) const {
    if (!alloc || size <= 0) return nullptr;
    return alloc(name, size, align, 0, memFlags | extraFlags);
}

void AVLU_SYSTEM::Free(void *block) const {
    if (block && free) free(block);
}

DECODER::DECODER() : idata_{nullptr, nullptr, nullptr, 2} {}
DECODER::DECODER(const CODEC_IDATA &idata) : idata_(idata) {}

// The codec goes first, while the callbacks and the held chunk are still there for its destructor
// to use; a chunk it never took is then given back.
DECODER::~DECODER() {
    FreeChosenCodec();
    if (held_) {
        ReleaseChunk(held_);
        held_ = nullptr;
    }
}

FRAME *DECODER::GetFrame(uint32_t n) {
    if (!codec_ && !held_) {
        CHUNK *c = GetChunk();  // chooses the codec on the way
        // No codec accepted the chunk. held_ may still name it from ChooseCodec, so it is cleared,
        // or the destructor would release the chunk a second time.
        if (c && !codec_) {
            if (held_ == c) held_ = nullptr;
            ReleaseChunk(c);
        }
    }
    return codec_ ? codec_->GetFrame(n) : nullptr;
}

void DECODER::ReleaseFrame(FRAME *frame) {
    if (codec_ && frame) codec_->ReleaseFrame(frame);
}

uint32_t DECODER::GetCurrentFrameNumber() { return codec_ ? codec_->GetCurrentFrameNumber() : 0; }
float DECODER::GetFrameRate() { return codec_ ? codec_->GetFrameRate() : 0.0f; }

CHUNK *DECODER::GetChunk() {
    if (held_) {
        CHUNK *c = held_;
        held_ = nullptr;
        return c;
    }
    CHUNK *c = nullptr;
    if (!idata_.getChunk || !idata_.getChunk(this, idata_.streamer, &c)) return nullptr;
    return c;
}

void DECODER::ReleaseChunk(CHUNK *chunk) {
    if (chunk && idata_.releaseChunk) idata_.releaseChunk(this, idata_.streamer, chunk);
}

int32_t DECODER::ChooseCodec(CODEC *codec, CHUNK *chunk) {
    held_ = chunk;
    codec_ = codec;
    return codec ? codec->Init(this, chunk) : 0;
}

void DECODER::FreeChosenCodec() {
    if (!codec_) return;
    codec_->~CODEC();
    avlu_sys.Free(codec_);
    codec_ = nullptr;
}

}  // namespace AVLU
