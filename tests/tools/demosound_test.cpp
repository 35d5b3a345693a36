// A fresh demo data set's sound archives: every bank member starts on the
// driver's 64-byte unit and passes the library's bank check where it lies;
// each language has both player-call banks with the 33 patches the effect
// player asks for; the highlight themes are streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/big.h"
#include "sound/cmn/sndbank.h"

namespace {

std::vector<uint8_t> readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DemoSound, BanksAlignedCheckedAndCallsForEveryLanguage) {
    char tmpl[] = "/tmp/demosoundXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    ASSERT_EQ(std::system((std::string(QURO_MKDEMODATA) + " " + dir + " >/dev/null").c_str()), 0);
    const std::string audio = dir + "/qurodemo/data/audio";
    std::vector<std::vector<uint8_t>> archives;
    for (const char *name : {"audres", "audtmp", "audsfx00", "audsfx01"})
        archives.push_back(readAll(audio + "/sndmisc/" + name + ".big"));
    std::vector<uint8_t> themes[2] = {readAll(audio + "/music/H01.str"), readAll(audio + "/music/H02.str")};
    std::system(("rm -rf " + dir).c_str());

    int32_t banks = 0;
    for (const std::vector<uint8_t> &a : archives) {
        ASSERT_GT(a.size(), 16u);
        const int32_t count = BIG_count(a.data());
        for (int32_t i = 0; i < count; i++) {
            uint32_t offset = 0, size = 0;
            const char *name = BIG_locateentry(a.data(), nullptr, i, &offset, &size);
            ASSERT_NE(name, nullptr);
            if (!std::strstr(name, ".bnk")) continue;
            ASSERT_LE(uint64_t{offset} + size, a.size()) << name;
            EXPECT_EQ(offset % 64, 0u) << name;
            SNDBANKINFO info;
            EXPECT_EQ(SNDBANKI_check(a.data() + offset, size, &info), 0) << name;
            banks++;
        }
    }
    EXPECT_GE(banks, 4);
    static const char *const codes[] = {"eng", "fre", "ger", "ita", "spa", "bra", "jap", "kor", "gen"};
    for (const char *code : codes) {
        for (int32_t n = 0; n < 2; n++) {
            const std::string name = std::string("plrs") + code + (n ? "01.bnk" : "00.bnk");
            const std::vector<uint8_t> &a = archives[2 + static_cast<size_t>(n)];
            uint32_t offset = 0, size = 0;
            ASSERT_NE(BIG_locateentry(a.data(), name.c_str(), 0, &offset, &size), nullptr) << name;
            const uint8_t *b = a.data() + offset;
            EXPECT_EQ(b[6] | b[7] << 8, 33) << name;
            for (int32_t id = 0; id < 33; id++) EXPECT_NE(SNDBANKI_getppatch(b, id), nullptr) << name << " " << id;
        }
    }
    for (const std::vector<uint8_t> &t : themes) {
        ASSERT_GE(t.size(), 8u);
        EXPECT_EQ(std::memcmp(t.data(), "SCHl", 4), 0);
    }
}

}  // namespace
