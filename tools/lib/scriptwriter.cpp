/*
 * Turns script descriptions into binary blobs, packs them and bundles them into an archive image.
 * Callers build the command streams with the small append helpers, each of which adds bytes at the
 * end of a vector, and hand them over in a description. The blob builder lays those streams out
 * behind a fixed 64-byte header; the archive builder runs blob, pack and index for each script in
 * turn and passes the members to BIGWRITER_build. An empty vector is the failure result of the
 * blob, pack and archive steps.
 */
#include "tools/lib/scriptwriter.h"

#include <cstring>

#include "core/refpack.h"
#include "tools/lib/bigwriter.h"

namespace {
void put32le(std::vector<uint8_t> &out, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void put16le(std::vector<uint8_t> &out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void putFloat(std::vector<uint8_t> &out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    put32le(out, bits);
}
}  // namespace

void SCRIPTWRITER_put16(std::vector<uint8_t> &out, int32_t value) { put16le(out, static_cast<uint32_t>(value)); }
void SCRIPTWRITER_put32(std::vector<uint8_t> &out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    // The high word goes first although each word is little-endian: 0x00012345 is written as 01 00
    // 45 23.
    put16le(out, bits >> 16);
    put16le(out, bits & 0xFFFF);
}

void SCRIPTWRITER_align(std::vector<uint8_t> &out) {
    // Expects a stream made of 16-bit units, whose size is 0 or 2 past a multiple of 4, so one
    // zero word is enough: 6 bytes become 8.
    if (out.size() % 4) put16le(out, 0);
}

void SCRIPTWRITER_visual(std::vector<uint8_t> &out, const std::string &name, const std::vector<int32_t> &words) {
    SCRIPTWRITER_align(out);
    for (size_t i = 0; i < 16; ++i) out.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    put32le(out, static_cast<uint32_t>(words.size()));
    put32le(out, 0);
    for (int32_t w : words) put32le(out, static_cast<uint32_t>(w));
}

std::vector<uint8_t> SCRIPTWRITER_blob(const SCRIPTDESC &script) {
    // The name limit guards the copy into the 12-byte buffer below and leaves at least four zero
    // bytes after the name. The set-up part is tested with 4 added because its stored length
    // counts its own length and count words.
    if (script.name.size() > 8 || script.mainStream.size() > 0xFFFF || script.setup.size() + 4 > 0xFFFF ||
        script.variants.size() > 0xFFFF)
        return {};
    std::vector<uint8_t> out;
    put16le(out, script.kind);
    put16le(out, script.subKind);
    put32le(out, script.wordA);
    put32le(out, script.wordB);
    out.push_back(script.version);
    out.insert(out.end(), 3, 0);
    put32le(out, static_cast<uint32_t>(script.cameras.size()));
    put16le(out, script.length);
    put16le(out, 0);
    put16le(out, script.animations);
    put16le(out, static_cast<uint32_t>(script.variants.size()));
    put16le(out, static_cast<uint32_t>(script.mainStream.size()));
    put16le(out, 0);
    char name[12] = {};
    std::memcpy(name, script.name.data(), script.name.size());
    out.insert(out.end(), name, name + 12);
    out.insert(out.end(), 20, 0);  // run-time pointers
    for (uint32_t a = 0; a < script.animations; ++a) {
        put32le(out, 0xFFFFFFFFu);  // cleared on load
        put32le(out, a);
        out.insert(out.end(), 12, 0);
    }
    out.insert(out.end(), 4 * script.variants.size(), 0);
    out.insert(out.end(), script.mainStream.begin(), script.mainStream.end());
    put16le(out, static_cast<uint32_t>(script.setup.size() + 4));
    put16le(out, static_cast<uint16_t>(script.setupCount));
    out.insert(out.end(), script.setup.begin(), script.setup.end());
    for (const std::vector<uint8_t> &stream : script.variants) {
        if (stream.size() + 2 > 0xFFFF) return {};
        put16le(out, static_cast<uint32_t>(stream.size() + 2));
        out.insert(out.end(), stream.begin(), stream.end());
    }
    for (const SCRIPTCAMDESC &camera : script.cameras) {
        put32le(out, camera.pieces);
        put32le(out, 0);
        putFloat(out, camera.duration);
        put32le(out, static_cast<uint32_t>(camera.runnerWord));
        putFloat(out, camera.runnerValue);
        out.insert(out.end(), 28, 0);
    }
    for (const SCRIPTCAMDESC &camera : script.cameras) {
        // A camera of n pieces gets n + 1 index words, 0 to n, then n pieces of 148 bytes. With
        // zero pieces one word is written and the division below is not reached.
        for (uint32_t w = 0; w <= camera.pieces; ++w) put32le(out, w);
        for (uint32_t p = 0; p < camera.pieces; ++p) {
            const float piece = camera.duration / static_cast<float>(camera.pieces);
            out.insert(out.end(), 48, 0);
            for (int32_t axis = 0; axis < 3; ++axis) {  // a straight line per axis
                putFloat(out, 0.0f);
                putFloat(out, 0.0f);
                putFloat(out, 100.0f * static_cast<float>(axis + 1));
                putFloat(out, 10.0f * static_cast<float>(p));
            }
            out.insert(out.end(), 12 + 32, 0);
            // Start and length of the piece: a duration of 60 over 3 pieces gives starts 0, 20 and
            // 40, each 20 long.
            putFloat(out, piece * static_cast<float>(p));
            putFloat(out, piece);
        }
    }
    return out;
}

std::vector<uint8_t> SCRIPTWRITER_pack(const std::vector<uint8_t> &blob) {
    const int32_t n = static_cast<int32_t>(blob.size());
    // The first call, without an output buffer, yields the size to allocate; the second does the
    // packing.
    std::vector<uint8_t> packed(static_cast<size_t>(REF_encode(blob.data(), n, nullptr)), 0);
    if (packed.empty() || REF_encode(blob.data(), n, packed.data()) <= 0) return {};
    return packed;
}

std::vector<uint8_t> SCRIPTWRITER_index(const std::string &name, uint8_t kind, uint8_t subKind) {
    std::vector<uint8_t> out(16, 0);
    std::memcpy(out.data() + 4, name.data(), name.size() < 8 ? name.size() : 8);
    out[13] = kind;
    out[14] = subKind;
    return out;
}

std::vector<uint8_t> SCRIPTWRITER_archive(const std::vector<SCRIPTMEMBER> &scripts) {
    std::vector<BIGMEMBER> members;
    for (const SCRIPTMEMBER &script : scripts) {
        const std::vector<uint8_t> blob = SCRIPTWRITER_blob(script.script);
        if (blob.empty()) return {};
        members.push_back(BIGMEMBER{script.name, SCRIPTWRITER_pack(blob)});
        // The index takes its kind and sub-kind from the member, while the blob's header holds the
        // pair from the description, so a caller sets both.
        members.push_back(BIGMEMBER{script.name + ".scb", SCRIPTWRITER_index(script.name, script.kind, script.subKind)});
    }
    std::vector<uint8_t> out;
    BIGWRITEROPTIONS options;
    if (!BIGWRITER_build(members, options, out)) return {};
    return out;
}
