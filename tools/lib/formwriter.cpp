// Formation file writer; see formwriter.h.
#include "tools/lib/formwriter.h"

#include <cstdio>
#include <cstring>

namespace {

// From the position codes on the fields meet without gaps: 26 + 10 codes = 36, and 36 + 10 rows of
// 150 bytes = 1536.
enum { RECORD = 1536, FALLBACKAT = 12, COUNTAT = 25, PLACESAT = 26, ZONESAT = 36, ZONEBYTES = 150 };

// A name stops at 11 characters, so byte 11 stays 0 before the fall-back name at 12, which may
// itself fill bytes 12 to 23.
bool fits(const FORMWRECORD &f) {
    bool ok = f.name.size() <= 11 && f.fallback.size() <= 12 && f.positions.size() <= 10 && f.zones.size() <= 10;
    for (uint8_t p : f.positions) ok = ok && p >= 1 && p <= 31;
    return ok;
}

}  // namespace

int32_t FORMWRITER_build(const std::vector<FORMWRECORD> &records, std::vector<uint8_t> &out) {
    out.assign((records.size() + 1) * RECORD, 0);
    for (size_t i = 0; i < records.size(); i++) {
        const FORMWRECORD &f = records[i];
        // A record without a name would begin with a zero byte as the end record does, so it is
        // refused too.
        if (!fits(f) || f.name.empty()) {
            out.clear();
            return 0;
        }
        uint8_t *r = out.data() + i * RECORD;
        std::memcpy(r, f.name.data(), f.name.size());
        std::memcpy(r + FALLBACKAT, f.fallback.data(), f.fallback.size());
        r[COUNTAT] = static_cast<uint8_t>(f.positions.size());
        std::memcpy(r + PLACESAT, f.positions.data(), f.positions.size());
        for (size_t z = 0; z < f.zones.size(); z++) std::memcpy(r + ZONESAT + z * ZONEBYTES, f.zones[z].pair, ZONEBYTES);
    }
    return 1;
}

int32_t FORMWRITER_save(const char *path, const std::vector<FORMWRECORD> &records) {
    std::vector<uint8_t> image;
    if (!FORMWRITER_build(records, image)) return 0;
    FILE *f = std::fopen(path, "wb");
    bool ok = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // fclose writes out what is still buffered, so its failure counts as a failed save.
    if (f && std::fclose(f) != 0) ok = false;
    return ok ? 1 : 0;
}
