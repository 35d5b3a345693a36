// The simulation's command stream: every input that changes the course of a
// match (controller frames, controller bindings, the random seed) is sent
// here as a self-describing record and acts only when the next end-of-frame
// command executes the buffer, in send order.
//
// Record (packed, little-endian): the code byte; then, only when the code
// carries data, the sender's length as an unsigned 16-bit word and that many
// data bytes.
#pragma once
#include <cstdint>

enum {
    AICMD_FRAMEBYTES = 12288,  // the command buffer
    AICMD_PADFRAMEBYTES = 96,  // one controller command: the pad's two frames
    AICMD_CONTROLLER_SELECT = 8,
    AICMD_CONTROLLER_SLOT = 9,
    AICMD_CONTROLLER_SKIP = 10,
    AICMD_CONTROLLER_CHANGED = 11,
    AICMD_RANDOMSEED = 12,
    AICMD_ALLOPTIONS = 13,
    AICMD_SUBSTITUTION = 14,
    AICMD_END_FRAME = 31,
    AICMD_END_FILE = 32,
};

struct CMDSTATE {
    int32_t initialised;  // 1 once AICMD_init has run, 0 after AICMD_purge
    int32_t pending;      // records in the buffer
    uint8_t *bufferStart;
    uint8_t *writePos;  // where the next record goes
};
static_assert(sizeof(CMDSTATE) == 16, "the command stream's state keeps its 16 bytes");

extern CMDSTATE CmdState;
// The command buffer, AICMD_FRAMEBYTES bytes; null before AICMD_preAlloc and
// after AICMD_deAlloc.
extern uint8_t *gFrameBuf;

// Allocates the command buffer ("AICMD_FRAME_DATA"), once at program start.
void AICMD_preAlloc();
// Frees it at program end; the stream is then left without a buffer and
// uninitialised.
void AICMD_deAlloc();
// Empties and clears the buffer and marks the stream initialised; does
// nothing when it is initialised already.
void AICMD_init();
// Marks the stream uninitialised; the buffer stays allocated.
void AICMD_purge();
int32_t AICMD_isInitialised();
// Appends one record: code taken as 8 bits, length as unsigned 16 bits
// (data must hold that many bytes when the code carries data).  Codes 13
// and 16 to 19 are discarded.  A record that would bring the buffer to
// AICMD_FRAMEBYTES or more is dropped with a debug report.  Codes 31 and 32
// then execute every stored record and empty the buffer, whether or not
// their own record fitted.
void AICMD_send(int32_t code, const void *data, int32_t length);

// Executes count records from start in order and returns the bytes
// consumed.  An end-of-file record re-initialises the stream and ends the
// run at once: the records after it are not executed.
int32_t aicmd_execute(const uint8_t *start, int32_t count);
// The action of one record.  A data command whose length is below its
// code's data size does nothing.
void aicmd_executeCommand(int32_t code, const uint8_t *data, int32_t length);
// The data size of a code (0: the record is the code byte alone).
int32_t aicmd_commandDataSize(int32_t code);
// 1 for the codes that are never stored (13, 16 to 19).
int32_t aicmd_commandShouldBeIgnored(int32_t code);
// The end-of-file action: AICMD_purge, then AICMD_init.
void aicmd_playbackQuery();
