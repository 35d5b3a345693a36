// Builders of animation records inside asset objects (see elfwriter.h): an
// animation bank (count, dictionary, the pointer arrays to its records and
// to its names sorted ascending) and the attribute blocks of its records,
// sorted by id, every pointer a relocation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/elfwriter.h"

struct ANIMATTRIBUTE {
    uint16_t id;
    std::vector<uint8_t> value;  // up to 4 bytes sit in the entry, more behind a pointer
};

struct ANIMRECORD {
    std::string name;
    uint16_t type = 15;  // the class that plays it; a compound channel carries the attributes
    uint16_t checksum = 0;
    std::vector<ANIMATTRIBUTE> attributes;
    std::vector<uint8_t> body;  // the class's own format after the first 8 bytes
};

// Adds a section holding the bank and its records, and the bank's symbol
// of type "AnimationBank" named name.  Returns the new section's index.
uint16_t ANIMWRITER_addBank(ELFOBJECT &object, const std::string &name, std::vector<ANIMRECORD> records);
