// The fuzz targets without the fuzzing engine: "fuzz_replay <target>
// <inputs...>" gives every input named (a file, or each file of a folder, in
// name order) to the target once, as the engine would replay its corpus.
// The sanitizer tree builds the targets this way, so that the test run
// replays the seed corpus with the compiler it builds with.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/replay/replaytargets.h"

namespace {

bool readFile(const std::string &path, std::vector<uint8_t> *out) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// The files a command-line name stands for: itself, or a folder's files.
bool inputsOf(const std::string &path, std::vector<std::string> *out) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        out->push_back(path);
        return true;
    }
    DIR *d = opendir(path.c_str());
    if (!d) return false;
    std::vector<std::string> names;
    while (const dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat fs;
        if (stat((path + "/" + name).c_str(), &fs) == 0 && S_ISREG(fs.st_mode)) names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string &n : names) out->push_back(path + "/" + n);
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    const REPLAYTARGET *target = nullptr;
    for (int i = 0; argc > 1 && i < gReplayTargetCount; i++)
        if (std::strcmp(gReplayTargets[i].name, argv[1]) == 0) target = &gReplayTargets[i];
    if (!target) {
        std::fprintf(stderr, "usage: %s <target> <inputs...>; the targets:", argv[0]);
        for (int i = 0; i < gReplayTargetCount; i++) std::fprintf(stderr, " %s", gReplayTargets[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The target sees the command line after its name, as its own program's.
    argv[1] = argv[0];
    argc--;
    argv++;
    if (target->initialize) target->initialize(&argc, &argv);
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; i++) {
        if (!inputsOf(argv[i], &inputs)) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 1;
        }
    }
    // With no seeds the engine starts from the empty input: so does a replay.
    if (inputs.empty()) inputs.push_back("");
    std::vector<uint8_t> bytes;
    for (const std::string &path : inputs) {
        if (path.empty()) {
            bytes.clear();
        } else if (!readFile(path, &bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 1;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", path.c_str(), bytes.size());
        // The engine hands over a block of exactly the input's size.
        std::vector<uint8_t> block(bytes.begin(), bytes.end());
        target->testOneInput(block.empty() ? nullptr : block.data(), block.size());
    }
    std::fprintf(stderr, "replay: %zu inputs\n", inputs.size());
    return 0;
}
