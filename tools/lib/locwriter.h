// Writer of ".loc" string tables, for test fixtures and the demo data set.
// The image: a 16-byte header and the block offsets, the language blocks
// (each a 16-byte header, its string offsets and its strings), then the
// optional id index.  Unread header bytes are written as 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LOCTABLE {
    // Without the index the strings are looked up by number.  With it,
    // ids[i] is the id of string number i, written as index entries sorted
    // by id; a block shorter than the id list lacks the later strings.
    bool indexed = false;
    std::vector<uint16_t> ids;
    // One list of strings per language block, in block order.
    std::vector<std::vector<std::u16string>> blocks;
    int32_t current = 0;  // the current language block stored in the header
};

// Builds the image into out.  Returns 1, or 0 (out cleared) when the table
// does not fit the format: more than 65,535 blocks, a current block outside
// 0..65,535, a string holding a 0 character, ids given without the index
// flag, more than 65,536 ids or a repeated id, or an image
// above 4 GB.
int32_t LOCWRITER_build(const LOCTABLE &table, std::vector<uint8_t> &out);
// Builds the image and writes it to a host file; 1 on success, else 0.
int32_t LOCWRITER_save(const char *path, const LOCTABLE &table);
