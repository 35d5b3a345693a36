// Pop-ups: the picture archive loaded packed or not, alone or as an archive
// of shape files, refused when damaged and kept to forty pictures; alpha by
// pop-up type and fade; the full-screen type's boxes; texts; the shoot-out
// icons.
#include "cmn/src/rm/rmpopup.h"

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bepopio.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rm/rmfont.h"
#include "core/refpack.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/fe/feart.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/shapewriter.h"

namespace {

// Builds a shape file of 8 x 8 pictures whose names count in base 26: paa for 0, paz for 25, pba
// for 26. Another starting letter keeps the names of two files apart, as with paa and pxa.
std::vector<uint8_t> shapeFile(int32_t count, char first = 'a') {
    SHAPEFILEDESC f;
    for (int32_t i = 0; i < count; ++i) {
        std::string name = "p";
        name += static_cast<char>(first + i / 26);
        name += static_cast<char>('a' + i % 26);
        f.shapes.push_back(FEART_image(name.c_str(), "", 0, 0, 8, 8));
    }
    std::vector<uint8_t> out;
    EXPECT_EQ(SHAPEWRITER_build(f, out), 1);
    return out;
}

std::vector<uint8_t> packed(const std::vector<uint8_t> &plain) {
    // Small or dense input can grow when packed, so the buffer has room to spare and is then cut
    // to the length refpack returns.
    std::vector<uint8_t> out(plain.size() * 2 + 64);
    const int32_t n = refpack(plain.data(), static_cast<int32_t>(plain.size()), out.data(), 1);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Wraps complete shape files as members m0.ssh, m1.ssh and so on of one archive.
std::vector<uint8_t> archive(const std::vector<std::vector<uint8_t>> &members) {
    std::vector<BIGMEMBER> m;
    for (size_t i = 0; i < members.size(); ++i) m.push_back({"m" + std::to_string(i) + ".ssh", members[i]});
    std::vector<uint8_t> out;
    EXPECT_EQ(BIGWRITER_build(m, BIGWRITEROPTIONS{}, out), 1);
    return out;
}

// Makes a copy in a MEM_alloc block for RMPOPUP_takeArchive, since a vector would free its own
// storage.
void *consoleCopy(const std::vector<uint8_t> &bytes) {
    void *p = MEM_alloc("popup test", static_cast<int32_t>(bytes.size()), 0);
    std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

class RmPopup : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        FEENGINE_setIngame(1);
        FETEXMGR_init(175);
        // The pop-up state and the shoot-out results are globals that the tests write, so both
        // start afresh each time. The screen size is also set again, because one test widens it to
        // 704.
        bepopup = BEPOPUP_STATE{};
        AIstats.shootOut = STATSSHOOTOUT{};
        SCREENwidth = 640;
        SCREENheight = 448;
    }
    void TearDown() override {
        RMPOPUP_purge();
        RMPOPUP_purgeBigFile();
        FETEXMGR_purge();
    }
    // Draws a layout of the given objects as pop-up type `type`.
    static void draw(int32_t type, std::vector<BEPOPIO_OBJECT> objects) {
        std::vector<BEPOPIO_OBJECT *> list;
        // Taken by reference so that the list points at the vector's own elements. They live as
        // long as this call, which is as long as the layout is used.
        for (BEPOPIO_OBJECT &o : objects) list.push_back(&o);
        BEPOPIO_POPUP layout = {};
        layout.type = type;
        layout.numObjects = static_cast<int32_t>(list.size());
        layout.objects = list.data();
        // The type goes into the shared pop-up state as well as the layout, so the two agree while
        // drawing.
        bepopup.content.type = type;
        // Emptied just before drawing, so that drawn() finds the calls of this layout and none
        // from an earlier one.
        CALLLOG_clear();
        _drawPopup(&layout);
    }
    static BEPOPIO_OBJECT box(int32_t x, int32_t y, int32_t w, int32_t h) {
        BEPOPIO_OBJECT o = {};
        o.type = BEPOPOBJ_RECT;
        // The four corners are the same red with alpha 128, which is full strength here: unfaded,
        // it is logged as FF.
        o.rect = {x, y, w, h, {{255, 0, 0, 128}, {255, 0, 0, 128}, {255, 0, 0, 128}, {255, 0, 0, 128}}, 1};
        return o;
    }
    // Picks the logged calls that begin with the prefix and keeps their order, so the first entry
    // belongs to the first object drawn.
    static std::vector<std::string> drawn(const char *prefix) {
        std::vector<std::string> out;
        for (const std::string &e : rmtest::entries())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
};

TEST_F(RmPopup, ArchiveLoadsPackedOrNotAndKeepsFortyPictures) {
    // The damaged file is the first 40 bytes of a good one; badPack is half of a good packed
    // stream. The first is kept but yields no pictures, while the second can't be unpacked and is
    // refused.
    const std::vector<uint8_t> five = shapeFile(5), damaged(five.begin(), five.begin() + 40);
    std::vector<uint8_t> badPack = packed(five);
    badPack.resize(badPack.size() / 2);
    // Rows pair with images by index, so both lists must keep the same order. The archive of five
    // and three gives 8 pictures. The last two rows offer 45 and 25 + 25 = 50, and both stop at
    // 40.
    static const struct Row {
        const char *what;
        int32_t kept, pictures;
    } expect[] = {{"plain", 1, 5},   {"packed", 1, 5},          {"archive", 1, 8},        {"packed archive", 1, 8},
                  {"truncated", 1, 0}, {"truncated packing", 0, 0}, {"forty-five", 1, 40}, {"two of twenty-five", 1, 40}};
    const std::vector<std::vector<uint8_t>> images = {
        five, packed(five), archive({five, shapeFile(3, 'x')}), packed(archive({five, shapeFile(3, 'x')})),
        damaged, badPack, shapeFile(45), archive({shapeFile(25), shapeFile(25, 'm')})};
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(RMPOPUP_takeArchive(consoleCopy(images[i]), static_cast<int32_t>(images[i].size())),
                  expect[i].kept)
            << expect[i].what;
        RMPOPUP_initTextures();
        EXPECT_EQ(sFileDesc.total, expect[i].pictures) << expect[i].what;
        for (int32_t k = 0; k < sFileDesc.total; ++k) ASSERT_NE(sFileDesc.desc[k], nullptr);
        // Registration restarts at every match entry.
        RMPOPUP_initTextures();
        EXPECT_EQ(sFileDesc.total, expect[i].pictures) << expect[i].what;
        // Clears the registered textures so that the next image starts with none from this one.
        FETEXMGR_purgeAllTextures();
    }
    // From the data folder, under its name.
    const std::vector<uint8_t> p = packed(five);
    rmtest::writeFile("data/popups/popups.abg", std::string(p.begin(), p.end()));
    RMPOPUP_loadBigFile();
    ASSERT_NE(gRMPopup_BigFile, nullptr);
    // The file on disk is packed, yet the size and bytes held afterwards are those of the plain
    // file: loading unpacks it.
    EXPECT_EQ(gRMPopup_BigSize, static_cast<int32_t>(five.size()));
    EXPECT_EQ(std::memcmp(gRMPopup_BigFile, five.data(), five.size()), 0);
    RMPOPUP_purgeBigFile();
    EXPECT_EQ(gRMPopup_BigFile, nullptr);
}

TEST_F(RmPopup, AlphaByTypeAndFade) {
    // Types 29 and 30 follow the fade: half of full strength gives 7F. Types 60 and 65 ignore it
    // and stay at FF, even at a fade of 0. Type 59, just below them, fades to 00 again.
    static const struct {
        int32_t type;
        float fade;
        const char *alpha;  // the corners' alpha byte
    } rows[] = {{29, 0.5f, "7F"}, {30, 0.5f, "7F"}, {60, 0.5f, "FF"}, {65, 0.0f, "FF"}, {59, 0.0f, "00"},
                {66, 1.0f, "FF"}};
    for (const auto &r : rows) {
        bepopup.alpha = r.fade;
        draw(r.type, {box(100, 50, 80, 20)});
        const auto q = drawn("RMSIMPLE_drawQuad(");
        ASSERT_EQ(q.size(), 1u) << r.type;
        EXPECT_NE(q[0].find(std::string("FF0000") + r.alpha), std::string::npos) << r.type << " " << q[0];
    }
}

TEST_F(RmPopup, FullScreenTypeStretchesItsBoxes) {
    bepopup.alpha = 1.0f;
    SCREENwidth = 704;
    SCREENheight = 448;
    // Layouts are made for 640 x 480. The first box spans the full width and ends at 400 + 80 =
    // 480, so on this screen it must be 704 wide and end at 448. The second touches no edge and
    // keeps its 100 x 20.
    draw(30, {box(0, 400, 640, 80), box(10, 10, 100, 20)});
    const auto q = drawn("RMSIMPLE_drawQuad(");
    ASSERT_EQ(q.size(), 2u);
    int32_t x, y, w, h;
    ASSERT_EQ(std::sscanf(q[0].c_str(), "RMSIMPLE_drawQuad(0,%d,%d,%d,%d", &x, &y, &w, &h), 4) << q[0];
    EXPECT_EQ(w, 704);
    EXPECT_EQ(y + h, 448);
    ASSERT_EQ(std::sscanf(q[1].c_str(), "RMSIMPLE_drawQuad(0,%d,%d,%d,%d", &x, &y, &w, &h), 4) << q[1];
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 20);
}

TEST_F(RmPopup, TextsTakeTheirFieldBeforeTheirStringAndSkipEmptyLines) {
    RMFONT_init();
    bepopup.alpha = 1.0f;
    bepopup.played = 7;
    BEPOPIO_OBJECT t = {};
    t.type = BEPOPOBJ_TEXTBOX;
    // The field wins over string 12345: the text drawn is the 7 from bepopup.played.
    t.fieldId = 2;  // games played
    t.text = {40, 30, 200, 20, 12345, 0, 0, 0};
    draw(5, {t});
    auto texts = drawn("RMFONT_drawTextW(");
    ASSERT_EQ(texts.size(), 1u);  // one line: the three others are empty
    EXPECT_NE(texts[0].find(",7)"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[0].rfind("RMFONT_drawTextW(", 0), 0u);
    // Right-aligned: the line ends at the box's right edge.
    const std::string drawn0 = texts[0];
    t.text.align = 2;
    draw(5, {t});
    texts = drawn("RMFONT_drawTextW(");
    ASSERT_EQ(texts.size(), 1u);
    int32_t left = 0, right = 0;
    ASSERT_EQ(std::sscanf(drawn0.c_str(), "RMFONT_drawTextW(%d", &left), 1);
    ASSERT_EQ(std::sscanf(texts[0].c_str(), "RMFONT_drawTextW(%d", &right), 1);
    const uint16_t seven[2] = {'7', 0};
    // The box starts at 40 and is 200 wide. Left-aligned text starts at its left edge,
    // right-aligned text at the right edge less the width of "7", so the two starts differ by 200
    // minus that width.
    EXPECT_EQ(right - left, 200 - RMFONT_getWidthW(RMFONT_getFont(), seven));
    // Fully faded: nothing.
    bepopup.alpha = 0.0f;
    // At a fade of 0 the text call is left out altogether, not made with an invisible colour.
    draw(5, {t});
    EXPECT_TRUE(drawn("RMFONT_drawTextW(").empty());
    RMFONT_purge();
}

TEST_F(RmPopup, ShootOutIconsByKickResult) {
    // Kick 2 of the away side: ids 120 (first set), 130 (second), 140 (third).
    static const struct {
        // Results 0 and 3 show the first icon alone, 1 adds the second, and 2 replaces both with
        // the third.
        uint32_t result;
        int32_t first, second, third;
    } rows[] = {{0, 1, 0, 0}, {3, 1, 0, 0}, {1, 1, 1, 0}, {2, 0, 0, 1}};
    for (const auto &r : rows) {
        AIstats.shootOut.results[1][2] = r.result;
        EXPECT_EQ(_showPicture(120, 0), r.first) << r.result;
        EXPECT_EQ(_showPicture(130, 0), r.second) << r.result;
        EXPECT_EQ(_showPicture(140, 0), r.third) << r.result;
        // Id 115 is five below 120 because the home side's five kicks come before the away side's.
        // It stays visible while the away result changes, so the sides are read separately.
        EXPECT_EQ(_showPicture(115, 0), 1) << r.result;  // the home side's kick 2 is still 0
    }
    // The second argument matters for some pictures: 77 is hidden at 13 and shown at 14, and 79 is
    // hidden at 14. Picture 5 is an ordinary one and is shown at 13.
    EXPECT_EQ(_showPicture(77, 13), 0);
    EXPECT_EQ(_showPicture(77, 14), 1);
    EXPECT_EQ(_showPicture(79, 14), 0);
    EXPECT_EQ(_showPicture(5, 13), 1);
}

}  // namespace
