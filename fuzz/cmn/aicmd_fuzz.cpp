// Fuzz target of the command stream, the match's outside input: the input is
// a run of sends, each a code byte, a little-endian 16-bit length and up to
// that many data bytes (the rest of a length past the input's end is zeros),
// ended by an end of frame.  Every send is checked against the buffer's
// bookkeeping: what is stored, what is dropped, and the emptying by codes 31
// and 32, and the pad-id table the slot commands fill.  Seeds: controller frames with a seed, short records, a full
// buffer and the codes that are never stored.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/input/inputselstate.h"
#include "core/calllog.h"
#include "core/print.h"
#include "fuzz/support/fuzzenv.h"

namespace {

uint8_t scratch[0x10000];  // the sender's data, as long as any 16-bit length

bool setUp() {
    FUZZENV_start();
    // Dropped records are reported; keep the report's formatting but not the
    // console output.
    PRINT_setdevicestate(PRINT_DEBUGGER, 0);
    AICMD_preAlloc();
    AICMD_init();
    return gFrameBuf != nullptr;
}

// The slot command names slot records by index: whatever a stream holds,
// the pad-id table points at the selection's own slot records or nowhere.
void checkPadIds() {
    for (INPUTSELSLOT *s : inputSel.padIds)
        FUZZ_check(!s || (s >= inputSel.slots && s < inputSel.slots + INPUT_SLOTS), "pad id names a stray slot");
}

// Sends one command and checks the buffer against the expected effect.
void sendChecked(int32_t code, int32_t length) {
    const int32_t used = static_cast<int32_t>(CmdState.writePos - CmdState.bufferStart);
    const int32_t pending = CmdState.pending;
    const int32_t size = aicmd_commandDataSize(code);
    const int32_t record = size ? length + 3 : 1;
    const bool stored = !aicmd_commandShouldBeIgnored(code) && used + record < AICMD_FRAMEBYTES;
    AICMD_send(code, scratch, length);
    FUZZ_check(CmdState.bufferStart == gFrameBuf, "the buffer moved");
    if (code == AICMD_END_FRAME || code == AICMD_END_FILE) {
        FUZZ_check(CmdState.pending == 0 && CmdState.writePos == CmdState.bufferStart, "not emptied");
        FUZZ_check(AICMD_isInitialised() == 1, "left uninitialised");
        return;
    }
    FUZZ_check(CmdState.pending == pending + (stored ? 1 : 0), "pending miscounted");
    FUZZ_check(CmdState.writePos - CmdState.bufferStart == used + (stored ? record : 0), "record size wrong");
    FUZZ_check(CmdState.writePos - CmdState.bufferStart < AICMD_FRAMEBYTES, "buffer overrun");
    if (stored) {
        const uint8_t *r = CmdState.writePos - record;
        FUZZ_check(r[0] == code, "code byte wrong");
        if (size) {
            FUZZ_check((r[1] | r[2] << 8) == length, "length wrong");
            FUZZ_check(std::memcmp(r + 3, scratch, static_cast<size_t>(length)) == 0, "data wrong");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(setUp(), "the command buffer");
    if (size > (1u << 20)) return 0;
    aicmd_playbackQuery();
    AIPAD_init();
    CALLLOG_clear();
    size_t at = 0;
    while (at + 3 <= size) {
        const int32_t code = data[at];
        const int32_t length = data[at + 1] | data[at + 2] << 8;
        at += 3;
        const size_t have = size - at < static_cast<size_t>(length) ? size - at : static_cast<size_t>(length);
        std::memcpy(scratch, data + at, have);
        std::memset(scratch + have, 0, static_cast<size_t>(length) - have);
        at += have;
        sendChecked(code, length);
    }
    sendChecked(AICMD_END_FRAME, 0);
    checkPadIds();
    return 0;
}
