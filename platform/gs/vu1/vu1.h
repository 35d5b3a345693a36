// Vector unit 1 as the graphics stand-in models it: its 16 KB micro memory
// (2,048 64-bit instructions), its 16 KB data memory (1,024 quadwords), its
// registers as a record, and microprograms that are C++ functions.
//
// A microprogram is uploaded like any data (VIF1 MPG into micro memory); the
// block it occupies starts with a header quadword (VU1_header) that names the
// program by id.  VIF1 MSCAL(address) reads the header found at that
// micro-memory address and runs the C++ function registered for the id;
// MSCNT runs the current program again, continuing on the next input buffer.
// Nothing is looked up by name: a program overwritten by a later upload is
// no longer found at its old address.  A call to an address without a valid
// header, or of an id nobody registered, stops VU1 with the error state and a
// message.  A program draws by handing a GIF packet in data memory to PATH1
// (VU1_xgkick).  platform/gs/README.md, "VIF", is the contract.
#pragma once
#include <cstdint>

constexpr uint32_t VU1_INSTRUCTIONS = 2048;  // micro memory, 64-bit instructions
constexpr uint32_t VU1_DATAQWORDS = 1024;    // data memory, quadwords
// The program header: instruction 0 holds the magic (low word) and the id
// (high word), instruction 1 the id's complement (low) and the program's
// size in instructions, the header included (high).
constexpr uint32_t VU1_MAGIC = 0x3155504Du;  // "MPU1" in memory order

enum : int32_t {
    VU1_CALL = 0,      // started from its entry (MSCAL, MSCALF)
    VU1_CONTINUE = 1,  // continued on the next batch (MSCNT)
};

// The unit's memories and registers.  Data memory is kept as 32-bit words
// (floats by their bits); addresses wrap at the memory's size.
struct VU1 {
    uint64_t micro[VU1_INSTRUCTIONS];
    uint32_t data[VU1_DATAQWORDS][4];
    float vf[32][4];  // VF00 reads (0, 0, 0, 1)
    uint16_t vi[16];  // VI00 reads 0
    float acc[4];
    float q, p, i;
    uint32_t top;      // TOP: the input buffer of this batch (VIF1 TOPS at the start)
    uint32_t itop;     // ITOP as VIF1 handed it (VIF1 ITOPS)
    uint32_t address;  // micro-memory address the current program was called at
    uint32_t program;  // id of the current program
    int32_t running;   // 1 while a program is current (MSCNT continues it)
};

typedef void (*VU1PROGRAMFN)(VU1 &vu, int32_t how);

// Registers a program; 0, or -1 when the id is taken or the table (64
// programs) is full.  VU1_unregister forgets one (-1 when unknown).
int32_t VU1_register(uint32_t id, const char *name, VU1PROGRAMFN fn);
int32_t VU1_unregister(uint32_t id);
// The header quadword of a program block, as two instructions.
void VU1_header(uint32_t id, uint32_t instructions, uint64_t out[2]);

VU1 *VU1_state();
// Memories, registers, the current program and the error state back to
// power-on values; registrations are kept.
void VU1_reset();

// VIF1's side.  MPG: one instruction into micro memory (address wraps).
void VU1_writemicro(uint32_t address, uint64_t instruction);
// Data-memory quadword at address (wrapped).
uint32_t *VU1_quad(uint32_t address);
// MSCAL/MSCALF: runs the program whose header is at address on the batch at
// top; 1 when it ran, 0 when VU1 stopped with the error state.
int32_t VU1_start(uint32_t address, uint32_t top, uint32_t itop);
// MSCNT: the current program again on the batch at top (0 when there is none).
int32_t VU1_continue(uint32_t top, uint32_t itop);

// XGKICK: the GIF packet (tags up to one with EOP) at data-memory address
// goes to PATH1; the packet may wrap past the end of data memory.  Returns
// the quadwords sent; a packet that does not end within the whole memory is
// refused (0, the error state).
uint32_t VU1_xgkick(uint32_t address);

// Error state: 1 after a refused call or kick since the last reset; the last
// message (printed on stderr, "VU1: ...", once per distinct message).
int32_t VU1_error();
const char *VU1_message();
