/*
 * Checks the memory card module against a real folder on the host. A card call is issued first and
 * then completed by sceMcSync, which hands over its result; the fixture's run() joins the two
 * steps, and tests that care about the steps themselves call sceMcSync directly. Each test gets a
 * fresh temporary root in which the cards appear as card0 and card1, and effects are checked both
 * through the module and by looking at the host files behind its back. Card states, latency,
 * injected results and failures are process-wide settings of the module, so the fixture resets
 * them around each test. Two tests let a child process die or exit in the middle of a save and
 * then inspect what is left on disk.
 */
#include "platform/mc/mc.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/kernel/kernel.h"

namespace {

class Mc : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and root may be
        // taken from it only after the call.
        std::string tmpl = testing::TempDir() + "mc_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        MC_reset();
        MC_setroot(root.c_str());
    }
    void TearDown() override {
        // The module drops its open files and lets go of the root before the folder is removed
        // under it.
        MC_reset();
        MC_setroot(nullptr);
        // The quotes keep a temporary path with spaces in it one argument of the shell command.
        std::string cmd = "rm -rf '" + root + "'";
        (void)!std::system(cmd.c_str());
    }
    // Completes a registered call: its result.
    static int32_t run(int32_t issued) {
        // The call was issued while the argument was evaluated, so it is already pending here. A
        // call refused at issue returns non-zero and fails this check, which is why tests of such
        // refusals compare the return value without run().
        EXPECT_EQ(issued, 0);
        // A value no test expects, so a sync that leaves the result unwritten shows up in the
        // caller's comparison.
        int32_t result = 12345;
        // Mode 0 completes the pending call at once, even when a latency is set.
        EXPECT_EQ(sceMcSync(0, nullptr, &result), 1);
        return result;
    }
    // Asks the host directly, with a path relative to the root, so the card folder has to be part
    // of it: "card0/SAVE".
    bool exists(const std::string &rel) const {
        struct stat st;
        return stat((root + "/" + rel).c_str(), &st) == 0;
    }
    // A missing file reads as an empty string, so comparing with non-empty text also proves that
    // the file exists.
    std::string contents(const std::string &rel) const {
        std::ifstream in(root + "/" + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A save: SAVE/data made afresh holding the text.
    void saveText(const std::string &text) {
        // The result is ignored because the first save of a test finds nothing to delete.
        run(sceMcDelete(0, 0, "SAVE/data"));
        int32_t fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_CREATE | MC_OPEN_WRITE));
        // A failed ASSERT leaves only this helper; the calling test goes on, and its later checks
        // then see the old contents.
        ASSERT_GE(fd, 0);
        ASSERT_EQ(run(sceMcWrite(fd, text.data(), static_cast<int32_t>(text.size()))),
                  static_cast<int32_t>(text.size()));
        ASSERT_EQ(run(sceMcClose(fd)), 0);
    }
    std::string root;
};

TEST_F(Mc, NamesStayInsideTheCardFolder) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    // The link sits inside the card folder but leads back to the root, so "out/x" looks harmless
    // as text and would still land outside the card. The mkdir above comes first because the card
    // folder must exist to hold the link.
    ASSERT_EQ(symlink(root.c_str(), (std::string(MC_cardfolder(0)) + "/out").c_str()), 0);
    const char *refused[] = {"/etc/passwd", "\\x", "..", "../card1/x", "SAVE/../../x", "SAVE//x", "SAVE/", "",
                             "out/x", "out"};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        // A bad name is not refused at issue: the call is accepted with 0 and the refusal arrives
        // as the result of the sync.
        EXPECT_EQ(run(sceMcOpen(0, 0, name, MC_OPEN_CREATE | MC_OPEN_WRITE)), MC_RESULT_BADARG);
        EXPECT_EQ(run(sceMcMkdir(0, 0, name)), MC_RESULT_BADARG);
        EXPECT_EQ(run(sceMcDelete(0, 0, name)), MC_RESULT_BADARG);
        MCDIRENTRY e;
        EXPECT_EQ(run(sceMcGetDir(0, 0, name, 0, 1, &e)), MC_RESULT_BADARG);
    }
    // These are the places where an escape would show: "SAVE/../../x" and "out/x" both lead to x
    // in the root, and "../card1/x" leads into the other card.
    EXPECT_FALSE(exists("x"));
    EXPECT_FALSE(exists("card1/x"));
    int32_t fd = run(sceMcOpen(0, 0, "SAVE/inside", MC_OPEN_CREATE | MC_OPEN_WRITE));
    EXPECT_GE(fd, 0);
    EXPECT_EQ(run(sceMcClose(fd)), 0);
    EXPECT_TRUE(exists("card0/SAVE/inside"));
}

// "*" lists a folder: "." and ".." first, then its entries by name; a
// pattern may not leave the card folder.
TEST_F(Mc, PatternsListFolders) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    // Made in the order b, a, so a listing in order of creation would not pass for one sorted by
    // name.
    for (const char *name : {"SAVE/b", "SAVE/a"}) {
        const int32_t fd = run(sceMcOpen(0, 0, name, MC_OPEN_CREATE | MC_OPEN_WRITE));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(run(sceMcWrite(fd, "xyz", 3)), 3);
        ASSERT_EQ(run(sceMcClose(fd)), 0);
    }
    MCDIRENTRY table[8];
    ASSERT_EQ(run(sceMcGetDir(0, 0, "SAVE/*", 0, 8, table)), 4);
    const char *names[] = {".", "..", "a", "b"};
    for (int32_t i = 0; i < 4; ++i) EXPECT_STREQ(table[i].name, names[i]);
    EXPECT_EQ(table[2].size, 3u);
    EXPECT_EQ(table[0].attributes, MC_ATTR_FOLDER);
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/*", 0, 3, table)), 3) << "at most maxent";
    // The top folder lists ".", ".." and SAVE, which makes 3 entries and puts SAVE at index 2.
    ASSERT_EQ(run(sceMcGetDir(0, 0, "*", 0, 8, table)), 3);
    EXPECT_STREQ(table[2].name, "SAVE");
    for (const char *bad : {"/*", "../*", "SAVE/../../*", "/SAVE/*"})
        EXPECT_EQ(run(sceMcGetDir(0, 0, bad, 0, 8, table)), MC_RESULT_BADARG) << bad;
}

TEST_F(Mc, CallsCompleteThroughSync) {
    int32_t cmd = 0, result = 0;
    EXPECT_EQ(sceMcSync(1, &cmd, &result), -1);  // nothing pending
    // With a latency of 2, two polls in mode 1 answer 0 and the third answers 1 and does the work.
    MC_setlatency(2);
    ASSERT_EQ(sceMcMkdir(0, 0, "SAVE"), 0);
    // The refused delete is not queued either: SAVE still exists after the mkdir completes.
    EXPECT_EQ(sceMcDelete(0, 0, "SAVE"), MC_RESULT_BUSY);  // one call at a time
    EXPECT_EQ(sceMcSync(1, &cmd, &result), 0);
    EXPECT_EQ(sceMcSync(1, &cmd, &result), 0);
    EXPECT_FALSE(exists("card0/SAVE"));  // the work is done at completion
    EXPECT_EQ(sceMcSync(1, &cmd, &result), 1);
    EXPECT_EQ(cmd, MC_FUNC_MKDIR);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(exists("card0/SAVE"));
    // A completion is handed out once; after it nothing is pending again.
    EXPECT_EQ(sceMcSync(1, &cmd, &result), -1);

    // Mode 0 completes at once, whatever the latency.
    ASSERT_EQ(sceMcMkdir(0, 0, "SAVE"), 0);
    EXPECT_EQ(sceMcSync(0, &cmd, &result), 1);
    EXPECT_EQ(result, MC_RESULT_NOENTRY);  // it exists
    // Card numbers other than 0 and 1, and a second argument other than 0, are refused at issue,
    // so nothing is left pending for a sync.
    EXPECT_EQ(sceMcOpen(2, 0, "x", 1), MC_RESULT_BUSY);
    EXPECT_EQ(sceMcOpen(0, 1, "x", 1), MC_RESULT_BUSY);
}

TEST_F(Mc, FilesReadWriteSeekListAndDelete) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    // Opening for writing does not create a file without MC_OPEN_CREATE, and with it a missing
    // parent folder is still not made.
    EXPECT_EQ(run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_WRITE)), MC_RESULT_NOENTRY);
    EXPECT_EQ(run(sceMcOpen(0, 0, "NOFOLDER/data", MC_OPEN_CREATE | MC_OPEN_WRITE)), MC_RESULT_NOENTRY);
    EXPECT_EQ(run(sceMcOpen(0, 0, "SAVE", MC_OPEN_READ)), MC_RESULT_DENIED);
    int32_t fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_CREATE | MC_OPEN_WRITE));
    ASSERT_GE(fd, 0);
    // Seeking past the end of the empty file is allowed. The one byte written at 1999 makes the
    // file 2000 bytes long, and the gap before it reads as zeros.
    EXPECT_EQ(run(sceMcSeek(fd, 1999, MC_SEEK_SET)), 1999);
    EXPECT_EQ(run(sceMcWrite(fd, "Z", 1)), 1);
    EXPECT_EQ(run(sceMcSeek(fd, 10, MC_SEEK_SET)), 10);
    EXPECT_EQ(run(sceMcWrite(fd, "abc", 3)), 3);
    // A seek by 0 from the current position reports it: 10 plus the 3 bytes written is 13.
    EXPECT_EQ(run(sceMcSeek(fd, 0, MC_SEEK_CUR)), 13);
    EXPECT_EQ(run(sceMcSeek(fd, -1, MC_SEEK_SET)), MC_RESULT_BADARG);
    char buf[8];
    EXPECT_EQ(run(sceMcRead(fd, buf, 1)), MC_RESULT_DENIED);  // write-only
    EXPECT_EQ(run(sceMcClose(fd)), 0);
    EXPECT_EQ(run(sceMcClose(fd)), MC_RESULT_BADARG);

    fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_READ));
    ASSERT_GE(fd, 0);
    // 2000 - 4 = 1996, so only 4 of the 8 bytes asked for next are there: three zeros of the gap
    // and the Z at 1999.
    EXPECT_EQ(run(sceMcSeek(fd, -4, MC_SEEK_END)), 1996);
    EXPECT_EQ(run(sceMcRead(fd, buf, 8)), 4);  // up to the end
    EXPECT_EQ(std::memcmp(buf, "\0\0\0Z", 4), 0);
    EXPECT_EQ(run(sceMcSeek(fd, 9, MC_SEEK_SET)), 9);
    EXPECT_EQ(run(sceMcRead(fd, buf, 5)), 5);
    // Bytes 9 to 13: a zero on each side of the "abc" written at 10. memcmp is needed because a
    // string comparison would stop at the first zero.
    EXPECT_EQ(std::memcmp(buf, "\0abc\0", 5), 0);
    EXPECT_EQ(run(sceMcWrite(fd, "x", 1)), MC_RESULT_DENIED);  // read-only
    EXPECT_EQ(run(sceMcDelete(0, 0, "SAVE/data")), MC_RESULT_DENIED);  // open
    EXPECT_EQ(run(sceMcClose(fd)), 0);

    MCDIRENTRY e[2];
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/data", 0, 2, e)), 1);
    EXPECT_EQ(e[0].size, 2000u);
    EXPECT_EQ(e[0].attributes, MC_ATTR_FILE);
    EXPECT_STREQ(e[0].name, "data");
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE", 0, 1, e)), 1);
    EXPECT_EQ(e[0].size, 3u);  // ".", ".." and the file
    EXPECT_EQ(e[0].attributes, MC_ATTR_FOLDER);
    // A name that matches nothing is an empty listing, not an error.
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/none", 0, 1, e)), 0);

    int32_t type = -1, freeClusters = -1, format = -1;
    EXPECT_EQ(run(sceMcGetInfo(0, 0, &type, &freeClusters, &format)), 0);
    EXPECT_EQ(freeClusters, MC_DEFAULT_CLUSTERS - 2 - 1);  // the file's two clusters, the folder

    EXPECT_EQ(run(sceMcDelete(0, 0, "SAVE")), MC_RESULT_DENIED);  // not empty
    EXPECT_EQ(run(sceMcDelete(0, 0, "SAVE/data")), 0);
    EXPECT_EQ(run(sceMcDelete(0, 0, "SAVE/data")), MC_RESULT_NOENTRY);
    EXPECT_EQ(run(sceMcDelete(0, 0, "SAVE")), 0);
    EXPECT_FALSE(exists("card0/SAVE"));
}

// One scripted card: the state it is put in, whether a change is announced, and what the first
// sceMcGetInfo and a later mkdir must then answer.
struct CardCase {
    int32_t state;
    bool changed;
    int32_t result, type, format;
    int32_t otherCalls;  // what a mkdir completes with
};

TEST_F(Mc, ScriptedCardStates) {
    const CardCase cases[] = {
        {MC_CARD_PRESENT, false, 0, MC_TYPE_CARD, 1, 0},
        {MC_CARD_PRESENT, true, MC_RESULT_CHANGED, MC_TYPE_CARD, 1, 0},
        {MC_CARD_UNFORMATTED, false, 0, MC_TYPE_CARD, 0, MC_RESULT_UNFORMATTED},
        {MC_CARD_UNFORMATTED, true, MC_RESULT_UNFORMATTED, MC_TYPE_CARD, 0, MC_RESULT_UNFORMATTED},
        {MC_CARD_OTHER, false, 0, MC_TYPE_OTHER, 0, MC_RESULT_NOCARD},
        {MC_CARD_NONE, false, MC_RESULT_NOCARD, MC_TYPE_NONE, 0, MC_RESULT_NOCARD},
    };
    for (const CardCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " changed " << c.changed);
        // Clears the state and any change left by the previous row. The folders on the host
        // survive a reset.
        MC_reset();
        MC_setcard(1, c.state);
        if (c.changed) MC_changecard(1);
        int32_t type = -1, freeClusters = -1, format = -1;
        // The first query uses up a pending change; the second must answer 0 for the same card,
        // except that a missing card goes on answering MC_RESULT_NOCARD.
        EXPECT_EQ(run(sceMcGetInfo(1, 0, &type, &freeClusters, &format)), c.result);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(format, c.format);
        // A change is reported once.
        EXPECT_EQ(run(sceMcGetInfo(1, 0, &type, &freeClusters, &format)), c.result == MC_RESULT_NOCARD ? c.result : 0);
        EXPECT_EQ(run(sceMcMkdir(1, 0, "D")), c.otherCalls);
        // Where the mkdir worked, D would outlive the reset and make the next row's mkdir answer
        // MC_RESULT_NOENTRY. In the other rows there is nothing to delete, so the result is
        // ignored.
        run(sceMcDelete(1, 0, "D"));
    }

    // Formatting: a card is needed; an unformatted one is emptied and formatted.
    MC_reset();
    // The reset has put the card back to present after the last row took it out, so OLD can be
    // made before the card is declared unformatted.
    ASSERT_EQ(run(sceMcMkdir(1, 0, "OLD")), 0);
    MC_setcard(1, MC_CARD_UNFORMATTED);
    EXPECT_EQ(run(sceMcFormat(1, 0)), 0);
    EXPECT_FALSE(exists("card1/OLD"));
    EXPECT_EQ(run(sceMcMkdir(1, 0, "NEW")), 0);
    MC_setcard(1, MC_CARD_NONE);
    EXPECT_EQ(run(sceMcFormat(1, 0)), MC_RESULT_NOCARD);

    // Unformatting empties the card, which then reads as unformatted until
    // formatted again; an injected result does nothing else.
    MC_reset();
    ASSERT_EQ(run(sceMcMkdir(1, 0, "OLD")), 0);
    // The injected result is used up by one call, so the first unformat leaves OLD alone and the
    // second one really empties the card.
    MC_inject(MC_FUNC_UNFORMAT, -5);
    EXPECT_EQ(run(sceMcUnformat(1, 0)), -5);
    EXPECT_TRUE(exists("card1/OLD"));
    int32_t sync = -1;
    // Synced by hand instead of through run() to read back the function code and to pass no result
    // pointer.
    ASSERT_EQ(sceMcUnformat(1, 0), 0);
    EXPECT_EQ(sceMcSync(0, &sync, nullptr), 1);
    EXPECT_EQ(sync, MC_FUNC_UNFORMAT);
    EXPECT_FALSE(exists("card1/OLD"));
    {
        int32_t type = -1, freeClusters = -1, format = -1;
        EXPECT_EQ(run(sceMcGetInfo(1, 0, &type, &freeClusters, &format)), 0);
        EXPECT_EQ(format, 0);
    }
    EXPECT_EQ(run(sceMcMkdir(1, 0, "NEW")), MC_RESULT_UNFORMATTED);
    EXPECT_EQ(run(sceMcFormat(1, 0)), 0);
    // NEW was also made earlier in this test and stayed on the host through the reset. Making it
    // again succeeds only because the card has been emptied since.
    EXPECT_EQ(run(sceMcMkdir(1, 0, "NEW")), 0);
    MC_setcard(1, MC_CARD_NONE);
    EXPECT_EQ(run(sceMcUnformat(1, 0)), MC_RESULT_NOCARD);

    // Without a root no card is inserted.
    MC_reset();
    MC_setroot(nullptr);
    // With no root set, the module falls back to this variable, so one inherited from the
    // environment would insert a card here.
    unsetenv("QURO_MEMCARD_ROOT");
    int32_t type = -1, freeClusters, format;
    EXPECT_EQ(run(sceMcGetInfo(0, 0, &type, &freeClusters, &format)), MC_RESULT_NOCARD);
    EXPECT_EQ(type, MC_TYPE_NONE);
    // The variable is looked up again by a later call: the card appears without a reset.
    setenv("QURO_MEMCARD_ROOT", root.c_str(), 1);
    EXPECT_EQ(run(sceMcGetInfo(0, 0, &type, &freeClusters, &format)), 0);
    EXPECT_EQ(std::string(MC_cardfolder(0)), root + "/card0");
    unsetenv("QURO_MEMCARD_ROOT");
}

TEST_F(Mc, InjectedResultsTakeTheNextCallOfTheirKind) {
    // Results are queued by function: the two for mkdir come out in the order -3, -5, and the one
    // for getinfo between them does not disturb that.
    MC_inject(MC_FUNC_MKDIR, -3);
    MC_inject(MC_FUNC_GETINFO, -8);
    MC_inject(MC_FUNC_MKDIR, -5);
    int32_t type = -1, freeClusters, format;
    EXPECT_EQ(run(sceMcGetInfo(0, 0, &type, &freeClusters, &format)), -8);
    EXPECT_EQ(type, MC_TYPE_CARD);  // the card is still reported
    EXPECT_EQ(run(sceMcMkdir(0, 0, "D")), -3);
    EXPECT_EQ(run(sceMcMkdir(0, 0, "D")), -5);
    // Neither injected mkdir did any work, so the third call finds the name free and returns 0.
    EXPECT_FALSE(exists("card0/D"));
    EXPECT_EQ(run(sceMcMkdir(0, 0, "D")), 0);
}

TEST_F(Mc, SavesAreAllOrNothing) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    saveText("previous save");
    int32_t type, before, format, after;
    ASSERT_EQ(run(sceMcGetInfo(0, 0, &type, &before, &format)), 0);

    // While a save is written everything else sees the previous file.
    int32_t fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_READ | MC_OPEN_WRITE));
    ASSERT_GE(fd, 0);
    char back[16] = {};
    EXPECT_EQ(run(sceMcRead(fd, back, 8)), 8);  // the writer reads its own copy
    EXPECT_EQ(std::string(back), "previous");
    // The read moved the position to 8; without going back the new data would start behind
    // "previous".
    EXPECT_EQ(run(sceMcSeek(fd, 0, MC_SEEK_SET)), 0);
    std::string big(3000, 'n');
    EXPECT_EQ(run(sceMcWrite(fd, big.data(), 3000)), 3000);
    // A flush succeeds but does not publish the save; the old file stays in place until the close.
    EXPECT_EQ(run(sceMcFlush(fd)), 0);
    EXPECT_EQ(contents("card0/SAVE/data"), "previous save");
    MCDIRENTRY e;
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/data", 0, 1, &e)), 1);
    EXPECT_EQ(e.size, 13u);
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE", 0, 1, &e)), 1);
    // Still ".", ".." and data: the unfinished copy is not counted as an entry of the folder, nor
    // are its 3000 bytes taken from the free clusters below.
    EXPECT_EQ(e.size, 3u);
    ASSERT_EQ(run(sceMcGetInfo(0, 0, &type, &after, &format)), 0);
    EXPECT_EQ(after, before);
    int32_t reader = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_READ));
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run(sceMcRead(reader, back, 13)), 13);
    EXPECT_EQ(std::string(back, 13), "previous save");
    EXPECT_EQ(run(sceMcClose(reader)), 0);
    EXPECT_EQ(run(sceMcClose(fd)), 0);
    EXPECT_EQ(contents("card0/SAVE/data"), big);

    // A file made by a save appears only when it is closed.
    fd = run(sceMcOpen(0, 0, "SAVE/new", MC_OPEN_CREATE | MC_OPEN_WRITE));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/new", 0, 1, &e)), 0);
    EXPECT_EQ(run(sceMcClose(fd)), 0);
    EXPECT_EQ(run(sceMcGetDir(0, 0, "SAVE/new", 0, 1, &e)), 1);

    // A save dropped without a close, or by a format, leaves no trace.
    saveText("previous save");
    for (int drop = 0; drop < 2; drop++) {
        fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_WRITE));
        ASSERT_GE(fd, 0);
        EXPECT_EQ(run(sceMcWrite(fd, "half", 4)), 4);
        // The injected close fails without doing its work, so the save stays open and unpublished.
        // The first pass then drops it by a reset, which keeps the root so that the second pass
        // can open the file again; the second pass drops it by a format, after which the handle is
        // no longer valid.
        MC_inject(MC_FUNC_CLOSE, -8);
        EXPECT_EQ(run(sceMcClose(fd)), -8);
        if (drop == 0) {
            MC_reset();
            EXPECT_EQ(contents("card0/SAVE/data"), "previous save");
        } else {
            EXPECT_EQ(run(sceMcFormat(0, 0)), 0);
            EXPECT_FALSE(exists("card0/SAVE"));
            EXPECT_EQ(run(sceMcClose(fd)), MC_RESULT_BADARG);
        }
    }
}

TEST_F(Mc, RenameKeepsTheEntryUnderOneOfItsNames) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "NEW~")), 0);
    ASSERT_EQ(run(sceMcMkdir(0, 0, "TAKEN")), 0);
    int32_t fd = run(sceMcOpen(0, 0, "NEW~/data", MC_OPEN_CREATE | MC_OPEN_WRITE));
    ASSERT_GE(fd, 0);
    ASSERT_EQ(run(sceMcWrite(fd, "abc", 3)), 3);
    ASSERT_EQ(run(sceMcClose(fd)), 0);
    fd = run(sceMcOpen(0, 0, "NEW~/data", MC_OPEN_READ));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(run(sceMcRename(0, 0, "NEW~/data", "other")), MC_RESULT_DENIED) << "open";
    ASSERT_EQ(run(sceMcClose(fd)), 0);
    // The new name is a bare name within the same folder, so one with a slash is a bad argument.
    // The row that succeeds has to stay last, since NEW~ is gone after it.
    struct Case {
        const char *name, *newName;
        int32_t result;
    } cases[] = {
        {"NEW~", "TAKEN", MC_RESULT_DENIED},  // an empty folder is still a taken name
        {"MISSING", "X", MC_RESULT_NOENTRY},
        {"NEW~", "../X", MC_RESULT_BADARG},
        {"NEW~", "A/B", MC_RESULT_BADARG},
        {"NEW~", "", MC_RESULT_BADARG},
        {"NEW~", "SAVE", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(run(sceMcRename(0, 0, c.name, c.newName)), c.result) << c.newName;
    EXPECT_FALSE(exists("card0/NEW~"));
    EXPECT_EQ(contents("card0/SAVE/data"), "abc");
    // "data2" is given without a folder and the file stays in SAVE.
    EXPECT_EQ(run(sceMcRename(0, 0, "SAVE/data", "data2")), 0);
    EXPECT_EQ(contents("card0/SAVE/data2"), "abc");
}

TEST_F(Mc, ACardThatFailsFromACallOnDoesNothingMore) {
    // One more call goes through, and the calls after it fail with the given result without
    // touching the card, until a reset lifts it.
    MC_failafter(1, MC_RESULT_NOCARD);
    EXPECT_EQ(run(sceMcMkdir(0, 0, "A")), 0);
    EXPECT_EQ(run(sceMcMkdir(0, 0, "B")), MC_RESULT_NOCARD);
    EXPECT_EQ(run(sceMcDelete(0, 0, "A")), MC_RESULT_NOCARD);
    EXPECT_TRUE(exists("card0/A"));
    EXPECT_FALSE(exists("card0/B"));
    MC_reset();
    MC_setroot(root.c_str());
    EXPECT_EQ(run(sceMcMkdir(0, 0, "B")), 0);
}

TEST_F(Mc, ASaveKilledHalfWayLeavesThePreviousFile) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    std::string previous(5000, 'p');
    saveText(previous);
    // The child has its own copy of the module's state but writes to the same host folder, so the
    // parent can look at what the killed save left behind.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string half(2500, 'h');
        int32_t fd = -1;
        // No run() here: a failed expectation would be recorded only in the child and lost with
        // it.
        if (sceMcOpen(0, 0, "SAVE/data", MC_OPEN_WRITE) == 0) sceMcSync(0, nullptr, &fd);
        if (fd >= 0 && sceMcWrite(fd, half.data(), 2500) == 0) sceMcSync(0, nullptr, nullptr);
        // SIGKILL cannot be caught, so no exit hook or destructor gets to finish or clean up the
        // open save. The parent checks for death by signal, which tells this apart from reaching
        // the _exit.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents("card0/SAVE/data"), previous);
    // The next save goes through as usual.
    saveText("after");
    EXPECT_EQ(contents("card0/SAVE/data"), "after");
}

// A host that cannot store a save (here its file size limit, as a full disc)
// answers as a full card, keeps the previous file, says so once naming the
// file, and the run ends as a failed one.
TEST_F(Mc, AHostThatCannotStoreTheSaveFailsTheRun) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    saveText("previous save");
    // Runs in the child process of EXPECT_EXIT, so the lowered limit and the ignored signal do not
    // reach the other tests. The exit codes 9, 2, 3 and 4 tell which step went wrong.
    const auto saveTooBig = [this] {
        const rlimit limit{4096, 4096};
        // Going over the file size limit raises SIGXFSZ, which kills the process by default.
        // Ignored, it lets the write fail with an error the module can answer; 8000 bytes are well
        // over the limit of 4096.
        if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(9);
        const std::string big(8000, 'b');
        // Two failing saves of the same file, while the pattern below is anchored at both ends and
        // allows a single message.
        for (int attempt = 0; attempt < 2; attempt++) {
            const int32_t fd = run(sceMcOpen(0, 0, "SAVE/data", MC_OPEN_WRITE));
            if (fd < 0 || run(sceMcWrite(fd, big.data(), 8000)) != MC_RESULT_FULL) _exit(2);
            if (run(sceMcClose(fd)) != MC_RESULT_FULL) _exit(3);
        }
        if (contents("card0/SAVE/data") != "previous save") _exit(4);
        // Asks for status 0; the failed save that was noted turns it into 1.
        KERNEL_exit(0);
    };
    EXPECT_EXIT(saveTooBig(), testing::ExitedWithCode(1),
                "^memory card: cannot write [^\n]*/card0/SAVE/data \\(File too large\\)\n$");
    EXPECT_EQ(contents("card0/SAVE/data"), "previous save");
}

TEST_F(Mc, CurrentFolderAndFlush) {
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SAVE")), 0);
    char previous[MC_PATHBYTES] = "unset";
    // The last argument receives the folder that was current before the call, written from the
    // card's top folder, which is "/".
    EXPECT_EQ(run(sceMcChdir(0, 0, "SAVE", previous)), 0);
    EXPECT_STREQ(previous, "/");
    ASSERT_EQ(run(sceMcMkdir(0, 0, "SUB")), 0);
    EXPECT_TRUE(exists("card0/SAVE/SUB"));
    EXPECT_EQ(run(sceMcChdir(0, 0, "SUB", previous)), 0);
    EXPECT_STREQ(previous, "/SAVE");
    // A leading slash starts at the card's top folder; a name without one starts at the current
    // folder, as the mkdir of SUB did.
    EXPECT_EQ(run(sceMcChdir(0, 0, "/SAVE", previous)), 0);
    EXPECT_STREQ(previous, "/SAVE/SUB");
    int32_t fd = run(sceMcOpen(0, 0, "file", MC_OPEN_CREATE | MC_OPEN_WRITE));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(run(sceMcClose(fd)), 0);
    EXPECT_TRUE(exists("card0/SAVE/file"));
    EXPECT_FALSE(exists("card1/SAVE"));  // each card has its own current folder

    // The current folder is /SAVE, so ".." and "SUB/../.." would only reach the top of the card.
    // They are refused all the same: a ".." is not resolved, wherever it leads.
    const char *refused[] = {"..", "/../card1", "SUB/../..", "", "\\x", "SUB//x"};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run(sceMcChdir(0, 0, name, nullptr)), MC_RESULT_BADARG);
    }
    EXPECT_EQ(run(sceMcChdir(0, 0, "none", nullptr)), MC_RESULT_NOENTRY);
    EXPECT_EQ(run(sceMcChdir(0, 0, "file", nullptr)), MC_RESULT_NOENTRY);
    MC_inject(MC_FUNC_CHDIR, -3);
    EXPECT_EQ(run(sceMcChdir(0, 0, "/", nullptr)), -3);
    EXPECT_EQ(run(sceMcChdir(0, 0, "/", previous)), 0);
    // Still /SAVE: neither the refused changes nor the injected one moved the current folder.
    EXPECT_STREQ(previous, "/SAVE");
    EXPECT_EQ(sceMcChdir(2, 0, "/", nullptr), MC_RESULT_BUSY);
    MC_setcard(0, MC_CARD_NONE);
    EXPECT_EQ(run(sceMcChdir(0, 0, "/", nullptr)), MC_RESULT_NOCARD);

    EXPECT_EQ(run(sceMcFlush(5)), MC_RESULT_BADARG);
    MC_inject(MC_FUNC_FLUSH, -5);
    // The injected result is answered although no file is open.
    EXPECT_EQ(run(sceMcFlush(0)), -5);
}

}  // namespace
