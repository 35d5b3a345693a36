#include "tests/support/frameroad.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/golden.h"

namespace fs = std::filesystem;

namespace {

std::string frameFile(const std::string &dir, uint32_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06u.png", static_cast<unsigned>(frame));
    return dir + "/" + name;
}

// Runs the game in dataDir with the environment given, its output into
// log; returns once the last shot's file is complete (the next picture
// after it exists) or the game ended, and stops the game if it still runs.
// false when the game ended before it.
bool play(const std::string &game, const std::string &dataDir, const std::string &log,
          const std::vector<std::string> &arguments,
          const std::vector<std::string> &environment, const std::string &lastShot, const std::string &afterLast,
          std::string *why) {
    const pid_t pid = fork();
    if (pid < 0) {
        *why = "cannot start the game";
        return false;
    }
    if (pid == 0) {
        if (chdir(dataDir.c_str()) != 0) _exit(127);
        for (const std::string &e : environment) putenv(const_cast<char *>(e.c_str()));
        if (FILE *f = std::freopen(log.c_str(), "w", stdout)) (void)f;
        dup2(fileno(stdout), 2);
        std::vector<char *> argv = {const_cast<char *>(game.c_str()), const_cast<char *>("-h")};
        for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    for (;;) {
        if (fs::exists(afterLast)) break;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (fs::exists(lastShot)) return true;
            *why = "the game ended (status " + std::to_string(status) + ") before the last picture";
            return false;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace

namespace {

bool rewriting() {
    const char *r = std::getenv("QURO_GOLDEN_REWRITE");
    return r && std::string(r) == "1";
}

// The pictures of a mismatch, as goldenMatches keeps them, one set a shot.
void keepMismatch(const std::string &road, const std::string &name, const GSFRAME &actual, const GSFRAME &expected,
                  bool sameSize) {
    const std::string out = "golden_out/" + road;
    fs::create_directories(out);
    GSPNG_write((out + "/" + name + "-actual.png").c_str(), actual);
    GSPNG_write((out + "/" + name + "-expected.png").c_str(), expected);
    if (!sameSize) return;
    GSFRAME diff = actual;
    for (size_t i = 0; i < diff.rgb.size(); i++) {
        const int32_t d = std::abs(actual.rgb[i] - expected.rgb[i]) * 8;
        diff.rgb[i] = static_cast<uint8_t>(d > 255 ? 255 : d);
    }
    GSPNG_write((out + "/" + name + "-difference.png").c_str(), diff);
}

// The demo data set, made once for all the roads of a run (the game reads
// it and writes nothing into it) and removed at the end of the run; under
// ctest, the run's shared set (QURO_DEMO_DATA), which a later check finds
// unchanged.
struct DATASET {
    std::string dir, data, why;
    explicit DATASET(const char *mkdemodata) {
        if (const char *shared = std::getenv("QURO_DEMO_DATA"); shared && *shared) {
            data = shared;
            return;
        }
        char tmpl[] = "/tmp/frameroaddataXXXXXX";
        if (!mkdtemp(tmpl)) {
            why = "no scratch folder";
            return;
        }
        dir = tmpl;
        data = dir + "/data";
        if (std::system((std::string(mkdemodata) + " " + data + " >/dev/null 2>&1").c_str()) != 0)
            why = "mkdemodata failed";
    }
    ~DATASET() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

const DATASET &dataSet(const char *mkdemodata) {
    static const DATASET set(mkdemodata);
    return set;
}

// A scratch folder with an empty memory card, on the shared data set;
// removed with the object.
struct SCRATCH {
    std::string dir, data, cards, why;
    explicit SCRATCH(const char *mkdemodata) {
        const DATASET &set = dataSet(mkdemodata);
        why = set.why;
        data = set.data;
        char tmpl[] = "/tmp/frameroadXXXXXX";
        if (!mkdtemp(tmpl)) {
            why = "no scratch folder";
            return;
        }
        dir = tmpl;
        cards = dir + "/cards";
        fs::create_directories(cards);
    }
    ~SCRATCH() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// Plays one road in the scratch folder, its pictures into frames; empty
// when it got to its last shot, else why not.
std::string playRoad(const FRAMEROAD &road, const SCRATCH &s, const std::string &frames, const char *game) {
    if (road.shots.empty()) return "a road without pictures";
    for (const FRAMEROADSHOT &shot : road.shots)
        if (shot.frame % FRAMEROAD_EVERY != 1)
            return std::string(shot.name) + ": frame " + std::to_string(shot.frame) + " is never written";
    fs::create_directories(frames);
    const std::string script = s.dir + "/" + road.name + ".pad";
    std::ofstream(script, std::ios::binary) << road.script;
    const uint32_t last = road.shots.back().frame;
    const std::vector<std::string> environment = {
        "QURO_UNPACED=1", "QURO_HOST_ROOT=" + s.data, "QURO_MEMCARD_ROOT=" + s.cards, "QURO_PADSCRIPT=" + script,
        "QURO_FRAMES=" + frames, "QURO_FRAMES_EVERY=" + std::to_string(FRAMEROAD_EVERY)};
    std::string why;
    if (!play(game, s.data, s.dir + "/" + road.name + ".txt", road.arguments, environment, frameFile(frames, last),
              frameFile(frames, last + FRAMEROAD_EVERY), &why))
        return std::string(road.name) + ": " + why;
    return "";
}

// Each shot against its golden file (or written over it); the faults found.
std::string compareGoldens(const FRAMEROAD &road, const std::string &frames, const char *sourceDir) {
    const std::string goldenDir = std::string(sourceDir) + "/tests/golden/" + road.name;
    std::string failures;
    for (const FRAMEROADSHOT &s : road.shots) {
        const std::string shot = frameFile(frames, s.frame), golden = goldenDir + "/" + s.name + ".png";
        if (rewriting()) {
            fs::create_directories(goldenDir);
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
            continue;
        }
        GSFRAME actual, expected;
        if (!goldenReadPng(shot.c_str(), &actual)) {
            failures += std::string(s.name) + ": the picture was not written; ";
            continue;
        }
        if (!goldenReadPng(golden.c_str(), &expected)) {
            failures += std::string(s.name) + ": no golden file " + golden + "; ";
            continue;
        }
        const GoldenResult r = goldenCompare(actual, expected, FRAMEROAD_TOLERANCE);
        if (r.match()) continue;
        keepMismatch(road.name, s.name, actual, expected, r.sameSize);
        failures += std::string(s.name) + ": " + r.describe() + " (pictures in golden_out/" + road.name + "); ";
    }
    return failures;
}

uint32_t shotFrame(const FRAMEROAD &road, const char *name) {
    for (const FRAMEROADSHOT &s : road.shots)
        if (std::string(s.name) == name) return s.frame;
    return 0;
}

}  // namespace

::testing::AssertionResult FRAMEROAD_run(const FRAMEROAD &road, const char *mkdemodata, const char *game,
                                         const char *sourceDir) {
    const SCRATCH s(mkdemodata);
    if (!s.why.empty()) return ::testing::AssertionFailure() << s.why;
    const std::string frames = s.dir + "/frames";
    const std::string why = playRoad(road, s, frames, game);
    if (!why.empty()) return ::testing::AssertionFailure() << why;
    const std::string failures = compareGoldens(road, frames, sourceDir);
    if (!failures.empty()) return ::testing::AssertionFailure() << failures;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FRAMEROAD_runTwo(const FRAMEROAD &first, const FRAMEROAD &second,
                                            const std::vector<FRAMEROADSAME> &same, const char *mkdemodata,
                                            const char *game, const char *sourceDir) {
    const SCRATCH s(mkdemodata);
    if (!s.why.empty()) return ::testing::AssertionFailure() << s.why;
    const std::string frames[2] = {s.dir + "/frames1", s.dir + "/frames2"};
    for (int i = 0; i < 2; i++) {
        const std::string why = playRoad(i ? second : first, s, frames[i], game);
        if (!why.empty()) return ::testing::AssertionFailure() << why;
    }
    std::string failures = compareGoldens(first, frames[0], sourceDir) + compareGoldens(second, frames[1], sourceDir);
    for (const FRAMEROADSAME &p : same) {
        const uint32_t a = shotFrame(first, p.first), b = shotFrame(second, p.second);
        GSFRAME pa, pb;
        if (!a || !b || !goldenReadPng(frameFile(frames[0], a).c_str(), &pa) ||
            !goldenReadPng(frameFile(frames[1], b).c_str(), &pb)) {
            failures += std::string(p.first) + " / " + p.second + ": no such pictures; ";
            continue;
        }
        const GoldenResult r = goldenCompare(pb, pa, FRAMEROAD_TOLERANCE);
        if (r.match()) continue;
        keepMismatch(second.name, std::string(p.second) + "-against-" + p.first, pb, pa, r.sameSize);
        failures += std::string(p.first) + " / " + p.second + ": " + r.describe() + "; ";
    }
    if (!failures.empty()) return ::testing::AssertionFailure() << failures;
    return ::testing::AssertionSuccess();
}
