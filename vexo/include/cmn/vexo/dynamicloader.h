// Links a relocatable asset object (32-bit little-endian ELF) in place, in
// the memory it was read into: parses its sections, hashes its symbols,
// patches its relocations against its own sections, the objects loaded
// before it (newest first), a resolver, the published variables and objects
// created on demand, and constructs every symbol of a registered type.  No
// fault fails the load: each is printed at level 0 and skipped.
//
// The loader writes into the object (section offsets become addresses,
// ".strtab" annotations "__type:::name" become "name\0\x7Ftype", imported
// symbols become section-1 relative), so an object's memory is linked once
// and must stay where it is while the loader and its objects live.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/conspool.h"
#include "vexo/include/cmn/vexo/elf.h"
#include "vexo/include/cmn/vexo/symbolpool.h"

namespace VEXO {
class DynamicLoader;
enum { HASH_BUCKETS = 256 };
constexpr uint64_t HASH_END = 0xFFFFFFFFu;

// The per-object symbol record, linked into the list of loaded objects.
struct HashPointer {
    HashPointer *next;
    HashPointer *previous;
    char *strtab;
    int resolved;
    int count;
    ELF32Sym *symtab;
    ELF32Shdr *sections;
    void *header;
    uint64_t buckets[HASH_BUCKETS];
    uint64_t *chain;
    VEXOInternal::ResolverFunction resolver;
    // Sections whose headers lie inside the object (0 when the table does
    // not); a section index is valid below this.
    unsigned int sectionCount;
    // Bytes of ".strtab".
    unsigned int strtabSize;
    // The loader of the object: what it shares with later objects is
    // checked against what it knows.
    DynamicLoader *owner;
};

// Newest loaded object first.
extern HashPointer *hashhead;

class DynamicLoader {
public:
    struct Symbol {
        const char *name;
        const char *type;
        void *address;
        bool defined;
    };
    struct RuntimeAllocDestructorEntry {
        RuntimeAllocDestructor destructor;
        void *object;
        int count;
        RuntimeAllocDestructorEntry *next;
    };
    struct DestructorPair {
        InPlaceDestructor destructor;
        void *object;
    };

    static constexpr const char *ModelType = "Model";
    static constexpr const char *BBoxType = "BBOX";
    static constexpr const char *TARType = "VEXO::TAR";
    static constexpr const char *ShapeType = "SHAPE";
    static constexpr const char *AnimBankType = "AnimationBank";
    static constexpr const char *BoneType = "Bone";
    static constexpr const char *SkeletonType = "Skeleton";
    static constexpr const char *MorphType = "Morph";
    static constexpr const char *VersionType = "LASTCHANGELIST";
    static constexpr const char *AnimClipSetType = "AnimClipSet";
    static constexpr const char *AnimIdType = "AnimId";

    // Published program variables and the registered types.
    static SymbolPool gSymbolPool;
    static ConstructorPool gConsPool;
    static RuntimeAllocConstructorPool gRuntimeAllocConsPool;

    // The object in one block of size bytes; parsed and resolved at once.
    DynamicLoader(void *data, unsigned int size, VEXOInternal::ResolverFunction resolver);
    // The object's first size bytes at data and the rest, secondSize bytes,
    // at second; without noResolve it is resolved at once.
    DynamicLoader(void *data, unsigned int size, void *second, unsigned int secondSize, bool noResolve,
                  VEXOInternal::ResolverFunction resolver);
    ~DynamicLoader();
    DynamicLoader(const DynamicLoader &) = delete;
    DynamicLoader &operator=(const DynamicLoader &) = delete;

    void Initialize(VEXOInternal::ResolverFunction resolver);
    // Relocates and constructs, once per object.
    void Resolve();
    void RunConstructors();
    void RunDestructors();
    bool DoVersionCheck();
    // Forgets the object for name lookups; constructed objects stay.
    void Release();

    bool GetAddr(const char *name, const char *type, void *&address);
    void *GetAddr(const char *name);
    int GetIndex(const char *name);
    Symbol GetSymbol(int index);
    int GetCount();
    void *GetElfData();
    bool GetNextSymbol(const char *type, int &iterator, Symbol &symbol);
    bool GetNextAddr(const char *type, int &iterator, void *&address);
    // Bytes from at to the end of the object's block holding it; 0 when at
    // lies in neither block.  In-place constructors check their records
    // with it.
    unsigned int BytesFrom(const void *at) const;
    // Bytes from at to the end of what the loader knows to hold records of
    // type: a run of the object's own symbols of that type (records built
    // in place, each its symbol's size, one after the other) that starts
    // at at, or a block it imported for a symbol of that type (records made
    // on demand, or shared by another loaded object).  0 for any other
    // address, other bytes of the object included: a word of the object
    // naming a record is checked with it before the record is written
    // through.
    unsigned int RecordBytesFrom(const void *at, const char *type) const;

    static void *dlsym(HashPointer *record, const char *name);
    // bytes: the variable's size, when known (0: not known).  Objects that
    // name a published variable are taken at their word about its size,
    // so a draw checks it with PublishedHolds first.
    static void RegisterVar(const char *name, void *address, unsigned int bytes = 0);
    static void UnRegisterVar(const char *name);
    // False when at lies inside a published variable of known size and
    // bytes from at run past its end; true otherwise.
    static bool PublishedHolds(const void *at, unsigned int bytes);
    static void *GetRegisteredVar(const char *name, bool &found);

private:
    void Relocate(unsigned int section);
    uint32_t SymbolValue(ELF32Sym *symbols, unsigned int index);
    bool Import(ELF32Sym &symbol, uint32_t &address);
    // Whether [address, address + length) lies inside one of the blocks.
    bool Inside(uint32_t address, uint32_t length) const;
    // Bytes of the run of the object's own records of type starting at
    // address (see RecordBytesFrom); 0 when none starts there.
    unsigned int HeldRecordBytes(uint32_t address, const char *type) const;
    // Keeps a block of records of type imported at address.
    void KeepImport(uint32_t address, uint32_t bytes, const char *type);
    struct ImportedRecords {
        uint32_t address;
        uint32_t bytes;
        const char *type;  // in the object's string table
    };

    HashPointer *mpRecord;
    int mDestructorCount;
    DestructorPair *mpDestructors;
    int mAllocatedPairs = 0;
    RuntimeAllocDestructorEntry *mpCreated;
    void *mpData;
    unsigned int mSize;
    void *mpSecond;
    unsigned int mSecondSize;
    ImportedRecords *mpImported = nullptr;
    int mImportedCount = 0;
    int mImportedRoom = 0;
};
}  // namespace VEXO
