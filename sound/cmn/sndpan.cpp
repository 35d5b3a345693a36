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

namespace {

// Pan 0..127 to azimuth: 0 a quarter turn to the left, 64 straight ahead,
// 127 a quarter turn to the right.
const uint16_t sndpantoazimuthtab[128] = {
    49152, 49159, 49174, 49199, 49234, 49278, 49333, 49397, 49471, 49554, 49647, 49750, 49862, 49984, 50115, 50255,
    50404, 50563, 50730, 50907, 51092, 51286, 51489, 51700, 51919, 52147, 52382, 52626, 52877, 53136, 53402, 53676,
    53957, 54244, 54539, 54840, 55148, 55462, 55781, 56107, 56439, 56776, 57118, 57465, 57817, 58174, 58535, 58901,
    59270, 59643, 60020, 60400, 60783, 61169, 61558, 61949, 62342, 62737, 63134, 63532, 63931, 64332, 64733, 65135,
    0, 408, 816, 1223, 1630, 2036, 2440, 2843, 3244, 3643, 4040, 4434, 4826, 5215, 5600, 5982,
    6360, 6734, 7104, 7470, 7831, 8187, 8538, 8884, 9224, 9559, 9887, 10210, 10526, 10835, 11138, 11434,
    11723, 12004, 12279, 12545, 12804, 13054, 13297, 13531, 13757, 13975, 14183, 14383, 14574, 14756, 14929, 15092,
    15246, 15391, 15526, 15652, 15767, 15873, 15969, 16055, 16132, 16198, 16254, 16300, 16336, 16362, 16377, 16383,
};

}  // namespace

uint16_t SNDI_pantoazimuth(int32_t pan) { return sndpantoazimuthtab[pan < 0 ? 0 : (pan > 127 ? 127 : pan)]; }
