// Fuzz target of the scripted-sequence blob reader: the first byte picks the
// form (even: an unpacked blob handed to the resolver, odd: a packed script
// handed to the unpacker), the rest is the image.  Every pointer of a
// resolved blob is followed to the bytes it names, as the player does, and
// the script is then set up and played for up to 64 frames without a
// match (every role empty), its command streams read as a match reads them
// and its script camera evaluated after every tick.
// Seeds: blobs made by the script writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camscript.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(MEM_initsize(8 << 20) > 0, "memory class 0");
    if (size < 1 || size > (1u << 16)) return 0;
    std::vector<uint8_t> image(data + 1, data + size);
    uint8_t *blob = nullptr;
    if ((data[0] & 1) == 0) {
        if (SCRIPT_fixPointersInScript(image.data(), static_cast<int32_t>(image.size())) == SCRIPTBLOB_RESOLVED)
            blob = image.data();
    } else {
        blob = SCRIPT_uncompress(image.data(), static_cast<int32_t>(image.size()));
    }
    if (!blob) return 0;
    volatile uint32_t sum = 0;
    const uint8_t *setup = SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PSETUP);
    sum = sum + SCRIPTBLOB_u16(setup) + SCRIPTBLOB_u16(setup + 2);
    const uint8_t *variants = SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PVARIANTS);
    for (uint32_t v = 0; v < SCRIPTBLOB_u16(blob + SCRIPTBLOB_VARIANTS); ++v) {
        const uint8_t *stream = SCRIPTBLOB_pointer(variants, static_cast<int32_t>(4 * v));
        const uint16_t length = SCRIPTBLOB_u16(stream);
        for (uint16_t i = 2; i < length; ++i) sum = sum + stream[i];
    }
    const uint32_t blocks = SCRIPTBLOB_u32(blob + SCRIPTBLOB_CAMBLOCKS);
    if (blocks) {
        const uint8_t *cams = SCRIPTBLOB_pointer(blob, SCRIPTBLOB_PCAMBLOCKS);
        for (uint32_t c = 0; c < blocks; ++c) {
            const uint8_t *block = cams + c * SCRIPTBLOB_CAMBLOCKBYTES;
            const uint32_t pieces = SCRIPTBLOB_u32(block);
            const uint8_t *words = SCRIPTBLOB_pointer(block, 24);
            const uint8_t *keys = SCRIPTBLOB_pointer(block, 28);
            sum = sum + SCRIPTBLOB_u32(words + 4 * pieces);
            if (pieces) sum = sum + SCRIPTBLOB_u32(keys + (pieces - 1) * SCRIPTBLOB_PIECEBYTES + 144);
        }
    }
    SCRIPT_initScriptPlayer();
    if (SCRIPT_load(blob) != 1) return 0;
    SCRIPT_control();
    if (ScriptControl.state == SCRIPT_STATE_READY) {
        ScriptControl.state = SCRIPT_STATE_DRIVING;  // handed the match
        CAM_VIEW view{};
        for (int32_t tick = 0; tick < 64 * SCRIPT_FRAMETICKS && ScriptControl.state == SCRIPT_STATE_DRIVING; ++tick) {
            SCRIPT_advanceTimer(0x10000);
            CAMSCRIPT_scripting(&view);
        }
    }
    SCRIPT_abort();
    return 0;
}
