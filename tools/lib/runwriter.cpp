/*
 * Packs attacking run records into one little-endian byte image and writes that image to disk.
 * RUNWRITER_build appends field after field, so the order of its calls is the file layout and no
 * offsets are stored. RUNWRITER_save builds the image and writes it in one go, and RUNWRITER_demo
 * supplies three sample records for it.
 */
#include "tools/lib/runwriter.h"

#include <cstdio>
#include <cstring>

namespace {

// The cast to unsigned gives negative values their two's complement bytes: -900 is 0xFFFFFC7C and
// goes out as 7C FC FF FF.
void put32(std::vector<uint8_t> &out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putPoint(std::vector<uint8_t> &out, const RUNWPOINT &p) {
    for (int32_t w : p) put32(out, w);
}

}  // namespace

std::vector<uint8_t> RUNWRITER_build(const std::vector<RUNWRECORD> &runs) {
    std::vector<uint8_t> out = {'R', 'U', 'N', '0', '.', '1'};
    put32(out, static_cast<int32_t>(runs.size()));
    for (const RUNWRECORD &r : runs) {
        put32(out, r.absolute);
        putPoint(out, r.passer);
        put32(out, r.spare2);
        // Zero filling pads short names; a name of 20 bytes or more fills the field and leaves no
        // terminating zero.
        char name[20] = {};
        std::memcpy(name, r.name.data(), r.name.size() < sizeof name ? r.name.size() : sizeof name);
        out.insert(out.end(), name, name + sizeof name);
        put32(out, static_cast<int32_t>(r.locations.size()));
        put32(out, static_cast<int32_t>(r.conditions.size()));
        put32(out, r.spare[1]);
        put32(out, r.spare[0]);
        putPoint(out, r.runner);
        for (const RUNWPOINT &p : r.locations) putPoint(out, p);
        for (const RUNWCONDITION &c : r.conditions) putPoint(out, {c.x, c.z, c.parameter, c.kind});
    }
    return out;
}

int32_t RUNWRITER_save(const char *path, const std::vector<RUNWRECORD> &runs) {
    const std::vector<uint8_t> image = RUNWRITER_build(runs);
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    const bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // fclose comes first in the test so that the file is closed even after a short write, and a
    // failed final flush also returns 0.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}

std::vector<RUNWRECORD> RUNWRITER_demo() {
    RUNWRECORD overlap;
    overlap.name = "Wing overlap";
    overlap.passer = {1100, -900, 0, 0};
    overlap.runner = {900, -300, 0, 0};
    overlap.locations = {{1500, -1700, 0, 0}};
    overlap.conditions = {{1500, -1700, 350, 2}};

    RUNWRECORD split;
    split.name = "Split the backs";
    split.passer = {0, -600, 0, 0};
    split.runner = {0, -1500, 0, 0};
    split.locations = {{0, -2200, 0, 0}};
    split.conditions = {{-300, -1700, 0, 4}, {300, -1700, 0, 4}};

    RUNWRECORD farPost;
    farPost.name = "Far post";
    farPost.absolute = 1;
    farPost.passer = {1200, -2400, 0, 0};
    farPost.runner = {-500, -1800, 0, 0};
    farPost.locations = {{-250, -2600, 0, 0}};
    farPost.conditions = {{0, -1890, 0, 3}};
    return {overlap, split, farPost};
}
