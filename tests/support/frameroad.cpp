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

// Runs the game in dataDir with the environment given; returns once the
// last shot's file is complete (the next picture after it exists) or the
// game ended, and stops the game if it still runs.  false when the game
// ended before it.
bool play(const std::string &game, const std::string &dataDir, const std::vector<std::string> &arguments,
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
        const std::string log = dataDir + "/../run.txt";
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

::testing::AssertionResult FRAMEROAD_run(const FRAMEROAD &road, const char *mkdemodata, const char *game,
                                         const char *sourceDir) {
    if (road.shots.empty()) return ::testing::AssertionFailure() << "a road without pictures";
    char tmpl[] = "/tmp/frameroadXXXXXX";
    if (!mkdtemp(tmpl)) return ::testing::AssertionFailure() << "no scratch folder";
    const std::string dir = tmpl;
    struct CLEANUP {
        std::string dir;
        ~CLEANUP() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};
    const std::string data = dir + "/data", frames = dir + "/frames", cards = dir + "/cards";
    fs::create_directories(frames);
    fs::create_directories(cards);
    // The run's shared data set when there is one (copied: the game may
    // write beside its data), else a fresh one.
    if (const char *shared = std::getenv("QURO_DEMO_DATA"); shared && *shared) {
        std::error_code ec;
        fs::copy(shared, data, fs::copy_options::recursive, ec);
        if (ec) return ::testing::AssertionFailure() << "the shared data set was not copied: " << ec.message();
    } else if (std::system((std::string(mkdemodata) + " " + data + " >/dev/null 2>&1").c_str()) != 0) {
        return ::testing::AssertionFailure() << "mkdemodata failed";
    }
    const std::string script = dir + "/road.pad";
    std::ofstream(script, std::ios::binary) << road.script;
    const uint32_t last = road.shots.back().frame;
    for (const FRAMEROADSHOT &s : road.shots)
        if (s.frame % FRAMEROAD_EVERY != 1)
            return ::testing::AssertionFailure() << s.name << ": frame " << s.frame << " is never written";
    const std::vector<std::string> environment = {
        "QURO_UNPACED=1", "QURO_HOST_ROOT=" + data, "QURO_MEMCARD_ROOT=" + cards, "QURO_PADSCRIPT=" + script,
        "QURO_FRAMES=" + frames, "QURO_FRAMES_EVERY=" + std::to_string(FRAMEROAD_EVERY)};
    std::string why;
    if (!play(game, data, road.arguments, environment, frameFile(frames, last),
              frameFile(frames, last + FRAMEROAD_EVERY), &why))
        return ::testing::AssertionFailure() << why;
    const bool rewrite = std::getenv("QURO_GOLDEN_REWRITE") && std::string(std::getenv("QURO_GOLDEN_REWRITE")) == "1";
    const std::string goldenDir = std::string(sourceDir) + "/tests/golden/" + road.name;
    std::string failures;
    for (const FRAMEROADSHOT &s : road.shots) {
        const std::string shot = frameFile(frames, s.frame), golden = goldenDir + "/" + s.name + ".png";
        if (rewrite) {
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
        // The pictures of a mismatch, as goldenMatches keeps them, one set a shot.
        const std::string out = std::string("golden_out/") + road.name;
        fs::create_directories(out);
        GSPNG_write((out + "/" + s.name + "-actual.png").c_str(), actual);
        GSPNG_write((out + "/" + s.name + "-expected.png").c_str(), expected);
        if (r.sameSize) {
            GSFRAME diff = actual;
            for (size_t i = 0; i < diff.rgb.size(); i++) {
                const int32_t d = std::abs(actual.rgb[i] - expected.rgb[i]) * 8;
                diff.rgb[i] = static_cast<uint8_t>(d > 255 ? 255 : d);
            }
            GSPNG_write((out + "/" + s.name + "-difference.png").c_str(), diff);
        }
        failures += std::string(s.name) + ": " + r.describe() + " (pictures in " + out + "); ";
    }
    if (!failures.empty()) return ::testing::AssertionFailure() << failures;
    return ::testing::AssertionSuccess();
}
