#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

extern char **environ;

// A folder's test sources are linked into one program; each runs as a test of
// its own with --quro_source=<stem> (the source's file name without .cpp),
// which narrows the run to the cases that source defines (and to those of
// --gtest_filter, when given too).  The sources expect a process each (each
// starts the stand-ins its own way), so the program run without that option
// runs itself once for each source whose cases the filter passes.
namespace {

// One pattern of a test filter: '*' any run of characters, '?' any one.
bool matchesPattern(const char *pattern, const char *end, const char *name) {
    if (pattern == end) return *name == '\0';
    if (*pattern == '*') {
        for (const char *n = name;; ++n) {
            if (matchesPattern(pattern + 1, end, n)) return true;
            if (*n == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    if (*pattern != '?' && *pattern != *name) return false;
    return matchesPattern(pattern + 1, end, name + 1);
}

// Any of the ':'-separated patterns of [list, end).
bool matchesList(const char *list, const char *end, const char *name) {
    while (list < end) {
        const char *stop = static_cast<const char *>(std::memchr(list, ':', static_cast<size_t>(end - list)));
        if (!stop) stop = end;
        if (matchesPattern(list, stop, name)) return true;
        list = stop + 1;
    }
    return false;
}

// The test framework's filter: positive patterns, then '-' and negative ones.
bool matchesFilter(const std::string &filter, const std::string &name) {
    const char *begin = filter.c_str();
    const char *end = begin + filter.size();
    const char *minus = std::strchr(begin, '-');
    const char *positiveEnd = minus ? minus : end;
    bool positive = positiveEnd == begin || matchesList(begin, positiveEnd, name.c_str());
    return positive && !(minus && matchesList(minus + 1, end, name.c_str()));
}

// The file name of a path without its folders and its extension.
std::string stemOf(const char *path) {
    const char *slash = std::strrchr(path, '/');
    std::string name = slash ? slash + 1 : path;
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Calls visit(stem, full name) for every case the given filter passes.
template <typename Visit>
void forEachCase(Visit visit) {
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    std::string given = GTEST_FLAG_GET(filter);
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo &info = *suite.GetTestInfo(t);
            std::string name = std::string(info.test_suite_name()) + "." + info.name();
            if (matchesFilter(given, name)) visit(stemOf(info.file()), name);
        }
    }
}

// Sets the filter to the cases of the source <stem> that the filter given
// passes; false when there are none (a misspelt stem runs nothing).
bool selectSource(const std::string &stem) {
    std::string chosen;
    forEachCase([&](const std::string &of, const std::string &name) {
        if (of != stem) return;
        if (!chosen.empty()) chosen += ':';
        chosen += name;
    });
    if (chosen.empty()) return false;
    GTEST_FLAG_SET(filter, chosen);
    return true;
}

// Runs the program again for each source, one after the other, with the same
// arguments; the status is 1 when any run failed.
int runEachSource(const std::set<std::string> &stems, int argc, char **argv) {
    int status = 0;
    for (const std::string &stem : stems) {
        std::string option = "--quro_source=" + stem;
        std::vector<char *> args(argv, argv + argc);
        args.push_back(option.data());
        args.push_back(nullptr);
        std::fprintf(stderr, "== %s\n", stem.c_str());
        pid_t child;
        int waited = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0 ||
            waitpid(child, &waited, 0) != child || !WIFEXITED(waited) || WEXITSTATUS(waited) != 0) {
            std::fprintf(stderr, "== %s failed\n", stem.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char **argv) {
    // The arguments as given, for the runs of each source.
    std::vector<char *> given(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    const char prefix[] = "--quro_source=";
    bool chosen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) != 0) continue;
        std::string stem = argv[i] + sizeof prefix - 1;
        if (!selectSource(stem)) {
            std::fprintf(stderr, "no test of %s.cpp in this program passes the filter\n", stem.c_str());
            return 1;
        }
        chosen = true;
    }
    if (!chosen && !GTEST_FLAG_GET(list_tests)) {
        std::set<std::string> stems;
        forEachCase([&](const std::string &of, const std::string &) { stems.insert(of); });
        if (stems.size() > 1) return runEachSource(stems, static_cast<int>(given.size()), given.data());
    }
    return RUN_ALL_TESTS();
}
