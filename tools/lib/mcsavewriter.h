// Writer of the front end's memory-card save file (433,876 bytes), for test
// fixtures: a file with chosen sections, descriptors and slot summaries, and
// damaged variants (any byte can be changed after the header check is
// written).  Every offset is written out here as a number.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class McSaveWriter {
public:
    enum { FILEBYTES = 433876, HEADERBYTES = 1868, CHECKAT = 1864, SECTIONS = 8, SLOTS = 5 };
    enum Store { AUTO, PLAIN, PACKED };

    // A header never written: all zero but for the id, the magic and the version.
    McSaveWriter();
    // The CRC-16 of the file: reflected 0xA001, bit by bit, from 0xFBEA.
    static uint32_t crc16(const uint8_t *data, size_t bytes);
    static int32_t areaOffset(int32_t section);
    static int32_t areaBytes(int32_t section);

    void setId(const uint8_t id[8]);
    void setMagic(uint32_t magicWord, uint32_t version);
    // Stores the bytes at the section's area (refpack-compressed with AUTO
    // only when strictly smaller), sets its descriptor and, for sections 0-2,
    // its present word.
    void setSection(int32_t section, const std::vector<uint8_t> &plain, Store store = AUTO);
    // A descriptor as given (for damaged fixtures).
    void setDescriptor(int32_t section, uint32_t crc, uint32_t size, uint32_t flag);
    void setPresent(int32_t section, uint32_t value);
    // Bytes put in a section's area without touching its descriptor.
    void putArea(int32_t section, const std::vector<uint8_t> &stored);
    void setSummary(int32_t slot, uint32_t used, uint32_t home, uint32_t away, uint32_t mode,
                    const std::vector<uint16_t> &name, uint32_t week, uint32_t season, uint32_t users,
                    const std::vector<uint16_t> &date);
    // The file with the header check recomputed.
    const std::vector<uint8_t> &finish();
    std::vector<uint8_t> &bytes() { return file; }

private:
    std::vector<uint8_t> file;
};

uint32_t MCSAVE_read32(const std::vector<uint8_t> &file, size_t at);
void MCSAVE_write32(std::vector<uint8_t> &file, size_t at, uint32_t value);
