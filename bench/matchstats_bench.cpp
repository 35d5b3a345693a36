// BM_MatchStatistics: what happens in whole matches of two 45-minute halves
// on the demo data set's configuration (tests/support/democonfig.h), seeds
// 1 to 20, one process a core (of the cores the process may run on, so
// `taskset` limits it).  Each match's row and the per-match averages beside
// the range of professional matches are printed; the averages are the
// counters.  Goals, own goals, shots, saves, passes, tackles, fouls,
// cards, corners, offsides and possession come from the match statistics
// record; throw-ins, goal kicks, free kicks and penalties are the restarts
// the match entered (the record keeps no count of them), and the minutes in
// play the match ticks in play with the ball in play.  The speed of the
// same matches is reported too: simulated seconds per second of one core
// ("realtime_multiple") and the worst single tick in milliseconds.
//
// A worker process plays the seeds named in QURO_MATCHSTATS_SEEDS and
// writes one line per match into the file named by QURO_MATCHSTATS_OUT.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchrunner.h"
#include "cmn/src/ai/stats/stats.h"
#include "tests/support/democonfig.h"

extern char **environ;

namespace {

constexpr int32_t MATCHES = 20;
constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
constexpr const char *SEEDS_ENV = "QURO_MATCHSTATS_SEEDS";
constexpr const char *OUT_ENV = "QURO_MATCHSTATS_OUT";

// The counters in order, with the range of professional matches (90
// minutes) each average is read against.
struct STATDEF {
    const char *name;
    const char *range;
};
const STATDEF STATS[] = {
    {"goals", "2 to 3.5"},          {"own_goals", "10% of goals"}, {"shots", "18 to 30"},
    {"shots_on_target", "6 to 11"}, {"saves", "4 to 8"},           {"passes", "700 to 1100"},
    {"passes_completed", "75 to 87% of passes"},                   {"tackles", "25 to 45"},
    {"fouls", "18 to 28"},          {"yellow_cards", "2.5 to 5"},  {"red_cards", "at most 0.3"},
    {"corners", "7 to 12"},         {"throw_ins", "30 to 50"},     {"goal_kicks", "12 to 20"},
    {"offsides", "2 to 6"},         {"free_kicks", "about 25"},    {"penalties", "about 0.25"},
    {"possession_home", "35 to 65%"},                              {"in_play_minutes", "55 to 60"},
};
constexpr int32_t NSTATS = sizeof STATS / sizeof STATS[0];

struct MATCHROW {
    uint32_t seed = 0;
    double stat[NSTATS] = {};
    double seconds = 0;  // wall-clock time of the match's ticks
    double worst = 0;    // the longest tick
    int64_t ticks = 0;
};

// The statistics of the match just played, in STATS order, beside the
// restarts and in-play ticks counted while it ran.
void readStatistics(MATCHROW &row, const int32_t *restarts, int64_t inPlayTicks) {
    const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
    int32_t own = 0, yellow = 0, red = 0;
    const int32_t goals = std::min<int32_t>(AIstats.goalCount, STATS_GOALS);
    for (int32_t i = 0; i < goals; ++i)
        if ((AIstats.goalList[i].flags & (STATSGOAL_OWNGOAL | STATSGOAL_SHOOTOUT)) == STATSGOAL_OWNGOAL) ++own;
    const int32_t bookings = std::min<int32_t>(AIstats.bookingCount, STATS_BOOKINGS);
    for (int32_t i = 0; i < bookings; ++i) ++((AIstats.bookingList[i].flags & STATSBOOKING_YELLOW) ? yellow : red);
    const double home = static_cast<double>(h.possessionOwnThird) + h.possessionMiddleThird + h.possessionAttackingThird;
    const double away = static_cast<double>(a.possessionOwnThird) + a.possessionMiddleThird + a.possessionAttackingThird;
    const double v[NSTATS] = {static_cast<double>(AIstats.goals[0] + AIstats.goals[1]),
                              static_cast<double>(own),
                              static_cast<double>(h.shots + a.shots),
                              static_cast<double>(h.shotsOnTarget + a.shotsOnTarget),
                              static_cast<double>(h.saves + a.saves),
                              static_cast<double>(h.passes + a.passes),
                              static_cast<double>(h.passesCompleted + a.passesCompleted),
                              static_cast<double>(h.tackles + a.tackles),
                              static_cast<double>(h.fouls + a.fouls),
                              static_cast<double>(yellow),
                              static_cast<double>(red),
                              static_cast<double>(h.corners + a.corners),
                              static_cast<double>(restarts[GAMESTATE_THROWIN]),
                              static_cast<double>(restarts[GAMESTATE_GOALKICK]),
                              static_cast<double>(h.offsides + a.offsides),
                              static_cast<double>(restarts[GAMESTATE_FREEKICK]),
                              static_cast<double>(restarts[GAMESTATE_PENALTY]),
                              home + away > 0 ? 100.0 * home / (home + away) : 50.0,
                              static_cast<double>(inPlayTicks) / 3600.0};
    std::copy(v, v + NSTATS, row.stat);
}

MATCHROW playMatch(uint32_t seed) {
    using Clock = std::chrono::steady_clock;
    SIMRUNNER &runner = BENCH_runner();
    runner.start(seed, DEMOCONFIG_sim(DEMOCONFIG_FULLHALVES));
    MATCHROW row;
    row.seed = seed;
    int32_t restarts[GAMESTATE_FORFEIT + 1] = {};
    int32_t state = Game.state;
    int64_t inPlay = 0;
    // A match of two 45-minute halves runs about 330,000 ticks.
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 600000) {
        const auto t0 = Clock::now();
        runner.advance();
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        const double t = std::chrono::duration<double>(Clock::now() - t0).count();
        row.seconds += t;
        row.worst = std::max(row.worst, t);
        if (Game.state != state && Game.state >= 0 && Game.state <= GAMESTATE_FORFEIT) ++restarts[Game.state];
        state = Game.state;
        if (Game.state == GAMESTATE_INPLAY && !(GameTime.flags & GAMETIME_BALLOUT)) ++inPlay;
    }
    row.ticks = runner.ticksRun();
    readStatistics(row, restarts, inPlay);
    return row;
}

std::string rowText(const MATCHROW &r) {
    std::string text = std::to_string(r.seed);
    char number[96];
    for (double v : r.stat) {
        std::snprintf(number, sizeof number, " %.17g", v);
        text += number;
    }
    std::snprintf(number, sizeof number, " %.17g %.17g %lld", r.seconds, r.worst, static_cast<long long>(r.ticks));
    return text + number;
}

bool parseRow(const char *line, MATCHROW *r) {
    char *end = nullptr;
    r->seed = static_cast<uint32_t>(std::strtoul(line, &end, 10));
    if (end == line) return false;
    for (double &v : r->stat) {
        const char *at = end;
        v = std::strtod(at, &end);
        if (end == at) return false;
    }
    const char *at = end;
    r->seconds = std::strtod(at, &end);
    at = end;
    r->worst = std::strtod(at, &end);
    at = end;
    r->ticks = std::strtoll(at, &end, 10);
    return end != at;
}

// The worker: plays its seeds and writes their rows.
void BM_MatchStatisticsWorker(benchmark::State &state) {
    const char *seeds = std::getenv(SEEDS_ENV), *out = std::getenv(OUT_ENV);
    std::vector<MATCHROW> rows;
    for (auto _ : state) {
        for (const char *p = seeds; p && *p;) {
            char *end = nullptr;
            const unsigned long seed = std::strtoul(p, &end, 10);
            if (end == p) break;
            rows.push_back(playMatch(static_cast<uint32_t>(seed)));
            p = *end == ',' ? end + 1 : end;
        }
    }
    FILE *f = out ? std::fopen(out, "w") : nullptr;
    if (!f) {
        state.SkipWithError("no output file");
        return;
    }
    for (const MATCHROW &r : rows) std::fprintf(f, "%s\n", rowText(r).c_str());
    if (std::fclose(f) != 0) state.SkipWithError("the output file could not be written");
}
// Registered only in a worker process.
const int gWorker = [] {
    if (std::getenv(SEEDS_ENV)) benchmark::RegisterBenchmark("BM_MatchStatisticsWorker", BM_MatchStatisticsWorker)->Iterations(1);
    return 0;
}();

void printTable(const std::vector<MATCHROW> &rows, const double *average) {
    std::printf("\nBM_MatchStatistics: %d matches of two 45-minute halves on the demo configuration\n",
                static_cast<int>(rows.size()));
    std::printf("%5s", "seed");
    for (const STATDEF &s : STATS) std::printf(" %*s", static_cast<int>(std::max<size_t>(5, std::string(s.name).size())), s.name);
    std::printf("\n");
    for (const MATCHROW &r : rows) {
        std::printf("%5u", static_cast<unsigned>(r.seed));
        for (int32_t i = 0; i < NSTATS; ++i)
            std::printf(" %*.*f", static_cast<int>(std::max<size_t>(5, std::string(STATS[i].name).size())),
                        i >= NSTATS - 2 ? 1 : 0, r.stat[i]);
        std::printf("\n");
    }
    std::printf("\n%-18s %12s   %s\n", "per match", "average", "professional matches");
    for (int32_t i = 0; i < NSTATS; ++i) std::printf("%-18s %12.2f   %s\n", STATS[i].name, average[i], STATS[i].range);
    std::fflush(stdout);
}

// The cores this process may run on (its affinity, so that `taskset` limits
// the benchmark on a shared machine), else every core of the machine.
int32_t usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int32_t>(std::thread::hardware_concurrency());
}

void BM_MatchStatistics(benchmark::State &state) {
    const int32_t processes = std::clamp<int32_t>(usableCores(), 1, MATCHES);
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=^BM_MatchStatisticsWorker/";
    char *argv[] = {self, filter, nullptr};
    char folder[] = "/tmp/matchstatsXXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    std::vector<MATCHROW> rows;
    int32_t failed = 0;
    for (auto _ : state) {
        rows.clear();
        std::vector<pid_t> children;
        std::vector<std::string> outputs;
        for (int32_t p = 0; p < processes; ++p) {
            std::string seeds;
            for (int32_t s = p + 1; s <= MATCHES; s += processes) seeds += (seeds.empty() ? "" : ",") + std::to_string(s);
            outputs.push_back(std::string(folder) + "/rows" + std::to_string(p));
            std::vector<std::string> env;
            for (char **e = environ; *e; ++e) env.push_back(*e);
            env.push_back(std::string(SEEDS_ENV) + "=" + seeds);
            env.push_back(std::string(OUT_ENV) + "=" + outputs.back());
            std::vector<char *> envp;
            for (std::string &e : env) envp.push_back(e.data());
            envp.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawn(&pid, self, &quiet, nullptr, argv, envp.data()) == 0) children.push_back(pid);
            else ++failed;
        }
        for (pid_t pid : children) {
            int status = 0;
            if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        for (const std::string &path : outputs) {
            FILE *f = std::fopen(path.c_str(), "r");
            char line[2048];
            while (f && std::fgets(line, sizeof line, f)) {
                MATCHROW r;
                if (parseRow(line, &r)) rows.push_back(r);
                else ++failed;
            }
            if (f) std::fclose(f);
            std::remove(path.c_str());
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    rmdir(folder);
    if (failed || static_cast<int32_t>(rows.size()) != MATCHES) {
        state.SkipWithError("a match process failed");
        return;
    }
    std::sort(rows.begin(), rows.end(), [](const MATCHROW &a, const MATCHROW &b) { return a.seed < b.seed; });
    double average[NSTATS] = {}, seconds = 0, worst = 0;
    int64_t ticks = 0;
    for (const MATCHROW &r : rows) {
        for (int32_t i = 0; i < NSTATS; ++i) average[i] += r.stat[i] / MATCHES;
        seconds += r.seconds;
        worst = std::max(worst, r.worst);
        ticks += r.ticks;
    }
    printTable(rows, average);
    for (int32_t i = 0; i < NSTATS; ++i) state.counters[STATS[i].name] = average[i];
    state.counters["processes"] = processes;
    state.counters["realtime_multiple"] = seconds > 0 ? static_cast<double>(ticks) / 60.0 / seconds : 0;
    state.counters["worst_tick_ms"] = worst * 1000.0;
}
BENCHMARK(BM_MatchStatistics)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
