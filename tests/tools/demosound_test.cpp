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

#include "cmn/src/audio/audsfx.h"
#include "core/big.h"
#include "sound/cmn/sndbank.h"
#include "tools/lib/demodb.h"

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

const uint8_t *member(const std::vector<uint8_t> &a, const std::string &name, uint32_t *size) {
    uint32_t offset = 0;
    if (a.size() < 16 || !BIG_locateentry(a.data(), name.c_str(), 0, &offset, size)) return nullptr;
    return uint64_t{offset} + *size <= a.size() ? a.data() + offset : nullptr;
}

// The localised archive named by the demo match's two sides replaces every
// sound archive at once, so it must hold all that the effects, crowd and
// chants take from the archives it replaces: the whole temporary archive,
// the effect bank, both sides' player calls, the crowd data, the chant
// offset lists and the tuning files, each equal to its stand-alone copy.
TEST(DemoSound, LocalisedArchiveOfTheDemoPairIsComplete) {
    const DBWDATABASE db = DEMODB_database();
    static const char *const codes[] = {"eng", "fre", "ger", "ita", "spa", "bra", "jap", "kor", "gen"};
    std::string side[2];
    for (const DBWTEAM &t : db.teams) {
        if (t.id == 1318) side[0] = codes[AUDSFX_languageOfNationality(t.nation)];
        if (t.id == 1335) side[1] = codes[AUDSFX_languageOfNationality(t.nation)];
    }
    ASSERT_FALSE(side[0].empty() || side[1].empty());

    char tmpl[] = "/tmp/demolocalXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    ASSERT_EQ(std::system((std::string(QURO_MKDEMODATA) + " " + dir + " >/dev/null").c_str()), 0);
    const std::string audio = dir + "/qurodemo/data/audio", misc = audio + "/sndmisc";
    const std::vector<uint8_t> local = readAll(audio + "/" + side[0] + side[1] + ".big");
    const std::vector<uint8_t> temporary = readAll(misc + "/audtmp.big"), resident = readAll(misc + "/audres.big"),
                               first = readAll(misc + "/audsfx00.big"), second = readAll(misc + "/audsfx01.big"),
                               chants = readAll(misc + "/CT.viv");
    struct ALONE {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<ALONE> lists;
    for (const char *name : {"CHNTGNRC.off", "ANTHEM.off", "AudCmtry.ini", "AudPitch.ini"})
        lists.push_back({name, readAll(misc + "/" + name)});
    std::system(("rm -rf " + dir).c_str());
    ASSERT_GT(local.size(), 16u) << side[0] << side[1];

    // Where each member the match asks for lives without the localised one.
    std::vector<std::pair<std::string, const std::vector<uint8_t> *>> wanted = {
        {"game00.bnk", &first}, {"crowd.crd", &resident}, {"CT_1318.off", &chants}};
    for (int32_t i = 0; i < BIG_count(temporary.data()); i++) {
        uint32_t offset = 0, size = 0;
        const char *name = BIG_locateentry(temporary.data(), nullptr, i, &offset, &size);
        ASSERT_NE(name, nullptr);
        wanted.push_back({name, &temporary});
    }
    for (const std::string &code : side) {
        wanted.push_back({"plrs" + code + "00.bnk", &first});
        wanted.push_back({"plrs" + code + "01.bnk", &second});
    }
    for (const auto &[name, from] : wanted) {
        uint32_t size = 0, aloneSize = 0;
        const uint8_t *in = member(local, name, &size), *alone = member(*from, name, &aloneSize);
        ASSERT_NE(in, nullptr) << name;
        ASSERT_NE(alone, nullptr) << name;
        EXPECT_EQ(std::vector<uint8_t>(in, in + size), std::vector<uint8_t>(alone, alone + aloneSize)) << name;
        if (name.find(".bnk") == std::string::npos) continue;
        EXPECT_EQ((in - local.data()) % 64, 0) << name;
        SNDBANKINFO info;
        EXPECT_EQ(SNDBANKI_check(in, size, &info), 0) << name;
    }
    for (const ALONE &l : lists) {
        uint32_t size = 0;
        const uint8_t *in = member(local, l.name, &size);
        ASSERT_NE(in, nullptr) << l.name;
        EXPECT_FALSE(l.data.empty()) << l.name;
        EXPECT_EQ(std::vector<uint8_t>(in, in + size), l.data) << l.name;
    }
}

}  // namespace
