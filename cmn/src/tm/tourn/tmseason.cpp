// Season set-up; see tmseason.h.
#include "cmn/src/tm/tourn/tmseason.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/tm/tourn/tmdb.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/random.h"
#include "platform/kernel/kernel.h"

namespace {

template <typename DRAW>
void mix(uint16_t *list, int32_t count, DRAW draw) {
    if (count < 2) return;
    for (int32_t n = 0; n < 64; n++) {
        uint32_t a = draw() % static_cast<uint32_t>(count), b;
        do b = draw() % static_cast<uint32_t>(count);
        while (b == a);
        uint16_t t = list[a];
        list[a] = list[b];
        list[b] = t;
    }
}

}  // namespace

void TMSEASON_setRandomSeeds() {
    seedrandom(CpuGetCycleCount());
    for (uint32_t &s : gSeason.comp.seeds) s = random() & 0xFFFF;
}

void TMSEASON_mixTeams(uint16_t *list, int32_t count) {
    mix(list, count, [] { return static_cast<uint32_t>(random()); });
}

void TMSEASON_mixTeamsRSeed(uint16_t *list, int32_t count) { mix(list, count, TOURN_random); }

void _sortListByCountry(uint16_t *list, int32_t count, int32_t groupSize) {
    if (count < 2 || groupSize < 1 || count > 96) return;
    const uint32_t g = static_cast<uint32_t>(groupSize);
    const int32_t groups = count / groupSize;
    int32_t country[96];
    for (int32_t i = 0; i < count; i++) country[i] = TMDB_getTeamCountry(list[i]);
    auto exchange = [&](int32_t a, int32_t b) {
        uint16_t t = list[a];
        list[a] = list[b];
        list[b] = t;
        int32_t c = country[a];
        country[a] = country[b];
        country[b] = c;
    };
    for (int32_t pass = 0; pass < count; pass++)
        for (int32_t i = 0; i + 1 < count; i++) {
            if ((i + 1) % groupSize == 0 || country[i] != country[i + 1]) continue;
            const int32_t c = country[i], h = i / groupSize;
            bool exchanged = false;
            // The first eight groups are tried, as far as the list holds them.
            for (int32_t k = 0; k < 8 && (k + 1) * groupSize <= count; k++) {
                bool has = false;
                for (int32_t j = 0; j < groupSize; j++) has = has || country[k * groupSize + j] == c;
                if (!has) {
                    exchange(i, k * groupSize + static_cast<int32_t>(TOURN_random() % g));
                    exchanged = true;
                }
            }
            if (exchanged || groups < 2) continue;
            int32_t m;
            do m = static_cast<int32_t>(TOURN_random() % static_cast<uint32_t>(groups));
            while (m == h);
            exchange(i, m * groupSize + static_cast<int32_t>(TOURN_random() % g));
        }
}

// PLACEHOLDER: the season code is built later; until then a mode starts
// with only its script's groups, and these calls are only recorded.
void TMSEASON_init() { CALLLOG_add("TMSEASON_init"); }
void TMSEASON_tournamentInit() { CALLLOG_add("TMSEASON_tournamentInit"); }
void TMSEASON_bonusInit() { CALLLOG_add("TMSEASON_bonusInit"); }
void TMSEASON_initUserTeamStatus() { CALLLOG_add("TMSEASON_initUserTeamStatus"); }
void TMSEASON_seedTeams(int32_t restoring) { CALLLOG_add("TMSEASON_seedTeams(%d)", static_cast<int>(restoring)); }
void TMSEASON_prepareNextSeason() { CALLLOG_add("TMSEASON_prepareNextSeason"); }
