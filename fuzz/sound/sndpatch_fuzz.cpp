// Tagged patches: the patch check, timbre parsing and the sample header over
// any bytes, held in a block of exactly their size.  Every table a parsed
// timbre points at is then read as far as a voice may read it, so that a
// table reaching past the image shows.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"

namespace {

alignas(16) uint8_t pool[0x10000];

// Volatile, so the compiler has to carry out each read made through touch although the sum is
// never used.
volatile uint32_t sink;

// A byte count of zero or less reads nothing.
void touch(const void *p, int32_t bytes) {
    const uint8_t *b = static_cast<const uint8_t *>(p);
    for (int32_t i = 0; i < bytes; i++) sink = sink + b[i];
}

int32_t maxof(int32_t a, int32_t b) { return a > b ? a : b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    sndgs.opts.set.channels = 2;
    FuzzBytes image(data, data + size);
    const uint8_t *lo = image.data(), *hi = lo + size;

    const int32_t timbres = SNDI_checkpatch(lo, lo, hi);
    FUZZ_check(timbres == SNDERR_FAIL || timbres >= 1, "the patch check gives neither a count nor a failure");
    if (timbres > 0) {
        // Parsing starts 4 bytes into the patch. SNDI_parsetimbre moves p on, so each turn begins
        // where the last one ended.
        const uint8_t *p = lo + 4;
        for (int32_t t = 0; t < timbres; t++) {
            SNDIPATCHHEADER h;
            const int32_t more = SNDI_parsetimbre(&p, lo, hi, &h);
            // With 3 timbres the results must be 1, 1, 0: the parser has to report the end at the
            // same timbre as the check counted.
            FUZZ_check(more == (t + 1 < timbres ? 1 : 0), "a checked patch parses differently");
            FUZZ_check(p > h.tags && p <= hi, "the position left the patch");
            FUZZ_check(h.channelcount >= 1 && h.channelcount <= SNDPATCH_CHANNELS, "a channel count out of range");
            // At least one segment is read, and enough of them to take in the release segment:
            // envsegments 2 with releasesegment 4 gives 5, so 40 bytes.
            const int32_t segs = maxof(1, maxof(h.envsegments, h.releasesegment + 1));
            touch(h.envelope, 8 * segs);
            if (h.volcurve) touch(h.volcurve, 128);
            if (h.bendcurve) touch(h.bendcurve, 128);
            // An LFO table of length 0 still has one byte read, so its pointer must lie inside the
            // image too.
            if (h.vollfo) touch(h.vollfo, maxof(1, h.vollfolength));
            if (h.pitchlfo) touch(h.pitchlfo, maxof(1, h.pitchlfolength));
            if (h.addressword) touch(h.addressword, 4);
            for (int32_t u = 0; u < h.userdatacount; u++) touch(h.userdata[u], static_cast<int32_t>(h.userdatalength[u]));
            for (int32_t c = 0; c < SNDPATCH_CHANNELS; c++)
                if (h.chandata[c]) touch(h.chandata[c], h.chandatalength[c]);
        }
    }

    // This half runs even when the patch check refused the image. The pool is rebuilt so that
    // nothing allocated for an earlier input affects this one.
    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    SNDSAMPLEFORMAT f;
    SNDSAMPLEATTR a;
    SNDSAMPLEDESC d;
    const int32_t r = SNDI_patchtohdr(lo, lo, static_cast<uint32_t>(size), &f, &a, &d);
    FUZZ_check(r == 0 || r == SNDERR_FAIL || r == SNDERR_NOMEMORY, "the sample header gives an unknown result");
    for (int32_t c = 0; c < SNDPATCH_CHANNELS; c++) {
        // After any failure, running out of memory included, no channel may hold a copy. After
        // success the copies are this function's to free.
        FUZZ_check(r == 0 || !a.chandata[c], "a failed sample header left a copy behind");
        if (a.chandata[c]) touch(a.chandata[c], static_cast<int32_t>(a.chandatalength[c]));
        SNDMEMI_free(a.chandata[c]);
    }
    return 0;
}
