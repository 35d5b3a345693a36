// The whole demo as a process, beside real time: the game built as it ships
// (qurodemo) plays the demo data set (mkdemodata) unpaced from start to
// "Ending Demo", once headless with no frames written (nothing is drawn:
// the pictures are not consumed) and once writing the picture of every
// blank as a PNG file.  The demo's own length is the virtual time of its
// vertical blanks, from the run's closing "FRAMES flipped <n> blanks <m>
// missed <k>" line; "realtime_multiple" is that length over the process's
// wall-clock time (above 1: faster than the console), and "cpu_seconds" the
// processor time the process took on all its threads (on a busy machine the
// drawing takes on fewer band workers, so the two together say more).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

std::string scratchDir;

void removeScratch() {
    if (!scratchDir.empty()) std::system(("rm -rf \"" + scratchDir + "\"").c_str());
}

// A scratch folder for the demo data set, made once, removed at the end.
const std::string &scratch() {
    if (scratchDir.empty()) {
        char pattern[] = "/tmp/qurodemobenchXXXXXX";
        if (const char *made = mkdtemp(pattern)) {
            scratchDir = made;
            std::atexit(removeScratch);
        }
    }
    return scratchDir;
}

// The processor time of the waited-for children so far, in seconds.
double childSeconds() {
    rusage use{};
    getrusage(RUSAGE_CHILDREN, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

int32_t spawn(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &cwd,
              const std::string &errors) {
    std::vector<char *> argv, envp;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn has no working-directory action everywhere: the child is
    // started through the shell's cd.
    std::vector<std::string> shell = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", cwd};
    std::vector<char *> sh;
    for (const std::string &a : shell) sh.push_back(const_cast<char *>(a.c_str()));
    for (char *a : argv) sh.push_back(a);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/bin/sh", &files, nullptr, sh.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The host's environment without the game's own settings.
std::vector<std::string> baseEnvironment() {
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "QURO_", 5) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) env.push_back(*e);
    return env;
}

void BM_WholeDemo(benchmark::State &state, bool frames) {
    const std::string &dir = scratch();
    if (dir.empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    static bool made = false;
    if (!made && spawn({QURO_MKDEMODATA, dir + "/data"}, baseEnvironment(), dir, dir + "/mkdemodata.txt") != 0) {
        state.SkipWithError("mkdemodata failed");
        return;
    }
    made = true;
    double wall = 0, demo = 0, cpu = 0;
    for (auto _ : state) {
        std::system(("rm -rf \"" + dir + "/cards\" \"" + dir + "/frames\"").c_str());
        std::vector<std::string> env = baseEnvironment();
        env.push_back("QURO_UNPACED=1");
        env.push_back("QURO_HOST_ROOT=" + dir + "/data");
        env.push_back("QURO_MEMCARD_ROOT=" + dir + "/cards");
        if (frames) env.push_back("QURO_FRAMES=" + dir + "/frames");
        const std::string errors = dir + "/errors.txt";
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = childSeconds();
        const int32_t rc = spawn({QURO_DEMO, "-h"}, env, dir + "/data", errors);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += childSeconds() - cpu0;
        std::system(("rm -rf \"" + dir + "/frames\"").c_str());
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const size_t at = all.rfind("FRAMES flipped ");
        unsigned flipped = 0, blanks = 0, missed = 0;
        if (rc != 0 || at == std::string::npos ||
            std::sscanf(all.c_str() + at, "FRAMES flipped %u blanks %u missed %u", &flipped, &blanks, &missed) != 3) {
            state.SkipWithError("the demo did not end with its count of pictures");
            return;
        }
        demo += blanks / 59.94;
    }
    state.counters["demo_seconds"] = demo / static_cast<double>(state.iterations());
    state.counters["wall_seconds"] = wall / static_cast<double>(state.iterations());
    state.counters["cpu_seconds"] = cpu / static_cast<double>(state.iterations());
    state.counters["realtime_multiple"] = wall > 0 ? demo / wall : 0;
}
BENCHMARK_CAPTURE(BM_WholeDemo, frames_off, false)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WholeDemo, frames_on, true)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
