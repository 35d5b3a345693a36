// Sequence images: any bytes, held in a block of exactly their size, played
// by the sequencer with the image's size for a while (notes find no bank,
// so only the reading is exercised).  Reading never leaves the image, and
// the sequence stops cleanly wherever it was.
#include <cstdint>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmidi.h"
#include "sound/cmn/sndsys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    FuzzBytes image(data, data + size);
    sndms = SNDMIDISTATE{};
    for (SNDMIDISEQ &q : sndms.seq) q.handle = q.lasthandle = -1;
    for (SNDMIDINOTE &n : sndms.note) n = SNDMIDINOTE{-1, 0, -1, 0, 0};
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    o.tempomult = 65535;
    const int32_t h = SNDMIDII_play(&o, image.data(), static_cast<uint32_t>(size), 0, 1);
    FUZZ_check(h >= 0, "a free sequencer refused a sequence");
    const SNDMIDISEQ &q = sndms.seq[h & 31];
    for (int32_t t = 0; t < 5000 && SNDseqstatus(h) == SNDSEQ_PLAYING; t++) {
        SNDMIDII_server();
        FUZZ_check(q.state != SNDSEQ_PLAYING || (q.pos >= image.data() && q.pos <= image.data() + size),
                   "the read position left the image");
    }
    const int32_t stop = SNDseqstop(h);
    FUZZ_check(stop == 0 || stop == SNDERR_BADHANDLE, "stopping a sequence failed");
    FUZZ_check(SNDseqstatus(h) == SNDSEQ_STOPPED, "a stopped sequence is not stopped");
    return 0;
}
