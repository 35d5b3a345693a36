// Tagged patches: a patch is a byte stream of numbered tags, each carrying a
// small big-endian signed value or a block of data, split into timbres
// (layers, key or velocity splits) by 0xFE and ended by 0xFF.  The same
// encoding describes bank patches and the header chunk of a sound stream.
//
// Encoding: 252 is padding; 0xFF ends the patch; 0xFD is a tag without
// length or data; 0xFE ends a timbre (another follows); any other byte is a
// tag number, then a length byte n (0xFF: a 4-byte big-endian length
// follows), then n data bytes.  Data of 0 to 4 bytes is the tag's value,
// big-endian two's complement (sign-extended).
//
// Self-relative tables (envelope, volume and pitch LFOs, volume and
// pitch-bend curves) sit at the address of the tag's data plus its value.
// Envelopes are segments of two native 32-bit words (tick count, level),
// 4-byte aligned; the other tables are bytes.
//
// Every reader here works inside a given extent: no tag may run past it, a
// patch must reach its 0xFF, and every table must lie inside the image.  A
// patch that breaks any of these is rejected (SNDERR_FAIL) and never plays.
#pragma once
#include <cstdint>

enum { SNDPATCH_CHANNELS = 6, SNDPATCH_USERDATA = 4 };

enum {
    SNDTAG_PAD = 252,
    SNDTAG_BARE = 0xFD,      // a tag without length or data
    SNDTAG_NEXTTIMBRE = 0xFE,
    SNDTAG_END = 0xFF,
    SNDTAG_ESCAPE = 0xFF,    // length byte: a 4-byte big-endian length follows
};

// Tag numbers the library acts on.
enum {
    SNDTAG_LOWVEL = 1, SNDTAG_HIGHVEL = 2, SNDTAG_LOWNOTE = 3, SNDTAG_HIGHNOTE = 4,
    SNDTAG_PRIORITY = 6, SNDTAG_ROOTNOTE = 7, SNDTAG_RELEASESEG = 8, SNDTAG_ENVSEGS = 9,
    SNDTAG_BENDRANGE = 10, SNDTAG_PAN = 12, SNDTAG_PANRANGE = 13, SNDTAG_VOLUME = 14,
    SNDTAG_VOLRANGE = 15, SNDTAG_DETUNE = 16, SNDTAG_DETUNERANGE = 17, SNDTAG_VOLCURVE = 18,
    SNDTAG_FXSEND = 19, SNDTAG_USERDATA = 20, SNDTAG_BENDCURVE = 23, SNDTAG_ENVELOPE = 25,
    SNDTAG_MIXERWORD = 26, SNDTAG_INITENVLEVEL = 28, SNDTAG_VOLLFO = 29, SNDTAG_VOLLFOLEN = 30,
    SNDTAG_VOLLFOSTART = 31, SNDTAG_PITCHLFO = 32, SNDTAG_PITCHLFOLEN = 33, SNDTAG_PITCHLFODEPTH = 34,
    SNDTAG_PITCHLFORANDOM = 35, SNDTAG_PATCHDETUNERANGE = 36, SNDTAG_UNUSED37 = 37,
    SNDTAG_ATTRBYTE = 128, SNDTAG_CHANNELS = 130, SNDTAG_RATE = 132, SNDTAG_LENGTH = 133,
    SNDTAG_LOOPSTART = 134, SNDTAG_LOOPEND = 135, SNDTAG_OFFSET0 = 136, SNDTAG_OFFSET1 = 137,
    SNDTAG_ADDRESSWORD = 138, SNDTAG_CLASS = 140, SNDTAG_OFFSET2 = 148, SNDTAG_OFFSET3 = 149,
    SNDTAG_BLOCK0 = 152, SNDTAG_BLOCK3 = 155, SNDTAG_AZOFFSET0 = 156, SNDTAG_AZOFFSET3 = 159,
    SNDTAG_FORMAT = 160, SNDTAG_FORMATFLAGS = 161, SNDTAG_OFFSET4 = 162, SNDTAG_OFFSET5 = 163,
    SNDTAG_BLOCK4 = 164, SNDTAG_BLOCK5 = 165, SNDTAG_AZOFFSET4 = 166, SNDTAG_AZOFFSET5 = 167,
};

// The reader's state: where it is, how far it may read, and the last tag.
struct SNDTAGINFO {
    const uint8_t *pos;
    const uint8_t *end;   // one past the last byte of the patch's extent
    int32_t tag;
    int32_t value;
    const uint8_t *data;
    uint32_t length;
};

// One parsed timbre of a tagged patch: what a voice is started from.
struct SNDIPATCHHEADER {
    uint16_t patchdetunerange;
    uint8_t attrbyte;
    uint8_t channelcount;
    int16_t detune;
    int16_t detunerange;
    int8_t lowvelocity;
    int8_t highvelocity;
    int8_t lownote;
    int8_t highnote;
    uint8_t priority;
    uint8_t rootnote;
    int8_t releasesegment;
    int8_t envsegments;
    uint8_t bendrange;
    uint8_t pan;
    uint8_t panrange;
    uint8_t sampleformat;
    uint8_t volume;
    uint8_t volrange;
    int8_t fxsend;
    uint8_t userdatacount;
    uint16_t voiceclass;
    uint8_t initenvlevel;
    uint8_t vollfolength;
    int8_t vollfostart;
    uint8_t pitchlfolength;
    uint8_t pitchlforandom;
    uint8_t unusedbyte;
    const uint8_t *volcurve;
    const uint8_t *bendcurve;
    const void *envelope;
    const int8_t *vollfo;
    const uint8_t *pitchlfo;
    const void *userdata[SNDPATCH_USERDATA];
    uint32_t userdatalength[SNDPATCH_USERDATA];
    uint16_t pitchlfodepth;
    uint16_t samplerate;
    uint32_t samplelength;
    int32_t loopstart;
    int32_t loopend;
    // Where the placed bank's absolute address of channel 0's data is: the
    // sound-RAM address for hardware and I/O-processor sounds.
    const uint32_t *addressword;
    uint32_t dataoffset[SNDPATCH_CHANNELS];
    int32_t mixerword;
    const void *chandata[SNDPATCH_CHANNELS];
    uint16_t chandatalength[SNDPATCH_CHANNELS];
    uint16_t chanazimuth[SNDPATCH_CHANNELS];
    const uint8_t *tags;
};

// The sample header of a one-timbre patch, for streams and packets.
struct SNDSAMPLEFORMAT {
    uint16_t samplerate;
    uint8_t channelcount;
    uint8_t sampleformat;
};
static_assert(sizeof(SNDSAMPLEFORMAT) == 4);

struct SNDSAMPLEATTR {
    uint16_t zero;
    uint8_t priority;
    uint8_t volume;
    uint8_t pan;
    uint8_t fxsend;
    uint8_t bendrange;
    uint8_t attrbyte;
    uint16_t voiceclass;
    uint16_t chanazimuth[SNDPATCH_CHANNELS];
    void *chandata[SNDPATCH_CHANNELS];  // copies in the sound pool, freed by their user
    uint32_t chandatalength[SNDPATCH_CHANNELS];
    const void *userdata[SNDPATCH_USERDATA];
    uint32_t userdatalength[SNDPATCH_USERDATA];
};

struct SNDSAMPLEDESC {
    uint32_t samplelength;
    uint32_t dataoffset[SNDPATCH_CHANNELS];
};

// The built-in envelope: one hold of 0x7FFFFFFF ticks at level 127.
extern const int32_t SNDI_builtinenvelope[2];

// Reads the next tag: 1 (also for 0xFD and 0xFE, whose tag number is the
// byte itself), 0 at 0xFF (the position stays on it), SNDERR_FAIL when the
// stream runs past its end.
int32_t SNDI_gettag(SNDTAGINFO *t);
// The big-endian number of n bytes at p, sign-extended for 1 to 3 bytes; 0
// for n = 0 or n above 4.
int32_t SNDI_getb(const uint8_t *p, uint32_t n);
// Parses the timbre at *pos into h and moves *pos past its end marker: 1 when
// another timbre follows, 0 after the last, SNDERR_FAIL for a timbre that
// breaks the extent (tags before end, tables inside lo..hi).
int32_t SNDI_parsetimbre(const uint8_t **pos, const uint8_t *lo, const uint8_t *hi, SNDIPATCHHEADER *h);
// Checks a whole patch (its 4 leading bytes, then every timbre) inside the
// image lo..hi: its timbre count, or SNDERR_FAIL.
int32_t SNDI_checkpatch(const uint8_t *patch, const uint8_t *lo, const uint8_t *hi);
// Parses the one-timbre patch of `bytes` bytes (its 4 leading bytes
// skipped) into the three sample records; base is the address the data
// offsets of software-mixer sounds are relative to.  0, SNDERR_FAIL for a
// bad patch, SNDERR_NOMEMORY when a channel block cannot be copied (nothing
// is then left allocated).
int32_t SNDI_patchtohdr(const void *base, const uint8_t *patch, uint32_t bytes, SNDSAMPLEFORMAT *format,
                        SNDSAMPLEATTR *attr, SNDSAMPLEDESC *desc);
// Volume 127, pan 64, voice-class flags 8, everything else 0.
void SND_attrsetdef(SNDSAMPLEATTR *attr);
