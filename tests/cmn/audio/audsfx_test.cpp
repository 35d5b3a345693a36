/*
 * Exercises in-match effects, front-end sounds and the loading loop against sound banks built in
 * memory by the writer helpers. The Effects fixture starts the audio system and gives both sides a
 * team record, because the sides' nations decide which shout banks are looked for. Each test then
 * loads a module, plays by patch id, and checks handles, refusals and the state left after a
 * purge. Kernel ticks move only when a test steps them, so repeat guards can be checked to the
 * exact tick.
 */
#include "cmn/src/audio/audsfx.h"

#include <set>

#include "cmn/src/audio/audfe.h"
#include "cmn/src/audio/audload.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndpatch.h"
#include "tests/cmn/audio/audfixture.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/sndpatchwriter.h"

namespace {

using audtest::Audio;

// A bank of `count` patch numbers of which those in `present` play a short
// silent sample.
std::vector<uint8_t> bank(int32_t count, const std::set<int32_t> &present) {
    SNDBANKWRITER bw(5);
    const uint32_t data = bw.sramdata(std::vector<uint8_t>(64, 0));
    for (int32_t i = 0; i < count; ++i) {
        if (!present.count(i)) {
            // An absent number still gets an empty patch, so that patch i stays at position i;
            // leaving it out would shift the numbers after it.
            bw.patch({});
            continue;
        }
        SNDPATCHWRITER pw;
        pw.tag(SNDTAG_RATE, 22050, 2).tag(SNDTAG_LENGTH, 28 * 4, 4).tag(SNDTAG_CLASS, SNDCLASS_HARDWARE, 2);
        pw.tag(SNDTAG_OFFSET0, static_cast<int32_t>(data), 4).addressword(0);
        bw.patch(pw.finish());
    }
    return bw.finish();
}

// Both ends count: upTo(16) holds 17 numbers, which fills a bank of 17 patches exactly.
std::set<int32_t> upTo(int32_t n) {
    std::set<int32_t> s;
    for (int32_t i = 0; i <= n; ++i) s.insert(i);
    return s;
}

class Effects : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        AUDSYS_init();
        ASSERT_EQ(AUDSYS_isActive(), 1);
        for (int32_t &v : gAudSys.relVol) v = 100;  // the start-up took the options' volumes
        // Nations 44 and 12 become the name parts jap and bra, home first. The archive name
        // japbra.big and the members plrsjap00.bnk and plrsbra01.bnk in the tests depend on these
        // two values.
        home.nation = 44;
        away.nation = 12;
        FEteaminfo[0].team = &home;
        FEteaminfo[1].team = &away;
    }
    // The modules are purged before the audio system they play through. The global team pointers
    // are cleared because they point at members of this fixture, which is destroyed after each
    // test.
    void TearDown() override {
        AUDSFX_purge();
        AUDFE_purge(0);
        AUDLOAD_purge();
        FEteaminfo[0].team = FEteaminfo[1].team = nullptr;
        AUDSYS_purge();
        Audio::TearDown();
    }
    VZDBTEAM home{}, away{};
};

TEST_F(Effects, NationalityPicksTheLanguageOfTheShoutsAndTheArchive) {
    const struct {
        int32_t nationality, language;
    } rows[] = {{44, 6}, {12, 5}, {63, 5}, {27, 0}, {187, 0}, {193, 0}, {14, 1}, {105, 1}, {8, 2}, {41, 3},
                {108, 3}, {6, 4}, {83, 4}, {58, 7}, {73, 7}, {5, 8}, {3, 8}, {210, 8}, {-1, 8}, {209, 0}};
    for (const auto &r : rows) EXPECT_EQ(AUDSFX_languageOfNationality(r.nationality), r.language) << r.nationality;
    EXPECT_STREQ(AUDSFX_getLocalizedName(), "data\\audio\\japbra.big");
    FEteaminfo[1].team = nullptr;
    EXPECT_STREQ(audsfx_getNationalityString(1), "gen") << "a side without its record";
}

TEST_F(Effects, ShoutsComeFromEachSidesBankAndPanSpansTheStereoField) {
    // The home bank holds shouts 0-16, the away bank 17 only.
    std::vector<uint8_t> local;
    ASSERT_EQ(BIGWRITER_build({BIGMEMBER{"game00.bnk", bank(40, {34})}, BIGMEMBER{"plrsjap00.bnk", bank(17, upTo(16))},
                               BIGMEMBER{"plrsbra01.bnk", bank(18, {17})},
                               BIGMEMBER{"besfx.bnk", bank(90, {85, 86})}},
                              BIGWRITEROPTIONS{}, local),
              1);
    EXPECT_EQ(AUDSFX_playSfx(34, 100), -1) << "not loaded yet";
    AUDSFX_init(local.data());
    ASSERT_EQ(AUDSFX_isActive(), 1);
    // Both calls name bank 1; the shout id alone picks the side, 16 being the last of the home
    // bank and 17 the one present in the away bank.
    EXPECT_GE(AUDSFX_playPanVolSfx(1, 16, 0, 100), 0);
    EXPECT_GE(AUDSFX_playPanVolSfx(1, 17, 0, 100), 0);
    EXPECT_LT(AUDSFX_playPanVolSfx(1, 15 + 3, 0, 100), 0) << "no shout 18 in the away bank";
    EXPECT_GE(AUDSFX_playSfx(34, 80), 0);
    EXPECT_EQ(AUDSFX_playPanVolSfx(3, 34, 0, 100), -1) << "no such bank";
    gAudSys.relVol[AUDVOL_GAMESFX] = 0;
    EXPECT_EQ(AUDSFX_playSfx(34, 80), -1) << "a silent group plays nothing";
    gAudSys.relVol[AUDVOL_GAMESFX] = 100;

    // The expected positions agree with (pan + 100) * 127 / 200 rounded down: 50 gives 19050 / 200
    // = 95 and 0 gives 63. Pans beyond 100 either way are held at the ends.
    const struct {
        int32_t pan, position;
    } pans[] = {{-100, 0}, {0, 63}, {100, 127}, {50, 95}, {-300, 0}, {300, 127}};
    for (const auto &p : pans) EXPECT_EQ(AUDSFX_panPosition(p.pan), p.position) << p.pan;

    // Menu sounds: patch id + 80 of the menu bank; the same id again within
    // 10 ticks is refused, another id plays at once.
    EXPECT_GE(AUDSFX_playMenuSfx(5), 0);
    EXPECT_EQ(AUDSFX_playMenuSfx(5), -1);
    EXPECT_GE(AUDSFX_playMenuSfx(6), 0);
    EXPECT_GE(AUDSFX_playMenuSfx(5), 0) << "the guard is for the last id only";
    // Nine ticks after the last accepted request id 5 is still refused, and one tick later it
    // plays, so a refused request does not restart the guard.
    KERNELENV_stepTicks(9);
    EXPECT_EQ(AUDSFX_playMenuSfx(5), -1);
    KERNELENV_stepTicks(1);
    EXPECT_GE(AUDSFX_playMenuSfx(5), 0);
    AUDSFX_purge();
    EXPECT_EQ(AUDSFX_isActive(), 0);
    for (const AUDSFXBANK &b : gAudBankTbl) EXPECT_EQ(b.handle, -1);
}

TEST_F(Effects, FrontEndSoundsAndTheLoadingLoop) {
    audtest::writeFile("data/audio/sndmisc/fesfx.bnk", bank(84, {81, 83}));
    // A refusal is 0 here, whereas AUDSFX_playSfx and AUDSFX_playMenuSfx answer -1.
    EXPECT_EQ(AUDFE_playSfx(1), 0) << "not initialised";
    AUDFE_init(0);
    ASSERT_GE(gAudFe.bank, 0);
    EXPECT_GE(AUDFE_playSfx(1), 0);
    EXPECT_EQ(AUDFE_playSfx(1), 0) << "within the guard";
    EXPECT_GE(AUDFE_playSfx(3), 0);
    AUDFE_purge(0);
    EXPECT_EQ(gAudFe.bank, -1);

    // The loop bank is chosen by the tick among the configured files; no
    // file count (or a negative one) gives the first.
    const struct {
        uint32_t tick;
        int32_t files, index;
    } rows[] = {{7, 4, 3}, {8, 4, 0}, {7, 0, 0}, {7, -3, 0}, {0xFFFFFFFFu, 4, 3}};
    // The index is the remainder of tick by file count, 7 % 4 = 3. The highest tick also gives 3,
    // which needs an unsigned division: as a signed -1 it would give a negative index.
    for (const auto &r : rows) EXPECT_EQ(AUDLOAD_indexFor(r.tick, r.files), r.index) << r.tick << " " << r.files;
    // Two files are written to match the file count of 2 set below, so either remainder finds a
    // bank.
    for (int i = 0; i < 2; ++i)
        audtest::writeFile("data/audio/sndmisc/feloop0" + std::to_string(i) + ".bnk", bank(1, {0}));
    VAR_setInt("MUSIC", 1);
    VAR_setInt("AUDIO_LOADLOOP_FILES_NUM", 2);
    VAR_setInt("AUDIO_LOADLOOP_VOLUME", 80);
    AUDLOAD_init();
    AUDLOAD_next();
    ASSERT_EQ(gAudLoad.ready, 1);
    ASSERT_GE(gAudLoad.bank, 0);
    EXPECT_EQ(gAudLoad.image, nullptr) << "the header copy stays, the file goes";
    AUDLOAD_play();
    EXPECT_EQ(gAudLoad.playing, 1);
    AUDLOAD_stop();
    EXPECT_EQ(gAudLoad.playing, 0);
    // A second choice replaces the first bank.
    AUDLOAD_next();
    EXPECT_GE(gAudLoad.bank, 0);
    VAR_setInt("MUSIC", 0);
    // The purge has to give the bank back even though MUSIC is already 0.
    AUDLOAD_purge();
    EXPECT_EQ(gAudLoad.bank, -1);
}

}  // namespace
