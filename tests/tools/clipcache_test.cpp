/*
 * Runs shell recipes through CLIPCACHE_make and checks when the cache spares a run. Each recipe
 * appends to a log as well as writing the clip, so the log's length tells a real run from a clip
 * served out of the cache. The fixture gives each test its own temporary tree, and the counts add
 * up over a test's calls, so their order matters.
 */
#include "tools/lib/clipcache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClipCache : public testing::Test {
protected:
    std::string root, work, cache, raw, runs;
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array.
        char tmpl[] = "/tmp/clipcacheXXXXXX";
        root = mkdtemp(tmpl);
        work = root + "/work";
        cache = root + "/cache";
        std::filesystem::create_directories(work);
        raw = work + "/clip.raw";
        // Kept outside work, so replacing the work path in a recipe leaves the log's path alone.
        runs = root + "/runs";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // A recipe that writes `bytes` into the clip and counts its runs.
    std::string recipe(const std::string &bytes) const {
        // The bytes serve as printf's format inside single quotes: a quote, percent sign or
        // backslash in them would not come out as written.
        return "echo x >>'" + runs + "' && printf '" + bytes + "' >'" + raw + "'";
    }
    // Each run appends "x" and a newline, two bytes; a log not yet created reads as empty and
    // gives 0.
    size_t ran() const { return slurp(runs).size() / 2; }
};

TEST_F(ClipCache, TheSameRecipeRunsOnceAndAnotherRunsAgain) {
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("AB"), raw));
    // With the clip gone, the second call has to put it back itself.
    std::filesystem::remove(raw);
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("AB"), raw));
    EXPECT_EQ(slurp(raw), "AB");
    EXPECT_EQ(ran(), 1u);
    // Another text, or other commands, is another clip.
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "two", recipe("AB"), raw));
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("CD"), raw));
    EXPECT_EQ(slurp(raw), "CD");
    EXPECT_EQ(ran(), 3u);
}

TEST_F(ClipCache, TheWorkFolderIsNoPartOfTheRecipe) {
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("AB"), raw));
    const std::string other = root + "/other";
    std::filesystem::create_directories(other);
    std::string moved = recipe("AB");
    // Ends only because the new path doesn't contain the old one.
    for (size_t at; (at = moved.find(work)) != std::string::npos;) moved.replace(at, work.size(), other);
    ASSERT_TRUE(CLIPCACHE_make(cache, other, "one", moved, other + "/clip.raw"));
    EXPECT_EQ(slurp(other + "/clip.raw"), "AB");
    EXPECT_EQ(ran(), 1u);
}

TEST_F(ClipCache, WithoutAFolderOrOnAFailureNothingIsKept) {
    ASSERT_TRUE(CLIPCACHE_make("", work, "one", recipe("AB"), raw));
    ASSERT_TRUE(CLIPCACHE_make("", work, "one", recipe("AB"), raw));
    EXPECT_EQ(ran(), 2u);
    EXPECT_FALSE(CLIPCACHE_make(cache, work, "bad", "false", raw));
    EXPECT_FALSE(CLIPCACHE_make(cache, work, "bad", "false", raw));
    // A clip whose recipe differs from the key beside it is not used.
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("AB"), raw));
    for (const auto &e : std::filesystem::directory_iterator(cache))
        if (e.path().extension() == ".key") std::ofstream(e.path()) << "another recipe";
    ASSERT_TRUE(CLIPCACHE_make(cache, work, "one", recipe("AB"), raw));
    // Two runs without a cache, one that fills it and one after the key was changed; "false" logs
    // nothing.
    EXPECT_EQ(ran(), 4u);
}

}  // namespace
