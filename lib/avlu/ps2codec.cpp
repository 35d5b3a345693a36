// The MPEG-2 movie codec (see ps2codec.h).
#include "lib/avlu/ps2codec.h"

#include <cstring>
#include <initializer_list>
#include <new>

#include "lib/avlu/mpeghdr.h"
#include "platform/memory/eemap.h"

namespace AVLU {

namespace {
// Decodes a movie's chunks into a fixed pool of pictures through the libmpeg decoder. Init reads
// the first chunk's headers, allocates the pictures and buffers to suit, and creates the decoder
// with NoData as its callback. GetFrame moves a picture from free_ to used_ and has the decoder
// fill it; when input runs short the callback runs Feed, which copies in the next chunk or piece.
// ReleaseFrame puts the picture back on free_, so no more can be decoded while the caller holds
// them all.
const uint8_t mpch[4] = {'M', 'P', 'C', 'h'};
constexpr uint32_t MEM_ALTALIGN = 0x400;
}  // namespace

bool PS2_SONY_CODEC_is_chunk_for_codec(const uint8_t tag[4]) { return std::memcmp(tag, mpch, 4) == 0; }

CODEC *PS2_SONY_CODEC_create() {
    // The object is built in memory from avlu_sys, so it must be destroyed explicitly and freed
    // there, not with delete.
    void *p = avlu_sys.Alloc("AVLU::PS2_SONY_CODEC", sizeof(PS2_SONY_CODEC_INTERNAL));
    return p ? new (p) PS2_SONY_CODEC_INTERNAL : nullptr;
}

PS2_SONY_CODEC_INTERNAL::PS2_SONY_CODEC_INTERNAL() {}

PS2_SONY_CODEC_INTERNAL::~PS2_SONY_CODEC_INTERNAL() {
    FreeBuffers();
    // Pictures a caller still holds are on used_ and are freed too, so no frame may be used after
    // the codec is gone. The block contains both strip headers and image, hence one Free for the
    // two.
    for (PS2_SONY_FRAME **list : {&used_, &free_}) {
        while (PS2_SONY_FRAME *f = *list) {
            Unlink(*list, f);
            avlu_sys.Free(f->block);
            avlu_sys.Free(f);
        }
    }
}

void PS2_SONY_CODEC_INTERNAL::FreeBuffers() {
    // The decoder goes first because it was created over work_. The uncached pointer is a second
    // view of bitstream_, so it is cleared but not freed.
    sceMpegDelete(&mpeg_);
    if (piece_ && decoder_) decoder_->ReleaseChunk(piece_);
    piece_ = nullptr;
    avlu_sys.Free(work_);
    avlu_sys.Free(bitstream_);
    work_ = bitstream_ = bitstreamUncached_ = nullptr;
}

// f must be on the given list: without a prev it is taken for the head, and the head is then
// replaced.
void PS2_SONY_CODEC_INTERNAL::Unlink(PS2_SONY_FRAME *&list, PS2_SONY_FRAME *f) {
    if (f->prev) f->prev->next = f->next;
    else list = f->next;
    if (f->next) f->next->prev = f->prev;
    f->prev = f->next = nullptr;
}

// Adding at the tail while GetFrame takes the head means the picture released longest ago is
// reused first.
void PS2_SONY_CODEC_INTERNAL::Append(PS2_SONY_FRAME *&list, PS2_SONY_FRAME *f) {
    f->next = nullptr;
    f->prev = nullptr;
    if (!list) {
        list = f;
        return;
    }
    PS2_SONY_FRAME *t = list;
    while (t->next) t = t->next;
    t->next = f;
    f->prev = t;
}

int32_t PS2_SONY_CODEC_INTERNAL::Init(DECODER *decoder, CHUNK *chunk) {
    decoder_ = decoder;
    decoded_ = 0;
    fed_ = 0;
    FreeBuffers();
    state_ = 1;
    if (!decoder || !chunk || !chunk->data || chunk->size < 8) return 0;

    // Headers up to the first picture, bounded by the payload.
    std::memset(&mpeg_hdr, 0, sizeof mpeg_hdr);
    // The chunk's size counts 8 bytes beyond the payload, and the test above keeps the subtraction
    // from wrapping. The record has to be cleared before this call, since it also contains the
    // reader's state.
    Initialize_Buffer(chunk->data, static_cast<int32_t>(chunk->size - 8));
    if (Get_Hdr() != 1) return 0;
    if (!mpeg_hdr.mpeg2) {
        mpeg_hdr.picture_structure = 3;
        mpeg_hdr.frame_pred_frame_dct = 1;
        mpeg_hdr.matrix_coefficients = 5;
        mpeg_hdr.progressive_sequence = 1;
        mpeg_hdr.progressive_frame = 1;
    }
    const int32_t mbw = (mpeg_hdr.horizontal_size + 15) / 16;
    // In an interlaced sequence each field needs whole macroblock rows, so the height rounds up to
    // a multiple of 32 instead of 16. A height of 240 gives 2 * (271 / 32) = 16 rows, or 256
    // lines, but 15 rows when progressive.
    const int32_t mbh = mpeg_hdr.mpeg2 && !mpeg_hdr.progressive_sequence ? 2 * ((mpeg_hdr.vertical_size + 31) / 32)
                                                                        : (mpeg_hdr.vertical_size + 15) / 16;
    width_ = 16 * mbw;
    height_ = 16 * mbh;
    frameRate_ = mpeg_hdr.mpeg2 ? mpeg_hdr.frame_rate : 0.0f;
    // No picture would ever fall due at a rate of 0 or below (MPEG-1, or
    // a reserved rate code): refuse the stream.
    if (frameRate_ <= 0.0f || width_ <= 0 || height_ <= 0 || width_ > PS2CODEC_MAXSIZE || height_ > PS2CODEC_MAXSIZE)
        return 0;

    const int32_t pictures = decoder->GetCodecIData().frames > 0 ? decoder->GetCodecIData().frames : 1;
    const int32_t headerBytes = mbw * 32;
    const int32_t shapeBytes = SHAPE_createsize(width_, height_, 32, 0, 0, 0, 0);
    // The decoder writes width x height pixels of 4 bytes, so a smaller image is refused; 640 x
    // 480 needs at least 1228816 bytes.
    if (shapeBytes < 16 + width_ * height_ * 4) return 0;
    for (int32_t i = 0; i < pictures; ++i) {
        void *fp = avlu_sys.Alloc("AVLU::PS2_SONY_FRAME", sizeof(PS2_SONY_FRAME));
        void *block = avlu_sys.Alloc("AVLU::picture", headerBytes + shapeBytes, 64);
        // Either allocation may have succeeded alone. Pictures finished earlier are already on
        // free_ and are left to the destructor.
        if (!fp || !block) {
            avlu_sys.Free(fp);
            avlu_sys.Free(block);
            return 0;
        }
        PS2_SONY_FRAME *f = new (fp) PS2_SONY_FRAME{};
        f->kind = 2;
        f->block = block;
        f->stripHeaders = static_cast<uint8_t *>(block);
        // The strip headers must start as zeros, because the video driver later changes single
        // bits of their flags.
        std::memset(block, 0, static_cast<size_t>(headerBytes + shapeBytes));
        f->image = SHAPE_createat(static_cast<uint8_t *>(block) + headerBytes, width_, height_, 32, 0, 0, 0, 0);
        Append(free_, f);
    }

    // For 640 x 480 this is 1382400 + 5992 = 1388392 bytes. At the largest size allowed the
    // product before the division still fits 32 bits.
    const int32_t workBytes = width_ * height_ * 9 / 2 + 5992;
    work_ = static_cast<uint8_t *>(avlu_sys.Alloc("AVLU::mpegbuff", workBytes, 64));
    bitstream_ = static_cast<uint8_t *>(avlu_sys.Alloc("AVLU::chunkbuff", PS2CODEC_BITSTREAMBYTES, 64, MEM_ALTALIGN));
    if (!work_ || !bitstream_) return 0;
    // Feed writes through this view so that its bytes do not linger in the data cache while the
    // decoder's transfer reads memory.
    bitstreamUncached_ = static_cast<uint8_t *>(EEMAP_uncachedAccel(bitstream_));

    sceMpegInit();
    if (sceMpegCreate(&mpeg_, work_, workBytes) != 0) return 0;
    sceMpegAddCallback(&mpeg_, sceMpegCbNodata, NoData, this);
    return CODEC_INIT_OK;
}

void PS2_SONY_CODEC_INTERNAL::Feed() {
    uint8_t *buf = bitstreamUncached_;
    CHUNK *c = piece_ ? piece_ : decoder_->GetChunk();
    // A missing chunk and one too short for its own header both count as the end of the stream.
    if (!c || c->size < 8) {
        if (c) decoder_->ReleaseChunk(c);
        // End of the stream: four sequence_end_code words.
        for (int i = 0; i < 4; ++i) {
            const uint8_t end[4] = {0, 0, 1, 0xB7};
            std::memcpy(buf + 4 * i, end, 4);
        }
        sceMpegAddBs(&mpeg_, buf, 16);
        ++fed_;
        return;
    }
    // A payload larger than the buffer goes in buffer-sized pieces.
    const uint32_t payload = c->size - 8;
    // A payload of 300001 bytes goes as 204784 and then 95217. The second piece is rounded to
    // 95232, with 31 zero bytes written after its data. PS2CODEC_MAXPIECE must stay a multiple of
    // 16, or the rounding would put zeros in the middle of a payload.
    const uint32_t n = payload - pieceOffset_ > static_cast<uint32_t>(PS2CODEC_MAXPIECE)
                           ? static_cast<uint32_t>(PS2CODEC_MAXPIECE)
                           : payload - pieceOffset_;
    std::memcpy(buf, c->data + pieceOffset_, n);
    const uint32_t rounded = (n + 15) & ~15u;
    std::memset(buf + n, 0, rounded + PS2CODEC_PADBYTES - n);
    sceMpegAddBs(&mpeg_, buf, static_cast<int32_t>(rounded));
    pieceOffset_ += n;
    // The chunk is kept until its last piece has been copied, and fed_ then counts it once.
    if (pieceOffset_ < payload) {
        piece_ = c;
        return;
    }
    piece_ = nullptr;
    pieceOffset_ = 0;
    decoder_->ReleaseChunk(c);
    ++fed_;
}

int32_t PS2_SONY_CODEC_INTERNAL::NoData(sceMpeg *, sceMpegCbData *, void *user) {
    auto *codec = static_cast<PS2_SONY_CODEC_INTERNAL *>(user);
    if (codec && codec->decoder_ && codec->bitstream_) codec->Feed();
    return 1;
}

// n is a running count from 1, not an index. With 3 pictures decoded and n at 6, pictures 4 and 5
// are dropped and 6 is returned; an n already passed gives the next picture. The caller owes a
// ReleaseFrame for the result.
FRAME *PS2_SONY_CODEC_INTERNAL::GetFrame(uint32_t n) {
    if (state_ != 1 || !bitstream_) return nullptr;
    PS2_SONY_FRAME *previous = nullptr;
    for (;;) {
        // Given back before another is taken, so skipping works even with a single picture in the
        // pool.
        if (previous) ReleaseFrame(previous);
        previous = nullptr;
        if (sceMpegIsEnd(&mpeg_)) return nullptr;
        PS2_SONY_FRAME *f = free_;
        if (!f) return nullptr;  // every picture is still held
        Unlink(free_, f);
        Append(used_, f);
        // The picture must be on used_ with one reference before decoding, because the failure
        // path hands it to ReleaseFrame.
        f->refs = 1;
        if (sceMpegGetPicture(&mpeg_, SHAPE_pixels(f->image), (width_ / 16) * (height_ / 16)) != 0) {
            ReleaseFrame(f);
            return nullptr;
        }
        ++decoded_;
        if (decoded_ >= n) return f;
        previous = f;  // dropped on the way to n
    }
}

void PS2_SONY_CODEC_INTERNAL::ReleaseFrame(FRAME *frame) {
    auto *f = static_cast<PS2_SONY_FRAME *>(frame);
    // A picture that is already free has no references, so releasing it again does not touch the
    // lists.
    if (!f || f->refs <= 0) return;
    if (--f->refs == 0) {
        Unlink(used_, f);
        Append(free_, f);
    }
}

}  // namespace AVLU
