// Lookups in loaded objects and the published variables.
#include <algorithm>
#include <cstring>
#include <cstdint>

#include "vexo/cmn/support/src/dlprivate.h"

using namespace VEXOInternal;

namespace VEXO {
// Constructed in this order at start-up and destroyed in reverse.
SymbolPool DynamicLoader::gSymbolPool;
ConstructorPool DynamicLoader::gConsPool;
RuntimeAllocConstructorPool DynamicLoader::gRuntimeAllocConsPool;
}  // namespace VEXO

namespace VEXOInternal {
bool nameInTable(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol) {
    uint32_t at = symbol.st_name;
    return at < record.strtabSize && memchr(record.strtab + at, 0, record.strtabSize - at);
}

const char *symbolName(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol) {
    return nameInTable(record, symbol) ? record.strtab + symbol.st_name : "";
}

const char *symbolType(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol) {
    if (!nameInTable(record, symbol)) return "";
    uint32_t end = symbol.st_name + static_cast<uint32_t>(strlen(record.strtab + symbol.st_name));
    uint32_t type = end + 2;
    if (type > record.strtabSize || static_cast<uint8_t>(record.strtab[end + 1]) != 0x7F) return "";
    if (type == record.strtabSize || !memchr(record.strtab + type, 0, record.strtabSize - type)) return "";
    return record.strtab + type;
}

uint32_t symbolAddress(const VEXO::HashPointer &record, const VEXO::ELF32Sym &symbol) {
    if (symbol.st_other == VEXO::STO_ABSOLUTE) return symbol.st_value;
    if (inSection(record, symbol)) return record.sections[symbol.st_shndx].sh_offset + symbol.st_value;
    return 0;
}

uint32_t elfHash(const char *name) {
    uint32_t h = 0;
    for (const signed char *c = reinterpret_cast<const signed char *>(name); *c; ++c) {
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(*c));
        uint32_t g = h & 0xF0000000u;
        if (g) h ^= g >> 24;
        h &= ~g;
    }
    return h;
}
}  // namespace VEXOInternal

namespace VEXO {
void *DynamicLoader::dlsym(HashPointer *record, const char *name) {
    int i = walkChain(*record, name, "dlsym: Internal error. Bad j value %d (chain size %d)!\n", [&](int index) {
        const ELF32Sym &symbol = record->symtab[index];
        return inSection(*record, symbol) && strcmp(symbolName(*record, symbol), name) == 0;
    });
    return i < 0 ? nullptr : pointerAt(symbolAddress(*record, record->symtab[i]));
}

bool DynamicLoader::GetAddr(const char *name, const char *type, void *&address) {
    address = nullptr;
    if (!mpRecord) return false;
    const HashPointer &record = *mpRecord;
    int i = walkChain(record, name, "DynamicLoader::GetAddr() -- INTERNAL ERROR: Bad i value %d (chain size %d)!\n",
                      [&](int index) {
                          const ELF32Sym &symbol = record.symtab[index];
                          if (strcmp(symbolName(record, symbol), name) || strcmp(symbolType(record, symbol), type))
                              return false;
                          return symbol.st_other == STO_ABSOLUTE || inSection(record, symbol);
                      });
    if (i < 0) return false;
    address = pointerAt(symbolAddress(record, record.symtab[i]));
    return true;
}

void *DynamicLoader::GetAddr(const char *name) {
    PrintMessage(0, "WARNING: DynamicLoader::GetAddr('%s') - Avoid using this definition of GetAddr().\n"
                    "    It will soon be deprecated.\n"
                    "    Instead, use the other definition of GetAddr() as shown in the\n"
                    "    \"Book II->Using_Models->Loading\" section of the documentation.\n",
                 name);
    if (!mpRecord) return nullptr;
    if (void *address = dlsym(mpRecord, name)) return address;
    for (HashPointer *record = hashhead; record; record = record->next) {
        if (record == mpRecord) continue;
        if (void *address = dlsym(record, name)) return address;
    }
    return nullptr;
}

int DynamicLoader::GetIndex(const char *name) {
    if (!mpRecord) return -1;
    const HashPointer &record = *mpRecord;
    return walkChain(record, name, "DynamicLoader::GetAddr() -- INTERNAL ERROR: Bad i value %d (chain size %d)!\n",
                     [&](int index) {
                         const ELF32Sym &symbol = record.symtab[index];
                         return inSection(record, symbol) && strcmp(symbolName(record, symbol), name) == 0;
                     });
}

DynamicLoader::Symbol DynamicLoader::GetSymbol(int index) {
    if (!mpRecord || index < 0 || index >= mpRecord->count) return Symbol{nullptr, nullptr, nullptr, false};
    const HashPointer &record = *mpRecord;
    const ELF32Sym &symbol = record.symtab[index];
    return Symbol{symbolName(record, symbol), symbolType(record, symbol), pointerAt(symbolAddress(record, symbol)),
                  symbol.st_other != STO_IMPORTED};
}

int DynamicLoader::GetCount() { return mpRecord ? mpRecord->count : 0; }
void *DynamicLoader::GetElfData() { return mpData; }

bool DynamicLoader::GetNextSymbol(const char *type, int &iterator, Symbol &symbol) {
    for (int i = iterator < 0 ? 0 : iterator; i < GetCount(); ++i) {
        Symbol candidate = GetSymbol(i);
        if (strcmp(candidate.type, type) != 0) continue;
        symbol = candidate;
        iterator = i + 1;
        return true;
    }
    iterator = GetCount();
    return false;
}

bool DynamicLoader::GetNextAddr(const char *type, int &iterator, void *&address) {
    Symbol symbol;
    if (!GetNextSymbol(type, iterator, symbol)) return false;
    address = symbol.address;
    return true;
}

namespace {
// The published variables whose sizes are known.
struct PublishedSize {
    const uint8_t *at;
    unsigned int bytes;
};
constexpr int PUBLISHED_SIZES = 64;
PublishedSize gPublishedSizes[PUBLISHED_SIZES];
int gPublishedSizeCount = 0;

// The same entries by address, for a search by halves: made again after
// the list changes.  Only when no two of them overlap (so that at most one
// holds any byte, the one the scan in list order would find first); else
// the list is scanned.  The copy is made on first use (the game heap
// starts where the program's statics end).
PublishedSize *gSortedSizes = nullptr;
enum class Sorted : uint8_t { Stale, Made, Overlapping };
Sorted gSorted = Sorted::Stale;

void sortSizes() {
    const int n = gPublishedSizeCount;
    if (!gSortedSizes) gSortedSizes = new PublishedSize[PUBLISHED_SIZES];
    std::copy(gPublishedSizes, gPublishedSizes + n, gSortedSizes);
    std::sort(gSortedSizes, gSortedSizes + n, [](const PublishedSize &a, const PublishedSize &b) { return a.at < b.at; });
    gSorted = Sorted::Made;
    for (int i = 1; i < n; ++i)
        if (gSortedSizes[i].at < gSortedSizes[i - 1].at + gSortedSizes[i - 1].bytes) gSorted = Sorted::Overlapping;
}

void forgetSize(const void *address) {
    for (int i = 0; i < gPublishedSizeCount; ++i)
        if (gPublishedSizes[i].at == address) gPublishedSizes[i--] = gPublishedSizes[--gPublishedSizeCount];
    gSorted = Sorted::Stale;
}

bool holdsIn(const PublishedSize &v, const uint8_t *p, unsigned int bytes) {
    return bytes <= static_cast<unsigned int>(v.at + v.bytes - p);
}
}  // namespace

void DynamicLoader::RegisterVar(const char *name, void *address, unsigned int bytes) {
    gSymbolPool.AddSymbol(name, address);
    if (!address || !bytes) return;
    forgetSize(address);
    if (gPublishedSizeCount < PUBLISHED_SIZES)
        gPublishedSizes[gPublishedSizeCount++] = {static_cast<const uint8_t *>(address), bytes};
    gSorted = Sorted::Stale;
}

void DynamicLoader::UnRegisterVar(const char *name) {
    bool found = false;
    void *address = gSymbolPool.Search(name, found);
    gSymbolPool.RemoveSymbol(name);
    if (found) forgetSize(address);
}

bool DynamicLoader::PublishedHolds(const void *at, unsigned int bytes) {
    const uint8_t *p = static_cast<const uint8_t *>(at);
    if (gSorted == Sorted::Stale) sortSizes();
    if (gSorted == Sorted::Made) {
        // The last entry starting at or before p is the only one that can hold it.
        const PublishedSize *const begin = gSortedSizes, *const end = gSortedSizes + gPublishedSizeCount;
        const PublishedSize *after =
            std::upper_bound(begin, end, p, [](const uint8_t *q, const PublishedSize &v) { return q < v.at; });
        if (after == begin) return true;
        const PublishedSize &v = after[-1];
        return p < v.at + v.bytes ? holdsIn(v, p, bytes) : true;
    }
    for (int i = 0; i < gPublishedSizeCount; ++i) {
        const PublishedSize &v = gPublishedSizes[i];
        if (p >= v.at && p < v.at + v.bytes) return holdsIn(v, p, bytes);
    }
    return true;
}
void *DynamicLoader::GetRegisteredVar(const char *name, bool &found) { return gSymbolPool.Search(name, found); }
}  // namespace VEXO
