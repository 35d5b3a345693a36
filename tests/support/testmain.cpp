#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A folder's test sources are linked into one program; each runs as a test of
// its own with --quro_source=<stem> (the source's file name without .cpp),
// which narrows the run to the cases that source defines (and to those of
// --gtest_filter, when given too).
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

// Sets the filter to the cases of the source <stem> that the filter given
// passes; false when there are none (a misspelt stem runs nothing).
bool selectSource(const std::string &stem) {
    const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
    std::string given = GTEST_FLAG_GET(filter);
    std::string chosen;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo &info = *suite.GetTestInfo(t);
            std::string name = std::string(info.test_suite_name()) + "." + info.name();
            if (stemOf(info.file()) != stem || !matchesFilter(given, name)) continue;
            if (!chosen.empty()) chosen += ':';
            chosen += name;
        }
    }
    if (chosen.empty()) return false;
    GTEST_FLAG_SET(filter, chosen);
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    const char prefix[] = "--quro_source=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) != 0) continue;
        std::string stem = argv[i] + sizeof prefix - 1;
        if (!selectSource(stem)) {
            std::fprintf(stderr, "no test of %s.cpp in this program passes the filter\n", stem.c_str());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
