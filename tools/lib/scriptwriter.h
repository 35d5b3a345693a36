// Writer of scripted-sequence blobs and of the script archive "aiscript.viv"
// (each packed script beside its 16-byte ".scb" index member), for test
// fixtures, fuzz seeds and the demo data set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SCRIPTCAMDESC {
    uint32_t pieces = 1;
    float duration = 60.0f;
    int32_t runnerWord = 0;
    float runnerValue = 0.0f;
};

struct SCRIPTDESC {
    uint16_t kind = 0;
    uint16_t subKind = 0;
    uint32_t wordA = 0;
    uint32_t wordB = 0;
    uint8_t version = 131;
    uint16_t length = 40;    // script frames
    std::string name = "script";  // motion bank name, up to 8 characters
    uint16_t animations = 0;
    std::vector<uint8_t> mainStream;  // command frames, written as given
    int16_t setupCount = 0;
    std::vector<uint8_t> setup;       // set-up commands, written as given
    std::vector<std::vector<uint8_t>> variants;  // each stream's bytes after its length
    std::vector<SCRIPTCAMDESC> cameras;
};

// Stream helpers: 16-bit little-endian values, and 32-bit values as a high
// word then a low word.
void SCRIPTWRITER_put16(std::vector<uint8_t> &out, int32_t value);
void SCRIPTWRITER_put32(std::vector<uint8_t> &out, int32_t value);
// Pads the stream (whose first byte lies on a 4-byte boundary) to the next
// multiple of 4, as aligned command operands begin.
void SCRIPTWRITER_align(std::vector<uint8_t> &out);
// A visual record: aligned, a 16-byte name, the word count, a zero slot and
// the words (little-endian).
void SCRIPTWRITER_visual(std::vector<uint8_t> &out, const std::string &name, const std::vector<int32_t> &words);

// The unpacked blob; empty when the script does not fit its fields (a name of
// more than 8 characters, a part longer than a 16-bit length).
std::vector<uint8_t> SCRIPTWRITER_blob(const SCRIPTDESC &script);
// The blob packed with refpack.
std::vector<uint8_t> SCRIPTWRITER_pack(const std::vector<uint8_t> &blob);
// The 16-byte ".scb" index member: location 0, name (up to 8 characters),
// kind, sub-kind, used mark clear.
std::vector<uint8_t> SCRIPTWRITER_index(const std::string &name, uint8_t kind, uint8_t subKind);

struct SCRIPTMEMBER {
    std::string name;  // base name: members "<name>" and "<name>.scb"
    SCRIPTDESC script;
    uint8_t kind = 0, subKind = 0;
};
// The archive image of the scripts; empty on failure.
std::vector<uint8_t> SCRIPTWRITER_archive(const std::vector<SCRIPTMEMBER> &scripts);
