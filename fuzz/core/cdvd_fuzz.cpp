// The disc directory: any disc image served by the disc stand-in, read into
// the directory table, every entry looked up by its stored name and the
// first files read through the bounce buffer and straight into place.
//
// Input: "<name bytes> <root folder>", the separator, then the image; an
// input without a separator is the image with 256 name bytes and the whole
// disc.  Name bytes are a multiple of 4, as the program's are.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/cdvd.h"
#include "core/lebytes.h"
#include "core/synctask.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/disc/disc.h"
#include "platform/kernel/kernel.h"

int32_t g_completions;
void iFILESYS_CommandCompleteCallback(int32_t) { g_completions++; }

namespace {

constexpr int32_t S = DISC_SECTOR;
constexpr int32_t ENTRIES = 256;
constexpr int32_t READS = 4;
constexpr int32_t READMAX = 3 * S + 100;
constexpr int32_t DIRREADS = 512;  // directory sectors an input may cost

// A directory reachable along several paths is read once per path: inputs
// whose walk would read more than DIRREADS directory sectors are left out
// rather than time out.  So are those whose directories lie past the image's end: the drive's
// retries cost virtual time, and the kernel stand-in stops the process once
// its clock has run for hours (the retries are tested on their own).  The
// walk follows the reader's rules loosely, erring on leaving inputs out.
struct DirectoryCost {
    const FuzzBytes &image;
    int32_t reads = 0;
    uint32_t ancestors[17] = {};

    // every: any record of the first sector may be taken for a directory
    // (the root folder's lookup does not check the directory flag).
    bool walk(uint32_t first, uint32_t size, int32_t depth, bool every = false) {
        ancestors[depth] = first;
        uint32_t sectors = size / S + (size % S != 0);
        int32_t skip = every ? 0 : 2;
        for (uint32_t s = 0; s < sectors; s++) {
            if (++reads > DIRREADS) return false;
            uint64_t at = static_cast<uint64_t>(first + s) * S;
            if (first + s < first || at + S > image.size()) return false;
            const uint8_t *sector = image.data() + at;
            for (int32_t pos = 0; pos < S;) {
                int32_t len = sector[pos];
                if (len < 34 || pos + len > S) break;
                const uint8_t *r = sector + pos;
                pos += len;
                if (33 + r[32] > len) continue;
                if (skip > 0) {
                    skip--;
                    continue;
                }
                if (!(every && s == 0) && (!(r[25] & 2) || depth >= 16)) continue;
                uint32_t extent = LE_read32(r + 2);
                bool loop = false;
                for (int32_t d = 0; d <= depth; d++) loop = loop || ancestors[d] == extent;
                if (!loop && !walk(extent, LE_read32(r + 10), depth + 1)) return false;
            }
        }
        return true;
    }
};

bool affordable(const FuzzBytes &image, bool rootfolder) {
    if (image.size() < 17u * S) return false;
    const uint8_t *pvd = image.data() + 16 * S;
    DirectoryCost cost{image};
    return cost.walk(LE_read32(pvd + 158), LE_read32(pvd + 166), 0, rootfolder);
}

bool waitfor(int32_t n) {
    for (int32_t i = 0; i < 200000 && g_completions < n; i++) {
        SYNCTASK_run(0);
        KERNEL_spin();
    }
    return g_completions >= n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    const FuzzBytes &image = parts.back();
    if (parts.size() > 2 || image.size() > 256u * S) return 0;
    int32_t namebytes = 256;
    char rootdir[33] = "";
    if (parts.size() == 2) {
        std::string options(parts[0].begin(), parts[0].end());
        // Entries hold 32-bit words: the program stores names in whole words
        // (60 or 256 bytes), and so does this.
        if (std::sscanf(options.c_str(), "%d %32s", &namebytes, rootdir) < 1 || namebytes < 0 || namebytes > 256 ||
            namebytes % 4 != 0)
            return 0;
    }
    if (!affordable(image, rootdir[0] != 0)) return 0;

    const std::string path = FUZZ_folder() + "/disc.iso";
    if (!FUZZ_writefile(path, image)) FUZZ_fail("cannot write the disc image");
    SYNCTASK_init();
    DISC_reset();
    DISC_setimage(path.c_str());
    gDiscOpts = DISCOPTS{rootdir, namebytes, DISC_MEDIA_DVD, 0};
    std::vector<uint8_t> area(static_cast<size_t>(ENTRIES) * (12 + namebytes));
    int32_t files = CDVD_init(ENTRIES, area.data());
    FUZZ_check(files >= 0 && files <= ENTRIES, "more files than the table holds");

    int32_t reads = 0;
    for (int32_t i = 1; i <= files; i++) {
        char name[256] = "";
        int32_t filesize = -1;
        int32_t got = CDVD_getattrfromhandle(i, name, &filesize);
        FUZZ_check(got == filesize, "two sizes for one file");
        if (namebytes > 0) {
            FUZZ_check(std::memchr(name, 0, sizeof name) != nullptr, "a stored name without its end");
            int32_t index = 0;
            // Lookups fold a path to upper case with '/' separators, as disc
            // names are; a name stored otherwise is not looked for.
            bool plain = name[0] && static_cast<int32_t>(std::strlen(name)) < namebytes - 1;
            for (const char *c = name; *c; c++) plain = plain && !(*c >= 'a' && *c <= 'z') && *c != '\\';
            if (plain) FUZZ_check(CDVD_open(name, 1, &index) == 1 && index > 0, "a file is not found by its own name");
        }
        // Files reaching past the image's last whole sector take the drive's
        // slow error path, as above: only files inside it are read.
        const CDVDENTRY *e = reinterpret_cast<const CDVDENTRY *>(area.data() + (i - 1) * (12 + namebytes));
        uint64_t sectors = e->size / S + (e->size % S != 0);
        if (reads >= READS || filesize <= 0 || e->sector + sectors > image.size() / S) continue;
        // One read from the start into an exact buffer, one from an odd
        // offset into an odd address.
        int32_t n = std::min(filesize, READMAX);
        std::vector<uint8_t> buffer(static_cast<size_t>(n) + 1);
        int32_t before = g_completions;
        int32_t clipped = CDVD_read(i, buffer.data(), 0, n);
        FUZZ_check(clipped >= 0 && clipped <= n, "a read larger than asked");
        FUZZ_check(waitfor(before + 1), "a read never completes");
        int32_t offset = filesize / 3 | 1;
        before = g_completions;
        CDVD_read(i, buffer.data() + 1, offset, std::min(n - 1, filesize - offset));
        FUZZ_check(waitfor(before + 1), "a read never completes");
        reads++;
    }
    CDVD_shutdown();
    DISC_reset();
    gDiscOpts = DISCOPTS{"", 256, 0, 0};
    return 0;
}
