// Formation file writer; see formwriter.h.
#include "tools/lib/formwriter.h"

#include <cstdio>
#include <cstring>

namespace {

enum { RECORD = 1536, FALLBACKAT = 12, COUNTAT = 25, PLACESAT = 26 };

}  // namespace

int32_t FORMWRITER_build(const std::vector<FORMWRECORD> &records, std::vector<uint8_t> &out) {
    out.assign(records.size() * RECORD, 0);
    for (size_t i = 0; i < records.size(); i++) {
        const FORMWRECORD &f = records[i];
        bool fits = f.name.size() <= 11 && f.fallback.size() <= 12 && f.positions.size() <= 10;
        for (uint8_t p : f.positions) fits = fits && p >= 1 && p <= 31;
        if (!fits) {
            out.clear();
            return 0;
        }
        uint8_t *r = out.data() + i * RECORD;
        std::memcpy(r, f.name.data(), f.name.size());
        std::memcpy(r + FALLBACKAT, f.fallback.data(), f.fallback.size());
        r[COUNTAT] = static_cast<uint8_t>(f.positions.size());
        std::memcpy(r + PLACESAT, f.positions.data(), f.positions.size());
    }
    return 1;
}

int32_t FORMWRITER_save(const char *path, const std::vector<FORMWRECORD> &records) {
    std::vector<uint8_t> image;
    if (!FORMWRITER_build(records, image)) return 0;
    FILE *f = std::fopen(path, "wb");
    bool ok = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
    if (f && std::fclose(f) != 0) ok = false;
    return ok ? 1 : 0;
}

std::vector<FORMWRECORD> FORMWRITER_demo() {
    // Defence 1-8, midfield 9-25, attack 26-31.
    return {
        {"Flat 4-4-2", "Flat 4-4-1", {2, 4, 5, 7, 10, 14, 17, 21, 27, 30}},
        {"Flat 4-4-1", "Tight 4-3-1", {2, 4, 5, 7, 10, 14, 17, 21, 28}},
        {"Tight 4-3-1", "Tight 3-3-1", {2, 4, 5, 7, 11, 15, 20, 28}},
        {"Tight 3-3-1", "Tight 3-2-1", {3, 4, 6, 11, 15, 20, 28}},
        {"Tight 3-2-1", "", {3, 4, 6, 13, 18, 28}},
        {"Wide 4-3-3", "Flat 4-4-1", {2, 4, 5, 7, 11, 15, 20, 26, 28, 31}},
        {"Deep 5-3-2", "Flat 4-4-1", {1, 3, 4, 6, 8, 11, 15, 20, 27, 30}},
    };
}
