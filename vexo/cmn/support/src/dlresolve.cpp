// Relocation, imports, and the construction and destruction of typed
// symbols.
#include <cstring>

#include "vexo/cmn/support/src/dlprivate.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/vexomem.h"

using namespace VEXOInternal;

namespace VEXO {
namespace {
const char RUNTIMEALLOC[] = "RUNTIME_ALLOC::";

uint32_t load32(const uint8_t *p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
void store32(uint8_t *p, uint32_t v) { memcpy(p, &v, 4); }
void add16(uint8_t *p, uint32_t v) {
    uint16_t h;
    memcpy(&h, p, 2);
    h = static_cast<uint16_t>(h + v);
    memcpy(p, &h, 2);
}

// Bytes a relocation type patches at P; 0 for types that change nothing.
uint32_t patchWidth(uint32_t type) {
    switch (type) {
    case R_MIPS_32:
    case R_MIPS_26: return 4;
    case R_MIPS_HI16:
    case R_MIPS_LO16: return 2;
    default: return 0;
    }
}

void patch(uint8_t *p, uint32_t type, uint32_t s) {
    switch (type) {
    case R_MIPS_NONE:
    case R_MIPS_16:
    case R_MIPS_REL32: break;
    case R_MIPS_32: store32(p, load32(p) + s); break;
    case R_MIPS_26: {
        uint32_t w = load32(p);
        uint32_t target = s + ((w << 2) & 0x0FFFFFFFu);
        uint32_t next = addressOf(p) + 4;
        if ((target >> 26) != (next >> 26))
            PrintMessage(0,
                         "dlopen: Result of patching jmp instruction is outside of range of possible jump. (%x vs. "
                         "%x) Aborting.\n",
                         next, target);
        store32(p, (w & 0xFC000000u) | ((target & 0x0FFFFFFFu) >> 2));
        break;
    }
    case R_MIPS_HI16: add16(p, s >> 16); break;
    case R_MIPS_LO16: add16(p, s & 0xFFFF); break;
    case R_MIPS_GPREL16:
    case R_MIPS_GPREL32: PrintMessage(0, "dlopen: Cannot deal with GP relative relocations. Aborting\n"); break;
    case R_MIPS_LITERAL: PrintMessage(0, "dlopen: Cannot deal with MIPS_LITERAL relocation yet\n"); break;
    case R_MIPS_GOT16: PrintMessage(0, "dlopen: Cannot deal with MIPS_GOT16 relocation yet\n"); break;
    default: PrintMessage(0, "dlopen: Cannot deal with relocation type %d yet\n", static_cast<int>(type)); break;
    }
}

bool aligned(uint32_t address) { return (address & 3) == 0; }
}  // namespace

void DynamicLoader::Resolve() {
    if (!mpRecord || mpRecord->resolved) return;
    mpRecord->resolved = 1;
    for (unsigned int i = 0; i < mpRecord->sectionCount; ++i)
        if (mpRecord->sections[i].sh_type == SHT_REL) Relocate(i);
    RunConstructors();
}

// Looks an undefined symbol up: the other loaded objects newest first, the
// resolver, the published variables, then the run-time allocated types.
bool DynamicLoader::Import(ELF32Sym &symbol, uint32_t &address) {
    HashPointer &record = *mpRecord;
    const char *name = symbolName(record, symbol);
    const char *type = symbolType(record, symbol);
    for (HashPointer *other = hashhead; other; other = other->next) {
        if (other == &record) continue;
        if (void *found = dlsym(other, name)) {
            address = addressOf(found);
            // Shared: records of the type only where the other loader
            // knows them to be.
            if (*type && other->owner) KeepImport(address, other->owner->RecordBytesFrom(found, type), type);
            return true;
        }
    }
    bool found = false;
    if (record.resolver) {
        void *p = record.resolver(name, found);
        if (found) {
            address = addressOf(p);
            return true;
        }
    }
    void *p = gSymbolPool.Search(name, found);
    if (found) {
        address = addressOf(p);
        return true;
    }
    if (strncmp(name, RUNTIMEALLOC, sizeof RUNTIMEALLOC - 1) != 0) return false;
    RuntimeAllocConstructor construct = gRuntimeAllocConsPool.FindConstructor(type);
    if (!construct) return false;
    int count = 0;
    bool needsDestroy = false;
    void *object = construct(name + sizeof RUNTIMEALLOC - 1, *this, count, needsDestroy);
    if (needsDestroy && object) {
        auto entry = static_cast<RuntimeAllocDestructorEntry *>(VEXOMalloc(
            sizeof(RuntimeAllocDestructorEntry), "VEXO::DynamicLoader::RuntimeAllocDestructorEntry new"));
        *entry = RuntimeAllocDestructorEntry{gRuntimeAllocConsPool.FindDestructor(type), object, count, mpCreated};
        mpCreated = entry;
    }
    address = addressOf(object);
    if (object && count > 0 && strcmp(type, TARType) == 0)
        KeepImport(address, static_cast<uint32_t>(count) * sizeof(TAR), type);
    return true;
}

void DynamicLoader::KeepImport(uint32_t address, uint32_t bytes, const char *type) {
    if (!address || !bytes) return;
    if (mImportedCount == mImportedRoom) {
        const int room = mImportedRoom ? 2 * mImportedRoom : 8;
        auto grown = static_cast<ImportedRecords *>(
            Allocate(static_cast<unsigned int>(room) * sizeof(ImportedRecords), "VEXO::dynamic imported records"));
        if (mImportedCount) memcpy(grown, mpImported, static_cast<size_t>(mImportedCount) * sizeof(ImportedRecords));
        if (mpImported) VEXOFree(mpImported, static_cast<unsigned int>(mImportedRoom) * sizeof(ImportedRecords));
        mpImported = grown;
        mImportedRoom = room;
    }
    mpImported[mImportedCount++] = ImportedRecords{address, bytes, type};
}

unsigned int DynamicLoader::HeldRecordBytes(uint32_t address, const char *type) const {
    if (!mpRecord || !type || !*type) return 0;
    const HashPointer &record = *mpRecord;
    uint32_t bytes = 0;
    // Each pass takes the record that starts where the run so far ends; a
    // run is at most every symbol long.
    for (int pass = 0; pass < record.count; ++pass) {
        const uint32_t at = address + bytes;
        bool found = false;
        for (int i = 0; i < record.count && !found; ++i) {
            const ELF32Sym &symbol = record.symtab[i];
            if (symbol.st_other == STO_IMPORTED || !inSection(record, symbol) || symbol.st_size == 0) continue;
            if (symbolAddress(record, symbol) != at || !Inside(at, symbol.st_size)) continue;
            if (strcmp(symbolType(record, symbol), type) != 0) continue;
            bytes += symbol.st_size;
            found = true;
        }
        if (!found) break;
    }
    return bytes;
}

unsigned int DynamicLoader::RecordBytesFrom(const void *at, const char *type) const {
    const uint32_t address = addressOf(at);
    if (BytesFrom(at)) return HeldRecordBytes(address, type);
    for (int i = 0; type && i < mImportedCount; ++i) {
        const ImportedRecords &r = mpImported[i];
        if (address >= r.address && address - r.address < r.bytes && strcmp(r.type, type) == 0)
            return r.bytes - (address - r.address);
    }
    return 0;
}

// S for entry index of the symbol table: its address when defined in a
// section, else what the import finds (the symbol becomes section-1
// relative), else its own st_value.
uint32_t DynamicLoader::SymbolValue(ELF32Sym *symbols, unsigned int index) {
    HashPointer &record = *mpRecord;
    ELF32Sym &symbol = symbols[index];
    unsigned int kind = symbol.st_info & 0xF;
    if (kind > 3) {
        PrintMessage(0, "dlopen: Relocation to a symbol type I don't understand! (symbol %s type %d)\n",
                     symbolName(record, symbol), static_cast<int>(kind));
        return 0;
    }
    if (inSection(record, symbol)) return record.sections[symbol.st_shndx].sh_offset + symbol.st_value;
    symbol.st_other = STO_IMPORTED;
    uint32_t address = 0;
    if (!Import(symbol, address)) {
        PrintMessage(0,
                     "ERROR: DynamicLoader::Resolve - Failed to resolve undefined relocation symbol %s.\n"
                     "Possible causes:\n"
                     "    - You forgot to add the symbol to the global symbol pool before loading this ELF.\n"
                     "    - You forgot to provide an address if using an address callback function.\n"
                     "    - You forgot to load another ELF that contains the symbol before loading this ELF.\n"
                     "      ie. forgot to load vexorm.o before a model ELF.\n"
                     "    - There is a problem with the ELF file\n",
                     symbolName(record, symbol));
        return symbol.st_value;
    }
    if (record.sectionCount > 1) {
        symbol.st_shndx = 1;
        symbol.st_value = address - record.sections[1].sh_offset;
    }
    return address;
}

bool DynamicLoader::Inside(uint32_t address, uint32_t length) const {
    auto within = [&](const void *block, uint32_t size) {
        uint32_t base = addressOf(block);
        return block && address >= base && address - base <= size && length <= size - (address - base);
    };
    return within(mpData, mSize) || within(mpSecond, mSecondSize);
}

unsigned int DynamicLoader::BytesFrom(const void *at) const {
    uint32_t address = addressOf(at);
    auto left = [&](const void *block, uint32_t size) -> uint32_t {
        uint32_t base = addressOf(block);
        return block && address >= base && address - base < size ? size - (address - base) : 0;
    };
    uint32_t first = left(mpData, mSize);
    return first ? first : left(mpSecond, mSecondSize);
}

// The headers are copied and checked again here: a relocation may patch any
// section, the section headers included.
void DynamicLoader::Relocate(unsigned int index) {
    HashPointer &record = *mpRecord;
    const ELF32Shdr rel = record.sections[index];
    bool linked = rel.sh_link < record.sectionCount && rel.sh_info < record.sectionCount &&
                  record.sections[rel.sh_link].sh_type == SHT_SYMTAB;
    const ELF32Shdr table = linked ? record.sections[rel.sh_link] : ELF32Shdr{};
    const ELF32Shdr target = linked ? record.sections[rel.sh_info] : ELF32Shdr{};
    if (!linked || !aligned(rel.sh_offset) || !aligned(table.sh_offset) || !Inside(rel.sh_offset, rel.sh_size) ||
        !Inside(table.sh_offset, table.sh_size) || !Inside(target.sh_offset, target.sh_size)) {
        PrintMessage(0, "dlopen: relocation section %u has a bad symbol table or target. Skipped.\n", index);
        return;
    }
    auto symbols = static_cast<ELF32Sym *>(pointerAt(table.sh_offset));
    uint32_t symbolCount = table.sh_size / sizeof(ELF32Sym);
    auto entries = static_cast<const ELF32Rel *>(pointerAt(rel.sh_offset));
    uint32_t entryCount = rel.sh_size / sizeof(ELF32Rel);
    for (uint32_t e = 0; e < entryCount; ++e) {
        uint32_t symbol = entries[e].r_info >> 8;
        uint32_t type = entries[e].r_info & 0xFF;
        uint32_t offset = entries[e].r_offset;
        uint32_t width = patchWidth(type);
        if (symbol >= symbolCount || offset > target.sh_size || width > target.sh_size - offset) {
            PrintMessage(0, "dlopen: relocation %u of section %u lies outside its tables. Skipped.\n", e, index);
            continue;
        }
        uint32_t s = SymbolValue(symbols, symbol);
        patch(static_cast<uint8_t *>(pointerAt(target.sh_offset + offset)), type, s);
    }
}

// Typed symbols are built in place: only where the symbol, its size
// included, lies inside the object; the rest are reported and left alone.
void DynamicLoader::RunConstructors() {
    auto constructible = [this](int i, const Symbol &symbol, bool report) {
        if (!symbol.defined || !symbol.address || !gConsPool.FindConstructor(symbol.type)) return false;
        if (Inside(addressOf(symbol.address), mpRecord->symtab[i].st_size)) return true;
        if (report)
            PrintMessage(0, "dlopen: symbol %s of type %s lies outside the object. Not constructed.\n", symbol.name,
                         symbol.type);
        return false;
    };
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (constructible(i, GetSymbol(i), true)) ++count;
    if (!count) return;
    mpDestructors = static_cast<DestructorPair *>(
        VEXOMalloc(static_cast<unsigned int>(count) * sizeof(DestructorPair), "VEXO::dynamic destructor list"));
    mDestructorCount = 0;
    for (int i = 0; i < GetCount() && mDestructorCount < count; ++i) {
        Symbol symbol = GetSymbol(i);
        if (!constructible(i, symbol, false)) continue;
        gConsPool.FindConstructor(symbol.type)(symbol.address, *this);
        mpDestructors[mDestructorCount++] = DestructorPair{gConsPool.FindDestructor(symbol.type), symbol.address};
    }
    mAllocatedPairs = count;
}

void DynamicLoader::RunDestructors() {
    if (mpDestructors) {
        for (int i = mDestructorCount - 1; i >= 0; --i)
            if (mpDestructors[i].destructor) mpDestructors[i].destructor(mpDestructors[i].object);
        VEXOFree(mpDestructors, static_cast<unsigned int>(mAllocatedPairs) * sizeof(DestructorPair));
        mpDestructors = nullptr;
        mDestructorCount = 0;
    }
    while (mpCreated) {
        RuntimeAllocDestructorEntry *entry = mpCreated;
        mpCreated = entry->next;
        if (entry->destructor) entry->destructor(entry->object, entry->count);
        VEXOFree(entry, sizeof(RuntimeAllocDestructorEntry));
    }
}
}  // namespace VEXO
