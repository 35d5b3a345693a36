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
    std::vector<ANIMATTRIBUTE> attributes = {};
    std::vector<uint8_t> body = {};  // the class's own format after the first 8 bytes
    // A compound record of these channel records (self-contained, each
    // written after the bank's records) in place of body, length frames long.
    std::vector<std::vector<uint8_t>> channels = {};
    uint16_t length = 0;
    // Per channel, the offsets of its words that hold an offset from the
    // channel's own start (a store behind the record, say): the writer
    // turns each into that address.
    std::vector<std::vector<uint32_t>> channelPointers = {};
};

struct ANIMBONE {
    std::string name;  // its "Bone" symbol holds the bone's index
    float scale[3] = {1, 1, 1};
    int32_t parent = -1;
    float rotation[4] = {0, 0, 0, 1};
    float translation[3] = {0, 0, 0};
    int32_t mirror = -1;  // -1: the bone itself
    float inverseBind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Adds a 16-byte aligned section holding a skeleton record (symbol name, of
// type "Skeleton") and one "Bone" symbol per bone.  Returns the section's
// index.
uint16_t ANIMWRITER_addSkeleton(ELFOBJECT &object, const std::string &name, const std::vector<ANIMBONE> &bones);

// Adds a section holding the bank and its records, and the bank's symbol
// of type "AnimationBank" named name.  Returns the new section's index.
uint16_t ANIMWRITER_addBank(ELFOBJECT &object, const std::string &name, std::vector<ANIMRECORD> records);
