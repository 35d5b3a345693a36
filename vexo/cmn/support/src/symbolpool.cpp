#include "vexo/include/cmn/vexo/symbolpool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexo/include/cmn/vexo/vexomem.h"

using VEXOInternal::FunctionEntry;
using VEXOInternal::SymbolEntry;

namespace {
const char *TABLETAG = "VEXO::SymbolPool::mpSymbolTable";

unsigned int entrySize(const char *name) {
    return static_cast<unsigned int>(offsetof(SymbolEntry, name) + strlen(name) + 1);
}

// Bytes of the name taken as signed chars.
uint32_t hashName(const char *name) {
    uint32_t h = 0;
    for (const signed char *c = reinterpret_cast<const signed char *>(name); *c; ++c)
        h = h ^ ((h << 5) ^ static_cast<uint32_t>(static_cast<int32_t>(*c)));
    return h;
}

SymbolEntry **newTable(unsigned int size) {
    auto table = static_cast<SymbolEntry **>(VEXOInternal::VEXOMalloc(size * sizeof(SymbolEntry *), TABLETAG));
    for (unsigned int i = 0; i < size; ++i) table[i] = nullptr;
    return table;
}
}  // namespace

namespace VEXO {
int INIT_TABLE_SIZE = 256;

void SetSymbolPoolDefaultSize(int size) { INIT_TABLE_SIZE = size; }

SymbolPool::SymbolPool()
    : mCount(0), mTableSize(static_cast<unsigned int>(INIT_TABLE_SIZE)), mpSymbolTable(nullptr),
      mpFunctions(nullptr) {}

SymbolPool::~SymbolPool() {
    Empty();
    if (mpSymbolTable) VEXOInternal::VEXOFree(mpSymbolTable, mTableSize * sizeof(SymbolEntry *));
}

int SymbolPool::HashFunction(const char *name) { return static_cast<int>(hashName(name) % mTableSize); }

void SymbolPool::Insert(SymbolEntry *entry) {
    if (!mpSymbolTable) {
        mTableSize = static_cast<unsigned int>(INIT_TABLE_SIZE);
        mpSymbolTable = newTable(mTableSize);
    }
    unsigned int slot = hashName(entry->name) % mTableSize;
    while (mpSymbolTable[slot]) slot = (slot + 1) % mTableSize;
    mpSymbolTable[slot] = entry;
    if (++mCount < mTableSize) return;

    // Completely full: double, and insert again in old slot order.
    SymbolEntry **old = mpSymbolTable;
    unsigned int oldSize = mTableSize;
    mTableSize = 2 * oldSize;
    mpSymbolTable = newTable(mTableSize);
    mCount = 0;
    for (unsigned int i = 0; i < oldSize; ++i) Insert(old[i]);
    VEXOInternal::VEXOFree(old, oldSize * sizeof(SymbolEntry *));
}

// The slot of the first entry named name from its home slot, or the table
// size.  Empty slots do not end the probe.
unsigned int SymbolPool::Find(const char *name) {
    if (!mpSymbolTable) return mTableSize;
    unsigned int slot = hashName(name) % mTableSize;
    for (unsigned int probe = 0; probe <= mTableSize; ++probe) {
        if (mpSymbolTable[slot] && strcmp(mpSymbolTable[slot]->name, name) == 0) return slot;
        slot = (slot + 1) % mTableSize;
    }
    return mTableSize;
}

const char *SymbolPool::AddSymbol(const char *name, void *address) {
    unsigned int size = entrySize(name);
    auto entry = static_cast<SymbolEntry *>(VEXOInternal::VEXOMalloc(size, "VEXO::SymbolEntry"));
    entry->address = address;
    memcpy(entry->name, name, strlen(name) + 1);
    Insert(entry);
    return entry->name;
}

void *SymbolPool::Search(const char *name, bool &found) {
    unsigned int slot = Find(name);
    found = slot < mTableSize;
    return found ? mpSymbolTable[slot]->address : nullptr;
}

void SymbolPool::RemoveSymbol(const char *name) {
    unsigned int slot = Find(name);
    if (slot >= mTableSize) return;
    SymbolEntry *entry = mpSymbolTable[slot];
    mpSymbolTable[slot] = nullptr;
    --mCount;
    VEXOInternal::VEXOFree(entry, entrySize(entry->name));
}

void SymbolPool::AddFunction(VEXOInternal::ResolverFunction function) {
    auto entry =
        static_cast<FunctionEntry *>(VEXOInternal::VEXOMalloc(sizeof(FunctionEntry), "VEXOInternal::FunctionEntry new"));
    entry->function = function;
    entry->previous = nullptr;
    entry->next = mpFunctions;
    if (mpFunctions) mpFunctions->previous = entry;
    mpFunctions = entry;
}

void SymbolPool::RemoveFunction(VEXOInternal::ResolverFunction function) {
    FunctionEntry *entry = mpFunctions;
    while (entry && entry->function != function) entry = entry->next;
    if (!entry) return;
    if (entry->previous)
        entry->previous->next = entry->next;
    else
        mpFunctions = entry->next;
    if (entry->next) entry->next->previous = entry->previous;
    VEXOInternal::VEXOFree(entry, sizeof(FunctionEntry));
}

void SymbolPool::Empty() {
    if (mpSymbolTable) {
        for (unsigned int i = 0; i < mTableSize; ++i) {
            if (!mpSymbolTable[i]) continue;
            VEXOInternal::VEXOFree(mpSymbolTable[i], entrySize(mpSymbolTable[i]->name));
            mpSymbolTable[i] = nullptr;
        }
    }
    mCount = 0;
    while (mpFunctions) {
        FunctionEntry *next = mpFunctions->next;
        VEXOInternal::VEXOFree(mpFunctions, sizeof(FunctionEntry));
        mpFunctions = next;
    }
}

unsigned int SymbolPool::GetFirstPosition() {
    unsigned int position = 0;
    if (!mpSymbolTable) return mTableSize;
    if (!mpSymbolTable[0]) GetNextPosition(position);
    return position;
}

void SymbolPool::GetNextPosition(unsigned int &position) {
    if (!mpSymbolTable) {
        position = mTableSize;
        return;
    }
    do ++position;
    while (position < mTableSize && !mpSymbolTable[position]);
}

bool SymbolPool::IsPositionAtEnd(unsigned int position) { return position >= mTableSize; }
const char *SymbolPool::GetSymbolName(unsigned int position) { return mpSymbolTable[position]->name; }
void *SymbolPool::GetSymbolAddr(unsigned int position) { return mpSymbolTable[position]->address; }
unsigned int SymbolPool::GenerateCRC() { return 0xFFFFFFFFu; }
bool SymbolPool::IsSymbolTableValid() { return true; }
}  // namespace VEXO
