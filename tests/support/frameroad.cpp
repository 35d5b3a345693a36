#include "tests/support/frameroad.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/calllog.h"
#include "tests/support/golden.h"

namespace fs = std::filesystem;

namespace {

std::string frameFile(const std::string &dir, uint32_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06u.png", static_cast<unsigned>(frame));
    return dir + "/" + name;
}

// The shots chosen by events, found in the call log as the game writes it:
// each event's first line, the last frame file before it and the first
// frame file far enough after it.
class EVENTSHOTS {
public:
    EVENTSHOTS(const std::string &log, std::vector<FRAMEROADSHOT> *shots) : log_(log), shots_(shots) {
        for (const FRAMEROADSHOT &s : *shots)
            if (s.event) state_.push_back({&s - shots->data()});
    }
    bool any() const { return !state_.empty(); }
    // Reads what the log gained; true when every shot has its frame.
    bool resolve() {
        std::ifstream in(log_, std::ios::binary);
        if (!in) return done();
        in.seekg(static_cast<std::streamoff>(offset_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t start = 0;
        for (size_t nl; (nl = chunk.find('\n', start)) != std::string::npos; start = nl + 1)
            line(partial_ + chunk.substr(start, nl - start)), partial_.clear();
        partial_ += chunk.substr(start);
        offset_ += chunk.size();
        return done();
    }
    // The last frame a shot needs (0 when none yet).
    uint32_t last() const {
        uint32_t n = 0;
        for (const STATE &e : state_) n = std::max(n, (*shots_)[e.shot].frame);
        return n;
    }
    std::string missing() const {
        std::string names;
        for (const STATE &e : state_)
            if (!(*shots_)[e.shot].frame) names += std::string(names.empty() ? "" : ", ") + (*shots_)[e.shot].event;
        return names;
    }

private:
    struct STATE {
        ptrdiff_t shot;
        bool seen = false;
        uint32_t from = 0;  // the last frame file before the event
    };
    void line(const std::string &l) {
        if (l.rfind("frame file ", 0) == 0) {
            const uint32_t frame = static_cast<uint32_t>(std::strtoul(l.c_str() + 11, nullptr, 10));
            for (STATE &e : state_) {
                FRAMEROADSHOT &shot = (*shots_)[e.shot];
                if (e.seen && !shot.frame && frame >= e.from + shot.after) shot.frame = frame;
            }
            lastFrame_ = frame;
            return;
        }
        for (STATE &e : state_)
            if (!e.seen && startsWithAny(l, (*shots_)[e.shot].event)) e.seen = true, e.from = lastFrame_;
    }
    // Whether the line begins with one of the event's alternatives ("a|b").
    static bool startsWithAny(std::string_view l, std::string_view event) {
        for (;;) {
            const size_t bar = event.find('|');
            if (l.starts_with(event.substr(0, bar))) return true;
            if (bar == std::string_view::npos) return false;
            event.remove_prefix(bar + 1);
        }
    }
    bool done() const {
        for (const STATE &e : state_)
            if (!(*shots_)[e.shot].frame) return false;
        return true;
    }
    std::string log_;
    std::vector<FRAMEROADSHOT> *shots_;
    std::vector<STATE> state_;
    size_t offset_ = 0;
    std::string partial_;
    uint32_t lastFrame_ = 0;
};

bool theEndIsRight(int status, const std::string &log, std::string *why);

// Waits for a game that ends itself (at most FRAMEROAD_ENDSECONDS of the
// host's time, then stops it): true when it ended with status 0 and its
// output holds "Ending Demo".  A match road whose match cannot be left
// plays the rest of it first: the single match's with the pause menus off
// took up to 440 seconds in all beside five other roads.
constexpr int32_t FRAMEROAD_ENDSECONDS = 600;
bool waitForTheEnd(pid_t pid, const std::string &log, std::string *why) {
    int status = 0;
    for (int32_t waited = 0;; waited += 20) {
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        if (waited >= FRAMEROAD_ENDSECONDS * 1000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            *why = "the game did not end after its last picture";
            return false;
        }
        usleep(20000);
    }
    return theEndIsRight(status, log, why);
}

// Whether the game ended with status 0 and its output holds "Ending Demo".
bool theEndIsRight(int status, const std::string &log, std::string *why) {
    std::ifstream in(log, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = "the game ended with status " + std::to_string(status);
        return false;
    }
    if (output.find("Ending Demo") == std::string::npos) {
        *why = "the game ended without \"Ending Demo\"";
        return false;
    }
    return true;
}

// Runs the game in dataDir with the environment given, its output into
// log; returns once the last shot's file is complete (the next picture
// after it exists) or the game ended, and stops the game if it still runs.
// false when the game ended before it.  Shots chosen by events get their
// frames on the way.
bool play(const std::string &game, const std::string &dataDir, const std::string &log,
          const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
          const std::string &frames, uint32_t lastFixed, EVENTSHOTS &events, bool endsGame, std::string *why) {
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
        const bool resolved = !events.any() || events.resolve();
        const uint32_t last = std::max(lastFixed, events.last());
        if (resolved && fs::exists(frameFile(frames, last + FRAMEROAD_EVERY))) break;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if ((!events.any() || events.resolve()) && fs::exists(frameFile(frames, last)))
                return !endsGame || theEndIsRight(status, log, why);
            *why = "the game ended (status " + std::to_string(status) + ") before the last picture";
            if (events.any() && !events.missing().empty()) *why += " (never seen: " + events.missing() + ")";
            return false;
        }
        usleep(20000);
    }
    if (endsGame) return waitForTheEnd(pid, log, why);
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

// The texts of each picture drawn, from the run's call log: a picture
// begins with SGR_beginFrame, a text is RMFONT_drawTextW(x,y,colour,text),
// whose closing bracket the log cuts off with the end of a long text.
std::vector<FRAMEROADDRAWN> drawnTexts(const std::string &calls) {
    std::vector<FRAMEROADDRAWN> drawn;
    std::ifstream in(calls, std::ios::binary);
    uint32_t frame = 0;
    constexpr std::string_view TEXT = "RMFONT_drawTextW(";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame file ", 0) == 0) {
            frame = static_cast<uint32_t>(std::strtoul(line.c_str() + 11, nullptr, 10));
        } else if (line.rfind("SGR_beginFrame", 0) == 0) {
            drawn.push_back({frame, {}});
        } else if (line.rfind(TEXT, 0) == 0 && !drawn.empty()) {
            char *end = nullptr;
            const long x = std::strtol(line.c_str() + TEXT.size(), &end, 10);
            if (*end != ',') continue;
            const long y = std::strtol(end + 1, &end, 10);
            if (*end != ',') continue;
            const size_t text = line.find(',', static_cast<size_t>(end + 1 - line.c_str()));
            if (text == std::string::npos) continue;
            std::string words = line.substr(text + 1);
            if (line.size() < CALLLOG_NAMEBYTES - 1 && !words.empty()) words.pop_back();
            drawn.back().texts.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), words});
        }
    }
    return drawn;
}

// Plays one road in the scratch folder, its pictures into frames; empty
// when it got to its last shot, else why not.  shots: the road's shots with
// the frames of those chosen by events.
std::string playRoad(const FRAMEROAD &road, const SCRATCH &s, const std::string &frames, const char *game,
                     std::vector<FRAMEROADSHOT> *shots) {
    if (road.shots.empty()) return "a road without pictures";
    *shots = road.shots;
    uint32_t lastFixed = 0;
    for (FRAMEROADSHOT &shot : *shots) {
        if (shot.event) {
            shot.frame = 0;
            continue;
        }
        if (shot.frame % FRAMEROAD_EVERY != 1)
            return std::string(shot.name) + ": frame " + std::to_string(shot.frame) + " is never written";
        lastFixed = std::max(lastFixed, shot.frame);
    }
    fs::create_directories(frames);
    const std::string script = s.dir + "/" + road.name + ".pad";
    std::ofstream(script, std::ios::binary) << road.script;
    const std::string calls = s.dir + "/" + road.name + ".calls";
    std::vector<std::string> environment = {
        "QURO_UNPACED=1", "QURO_HOST_ROOT=" + s.data, "QURO_MEMCARD_ROOT=" + s.cards, "QURO_PADSCRIPT=" + script,
        "QURO_FRAMES=" + frames, "QURO_FRAMES_EVERY=" + std::to_string(FRAMEROAD_EVERY)};
    if (road.drawn) environment.push_back("QURO_FRAMES_DRAWN=" + std::to_string(road.drawn));
    EVENTSHOTS events(calls, shots);
    if (events.any() || road.check)
        environment.insert(environment.end(), {"QURO_CALLLOG=" + calls, "QURO_CALLLOG_FRAMES=1"});
    std::string why;
    if (!play(game, s.data, s.dir + "/" + road.name + ".txt", road.arguments, environment, frames, lastFixed, events, road.endsGame,
              &why))
        return std::string(road.name) + ": " + why;
    if (road.check) {
        const std::string fault = road.check(drawnTexts(calls));
        if (!fault.empty()) return std::string(road.name) + ": " + fault;
    }
    return "";
}

// Each shot against its golden file (or written over it); the faults found.
std::string compareGoldens(const FRAMEROAD &road, const std::vector<FRAMEROADSHOT> &shots, const std::string &frames,
                           const char *sourceDir) {
    const std::string goldenDir = std::string(sourceDir) + "/tests/golden/" + road.name;
    std::string failures;
    for (const FRAMEROADSHOT &s : shots) {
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

uint32_t shotFrame(const std::vector<FRAMEROADSHOT> &shots, const char *name) {
    for (const FRAMEROADSHOT &s : shots)
        if (std::string(s.name) == name) return s.frame;
    return 0;
}

}  // namespace

::testing::AssertionResult FRAMEROAD_run(const FRAMEROAD &road, const char *mkdemodata, const char *game,
                                         const char *sourceDir) {
    const SCRATCH s(mkdemodata);
    if (!s.why.empty()) return ::testing::AssertionFailure() << s.why;
    const std::string frames = s.dir + "/frames";
    std::vector<FRAMEROADSHOT> shots;
    const std::string why = playRoad(road, s, frames, game, &shots);
    if (!why.empty()) return ::testing::AssertionFailure() << why;
    const std::string failures = compareGoldens(road, shots, frames, sourceDir);
    if (!failures.empty()) return ::testing::AssertionFailure() << failures;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FRAMEROAD_runTwo(const FRAMEROAD &first, const FRAMEROAD &second,
                                            const std::vector<FRAMEROADSAME> &same, const char *mkdemodata,
                                            const char *game, const char *sourceDir) {
    return FRAMEROAD_runAll({first, second}, same, mkdemodata, game, sourceDir);
}

::testing::AssertionResult FRAMEROAD_runAll(const std::vector<FRAMEROAD> &roads,
                                            const std::vector<FRAMEROADSAME> &same, const char *mkdemodata,
                                            const char *game, const char *sourceDir) {
    const SCRATCH s(mkdemodata);
    if (!s.why.empty()) return ::testing::AssertionFailure() << s.why;
    std::vector<std::string> frames;
    std::vector<std::vector<FRAMEROADSHOT>> shots(roads.size());
    for (size_t i = 0; i < roads.size(); i++) {
        frames.push_back(s.dir + "/frames" + std::to_string(i + 1));
        const std::string why = playRoad(roads[i], s, frames[i], game, &shots[i]);
        if (!why.empty()) return ::testing::AssertionFailure() << why;
    }
    std::string failures;
    for (size_t i = 0; i < roads.size(); i++) failures += compareGoldens(roads[i], shots[i], frames[i], sourceDir);
    for (const FRAMEROADSAME &p : same) {
        if (p.firstRun >= roads.size() || p.secondRun >= roads.size()) {
            failures += std::string(p.first) + " / " + p.second + ": no such run; ";
            continue;
        }
        const uint32_t a = shotFrame(shots[p.firstRun], p.first), b = shotFrame(shots[p.secondRun], p.second);
        GSFRAME pa, pb;
        if (!a || !b || !goldenReadPng(frameFile(frames[p.firstRun], a).c_str(), &pa) ||
            !goldenReadPng(frameFile(frames[p.secondRun], b).c_str(), &pb)) {
            failures += std::string(p.first) + " / " + p.second + ": no such pictures; ";
            continue;
        }
        const GoldenResult r = goldenCompare(pb, pa, FRAMEROAD_TOLERANCE);
        if (r.match()) continue;
        const FRAMEROAD &second = roads[p.secondRun];
        keepMismatch(second.name, std::string(p.second) + "-against-" + p.first, pb, pa, r.sameSize);
        failures += std::string(p.first) + " / " + p.second + ": " + r.describe() + "; ";
    }
    if (!failures.empty()) return ::testing::AssertionFailure() << failures;
    return ::testing::AssertionSuccess();
}
