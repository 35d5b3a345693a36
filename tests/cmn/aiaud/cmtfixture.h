// Shared set-up of the commentary tests: the audio fixture, a speech bank of
// the phrases the tests speak, the speech player started on it, the
// director's subscriptions alone on the event table, the match fixture and
// the director's blocks.
#pragma once
#include "tests/cmn/audio/audfixture.h"
#include "tests/support/commentary/cmtrunner.h"

namespace cmttest {

// Phrase 5 has 3 variants, 6 has 5 (so the shared order has 5 entries);
// the rest one each.
inline const std::vector<cmt::BANKPHRASE> kPhrases = {
    {5, 3},    {6, 5},    {7, 1},    {23, 1},   {54, 1},   {103, 1},  {393, 1},  {1207, 1}, {1210, 1}, {1220, 1},
    {1414, 1}, {1631, 1}, {1632, 1}, {1633, 1}, {1634, 1}, {1635, 1}, {1636, 1}, {1640, 1}, {1898, 1},
    {1926, 1}, {2452, 1}, {2454, 1}, {2513, 1}, {2521, 1}, {2564, 1}, {2664, 1}, {2700, 1}, {3068, 1}, {3086, 1}, {1653, 1}, {1654, 1}, {1656, 1}, {1657, 1},
    {19, 1}, {962, 1}, {963, 1}, {968, 1}, {1384, 1}, {1386, 1}, {1639, 1}, {1947, 1}, {1948, 1}, {1954, 1}, {1956, 1}, {1964, 1}, {1982, 1}, {1984, 1}, {1985, 1}, {1990, 1}, {1991, 1}, {1992, 1}, {1994, 1}, {1995, 1}, {2688, 1}, {2692, 1}, {2696, 1}, {2782, 1}, {2788, 1}, {2896, 1}, {2923, 1}, {2927, 1}, {2928, 1}, {2929, 1}, {2930, 1}, {2931, 1}, {2932, 1}, {2933, 1}, {3051, 1}, {3052, 1}, {3053, 1}, {3054, 1}, {3056, 1}, {3067, 1}, {3085, 1}, {3087, 1}, {3088, 1}, {3089, 1}, {3090, 1}, {3091, 1}, {3092, 1}, {3093, 1}, {3094, 1}, {3095, 1}, {2567, 1}, {1082, 1}, {1084, 1}, {2405, 1}, {2618, 1}, {2620, 1}, {621, 1}, {624, 1}, {625, 1}, {627, 1}, {629, 1}, {630, 1}, {634, 1}, {409, 1}, {410, 1}, {495, 1}, {496, 1}, {498, 1}, {1248, 1}, {1249, 1}, {1250, 1}, {1251, 1}, {1252, 1}, {1253, 1}, {1254, 1}, {1255, 1}, {1256, 1}, {1257, 1}, {1258, 1}, {1259, 1}, {1260, 1}, {1261, 1}, {1262, 1}, {1263, 1}, {1266, 1}, {1267, 1}, {1016, 1}, {1017, 1}, {1018, 1}, {1019, 1}, {1020, 1}, {1021, 1}, {1022, 1}, {1023, 1}, {1024, 1}, {1025, 1}, {1026, 1}, {1027, 1}, {1029, 1}, {1031, 1}, {1032, 1}, {1033, 1}, {1034, 1}, {1035, 1}, {1778, 1}, {2138, 1}, {948, 1}, {950, 1}, {951, 1}, {953, 1}, {959, 1},
};

// The bank: the phrases above, and one variant each of the goal, save,
// miss and restart lines.
inline std::vector<cmt::BANKPHRASE> bankPhrases() {
    std::vector<cmt::BANKPHRASE> out = kPhrases;
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {210, 375},   {984, 1043},  {1061, 1074}, {1087, 1087}, {1101, 1101}, {1217, 1275}, {1376, 1380},
        {1577, 1577}, {1598, 1598}, {1609, 1609}, {1639, 1639}, {2004, 2004}, {2021, 2095}, {2405, 2451}, {2494, 2496}, {2516, 2545},
        {2575, 2606}, {2686, 2704}, {2709, 2781},
    };
    for (const auto &[lo, hi] : ranges)
        for (uint32_t id = lo; id <= hi; ++id)
            if (std::none_of(out.begin(), out.end(), [id](const cmt::BANKPHRASE &p) { return p.id == id; }))
                out.push_back({id, 1});
    return out;
}

class Commentary : public audtest::Audio {
protected:
    cmt::BANK bank;
    void SetUp() override {
        audtest::Audio::SetUp();
        ASSERT_TRUE(cmt::buildBank(bankPhrases(), bank, [](const std::string &n, const std::vector<uint8_t> &d) {
            audtest::writeFile(n, d);
        }));
        AUDSPC_init();
        ASSERT_EQ(AUDSPC_isActive(), 1);
        EVENTMGR_purge();
        AiAUDIO_registerEvents();
        AiAUDIO_purgeSystemResources();
        cmt::setupMatch();
        AiAUDIO_setSFXMix(0);
        AiAUDIO_allocSystemResources(nullptr);
        ASSERT_EQ(AiAudio.phrases.maxVariants, 5);
        CALLLOG_clear();
    }
    void TearDown() override {
        AiAUDIO_purgeSystemResources();
        EVENTMGR_purge();
        audtest::Audio::TearDown();
    }
    // Runs a scenario and compares its rows.
    void expectRows(const std::string &scenario, const std::vector<std::string> &want) {
        const cmt::RESULT r = cmt::run(scenario, bank);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.rows, want) << cmt::difference(r.rows, want);
    }
};

}  // namespace cmttest
