/*
 * Assembles a save file in one zero-filled buffer of fixed size, which the setters patch at fixed
 * offsets. setSection stores a section plain or packed and records the checksum and size of what
 * it stored in the section's descriptor. finish comes last, since it checksums the front of the
 * file and a later change there would leave that value stale.
 */
#include "tools/lib/mcsavewriter.h"

#include <cstring>

#include "core/refpack.h"

uint32_t MCSAVE_read32(const std::vector<uint8_t> &f, size_t at) {
    return f[at] | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}

void MCSAVE_write32(std::vector<uint8_t> &f, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

McSaveWriter::McSaveWriter() : file(FILEBYTES, 0) {
    static const uint8_t id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    setId(id);
    setMagic(0x565A4442u, 0x00010000u);  // "BDZV" as a little-endian word
}

// Works bit by bit, low bit first, from a starting value of 0xFBEA, which is also the result for
// no bytes; the value stays within 16 bits.
uint32_t McSaveWriter::crc16(const uint8_t *data, size_t bytes) {
    uint32_t crc = 0xFBEA;
    for (size_t i = 0; i < bytes; i++) {
        crc ^= data[i];
        for (int b = 0; b < 8; b++) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

// The areas follow one another without gaps: 1868 + 964 = 2832, and section 4 starts at 42636 +
// 78248 = 120884.
int32_t McSaveWriter::areaOffset(int32_t s) {
    static const int32_t at[] = {1868, 2832, 42516};
    return s < 3 ? at[s] : 42636 + 78248 * (s - 3);
}

int32_t McSaveWriter::areaBytes(int32_t s) {
    static const int32_t n[] = {964, 39684, 120};
    return s < 3 ? n[s] : 78248;
}

void McSaveWriter::setId(const uint8_t id[8]) { std::memcpy(file.data(), id, 8); }

void McSaveWriter::setMagic(uint32_t magicWord, uint32_t version) {
    MCSAVE_write32(file, 8, magicWord);
    MCSAVE_write32(file, 12, version);
}

void McSaveWriter::setDescriptor(int32_t s, uint32_t crc, uint32_t size, uint32_t flag) {
    MCSAVE_write32(file, 28 + 12 * s, crc);
    MCSAVE_write32(file, 32 + 12 * s, size);
    MCSAVE_write32(file, 36 + 12 * s, flag);
}

void McSaveWriter::setPresent(int32_t s, uint32_t value) { MCSAVE_write32(file, 16 + 4 * s, value); }

void McSaveWriter::putArea(int32_t s, const std::vector<uint8_t> &stored) {
    std::memcpy(file.data() + areaOffset(s), stored.data(), stored.size());
}

void McSaveWriter::setSection(int32_t s, const std::vector<uint8_t> &plain, Store store) {
    // Leaves room for data that grows when encoded: 800 plain bytes get 964.
    std::vector<uint8_t> packed(plain.size() + plain.size() / 8 + 64);
    int32_t n = REF_encode(plain.data(), static_cast<int32_t>(plain.size()), packed.data());
    packed.resize(static_cast<size_t>(n));
    // AUTO packs only when that saves at least one byte; at equal size the plain bytes are stored.
    bool pack = store == PACKED || (store == AUTO && packed.size() < plain.size());
    const std::vector<uint8_t> &stored = pack ? packed : plain;
    putArea(s, stored);
    setDescriptor(s, crc16(stored.data(), stored.size()), static_cast<uint32_t>(stored.size()), pack ? 1 : 0);
    // Present words exist for sections 0 to 2, at 16, 20 and 24; one for section 3 would fall on
    // 28, where the first descriptor starts.
    if (s < 3) setPresent(s, 1);
}

void McSaveWriter::setSummary(int32_t slot, uint32_t used, uint32_t home, uint32_t away, uint32_t mode,
                              const std::vector<uint16_t> &name, uint32_t week, uint32_t season, uint32_t users,
                              const std::vector<uint16_t> &date) {
    size_t at = 124 + 348 * static_cast<size_t>(slot);
    // Clearing the record first removes the rest of a longer name or date set earlier.
    std::memset(file.data() + at, 0, 348);
    MCSAVE_write32(file, at, static_cast<uint32_t>(slot));
    MCSAVE_write32(file, at + 4, used);
    MCSAVE_write32(file, at + 156, home);
    MCSAVE_write32(file, at + 160, away);
    MCSAVE_write32(file, at + 164, mode);
    // The name's 34 characters of two bytes fill 168 to 235, right up to the week at 236; a longer
    // name is cut.
    for (size_t i = 0; i < name.size() && i < 34; i++) {
        file[at + 168 + 2 * i] = static_cast<uint8_t>(name[i]);
        file[at + 169 + 2 * i] = static_cast<uint8_t>(name[i] >> 8);
    }
    MCSAVE_write32(file, at + 236, week);
    MCSAVE_write32(file, at + 240, season);
    MCSAVE_write32(file, at + 244, users);
    // Here 17 characters from 314 end at 348, the length of the record.
    for (size_t i = 0; i < date.size() && i < 17; i++) {
        file[at + 314 + 2 * i] = static_cast<uint8_t>(date[i]);
        file[at + 315 + 2 * i] = static_cast<uint8_t>(date[i] >> 8);
    }
}

const std::vector<uint8_t> &McSaveWriter::finish() {
    // The check word lies just past the bytes it covers, so finish can be called again after more
    // changes.
    MCSAVE_write32(file, CHECKAT, crc16(file.data(), CHECKAT));
    return file;
}
