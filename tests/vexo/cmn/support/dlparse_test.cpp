// Parsing asset objects: section types, the two-block layout, the
// annotation rewrite, and malformed objects.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/vexo/cmn/support/objects.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"

namespace {
using namespace objects;
using VEXO::DynamicLoader;
using ParseTest = VexoTest;

// ".data" with a word relocated against its own symbol "here" at offset 4,
// then an extra section of the given type.
ELFOBJECT withSection(uint32_t type, uint32_t size) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10, 0}), 0, {ELFRELOC{0, 1, 2}}});
    ELFSECTION extra{".extra", type, Bytes(type == 8 ? 0 : size, 0xEE), type == 8 ? size : 0, {}};
    o.sections.push_back(extra);
    o.symbols.push_back(defined("here", 4));
    return o;
}

TEST_F(ParseTest, SectionTypesAreAcceptedOrReportedAndSkipped) {
    struct Case {
        uint32_t type, size;
        const char *message;
    } cases[] = {
        {4, 0, ""},
        {8, 0, ""},
        {0x70000005, 8, ""},
        {0x70000006, 8, ""},
        {0x7FFFF420, 8, ""},
        {0x7FFFF421, 8, ""},
        {4, 12, "dlopen: non empty SHT_RELA section seen. Not supported.\n"},
        {8, 16, "dlopen: SHT_NOBITS section with data seen. Not supported.\n"},
        {5, 8, "dlopen: SHT_HASH section seen. Not supported.\n"},
        {6, 8, "dlopen: SHT_DYNAMIC section seen. Not supported.\n"},
        {10, 8, "dlopen: SHT_SHLIB section seen. Not supported.\n"},
        {11, 8, "dlopen: SHT_DYNSYM section seen. Not supported.\n"},
        {0x70000000, 8, "Unknown section type 1879048192 (section 2). Aborting dynamic loading.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << std::hex << c.type << " size " << c.size);
        Bytes image = build(withSection(c.type, c.size));
        clearPrinted();
        {
            DynamicLoader loader(image.data(), static_cast<unsigned int>(image.size()), nullptr);
            EXPECT_EQ(printed(), c.message);
            // Parsing went on: the relocation after the section is applied.
            EXPECT_EQ(word(image.data() + 52), address(image.data() + 56) + 0x10);
        }
    }
}

TEST_F(ParseTest, WithoutASymbolTableTheObjectHasNoSymbols) {
    ELFOBJECT o;
    Bytes image = build(o);
    // Rename ".symtab" in the section-name table.
    char *name = static_cast<char *>(memmem(image.data(), image.size(), ".symtab", 7));
    ASSERT_NE(name, nullptr);
    name[1] = 'X';
    DynamicLoader loader(image.data(), static_cast<unsigned int>(image.size()), nullptr);
    EXPECT_EQ(printed(), "dlopen: Failed to find a symbol table. Aborting\n");
    EXPECT_EQ(loader.GetCount(), 0);
}

TEST_F(ParseTest, AnnotationRewriteKeepsTheRestOfTheOldString) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0}), 0, {}});
    o.symbols.push_back(undefined("missing_geometry", "Model"));
    o.symbols.push_back(defined("__notype", 0));
    o.symbols.push_back(defined("__no:marker", 0));
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    DynamicLoader loader(image.data(), static_cast<unsigned int>(image.size()), nullptr);
    const char *strtab = reinterpret_cast<const char *>(image.data() + layout.strtabOffset);
    const char expected[] = "\0missing_geometry\0\x7FModel\0ry\0__notype\0__no:marker";
    EXPECT_EQ(std::string(strtab, sizeof expected - 1), std::string(expected, sizeof expected - 1));
    EXPECT_STREQ(loader.GetSymbol(1).type, "Model");
    EXPECT_STREQ(loader.GetSymbol(2).name, "__notype");
    EXPECT_STREQ(loader.GetSymbol(2).type, "");
    EXPECT_STREQ(loader.GetSymbol(3).type, "");
}

// The object cut after size bytes: offsets below size in the first block,
// at and past it in the second.
TEST_F(ParseTest, TwoBlocksMapOffsetsAtBelowAndPastTheSize) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10, 0}), 0, {ELFRELOC{0, 2, 2}}});
    o.sections.push_back(ELFSECTION{".more", 1, words({0x20, 0x30}), 0, {ELFRELOC{4, 1, 2}}});
    o.symbols.push_back(defined("a", 4, "", 1));
    o.symbols.push_back(defined("b", 0, "", 2));
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    uint32_t data = layout.sectionOffsets[1], more = layout.sectionOffsets[2];
    for (uint32_t cut : {0u, data, more, layout.symtabOffset, layout.headerTableOffset,
                         static_cast<uint32_t>(image.size())}) {
        SCOPED_TRACE(cut);
        Bytes first, second;
        ELFWRITER_split(image, cut, first, second);
        auto at = [&](uint32_t off) { return off < cut ? first.data() + off : second.data() + (off - cut); };
        clearPrinted();
        {
            DynamicLoader loader(first.data(), cut, second.data(), static_cast<unsigned int>(second.size()), false,
                                 nullptr);
            EXPECT_EQ(printed(), "");
            EXPECT_EQ(loader.GetAddr("a"), at(data + 4));
            EXPECT_EQ(word(at(data)), address(at(more)) + 0x10);
            EXPECT_EQ(word(at(more + 4)), address(at(data + 4)) + 0x30);
        }
    }
}

// A section far past both blocks is reported, and maps to no address.
TEST_F(ParseTest, SectionPastTheSecondBlock) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10}), 0, {}});
    o.sections.push_back(ELFSECTION{".empty", 1, {}, 0, {}});
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    auto shdr = [&](int i) { return reinterpret_cast<VEXO::ELF32Shdr *>(image.data() + layout.headerTableOffset) + i; };
    shdr(1)->sh_offset = 0x7FFFFFF0;
    shdr(2)->sh_offset = 0x7FFFFFF0;
    Bytes first, second;
    ELFWRITER_split(image, 56, first, second);  // after .data
    {
        DynamicLoader loader(first.data(), 56, second.data(), static_cast<unsigned int>(second.size()), false,
                             nullptr);
        EXPECT_EQ(printed(), "dlopen: section 1 lies outside the object. Skipped.\n");
    }
    auto moved = [&](int i) {
        uint32_t off = layout.headerTableOffset - 56 + 40 * i + 16;
        return word(second.data() + off);
    };
    EXPECT_EQ(moved(1), 0u);
    EXPECT_EQ(moved(2), 0u);
}

// A section laid over the section headers lets a relocation grow a later
// relocation section's size: that section is checked again when it is used.
TEST_F(ParseTest, RelocationThatPatchesTheSectionHeaders) {
    ELFOBJECT o;
    // Sections: 1 .hdr, 2 .data, 3 .rel.hdr, 4 .rel.data, 5 .symtab, 6 .strtab, 7 .shstrtab.
    o.sections.push_back(ELFSECTION{".hdr", 1, Bytes(8 * 40, 0), 0, {ELFRELOC{4 * 40 + 20, 1, 2}}});
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10}), 0, {ELFRELOC{0, 1, 2}}});
    o.symbols.push_back(defined("here", 0, "", 2));
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    ASSERT_EQ(layout.sectionCount, 8);
    auto shdr = [&](int i) { return reinterpret_cast<VEXO::ELF32Shdr *>(image.data() + layout.headerTableOffset) + i; };
    shdr(1)->sh_offset = layout.headerTableOffset;
    std::unique_ptr<uint8_t[]> exact(new uint8_t[image.size()]);
    memcpy(exact.get(), image.data(), image.size());
    {
        DynamicLoader loader(exact.get(), static_cast<unsigned int>(image.size()), nullptr);
        EXPECT_EQ(printed(), "dlopen: relocation section 4 has a bad symbol table or target. Skipped.\n");
    }
}

// A string table laid over the section headers would be rewritten after
// the headers were checked, changing the symbol table's header behind the
// check: it is refused, and the names stay unread.
TEST_F(ParseTest, StringTableOverTheSectionHeaders) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10}), 0, {}});
    o.symbols.push_back(defined("here", 0, "Model"));
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    // Sections: 1 .data, 2 .symtab, 3 .strtab, 4 .shstrtab.
    auto shdr = [&](int i) { return reinterpret_cast<VEXO::ELF32Shdr *>(image.data() + layout.headerTableOffset) + i; };
    ASSERT_EQ(shdr(3)->sh_type, 3u);
    shdr(3)->sh_offset = layout.headerTableOffset;
    shdr(3)->sh_size = 5 * 40;
    std::unique_ptr<uint8_t[]> exact(new uint8_t[image.size()]);
    memcpy(exact.get(), image.data(), image.size());
    {
        DynamicLoader loader(exact.get(), static_cast<unsigned int>(image.size()), nullptr);
        EXPECT_NE(printed().find("dlopen: string table 3 overlaps the section headers. Skipped.\n"), std::string::npos)
            << printed();
        for (int i = 0; i < loader.GetCount(); ++i) EXPECT_STREQ(loader.GetSymbol(i).name, "") << i;
    }
}

// One block: an empty section at the block's end maps to its end; one past
// it to nothing.
TEST_F(ParseTest, EmptySectionAtTheEndOfOneBlock) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0}), 0, {}});
    o.sections.push_back(ELFSECTION{".empty", 1, {}, 0, {}});
    o.symbols.push_back(defined("end", 0, "", 2));
    ELFLAYOUT layout;
    Bytes image = build(o, &layout);
    uint32_t headerTable = layout.headerTableOffset;
    auto shdr = [&](int i) { return reinterpret_cast<VEXO::ELF32Shdr *>(image.data() + headerTable) + i; };
    shdr(2)->sh_offset = static_cast<uint32_t>(image.size());
    {
        DynamicLoader loader(image.data(), static_cast<unsigned int>(image.size()), nullptr);
        EXPECT_EQ(shdr(2)->sh_offset, address(image.data() + image.size()));
        EXPECT_EQ(printed(), "");
    }
}

// The image being spoilt, and where its pieces lie.
struct Spoil {
    Bytes &b;
    uint32_t shoff, rel, symtab;
    uint32_t get(uint32_t at) const { return word(b.data() + at); }
    void put(uint32_t at, uint32_t v) { memcpy(b.data() + at, &v, 4); }
    // Field (byte offset) of section i's header.
    uint32_t shdr(uint32_t i, uint32_t field) const { return shoff + 40 * i + field; }
};

// Each malformed field is reported and skipped: the load goes on, the other
// relocation still applies where its tables are intact, and nothing is read
// or written outside the object (the sanitizer build checks the last).
TEST_F(ParseTest, MalformedObjectsAreReportedAndSkipped) {
    ELFOBJECT o;
    o.sections.push_back(
        ELFSECTION{".data", 1, words({0x10, 0, 0x20}), 0, {ELFRELOC{0, 1, 2}, ELFRELOC{8, 1, 2}}});
    o.symbols.push_back(defined("here", 4, "Model"));
    ELFLAYOUT layout;
    const Bytes good = build(o, &layout);
    // Sections: 1 .data, 2 .rel.data, 3 .symtab, 4 .strtab, 5 .shstrtab.
    struct Case {
        const char *what;
        void (*spoil)(Spoil &s);
        bool secondApplies;  // the relocation at offset 8 is still made
    } cases[] = {
        {"section headers past the end", [](Spoil &s) { s.put(32, 0x7FFFFFF0); }, false},
        {"section headers overrun the end", [](Spoil &s) { s.put(32, static_cast<uint32_t>(s.b.size()) - 40); },
         false},
        {"misaligned section headers", [](Spoil &s) { s.put(32, s.shoff - 2); }, false},
        {"section count overruns the end", [](Spoil &s) { s.b[48] = 0xFF; }, false},
        {"section name table out of range", [](Spoil &s) { s.b[50] = 0xFF; }, false},
        {"section names in a section without data", [](Spoil &s) { s.put(s.shdr(5, 4), 8); }, false},
        {"section name outside its table", [](Spoil &s) { s.put(s.shdr(3, 0), 0x7FFFFFFF); }, false},
        {"section data past the end", [](Spoil &s) { s.put(s.shdr(1, 16), 0xFFFFFFF0); }, false},
        {"string table overruns the object", [](Spoil &s) { s.put(s.shdr(4, 20), 0x10000000); }, true},
        {"misaligned symbol table", [](Spoil &s) { s.put(s.shdr(3, 16), s.symtab + 1); }, false},
        {"misaligned relocations", [](Spoil &s) { s.put(s.shdr(2, 16), s.rel + 2); }, false},
        {"relocation offset outside its section", [](Spoil &s) { s.put(s.rel, 0x7FFFFFFC); }, true},
        {"relocation word across the section's end", [](Spoil &s) { s.put(s.rel, 10); }, true},
        {"relocation symbol index out of range", [](Spoil &s) { s.put(s.rel + 4, (0x123456u << 8) | 2); }, true},
        {"relocation symbol table index out of range", [](Spoil &s) { s.put(s.shdr(2, 24), 99); }, false},
        {"relocation target out of range", [](Spoil &s) { s.put(s.shdr(2, 28), 0xFFFF); }, false},
        {"relocation symbol table not a symbol table", [](Spoil &s) { s.put(s.shdr(2, 24), 1); }, false},
        {"symbol name outside the string table", [](Spoil &s) { s.put(s.symtab + 16, 0x7FFFFFFF); }, true},
        {"symbol section index out of range", [](Spoil &s) { s.b[s.symtab + 31] = 0x7F; }, false},
        {"string table without its last NUL",
         [](Spoil &s) { s.b[s.get(s.shdr(4, 16)) + s.get(s.shdr(4, 20)) - 1] = 'Z'; }, true},
        {"object smaller than its header", [](Spoil &s) { s.b.resize(40); }, false},
    };
    VEXO::Device *device = vexoenv::makeDevice();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes image = good;
        Spoil spoil{image, layout.headerTableOffset, layout.sectionOffsets[1] + 12, layout.symtabOffset};
        c.spoil(spoil);
        // An exact heap copy, so the sanitizer sees any access past the end.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[image.size()]);
        memcpy(exact.get(), image.data(), image.size());
        clearPrinted();
        {
            DynamicLoader loader(exact.get(), static_cast<unsigned int>(image.size()), nullptr);
            EXPECT_NE(printed(), "");
            if (c.secondApplies) {
                uint8_t *data = exact.get() + layout.sectionOffsets[1];
                EXPECT_EQ(word(data + 8), address(data) + 4 + 0x20);
            }
            for (int i = 0; i < loader.GetCount(); ++i) loader.GetSymbol(i);
            void *at;
            loader.GetAddr("here", "Model", at);
            loader.GetIndex("here");
        }
    }
    delete device;
}
}  // namespace
