// The azimuth-to-speaker gain table: for each 256th of the turn, the
// equal-power gain of every main output channel, the sound sitting between
// the two speakers of the options' row that surround it.
#include <cstdint>

#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"

namespace {

int8_t sndpan_gain[256][SNDSYS_SPEAKERS];

}  // namespace

int32_t SNDI_equalpower(int32_t x) { return 2 * x - x * x / 127; }

void SNDI_precalcaztospkrvol() {
    int32_t n = sndgs.opts.set.channels;
    if (n < 1) n = 1;
    if (n > SNDSYS_SPEAKERROWS) n = SNDSYS_SPEAKERROWS;
    const uint16_t *s = sndgs.opts.set.speakers[n - 1];
    for (int32_t i = 0; i < 256; i++) {
        int8_t *g = sndpan_gain[i];
        for (int32_t k = 0; k < SNDSYS_SPEAKERS; k++) g[k] = 0;
        if (n == 1) {
            g[0] = 127;
            continue;
        }
        const int32_t a = 256 * i;
        const int32_t first = s[0], last = s[n - 1];
        if (a <= first || a >= last) {
            // Between the last speaker and the first, across the turn.
            const int32_t d0 = a <= first ? first - a : first + 65536 - a;
            const int32_t d1 = a <= first ? a + 65536 - last : a - last;
            const int32_t sum = d0 + d1 > 0 ? d0 + d1 : 1;
            g[0] = static_cast<int8_t>(SNDI_equalpower(127 * d1 / sum));
            g[n - 1] = static_cast<int8_t>(SNDI_equalpower(127 * d0 / sum));
            continue;
        }
        for (int32_t k = 0; k + 1 < n; k++) {
            const int32_t lo = s[k], hi = s[k + 1];
            if (a < lo || a > hi || hi == lo) continue;
            g[k] = static_cast<int8_t>(SNDI_equalpower(127 * (hi - a) / (hi - lo)));
            g[k + 1] = static_cast<int8_t>(SNDI_equalpower(127 * (a - lo) / (hi - lo)));
        }
    }
}

void SNDI_aztospkrvol(uint16_t azimuth, int16_t *out) {
    int32_t n = sndgs.opts.set.channels;
    if (n < 1) n = 1;
    if (n > SNDSYS_SPEAKERROWS) n = SNDSYS_SPEAKERROWS;
    const int8_t *g = sndpan_gain[azimuth >> 8];
    for (int32_t k = 0; k < n; k++) out[k] = static_cast<int16_t>(g[k] * 258);
}
