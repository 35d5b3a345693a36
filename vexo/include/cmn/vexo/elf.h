// The records of a 32-bit ELF object as the loader reads them.
#pragma once
#include <cstdint>

namespace VEXO {
// Section headers locate the symbol and relocation arrays, whose entries link by index, so the
// records must keep the file's field order and sizes.
struct ELF32Shdr {
    uint32_t sh_name;
    uint32_t sh_type;
    uint32_t sh_flags;
    uint32_t sh_addr;
    uint32_t sh_offset;
    uint32_t sh_size;
    uint32_t sh_link;
    uint32_t sh_info;
    uint32_t sh_addralign;
    uint32_t sh_entsize;
};
static_assert(sizeof(ELF32Shdr) == 40);

struct ELF32Sym {
    uint32_t st_name;
    uint32_t st_value;
    uint32_t st_size;
    uint8_t st_info;
    uint8_t st_other;
    uint16_t st_shndx;
};
static_assert(sizeof(ELF32Sym) == 16);

struct ELF32Rel {
    uint32_t r_offset;
    // Symbol index in the upper 24 bits, relocation type in the low 8: 0x502 is symbol 5 with
    // R_MIPS_32.
    uint32_t r_info;
};
static_assert(sizeof(ELF32Rel) == 8);

enum : uint32_t {
    ELF_HEADERSIZE = 52,
    ELF_SHOFF = 32,     // e_shoff, 32-bit
    ELF_SHNUM = 48,     // e_shnum, 16-bit
    ELF_SHSTRNDX = 50,  // e_shstrndx, 16-bit

    SHT_NULL = 0,
    SHT_PROGBITS = 1,
    SHT_SYMTAB = 2,
    SHT_STRTAB = 3,
    SHT_RELA = 4,
    SHT_HASH = 5,
    SHT_DYNAMIC = 6,
    // Occupies no bytes in the file; sh_size is its size in memory.
    SHT_NOBITS = 8,
    SHT_REL = 9,
    SHT_SHLIB = 10,
    SHT_DYNSYM = 11,
    SHT_MIPS_DEBUG = 0x70000005,
    SHT_MIPS_REGINFO = 0x70000006,
    SHT_VEXO_INFO0 = 0x7FFFF420,
    SHT_VEXO_INFO1 = 0x7FFFF421,

    R_MIPS_NONE = 0,
    R_MIPS_16 = 1,
    R_MIPS_32 = 2,
    R_MIPS_REL32 = 3,
    R_MIPS_26 = 4,
    // The paired low half is added sign-extended, so the high half carries: 0x18000 splits into 2
    // and 0x8000.
    R_MIPS_HI16 = 5,
    R_MIPS_LO16 = 6,
    R_MIPS_GPREL16 = 7,
    R_MIPS_LITERAL = 8,
    R_MIPS_GOT16 = 9,
    R_MIPS_GPREL32 = 12,
};

// The loader's marks in st_other.
enum : uint8_t { STO_ABSOLUTE = 1, STO_IMPORTED = 2 };
}  // namespace VEXO
