// Bank images: the header check over any bytes, held in a block of exactly
// their size.  An image that checks out has every present patch inside its
// header, and placing its timbres' addresses (the writes a bank add makes
// into its image) stays inside the header too.
#include <cstdint>
#include <cstring>

#include "fuzz/support/fuzzenv.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndsys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 16)) return 0;
    sndgs.opts.set.channels = 2;
    FuzzBytes image(data, data + size);
    SNDBANKINFO info;
    const int32_t r = SNDBANKI_check(image.data(), static_cast<uint32_t>(size), &info);
    FUZZ_check(r == 0 || r == SNDERR_FAIL, "the bank check gives an unknown result");
    if (r < 0) return 0;
    FUZZ_check(uint64_t{info.headerbytes} + info.iopbytes + info.srambytes <= size, "the data lies past the image");
    FUZZ_check(info.headerbytes >= 20u + 4u * info.patches, "the patch table lies past the header");
    for (int32_t i = -1; i <= info.patches; i++) {
        const uint8_t *p = SNDBANKI_getppatch(image.data(), i);
        if (!p) continue;
        FUZZ_check(i >= 0 && i < info.patches, "a patch outside the table");
        FUZZ_check(p >= image.data() + 20 && p + 5 <= image.data() + info.headerbytes, "a patch outside the header");
    }
    // The placed addresses are written inside the header only: the bytes
    // behind it stay as they were.
    SNDBANKI_resolve(image.data(), SNDCLASS_HARDWARE, 0x5040);
    SNDBANKI_resolve(image.data(), SNDCLASS_IOP, 0x10000);
    FUZZ_check(std::memcmp(image.data() + info.headerbytes, data + info.headerbytes, size - info.headerbytes) == 0,
               "placing addresses wrote past the header");
    return 0;
}
