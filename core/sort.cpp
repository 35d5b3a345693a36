// Shell sort of key/value arrays into descending key order.
#include "core/sort.h"

namespace {

// Gaps 1, 4, 13, ... (each times 3 plus 1), ended by a value above any count.
constexpr int32_t inctable[] = {1,      4,      13,     40,      121,     364,       1093, 3280,
                                9841,   29524,  88573,  265720,  797161,  0x7FFFFFFF};

}  // namespace

void SORT_shell(int32_t n, int32_t *keys, int32_t *values) {
    if (n <= 1) return;
    int32_t k = 1;
    while (inctable[k] < n) k++;
    for (k = k - 1; k >= 0; k--) {
        const int32_t h = inctable[k];
        if (h >= n) continue;
        for (int32_t i = h; i < n; i++) {
            const int32_t key = keys[i];
            const int32_t value = values[i];
            int32_t j = i - h;
            // Only a strictly smaller key moves, so equal keys stop the shift.
            while (j >= 0 && keys[j] < key) {
                keys[j + h] = keys[j];
                values[j + h] = values[j];
                j -= h;
            }
            keys[j + h] = key;
            values[j + h] = value;
        }
    }
}
