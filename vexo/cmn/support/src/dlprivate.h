// Helpers shared by the loader's sources: bounded reads of the object's
// names and the address rules of its symbols.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"

namespace VEXOInternal {
inline uint32_t addressOf(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
inline void *pointerAt(uint32_t address) { return reinterpret_cast<void *>(static_cast<uintptr_t>(address)); }

// Whether st_name starts a text terminated inside ".strtab".
bool nameInTable(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol);
// The symbol's name, or "" when it is not in the table.
const char *symbolName(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol);
// The type the loader wrote two bytes after the name's NUL, or "".
const char *symbolType(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol);
// 0 < st_shndx < the number of sections.
inline bool inSection(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol) {
    return symbol.st_shndx > 0 && symbol.st_shndx < record.sectionCount;
}
// st_value when marked absolute, else the section's address + st_value
// within a section, else 0.
uint32_t symbolAddress(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol);
// The System V hash over signed bytes.
uint32_t elfHash(const char *name);
// Walks the chain of name's bucket; fn(index) returns true to stop there.
// Returns the index it stopped at, or -1.
template <typename Fn>
int walkChain(const VEXO::HashPointer &record, const char *name, const char *badIndex, Fn fn);
}  // namespace VEXOInternal

template <typename Fn>
int VEXOInternal::walkChain(const VEXO::HashPointer &record, const char *name, const char *badIndex, Fn fn) {
    uint64_t i = record.buckets[elfHash(name) & 0xFF];
    while (i != VEXO::HASH_END) {
        if (i >= static_cast<uint64_t>(record.count)) {
            VEXO::PrintMessage(0, badIndex, static_cast<int>(i), record.count);
            return -1;
        }
        if (fn(static_cast<int>(i))) return static_cast<int>(i);
        i = record.chain[i];
    }
    return -1;
}
