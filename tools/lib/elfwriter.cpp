/*
 * Builds a relocatable 32-bit little-endian MIPS ELF object in memory, and cuts a byte image in
 * two. The builder gathers its sections first, adding names to the string tables as it walks
 * sections and symbols, and only then lays out the bytes. Sections come out as the null one, the
 * given ones, the relocation tables, then symbols, symbol names and section names, so their
 * numbers can be worked out beforehand.
 */
#include "tools/lib/elfwriter.h"

#include <cstring>

namespace {
enum : uint32_t { HEADERBYTES = 52, SHDRBYTES = 40, SYMBYTES = 16, RELBYTES = 8, SHT_SYMTAB = 2, SHT_STRTAB = 3,
                  SHT_NOBITS = 8, SHT_REL = 9 };

// Stores v low byte first over bytes that must already exist: 0x1234 in 2 bytes gives 34 12.
void put(std::vector<uint8_t> &b, uint32_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void append(std::vector<uint8_t> &b, uint32_t v, int bytes) {
    b.resize(b.size() + bytes);
    put(b, static_cast<uint32_t>(b.size()) - bytes, v, bytes);
}
// Returns the offset where the text begins, which is what ELF name fields hold. Equal texts are
// stored again, not shared.
uint32_t addString(std::vector<uint8_t> &table, const std::string &text) {
    uint32_t at = static_cast<uint32_t>(table.size());
    table.insert(table.end(), text.begin(), text.end());
    table.push_back(0);
    return at;
}

struct Section {
    uint32_t name, type, size, link, info, entsize;
    std::vector<uint8_t> data;
    uint32_t align = 4;
};
}  // namespace

ELFSYMBOL ELFWRITER_versionSymbol(const std::string &version) {
    ELFSYMBOL symbol;
    symbol.name = version;
    symbol.type = "LASTCHANGELIST";
    symbol.bind = ELFWRITER_STB_WEAK;
    symbol.kind = ELFWRITER_STT_OBJECT;
    return symbol;
}

// Returns 0 with out empty and layout untouched when a symbol's section is above the given count,
// absolute ones aside, or a relocation's symbol is above the symbol count; otherwise 1. Both
// indices count from 1, as 0 is the null entry.
int32_t ELFWRITER_build(const ELFOBJECT &object, std::vector<uint8_t> &out, ELFLAYOUT *layout) {
    out.clear();
    const uint32_t given = static_cast<uint32_t>(object.sections.size());
    for (const ELFSYMBOL &s : object.symbols)
        if (s.section != ELFWRITER_SHN_ABS && s.section > given) return 0;
    for (const ELFSECTION &s : object.sections)
        for (const ELFRELOC &r : s.relocs)
            if (r.symbol > object.symbols.size()) return 0;

    std::vector<uint8_t> shstrtab(1, 0), strtab(1, 0), symtab(SYMBYTES, 0);
    std::vector<Section> sections(1, Section{0, 0, 0, 0, 0, 0, {}});
    for (const ELFSECTION &s : object.sections) {
        uint32_t size = s.type == SHT_NOBITS ? s.nobitsSize : static_cast<uint32_t>(s.data.size());
        sections.push_back(Section{addString(shstrtab, s.name), s.type, size, 0, 0, 0,
                                   s.type == SHT_NOBITS ? std::vector<uint8_t>() : s.data, s.align < 4 ? 4 : s.align});
    }
    // Relocation sections need the symbol table's number before it exists. With three given
    // sections, two of them with relocations, it is 4 + 2 = 6.
    uint32_t symtabIndex = static_cast<uint32_t>(sections.size());
    for (uint32_t i = 0; i < given; ++i)
        if (!object.sections[i].relocs.empty()) ++symtabIndex;
    for (uint32_t i = 0; i < given; ++i) {
        const ELFSECTION &s = object.sections[i];
        if (s.relocs.empty()) continue;
        Section rel{addString(shstrtab, ".rel" + s.name), SHT_REL, 0, symtabIndex, i + 1, RELBYTES, {}};
        for (const ELFRELOC &r : s.relocs) {
            append(rel.data, r.offset, 4);
            // Symbol 3 with type 5 packs to 0x305.
            append(rel.data, (r.symbol << 8) | (r.type & 0xFF), 4);
        }
        rel.size = static_cast<uint32_t>(rel.data.size());
        sections.push_back(rel);
    }
    for (const ELFSYMBOL &s : object.symbols) {
        // Type LASTCHANGELIST and name 1.2 give __LASTCHANGELIST:::1.2.
        std::string name = s.type.empty() ? s.name : "__" + s.type + ":::" + s.name;
        append(symtab, addString(strtab, name), 4);
        append(symtab, s.value, 4);
        append(symtab, s.size, 4);
        append(symtab, static_cast<uint32_t>(s.bind << 4 | (s.kind & 0xF)), 1);
        append(symtab, s.other, 1);
        append(symtab, s.section, 2);
    }
    uint32_t strtabIndex = symtabIndex + 1;
    sections.push_back(Section{addString(shstrtab, ".symtab"), SHT_SYMTAB, static_cast<uint32_t>(symtab.size()),
                               strtabIndex, 1, SYMBYTES, symtab});
    sections.push_back(
        Section{addString(shstrtab, ".strtab"), SHT_STRTAB, static_cast<uint32_t>(strtab.size()), 0, 0, 0, strtab});
    // The name goes in before the table is copied, so the table holds its own name and its size
    // counts it.
    uint32_t shstrtabName = addString(shstrtab, ".shstrtab");
    sections.push_back(Section{shstrtabName, SHT_STRTAB, static_cast<uint32_t>(shstrtab.size()), 0, 0, 0, shstrtab});

    out.assign(HEADERBYTES, 0);
    const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
    memcpy(out.data(), ident, sizeof ident);
    put(out, 16, 1, 2);  // relocatable
    put(out, 18, 8, 2);  // MIPS
    put(out, 20, 1, 4);
    put(out, 40, HEADERBYTES, 2);
    put(out, 46, SHDRBYTES, 2);
    std::vector<uint32_t> offsets;
    for (const Section &s : sections) {
        // Rounding up by mask needs a power of two: 53 bytes at alignment 16 become 64.
        out.resize((out.size() + s.align - 1) & ~size_t(s.align - 1));
        // The null section gets offset 0; an empty one with a type gets the current position
        // though it adds no bytes.
        offsets.push_back(s.data.empty() ? (s.type ? static_cast<uint32_t>(out.size()) : 0)
                                         : static_cast<uint32_t>(out.size()));
        out.insert(out.end(), s.data.begin(), s.data.end());
    }
    out.resize((out.size() + 3) & ~size_t(3));
    uint32_t shoff = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section &s = sections[i];
        append(out, s.name, 4);
        append(out, s.type, 4);
        append(out, 0, 4);
        append(out, 0, 4);
        append(out, offsets[i], 4);
        append(out, s.size, 4);
        append(out, s.link, 4);
        append(out, s.info, 4);
        append(out, 4, 4);
        append(out, s.entsize, 4);
    }
    uint16_t count = static_cast<uint16_t>(sections.size());
    // The header table's place is known only once the section data is laid out, so these fields
    // are filled in last.
    put(out, 32, shoff, 4);
    put(out, 48, count, 2);
    put(out, 50, count - 1u, 2);
    if (layout) {
        layout->sectionOffsets.assign(offsets.begin(), offsets.begin() + given + 1);
        layout->symtabOffset = offsets[symtabIndex];
        layout->strtabOffset = offsets[strtabIndex];
        layout->headerTableOffset = shoff;
        layout->sectionCount = count;
    }
    return 1;
}

// A size beyond the image leaves second empty. Neither output may be image itself, which is read
// again to fill second.
void ELFWRITER_split(const std::vector<uint8_t> &image, uint32_t size, std::vector<uint8_t> &first,
                     std::vector<uint8_t> &second) {
    if (size > image.size()) size = static_cast<uint32_t>(image.size());
    first.assign(image.begin(), image.begin() + size);
    second.assign(image.begin() + size, image.end());
}
