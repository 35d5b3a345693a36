// Writer of the sequence table "data\cmn\be\animlist.bin": header, type
// table, the tag-name, string and sequence-name blobs, then the sequences
// with their animation, secondary and tag entries, every field little-endian
// and unaligned.  Header words 4 to 32 are computed from what is written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ANIMLISTANIM {
    std::string name;
    int16_t offset = 0, first = 0, last = 0, blend = 0, facing = 0;
    float rate = 1.0f;
    uint32_t flags = 0;  // bit 0: mirrored
};

struct ANIMLISTSECONDARY {
    std::string name;
    uint8_t kind = 4;  // 4 face, else hand
    int16_t start = 0, first = 0, last = 0;
    float rate = 1.0f;
};

struct ANIMLISTTAG {
    std::string name;
    uint16_t kind = 0;
    int16_t tick = 0;
    // Payload fields in loaded order (an i16 field as its value, an f32 by
    // its bits); kinds 5 and 13 take their string from text.
    std::vector<uint32_t> fields;
    std::string text;
};

struct ANIMLISTSEQ {
    std::string name;
    uint32_t flags = 0;
    uint16_t type = 0;
    uint16_t next = 0xFFFF;
    int16_t nextTick = 0, nextFacing = 0;
    std::vector<ANIMLISTANIM> anims;
    std::vector<ANIMLISTSECONDARY> secondaries;
    std::vector<ANIMLISTTAG> tags;
};

struct ANIMLIST {
    uint32_t typeCount = 0;  // at least one more than the highest type
    uint32_t hashSize = 64;
    std::vector<ANIMLISTSEQ> seqs;  // in ascending type order
};

uint32_t ANIMLISTWRITER_f32(float v);
// Payload bytes of a tag kind in the file (-1 for kinds 16 and above).
int32_t ANIMLISTWRITER_payloadSize(int32_t kind);
// The file's bytes; 0 (out cleared) when a name does not fit its field, a
// tag kind is unknown, a payload has the wrong number of fields or the
// sequences are not in type order.
int32_t ANIMLISTWRITER_build(const ANIMLIST &list, std::vector<uint8_t> &out);
int32_t ANIMLISTWRITER_save(const char *path, const ANIMLIST &list);
