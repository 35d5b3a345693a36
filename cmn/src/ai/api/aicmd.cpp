/*
 * Collects the simulation's input as byte records and acts on them in order when a frame ends.
 * AICMD_send appends at CmdState.writePos; an end-of-frame or end-of-file code then makes it walk
 * the pending records through aicmd_execute, which passes each to aicmd_executeCommand, and rewind
 * the buffer. The commands table tells both writer and reader whether a record carries a length
 * and data, so the two stay in step only while they share it. AICMD_preAlloc must run before
 * AICMD_init, which takes its pointers from gFrameBuf; without a buffer, storable commands are
 * dropped with an alert.
 */
#include "cmn/src/chore/choreo.h"
#include "cmn/src/ai/api/aicmd.h"

#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"

CMDSTATE CmdState;
uint8_t *gFrameBuf;

namespace {

enum { LAST_CODE = 32, HEADER_BYTES = 3, EVENT_SKIP = 34, EVENT_CONTROLLER_CHANGED = 199 };

// A dataBytes of 0 also fixes the record's layout: the code byte stands alone, with no length
// after it. Changing an entry between zero and non-zero changes the stream's format.
struct COMMANDINFO {
    int32_t dataBytes;
    int32_t ignored;
};

// Data size and "never stored" of each code, 0 to 32.
const COMMANDINFO commands[LAST_CODE + 1] = {
    {96, 0}, {96, 0}, {96, 0}, {96, 0}, {96, 0}, {96, 0}, {96, 0}, {96, 0},  // 0-7 controller frames
    {16, 0},     // 8 controller select
    {8, 0},      // 9 controller slot
    {0, 0},      // 10 controller skip
    {0, 0},      // 11 controller changed
    {4, 0},      // 12 random seed
    {956, 1},    // 13 all options
    {8, 0},      // 14 substitution
    {12288, 0},  // 15 formation
    {12288, 1},  // 16 annotation
    {12, 1},     // 17 debug ball position
    {4, 1},      // 18 debug frame number
    {4, 1},      // 19 debug frame time
    {4, 0},      // 20 debug team
    {4, 0},      // 21 debug goalkeeper
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // 22-29 test bed
    {0, 0},      // 30
    {0, 0},      // 31 end of frame
    {0, 0},      // 32 end of file
};

int32_t word(const uint8_t *data, int32_t i) { return static_cast<int32_t>(LE_read32(data + 4 * i)); }

void copyPadFrames(int32_t pad, const uint8_t *data) {
    AIPAD *p = AIPAD_getPad(pad);
    static_assert(sizeof(p->frames) == AICMD_PADFRAMEBYTES, "a controller command covers both frames");
    CONTROL_swapBuffer(pad);
    std::memcpy(p->frames, data, AICMD_PADFRAMEBYTES);
}

}  // namespace

// Codes outside the table count as having no data, so such a code is stored as a single byte and
// falls through to the default case when executed.
int32_t aicmd_commandDataSize(int32_t code) {
    return code >= 0 && code <= LAST_CODE ? commands[code].dataBytes : 0;
}

int32_t aicmd_commandShouldBeIgnored(int32_t code) {
    return code >= 0 && code <= LAST_CODE ? commands[code].ignored : 0;
}

void AICMD_preAlloc() { gFrameBuf = static_cast<uint8_t *>(MEM_alloc("AICMD_FRAME_DATA", AICMD_FRAMEBYTES, 0)); }

void AICMD_deAlloc() {
    if (gFrameBuf) MEM_free(gFrameBuf);
    gFrameBuf = nullptr;
    // Nothing may write through pointers into the freed block.
    CmdState = CMDSTATE{};
}

// Does nothing while the stream is marked initialised, so a repeated call cannot discard records
// that are still waiting.
void AICMD_init() {
    if (CmdState.initialised) return;
    CmdState.pending = 0;
    CmdState.initialised = 1;
    CmdState.bufferStart = CmdState.writePos = gFrameBuf;
    if (gFrameBuf) std::memset(gFrameBuf, 0, AICMD_FRAMEBYTES);
}

void AICMD_purge() { CmdState.initialised = 0; }

int32_t AICMD_isInitialised() { return CmdState.initialised; }

// The purge has to come first: with the flag still set, AICMD_init would return without rewinding
// or clearing the buffer.
void aicmd_playbackQuery() {
    AICMD_purge();
    AICMD_init();
}

void aicmd_executeCommand(int32_t code, const uint8_t *data, int32_t length) {
    // A record shorter than its command's data is not acted on: the action
    // would read past it.
    if (length < aicmd_commandDataSize(code)) return;
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        copyPadFrames(code, data);
        break;
    case AICMD_CONTROLLER_SELECT:
        GAME_padSetup(word(data, 0), word(data, 1));
        break;
    case AICMD_CONTROLLER_SLOT:
        INPUTSEL_setSlotPtr(word(data, 0), word(data, 1));
        break;
    case AICMD_CONTROLLER_SKIP:
        EVENTMGR_sendEvent(EVENT_SKIP, nullptr);
        break;
    case AICMD_CONTROLLER_CHANGED:
        EVENTMGR_sendEvent(EVENT_CONTROLLER_CHANGED, nullptr);
        break;
    case AICMD_RANDOMSEED: {
        const uint32_t seed = LE_read32(data);
        seedsimrand(seed);
        seedrandom(seed);
        CHOREO_seedPresentationRandom(seed);
        break;
    }
    case AICMD_SUBSTITUTION:
        VZDB_subRequest(LE_read32(data), static_cast<uint16_t>(LE_read16(data + 4)),
                        static_cast<uint16_t>(LE_read16(data + 6)), FEteaminfo[0].managementWord);
        break;
    case AICMD_END_FILE:
        aicmd_playbackQuery();
        break;
    default:
        break;
    }
}

// Takes a count of records, not bytes, and returns the bytes walked. A seed record (1 + 2 + 4
// bytes) followed by an end of frame (1 byte) is a count of 2 and returns 8.
int32_t aicmd_execute(const uint8_t *start, int32_t count) {
    const uint8_t *at = start;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = *at++;
        if (aicmd_commandDataSize(code)) {
            const int32_t length = static_cast<int32_t>(LE_read16(at));
            aicmd_executeCommand(code, at + 2, length);
            // Steps by the stored length, not the table's size, so a record refused as too short
            // is still skipped whole and the next code is read from the right place.
            at += 2 + length;
        } else {
            aicmd_executeCommand(code, nullptr, 0);
        }
        // The end of file has re-initialised the stream: what follows it in
        // this run is discarded.
        if (code == AICMD_END_FILE) break;
    }
    return static_cast<int32_t>(at - start);
}

void AICMD_send(int32_t code, const void *data, int32_t length) {
    const uint8_t c = static_cast<uint8_t>(code);
    const uint16_t n = static_cast<uint16_t>(length);
    const int32_t size = aicmd_commandDataSize(c);
    if (aicmd_commandShouldBeIgnored(c)) return;
    const int32_t recordBytes = size ? n + HEADER_BYTES : 1;
    // Tested before anything is written, so a command that does not fit leaves no partial record
    // behind.
    if (CmdState.bufferStart && (CmdState.writePos - CmdState.bufferStart) + recordBytes < AICMD_FRAMEBYTES) {
        ++CmdState.pending;
        uint8_t *w = CmdState.writePos;
        *w++ = c;
        if (size) {
            *w++ = static_cast<uint8_t>(n);
            *w++ = static_cast<uint8_t>(n >> 8);
            // With no bytes to copy, data may be null, which memcpy does not allow even for a
            // length of 0.
            if (n) std::memcpy(w, data, n);
            w += n;
        }
        CmdState.writePos = w;
    } else {
        PRINT_alert("AICMD: no room in the command buffer; command %d of %d bytes dropped\n", c, recordBytes);
    }
    // Runs even if the end code itself found no room: pending counts just the stored records, so
    // those are executed and the buffer is emptied for the next frame.
    if (c == AICMD_END_FRAME || c == AICMD_END_FILE) {
        aicmd_execute(CmdState.bufferStart, CmdState.pending);
        CmdState.pending = 0;
        CmdState.writePos = CmdState.bufferStart;
    }
}

