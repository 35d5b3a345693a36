/*
 * Checks the options record byte by byte: what a reset writes, how derived values follow from
 * stored settings, and which bytes a copy, a transfer or a saved image carries. Most tests fill a
 * record with a known byte or reset it, call one group of accessors, and then read back through
 * getters or raw offsets. A local helper builds the expected reset image from the field table, and
 * another computes the CRC independently. Besides the record, the calls share global state: the
 * installed and default language, the AUDIO_MODE variable, the random generator and the two global
 * records. Tests therefore set or seed that state before the call that reads it.
 */
#include "cmn/src/options/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"

namespace {

// No default in the reset image equals 0x5A, so a byte that still holds it after a reset was not
// written.
constexpr uint8_t FILL = 0x5A;

// Gives each test a fresh variable store, language 0 for both local settings and a record full of
// FILL. The languages live outside the record, so refilling the record alone would let one test's
// language leak into the next.
class Options : public ::testing::Test {
protected:
    // Backing memory for the variable store. It belongs to the fixture so that it outlives the
    // test body, until TearDown purges the store.
    alignas(4) uint8_t varMem[8192];
    GAMEOPTIONS rec;

    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(50, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        OPTIONS_setLocalInstalledLanguage(0);
        OPTIONS_setLocalDefaultLanguage(0);
        // The record starts dirty, not zeroed: a reset that skipped a field whose default is 0
        // would otherwise go unnoticed.
        memset(&rec, FILL, sizeof rec);
    }
    void TearDown() override { VAR_purge(); }
    const uint8_t *bytes() const { return reinterpret_cast<const uint8_t *>(&rec); }
};

// The image a full reset leaves in a record that held FILL everywhere,
// written from the field table: offset and value of every byte it sets.
std::vector<uint8_t> resetImage(int32_t installedLanguage, int32_t audioMode, uint32_t seed) {
    // 956 is the size of the whole record. Bytes that no put below covers are expected to keep
    // FILL, among them the CRC word at 0 to 3 and everything from 126 on: cheats, controller
    // mappings and the is-saved word.
    std::vector<uint8_t> img(956, FILL);
    // Stores the low byte of each value at consecutive offsets. The offset is a copy and is not
    // checked, so a list must end before byte 956.
    auto put = [&](int32_t offset, std::initializer_list<int> values) {
        for (int v : values) img[offset++] = static_cast<uint8_t>(v);
    };
    put(4, {0x4F, 0x52, 0x55, 0x51, 0x4F, 0x52, 0x55, 0x51});  // "QURO" as big-endian words
    // Nine values fill 12 to 20. Byte 13 is the half-length index and byte 15 the substitution
    // index; the derived 4 minutes and 3 substitutions below come from these two.
    put(12, {0, 1, 0, 0, 0, 1, 2, 1, 1});                       // match; Sky at 21 kept
    put(22, {0, 1, 0, 5, 1, 1, 1, 1, 1, 0, 1});                 // game
    put(33, {5});
    // Twenty camera levels; the ten from 34 to 43 are the zoom levels.
    for (int i = 34; i < 54; ++i) img[i] = 50;
    // Installed language 11 changes two defaults, the bytes at 59 and 70.
    bool japanese = installedLanguage == 11;
    put(54, {1, 1, 1, 1, 1, japanese ? 1 : 0, 1, 1, 0});
    if (installedLanguage == 2)
        put(63, {6, 6, 0, 10, 8, 7, 0, 1});
    else
        put(63, {7, 7, 0, 8, 8, 7, 0, japanese ? 1 : 0});
    // Only modes 1 to 3 are taken over from the AUDIO_MODE variable; 5, for example, becomes 0.
    put(71, {audioMode >= 1 && audioMode <= 3 ? audioMode : 0});
    put(73, {0, 1, 0, 1, 0, 1, 21, 5, 9, 3, 3, 9, 0});  // 72 game mode kept
    put(87, {3, 3});
    // Worked out: 0x5A5A & 0xE007 is 0x4002, stored low byte first as 02 40.
    put(104, {0x02, 0x40});  // 0x5A5A with bits 3 to 12 cleared
    // Derived: game mode 0x5A is not in the table, so the play and season
    // modes stay; weather 0, classic 0, strictness 5, a drawn time of day,
    // 4 minutes, 3 substitutions, SFX mix 0.
    seedsimrand(seed);
    // The default strictness is fixed and takes no draw, so the time of day uses the first number
    // after seeding. Remainders 6, 7 and 8 give 1, the other six give 0. This consumes a draw, so
    // the caller must seed again before the real reset.
    int matchTime = (simrand() % 9) >= 6 ? 1 : 0;
    // Covers 109 to 115; 116 and 117 keep FILL. Strictness is stored times ten, so 5 appears as
    // 50.
    put(109, {0, 50, 0, matchTime, 4, 3, 0});
    put(118, {2, 1, 5, 1, 1, 1, 1, 1});
    return img;
}

TEST_F(Options, ResetWritesTheDefaultImage) {
    // The pairs cover an ordinary language, the two with defaults of their own, and an AUDIO_MODE
    // above the accepted range (5) as well as 0.
    struct Case {
        int32_t language, audioMode;
    } cases[] = {{0, 2}, {11, 2}, {2, 5}, {11, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "language " << c.language << " AUDIO_MODE " << c.audioMode);
        OPTIONS_setLocalInstalledLanguage(c.language);
        VAR_setInt("AUDIO_MODE", c.audioMode);
        memset(&rec, FILL, sizeof rec);
        std::vector<uint8_t> expect = resetImage(c.language, c.audioMode, 4321);
        // Building the expected image has already drawn from the generator; seeding again gives
        // the reset the same time of day.
        seedsimrand(4321);
        OPTIONS_ResetToDefaults(&rec, 0);
        // ASSERT stops at the first differing byte, because one shifted field would otherwise
        // report hundreds.
        for (int i = 0; i < 956; ++i) ASSERT_EQ(bytes()[i], expect[i]) << "offset " << i;
    }
}

TEST_F(Options, ResetGroupsByMask) {
    // The bytes each group writes; a set mask bit keeps them.
    struct Case {
        uint32_t bit;
        // One sample byte per group, chosen where the default differs from FILL. The cheat group
        // has no row because a full reset does not write its bytes.
        int32_t offset;
    } cases[] = {{OPTIONSGROUP_MATCH, 13}, {OPTIONSGROUP_GAME, 23}, {OPTIONSGROUP_VISUAL, 33},
                 {OPTIONSGROUP_AUDIO, 63}, {OPTIONSGROUP_INTERNAL, 79}, {OPTIONSGROUP_AI, 118}};
    for (const Case &c : cases) {
        memset(&rec, FILL, sizeof rec);
        OPTIONS_ResetToDefaults(&rec, c.bit);
        EXPECT_EQ(bytes()[c.offset], FILL) << c.bit;
        for (const Case &other : cases) {
            if (other.bit == c.bit) continue;
            EXPECT_NE(bytes()[other.offset], FILL) << c.bit << " resets " << other.bit;
        }
        // The signature is written whatever the mask says.
        EXPECT_EQ(rec.OptionsSignature2, OPTIONS_SIGNATURE);
    }
    // The local default language is the text language after a match reset.
    OPTIONS_setLocalDefaultLanguage(5);
    // The language changes only after the resets above, so the 5 can come only from this
    // single-group reset.
    OPTIONS_MATCH_ResetToDefaults(&rec);
    EXPECT_EQ(OPTIONS_getTextLanguage(&rec), 5);
}

TEST_F(Options, DefaultDerivedValues) {
    OPTIONS_ResetToDefaults(&rec, 0);
    // Half-length index 1 stands for 4 minutes and substitution index 0 for 3 players.
    EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 4);
    EXPECT_EQ(OPTIONS_getDerivedPlayerSubsAllowed(&rec), 3);
    EXPECT_EQ(OPTIONS_getDerivedRefStrictnessValue(&rec), 50);
    EXPECT_EQ(OPTIONS_getGameStyle(&rec), 2);
    EXPECT_EQ(OPTIONS_isGameStyleSetByUSer(&rec), 0);
}

TEST_F(Options, HalfLengthAndSubstitutions) {
    OPTIONS_ResetToDefaults(&rec, 0);
    OPTIONS_setHalfLength(&rec, 6);
    EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 45);
    // 20 minutes is in the half-length table, so the index moves to 5. The 7 below is not: the
    // derived value takes it, but the index stays at 5. Index and minutes can therefore disagree
    // until the derived values are worked out again from the index.
    OPTIONS_modifyDerivedHalfMinutesValue(&rec, 20);
    EXPECT_EQ(OPTIONS_getHalfLength(&rec), 5);
    OPTIONS_modifyDerivedHalfMinutesValue(&rec, 7);
    EXPECT_EQ(OPTIONS_getHalfLength(&rec), 5);
    EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 7);
    OPTIONS_setSubstitutions(&rec, 2);
    EXPECT_EQ(OPTIONS_getDerivedPlayerSubsAllowed(&rec), 99);
}

TEST_F(Options, OutOfRangeIndicesFromASaveKeepTheDefaults) {
    // A saved image whose half-length and substitution indices are outside
    // their tables: the derived values fall back to the defaults' values.
    struct Case {
        int8_t halfLength, substitutions;
    } cases[] = {{7, 3}, {-1, -1}, {127, -128}};
    for (const Case &c : cases) {
        OPTIONS_ResetToDefaults(&rec, 0);
        uint8_t image[956];
        memcpy(image, &rec, sizeof image);
        image[13] = static_cast<uint8_t>(c.halfLength);
        image[15] = static_cast<uint8_t>(c.substitutions);
        memcpy(&rec, image, sizeof image);
        OPTIONS_applyToDerived(&rec);
        EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 4) << int(c.halfLength);
        EXPECT_EQ(OPTIONS_getDerivedPlayerSubsAllowed(&rec), 3) << int(c.substitutions);
        EXPECT_EQ(OPTIONS_getHalfLength(&rec), c.halfLength);  // the stored index is kept
    }
}

TEST_F(Options, RandomStrictnessAndTimeOfDayDrawAgain) {
    OPTIONS_ResetToDefaults(&rec, 0);
    // Setting 1 means a random strictness, drawn anew on each application. The fixed seed makes
    // the 300 draws repeatable, and they are enough to meet every possible value.
    OPTIONS_setRefereeStrictness(&rec, 1);
    seedsimrand(77);
    std::set<int> strictness, times;
    for (int i = 0; i < 300; ++i) {
        OPTIONS_applyToDerived(&rec);
        strictness.insert(OPTIONS_getDerivedRefStrictnessValue(&rec));
        times.insert(OPTIONS_getDerivedMatchTime(&rec));
    }
    EXPECT_EQ(strictness, (std::set<int>{50, 60, 70, 80, 90}));
    EXPECT_EQ(times, (std::set<int>{0, 1}));
    // Each application draws the strictness first, then the time of day.
    seedsimrand(5);
    // The two declarators are evaluated left to right, so these are the first and second numbers
    // after the seed. Seeding again lets the application draw the same pair.
    uint32_t first = simrand(), second = simrand();
    seedsimrand(5);
    OPTIONS_applyToDerived(&rec);
    // A draw of 13, for example, gives 13 % 5 + 5 = 8, so a strictness of 80.
    EXPECT_EQ(OPTIONS_getDerivedRefStrictnessValue(&rec), static_cast<int>(first % 5 + 5) * 10);
    EXPECT_EQ(OPTIONS_getDerivedMatchTime(&rec), second % 9 >= 6 ? 1 : 0);
    OPTIONS_setTimeOfDay(&rec, 1);
    // The setter updates the derived value at once, without a separate application.
    EXPECT_EQ(OPTIONS_getDerivedMatchTime(&rec), 1);
}

TEST_F(Options, GameModeTable) {
    OPTIONS_ResetToDefaults(&rec, 0);
    struct Case {
        int mode, play, season;
    } cases[] = {{0, 7, 4},  {5, 7, 4},  {17, 7, 4}, {1, 2, 4},  {2, 0, 4},  {6, 0, 4},  {37, 0, 4},
                 {3, 6, 4},  {4, 1, 4},  {7, 5, 1},  {35, 5, 1}, {8, 5, 0},  {34, 5, 0}, {9, 5, 3},
                 {11, 5, 3}, {15, 5, 3}, {18, 5, 3}, {33, 5, 3}, {10, 5, 2}, {38, 5, 2}, {16, 3, 4}};
    for (const Case &c : cases) {
        OPTIONS_setInternalGameMode(&rec, c.mode);
        EXPECT_EQ(OPTIONS_getDerivedPlayMode(&rec), c.play) << c.mode;
        EXPECT_EQ(OPTIONS_getDerivedSeasonMode(&rec), c.season) << c.mode;
    }
    // Modes without a table row must leave both derived modes alone. Mode 16 goes first because
    // its pair, 3 and 4, is known and its play mode belongs to no other row.
    for (int mode : {36, 39, -1}) {
        OPTIONS_setInternalGameMode(&rec, 16);
        OPTIONS_setInternalGameMode(&rec, mode);
        EXPECT_EQ(OPTIONS_getDerivedPlayMode(&rec), 3) << mode;
        EXPECT_EQ(OPTIONS_getDerivedSeasonMode(&rec), 4) << mode;
    }
    OPTIONS_setSFXMix(&rec, 2);
    EXPECT_EQ(OPTIONS_getDerivedSFXMix(&rec), 2);
    OPTIONS_setInternalGameMode(&rec, 4);
    OPTIONS_applyToDerived(&rec);
    // In game mode 4 an application yields mix 1, although 2 was chosen just before.
    EXPECT_EQ(OPTIONS_getDerivedSFXMix(&rec), 1);
}

TEST_F(Options, PresetsFollowTheInstalledLanguage) {
    OPTIONS_ResetToDefaults(&rec, 0);
    OPTIONS_setGameStyle(&rec, 1);
    EXPECT_EQ(OPTIONS_getGameSpeed(&rec), 2);
    EXPECT_EQ(OPTIONS_getPowerupSpeed(&rec), 10);
    EXPECT_EQ(OPTIONS_getRadar(&rec), 1);
    EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 4);
    EXPECT_EQ(OPTIONS_isGameStyleSetByUSer(&rec), 1);
    // In style 2 only the camera and radar checks depend on the installed language; the others
    // expect the same value for both.
    for (int lang : {0, 11}) {
        OPTIONS_setLocalInstalledLanguage(lang);
        OPTIONS_setGameStyle(&rec, 2);
        EXPECT_EQ(OPTIONS_getCamera(&rec), lang == 11 ? 7 : 1);
        EXPECT_EQ(OPTIONS_getRadar(&rec), lang == 11 ? 1 : 0);
        EXPECT_EQ(OPTIONS_getRefereeStrictness(&rec), 1);
        EXPECT_EQ(OPTIONS_getDerivedHalfMinutesValue(&rec), 6);
        EXPECT_EQ(OPTIONS_getRunIndicators(&rec), 0);
    }
    // An unknown preset must change nothing, so the whole record is compared, not just the
    // preset's fields.
    GAMEOPTIONS before = rec;
    OPTIONS_setPreset(&rec, 3);
    EXPECT_EQ(memcmp(&before, &rec, sizeof rec), 0);
}

TEST_F(Options, ComputedVolumesLeaveTheRecordUnchanged) {
    OPTIONS_setLocalInstalledLanguage(2);
    OPTIONS_ResetToDefaults(&rec, 0);
    OPTIONS_setCommentaryVolume(&rec, 3);
    OPTIONS_setGameSFXVolume(&rec, 4);
    // The snapshot follows the setters and is compared before the mix changes, so only the getters
    // run in between. With mix 0 they compute volumes and ignore the stored 3 and 4, with mix 1
    // commentary is silent, and only mix 2 returns the stored values.
    GAMEOPTIONS before = rec;
    EXPECT_EQ(OPTIONS_getCommentaryVolume(&rec), 10);  // mix 0: language 2's default
    EXPECT_EQ(OPTIONS_getGameSFXVolume(&rec), 8);
    EXPECT_EQ(memcmp(&before, &rec, sizeof rec), 0);
    OPTIONS_setSFXMix(&rec, 1);
    EXPECT_EQ(OPTIONS_getCommentaryVolume(&rec), 0);
    EXPECT_EQ(OPTIONS_getGameSFXVolume(&rec), 8);
    OPTIONS_setSFXMix(&rec, 2);
    EXPECT_EQ(OPTIONS_getCommentaryVolume(&rec), 3);
    EXPECT_EQ(OPTIONS_getGameSFXVolume(&rec), 4);
}

TEST_F(Options, MatchFlagsReadMinusOneOrZero) {
    OPTIONS_ResetToDefaults(&rec, 0);
    // Cleared because a reset keeps bits 0 to 2, which still carry part of FILL.
    rec.MatchFlags = 0;
    // Only the lowest bit of the argument counts: 3 sets the flag and 2, further down, clears it.
    // A set flag reads as -1, like a signed one-bit field, so callers must not compare it with 1.
    OPTIONS_setInternalDerby(&rec, 3);
    EXPECT_EQ(OPTIONS_getInternalDerby(&rec), -1);
    EXPECT_EQ(rec.MatchFlags, 1u << 4);
    OPTIONS_setInternalBackwardGoalieEgg(&rec, 1);
    OPTIONS_setInternalBestOf3FinalGame(&rec, 1);
    OPTIONS_setInternalZUZGame(&rec, 1);
    EXPECT_EQ(rec.MatchFlags, (1u << 12) | (1u << 4) | 1u | (1u << 2));
    OPTIONS_setInternalDerby(&rec, 2);
    EXPECT_EQ(OPTIONS_getInternalDerby(&rec), 0);
    EXPECT_EQ(OPTIONS_getInternalBackwardGoalieEgg(&rec), -1);
    // The internal reset clears bits 3 to 12 and keeps bits 0 to 2.
    OPTIONS_setInternalDerby(&rec, 1);
    OPTIONS_INTERNAL_ResetToDefaults(&rec);
    EXPECT_EQ(rec.MatchFlags, 1u | (1u << 2));
    EXPECT_EQ(OPTIONS_getInternalBestOf3FinalGame(&rec), -1);
    EXPECT_EQ(OPTIONS_getInternalZUZFinalGame(&rec), 0);
}

// A set mask bit keeps the destination's group. The ranges are inclusive and leave gaps at 107 to
// 117 and 144 to 951, which a copy with any of these masks leaves alone; only mask 0 copies the
// whole record, gaps included.
TEST_F(Options, MaskedCopyTouchesOnlyItsRanges) {
    struct Range {
        uint32_t group;
        int first, last;
    } ranges[] = {{OPTIONSGROUP_MATCH, 12, 21},   {OPTIONSGROUP_GAME, 22, 32},
                  {OPTIONSGROUP_VISUAL, 33, 62},  {OPTIONSGROUP_AUDIO, 63, 71},
                  {OPTIONSGROUP_INTERNAL, 72, 106}, {OPTIONSGROUP_AI, 118, 125},
                  {OPTIONSGROUP_CHEAT, 126, 143}};
    GAMEOPTIONS src, dst;
    auto *s = reinterpret_cast<uint8_t *>(&src);
    auto *d = reinterpret_cast<uint8_t *>(&dst);
    for (uint32_t mask : {1u, 2u, 4u, 8u, 16u, 128u, 512u, 0x3FFu}) {
        memset(&src, 0x11, sizeof src);
        memset(&dst, 0x22, sizeof dst);
        OPTIONS_copy(&src, &dst, mask);
        for (int i = 0; i < 956; ++i) {
            bool copied = i < 12 || i >= 952;  // CRC, signatures, is-saved
            for (const Range &r : ranges)
                if (!(mask & r.group) && i >= r.first && i <= r.last) copied = true;
            ASSERT_EQ(d[i], copied ? 0x11 : 0x22) << "mask " << mask << " offset " << i;
        }
    }
    memset(&dst, 0x22, sizeof dst);
    OPTIONS_copy(&src, &dst, 0);
    EXPECT_EQ(memcmp(s, d, 956), 0);
}

TEST_F(Options, AttractPlayRoundTrip) {
    // The fixture's fill covers only its own record, so the global one needs its own reset.
    OPTIONS_ResetToDefaults(&gOptions, 0);
    OPTIONS_setInternalGameMode(&gOptions, 1);  // attract play
    OPTIONS_setAutoReplay(&gOptions, 1);
    OPTIONS_setIngameHelp(&gOptions, 1);
    OPTIONS_setRadar(&gOptions, 1);
    OPTIONS_setDifficultyLevel(&gOptions, 1);
    // Taken before the transfer, which overrides several settings for attract play in the in-game
    // record. These overrides must not reach the front end on the way back, while real changes
    // such as the stadium must.
    GAMEOPTIONS frontEnd = gOptions;
    OPTIONS_transferOptionsToInGame();
    OPTIONS_setOptionState(1);
    EXPECT_EQ(OPTIONS_getCurrActiveOptions(), &gOptions_inGame);
    GAMEOPTIONS *g = &gOptions_inGame;
    EXPECT_EQ(OPTIONS_getAutoReplay(g), 0);
    EXPECT_EQ(OPTIONS_getCinemas(g), 1);
    EXPECT_EQ(OPTIONS_getIngameHelp(g), 0);
    EXPECT_EQ(OPTIONS_getRadar(g), 0);
    EXPECT_EQ(OPTIONS_getVisualIndicators(g), 0);
    EXPECT_EQ(OPTIONS_getPlayerNumbers(g), 0);
    EXPECT_EQ(OPTIONS_getDifficultyLevel(g), 3);
    OPTIONS_setStadium(g, 4);  // a change made during the match comes back
    // Without an argument the getter reads the active record: the in-game one here, the front
    // end's at the end of the test.
    EXPECT_EQ(OPTIONS_getStadium(), 4);
    OPTIONS_transferOptionsToFrontEnd();
    OPTIONS_setOptionState(0);
    EXPECT_EQ(OPTIONS_getCurrActiveOptions(), &gOptions);
    const int offsets[] = {22, 54, 55, 56, 57, 58, 59, 60, 61};
    for (int off : offsets)
        EXPECT_EQ(reinterpret_cast<uint8_t *>(&gOptions)[off], reinterpret_cast<uint8_t *>(&frontEnd)[off]) << off;
    EXPECT_EQ(OPTIONS_getStadium(), 4);
}

// The reflected CRC-16 (polynomial 0xA001) one bit at a time, without a
// table.
uint32_t bitwisecrc16(const void *data, size_t n, uint32_t seed) {
    // Only the low 16 bits of the seed count, and empty input returns them unchanged. With seed 0
    // and the single byte 1, the first step gives 0xA001 and the eighth 0xC0C1.
    uint32_t crc = seed & 0xFFFF;
    for (size_t i = 0; i < n; i++) {
        crc ^= static_cast<const uint8_t *>(data)[i];
        for (int bit = 0; bit < 8; bit++) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

TEST_F(Options, SavedImageRoundTripWithItsCrc) {
    seedsimrand(1);  // the reset draws the time of day
    OPTIONS_ResetToDefaults(&rec, 0);
    OPTIONS_setCameraZoomLevel(&rec, 9, 77);
    OPTIONS_setControllerSaveBy(&rec, 0);
    OPTIONS_setControllerMapping(&rec, 30, 0, 11, -1);
    OPTIONS_setOptionsIsSaved(&rec, 1);
    // As the save writes it: the CRC over the record with its CRC word 0.
    rec.OptionsCRC = 0;
    EXPECT_EQ(MEM_crc16(&rec, sizeof rec, OPTIONS_CRCSEED), bitwisecrc16(&rec, sizeof rec, OPTIONS_CRCSEED));
    // The mask leaves the upper half of the word zero, which the check of image bytes 2 and 3
    // relies on.
    rec.OptionsCRC = MEM_crc16(&rec, sizeof rec, OPTIONS_CRCSEED) & 0xFFFF;
    // This constant covers all 956 bytes, including FILL where the reset writes nothing and the
    // drawn time of day. Changing a default, FILL, the seed or the setters above changes it.
    EXPECT_EQ(rec.OptionsCRC, 0xDF65u);  // worked out bit by bit outside the program
    uint8_t image[956];
    memcpy(image, &rec, sizeof image);
    EXPECT_EQ(image[0] | image[1] << 8, static_cast<int>(rec.OptionsCRC));
    EXPECT_EQ(image[2] | image[3], 0);
    // Zoom levels start at 34, so index 9 lies at 43.
    EXPECT_EQ(image[43], 77);
    // Each button takes 26 bytes: 2 leading bytes, then twelve two-byte entries. Button 30, entry
    // 11 is at 146 + 780 + 2 + 22 = 950, the last two bytes before the is-saved word at 952.
    EXPECT_EQ(image[146 + 26 * 30 + 2 + 2 * 11], 0xFF);
    EXPECT_EQ(image[952], 1);

    GAMEOPTIONS loaded;
    memcpy(&loaded, image, sizeof loaded);
    uint32_t stored = loaded.OptionsCRC;
    // The CRC was computed with its own word at 0, so that word must be cleared again before
    // checking; the stored value is saved first.
    loaded.OptionsCRC = 0;
    EXPECT_EQ(MEM_crc16(&loaded, sizeof loaded, OPTIONS_CRCSEED) & 0xFFFF, stored);
    loaded.Camera ^= 1;  // a changed byte no longer matches
    EXPECT_NE(MEM_crc16(&loaded, sizeof loaded, OPTIONS_CRCSEED) & 0xFFFF, stored);
    EXPECT_EQ(OPTIONS_getOptionsSignature1(&rec), 0x5155524Fu);
}

TEST_F(Options, IndexedAccessorsIgnoreIndicesOutOfRange) {
    OPTIONS_ResetToDefaults(&rec, 0);
    GAMEOPTIONS before = rec;
    // There are ten levels, 0 to 9. Setters drop any other index and getters answer 0.
    for (int bad : {-1, 10, 127, -128}) {
        OPTIONS_setCameraZoomLevel(&rec, bad, 1);
        OPTIONS_setCameraHeightLevel(&rec, bad, 1);
        EXPECT_EQ(OPTIONS_getCameraZoomLevel(&rec, bad), 0);
        EXPECT_EQ(OPTIONS_getCameraHeightLevel(&rec, bad), 0);
    }
    for (int bad : {-1, 9}) {
        OPTIONS_setCheatValid(&rec, bad, 1);
        OPTIONS_setCheatToggle(&rec, bad, 1);
        EXPECT_EQ(OPTIONS_getCheatValid(&rec, bad), 0);
        EXPECT_EQ(OPTIONS_getCheatToggle(&rec, bad), 0);
    }
    // 31 and 12 are the first button and entry past the end of the mapping block.
    OPTIONS_setControllerMapping(&rec, 31, 0, 0, 5);
    OPTIONS_setControllerMapping(&rec, 0, 0, 12, 5);
    OPTIONS_setButtonIsRemapped(&rec, -1, 1);
    EXPECT_EQ(OPTIONS_getControllerMapping(&rec, 31, 0), 0);
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(&rec, 31), 0);
    EXPECT_EQ(memcmp(&before, &rec, sizeof rec), 0);
    OPTIONS_setCameraZoomLevel(&rec, 0, 9);
    EXPECT_EQ(bytes()[34], 9);
    OPTIONS_setCheatToggle(&rec, 8, 1);
    // The last of nine toggles lands on the last byte of the cheat range, so an index of 9 would
    // write beyond it.
    EXPECT_EQ(bytes()[143], 1);
}

TEST_F(Options, ControllerMappingFollowsSaveBy) {
    // Zeroed so that a mapping nobody wrote reads 0 and not FILL.
    memset(&rec, 0, sizeof rec);
    OPTIONS_setControllerSaveBy(&rec, 0);
    OPTIONS_setControllerMapping(&rec, 3, 99, 4, 7);
    OPTIONS_setButtonIsRemapped(&rec, 3, 1);
    EXPECT_EQ(OPTIONS_getControllerMapping(&rec, 3, 4), 7);
    // 146 + 78 + 2 + 8 = 234. The 99 passed as third argument plays no part in where the value
    // goes.
    EXPECT_EQ(bytes()[146 + 26 * 3 + 2 + 8], 7);
    OPTIONS_setControllerSaveBy(&rec, 1);
    OPTIONS_setControllerMapping(&rec, 3, 0, 4, 9);  // only with save-by 0
    OPTIONS_setButtonIsRemapped(&rec, 3, 0);
    // The 9 was dropped, yet the mapping stored earlier can still be read with save-by 1. With
    // save-by 2 it reads 0, while the remapped flag reads -1.
    EXPECT_EQ(OPTIONS_getControllerMapping(&rec, 3, 4), 7);
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(&rec, 3), 0);
    OPTIONS_setControllerSaveBy(&rec, 2);
    EXPECT_EQ(OPTIONS_getControllerMapping(&rec, 3, 4), 0);
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(&rec, 3), -1);
}

TEST_F(Options, AudioModeRestartsTheAudioSystem) {
    struct Case {
        int set, passed;
    } cases[] = {{1, 1}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}};
    for (const Case &c : cases) {
        // 99 is a marker: without it, a 0 left from the previous round could pass for a fresh
        // write. The record keeps the mode exactly as given, even 4 or -1, and only the variable
        // falls back to 0.
        VAR_setInt("AUDIO_MODE", 99);
        OPTIONS_setAudioMode(&rec, c.set);
        EXPECT_EQ(OPTIONS_getAudioMode(&rec), c.set);
        EXPECT_EQ(VAR_getInt("AUDIO_MODE"), c.passed) << c.set;
    }
}

TEST_F(Options, LocalSettingsAndPlatformlessOptions) {
    OPTIONS_setLocalThrashMode(3);
    // 300 is 0x12C; its low byte 0x2C is the 44 read back.
    OPTIONS_setLocalDefaultLanguage(300);  // a signed byte
    EXPECT_EQ(OPTIONS_getLocalThrashMode(), 3);
    EXPECT_EQ(OPTIONS_getLocalDefaultLanguage(), 44);
    OPTIONS_init();
    EXPECT_EQ(OPTIONS_getLocalThrashMode(), 0);
    // State 2 still selects the front-end record; the attract-play test shows state 1 selecting
    // the in-game one.
    OPTIONS_setOptionState(2);
    EXPECT_EQ(OPTIONS_getCurrActiveOptions(), &gOptions);
    OPTIONS_setRenderGamma(&rec, 5);
    // The record still holds FILL here, so a 0 shows that neither the value set nor the old bytes
    // come through. Vibration behaves the same way.
    EXPECT_EQ(OPTIONS_getRenderGamma(&rec), 0);
    OPTIONS_setVibration(&rec, 1, 0);
    EXPECT_EQ(OPTIONS_getVibration(&rec), 0);
    OPTIONS_setSky(&rec, -3);
    EXPECT_EQ(OPTIONS_getSky(&rec), -3);  // sign-extended
}

// Needs no fixture, since the result depends on the two strings alone. Case is ignored too, a
// string of nothing but punctuation equals an empty one, and null sorts before a string. The
// results are exactly -1, 0 or 1.
TEST(OptionsText, LazyCompareSkipsBlanksAndPunctuation) {
    struct Case {
        const char *a, *b;
        int result;
    } cases[] = {{"Hello, World", "helloworld", 0}, {"a-b", "A B", 0}, {"abc", "abd", -1}, {"b", "a", 1},
                 {"ab", "a", 1},                    {"", "...", 0},    {nullptr, "a", -1}, {"a", nullptr, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(OPTIONS_lazystricmp(c.a, c.b), c.result) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

}  // namespace
