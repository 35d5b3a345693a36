// Writer of render-method programs: the command words a method's program is
// made of, and the built-in methods of the graphics library authored from
// their parameter layouts.  mkrendermethods turns the built-in methods into
// the library's source; tests use the same words.
//
// A built-in method is opcode 1 with its microprogram, one opcode 3 with
// its texture parameters (slot entries), one transfer per parameter with
// eight header words (NOP, NOP, NOP or FLUSHE before a static-area upload,
// STMASK 0, STCYCL 4,4, STMOD 0, UNPACK), and opcode 20 with one DMA cnt
// packet whose first word is MSCNT.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// UNPACK formats of the parameter layouts.
enum RMWFORMAT : uint8_t { RMW_V4_32, RMW_V4_16, RMW_V4_8, RMW_V3_32M, RMW_V2_32M };

struct RMWPARAM {
    const char *name;
    uint32_t elementBytes;
    uint32_t perItem;   // elements per counted item
    char transfer;      // 'C' copied, 'S' render state, 'G' texture registers, 'R' referenced
    uint32_t address;   // VU1 data-memory quadword
    bool absolute;      // in the static area (else relative to TOPS)
    RMWFORMAT format;
    bool sign = false;  // 8- and 16-bit components sign-extended
};

struct RMWMETHOD {
    const char *name;
    uint32_t vertexLimit;
    std::vector<RMWPARAM> params;
};

// One word of a program: a value, or the address of the named microprogram
// descriptor ("<name>0__VEXOMicroCode") when symbol is set.
struct RMWWORD {
    uint32_t value = 0;
    std::string symbol;
};

// Command words.
uint32_t RMW_op(uint32_t op, uint32_t n = 0, uint32_t b = 0);
uint32_t RMW_param(uint32_t slot, uint32_t elementBytes, uint32_t perItem);
// The UNPACK code of a parameter (NUM 0: set at draw time).
uint32_t RMW_unpack(const RMWPARAM &p);
// The eight header words of a parameter.
std::vector<uint32_t> RMW_headers(const RMWPARAM &p);

// The 25 built-in methods, in the order of their layout table.
const std::vector<RMWMETHOD> &RMW_builtins();
const RMWMETHOD *RMW_findbuiltin(const std::string &name);
// The program of a method using the microprogram of its own name.
std::vector<RMWWORD> RMW_program(const RMWMETHOD &m);
// C++ source defining every built-in method (parameter table, program words,
// the method record "<name>__VEXORenderMethod") and FindBuiltinMethod.
std::string RMW_librarysource();
