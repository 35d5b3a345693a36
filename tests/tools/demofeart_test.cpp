// The demo's front-end art reaches the synthesizer with the colours it
// means: every palette, loaded the way the synthesizer loads an indexed
// texture's palette and read back entry by entry, gives the colour the
// shape library reads for that index, at no more than full strength (alpha
// 0x80, the synthesizer blending at alpha / 0x80), the opaque colours at
// full strength; the front-end art's 8-bit palettes are ramps, so their
// colours grow with the index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/refpack.h"
#include "core/shape.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/gsxfer.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demofiesta.h"

namespace {

struct SHAPEFILE {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The shape files in bytes: a shape file itself, the members of an archive,
// or what a packed block holds.
void collect(const std::string &name, const std::vector<uint8_t> &bytes, std::vector<SHAPEFILE> &out) {
    if (bytes.size() >= 4 && (std::memcmp(bytes.data(), "SHPS", 4) == 0 || std::memcmp(bytes.data(), "SHPE", 4) == 0)) {
        out.push_back({name, bytes});
        return;
    }
    if (bytes.size() >= 16 && BIG_typeofheader(bytes.data()) != 0) {
        for (int32_t i = 0; i < BIG_count(bytes.data()); ++i) {
            char member[BIG_NAMEMAX];
            BIG_name(bytes.data(), i, member);
            uint32_t offset = 0, size = 0;
            ASSERT_NE(BIG_locateentryz(bytes.data(), nullptr, i, &offset, &size), nullptr) << name;
            ASSERT_LE(size_t{offset} + size, bytes.size()) << name;
            collect(name + "|" + member, std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size),
                    out);
        }
        return;
    }
    const int32_t plain = REF_unpacksize(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_GT(plain, 0) << name << " is no shape file, archive or packed block";
    std::vector<uint8_t> unpacked(static_cast<size_t>(plain));
    ASSERT_EQ(REF_unpack(bytes.data(), static_cast<int32_t>(bytes.size()), unpacked.data(), plain), plain) << name;
    collect(name + " (unpacked)", unpacked, out);
}

std::vector<SHAPEFILE> frontEndArt() {
    std::vector<SHAPEFILE> files;
    for (const auto &set : {DEMOFEART_files(), DEMOFEART_flagFiles()}) {
        EXPECT_FALSE(set.empty());
        for (const DEMOFEARTFILE &f : set) collect(f.path, f.bytes, files);
    }
    collect("popups", DEMOFEART_popupFile(false), files);
    collect("popups packed", DEMOFEART_popupFile(true), files);
    collect("fiesta.big", DEMOFIESTA_big(), files);
    return files;
}

uint32_t stored(const SHAPE *clut, int32_t i) {
    uint32_t c;
    std::memcpy(&c, SHAPE_getpixeladr(clut, i, 0, 0), 4);
    return c;
}

// The palette's entries as the synthesizer reads them for an indexed
// texture of that depth: its stored bytes uploaded as the texture set-up
// does (a 16 x 16 or 8 x 2 rectangle of 32-bit pixels) and loaded by TEX0
// with the rectangle storage mode.
std::vector<uint32_t> synthesizerEntries(const SHAPE *clut, int32_t depth) {
    const uint32_t w = depth == 8 ? 16 : 8, h = depth == 8 ? 16 : 2, n = w * h;
    uint32_t words[256] = {};
    std::memcpy(words, SHAPE_pixels(clut), 4 * n);
    constexpr uint32_t CBP = 100;
    for (uint32_t k = 0; k < n; ++k) GSTEST_writepixel(GSMEM_PSMCT32, CBP, 1, k % w, k / w, words[k]);
    const uint64_t psm = depth == 8 ? GSMEM_PSMT8 : GSMEM_PSMT4;
    GSCLUT_load(psm << 20 | uint64_t{CBP} << 37 | uint64_t{GSMEM_PSMCT32} << 51 | 1ull << 61);
    std::vector<uint32_t> entries;
    for (uint32_t i = 0; i < n; ++i) entries.push_back(GSCLUT_entry(i, GSMEM_PSMCT32, 0));
    return entries;
}

TEST(DemoFrontEndArt, EveryPaletteReachesTheSynthesizerAsTheArtMeansIt) {
    TESTRAM_init();  // the packer's tables
    GS_reset();
    GSMEM_clear();
    int32_t eightBit = 0, fourBit = 0;
    for (const SHAPEFILE &f : frontEndArt()) {
        ASSERT_EQ(SHAPE_validate(f.bytes.data(), static_cast<int32_t>(f.bytes.size()), f.name.c_str()), 1) << f.name;
        for (int32_t s = 0; s < SHAPE_count(f.bytes.data()); ++s) {
            const SHAPE *image = SHAPE_pointer(f.bytes.data(), s);
            const SHAPE *clut = image ? SHAPE_clut(image) : nullptr;
            const int32_t depth = image ? SHAPE_depth(image) : 0;
            if (!clut || (depth != 8 && depth != 4)) continue;
            char name[8] = {};
            SHAPE_name(f.bytes.data(), s, name);
            SCOPED_TRACE(f.name + " " + name);
            ASSERT_GE(int32_t{clut->w} * clut->h, depth == 8 ? 256 : 16);
            (depth == 8 ? eightBit : fourBit)++;
            const std::vector<uint32_t> gs = synthesizerEntries(clut, depth);
            uint32_t strongest = 0;
            for (int32_t i = 0; i < static_cast<int32_t>(gs.size()); ++i) {
                ASSERT_EQ(gs[static_cast<size_t>(i)], stored(clut, i)) << "entry " << i;
                const uint32_t alpha = gs[static_cast<size_t>(i)] >> 24;
                ASSERT_LE(alpha, 0x80u) << "entry " << i;
                strongest = std::max(strongest, alpha);
            }
            EXPECT_EQ(strongest, 0x80u);
            if (depth != 8) continue;
            EXPECT_EQ(gs[0] >> 24, 0u) << "index 0 is clear";
            for (int32_t i = 1; i < 256; ++i) {
                const uint32_t was = gs[static_cast<size_t>(i - 1)], is = gs[static_cast<size_t>(i)];
                ASSERT_EQ(is >> 24, 0x80u) << "entry " << i;
                for (int32_t c = 0; c < 24; c += 8)
                    ASSERT_GE(is >> c & 0xFF, was >> c & 0xFF) << "entry " << i << " channel " << c / 8;
            }
        }
    }
    EXPECT_GT(eightBit, 0);
    EXPECT_GT(fourBit, 0) << "the celebration's pages";
    EXPECT_EQ(GS_error(), 0) << GS_message();
}

}  // namespace
