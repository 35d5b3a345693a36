// The demo's front-end art (see demofeart.h).
#include "tools/lib/demofeart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/refpack.h"

#include "tools/lib/bigwriter.h"
#include "tools/lib/demodb.h"
#include "tools/lib/shapewriter.h"

namespace {

enum : uint8_t { TYPE8 = 0x02, COMMENT = 'o' };

// Full strength: the synthesizer blends at alpha / 0x80.
constexpr uint32_t OPAQUE = 0x80;

// The pages of the lists' highlight bar (128 x 16) and of the highlighted
// button (128 x 32), each holding its image alone: the two are drawn from
// their pages as a whole, and the pages of the other art are mostly light.
constexpr int LISTBAR_PAGE = 3, BUTTONHI_PAGE = 4;

// One image cut from a texture file: where it lies on its page and the
// pattern of its pixels.
struct CUT {
    const char *name;
    const char *file;  // texture file
    int index, count;
    int x, y, w, h;    // on the pages: x / 256 and y / 256 pick the page
    int pattern;       // 0 gradient, 1 frame, 2 stripes, 3 disc, 8 game pad, 9 dark bar, 10 plus sign,
                       // 11 light fill, 12 dim fill, 13 crest, 14 shirt, 15 disabled button, 16 bar chart,
                       // 17 list bar
    int hue;
};

uint8_t shade(const CUT &c, int x, int y) {
    switch (c.pattern) {
    case 1: {
        const bool edge = x < 2 || y < 2 || x >= c.w - 2 || y >= c.h - 2;
        return static_cast<uint8_t>(edge ? 255 : 64 + (y * 96) / c.h);
    }
    case 2: return static_cast<uint8_t>(((x + y) / 4) & 1 ? 200 : 120);
    case 3: {
        const int dx = 2 * x - c.w, dy = 2 * y - c.h, r = c.w < c.h ? c.w : c.h;
        return static_cast<uint8_t>(dx * dx + dy * dy < r * r ? 230 : 0);
    }
    case 8: {
        // A pad: a body with two grips below it and a light button.
        const int body = y >= c.h / 4 && y < (c.h * 5) / 8 && x >= c.w / 8 && x < (c.w * 7) / 8;
        const int grip = y >= (c.h * 5) / 8 && y < (c.h * 7) / 8 &&
                         ((x >= c.w / 8 && x < (c.w * 3) / 8) || (x >= (c.w * 5) / 8 && x < (c.w * 7) / 8));
        const int dx = x - (c.w * 11) / 16, dy = y - (c.h * 7) / 16, pad = c.w / 16 + 1;
        if (body && dx * dx + dy * dy <= pad * pad) return 255;
        return static_cast<uint8_t>(body || grip ? 150 : 0);
    }
    case 10: {
        // A plus sign (the injury mark).
        const int cx = c.w / 2, cy = c.h / 2, arm = (c.w < c.h ? c.w : c.h) / 6 + 1;
        const bool bar = (x >= cx - arm && x < cx + arm && y >= 1 && y < c.h - 1) ||
                         (y >= cy - arm && y < cy + arm && x >= 1 && x < c.w - 1);
        return static_cast<uint8_t>(bar ? 230 : 0);
    }
    case 13: {
        // A crest: a shield with a flat top, straight sides to halfway down
        // and a rounded point, a light rim, its halves in two shades and a
        // light chevron across them.
        const float u = (2.0f * static_cast<float>(x) + 1.0f) / static_cast<float>(c.w) - 1.0f;
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
        auto half = [](float at) {
            if (at < 0.06f || at > 0.96f) return -1.0f;
            if (at <= 0.5f) return 0.84f;
            const float k = (at - 0.5f) / 0.46f;
            return 0.84f * std::sqrt(1.0f - k * k);
        };
        const float a = u < 0.0f ? -u : u, w = half(v);
        if (a > w) return 0;
        if (a > w - 0.12f || v < 0.12f || half(v + 0.06f) < a) return 255;
        const float chevron = v - 0.34f - 0.35f * a;
        if (chevron > -0.07f && chevron < 0.07f) return 255;
        return static_cast<uint8_t>(u < 0.0f ? 215 : 165);
    }
    case 16: {
        // A bar chart: six light bars on a dim ground over a light base
        // line, their heights (three to nine tenths) by the image's place
        // in its file.
        const int bar = x * 6 / (c.w ? c.w : 1), left = bar * c.w / 6;
        const int height = c.h * (3 + (c.index * 5 + bar * 3) % 7) / 10;
        if (y >= c.h - 2) return 255;
        const bool inside = x - left >= 2 && x - left < c.w / 6 - 1 && y >= c.h - 2 - height;
        return static_cast<uint8_t>(inside ? 215 : 45);
    }
    case 14: {
        // A shirt: the body, short sleeves held out, a round neck, light
        // trim at the collar and the sleeve ends; plain, striped, hooped or
        // halved by the image's place in its file.
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.w);
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.h);
        const float du = u - 0.5f, dv = v - 0.06f;
        const bool neck = du * du + dv * dv < 0.018f;
        const bool body = u >= 0.27f && u < 0.73f && v >= 0.1f && v < 0.94f;
        const float side = u < 0.5f ? 0.27f - u : u - 0.73f;  // outside the body
        const bool sleeve = side >= 0.0f && side < 0.22f && v >= 0.1f + side * 0.45f && v < 0.36f + side * 0.45f;
        // Shades low in the ramp, where its hue is deepest.
        if (neck || (!body && !sleeve)) return 0;
        if (du * du + dv * dv < 0.028f) return 160;
        if (sleeve && side > 0.18f) return 160;
        bool second = false;
        switch (c.index % 4) {
        case 1: second = static_cast<int>(u * 10.0f) % 2 == 1; break;
        case 2: second = static_cast<int>(v * 8.0f) % 2 == 1; break;
        case 3: second = u >= 0.5f; break;
        default: break;
        }
        return static_cast<uint8_t>(second ? 70 : 120);
    }
    case 9: {
        // A dark bar in a thin light frame: light text reads on it.  The
        // frame is two texels wide: a picture is drawn from half a texel in
        // from its edges, so that an outermost texel alone does not show on
        // every side.
        const bool edge = x < 2 || y < 2 || x >= c.w - 2 || y >= c.h - 2;
        return static_cast<uint8_t>(edge ? 80 : 4);
    }
    case 17: {
        // A dark bar with a light frame along its sides and bottom: a list
        // row's light text, written from the row's top, reads on it clear
        // of the frame.  Two texels wide, as above.
        const bool edge = x < 2 || x >= c.w - 2 || y >= c.h - 2;
        return static_cast<uint8_t>(edge ? 80 : 4);
    }
    case 15: {
        const bool edge = x < 2 || y < 2 || x >= c.w - 2 || y >= c.h - 2;
        return static_cast<uint8_t>(edge ? 120 : 84);
    }
    case 11: return 235;
    case 12: return 70;
    default: return static_cast<uint8_t>(16 + (y * 160) / (c.h ? c.h : 1) + (x * 32) / (c.w ? c.w : 1));
    }
}

// A 256-colour ramp of one hue, index 0 transparent, the rest opaque.  It
// climbs at twice the index's pace (the patterns' shades lie mostly in the
// lower half): the hue's strong channels full from index 128 on, the others
// reaching 180, 220 and 255.
SHAPEATTACHMENT palette(int hue) {
    std::vector<uint32_t> ramp;
    const auto channel = [](uint32_t i, uint32_t full) { return std::min(255u, (2 * i * full) / 255); };
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t r = channel(i, hue & 1 ? 255 : 90), g = channel(i, hue & 2 ? 255 : 110),
                       b = channel(i, hue & 4 ? 255 : 140);
        ramp.push_back(r | g << 8 | b << 16 | (i ? OPAQUE : 0u) << 24);
    }
    return SHAPEWRITER_palette8(ramp);
}

SHAPEIMAGE image(const CUT &c) {
    SHAPEIMAGE s;
    s.name = c.name;
    s.type = TYPE8;
    s.w = static_cast<uint16_t>(c.w);
    s.h = static_cast<uint16_t>(c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) s.pixels.push_back(shade(c, x, y));
    // The size on the page at offsets 8 and 10, the place at 12 and 14.
    s.reserved = static_cast<uint32_t>(c.w) | static_cast<uint32_t>(c.h) << 16;
    s.flags = static_cast<uint32_t>(c.x & 0xFFF) | static_cast<uint32_t>(c.y & 0xFFF) << 16;
    const std::string comment = std::string(c.file) + "," + std::to_string(c.index) + "," + std::to_string(c.count);
    SHAPEATTACHMENT note;
    note.type = COMMENT;
    note.data.assign(comment.begin(), comment.end());
    note.data.push_back(0);
    s.chain = {palette(c.hue), note};
    return s;
}

// Page n holds the cuts whose place falls on it, drawn at their place.
// A page may be smaller than 256 x 256 (w and h powers of two); it still
// takes the place of a whole one.
SHAPEIMAGE page(int n, const std::vector<CUT> &cuts, int w = 256, int h = 256) {
    SHAPEIMAGE p;
    char name[8];
    std::snprintf(name, sizeof name, "XX%02d", n);
    p.name = name;
    p.type = TYPE8;
    p.w = static_cast<uint16_t>(w);
    p.h = static_cast<uint16_t>(h);
    p.reserved = static_cast<uint32_t>(w) | static_cast<uint32_t>(h) << 16;
    p.pixels.assign(static_cast<size_t>(w * h), 0);
    const int px = 256 * (n % 8), py = 256 * (n / 8);
    for (const CUT &c : cuts) {
        if (c.x < px || c.x >= px + w || c.y < py || c.y >= py + h) continue;
        for (int y = 0; y < c.h && c.y - py + y < h; ++y)
            for (int x = 0; x < c.w && c.x - px + x < w; ++x)
                p.pixels[static_cast<size_t>((c.y - py + y) * w + (c.x - px + x))] = shade(c, x, y);
    }
    p.chain = {palette(cuts.empty() ? 7 : cuts.front().hue)};
    return p;
}

// A shape file of the cuts followed by the pages they lie on (the list
// bar's and the highlighted button's pages at their own sizes).
std::vector<uint8_t> art(const std::vector<CUT> &cuts, std::vector<int> pages) {
    SHAPEFILEDESC f;
    for (const CUT &c : cuts) f.shapes.push_back(image(c));
    for (int n : pages)
        f.shapes.push_back(n == LISTBAR_PAGE    ? page(n, cuts, 128, 16)
                           : n == BUTTONHI_PAGE ? page(n, cuts, 128, 32)
                                                : page(n, cuts));
    std::vector<uint8_t> out;
    SHAPEWRITER_build(f, out);
    return out;
}

std::vector<uint8_t> big(const std::vector<BIGMEMBER> &members) {
    // Shape records are read in place: members start on 16-byte boundaries.
    BIGWRITEROPTIONS options;
    options.align = 16;
    std::vector<uint8_t> out;
    BIGWRITER_build(members, options, out);
    return out;
}

// A flag file: one image of side x side per shape id, in rows on as many
// pages as they need; packed with refpack when asked.
std::vector<uint8_t> flagFile(const std::string &file, const std::vector<int> &numbers, int side, int hue,
                              bool pack, int pattern = -1) {
    std::vector<CUT> cuts;
    const int perRow = 256 / side, perPage = perRow * perRow;
    std::vector<std::string> names(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%04d", numbers[i] % 10000);
        names[i] = id;
    }
    std::vector<int> pages;
    for (size_t i = 0; i < numbers.size(); ++i) {
        const char *name = names[i].c_str();
        const int n = static_cast<int>(i), pageNo = n / perPage, at = n % perPage;
        const int x = 256 * (pageNo % 8) + side * (at % perRow), y = 256 * (pageNo / 8) + side * (at / perRow);
        cuts.push_back(CUT{name, file.c_str(), n, static_cast<int>(numbers.size()), x, y, side, side,
                           pattern < 0 ? n % 4 : pattern, hue + n});
        if (pages.empty() || pages.back() != pageNo) pages.push_back(pageNo);
    }
    std::vector<uint8_t> plain = art(cuts, pages);
    if (!pack || plain.empty()) return plain;
    std::vector<uint8_t> packed(plain.size() + plain.size() / 8 + 64);
    const int32_t n = REF_encode(plain.data(), static_cast<int32_t>(plain.size()), packed.data());
    if (n <= 0) return {};
    packed.resize(static_cast<size_t>(n));
    return packed;
}

// A team's kit file: its home, away and third kit side by side on one small
// page, each in its own hue.
std::vector<uint8_t> kitFile(const std::string &file, int team) {
    const char *names[3] = {"HOME", "AWAY", "EXTR"};
    SHAPEFILEDESC f;
    std::vector<CUT> cuts;
    for (int k = 0; k < 3; ++k)
        cuts.push_back(CUT{names[k], file.c_str(), k, 3, 32 * k, 0, 32, 32, 1 + k % 2, 1 + (team + 2 * k) % 7});
    for (const CUT &c : cuts) f.shapes.push_back(image(c));
    f.shapes.push_back(page(0, cuts, 128, 32));
    std::vector<uint8_t> out;
    SHAPEWRITER_build(f, out);
    return out;
}

}  // namespace

std::vector<DEMOFEARTFILE> DEMOFEART_flagFiles() {
    // League flags by league id; the crests of the demo's leagues and pool
    // by team id; trophies.  The large files are packed.
    const std::vector<int> leagues = {193, 80, 4, 7, 10, 13, 16, 19, 28, 31, 83, 39,
                                      25, 41, 308, 50, 53, 56, 189, 76, 78, 332};
    std::vector<int> clubs;
    for (int id = 1501; id <= 1530; ++id) clubs.push_back(id);
    // The continental clubs (the database's group 92), whose crests the
    // hubs find under league 4.
    std::vector<int> continental;
    for (const DBWGROUP &g : DEMODB_database().groups)
        if (g.id == 92) continental.assign(g.members.begin(), g.members.end());
    const struct {
        const char *name;
        std::vector<int> numbers;
        int hue;
    } sets[] = {{"leagues", leagues, 1},
                {"austria", {1318, 1320, 1322, 1324}, 2},
                {"english", {1335, 1337, 1339, 1341}, 3},
                {"wcup", {1401, 1402}, 4},
                {"restofw", clubs, 5},
                {"belgium", continental, 6}};
    std::vector<DEMOFEARTFILE> files;
    for (const auto &set : sets)
        for (int large = 0; large < 2; ++large) {
            const std::string name = std::string(set.name) + (large ? "1" : "");
            files.push_back({"data/feart/flags/" + name + ".ssh",
                             flagFile(name + ".ssh", set.numbers, large ? 32 : 16, set.hue, large != 0)});
        }
    // Trophies: the cups, the emblems of the tournament kinds and of the
    // club championship, and the league trophies of the season modes.
    const std::vector<int> trophies = {0,  1,  341, 69, 342, 335, 337, 336, 338, 332, 13,  19, 16,  31, 50,
                                       53, 4,  189, 56, 28,  80,  41,  10,  25,  308, 39, 83};
    files.push_back({"data/feart/flags/trophy.ssh", flagFile("trophy.ssh", trophies, 32, 5, false)});
    files.push_back({"data/feart/flags/cups.ssh", flagFile("cups.ssh", {0, 1}, 32, 6, true)});
    // The kit files of every team of the demo database, and the special
    // kits of number 9999, in the kit archive the front end mounts.
    std::vector<BIGMEMBER> kits;
    std::vector<int> kitTeams;
    for (const DBWTEAM &t : DEMODB_database().teams) kitTeams.push_back(t.id);
    kitTeams.push_back(9999);
    for (int team : kitTeams) {
        char name[24];
        std::snprintf(name, sizeof name, "kits_%04d.ssh", team);
        kits.push_back({name, kitFile(name, team)});
        if (kits.back().data.empty()) return {};
    }
    // The kit hall's files of the demo's leagues ("H_", "A_" and "E_" with
    // the league's name): one kit image per team of the league, by its id,
    // a shirt as large as the hall's picture boxes (80 pixels).
    const struct {
        const char *name;
        uint16_t league;
    } halls[] = {{"aust", 80}, {"vk", 332}, {"eng", 13}, {"wcup", 78}, {"row", 76}};
    const DBWDATABASE demo = DEMODB_database();
    for (const auto &hall : halls) {
        std::vector<int> members;
        for (const DBWGROUP &g : demo.groups)
            if (g.id == hall.league) members.assign(g.members.begin(), g.members.end());
        for (int kit = 0; kit < 3; ++kit) {
            const std::string name = std::string(1, "HAE"[kit]) + "_" + hall.name + ".ssh";
            kits.push_back({"kits_" + name, flagFile("kits_" + name, members, 80, 1 + kit, false, 14)});
            if (kits.back().data.empty()) return {};
        }
    }
    files.push_back({"data/feart/kits/kits.abg", big(kits)});
    for (const DEMOFEARTFILE &f : files)
        if (f.bytes.empty()) return {};
    return files;
}

std::vector<uint8_t> DEMOFEART_kitFile(int team) {
    char name[24];
    std::snprintf(name, sizeof name, "kits_%04d.ssh", team);
    return kitFile(name, team);
}

std::vector<DEMOFEARTFILE> DEMOFEART_files() {
    const std::vector<CUT> common = {
        {"bgnd", "backgnd.ssh", 0, 1, 0, 0, 256, 192, 0, 4},
        {"butn", "buttons.ssh", 0, 5, 256, 0, 128, 32, 1, 6},
        // The highlighted button: dark, so that its light text stands out
        // from the light buttons around it (see BUTTONHI_PAGE).
        {"buth", "buttons.ssh", 1, 5, 256 * BUTTONHI_PAGE, 0, 128, 32, 9, 3},
        // The lists' highlight bar, stretched over the current row: dark
        // inside a light frame open at the top, so that the row's light
        // text reads on it.  It has a small page of its own (see
        // LISTBAR_PAGE).
        {"lsth", "buttons.ssh", 2, 5, 256 * LISTBAR_PAGE, 0, 128, 16, 17, 6},
        // The controller picture of the side screens.
        {"CPAD", "buttons.ssh", 3, 5, 320, 112, 32, 32, 8, 7},
        // A disabled button: flat and dimmer than the others, with a dim
        // edge, so that a choice that does not apply keeps its box, greyed.
        {"butd", "buttons.ssh", 4, 5, 256, 32, 128, 32, 15, 6},
        {"icna", "icons.ssh", 0, 3, 384, 0, 32, 32, 3, 2},
        {"icnb", "icons.ssh", 1, 3, 416, 0, 32, 32, 3, 1},
        {"icnc", "icons.ssh", 2, 3, 448, 0, 32, 32, 3, 5},
        {"fmrk", "field.ssh", 0, 1, 480, 0, 16, 16, 3, 7},
        {"ftie", "tree.ssh", 0, 1, 256, 64, 128, 32, 1, 4},
        {"flag", "flag.ssh", 0, 1, 384, 64, 96, 64, 2, 1},
        // The pad buttons the controller settings show, in choice order.
        {"BTNA", "btnpics.ssh", 0, 8, 256, 160, 24, 24, 3, 1},
        {"BTNB", "btnpics.ssh", 1, 8, 280, 160, 24, 24, 3, 2},
        {"BTNC", "btnpics.ssh", 2, 8, 304, 160, 24, 24, 3, 3},
        {"BTNX", "btnpics.ssh", 3, 8, 328, 160, 24, 24, 3, 4},
        {"BTNY", "btnpics.ssh", 4, 8, 352, 160, 24, 24, 3, 5},
        {"BTNL", "btnpics.ssh", 5, 8, 376, 160, 24, 24, 3, 6},
        {"BTNZ", "btnpics.ssh", 6, 8, 400, 160, 24, 24, 3, 7},
        {"BTNR", "btnpics.ssh", 7, 8, 424, 160, 24, 24, 3, 1},
        // The team-management pages' player marks: yellow and red card,
        // injury and long-term injury.
        {"TMYC", "tmicons.ssh", 0, 6, 256, 192, 12, 16, 0, 3},
        {"TMRC", "tmicons.ssh", 1, 6, 272, 192, 12, 16, 0, 1},
        {"TMNI", "tmicons.ssh", 2, 6, 288, 192, 16, 16, 10, 7},
        {"TMSI", "tmicons.ssh", 3, 6, 304, 192, 16, 16, 10, 1},
        // The transfer pages' row markers: light for the row the pad is
        // on, dim for the others.
        {"PLBH", "tmicons.ssh", 4, 6, 320, 192, 8, 16, 11, 3},
        {"PLBR", "tmicons.ssh", 5, 6, 328, 192, 8, 16, 12, 7},
    };
    // The stadium pictures of the stadium screen ("stadium.ssh"): one per
    // picture number 1 to 27 and the locked stadium's 9999, on page 2.
    static std::vector<std::string> stadiumNames;
    stadiumNames.clear();
    for (int n = 1; n <= 28; ++n) {
        char id[8];
        std::snprintf(id, sizeof id, "%04d", n == 28 ? 9999 : n);
        stadiumNames.push_back(id);
    }
    std::vector<CUT> global = common;
    // The fixtures screen's cup icons, one per cup competition.
    global.push_back(CUT{"CUP1", "fixcups.ssh", 0, 3, 480, 16, 16, 16, 3, 3});
    global.push_back(CUT{"CUP2", "fixcups.ssh", 1, 3, 496, 16, 16, 16, 3, 6});
    global.push_back(CUT{"CUP3", "fixcups.ssh", 2, 3, 480, 32, 16, 16, 3, 1});
    for (int i = 0; i < 28; ++i)
        global.push_back(CUT{stadiumNames[static_cast<size_t>(i)].c_str(), "stadium.ssh", i, 28, 512 + 64 * (i % 4),
                             32 * (i / 4), 64, 32, i == 27 ? 1 : 0, 1 + i % 7});
    const std::vector<CUT> title = {
        {"panl", "title.ssh", 0, 2, 0, 0, 256, 64, 1, 4},
        {"tbar", "title.ssh", 1, 2, 0, 64, 256, 16, 2, 6},
    };
    // The pause menus have no global art: their own file carries the
    // buttons and console icons too.
    std::vector<CUT> pause = {
        {"ppnl", "pause.ssh", 0, 2, 0, 0, 192, 128, 1, 4},
        {"pbar", "pause.ssh", 1, 2, 0, 128, 192, 24, 2, 6},
        {"strk", "slider.ssh", 0, 3, 0, 160, 128, 8, 2, 3},
        {"stkh", "slider.ssh", 1, 3, 0, 168, 128, 8, 2, 6},
        {"sthm", "slider.ssh", 2, 3, 128, 160, 16, 16, 3, 7},
        // The bookings summary's cards.
        {"YEL1", "cards.ssh", 0, 2, 144, 160, 16, 20, 0, 3},
        {"RED1", "cards.ssh", 1, 2, 160, 160, 16, 20, 0, 1},
    };
    pause.insert(pause.end(), common.begin() + 1, common.end());
    const std::vector<CUT> league = {{"lgbd", "league.ssh", 0, 1, 0, 0, 64, 64, 3, 3}};
    const std::vector<CUT> team = {{"tmcr", "team.ssh", 0, 1, 0, 0, 64, 64, 3, 5}};
    // The match's team logos, found by texture file "t<team>.ssh" (the
    // transitions' and pop-ups' crests, the statistics page's logos, the
    // crests laid on the pitch at a kick-off), and "tdefault.ssh" for a team
    // without one.  Each a shield: the default one white, every national
    // club's in a hue of its own (the demo match's sides in their shirts'
    // colours, yellow at home, red away).  The pitch's crests are 30 yards
    // across: at 128 texels a side their edges stay smooth near the camera.
    constexpr int CREST = 128;
    const std::vector<CUT> logoDefault = {{"tmcr", "tdefault.ssh", 0, 1, 0, 0, CREST, CREST, 13, 7}};
    static const struct {
        const char *file;
        int hue;
    } clubLogos[] = {{"t1318.ssh", 3}, {"t1320.ssh", 2}, {"t1322.ssh", 4}, {"t1324.ssh", 5}, {"t1335.ssh", 1},
                     {"t1337.ssh", 6}, {"t1339.ssh", 2}, {"t1341.ssh", 4}, {"t1401.ssh", 5}, {"t1402.ssh", 6}};
    std::vector<BIGMEMBER> logos = {{"team_tdefault.abg", art(logoDefault, {0})}};
    for (const auto &l : clubLogos) {
        const std::string file = l.file;
        logos.push_back({"team_" + file.substr(0, file.size() - 4) + ".abg",
                         art({CUT{"tmcr", l.file, 0, 1, 0, 0, CREST, CREST, 13, l.hue}}, {0})});
    }

    // The club analysis's charts ("charts.ssh", in the art of its own
    // folder, which no other screen reads): one per club of league 332,
    // named by the club's shape id, four to a row.
    static std::vector<std::string> chartNames;
    chartNames.clear();
    for (const DBWGROUP &g : DEMODB_database().groups)
        if (g.id == 332)
            for (int team : g.members) {
                char id[8];
                std::snprintf(id, sizeof id, "%04d", team % 10000);
                chartNames.push_back(id);
            }
    std::vector<CUT> charts;
    for (size_t i = 0; i < chartNames.size(); ++i) {
        const int n = static_cast<int>(i);
        charts.push_back(CUT{chartNames[i].c_str(), "charts.ssh", n, static_cast<int>(chartNames.size()), 64 * (n % 4),
                             64 * (n / 4), 64, 64, 16, 1 + n % 7});
    }

    std::vector<DEMOFEARTFILE> files = {
        {"data/feart/trov/trov.abg", big({{"trov.ssh", art(charts, {0})}})},
        {"data/feart/global/global.abg", big({{"global.ssh", art(global, {0, 1, 2, LISTBAR_PAGE, BUTTONHI_PAGE})}})},
        {"data/feart/title/title.abg", big({{"title.ssh", art(title, {0})}})},
        {"data/feart/treatmnt/league.abg", big({{"league_default.abg", art(league, {0})}})},
        {"data/feart/treatmnt/team.abg", big({{"team_default.abg", art(team, {0})}})},
        {"data/beart/pause.abg", big({{"pause.ssh", art(pause, {0, 1, LISTBAR_PAGE, BUTTONHI_PAGE})}})},
        {"data/beart/treatmnt/league.abg", big({{"league_ldefault.abg", art(league, {0})}})},
        {"data/beart/treatmnt/team.abg", big(logos)},
    };
    for (const DEMOFEARTFILE &f : files)
        if (f.bytes.empty()) return {};
    return files;
}

std::vector<uint8_t> DEMOFEART_popupFile(bool pack) {
    const std::vector<CUT> cuts = {CUT{"YELB", "popups.abg", 0, 2, 0, 0, 24, 48, 0, 40},
                                   CUT{"YELC", "popups.abg", 1, 2, 32, 0, 24, 48, 1, 44}};
    std::vector<uint8_t> plain = art(cuts, {0});
    if (!pack || plain.empty()) return plain;
    std::vector<uint8_t> out(plain.size() + plain.size() / 2 + 64);
    const int32_t n = refpack(plain.data(), static_cast<int32_t>(plain.size()), out.data(), 1);
    if (n <= 0) return {};
    out.resize(static_cast<size_t>(n));
    return out;
}
