/*
 * Runs vector unit 1 programs as registered host functions: uploaded micro memory is searched for
 * a header that names a program, and its instructions are not interpreted. VU1_register fills the
 * table, VU1_writemicro stores the header words, and VU1_start matches them to a table entry and
 * calls its function. VU1_continue calls the same function again by the id that VU1_start left in
 * the unit. VU1_xgkick measures a GIF packet in data memory before sending it to PATH1. One static
 * State holds the unit, the table and the last error.
 */
#include "platform/gs/vu1/vu1.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/gs/gif.h"

namespace {

constexpr int32_t MAXPROGRAMS = 64;

struct Program {
    uint32_t id;
    const char *name;
    VU1PROGRAMFN fn;
};

struct State {
    VU1 vu;
    Program programs[MAXPROGRAMS];
    int32_t count;
    int32_t error;
    char message[200];
    char printed[200];
};

State &S() {
    static State s;
    return s;
}

void clearUnit(VU1 &vu) {
    std::memset(&vu, 0, sizeof vu);
    vu.vf[0][3] = 1.0f;
}

void fail(const char *format, ...) __attribute__((format(printf, 1, 2)));
void fail(const char *format, ...) {
    State &s = S();
    va_list args;
    va_start(args, format);
    std::vsnprintf(s.message, sizeof s.message, format, args);
    va_end(args);
    s.error = 1;
    // A broken list repeats its fault every batch: one line per distinct text.
    if (std::strcmp(s.message, s.printed) != 0) {
        std::fprintf(stderr, "VU1: %s\n", s.message);
        std::memcpy(s.printed, s.message, sizeof s.printed);
    }
}

const Program *find(uint32_t id) {
    State &s = S();
    for (int32_t i = 0; i < s.count; i++)
        if (s.programs[i].id == id) return &s.programs[i];
    return nullptr;
}

void run(const Program &p, int32_t how, uint32_t top, uint32_t itop) {
    VU1 &vu = S().vu;
    vu.top = top % VU1_DATAQWORDS;
    vu.itop = itop % VU1_DATAQWORDS;
    // VF0 and VI0 are constants, but a program gets the whole unit to write to, so they are
    // restored before each run.
    vu.vf[0][0] = vu.vf[0][1] = vu.vf[0][2] = 0.0f, vu.vf[0][3] = 1.0f;
    vu.vi[0] = 0;
    p.fn(vu, how);
}

// GIF tag at data memory address: the quadwords of data that follow it.
uint32_t tagData(const uint32_t *q, bool &eop) {
    const uint64_t lo = q[0] | static_cast<uint64_t>(q[1]) << 32;
    const uint32_t nloop = static_cast<uint32_t>(lo & 0x7FFF);
    uint32_t flg = static_cast<uint32_t>(lo >> 58 & 3);
    uint32_t nreg = static_cast<uint32_t>(lo >> 60);
    if (nreg == 0) nreg = 16;
    eop = (lo >> 15 & 1) != 0;
    if (flg == GIF_FLG_PACKED) return nloop * nreg;
    // REGLIST packs two 64-bit registers into a quadword, with an odd one padded: 3 loops of 3
    // registers are 9, so 5 quadwords.
    if (flg == GIF_FLG_REGLIST) return (nloop * nreg + 1) / 2;
    return nloop;  // IMAGE (3 acts as IMAGE)
}

}  // namespace

// Refuses a null function, an id already in the table and a full table with -1. Only the name's
// pointer is kept, so the string must outlive the entry.
int32_t VU1_register(uint32_t id, const char *name, VU1PROGRAMFN fn) {
    State &s = S();
    if (!fn || find(id) || s.count == MAXPROGRAMS) return -1;
    s.programs[s.count++] = Program{id, name ? name : "", fn};
    return 0;
}

int32_t VU1_unregister(uint32_t id) {
    State &s = S();
    for (int32_t i = 0; i < s.count; i++) {
        if (s.programs[i].id != id) continue;
        // The last entry fills the gap, so entries move; the unit therefore remembers its program
        // by id, not by pointer.
        s.programs[i] = s.programs[--s.count];
        return 0;
    }
    return -1;
}

void VU1_header(uint32_t id, uint32_t instructions, uint64_t out[2]) {
    out[0] = VU1_MAGIC | static_cast<uint64_t>(id) << 32;
    out[1] = static_cast<uint32_t>(~id) | static_cast<uint64_t>(instructions) << 32;
}

VU1 *VU1_state() { return &S().vu; }

// Registered programs survive, but micro memory is cleared, so headers must be uploaded again
// before VU1_start.
void VU1_reset() {
    State &s = S();
    clearUnit(s.vu);
    s.error = 0;
    s.message[0] = 0;
    s.printed[0] = 0;
}

void VU1_writemicro(uint32_t address, uint64_t instruction) {
    S().vu.micro[address % VU1_INSTRUCTIONS] = instruction;
}

uint32_t *VU1_quad(uint32_t address) { return S().vu.data[address % VU1_DATAQWORDS]; }

int32_t VU1_start(uint32_t address, uint32_t top, uint32_t itop) {
    VU1 &vu = S().vu;
    address %= VU1_INSTRUCTIONS;
    const uint64_t h0 = vu.micro[address], h1 = vu.micro[(address + 1) % VU1_INSTRUCTIONS];
    const uint32_t id = static_cast<uint32_t>(h0 >> 32);
    // Cleared before the checks, so after a failed start VU1_continue fails too instead of
    // resuming the previous program.
    vu.running = 0;
    if (static_cast<uint32_t>(h0) != VU1_MAGIC || static_cast<uint32_t>(h1) != static_cast<uint32_t>(~id)) {
        fail("MSCAL %u: no program starts at this micro-memory address", address);
        return 0;
    }
    const Program *p = find(id);
    if (!p) {
        fail("MSCAL %u: program id 0x%08x is not registered", address, id);
        return 0;
    }
    vu.address = address;
    vu.program = id;
    vu.running = 1;
    run(*p, VU1_CALL, top, itop);
    return 1;
}

int32_t VU1_continue(uint32_t top, uint32_t itop) {
    VU1 &vu = S().vu;
    const Program *p = vu.running ? find(vu.program) : nullptr;
    if (!p) {
        fail("MSCNT with no program to continue");
        return 0;
    }
    run(*p, VU1_CONTINUE, top, itop);
    return 1;
}

uint32_t VU1_xgkick(uint32_t address) {
    VU1 &vu = S().vu;
    address %= VU1_DATAQWORDS;
    // The packet's length first: nothing is sent of a packet without an end.
    uint32_t length = 0;
    for (bool eop = false; !eop;) {
        if (length >= VU1_DATAQWORDS) {
            fail("XGKICK %u: the GIF packet has no end within data memory", address);
            return 0;
        }
        length += 1 + tagData(vu.data[(address + length) % VU1_DATAQWORDS], eop);
    }
    // The loop tests the length only before reading a tag, so the last tag's data can still exceed
    // data memory.
    if (length > VU1_DATAQWORDS) {
        fail("XGKICK %u: the GIF packet of %u quadwords is larger than data memory", address, length);
        return 0;
    }
    // In two runs when it wraps past the end of data memory.
    const uint32_t first = length < VU1_DATAQWORDS - address ? length : VU1_DATAQWORDS - address;
    GIF_send(GIF_PATH1, vu.data[address], first);
    if (first < length) GIF_send(GIF_PATH1, vu.data[0], length - first);
    return length;
}

// Stays 1 through later successful starts until VU1_reset.
int32_t VU1_error() { return S().error; }
const char *VU1_message() { return S().message; }
