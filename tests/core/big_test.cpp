#include "core/big.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void be(Bytes &b, uint64_t v, int w) {
    for (int i = w - 1; i >= 0; i--) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Entry {
    uint64_t offset;
    uint32_t size;
    std::string name;
};

// A directory written byte by byte: form 1 compact, 2 "BIGF", 3 "BIG" + d.
Bytes header(int form, int d, bool trailer, const std::vector<Entry> &entries) {
    int ow = form == 1 ? 3 : form == 2 ? 4 : d;
    int sw = form == 1 ? 3 : form == 2 ? 4 : (d < 4 ? d : 4);
    Bytes body;
    for (const Entry &e : entries) {
        be(body, e.offset, ow);
        be(body, e.size, sw);
        body.insert(body.end(), e.name.begin(), e.name.end());
        body.push_back(0);
    }
    if (trailer) {
        const char t[] = "V123";
        body.insert(body.end(), t, t + 4);
        be(body, 0xDEADBEEF, 4);
    }
    Bytes h;
    if (form == 1) {
        h = {0xC0, 0xFB};
        be(h, 6 + body.size() - 4, 2);
        be(h, entries.size(), 2);
    } else {
        h = {'B', 'I', 'G', static_cast<uint8_t>(form == 2 ? 'F' : '0' + d)};
        be(h, 0, 4);
        be(h, entries.size(), 4);
        be(h, 16 + body.size(), 4);
    }
    h.insert(h.end(), body.begin(), body.end());
    return h;
}

struct Form {
    const char *label;
    int form, d;
    bool trailer;
};

class BigForms : public testing::TestWithParam<Form> {};

TEST_P(BigForms, HeaderAndQueries) {
    Form f = GetParam();
    // With d = 6 the two leading offset bytes are dropped: only the last 4 count.
    uint64_t high = f.form == 3 && f.d == 6 ? 0xAABB00000000ull : 0;
    Bytes h = header(f.form, f.d, f.trailer,
                     {{high | 0x100, 10, "Alpha.DAT"}, {0x10A, 0x20, "beta.ssh"}, {0x12A, 7, "gamma"}});
    EXPECT_EQ(BIG_typeofheader(h.data()), f.form);
    EXPECT_EQ(BIG_sizeofheader(h.data()), static_cast<int32_t>(h.size()));
    EXPECT_EQ(BIG_count(h.data()), 3);

    int32_t version = -1;
    uint32_t value = 0;
    EXPECT_EQ(BIG_debuginfo(h.data(), &version, &value), f.trailer ? 8 : 0);
    EXPECT_EQ(version, f.trailer ? 123 : -1);
    EXPECT_EQ(value, f.trailer ? 0xDEADBEEFu : 0u);
    EXPECT_EQ(BIG_version(h.data()), f.trailer ? 123 : 0);

    uint32_t off = 1, size = 1;
    const char *name = BIG_locateentryz(h.data(), "alpha.dat", 0, &off, &size);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Alpha.DAT");
    EXPECT_EQ(off, 0x100u);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(BIG_locateoffset(h.data(), "GAMMA"), 0x12Au);

    struct Miss {
        const char *name;
        int32_t index;
    } misses[] = {{"alpha", 0}, {"alpha.dat2", 0}, {"", 0}, {nullptr, 3}, {nullptr, -1}};
    for (const Miss &m : misses) {
        off = size = 1;
        EXPECT_EQ(BIG_locateentryz(h.data(), m.name, m.index, &off, &size), nullptr) << (m.name ? m.name : "index");
        EXPECT_EQ(off, 0u);
        EXPECT_EQ(size, 0u);
    }

    name = BIG_locateentryz(h.data(), nullptr, 1, &off, &size);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "beta.ssh");
    EXPECT_EQ(size, 0x20u);
    // Only the entries: the trailer is never taken for a fourth one.
    char out[BIG_NAMEMAX];
    EXPECT_EQ(BIG_name(h.data(), 2, out), out);
    EXPECT_STREQ(out, "gamma");
    EXPECT_EQ(BIG_name(h.data(), 3, out), nullptr);
    EXPECT_STREQ(out, "");

    // The whole image holds every member: sound; one byte short, the last
    // member lies outside it.
    Bytes image = h;
    ASSERT_LE(image.size(), 0x100u);
    image.resize(0x131, 0x55);
    char fault[96] = "";
    EXPECT_EQ(BIG_checkimage(image.data(), 0x131, fault, sizeof fault), 1) << fault;
    EXPECT_EQ(BIG_checkimage(image.data(), 0x130, fault, sizeof fault), 0);
    EXPECT_STREQ(fault, "member 2 (\"gamma\") lies outside it");
}

INSTANTIATE_TEST_SUITE_P(Forms, BigForms,
                         testing::Values(Form{"compact", 1, 0, false}, Form{"compactTrailer", 1, 0, true},
                                         Form{"bigf", 2, 0, false}, Form{"bigfTrailer", 2, 0, true},
                                         Form{"big3", 3, 3, false}, Form{"big4", 3, 4, true},
                                         Form{"big6", 3, 6, false}, Form{"big6Trailer", 3, 6, true}),
                         [](const testing::TestParamInfo<Form> &i) { return std::string(i.param.label); });

TEST(Big, HeaderSizesAndForms) {
    uint8_t compact[32] = {0xC0, 0xFB, 0x00, 0x1C};
    EXPECT_EQ(BIG_sizeofheader(compact), 32);
    uint8_t none[16] = {'B', 'I', 'X', 'F', 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 16};
    EXPECT_EQ(BIG_typeofheader(none), 0);
    EXPECT_EQ(BIG_sizeofheader(none), 0);
    EXPECT_EQ(BIG_count(none), 0);
    EXPECT_EQ(BIG_locateentryz(none, nullptr, 0, nullptr, nullptr), nullptr);
}

// Directories whose header size does not cover what the count claims: the walk
// ends at the header end and never reads a name across it.
TEST(Big, DamagedDirectoriesStayInsideTheHeader) {
    Bytes h = header(2, 0, false, {{0x100, 1, "first"}, {0x200, 2, "second"}});
    // Count far above the real entries.
    Bytes many = h;
    many[8] = 0x7F;
    EXPECT_EQ(BIG_locateentryz(many.data(), nullptr, 2, nullptr, nullptr), nullptr);
    EXPECT_NE(BIG_locateentryz(many.data(), "second", 0, nullptr, nullptr), nullptr);

    // Header size cutting the second name: only the first entry is left.  The
    // bytes behind the cut are poisoned with a name that must not be reached.
    Bytes cut = h;
    cut.resize(cut.size() - 3);
    cut[15] = static_cast<uint8_t>(cut.size());
    cut.insert(cut.end(), {'x', 0});
    EXPECT_NE(BIG_locateentryz(cut.data(), "first", 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(BIG_locateentryz(cut.data(), "second", 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(BIG_locateentryz(cut.data(), "secx", 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(BIG_locateentryz(cut.data(), nullptr, 1, nullptr, nullptr), nullptr);

    // Header size below the entry start: empty, and no trailer is looked for
    // in front of the header.
    Bytes tiny = h;
    tiny[15] = 10;
    EXPECT_EQ(BIG_locateentryz(tiny.data(), nullptr, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(BIG_debuginfo(tiny.data(), nullptr, nullptr), 0);

    // A compact header whose fields would run past its end.
    Bytes c = {0xC0, 0xFB, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x10};
    EXPECT_EQ(BIG_locateentryz(c.data(), nullptr, 0, nullptr, nullptr), nullptr);
}

// A damaged image is told by its first fault; the walk never leaves the
// image, whatever its fields claim.
TEST(Big, CheckImageNamesTheFirstFault) {
    Bytes sound = header(2, 0, false, {{0x40, 4, "a.ini"}, {0x44, 8, "b.ini"}});
    ASSERT_LE(sound.size(), 0x40u);
    sound.resize(0x4C, 0x20);
    struct Case {
        const char *label;
        size_t at;  // byte changed (or the size cut to it when value < 0)
        int value;
        const char *fault;
    } cases[] = {
        {"sound", 0, 'B', ""},
        {"cut", 0x4B, -1, "member 1 (\"b.ini\") lies outside it"},
        {"shorter than a header", 15, -1, "it is not an archive"},
        {"no form", 0, 0, "it is not an archive"},
        {"directory past the end", 14, 0x10, "its directory of 4140 bytes runs past its end"},
        {"count above the entries", 11, 3, "its directory holds 2 of its 3 members"},
        {"name not text", 24, 0xE9, "member 0's name is not text"},
        {"empty name", 24, 0, "member 0's name is not text"},
        {"size too large", 35, 0x09, "member 1 (\"b.ini\") lies outside it"},
        {"offset too large", 16, 0xFF, "member 0 (\"a.ini\") lies outside it"},
    };
    for (const Case &c : cases) {
        Bytes b = sound;
        if (c.value < 0) b.resize(c.at);
        else b[c.at] = static_cast<uint8_t>(c.value);
        char fault[96] = "";
        EXPECT_EQ(BIG_checkimage(b.data(), static_cast<int32_t>(b.size()), fault, sizeof fault), *c.fault ? 0 : 1)
            << c.label;
        EXPECT_STREQ(fault, c.fault) << c.label;
    }
    // No room for the phrase is allowed.
    EXPECT_EQ(BIG_checkimage(sound.data(), 0x20, nullptr, 0), 0);
}

TEST(Big, ImageFunctions) {
    Bytes img = header(2, 0, false, {{0, 4, "zero"}, {0, 3, "one"}, {0, 2, "two"}});
    uint32_t hsize = static_cast<uint32_t>(img.size());
    // Re-point "one" and "two" behind the directory; "zero" stays at offset 0.
    Bytes h = header(2, 0, false, {{0, 4, "zero"}, {hsize, 3, "one"}, {hsize + 3, 2, "two"}});
    h.insert(h.end(), {'a', 'b', 'c', 'd', 'e'});
    EXPECT_EQ(BIG_locate(h.data(), "zero"), nullptr);
    EXPECT_EQ(BIG_locate(h.data(), "ONE"), h.data() + hsize);
    EXPECT_EQ(BIG_pointer(h.data(), 0), h.data());
    EXPECT_EQ(BIG_pointer(h.data(), 2), h.data() + hsize + 3);
    EXPECT_EQ(BIG_pointer(h.data(), 3), nullptr);

    char names[] = "two,missing,one";
    void *out[3] = {};
    EXPECT_EQ(BIG_locatemany(h.data(), names, out), h.data() + hsize);
    EXPECT_STREQ(names, "two,missing,one");
    EXPECT_EQ(out[0], h.data() + hsize + 3);
    EXPECT_EQ(out[1], nullptr);
    EXPECT_EQ(out[2], h.data() + hsize);
    char none[] = "missing";
    EXPECT_EQ(BIG_locatemany(h.data(), none, out), nullptr);
}

TEST(Big, NameCopiesAtMost255Characters) {
    std::string longname(300, 'n');
    Bytes h = header(2, 0, false, {{0x1000, 1, longname}});
    char out[BIG_NAMEMAX + 8];
    std::memset(out, 'X', sizeof out);
    ASSERT_EQ(BIG_name(h.data(), 0, out), out);
    EXPECT_EQ(std::strlen(out), 255u);
    EXPECT_EQ(out[BIG_NAMEMAX], 'X');
}

TEST(Big, Stricmp) {
    struct {
        const char *a, *b;
        int sign;
    } cases[] = {
        {"ABC", "abc", 0},       {"abc", "abd", -1},     {"ab", "abc", -1},  {"abc", "ab", 1},
        {"[", "{", -1},          {"\x80", "a", -1},      {"Z", "z", 0},      {"", "", 0},
        {"a\xC0", "A\xE0", -1},
    };
    for (const auto &c : cases) {
        int r = BIG_stricmp(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(BIG_stricmp("abc", "ABD"), 'c' - 'd');
}

}  // namespace
