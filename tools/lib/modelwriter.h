// Writer of model objects: the 220-byte model records with their primitive
// lists, switch tables, geometry names, texture lists, patch lists and
// morphs, laid out in one data section whose pointer words are linked by
// relocations, for the asset loader (tools/lib/elfwriter.h builds the file).
//
// Pieces are appended to a MODELBLOB, which remembers every word that holds
// the offset of another piece (linked against the section) or an imported
// symbol (a published variable, or a "RUNTIME_ALLOC::" property text of type
// "VEXO::TAR" or "VEXO::GeoPrimState").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/elfwriter.h"

// A pointer field that holds null.
constexpr uint32_t MODELW_NULL = 0xFFFFFFFFu;

struct MODELBLOB {
    std::vector<uint8_t> data;
    std::vector<uint32_t> links;  // offsets of words holding a section offset
    struct Import {
        uint32_t offset;
        std::string name, type;
    };
    std::vector<Import> imports;
    std::vector<std::pair<std::string, uint32_t>> texts;  // each text's offset

    uint32_t size() const { return static_cast<uint32_t>(data.size()); }
    void align(uint32_t bytes);
    // Each appends at the end and returns the piece's offset.
    uint32_t word(uint32_t v);
    uint32_t real(float f);
    // A pointer to offset (null for MODELW_NULL).
    uint32_t link(uint32_t offset);
    uint32_t import(const std::string &name, const std::string &type = "");
    uint32_t text(const std::string &s);  // NUL-terminated, padded to a word
    uint32_t bytes(const std::vector<uint8_t> &b);
    void set(uint32_t offset, uint32_t v);
    void setLink(uint32_t offset, uint32_t target);
};

// One item of a primitive list: a group of items, or a primitive marker
// with the offset of its GeoPrim (MODELW_NULL for a null one).
struct MODELITEM {
    bool group = false;
    uint32_t geoprim = MODELW_NULL;
    std::vector<MODELITEM> items;
};
MODELITEM MODELW_group(std::vector<MODELITEM> items);
MODELITEM MODELW_prim(uint32_t geoprim);

// The list as the asset tools write it: the root group (number 0) holding
// the given items, group words 0xA000 << 16 | number in walk order, markers
// 0xA000FFFF, then a 0 word.
uint32_t MODELW_primitives(MODELBLOB &b, const std::vector<MODELITEM> &items);
// Switch records: u16 0, then the u16 on flag.
uint32_t MODELW_switches(MODELBLOB &b, const std::vector<uint16_t> &on);
// An array of links to the names' texts.
uint32_t MODELW_names(MODELBLOB &b, const std::vector<std::string> &names);
struct MODELTEXTURES {
    std::string name;
    std::vector<uint32_t> tars;  // offsets of variation-0 texture records, or
    std::vector<std::string> properties;  // else imported property texts
};
// Entries (name, count, addresses), ended by a null name.
uint32_t MODELW_textures(MODELBLOB &b, const std::vector<MODELTEXTURES> &entries);
// i32 count, then (linked address, value) pairs.
uint32_t MODELW_patch(MODELBLOB &b, const std::vector<std::pair<uint32_t, uint32_t>> &pairs);

// Morphs: variables of f32 components with per-variation storage.
struct MODELVARIABLE {
    std::string name;
    int16_t elements = 1;
    uint16_t elementBytes = 4;  // flags = elementBytes << 1 | 1
    std::vector<std::vector<float>> values;  // [0] unmorphed, then variation 0, 1, ...
};
struct MODELMORPHBLOCK {
    std::string variable;
    uint32_t elements = 1, components = 1, byteOffset = 0;
    std::vector<float> data;
};
struct MODELMORPHTARGET {
    std::string group;
    std::vector<std::pair<uint32_t, std::vector<MODELMORPHBLOCK>>> entries;  // (weight index, blocks)
};
struct MODELMORPH {
    std::vector<std::string> weightNames;
    std::vector<float> weights;
    std::vector<MODELMORPHTARGET> targets;
};
// The morph variable groups (one unread word, (name, count, records) per
// group, a null name); variables of a group sorted by name address as the
// runtime needs.  Returns the groups' offset; names[v] receives the offset
// of each variable's name text (the block keys).
uint32_t MODELW_morphgroups(MODELBLOB &b, const std::vector<std::pair<std::string, std::vector<MODELVARIABLE>>> &groups,
                            std::vector<uint32_t> &nameOffsets);
uint32_t MODELW_morph(MODELBLOB &b, const MODELMORPH &m, const std::vector<std::string> &variableNames,
                      const std::vector<uint32_t> &nameOffsets);

struct MODELRECORD {
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float scale[4] = {1, 1, 1, 0}, offset[4] = {0, 0, 0, 0};
    float boxMin[4] = {0, 0, 0, 1}, boxMax[4] = {0, 0, 0, 1};
    float mid[3] = {0, 0, 0};
    float radius = 0;
    int32_t geometryCount = 0;
    uint32_t names = MODELW_NULL, frozen = MODELW_NULL, transformed = MODELW_NULL, hierarchy = MODELW_NULL,
             sibling = MODELW_NULL, name = MODELW_NULL, morphGroups = MODELW_NULL, textures = MODELW_NULL;
    int32_t variation = 0;
    uint32_t switches = MODELW_NULL;
    uint32_t on = 1;
    uint32_t primitives = MODELW_NULL, patch = MODELW_NULL, morph = MODELW_NULL;
};
// The 220-byte record, word aligned.
uint32_t MODELW_record(MODELBLOB &b, const MODELRECORD &r);

// The object: section ".data" holding the blob with its links and imports,
// a local symbol at its start, and each (name, offset) as a "Model" symbol.
ELFOBJECT MODELW_object(const MODELBLOB &b, const std::vector<std::pair<std::string, uint32_t>> &models);
