// The tag reader and the timbre and sample-header parsers (see sndpatch.h).
#include "sound/cmn/sndpatch.h"

#include <cstring>

#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"

// Turns the tagged byte stream of a patch into the records a voice or stream starts from. One
// reader takes a tag at a time with bounds checks, and two parsers loop over it: one fills a
// header for a single timbre and reports whether another follows, the other reads a one-timbre
// patch into format, attribute and description records. Both gather what the tags say first and
// resolve tables, blocks, azimuths and voice class after the loop, since tags may come in any
// order. The patch checker runs the timbre parser over the whole patch, so it accepts exactly what
// that parser accepts. The parsed records point into the image, which has to outlive them; only
// channel blocks of the second parser are copies.
const int32_t SNDI_builtinenvelope[2] = {0x7FFFFFFF, 127};

namespace {

// The extent a parse may read: tags up to `end`, tables inside lo..hi.
struct Extent {
    const uint8_t *lo;
    // One past the last readable byte; the timbre parser also uses it as the limit for tags.
    const uint8_t *hi;
};

// The address `value` bytes from the tag's data when `bytes` from there lie
// inside the extent (with the given alignment), else null.  Done in integers
// so that a wild value never forms a wild pointer.
const uint8_t *selfrelative(const Extent &x, const uint8_t *data, int32_t value, int64_t bytes, uint32_t align) {
    // The sum is taken in 64 bits relative to lo. With the tag's data 100 bytes into the image, a
    // value of -60 gives offset 40, while -120 gives -20 and is refused.
    const int64_t offset = static_cast<int64_t>(data - x.lo) + value;
    if (offset < 0 || offset + bytes > x.hi - x.lo) return nullptr;
    const uint8_t *p = x.lo + offset;
    // Tests the address itself, not the offset, so whether an envelope passes also depends on how
    // the image is aligned in memory.
    if (reinterpret_cast<uintptr_t>(p) % align) return nullptr;
    return p;
}

// The channel data offset tags in channel order.
int32_t offsetchannel(int32_t tag) {
    // The six tag numbers lie in three separate pairs (136, 148 and 162 onward), so no single
    // subtraction maps them.
    switch (tag) {
    case SNDTAG_OFFSET0: return 0;
    case SNDTAG_OFFSET1: return 1;
    case SNDTAG_OFFSET2: return 2;
    case SNDTAG_OFFSET3: return 3;
    case SNDTAG_OFFSET4: return 4;
    case SNDTAG_OFFSET5: return 5;
    default: return -1;
    }
}

// Channels 0 to 3 and 4 to 5 have separate tag ranges: 154 gives channel 2, 165 gives 165 - 164 +
// 4 = 5. -1 means the tag is no block tag.
int32_t blockchannel(int32_t tag) {
    if (tag >= SNDTAG_BLOCK0 && tag <= SNDTAG_BLOCK3) return tag - SNDTAG_BLOCK0;
    if (tag == SNDTAG_BLOCK4 || tag == SNDTAG_BLOCK5) return tag - SNDTAG_BLOCK4 + 4;
    return -1;
}

// Same split as the block tags: 156 to 159 are channels 0 to 3, 166 and 167 are channels 4 and 5.
int32_t azimuthchannel(int32_t tag) {
    if (tag >= SNDTAG_AZOFFSET0 && tag <= SNDTAG_AZOFFSET3) return tag - SNDTAG_AZOFFSET0;
    if (tag == SNDTAG_AZOFFSET4 || tag == SNDTAG_AZOFFSET5) return tag - SNDTAG_AZOFFSET4 + 4;
    return -1;
}

// Voice-class flags rebuilt from the format flags.
uint16_t classfromformat(int32_t ff) {
    // Bits other than these four are dropped: 0x42 becomes mixer plus surround, and 0 becomes
    // class 0.
    return static_cast<uint16_t>((ff & 1 ? SNDCLASS_HARDWARE : 0) | (ff & 2 ? SNDCLASS_MIXER : 0) |
                                 (ff & 0x80 ? SNDCLASS_PLAIN : 0) | (ff & 0x40 ? SNDCLASS_SURROUND : 0));
}

// The placement of channel c of an n-channel sample plus its offset tag;
// on a two-speaker output a stereo sample keeps its plain placement.
uint16_t channelazimuth(int32_t n, int32_t c, uint16_t offset) {
    // n has to be 1 to 6 here, as it indexes the row below it; both callers check the channel
    // count first.
    const uint16_t base = sndgs.sourceazimuth[n - 1][c];
    if (sndgs.opts.set.channels == 2 && n == 2) return base;
    // The cast wraps at 65536, a full turn: 49152 + 24576 = 73728 becomes 8192.
    return static_cast<uint16_t>(base + offset);
}

// The tables a timbre points at, where they were given: where each lies and
// how long it must be for what the voice may read of it.
struct Tables {
    // Null while the tag has not been seen. Otherwise the address of the tag's data, from which
    // the offset below counts.
    const uint8_t *envdata = nullptr, *volcurvedata = nullptr, *bendcurvedata = nullptr;
    const uint8_t *vollfodata = nullptr, *pitchlfodata = nullptr;
    // The tag values, kept unresolved during the scan because the tags giving segment counts and
    // LFO lengths may come later.
    int32_t env = 0, volcurve = 0, bendcurve = 0, vollfo = 0, pitchlfo = 0;
};

int32_t maxof(int32_t a, int32_t b) { return a > b ? a : b; }

}  // namespace

// Assembles the bytes high to low, so p needs no alignment.
int32_t SNDI_getb(const uint8_t *p, uint32_t n) {
    if (n == 0 || n > 4) return 0;
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; i++) v = v << 8 | p[i];
    if (n < 4) {
        const uint32_t sign = 1u << (8 * n - 1);
        // Flipping the sign bit and subtracting it extends the sign: bytes FF 38 give 65336, then
        // 32568, then -200. Four bytes fill the word already and skip this.
        v = (v ^ sign) - sign;
    }
    return static_cast<int32_t>(v);
}

// The position moves past a tag only once the tag has fitted completely; a failure leaves it on
// the tag byte, with padding skipped.
int32_t SNDI_gettag(SNDTAGINFO *t) {
    const uint8_t *p = t->pos;
    while (p < t->end && *p == SNDTAG_PAD) p++;
    t->pos = p;
    if (p >= t->end) return SNDERR_FAIL;
    const uint8_t tag = *p;
    // The tag and value fields keep the previous tag's contents here, so a caller has to test the
    // result before looking at them.
    if (tag == SNDTAG_END) return 0;
    p++;
    t->tag = tag;
    // Has to come before the length is read: the byte after either of these is already the next
    // tag.
    if (tag == SNDTAG_BARE || tag == SNDTAG_NEXTTIMBRE) {
        t->data = p;
        t->length = 0;
        t->pos = p;
        return 1;
    }
    if (p >= t->end) return SNDERR_FAIL;
    uint32_t n = *p++;
    // One length byte covers 0 to 254. A block of 255 bytes needs the long form, FF 00 00 00 FF.
    if (n == SNDTAG_ESCAPE) {
        if (t->end - p < 4) return SNDERR_FAIL;
        n = static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        p += 4;
    }
    // Compares n with the bytes left instead of forming p + n, which a huge length could carry
    // beyond the address range.
    if (static_cast<uint64_t>(t->end - p) < n) return SNDERR_FAIL;
    t->data = p;
    t->length = n;
    // Longer data sets no value; block and user-data tags are taken through data and length
    // instead.
    if (n <= 4) t->value = SNDI_getb(p, n);
    t->pos = p + n;
    return 1;
}

// Moves *pos only on success. After a failure h may be partly filled and is not to be used.
int32_t SNDI_parsetimbre(const uint8_t **pos, const uint8_t *lo, const uint8_t *hi, SNDIPATCHHEADER *h) {
    if (!pos || !*pos || !lo || !hi || !h || *pos < lo || *pos >= hi) return SNDERR_FAIL;
    const Extent x{lo, hi};
    SNDIPATCHHEADER &r = *h;
    // Clears everything, so absent tables and blocks read as null; the lines below set only
    // defaults that differ from zero.
    r = SNDIPATCHHEADER{};
    r.tags = *pos;
    r.highvelocity = 127;
    r.highnote = 127;
    r.rootnote = 60;
    r.releasesegment = -1;
    r.envsegments = 1;
    r.pan = 64;
    r.volume = 127;
    r.mixerword = -1;
    r.initenvlevel = 127;
    r.unusedbyte = 1;
    r.channelcount = 1;
    r.samplerate = 22050;
    r.loopstart = -1;
    r.loopend = -1;
    r.voiceclass = SNDCLASS_HARDWARE;
    r.sampleformat = 5;
    // 1 stands for plain hardware, the same class as the default above, so an absent tag changes
    // nothing.
    int32_t formatflags = 1;
    uint16_t azoffset[SNDPATCH_CHANNELS] = {};
    Tables tb;

    SNDTAGINFO t{*pos, hi, 0, 0, nullptr, 0};
    int32_t more;
    for (;;) {
        const int32_t got = SNDI_gettag(&t);
        if (got < 0) return SNDERR_FAIL;
        if (got == 0) {
            more = 0;
            // The reader stays on 0xFF, unlike 0xFE, which it has already stepped over.
            t.pos++;  // past the 0xFF
            break;
        }
        if (t.tag == SNDTAG_NEXTTIMBRE) {
            more = 1;
            break;
        }
        const int32_t v = t.value;
        switch (t.tag) {
        case SNDTAG_LOWVEL: r.lowvelocity = static_cast<int8_t>(v); break;
        case SNDTAG_HIGHVEL: r.highvelocity = static_cast<int8_t>(v); break;
        case SNDTAG_LOWNOTE: r.lownote = static_cast<int8_t>(v); break;
        case SNDTAG_HIGHNOTE: r.highnote = static_cast<int8_t>(v); break;
        case SNDTAG_PRIORITY: r.priority = static_cast<uint8_t>(v); break;
        case SNDTAG_ROOTNOTE: r.rootnote = static_cast<uint8_t>(v); break;
        case SNDTAG_RELEASESEG: r.releasesegment = static_cast<int8_t>(v); break;
        case SNDTAG_ENVSEGS: r.envsegments = static_cast<int8_t>(v); break;
        case SNDTAG_BENDRANGE: r.bendrange = static_cast<uint8_t>(v); break;
        case SNDTAG_PAN: r.pan = static_cast<uint8_t>(v); break;
        case SNDTAG_PANRANGE: r.panrange = static_cast<uint8_t>(v); break;
        case SNDTAG_VOLUME: r.volume = static_cast<uint8_t>(v); break;
        case SNDTAG_VOLRANGE: r.volrange = static_cast<uint8_t>(v); break;
        case SNDTAG_DETUNE: r.detune = static_cast<int16_t>(v); break;
        case SNDTAG_DETUNERANGE: r.detunerange = static_cast<int16_t>(v); break;
        case SNDTAG_VOLCURVE: tb.volcurvedata = t.data; tb.volcurve = v; break;
        case SNDTAG_FXSEND: r.fxsend = static_cast<int8_t>(v); break;
        case SNDTAG_USERDATA:
            if (r.userdatacount < SNDPATCH_USERDATA) {
                // Points into the image. A fifth and later user-data tag is ignored without
                // failing the timbre.
                r.userdata[r.userdatacount] = t.data;
                r.userdatalength[r.userdatacount] = t.length;
                r.userdatacount++;
            }
            break;
        case SNDTAG_BENDCURVE: tb.bendcurvedata = t.data; tb.bendcurve = v; break;
        case SNDTAG_ENVELOPE: tb.envdata = t.data; tb.env = v; break;
        case SNDTAG_MIXERWORD: r.mixerword = v; break;
        case SNDTAG_INITENVLEVEL: r.initenvlevel = static_cast<uint8_t>(v); break;
        case SNDTAG_VOLLFO: tb.vollfodata = t.data; tb.vollfo = v; break;
        case SNDTAG_VOLLFOLEN: r.vollfolength = static_cast<uint8_t>(v); break;
        case SNDTAG_VOLLFOSTART: r.vollfostart = static_cast<int8_t>(v); break;
        case SNDTAG_PITCHLFO: tb.pitchlfodata = t.data; tb.pitchlfo = v; break;
        case SNDTAG_PITCHLFOLEN: r.pitchlfolength = static_cast<uint8_t>(v); break;
        case SNDTAG_PITCHLFODEPTH: r.pitchlfodepth = static_cast<uint16_t>(v); break;
        case SNDTAG_PITCHLFORANDOM: r.pitchlforandom = static_cast<uint8_t>(v); break;
        case SNDTAG_PATCHDETUNERANGE: r.patchdetunerange = static_cast<uint16_t>(v); break;
        case SNDTAG_UNUSED37: r.unusedbyte = static_cast<uint8_t>(v); break;
        case SNDTAG_ATTRBYTE: r.attrbyte = static_cast<uint8_t>(v); break;
        case SNDTAG_CHANNELS: r.channelcount = static_cast<uint8_t>(v); break;
        // The cast undoes the sign extension: 44100 stored as AC 44 reads as -21436 and becomes
        // 44100 again.
        case SNDTAG_RATE: r.samplerate = static_cast<uint16_t>(v); break;
        // The field is wider than two or three bytes, so sign extension stays: 40000 has to be
        // stored with a leading zero byte, as 9C 40 alone reads as -25536.
        case SNDTAG_LENGTH: r.samplelength = static_cast<uint32_t>(v); break;
        case SNDTAG_LOOPSTART: r.loopstart = v; break;
        case SNDTAG_LOOPEND: r.loopend = v; break;
        case SNDTAG_ADDRESSWORD:
            // Four data bytes the bank's placement fills in.
            if (t.length < 4) return SNDERR_FAIL;
            // Keeps the address, not the number, so that a later read sees what placement stored
            // there.
            r.addressword = reinterpret_cast<const uint32_t *>(t.data);
            break;
        case SNDTAG_CLASS: r.voiceclass = static_cast<uint16_t>(v); break;
        case SNDTAG_FORMAT: r.sampleformat = static_cast<uint8_t>(v); break;
        case SNDTAG_FORMATFLAGS: formatflags = static_cast<uint8_t>(v); break;
        default:
            if (const int32_t c = offsetchannel(t.tag); c >= 0) r.dataoffset[c] = static_cast<uint32_t>(v);
            else if (const int32_t b = blockchannel(t.tag); b >= 0) {
                r.chandata[b] = t.data;
                // Saturates, since the field has 16 bits: a block of 70000 bytes is recorded as
                // 65535.
                r.chandatalength[b] = static_cast<uint16_t>(t.length > 0xFFFF ? 0xFFFF : t.length);
            } else if (const int32_t a = azimuthchannel(t.tag); a >= 0)
                azoffset[a] = static_cast<uint16_t>(v);
            break;  // any other tag is read past
        }
    }
    // Needed before the azimuth loop, where a count of 0 would index row -1 and one above 6 would
    // write past the arrays.
    if (r.channelcount < 1 || r.channelcount > SNDPATCH_CHANNELS) return SNDERR_FAIL;

    // Each table must hold what a voice may read of it: every segment up to
    // the release segment, a whole 128-entry curve, a full LFO period.
    r.envelope = SNDI_builtinenvelope;
    if (tb.envdata) {
        // With 2 segments and release segment 3, four segments of 8 bytes, 32 in all, have to fit.
        // A release segment of -1 adds nothing, and a count of 0 or less still asks for one.
        const int32_t segs = maxof(1, maxof(r.envsegments, r.releasesegment + 1));
        r.envelope = selfrelative(x, tb.envdata, tb.env, 8 * segs, 4);
        if (!r.envelope) return SNDERR_FAIL;
    } else {
        // The built-in envelope has one segment: a count or release segment
        // beyond it would walk off its end.
        if (r.envsegments > 1) r.envsegments = 1;
        if (r.releasesegment > 0) r.releasesegment = 0;
    }
    // The curve stays null when its tag is absent; only a curve that is given but does not fit
    // fails the timbre.
    if (tb.volcurvedata && !(r.volcurve = selfrelative(x, tb.volcurvedata, tb.volcurve, 128, 1))) return SNDERR_FAIL;
    if (tb.bendcurvedata && !(r.bendcurve = selfrelative(x, tb.bendcurvedata, tb.bendcurve, 128, 1)))
        return SNDERR_FAIL;
    if (tb.vollfodata) {
        // A length of 0 still requires one readable byte.
        const uint8_t *p = selfrelative(x, tb.vollfodata, tb.vollfo, maxof(1, r.vollfolength), 1);
        if (!p) return SNDERR_FAIL;
        r.vollfo = reinterpret_cast<const int8_t *>(p);
    }
    if (tb.pitchlfodata && !(r.pitchlfo = selfrelative(x, tb.pitchlfodata, tb.pitchlfo, maxof(1, r.pitchlfolength), 1)))
        return SNDERR_FAIL;

    for (int32_t c = 0; c < r.channelcount; c++) r.chanazimuth[c] = channelazimuth(r.channelcount, c, azoffset[c]);
    // Decided after the loop so tag order does not matter. A class other than hardware wins over
    // the format flags; a hardware class, given or defaulted, yields to them.
    if (formatflags != 1 && r.voiceclass == SNDCLASS_HARDWARE) r.voiceclass = classfromformat(formatflags);
    *pos = t.pos;
    return more;
}

int32_t SNDI_checkpatch(const uint8_t *patch, const uint8_t *lo, const uint8_t *hi) {
    // Five bytes are the least possible: the 4 leading ones and an end marker.
    if (!patch || !lo || !hi || patch < lo || hi - patch < 5) return SNDERR_FAIL;
    const uint8_t *p = patch + 4;
    SNDIPATCHHEADER h;
    for (int32_t count = 1;; count++) {
        // Each success consumes at least the marker, so the loop ends. After the leading bytes, FF
        // alone counts 1 timbre and FE FF counts 2, the first made of defaults.
        const int32_t more = SNDI_parsetimbre(&p, lo, hi, &h);
        if (more < 0) return SNDERR_FAIL;
        if (more == 0) return count;
    }
}

// Overwrites the block pointers without freeing them, so copies held by a used record have to be
// freed first.
void SND_attrsetdef(SNDSAMPLEATTR *attr) {
    *attr = SNDSAMPLEATTR{};
    attr->volume = 127;
    attr->pan = 64;
    attr->voiceclass = SNDCLASS_HARDWARE;
}

// The records are reset before the patch is looked at, so a bad patch leaves defaults or partly
// read values but no channel blocks. User data still points into the patch.
int32_t SNDI_patchtohdr(const void *base, const uint8_t *patch, uint32_t bytes, SNDSAMPLEFORMAT *format,
                        SNDSAMPLEATTR *attr, SNDSAMPLEDESC *desc) {
    if (!format || !attr || !desc) return SNDERR_FAIL;
    *format = SNDSAMPLEFORMAT{22050, 1, 5};
    SND_attrsetdef(attr);
    *desc = SNDSAMPLEDESC{};
    if (!patch || bytes < 5) return SNDERR_FAIL;
    SNDTAGINFO t{patch + 4, patch + bytes, 0, 0, nullptr, 0};
    int32_t formatflags = 1;
    uint16_t azoffset[SNDPATCH_CHANNELS] = {};
    const uint8_t *addressword = nullptr;
    // Blocks are copied only once the whole patch has been read, so that a
    // bad patch leaves nothing allocated.
    const uint8_t *block[SNDPATCH_CHANNELS] = {};
    uint32_t blocklength[SNDPATCH_CHANNELS] = {};
    for (;;) {
        const int32_t got = SNDI_gettag(&t);
        if (got < 0) return SNDERR_FAIL;
        // Anything after a first 0xFE is left unread.
        if (got == 0 || t.tag == SNDTAG_NEXTTIMBRE) break;
        const int32_t v = t.value;
        switch (t.tag) {
        case SNDTAG_PRIORITY: attr->priority = static_cast<uint8_t>(v); break;
        case SNDTAG_FXSEND: attr->fxsend = static_cast<uint8_t>(v); break;
        case SNDTAG_BENDRANGE: attr->bendrange = static_cast<uint8_t>(v); break;
        case SNDTAG_ATTRBYTE: attr->attrbyte = static_cast<uint8_t>(v); break;
        case SNDTAG_USERDATA:
            for (int32_t i = 0; i < SNDPATCH_USERDATA; i++) {
                // A null pointer marks a free slot; once all four are taken, further user data is
                // dropped.
                if (attr->userdata[i]) continue;
                attr->userdata[i] = t.data;
                attr->userdatalength[i] = t.length;
                break;
            }
            break;
        case SNDTAG_CHANNELS: format->channelcount = static_cast<uint8_t>(v); break;
        case SNDTAG_RATE: format->samplerate = static_cast<uint16_t>(v); break;
        case SNDTAG_FORMAT: format->sampleformat = static_cast<uint8_t>(v); break;
        case SNDTAG_LENGTH: desc->samplelength = static_cast<uint32_t>(v); break;
        case SNDTAG_ADDRESSWORD:
            if (t.length < 4) return SNDERR_FAIL;
            addressword = t.data;
            break;
        case SNDTAG_CLASS: attr->voiceclass = static_cast<uint16_t>(v); break;
        case SNDTAG_FORMATFLAGS: formatflags = static_cast<uint8_t>(v); break;
        default:
            if (const int32_t c = offsetchannel(t.tag); c >= 0) desc->dataoffset[c] = static_cast<uint32_t>(v);
            else if (const int32_t b = blockchannel(t.tag); b >= 0) {
                // Only remembered here; when a tag repeats, the last block is the one copied.
                block[b] = t.data;
                blocklength[b] = t.length;
            } else if (const int32_t a = azimuthchannel(t.tag); a >= 0)
                azoffset[a] = static_cast<uint16_t>(v);
            break;
        }
    }
    const int32_t n = format->channelcount;
    if (n < 1 || n > SNDPATCH_CHANNELS) return SNDERR_FAIL;
    // Goes through all six channels, so a block is copied even for a channel at or above the
    // channel count.
    for (int32_t c = 0; c < SNDPATCH_CHANNELS; c++) {
        if (!block[c]) continue;
        attr->chandata[c] = SNDMEMI_allocz(blocklength[c]);
        if (!attr->chandata[c]) {
            // Gives back the copies made for lower channels, then clears every pointer so that
            // attr holds no freed address.
            for (int32_t k = 0; k < c; k++) SNDMEMI_free(attr->chandata[k]);
            for (int32_t k = 0; k < SNDPATCH_CHANNELS; k++) attr->chandata[k] = nullptr;
            return SNDERR_NOMEMORY;
        }
        std::memcpy(attr->chandata[c], block[c], blocklength[c]);
        attr->chandatalength[c] = blocklength[c];
    }
    // Has to precede the placement below, which chooses the addressing by class.
    if (formatflags != 1 && attr->voiceclass == SNDCLASS_HARDWARE) attr->voiceclass = classfromformat(formatflags);
    const uint16_t f = attr->voiceclass;
    // The unplaced offset of channel 0, the reference for the distances to the other channels.
    const uint32_t old0 = desc->dataoffset[0];
    uint32_t placed0 = 0;
    // Copied bytewise because tag data can start at any address. The word is in native byte order,
    // unlike tag values.
    if (addressword) std::memcpy(&placed0, addressword, 4);
    for (int32_t c = n - 1; c >= 0; c--) {
        attr->chanazimuth[c] = channelazimuth(n, c, azoffset[c]);
        if ((f & (SNDCLASS_MIXER | 0x10)) || f == 0)
            desc->dataoffset[c] += static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base));
        // Keeps the channels' spacing around the placed address: offsets 0x100 and 0x900 with
        // channel 0 placed at 0x5000 give 0x5000 and 0x5800. Without an address word these classes
        // keep their offsets as read.
        if ((f & (SNDCLASS_HARDWARE | SNDCLASS_IOP | 0x200)) && addressword)
            desc->dataoffset[c] = c == 0 ? placed0 : placed0 + (desc->dataoffset[c] - old0);
    }
    return 0;
}
