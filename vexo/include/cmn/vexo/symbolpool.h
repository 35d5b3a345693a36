// A name-to-address table with open addressing and linear probing that grows
// by doubling when every slot is taken.  Entries of one name may repeat; a
// search probes the whole table, since removal leaves plain empty slots.
#pragma once

namespace VEXOInternal {
// One allocation of 4 + strlen(name) + 1 bytes: the address, then the name.
struct SymbolEntry {
    void *address;
    char name[1];
};

// A caller's name resolver: sets found when it knows the name.
typedef void *(*ResolverFunction)(const char *name, bool &found);

struct FunctionEntry {
    ResolverFunction function;
    FunctionEntry *previous;
    FunctionEntry *next;
};
}  // namespace VEXOInternal

namespace VEXO {
// Slot count of new pools.
extern int INIT_TABLE_SIZE;
void SetSymbolPoolDefaultSize(int size);

class SymbolPool {
public:
    SymbolPool();
    ~SymbolPool();
    SymbolPool(const SymbolPool &) = delete;
    SymbolPool &operator=(const SymbolPool &) = delete;

    // Adds an entry (a second one when the name is present); returns the
    // pool's copy of the name.
    const char *AddSymbol(const char *name, void *address);
    // The address of the first entry of that name met from its home slot.
    void *Search(const char *name, bool &found);
    void RemoveSymbol(const char *name);
    int HashFunction(const char *name);

    // The resolver list; no lookup consults it.
    void AddFunction(VEXOInternal::ResolverFunction function);
    void RemoveFunction(VEXOInternal::ResolverFunction function);

    // Frees every entry; the slot table stays, all slots empty.
    void Empty();

    // Iteration over occupied slots in slot order; the end is the table size.
    unsigned int GetFirstPosition();
    void GetNextPosition(unsigned int &position);
    bool IsPositionAtEnd(unsigned int position);
    const char *GetSymbolName(unsigned int position);
    void *GetSymbolAddr(unsigned int position);

    unsigned int GenerateCRC();
    bool IsSymbolTableValid();

    unsigned int Count() const { return mCount; }
    unsigned int TableSize() const { return mTableSize; }

private:
    void Insert(VEXOInternal::SymbolEntry *entry);
    unsigned int Find(const char *name);

    unsigned int mCount;
    unsigned int mTableSize;
    VEXOInternal::SymbolEntry **mpSymbolTable;
    VEXOInternal::FunctionEntry *mpFunctions;
};
}  // namespace VEXO
