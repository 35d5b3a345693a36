/*
 * Builds small objects in memory with the ELF writer and reads the bytes back at the offsets the
 * ELF32 format fixes. One test follows the section headers to the relocations, symbols and
 * strings, checks them against the layout the writer reports, then cuts the image in two and joins
 * it again. The other passes objects whose references lead nowhere and expects a refusal.
 */
#include "tools/lib/elfwriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
uint32_t get(const std::vector<uint8_t> &b, uint32_t at, int bytes) {
    // Little-endian: the last byte goes in first and ends up highest, so 7F 45 4C 46 reads as
    // 0x464C457F.
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

TEST(ElfWriter, WritesSectionsRelocationsAndAnnotatedSymbols) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, {1, 2, 3, 4, 5}, 0, {ELFRELOC{4, 2, 6}}});
    o.sections.push_back(ELFSECTION{".bss", 8, {}, 64, {}});
    ELFSYMBOL x;
    x.name = "x";
    x.type = "Model";
    x.section = 1;
    x.value = 4;
    o.symbols.push_back(x);
    o.symbols.push_back(ELFWRITER_versionSymbol("v2"));
    std::vector<uint8_t> image;
    ELFLAYOUT layout;
    ASSERT_EQ(ELFWRITER_build(o, image, &layout), 1);

    EXPECT_EQ(get(image, 0, 4), 0x464C457Fu);
    EXPECT_EQ(get(image, 16, 2), 1u);  // relocatable
    EXPECT_EQ(get(image, 18, 2), 8u);  // MIPS
    uint32_t shoff = get(image, 32, 4), shnum = get(image, 48, 2);
    EXPECT_EQ(shoff, layout.headerTableOffset);
    EXPECT_EQ(shoff % 4, 0u);
    ASSERT_EQ(shnum, 7u);  // NULL, .data, .bss, .rel.data, .symtab, .strtab, .shstrtab
    EXPECT_EQ(image.size(), shoff + 40 * shnum);
    auto sh = [&](uint32_t i, uint32_t field) { return get(image, shoff + 40 * i + field, 4); };
    EXPECT_EQ(sh(1, 16), layout.sectionOffsets[1]);
    EXPECT_EQ(sh(1, 20), 5u);
    EXPECT_EQ(sh(2, 4), 8u);
    EXPECT_EQ(sh(2, 20), 64u);
    EXPECT_EQ(sh(3, 4), 9u);   // REL
    EXPECT_EQ(sh(3, 24), 4u);  // its symbol table
    EXPECT_EQ(sh(3, 28), 1u);  // the section it patches
    EXPECT_EQ(get(image, sh(3, 16), 4), 4u);
    // The info word keeps the type in its low byte and the symbol index above it: symbol 2 and
    // type 6 give 0x206.
    EXPECT_EQ(get(image, sh(3, 16) + 4, 4), (2u << 8) | 6);
    // The null entry, x and the version symbol take 16 bytes each, 48 in all, at indices 0, 1 and
    // 2.
    EXPECT_EQ(sh(4, 20), 3 * 16u);
    EXPECT_EQ(sh(4, 16), layout.symtabOffset);
    uint32_t sym = layout.symtabOffset + 16;
    const char *strtab = reinterpret_cast<const char *>(image.data() + layout.strtabOffset);
    EXPECT_STREQ(strtab + get(image, sym, 4), "__Model:::x");
    EXPECT_EQ(get(image, sym + 4, 4), 4u);
    EXPECT_EQ(get(image, sym + 14, 2), 1u);
    EXPECT_STREQ(strtab + get(image, sym + 16, 4), "__LASTCHANGELIST:::v2");
    EXPECT_EQ(image[sym + 16 + 12], 0x21);  // weak OBJECT

    std::vector<uint8_t> first, second;
    ELFWRITER_split(image, 100, first, second);
    EXPECT_EQ(first.size(), 100u);
    first.insert(first.end(), second.begin(), second.end());
    EXPECT_EQ(first, image);
}

TEST(ElfWriter, RefusesReferencesToMissingSectionsOrSymbols) {
    // Starts with one byte, so that the empty check shows the refused build cleared it.
    std::vector<uint8_t> image{1};
    ELFOBJECT badSection;
    badSection.symbols.push_back(ELFSYMBOL{"x", "", 2, 0, 0, 1, 1, 0});
    EXPECT_EQ(ELFWRITER_build(badSection, image), 0);
    EXPECT_TRUE(image.empty());
    ELFOBJECT badSymbol;
    // Index 0 is the null entry, so symbol 1 would be the object's first, and it has none.
    badSymbol.sections.push_back(ELFSECTION{".data", 1, {0, 0, 0, 0}, 0, {ELFRELOC{0, 1, 2}}});
    EXPECT_EQ(ELFWRITER_build(badSymbol, image), 0);
}
}  // namespace
