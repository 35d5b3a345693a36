// Shared set-up of the tests of the match-phase and result commentary: the
// speech bank of the common fixture with the phase and result lines, the
// director started afresh for a friendly between two evenly rated teams,
// and helpers that set the competition and read what was said.
#pragma once
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "tests/cmn/aiaud/cmtfixture.h"

namespace phasetest {


using Rows = std::vector<std::string>;

// The bank of the common fixture and the phase lines.
inline std::vector<cmt::BANKPHRASE> phasePhrases() {
    std::vector<cmt::BANKPHRASE> out = cmttest::bankPhrases();
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {80, 195},    {376, 410},   {1424, 1425}, {1700, 1900},   {650, 690},   {781, 781},   {880, 890},   {1660, 1690},
        {1823, 1823}, {1899, 1899}, {1914, 1925}, {1946, 1953}, {1965, 2000}, {2110, 2137},
        {2305, 2341}, {2384, 2392}, {2705, 2705}, {30, 73}, {1126, 1140}, {1593, 1650}, {1901, 1901},
    };
    for (const auto &[lo, hi] : ranges)
        for (uint32_t id = lo; id <= hi; ++id)
            if (std::none_of(out.begin(), out.end(), [id](const cmt::BANKPHRASE &p) { return p.id == id; }))
                out.push_back({id, 1});
    return out;
}

class Phases : public audtest::Audio {
protected:
    cmt::BANK bank;
    GAMEOPTIONS saved{};
    VZDBTEAM teams[2]{};
    void SetUp() override {
        audtest::Audio::SetUp();
        ASSERT_TRUE(cmt::buildBank(phasePhrases(), bank, [](const std::string &n, const std::vector<uint8_t> &d) {
            audtest::writeFile(n, d);
        }));
        AUDSPC_init();
        EVENTMGR_purge();
        AiAUDIO_registerEvents();
        AiAUDIO_purgeSystemResources();
        AiAUDIO_setSFXMix(0);
        AiAUDIO_allocSystemResources(nullptr);
        saved = *OPTIONS_getCurrActiveOptions();
        fresh();
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        AiAUDIO_purgeSystemResources();
        EVENTMGR_purge();
        audtest::Audio::TearDown();
    }
    // A new match: a friendly between two different, evenly rated teams.
    void fresh() {
        cmt::setupMatch();
        AiAUDIO_init();
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        o->DerivedPlayMode = 0;
        o->DerivedSeasonMode = 0;
        o->InternalGameMode = 0;
        o->InternalPreFabLeague = 0;
        o->InternalRoundType = 0;
        o->InternalStartRoundType = 0;
        o->InternalLeg = 0;
        o->MatchFlags = 0;
        o->DerivedWeather = 0;
        o->DerivedMatchTime = 0;
        VZDB_setIngameTeams(1, 2);
        for (int32_t s = 0; s < 2; ++s) {
            teams[s] = VZDBTEAM{};
            teams[s].ratings[DBR_DEFENCE] = teams[s].ratings[DBR_ATTACK] = 20;
            teams[s].rank = static_cast<uint8_t>(10 + 3 * s);
            FEteaminfo[s].team = &teams[s];
        }
        CALLLOG_clear();
        seedrandom(1);
    }
    // The phrase was just spoken: its repeat period refuses it.
    static void refuse(int32_t phrase) {
        AIAUDPHRASEREC &rec = AiAudio.phrases.phraseRec[phrase];
        rec.playCount = 1;
        rec.lastTime = static_cast<uint32_t>(GAMETIME_getTimer());
    }
    // What the generator says and does, as "speak N", "crowd N", "chant ...".
    // The runner starts the director afresh: prep sets its record first.
    Rows said(const std::function<void()> &generator, const std::function<void()> &prep = {}, uint32_t seed = 1) {
        const cmt::ACTIONS go = {{"go", [&] {
                                      if (prep) prep();
                                      generator();
                                  }}};
        const cmt::RESULT r = cmt::run("seed " + std::to_string(seed) + "\nat 1 do go\nend 1", bank, go);
        EXPECT_EQ(r.error, "");
        Rows out;
        for (const std::string &row : r.rows) {
            std::istringstream in(row);
            std::string tick, kind, what;
            in >> tick >> kind >> what;
            out.push_back(kind + " " + what);
        }
        return out;
    }
};

inline GAMEOPTIONS &opts() { return *OPTIONS_getCurrActiveOptions(); }
inline void cup(int32_t preFab, int32_t round, int32_t leg, int32_t start = 0) {
    GAMEOPTIONS &o = opts();
    o.DerivedPlayMode = 5;
    o.DerivedSeasonMode = 2;
    o.InternalPreFabCup = 1;
    o.InternalPreFabLeague = static_cast<int8_t>(preFab);
    o.InternalRoundType = static_cast<int8_t>(round);
    o.InternalStartRoundType = static_cast<int8_t>(start);
    o.InternalLeg = static_cast<int8_t>(leg);
}
inline void league() {
    opts().DerivedPlayMode = 5;
    opts().DerivedSeasonMode = 0;
}
inline void played(int32_t n, int32_t of) {
    for (FETEAMINFO &t : FEteaminfo) t.gamesPlayed = n, t.totalGames = of;
}
// The rows up to and including the first one equal to last.
inline Rows upTo(const Rows &rows, const std::string &last) {
    Rows out;
    for (const std::string &r : rows) {
        out.push_back(r);
        if (r == last) break;
    }
    return out;
}
inline Rows after(const Rows &rows, const std::string &first) {
    const auto it = std::find(rows.begin(), rows.end(), first);
    return it == rows.end() ? Rows{} : Rows(it + 1, rows.end());
}

}  // namespace phasetest
