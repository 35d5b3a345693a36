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
    {1926, 1}, {2452, 1}, {2454, 1}, {2513, 1}, {2521, 1}, {2564, 1}, {2664, 1}, {2700, 1}, {3068, 1}, {3086, 1},
};

class Commentary : public audtest::Audio {
protected:
    cmt::BANK bank;
    void SetUp() override {
        audtest::Audio::SetUp();
        ASSERT_TRUE(cmt::buildBank(kPhrases, bank, [](const std::string &n, const std::vector<uint8_t> &d) {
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
