// Sample unpackers: the source nodes of mixer voices.  16-bit PCM (formats
// 7 and 8) and ZVXA block ADPCM (format 10), each one-shot, looped and
// packet-fed.  A ZVXA block is 15 bytes: a header byte (high nibble the
// predictor filter 0..3, low nibble the shift 0..12), then 28 signed 4-bit
// residuals, the high nibble first.  Results: the 16-bit one-shot and
// looped unpackers return 1 (the resampler turns it into the frames asked
// for), -1 once a one-shot has ended.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sound/mix/sfilter.h"
#include "sound/mix/sndmix.h"

static_assert((-16 >> 2) == -4, "residuals rely on arithmetic right shifts");

namespace SND {

typedef void *(*RUVANEWFN)(uint32_t bytes);
typedef void (*RUVADELETEFN)(void *block);
void RUVASetNew(RUVANEWFN fn);
void RUVASetDelete(RUVADELETEFN fn);

struct XAFSTATE {
    float y1, y2;
};

struct MXAPACKET {
    int32_t count;   // samples still to decode
    float y1, y2;
    const uint8_t *source;
    float *dest;
};

class CZVXABLKDecf;

// Blocks of one decoder decoded before its requests come (with the blocks
// of other decoders, side by side: see sndxalanes.h).  Block k was read
// from at[k] with the history before[k] and left before[k + 1]; a request
// takes a block from here only when its source and history are those, so
// a plan that went wrong costs time, never a sample.
enum { XAAHEAD_BLOCKS = 40 };
struct XAAHEAD {
    const CZVXABLKDecf *owner;
    int32_t n;  // blocks decoded
    int32_t i;  // blocks taken
    const uint8_t *at[XAAHEAD_BLOCKS];
    XAFSTATE before[XAAHEAD_BLOCKS + 1];
    alignas(16) float pcm[XAAHEAD_BLOCKS][28];
};

// Decodes 28-sample blocks of one channel.  Feed gives it count samples of
// blocks; Decode delivers them in any request sizes, keeping the rest of a
// partly delivered block pending.
class CZVXABLKDecf {
  public:
    static void *operator new(size_t bytes) noexcept;
    static void operator delete(void *p) noexcept;
    CZVXABLKDecf();
    // -1 for null data or while fed samples remain undelivered; else 0.
    int32_t Feed(const void *data, int32_t size, int32_t count);
    // Up to count samples to *out (the pointer itself is not advanced).
    int32_t Decode(float **out, int32_t count);
    XAFSTATE GetState() const { return {packet.y1, packet.y2}; }
    void SetState(const XAFSTATE &s) {
        packet.y1 = s.y1;
        packet.y2 = s.y2;
    }
    int32_t Pending() const { return pending; }
    const uint8_t *Source() const { return packet.source; }
    // Plans the blocks that requests of count samples in all will decode
    // from now on (at most XAAHEAD_BLOCKS) into a, to be decoded ahead, and
    // lets the requests take them from there; returns how many.
    int32_t Plan(XAAHEAD *a, int32_t count);

  private:
    // nblocks whole blocks to dest, from the blocks decoded ahead while
    // they are the right ones.
    void Blocks(float *dest, int32_t nblocks);
    XAAHEAD *ahead;
    int32_t pending;
    int32_t remaining;
    float *pendingat;
    float block[28];
    MXAPACKET packet;
};

// Decodes ceil(p->count / 28) whole blocks from p->source to p->dest;
// writes back the history, the destination and the count.
void decodexac(MXAPACKET *p);
// Decodes the blocks planned in each of count plans, side by side.
void decodeahead(XAAHEAD *const *list, int32_t count);

}  // namespace SND

enum { ZVXA_BLOCKBYTES = 15, ZVXA_BLOCKFRAMES = 28 };

// Registers the 16-bit and the ZVXA unpackers in the mixer's table.
void MIXI_initunpack16();
void MIXI_initunpackxa();

int32_t SFILTER_unpackf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpacklf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpackpf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpackxaf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpackxalf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);
int32_t SFILTER_unpackxapf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t port);

// Plans the decoder of a ZVXA one-shot or looped unpacker for requests of
// samples in all this slice (CZVXABLKDecf::Plan); 0 for any other node.
int32_t MIXI_xaplan(SFILTERNODE *unpacker, int32_t samples, SND::XAAHEAD *a);

int32_t SFILTER_unpackfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpacklfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpackpfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpackxafinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpackxalfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);
int32_t SFILTER_unpackxapfinit(SFILTERNODE *node, UNPACKINITPARAMS *p);

struct UNPACK16STATE {
    SFILTERNODE node;
    const uint8_t *data;
    int32_t position;
    int32_t end;
    int32_t decode;
};
struct UNPACK16LSTATE {
    SFILTERNODE node;
    const uint8_t *data;
    int32_t position;
    int32_t loopstart;
    int32_t loopend;
    int32_t decode;
};
struct UNPACK16PSTATE {
    SFILTERNODE node;
    const uint8_t *packet;
    int32_t frames;     // in the current packet, -1 before the first
    int32_t position;
    int32_t handle;
    int32_t consumed;   // since the last call
    uint8_t decode;
    uint8_t channel;
};
struct UNPACKXASTATE {
    SFILTERNODE node;
    SND::CZVXABLKDecf *decoder;
    const uint8_t *data;
    int32_t length;
    int32_t position;
};
struct UNPACKXALSTATE {
    SFILTERNODE node;
    SND::CZVXABLKDecf *decoder;
    const uint8_t *data;
    int32_t length;
    int32_t position;
    int32_t saved;
    int32_t fed;
    int32_t loopstart;
    int32_t loopend;
    SND::XAFSTATE loopstate;
};
struct UNPACKXAPSTATE {
    SFILTERNODE node;
    SND::CZVXABLKDecf *decoder;
    const uint8_t *packet;
    int32_t frames;
    int32_t position;
    int32_t handle;
    int32_t consumed;
    uint8_t channel;
};
static_assert(sizeof(void *) != 4 || (sizeof(UNPACK16STATE) == 44 && sizeof(UNPACK16LSTATE) == 48 &&
                                      sizeof(UNPACK16PSTATE) == 52 && sizeof(UNPACKXASTATE) == 44 &&
                                      sizeof(UNPACKXALSTATE) == 68 && sizeof(UNPACKXAPSTATE) == 56));
