// The graphics library's VU1 programs: byte 0 picks a program (1-27), the
// rest is VU1 data memory as the batch finds it (viewport, static area,
// both input buffers), run from either input buffer.  Whatever the counts,
// indices and floats say, a program reads only data memory and stays
// current (a render state without an end is refused by PATH1, not by the
// program), and the GS takes what it sends.
#include <cstdint>
#include <cstring>

#include "fuzz/support/fuzzenv.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2 || size > 1 + VU1_DATAQWORDS * 16) return 0;
    FUZZENV_start();
    GS_install();
    VU1PROG_install();
    GS_reset();
    VU1_reset();
    VU1PROG_clearfaults();
    const VU1PROGINFO *info = VU1PROG_info(data[0] % 27 + 1);
    FUZZ_check(info != nullptr, "no program for the id");
    std::memcpy(VU1_state()->data, data + 1, size - 1);
    uint64_t header[2];
    VU1_header(info->id, info->instructions, header);
    VU1_writemicro(0, header[0]);
    VU1_writemicro(1, header[1]);
    FUZZ_check(VU1_start(0, info->base, 0) == 1, "the program was not found");
    for (const uint32_t top : {info->base, info->base + info->offset}) {
        FUZZ_check(VU1_continue(top, 0) == 1, "the program did not continue");
    }
    return 0;
}
