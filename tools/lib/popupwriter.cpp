// Writer of the pop-up layouts (see popupwriter.h).
#include "tools/lib/popupwriter.h"

#include "core/refpack.h"
#include "tools/lib/bigwriter.h"

// Writes pop-up layouts as key=value text, packs them into an archive and supplies a demo set.
// POPUPWRITER_archive turns each layout into text, passes it through POPUPWRITER_member for
// optional packing and gives the members to the archive writer. The demo layouts are put together
// from small helpers that fill in an object's position and usual properties. An object's number in
// the text is its place in the vector, so the order of insertion matters.
std::string POPUPWRITER_text(const POPW_LAYOUT &layout) {
    std::string t = "; " + layout.file + "\r\n";
    t += "numobjects=" + std::to_string(layout.objects.size()) + "\r\n";
    for (size_t i = 0; i < layout.objects.size(); ++i) {
        const POPW_OBJECT &o = layout.objects[i];
        t += "[object " + std::to_string(i) + "]\r\n";
        t += "objecttype=" + std::to_string(o.type) + "\r\n";
        t += "zposition=" + std::to_string(o.depth) + "\r\n";
        // Unnamed objects, such as panels and captions, get no objectname line at all.
        if (!o.name.empty()) t += "objectname=" + o.name + "\r\n";
        for (const auto &p : o.properties) t += p.first + "=" + p.second + "\r\n";
    }
    return t;
}

std::vector<uint8_t> POPUPWRITER_member(const std::string &text, bool packed) {
    std::vector<uint8_t> plain(text.begin(), text.end());
    if (!packed) return plain;
    const int32_t length = static_cast<int32_t>(plain.size());
    // The first call has no output buffer and only gives the size to allocate; the second writes
    // the data, and its result sets the final length.
    std::vector<uint8_t> out(static_cast<size_t>(REF_encode(plain.data(), length, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(plain.data(), length, out.data())));
    return out;
}

std::vector<uint8_t> POPUPWRITER_archive(const std::vector<POPW_LAYOUT> &layouts) {
    std::vector<BIGMEMBER> members;
    for (const auto &l : layouts) members.push_back({l.file, POPUPWRITER_member(POPUPWRITER_text(l), l.packed)});
    std::vector<uint8_t> out;
    // When the build is refused, whatever is already in out is dropped and the caller gets an
    // empty vector.
    if (!BIGWRITER_build(members, BIGWRITEROPTIONS{}, out)) return {};
    return out;
}

namespace {

using PROPS = std::vector<std::pair<std::string, std::string>>;

PROPS box(int x, int y, int w, int h) {
    return {{"xposition", std::to_string(x)}, {"yposition", std::to_string(y)}, {"width", std::to_string(w)},
            {"height", std::to_string(h)}};
}

POPW_OBJECT panel(int depth, int x, int y, int w, int h, const char *colour) {
    // The braces fill type, depth, name and properties by position. Swapping the two integers in
    // POPW_OBJECT would still compile but exchange their values here and in the helpers below.
    POPW_OBJECT o{12, depth, "", box(x, y, w, h)};
    o.properties.push_back({"colour", colour});
    return o;
}

// Every text box is 20 high; the caller chooses only its width. The field becomes the object's
// name, and an empty one leaves it unnamed.
POPW_OBJECT text(int depth, const char *field, int x, int y, int w, int font, int align = 0) {
    POPW_OBJECT o{1, depth, field, box(x, y, w, 20)};
    o.properties.push_back({"fontid", std::to_string(font)});
    o.properties.push_back({"textcolourid", "0"});
    o.properties.push_back({"align", std::to_string(align)});
    return o;
}

POPW_OBJECT picture(int depth, const char *name, const char *sname, int x, int y, int w, int h) {
    POPW_OBJECT o{0, depth, name, box(x, y, w, h)};
    o.properties.push_back({"sname", sname});
    return o;
}

}  // namespace

std::vector<POPW_LAYOUT> POPUPWRITER_demo() {
    std::vector<POPW_LAYOUT> all;
    // Goal: scorer, his side, the minute and the kind of goal.
    all.push_back({"pugoal.lay",
                   {panel(0, 120, 380, 400, 56, "0xC0102040"), panel(1, 120, 380, 400, 4, "0xFFE0C020"),
                    text(2, "PLYR", 132, 386, 250, 1), text(2, "TMNM", 132, 410, 250, 0), text(2, "TIM1", 400, 386, 100, 1, 2)},
                   false});
    // Card: the yellow card's pictures, replaced by the red ones for a red card.
    all.push_back({"pucard.lay",
                   {panel(0, 140, 380, 360, 56, "0xC0102040"), picture(1, "CRDB", "YELB", 146, 384, 24, 48),
                    picture(1, "CRDW", "YELC", 146, 384, 24, 48), text(2, "PLYR", 180, 386, 220, 1),
                    text(2, "CARD", 180, 410, 220, 0), text(2, "TIM1", 410, 386, 80, 1, 2)},
                   true});
    // Substitution: who comes on for whom.
    all.push_back({"pusubs.lay",
                   {panel(0, 120, 380, 400, 56, "0xC0102040"), text(1, "ONOF", 132, 386, 120, 0),
                    text(1, "PNUM", 260, 386, 40, 1), text(1, "PLYR", 132, 410, 370, 0), text(1, "TMNM", 300, 386, 200, 0, 2)},
                   false});
    // Score and team statistics: the full names (the longest demo name is
    // 24 characters, 192 pixels) either side of the score, then per row the
    // two sides' figures either side of the row's caption.
    POPW_LAYOUT stats{"pustats.lay",
                      {panel(0, 80, 120, 480, 220, "0xC0102040"), text(1, "TITL", 90, 126, 460, 1, 1),
                       text(1, "NAM1", 90, 150, 200, 0), text(1, "NAM2", 350, 150, 200, 0, 2),
                       text(1, "HSCR", 296, 150, 20, 1), text(1, "ASCR", 326, 150, 20, 1)},
                      true};
    const struct {
        const char *home, *away;
        int caption;
    } rows[] = {// the pause menus' captions: shots, on target, corners, possession,
                // bookings, fouls (7602 to 7615 name positions)
                {"TSHH", "TSHA", 7821}, {"TSTH", "TSTA", 7820}, {"CORH", "CORA", 7822},
                {"POSH", "POSA", 7824}, {"ST07", "ST08", 7809}, {"ST09", "ST10", 7826}};
    // Six rows 24 apart start at 180, 204 and so on to 300. The last box ends at 320, inside the
    // panel, which ends at 340; a further row would end at 344, below it.
    int y = 180;
    for (const auto &r : rows) {
        stats.objects.push_back(text(1, r.home, 90, y, 60, 0));
        POPW_OBJECT caption = text(1, "", 160, y, 320, 0, 1);
        // The caption has no name and takes its words from a text id instead.
        caption.properties.push_back({"textid", std::to_string(r.caption)});
        stats.objects.push_back(caption);
        stats.objects.push_back(text(1, r.away, 490, y, 60, 0, 2));
        y += 24;
    }
    // A rule of zero height at 174, between the names, whose boxes end at 170, and the first row
    // at 180. It spans 90 to 550, the same as the rows.
    POPW_OBJECT rule{26, 1, "", box(90, 174, 460, 0)};
    rule.properties.push_back({"colour", "0xFFFFFFFF"});
    rule.properties.push_back({"starttopleft", "1"});
    stats.objects.push_back(rule);
    all.push_back(stats);
    // Copied only after the rows and the rule are in, so both layouts have the same objects and
    // differ just in file name and packing.
    POPW_LAYOUT teams = stats;
    teams.file = "puteams.lay";
    teams.packed = false;
    all.push_back(teams);
    // Line-up: the side's eleven on a pitch of 180 x 250.
    POPW_LAYOUT lineup{"pulineup.lay", {panel(0, 200, 60, 240, 300, "0xC0104020"), text(1, "TMNM", 210, 66, 220, 1, 1)}, false};
    // Names run from RS01 to RS11: k = 8 gives "RS0" and 9, k = 9 gives "RS1" and 0, k = 10 gives
    // "RS1" and 1. The temporary string lives until the call is over, and the object keeps its own
    // copy of the name.
    for (int k = 0; k < 11; ++k) lineup.objects.push_back(text(2, (std::string(k < 9 ? "RS0" : "RS1") + std::to_string((k + 1) % 10)).c_str(), 0, 0, 30, 0, 1));
    all.push_back(lineup);
    // The shoot-out score, left on the screen's edge.
    all.push_back({"pupnlty.lay",
                   {panel(0, 0, 40, 200, 30, "0xC0102040"), text(1, "STHM", 6, 44, 60, 0), text(1, "HSCR", 70, 44, 20, 1),
                    text(1, "ASCR", 110, 44, 20, 1), text(1, "STAW", 134, 44, 60, 0, 2)},
                   false});
    return all;
}

// The same words can stand under two ids, as EXTRA TIME does under 2056 and 68, so a change of
// wording has to be made in both. The substitution line has two %s places, which a new wording
// should keep.
std::vector<std::pair<int32_t, std::u16string>> POPUPWRITER_demoTexts() {
    return {{7302, u"YELLOW CARD"}, {6423, u"RED CARD"},   {5740, u"SUBSTITUTION"}, {5742, u"ON"},
            {7311, u"%s for %s"},   {2144, u"FIRST HALF"}, {2145, u"SECOND HALF"},  {46, u"HALF TIME"},
            {40, u"FULL TIME"},     {2056, u"EXTRA TIME"}, {2057, u"PENALTIES"},    {68, u"EXTRA TIME"}};
}
