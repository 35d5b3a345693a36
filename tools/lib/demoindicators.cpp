// The demo's overlay texture pages; see demoindicators.h.
#include "tools/lib/demoindicators.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/lib/shapewriter.h"

namespace {

// Straight RGBA with alpha 0x80 opaque, as the graphics chip reads it.
struct RGBA {
    uint8_t r, g, b, a;
};
constexpr RGBA CLEAR = {0, 0, 0, 0};
constexpr RGBA WHITE = {0xFF, 0xFF, 0xFF, 0x80};
constexpr RGBA SOFTWHITE = {0xF0, 0xF0, 0xF0, 0x80};
constexpr RGBA DARK = {0x10, 0x14, 0x20, 0x60};
constexpr RGBA PALE = {0xF0, 0xF0, 0xE8, 0x78};
constexpr RGBA GREEN = {0x40, 0xE0, 0x40, 0x80};
constexpr RGBA GREY = {0x50, 0x50, 0x50, 0x70};
constexpr RGBA RED = {0xE0, 0x20, 0x20, 0x80};
constexpr RGBA GRASS = {0x20, 0x80, 0x30, 0x80};
constexpr RGBA BALL = {0xD8, 0xD8, 0xD0, 0x80};
constexpr RGBA YELLOW = {0xF0, 0xD0, 0x20, 0x80};

struct Canvas {
    int32_t w, h;
    std::vector<RGBA> px;
    Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width * height), CLEAR) {}
    void set(int32_t x, int32_t y, RGBA c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = c;
    }
};

// Painting inside one sub-image's rectangle, in its own coordinates.
struct Pen {
    Canvas &c;
    DEMOSUBIMAGE r;
    void dot(int32_t x, int32_t y, RGBA col) {
        if (x >= 0 && y >= 0 && x < r.w && y < r.h) c.set(r.x + x, r.y + y, col);
    }
    void rect(int32_t x, int32_t y, int32_t w, int32_t h, RGBA col) {
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i) dot(i, j, col);
    }
    void all(RGBA col) { rect(0, 0, r.w, r.h, col); }
    // Pixels whose centre lies within [r0, r1] of (cx, cy).
    void ring(float cx, float cy, float r0, float r1, RGBA col) {
        for (int32_t j = 0; j < r.h; ++j)
            for (int32_t i = 0; i < r.w; ++i) {
                const float dx = static_cast<float>(i) + 0.5f - cx, dy = static_cast<float>(j) + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d >= r0 && d <= r1) dot(i, j, col);
            }
    }
    // A filled triangle.
    void tri(float x0, float y0, float x1, float y1, float x2, float y2, RGBA col) {
        auto side = [](float ax, float ay, float bx, float by, float px, float py) {
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        for (int32_t j = 0; j < r.h; ++j)
            for (int32_t i = 0; i < r.w; ++i) {
                const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
                const float a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                            d = side(x2, y2, x0, y0, px, py);
                if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) dot(i, j, col);
            }
    }
    // A rounded bar over the whole rectangle.
    void bar(RGBA col) {
        const float rad = static_cast<float>(r.h) / 2.0f;
        for (int32_t j = 0; j < r.h; ++j)
            for (int32_t i = 0; i < r.w; ++i) {
                const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
                const float cx = std::clamp(px, rad, static_cast<float>(r.w) - rad);
                if ((px - cx) * (px - cx) + (py - rad) * (py - rad) <= rad * rad) dot(i, j, col);
            }
    }
};

struct PAGE {
    int32_t w, h;
    std::vector<DEMOSUBIMAGE> images;
};

const std::map<std::string, PAGE> &pages() {
    static const std::map<std::string, PAGE> table = {
        {"indc",
         {256, 256,
          {{"plyr", 0, 0, 24, 20},    {"poss", 24, 0, 24, 20},   {"back", 48, 0, 24, 20},  {"spos", 72, 0, 24, 24},
           {"sply", 96, 0, 28, 28},   {"sbac", 124, 0, 24, 24},  {"inju", 148, 0, 24, 20}, {"offw", 172, 0, 32, 20},
           {"offc", 204, 0, 32, 20},  {"name", 0, 28, 128, 20},  {"pasl", 128, 28, 6, 6},  {"pasr", 134, 28, 6, 6},
           {"pasw", 140, 28, 6, 6},   {"sprl", 146, 28, 3, 6},   {"sprr", 149, 28, 3, 6},  {"sprw", 152, 28, 6, 6},
           {"sprb", 158, 28, 6, 6},   {"shlt", 164, 28, 4, 4},   {"shrt", 168, 28, 4, 4},  {"shbt", 172, 28, 5, 2},
           {"shmd", 177, 28, 5, 8},   {"shtp", 182, 28, 5, 2},   {"shcl", 187, 28, 3, 8},  {"clck", 0, 48, 154, 42},
           {"rpit", 0, 96, 144, 80},  {"rdot", 154, 48, 8, 8}}}},
        {"kick",
         {256, 256,
          {{"bgnd", 0, 0, 200, 82},
           {"pntr", 200, 0, 8, 16},
           {"trg1", 208, 0, 32, 32},
           {"trg2", 208, 32, 32, 32},
           {"trg3", 0, 82, 64, 64},
           {"bar1", 64, 82, 16, 16},
           {"bar2", 80, 82, 150, 16}}}},
        {"indi", {64, 64, {{"thrw", 0, 0, 64, 64}}}},
        {"ind2", {32, 32, {{"glow", 0, 0, 32, 32}}}},
        {"tran", {128, 256, {{"quro", 0, 0, 64, 256}, {"glow", 64, 0, 64, 64}}}},
        {"vzct", {128, 128, {}}},
        {"noiz", {128, 128, {}}},
    };
    return table;
}

const DEMOSUBIMAGE *find(const PAGE &p, const char *name) {
    for (const DEMOSUBIMAGE &s : p.images)
        if (s.name == name) return &s;
    return nullptr;
}

void paintIndc(Canvas &c, const PAGE &p) {
    auto pen = [&](const char *name) { return Pen{c, *find(p, name)}; };
    // Markers: a chevron pointing down at the player; the backing is the
    // chevron filled (tinted with the controller's colour), the ball-holder's
    // adds a ball, the star player's is a star.
    auto chevron = [](Pen q, RGBA col, float inset) {
        q.tri(inset, inset, static_cast<float>(q.r.w) - inset, inset, static_cast<float>(q.r.w) / 2,
              static_cast<float>(q.r.h) - inset, col);
    };
    chevron(pen("plyr"), WHITE, 1);
    chevron(pen("plyr"), CLEAR, 5);
    chevron(pen("poss"), WHITE, 1);
    chevron(pen("poss"), CLEAR, 5);
    pen("poss").ring(12, 7, 0, 3, WHITE);
    chevron(pen("back"), SOFTWHITE, 4);
    auto star = [](Pen q, RGBA col, float r0) {
        const float cx = static_cast<float>(q.r.w) / 2, cy = static_cast<float>(q.r.h) / 2;
        for (int32_t k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * 1.2566371f - 1.5707963f;
            q.tri(cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r0 * 0.4f * std::cos(a + 1.2566371f),
                  cy + r0 * 0.4f * std::sin(a + 1.2566371f), cx + r0 * 0.4f * std::cos(a - 1.2566371f),
                  cy + r0 * 0.4f * std::sin(a - 1.2566371f), col);
        }
        q.ring(cx, cy, 0, r0 * 0.42f, col);
    };
    star(pen("sply"), WHITE, 13);
    star(pen("spos"), WHITE, 11);
    pen("spos").ring(12, 12, 0, 3, CLEAR);
    star(pen("sbac"), SOFTWHITE, 11);
    Pen inju = pen("inju");
    inju.ring(12, 10, 0, 9.5f, WHITE);
    inju.rect(10, 3, 4, 14, RED);
    inju.rect(5, 8, 14, 4, RED);
    // The edge arrow points along +x; its inner part takes the pad colour.
    Pen offw = pen("offw");
    offw.tri(0, 2, 31, 10, 0, 18, WHITE);
    Pen offc = pen("offc");
    offc.tri(3, 5, 25, 10, 3, 15, SOFTWHITE);
    pen("name").bar(DARK);
    for (const char *n : {"pasl", "pasr", "pasw", "shlt", "shrt", "shbt", "shmd", "shtp", "shcl"}) pen(n).all(SOFTWHITE);
    pen("pasl").dot(0, 0, CLEAR);
    pen("pasr").dot(5, 0, CLEAR);
    for (const char *n : {"sprl", "sprr"}) pen(n).all(GREY);
    pen("sprw").rect(0, 1, 5, 4, GREEN);
    pen("sprb").rect(0, 1, 5, 4, GREY);
    // The score box: the names and scores print in black on its pale plate,
    // the time in white on the dark end to their right.
    Pen box = pen("clck");
    box.bar(PALE);
    Pen{c, DEMOSUBIMAGE{"", box.r.x + 90, box.r.y, box.r.w - 90, box.r.h}}.bar(DARK);
    // The radar's pitch: grass, touchlines, halfway line and centre circle.
    Pen pit = pen("rpit");
    pit.all(GRASS);
    pit.rect(0, 0, 144, 1, WHITE);
    pit.rect(0, 79, 144, 1, WHITE);
    pit.rect(0, 0, 1, 80, WHITE);
    pit.rect(143, 0, 1, 80, WHITE);
    pit.rect(71, 0, 2, 80, WHITE);
    pit.ring(72, 40, 11, 12, WHITE);
    pit.rect(0, 22, 20, 1, WHITE);
    pit.rect(0, 57, 20, 1, WHITE);
    pit.rect(20, 22, 1, 36, WHITE);
    pit.rect(124, 22, 20, 1, WHITE);
    pit.rect(124, 57, 20, 1, WHITE);
    pit.rect(123, 22, 1, 36, WHITE);
    pen("rdot").ring(4, 4, 0, 3.6f, WHITE);
}

void paintKick(Canvas &c, const PAGE &p) {
    auto pen = [&](const char *name) { return Pen{c, *find(p, name)}; };
    // The ball face inside the meter's arc (its middle 35 in and 47 down, so
    // on the meter's anchor), and a plate to the right for the taker's name.
    Pen bg = pen("bgnd");
    Pen{c, DEMOSUBIMAGE{"", bg.r.x + 80, bg.r.y + 50, 120, 22}}.bar(DARK);
    bg.ring(37, 47, 0, 31, BALL);
    bg.ring(37, 47, 29.5f, 31, GREY);
    Pen needle = pen("pntr");
    needle.tri(4, 0, 8, 16, 0, 16, WHITE);
    Pen t1 = pen("trg1");
    t1.ring(16, 16, 11, 15, RED);
    t1.rect(15, 4, 2, 24, RED);
    t1.rect(4, 15, 24, 2, RED);
    Pen t2 = pen("trg2");
    t2.ring(16, 16, 0, 15, YELLOW);
    t2.ring(16, 16, 0, 6, RED);
    Pen t3 = pen("trg3");
    t3.ring(32, 32, 24, 30, WHITE);
    t3.ring(32, 32, 0, 6, WHITE);
    pen("bar1").all(DARK);
    pen("bar2").bar(DARK);
}

void paintThrow(Canvas &c, const PAGE &p) {
    Pen q{c, *find(p, "thrw")};
    q.ring(32, 32, 24, 30, WHITE);
    for (int32_t k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * 1.5707963f;
        const float ux = std::cos(a), uy = std::sin(a);
        q.tri(32 + 20 * ux, 32 + 20 * uy, 32 + 8 * ux - 6 * uy, 32 + 8 * uy + 6 * ux, 32 + 8 * ux + 6 * uy,
              32 + 8 * uy - 6 * ux, WHITE);
    }
}

void paintGlow(Canvas &c, const PAGE &p) {
    Pen q{c, *find(p, "glow")};
    for (int32_t j = 0; j < 32; ++j)
        for (int32_t i = 0; i < 32; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - 16, dy = static_cast<float>(j) + 0.5f - 16;
            const float t = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / 16.0f);
            q.dot(i, j, RGBA{0xFF, 0xFF, 0xFF, static_cast<uint8_t>(0x80 * t * t)});
        }
}

// The transitions' branding: a dark band with a light border and a row of
// bold chevrons, standing upright in the page (the fly's side panel shows
// it so); the side wipe turns it a quarter, lying along the bottom of the
// picture with its chevrons pointing left, the way the wipe travels.  And
// a soft round glow added over the picture.
void paintTran(Canvas &c, const PAGE &p) {
    Pen band{c, *find(p, "quro")};
    band.all(RGBA{0x0C, 0x20, 0x48, 0x80});
    band.rect(0, 0, 3, 256, SOFTWHITE);
    band.rect(61, 0, 3, 256, SOFTWHITE);
    for (int32_t k = 0; k < 6; ++k) {
        const float y = 24.0f + 36.0f * static_cast<float>(k);
        band.tri(12, y, 32, y + 22, 52, y, k % 2 ? YELLOW : WHITE);
        band.tri(22, y, 32, y + 11, 42, y, RGBA{0x0C, 0x20, 0x48, 0x80});
    }
    Pen glow{c, *find(p, "glow")};
    for (int32_t j = 0; j < 64; ++j)
        for (int32_t i = 0; i < 64; ++i) {
            const float dx = static_cast<float>(i) + 0.5f - 32, dy = static_cast<float>(j) + 0.5f - 32;
            const float t = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / 32.0f);
            glow.dot(i, j, RGBA{0xFF, 0xF0, 0xC0, static_cast<uint8_t>(0x80 * t * t)});
        }
}

// The club crest of the club transition: a shield in two halves with a
// ring in the middle, on a clear ground.
void paintCrest(Canvas &c) {
    Pen q{c, DEMOSUBIMAGE{"", 0, 0, c.w, c.h}};
    const RGBA BLUE = {0x18, 0x40, 0xC0, 0x80};
    q.rect(16, 12, 96, 64, SOFTWHITE);
    q.tri(16, 76, 112, 76, 64, 120, SOFTWHITE);
    q.rect(22, 18, 42, 58, BLUE);
    q.rect(64, 18, 42, 58, RED);
    q.tri(22, 76, 64, 76, 64, 112, BLUE);
    q.tri(64, 76, 106, 76, 64, 112, RED);
    q.ring(64, 58, 14, 20, SOFTWHITE);
    q.ring(64, 58, 0, 8, YELLOW);
}

// Film grain: grey speckles of every brightness from a fixed sequence, so
// the page is the same on every run.
void paintNoise(Canvas &c) {
    uint32_t seed = 0x2545F491u;
    for (int32_t j = 0; j < c.h; ++j)
        for (int32_t i = 0; i < c.w; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const uint8_t v = static_cast<uint8_t>(seed >> 24);
            c.set(i, j, RGBA{v, v, v, 0x80});
        }
}

}  // namespace

const std::vector<std::string> &DEMOINDICATORS_pages() {
    static const std::vector<std::string> ids = {"indc", "kick", "indi", "ind2", "tran", "vzct", "noiz"};
    return ids;
}

const std::vector<DEMOSUBIMAGE> &DEMOINDICATORS_subImages(const std::string &page) {
    static const std::vector<DEMOSUBIMAGE> none;
    const auto it = pages().find(page);
    return it == pages().end() ? none : it->second.images;
}

std::array<int32_t, 2> DEMOINDICATORS_pageSize(const std::string &page) {
    const auto it = pages().find(page);
    return it == pages().end() ? std::array<int32_t, 2>{0, 0} : std::array<int32_t, 2>{it->second.w, it->second.h};
}

std::vector<uint8_t> DEMOINDICATORS_file(const std::string &page) {
    const auto it = pages().find(page);
    if (it == pages().end()) return {};
    const PAGE &p = it->second;
    Canvas canvas(p.w, p.h);
    if (page == "indc") paintIndc(canvas, p);
    else if (page == "kick") paintKick(canvas, p);
    else if (page == "indi") paintThrow(canvas, p);
    else if (page == "tran") paintTran(canvas, p);
    else if (page == "vzct") paintCrest(canvas);
    else if (page == "noiz") paintNoise(canvas);
    else paintGlow(canvas, p);

    SHAPEIMAGE image;
    image.name = page;
    image.type = 5;
    image.w = static_cast<uint16_t>(p.w);
    image.h = static_cast<uint16_t>(p.h);
    for (const RGBA &c : canvas.px)
        for (uint8_t v : {c.r, c.g, c.b, c.a}) image.pixels.push_back(v);
    // The page comment: page id, mode 2 (this image used in place as the
    // page), no mipmaps, size, a unique id, a spare field.
    SHAPEATTACHMENT comment;
    comment.type = 'o';
    const std::string text = "TXLY," + page + ",2,0," + std::to_string(p.w) + "," + std::to_string(p.h) + "," +
                             std::to_string(4200 + static_cast<int32_t>(page[3])) + ",0";
    comment.data.assign(text.begin(), text.end());
    comment.data.push_back(0);
    image.chain.push_back(comment);
    // Hotspots (a page without sub-images has none): per sub-image six words, name, spare, x, y, width, height.
    SHAPEATTACHMENT spots;
    spots.type = '|';
    for (const DEMOSUBIMAGE &s : p.images) {
        uint32_t name = 0;
        for (char ch : s.name) name = name << 8 | static_cast<uint8_t>(ch);
        for (uint32_t v : {name, 0u, static_cast<uint32_t>(s.x), static_cast<uint32_t>(s.y), static_cast<uint32_t>(s.w),
                           static_cast<uint32_t>(s.h)})
            for (int32_t k = 0; k < 4; ++k) spots.data.push_back(static_cast<uint8_t>(v >> (8 * k)));
    }
    if (!p.images.empty()) image.chain.push_back(spots);
    SHAPEFILEDESC file;
    file.shapes.push_back(image);
    std::vector<uint8_t> out;
    if (!SHAPEWRITER_build(file, out)) return {};
    return out;
}
