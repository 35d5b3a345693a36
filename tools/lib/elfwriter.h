// Writer of asset objects: 32-bit little-endian relocatable ELF files as the
// asset loader links them, for test fixtures and the demo data set.
//
// Layout: the 52-byte header, section 0 (NULL), the given sections in order
// (sections 1..n), a ".rel<name>" REL section for each given section with
// relocations, then ".symtab", ".strtab" and ".shstrtab"; section data are
// word aligned and the section header table ends the file.  Symbol i of the
// list is symbol i + 1 of ".symtab" (0 is the null symbol).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum : uint16_t { ELFWRITER_SHN_UNDEF = 0, ELFWRITER_SHN_ABS = 0xFFF1 };
enum : uint8_t {
    ELFWRITER_STB_LOCAL = 0,
    ELFWRITER_STB_GLOBAL = 1,
    ELFWRITER_STB_WEAK = 2,
    ELFWRITER_STT_NOTYPE = 0,
    ELFWRITER_STT_OBJECT = 1,
    ELFWRITER_STT_FUNC = 2,
    ELFWRITER_STT_SECTION = 3,
};

struct ELFRELOC {
    uint32_t offset;  // in the section it patches
    uint32_t symbol;  // index in ".symtab": list index + 1
    uint32_t type;    // 0 to 255
};

struct ELFSECTION {
    std::string name;
    uint32_t type = 1;  // PROGBITS
    std::vector<uint8_t> data;
    uint32_t nobitsSize = 0;  // sh_size of a NOBITS section (no file data)
    std::vector<ELFRELOC> relocs;
    uint32_t align = 4;  // of its file offset: a power of two, 4 or more
};

struct ELFSYMBOL {
    std::string name;
    std::string type;      // written "__" type ":::" name when not empty
    uint16_t section = 0;  // 1..n, ELFWRITER_SHN_UNDEF or ELFWRITER_SHN_ABS
    uint32_t value = 0;
    uint32_t size = 0;
    uint8_t bind = ELFWRITER_STB_GLOBAL;
    uint8_t kind = ELFWRITER_STT_OBJECT;
    uint8_t other = 0;  // 1 marks st_value as an absolute address
};

struct ELFOBJECT {
    std::vector<ELFSECTION> sections;
    std::vector<ELFSYMBOL> symbols;
};

// Where the pieces of a built image lie.
struct ELFLAYOUT {
    std::vector<uint32_t> sectionOffsets;  // file offset of section i (0 is NULL)
    uint32_t symtabOffset = 0;
    uint32_t strtabOffset = 0;
    uint32_t headerTableOffset = 0;  // e_shoff
    uint16_t sectionCount = 0;       // e_shnum
};

// The weak OBJECT symbol of type "LASTCHANGELIST" named by the library
// version an object is made for.
ELFSYMBOL ELFWRITER_versionSymbol(const std::string &version);
// Builds the object image into out; layout (when given) tells where its
// pieces went.  Returns 1, or 0 (out cleared) when a symbol names a section
// that does not exist or a relocation's symbol is not in the list.
int32_t ELFWRITER_build(const ELFOBJECT &object, std::vector<uint8_t> &out, ELFLAYOUT *layout = nullptr);
// Splits an image after its first size bytes, as a loader given two blocks
// sees it.
void ELFWRITER_split(const std::vector<uint8_t> &image, uint32_t size, std::vector<uint8_t> &first,
                     std::vector<uint8_t> &second);
