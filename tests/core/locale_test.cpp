#include "core/locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a ".loc" image by hand: blocks of ASCII strings, and an id index
// of {id, string number} entries (already sorted) when given.
struct Image {
    std::vector<uint8_t> b;
    void put16(size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void put32(size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    }
    size_t grow(size_t n) {
        size_t at = b.size();
        b.resize(at + n, 0xEE);  // unread bytes hold junk
        return at;
    }
};

std::vector<uint8_t> build(const std::vector<std::vector<std::string>> &blocks,
                           const std::vector<std::pair<uint16_t, uint16_t>> *index = nullptr) {
    Image img;
    img.grow(16 + 4 * blocks.size());
    img.b[8] = index ? 0x81 : 0x80;  // only bit 0 counts
    img.put16(12, static_cast<uint32_t>(blocks.size()));
    img.put16(14, 0);
    for (size_t k = 0; k < blocks.size(); k++) {
        size_t block = img.grow(16 + 4 * blocks[k].size());
        img.put32(16 + 4 * k, static_cast<uint32_t>(block));
        img.put32(block + 12, static_cast<uint32_t>(blocks[k].size()));
        for (size_t s = 0; s < blocks[k].size(); s++) {
            size_t at = img.grow(2 * (blocks[k][s].size() + 1));
            img.put32(block + 16 + 4 * s, static_cast<uint32_t>(at - block));
            for (size_t c = 0; c <= blocks[k][s].size(); c++)
                img.put16(at + 2 * c, c < blocks[k][s].size() ? static_cast<uint8_t>(blocks[k][s][c]) : 0);
        }
    }
    if (index) {
        size_t at = img.grow(16 + 4 * index->size());
        img.put32(4, static_cast<uint32_t>(at));
        img.put32(at + 8, static_cast<uint32_t>(index->size()));
        for (size_t i = 0; i < index->size(); i++) {
            img.put16(at + 16 + 4 * i, (*index)[i].first);
            img.put16(at + 18 + 4 * i, (*index)[i].second);
        }
    }
    return img.b;
}

std::string text(const uint16_t *s) {
    if (!s) return "<null>";
    std::string out;
    for (; *s; s++) out += static_cast<char>(*s);
    return out;
}

const std::vector<std::vector<std::string>> kTwoLanguages = {{"yes", "no", "goal"}, {"oui", "non"}};

TEST(Locale, WithoutIndexTheIdIsTheStringNumber) {
    std::vector<uint8_t> img = build(kTwoLanguages);
    void *file = LOCALE_create(img.data());
    EXPECT_EQ(file, img.data());
    EXPECT_EQ(text(LOCALE_getstr(file, 0)), "yes");
    EXPECT_EQ(text(LOCALE_getstr(file, 2)), "goal");
    EXPECT_EQ(LOCALE_getstr(file, 3), nullptr);   // the string count
    EXPECT_EQ(LOCALE_getstr(file, -1), nullptr);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_INDEXED), 0);
}

TEST(Locale, IndexIsSearchedById) {
    const std::vector<std::pair<uint16_t, uint16_t>> index = {{5, 2}, {100, 0}, {0xFFFE, 1}, {0xFFFF, 7}};
    std::vector<uint8_t> img = build(kTwoLanguages, &index);
    void *file = img.data();
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_INDEXED), 1);
    EXPECT_EQ(text(LOCALE_getstr(file, 5)), "goal");
    EXPECT_EQ(text(LOCALE_getstr(file, 100)), "yes");
    EXPECT_EQ(text(LOCALE_getstr(file, 0xFFFE)), "no");
    EXPECT_EQ(LOCALE_getstr(file, 0), nullptr);      // below every id
    EXPECT_EQ(LOCALE_getstr(file, 50), nullptr);     // between ids
    EXPECT_EQ(LOCALE_getstr(file, 0xFFFF), nullptr); // number 7 is not below the count
}

TEST(Locale, CurrentBlockSelectsTheLanguage) {
    std::vector<uint8_t> img = build(kTwoLanguages);
    void *file = img.data();
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_CURRENTBLOCK), 0);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_BLOCKCOUNT), 2);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_STRINGCOUNT), 3);
    EXPECT_EQ(LOCALE_getstate(file, 9), 0);

    LOCALE_setstate(file, LOCALE_CURRENTBLOCK, 1);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_CURRENTBLOCK), 1);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_STRINGCOUNT), 2);
    EXPECT_EQ(text(LOCALE_getstr(file, 1)), "non");
    EXPECT_EQ(LOCALE_getstr(file, 2), nullptr);  // block 1 holds two strings

    LOCALE_setstate(file, LOCALE_BLOCKCOUNT, 7);  // changes nothing
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_BLOCKCOUNT), 2);

    // A block past the count is stored but never read through.
    LOCALE_setstate(file, LOCALE_CURRENTBLOCK, 2);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_CURRENTBLOCK), 2);
    EXPECT_EQ(LOCALE_getstr(file, 0), nullptr);
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_STRINGCOUNT), 0);
    LOCALE_setstate(file, LOCALE_CURRENTBLOCK, 0);
    EXPECT_EQ(text(LOCALE_getstr(file, 0)), "yes");
}

// Numbers are read byte by byte, so the image may start at any address.
TEST(Locale, UnalignedImage) {
    const std::vector<std::pair<uint16_t, uint16_t>> index = {{10, 1}, {20, 0}};
    std::vector<uint8_t> img = build(kTwoLanguages, &index);
    std::vector<uint8_t> shifted(img.size() + 1);
    std::memcpy(shifted.data() + 1, img.data(), img.size());
    void *file = shifted.data() + 1;
    EXPECT_EQ(LOCALE_getstate(file, LOCALE_BLOCKCOUNT), 2);
    const uint16_t *s = LOCALE_getstr(file, 10);
    const uint16_t *expected = LOCALE_getstr(img.data(), 10);
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(s) - static_cast<uint8_t *>(file),
              reinterpret_cast<const uint8_t *>(expected) - img.data());
}

TEST(LocaleValidate, AcceptsWholeImagesOnly) {
    const std::vector<std::pair<uint16_t, uint16_t>> index = {{10, 1}, {20, 0}};
    std::vector<uint8_t> good = build(kTwoLanguages, &index);
    int32_t size = static_cast<int32_t>(good.size());
    EXPECT_EQ(LOCALE_validate(good.data(), size), 1);
    EXPECT_EQ(LOCALE_validate(good.data(), size - 1), 0);  // the index's last entry is cut
    EXPECT_EQ(LOCALE_validate(good.data(), 15), 0);
    EXPECT_EQ(LOCALE_validate(nullptr, 100), 0);

    auto broken = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> b = good;
        for (int i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return LOCALE_validate(b.data(), size);
    };
    uint32_t block0 = good[16] | good[17] << 8;
    EXPECT_EQ(broken(16, 0x7FFFFFF0), 0);           // block offset past the end
    EXPECT_EQ(broken(block0 + 12, 0x40000000), 0);  // string count too big
    EXPECT_EQ(broken(block0 + 16, 0xFFFFFFFF), 0);  // string offset wraps
    EXPECT_EQ(broken(block0 + 16, 1), 0);           // odd string offset
    uint32_t indexAt = good[4] | good[5] << 8;
    EXPECT_EQ(broken(indexAt + 8, 0x10000000), 0);  // index count too big
    EXPECT_EQ(broken(4, static_cast<uint32_t>(size)), 0);
    // The header zeroed: no block and no index, in front of the strings.
    std::vector<uint8_t> zeroed = good;
    std::fill(zeroed.begin(), zeroed.begin() + 16, uint8_t{0});
    EXPECT_EQ(LOCALE_validate(zeroed.data(), size), 0);
    std::vector<uint8_t> empty(32, 0);  // an empty table padded with zeros
    EXPECT_EQ(LOCALE_validate(empty.data(), 32), 1);

    // A last string without its terminator.
    std::vector<uint8_t> b = build({{"a", "bc"}});
    EXPECT_EQ(LOCALE_validate(b.data(), static_cast<int32_t>(b.size())), 1);
    EXPECT_EQ(LOCALE_validate(b.data(), static_cast<int32_t>(b.size()) - 2), 0);
}

// LOCALE_setstate rewrites bytes 14-15; a block or an index laid over them
// would change its count after validation.
TEST(LocaleValidate, NothingMayLieInTheHeader) {
    // Two blocks, both at offset 0: block 0's count is bytes 12-15.
    const uint8_t overlapping[24] = {0x20, 0xff, 0x0f, 0x00, 0x80, 0, 0, 0, 0x00, 0x01, 0, 0,
                                     0x02, 0,    0,    0,    0,    0, 0, 0, 0,    0,    0, 0};
    std::vector<uint8_t> img(overlapping, overlapping + sizeof overlapping);
    EXPECT_EQ(LOCALE_validate(img.data(), 24), 0) << "block 1 would then hold 65,538 strings";

    // An index at offset 4 takes bytes 12-15 as its entry count.
    const std::vector<std::pair<uint16_t, uint16_t>> index = {{10, 1}, {20, 0}};
    std::vector<uint8_t> b = build(kTwoLanguages, &index);
    b[4] = 4;
    b[5] = b[6] = b[7] = 0;
    EXPECT_EQ(LOCALE_validate(b.data(), static_cast<int32_t>(b.size())), 0);
}

}  // namespace
