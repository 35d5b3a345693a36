// Parsing an object: its sections, its string table's annotations and the
// hash of its symbols.
#include <algorithm>
#include <cstring>

#include "vexo/cmn/support/src/dlprivate.h"
#include "vexo/include/cmn/vexo/vexomem.h"

using namespace VEXOInternal;

namespace VEXO {
HashPointer *hashhead;

namespace {
uint32_t readLE(const uint8_t *p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A file range as the loader sees it: inside the first block, or inside the
// second past the first block's size.
struct Blocks {
    uint8_t *data;
    uint32_t size;
    uint8_t *second;
    uint32_t secondSize;

    // Where offset off lies, or null (also past the end of the second block).
    uint8_t *map(uint32_t off) const {
        if (off < size) return data + off;
        if (second) return off - size <= secondSize ? second + (off - size) : nullptr;
        return off == size ? data + size : nullptr;
    }
    // Whether [off, off + length) lies inside one block.
    bool holds(uint32_t off, uint32_t length) const {
        if (off < size) return length <= size - off;
        if (second) return off - size <= secondSize && length <= secondSize - (off - size);
        return off == size && length == 0;
    }
};

bool aligned(const void *p) { return (reinterpret_cast<uintptr_t>(p) & 3) == 0; }

// Rewrites "__type:::name" to "name\0\x7Ftype\0"; the last two bytes of the
// old text keep their values.
void rewriteAnnotation(char *s, size_t length) {
    if (length < 5 || s[0] != '_' || s[1] != '_') return;
    const char *marker = strstr(s + 2, ":::");
    if (!marker) return;
    size_t typeLength = static_cast<size_t>(marker - (s + 2));
    size_t nameLength = length - typeLength - 5;
    char tail[2] = {s[length - 2], s[length - 1]};
    std::rotate(s, s + typeLength + 5, s + length);  // name "__" type ":::"
    s[nameLength] = 0;
    s[nameLength + 1] = 0x7F;
    s[nameLength + 2 + typeLength] = 0;
    s[length - 2] = tail[0];
    s[length - 1] = tail[1];
}

void rewriteStrings(char *table, uint32_t size) {
    uint32_t at = 0;
    while (at < size) {
        const void *end = memchr(table + at, 0, size - at);
        if (!end) {
            PrintMessage(0, "dlopen: unterminated string at %u in .strtab. Skipped.\n", at);
            return;
        }
        size_t length = static_cast<size_t>(static_cast<const char *>(end) - (table + at));
        rewriteAnnotation(table + at, length);
        at += static_cast<uint32_t>(length) + 1;
    }
}

// Names from the section-name table, "" when out of it.
struct SectionNames {
    const char *table = nullptr;
    uint32_t size = 0;
    const char *name(uint32_t off) const {
        if (off >= size || !memchr(table + off, 0, size - off)) return "";
        return table + off;
    }
};

// Replaces every section's offset by its address; a section whose data lies
// outside the object is reported and becomes empty at address 0.
void mapSections(const Blocks &blocks, ELF32Shdr *sections, unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) {
        ELF32Shdr &s = sections[i];
        uint8_t *address = blocks.map(s.sh_offset);
        bool fits = s.sh_type == SHT_NOBITS || s.sh_size == 0 || blocks.holds(s.sh_offset, s.sh_size);
        if (!fits) {
            PrintMessage(0, "dlopen: section %u lies outside the object. Skipped.\n", i);
            address = nullptr;
            s.sh_size = 0;
        }
        s.sh_offset = addressOf(address);
    }
}

// A table of records read in place must be word aligned; a misaligned one is
// reported and emptied.
bool usableTable(ELF32Shdr &s, unsigned int index) {
    if (aligned(pointerAt(s.sh_offset))) return true;
    PrintMessage(0, "dlopen: section %u is not word aligned. Skipped.\n", index);
    s.sh_size = 0;
    return false;
}

// The string table is rewritten in place after the section headers were
// checked: one laid over them would change headers already checked, so it is
// reported and not used.
bool apart(const ELF32Shdr &s, unsigned int index, const ELF32Shdr *sections, unsigned int count) {
    const uint64_t start = s.sh_offset, end = start + s.sh_size;
    const uint64_t headers = addressOf(sections), headersEnd = headers + uint64_t{count} * sizeof(ELF32Shdr);
    if (s.sh_size == 0 || end <= headers || start >= headersEnd) return true;
    PrintMessage(0, "dlopen: string table %u overlaps the section headers. Skipped.\n", index);
    return false;
}
}  // namespace

DynamicLoader::DynamicLoader(void *data, unsigned int size, VEXOInternal::ResolverFunction resolver)
    : mpRecord(nullptr), mDestructorCount(0), mpDestructors(nullptr), mpCreated(nullptr), mpData(data), mSize(size),
      mpSecond(nullptr), mSecondSize(0) {
    Initialize(resolver);
    Resolve();
    DoVersionCheck();
}

DynamicLoader::DynamicLoader(void *data, unsigned int size, void *second, unsigned int secondSize, bool noResolve,
                             VEXOInternal::ResolverFunction resolver)
    : mpRecord(nullptr), mDestructorCount(0), mpDestructors(nullptr), mpCreated(nullptr), mpData(data), mSize(size),
      mpSecond(second), mSecondSize(second ? secondSize : 0) {
    Initialize(resolver);
    if (!noResolve) Resolve();
    DoVersionCheck();
}

DynamicLoader::~DynamicLoader() {
    Release();
    RunDestructors();
    if (mpImported)
        VEXOFree(mpImported, static_cast<unsigned int>(mImportedRoom) * sizeof(ImportedRecords));
}

bool DynamicLoader::DoVersionCheck() { return true; }

void DynamicLoader::Initialize(VEXOInternal::ResolverFunction resolver) {
    if (mpRecord) return;
    Blocks blocks{static_cast<uint8_t *>(mpData), mSize, static_cast<uint8_t *>(mpSecond), mSecondSize};
    ELF32Shdr *sections = nullptr;
    unsigned int sectionCount = 0;
    unsigned int nameIndex = 0;
    if (!blocks.holds(0, ELF_HEADERSIZE)) {
        PrintMessage(0, "dlopen: the object is smaller than its header.\n");
    } else {
        const uint8_t *header = blocks.map(0);
        uint32_t offset = readLE(header + ELF_SHOFF, 4);
        uint32_t count = readLE(header + ELF_SHNUM, 2);
        nameIndex = readLE(header + ELF_SHSTRNDX, 2);
        uint8_t *table = blocks.map(offset);
        if (!blocks.holds(offset, count * sizeof(ELF32Shdr)) || (count && !aligned(table))) {
            PrintMessage(0, "dlopen: section headers lie outside the object or are misaligned.\n");
        } else {
            sections = reinterpret_cast<ELF32Shdr *>(table);
            sectionCount = count;
        }
    }
    mapSections(blocks, sections, sectionCount);

    SectionNames names;
    if (nameIndex < sectionCount && sections[nameIndex].sh_type != SHT_NOBITS) {  // no bytes in the file
        names.table = static_cast<const char *>(pointerAt(sections[nameIndex].sh_offset));
        names.size = sections[nameIndex].sh_size;
    } else if (sectionCount) {
        PrintMessage(0, "dlopen: bad section name table index %u.\n", nameIndex);
    }

    // The symbol table is read in place through its header as it is when
    // taken: its records must lie inside the object.
    auto inObject = [this](ELF32Shdr &s, unsigned int index) {
        if (Inside(s.sh_offset, s.sh_size)) return true;
        PrintMessage(0, "dlopen: symbol table %u lies outside the object. Skipped.\n", index);
        s.sh_size = 0;
        return false;
    };
    char *strtab = nullptr;
    uint32_t strtabSize = 0;
    ELF32Sym *symtab = nullptr;
    int symbolCount = 0;
    for (unsigned int i = 0; i < sectionCount; ++i) {
        ELF32Shdr &s = sections[i];
        const char *name = names.name(s.sh_name);
        switch (s.sh_type) {
        case SHT_NULL:
        case SHT_PROGBITS:
        case SHT_MIPS_DEBUG:
        case SHT_MIPS_REGINFO:
        case SHT_VEXO_INFO0:
        case SHT_VEXO_INFO1:
        case SHT_REL:  // its links stay section indices, checked when relocating
            break;
        case SHT_SYMTAB:
            s.sh_link = s.sh_link < sectionCount ? sections[s.sh_link].sh_offset : 0;
            if (strcmp(name, ".symtab") == 0 && usableTable(s, i) && inObject(s, i)) {
                symtab = static_cast<ELF32Sym *>(pointerAt(s.sh_offset));
                symbolCount = static_cast<int>(s.sh_size / sizeof(ELF32Sym));
            }
            break;
        case SHT_STRTAB:
            if (strcmp(name, ".strtab") == 0 && apart(s, i, sections, sectionCount)) {
                strtab = static_cast<char *>(pointerAt(s.sh_offset));
                strtabSize = s.sh_size;
                rewriteStrings(strtab, strtabSize);
            }
            break;
        case SHT_RELA:
            if (s.sh_size) PrintMessage(0, "dlopen: non empty SHT_RELA section seen. Not supported.\n");
            break;
        case SHT_HASH:
            PrintMessage(0, "dlopen: SHT_HASH section seen. Not supported.\n");
            break;
        case SHT_DYNAMIC:
            PrintMessage(0, "dlopen: SHT_DYNAMIC section seen. Not supported.\n");
            break;
        case SHT_NOBITS:
            if (s.sh_size) {
                PrintMessage(0, "dlopen: SHT_NOBITS section with data seen. Not supported.\n");
                s.sh_size = 0;  // nothing may be patched in it
            }
            break;
        case SHT_SHLIB:
            PrintMessage(0, "dlopen: SHT_SHLIB section seen. Not supported.\n");
            break;
        case SHT_DYNSYM:
            PrintMessage(0, "dlopen: SHT_DYNSYM section seen. Not supported.\n");
            break;
        default:
            PrintMessage(0, "Unknown section type %d (section %d). Aborting dynamic loading.\n",
                         static_cast<int>(s.sh_type), static_cast<int>(i));
            break;
        }
    }
    if (!symtab) PrintMessage(0, "dlopen: Failed to find a symbol table. Aborting\n");

    auto record = static_cast<HashPointer *>(VEXOMalloc(sizeof(HashPointer), "VEXO::HashPointer new"));
    record->next = record->previous = nullptr;
    record->strtab = strtab;
    record->resolved = 0;
    record->count = symbolCount;
    record->symtab = symtab;
    record->sections = sections;
    record->header = mpData;
    record->resolver = resolver;
    record->sectionCount = sectionCount;
    record->strtabSize = strtabSize;
    record->owner = this;
    std::fill(record->buckets, record->buckets + HASH_BUCKETS, HASH_END);
    record->chain = static_cast<uint64_t *>(
        VEXOMalloc(static_cast<unsigned int>(symbolCount) * sizeof(uint64_t), "VEXO::dynamic symbols"));
    for (int i = 0; i < symbolCount; ++i) {
        const ELF32Sym &symbol = symtab[i];
        if (!nameInTable(*record, symbol)) {
            PrintMessage(0, "dlopen: symbol %d has a bad name. Skipped.\n", i);
            record->chain[i] = HASH_END;
            continue;
        }
        uint64_t &bucket = record->buckets[elfHash(symbolName(*record, symbol)) & 0xFF];
        record->chain[i] = bucket;
        bucket = static_cast<uint64_t>(i);
    }

    record->next = hashhead;
    if (hashhead) hashhead->previous = record;
    hashhead = record;
    mpRecord = record;
}

void DynamicLoader::Release() {
    HashPointer *record = mpRecord;
    if (!record) return;
    if (record->previous)
        record->previous->next = record->next;
    else
        hashhead = record->next;
    if (record->next) record->next->previous = record->previous;
    VEXOFree(record->chain, static_cast<unsigned int>(record->count) * sizeof(uint64_t));
    VEXOFree(record, sizeof(HashPointer));
    mpRecord = nullptr;
}
}  // namespace VEXO
