// A fresh demo data set's sound archives: every bank member starts on the
// driver's 64-byte unit and passes the library's bank check where it lies;
// each language has both player-call banks with the 33 patches the effect
// player asks for; the highlight themes are streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audsfx.h"
#include "core/big.h"
#include "sound/cmn/sndbank.h"
#include "tools/lib/demodb.h"
#include "tests/support/demodata.h"

namespace {

std::vector<uint8_t> readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shared demo data set (making one takes a while).
class DemoSound : public testing::Test {
protected:
    static std::string dir;
    static void SetUpTestSuite() {
        dir = DEMODATA_root();
        ASSERT_FALSE(dir.empty());
    }
};
std::string DemoSound::dir;

uint32_t word(const std::vector<uint8_t> &b, size_t at) {
    return at + 4 <= b.size() ? b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24
                              : 0xFFFFFFFFu;
}

TEST_F(DemoSound, BanksAlignedCheckedAndCallsForEveryLanguage) {
    const std::string audio = dir + "/qurodemo/data/audio";
    std::vector<std::vector<uint8_t>> archives;
    for (const char *name : {"audres", "audtmp", "audsfx00", "audsfx01"})
        archives.push_back(readAll(audio + "/sndmisc/" + name + ".big"));
    std::vector<uint8_t> themes[2] = {readAll(audio + "/music/H01.str"), readAll(audio + "/music/H02.str")};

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

// The localised archive named by a match's two sides replaces every sound
// archive at once, so it must hold all that the effects, crowd and chants
// take from the archives it replaces: the whole temporary archive, the
// effect bank, both sides' player calls, the crowd data, the chant offset
// lists (generic, penalty, anthems, the special chants, every team's and
// every player's) and the tuning files, each equal to its stand-alone copy.
// There is one for every pair of the teams' language codes.
TEST_F(DemoSound, LocalisedArchivesOfEveryPairAreComplete) {
    const DBWDATABASE db = DEMODB_database();
    static const char *const kCodes[] = {"eng", "fre", "ger", "ita", "spa", "bra", "jap", "kor", "gen"};
    std::vector<std::string> codes;
    std::string demoPair[2];
    for (const DBWTEAM &t : db.teams) {
        const std::string code = kCodes[AUDSFX_languageOfNationality(t.nation)];
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        if (t.id == 1318) demoPair[0] = code;
        if (t.id == 1335) demoPair[1] = code;
    }
    ASSERT_FALSE(demoPair[0].empty() || demoPair[1].empty());
    ASSERT_GE(codes.size(), 2u);

    const std::string audio = dir + "/qurodemo/data/audio", misc = audio + "/sndmisc";
    std::map<std::string, std::vector<uint8_t>> locals;
    for (const std::string &h : codes)
        for (const std::string &a : codes) locals[h + a] = readAll(audio + "/" + h + a + ".big");
    const std::vector<uint8_t> temporary = readAll(misc + "/audtmp.big"), resident = readAll(misc + "/audres.big"),
                               first = readAll(misc + "/audsfx00.big"), second = readAll(misc + "/audsfx01.big"),
                               teamChants = readAll(misc + "/CT.viv"), playerChants = readAll(misc + "/CP.viv");
    struct ALONE {
        std::string name;
        std::vector<uint8_t> data;
    };
    std::vector<ALONE> lists;
    for (const char *name : {"CHNTGNRC.off", "CHNTPNTY.off", "ANTHEM.off", "AudCmtry.ini", "AudPitch.ini"})
        lists.push_back({name, readAll(misc + "/" + name)});

    // Where each member a match asks for lives without the localised one.
    std::vector<std::pair<std::string, const std::vector<uint8_t> *>> shared = {{"game00.bnk", &first},
                                                                                {"crowd.crd", &resident}};
    for (int32_t i = 0; i < BIG_count(temporary.data()); i++) {
        uint32_t offset = 0, size = 0;
        const char *name = BIG_locateentry(temporary.data(), nullptr, i, &offset, &size);
        ASSERT_NE(name, nullptr);
        shared.push_back({name, &temporary});
    }
    // Every team's and every player's chant list (a few for the other pairs,
    // all of them in the demo match's).
    std::vector<std::pair<std::string, const std::vector<uint8_t> *>> chantLists = {
        {"CT_" + std::to_string(AUDCHT_SPECIALTEAM) + ".off", &teamChants}};
    for (const DBWTEAM &t : db.teams)
        chantLists.push_back({"CT_" + std::to_string(AUDCHT_getChantTeamID(t.id)) + ".off", &teamChants});
    for (const DBWPLAYER &p : db.players) chantLists.push_back({"CP_" + std::to_string(p.id) + ".off", &playerChants});
    for (const auto &[pair, local] : locals) {
        ASSERT_GT(local.size(), 16u) << pair;
        const bool demo = pair == demoPair[0] + demoPair[1];
        auto wanted = shared;
        for (size_t i = 0; i < chantLists.size(); i += demo ? 1 : 97) wanted.push_back(chantLists[i]);
        for (const std::string &code : {pair.substr(0, 3), pair.substr(3)}) {
            wanted.push_back({"plrs" + code + "00.bnk", &first});
            wanted.push_back({"plrs" + code + "01.bnk", &second});
        }
        for (const auto &[name, from] : wanted) {
            uint32_t size = 0, aloneSize = 0;
            const uint8_t *in = member(local, name, &size), *alone = member(*from, name, &aloneSize);
            ASSERT_NE(in, nullptr) << pair << " " << name;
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
            ASSERT_NE(in, nullptr) << pair << " " << l.name;
            EXPECT_FALSE(l.data.empty()) << l.name;
            EXPECT_EQ(std::vector<uint8_t>(in, in + size), l.data) << l.name;
        }
    }
}

// The special chants (one for every number the chant director asks for, 0 to
// 10) and the crowd's generic list (the clapping and 19 chants, the goal
// celebration drawing from numbers up to 19): each entry is the start of a
// sound of its own in its stream file.
TEST_F(DemoSound, ChantListsStartASoundEach) {
    const std::vector<uint8_t> chants = readAll(dir + "/qurodemo/data/audio/sndmisc/CT.viv");
    const std::string base = "CT_" + std::to_string(AUDCHT_SPECIALTEAM);
    uint32_t listSize = 0, streamSize = 0;
    const uint8_t *list = member(chants, base + ".off", &listSize), *stream = member(chants, base + ".str", &streamSize);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(stream, nullptr);
    const std::string misc = dir + "/qurodemo/data/audio/sndmisc/";
    const struct {
        const char *what;
        std::vector<uint8_t> off, str;
        uint32_t entries;
    } cases[] = {
        {"special", {list, list + listSize}, {stream, stream + streamSize}, 11},
        {"generic", readAll(misc + "CHNTGNRC.off"), readAll(misc + "CHNTGNRC.str"), 20},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(c.off.size(), 4u + 4 * c.entries) << c.what;
        ASSERT_EQ(word(c.off, 0), c.entries) << c.what;
        for (uint32_t i = 0; i < c.entries; ++i) {
            const uint32_t at = word(c.off, 4 + 4 * i);
            ASSERT_LT(at + 4, c.str.size() + 1) << c.what << " chant " << i;
            EXPECT_EQ(word(c.str, at), word({'S', 'C', 'H', 'l'}, 0)) << c.what << " chant " << i;
            if (i > 0) {
                EXPECT_GT(at, word(c.off, 4 * i)) << c.what << " chant " << i;
            }
        }
    }
}

// The speech bank names every team and every player of the database, so that
// any pair of sides is named, and the friendly's welcome is the phrase type
// followed by the two team names.
TEST_F(DemoSound, SpeechBankNamesEveryTeamAndPlayer) {
    const std::string spc = dir + "/qurodemo/data/audio/SPC/eng/";
    const std::vector<uint8_t> big = readAll(spc + "audspc.big"), inf = readAll(spc + "speech.inf");
    ASSERT_GT(big.size(), 16u);
    const DBWDATABASE db = DEMODB_database();
    struct TABLE {
        const char *member;
        std::vector<uint32_t> ids;
        uint32_t clips;
    } tables[] = {{"teams.off", {}, 3}, {"players.off", {}, 2}};
    for (const DBWTEAM &t : db.teams) tables[0].ids.push_back(t.id);
    for (const DBWPLAYER &p : db.players) tables[1].ids.push_back(p.id);
    for (const TABLE &t : tables) {
        uint32_t offset = 0, size = 0;
        ASSERT_NE(BIG_locateentry(big.data(), t.member, 0, &offset, &size), nullptr) << t.member;
        const std::vector<uint8_t> off(big.begin() + offset, big.begin() + offset + size);
        const uint32_t n = word(off, 0), m = word(off, 4);
        ASSERT_GE(m, t.clips) << t.member;
        std::map<uint32_t, uint32_t> entry;
        for (uint32_t i = 0; i < n; ++i) entry[word(off, 8 + 4 * i)] = i;
        for (uint32_t id : t.ids) {
            ASSERT_TRUE(entry.count(id)) << t.member << " " << id;
            for (uint32_t c = 0; c < t.clips; ++c)
                EXPECT_NE(word(off, 8 + 4 * (n + entry[id] * m + c)), 0xFFFFFFFFu) << t.member << " " << id;
        }
    }
    EXPECT_EQ(word(inf, 24 + 4 * 2339) >> 24, 5u);
}

}  // namespace
