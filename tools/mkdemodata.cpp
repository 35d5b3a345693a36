// Builds the demo data set: the folder of files the game runs on, made with
// the writers of this directory (no original game data exists or is used).
//
// <folder>/rodazidi/iop/*.irx       the I/O-processor modules start-up loads
// <folder>/qurodemo/soccer.ini      the start-up configuration
// <folder>/qurodemo/data/memicon/    the save icons of the memory card
// <folder>/qurodemo/data/video/intro_eu.mpc  the intro movie (one second, with sound);
//                  zvl_eng.mpc, xsell_eu.mpc  the logo and the trailer, named only
// <folder>/qurodemo/data/bedata/    the archives of the stage file groups
// <folder>/qurodemo/data/cmn/fe/    the English string table, the team and player database,
//                                   the competition scripts (*.trm), the club facts
//                                   engClubs.csv, engPlayr.csv (see democlubs.h)
// <folder>/qurodemo/data/popups/popups.big  the in-match pop-up layouts (see popupwriter.h)
// <folder>/qurodemo/data/popups/popups.abg  the pop-up pictures, packed (see demofeart.h)
// <folder>/qurodemo/data/feart/loading.ssh, data/beart/load12.ssh,
//                  data/back/demo.ssh  the title, load-bar and background pictures
// <folder>/qurodemo/data/feart/ferpref.txt, ferprfBE.txt  the text colours and
//                  fonts of the menus and the pause menus; data/feart/*.sfn  their fonts
// <folder>/qurodemo/data/feart/global, title, treatmnt, flags, kits; data/beart/pause.abg,
//                  treatmnt  the menus' and pause menus' art (see demofeart.h)
// <folder>/qurodemo/data/feart/*.bly, common/; data/beart/pause.big  the
//                  screen layouts (see demoscreens.h)
//
// <folder>/qurodemo/data/cmn/be/covmap00.fsh, covmap01.fsh, data/direct_*.ini,
//                  data/irad_*.dat, data/baked.ini, data/effcts00.dnt, effcts01.dnt
//                  the match lighting and effect placements; data/fonts/shirt.ttf
//                  the shirt and pitch-text font (see demolighting.h)
//
// <folder>/qurodemo/data/lg_*.pfx, md_*.pfx, sm_*.pfx, data/par1.ssh
//                  the smoke flares' particle effects and page (see demosmoke.h)
//
// The game runs on it from <folder> in host mode ("-h").
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/memory/eemap.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/demolighting.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/popupwriter.h"
#include "tools/lib/demorender.h"
#include "tools/lib/crdwriter.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/camwriter.h"
#include "tools/lib/replayswriter.h"
#include "tools/lib/chantwriter.h"
#include "tools/lib/collidwriter.h"
#include "tools/lib/democollid.h"
#include "tools/lib/demoai.h"
#include "tools/lib/demoaimain.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demofaces.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/demofiesta.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/demomotion.h"
#include "tools/lib/fontwriter.h"
#include "tools/lib/formwriter.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/runwriter.h"
#include "tools/lib/demoscripts.h"
#include "tools/lib/scriptwriter.h"
#include "tools/lib/shapewriter.h"
#include "tools/lib/modelasset.h"
#include "tools/lib/moviewriter.h"
#include "tools/lib/sndstreamwriter.h"
#include "tools/lib/speechwriter.h"
#include "tools/lib/trmwriter.h"
#include "tools/lib/democlubs.h"

namespace {

const char *const moduleNames[] = {"sio2man.irx", "mtapman.irx", "padman.irx", "libsd.irx",
                                   "sdrdrv.irx",  "snddrv.irx",  "mcman.irx",  "mcserv.irx"};

const char soccerIni[] =
    "// Start-up configuration of the demo data set.\n"
    "// Straight into one demonstration game (DEMO_MODE=0 on the command line\n"
    "// walks the front end instead).\n"
    "GAME_SPEED=60\n"
    "DEMO_MODE=1\n"
    "DISABLE_PAUSE_MENU=1\n"
    "DEMO_MAX_HALVES=2\n"
    "DEMO_ONE_GAME_ONLY=1\n"
    "// Before the match: the background picture data/back/demo.ssh for one\n"
    "// second, skippable, shown at every match.\n"
    "PREGAME_SCREEN1=demo, 1, 1, 0\n"
    "// The attract-mode match (with SUPER_SOAK=1 on the command line, matches\n"
    "// one after the other) plays the two demo squads.\n"
    "ATTRACT_HOME_TEAMID=1318\n"
    "ATTRACT_AWAY_TEAMID=1335\n"
    "// Sound on: the audio system starts the sound library and plays the\n"
    "// commentary of the English speech bank (AUDIO=0 on the command line\n"
    "// keeps the run silent).\n"
    "AUDIO=1\n"
    "// The front end's movies play (the intro movie before the title).\n"
    "VIDEO=1\n"
    "// The save folder on the memory card, and the save file inside it.\n"
    "MEMCARD_NAME=BEQURO-00001DEMO\n"
    "// The demo's region: its title artwork and texts are those of \"eu\"\n"
    "// (without a region both sets of artwork would show, one over the other).\n"
    "REGION=eu\n"
    "// No frame-rate and memory figures over the picture.\n"
    "SGR_DISABLE_PERFORMANCE_STATS=1\n"
    "// Short halves of two minutes, so that the demonstration match ends soon.\n"
    "[OPTIONS]\n"
    "HALF_MINUTES=2\n";

// The save icons beside the save on a memory card: the description (964
// bytes; the card layer writes the save's title into it) and the picture, the
// project's own plain files.
std::vector<uint8_t> iconDescription() {
    std::vector<uint8_t> b(964, 0);
    const char mark[] = "QURO";
    for (size_t i = 0; i < 4; i++) b[i] = static_cast<uint8_t>(mark[i]);
    for (size_t i = 0; i < 16; i++) b[16 + i] = static_cast<uint8_t>(0x40 + i * 8);  // background colours
    const char picture[] = "list.ico";
    for (size_t i = 0; i < sizeof picture; i++) b[260 + i] = static_cast<uint8_t>(picture[i]);
    return b;
}

std::vector<uint8_t> iconPicture() {
    // A 32 x 32 ball: white inside a circle, dark patches on a grid, 16-bit pixels.
    std::vector<uint8_t> b;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            int dx = x - 16, dy = y - 16;
            bool inside = dx * dx + dy * dy < 196;
            bool patch = inside && ((x / 6 + y / 6) % 3 == 0);
            uint16_t c = !inside ? 0x0000 : patch ? 0x8421 : 0xFFFF;
            b.push_back(static_cast<uint8_t>(c));
            b.push_back(static_cast<uint8_t>(c >> 8));
        }
    return b;
}

bool makeFolders(const std::string &path) {
    for (size_t i = 1; i <= path.size(); i++) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            fprintf(stderr, "mkdemodata: cannot make %s: %s\n", part.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

bool writeFile(const std::string &path, const void *data, size_t size) {
    FILE *f = fopen(path.c_str(), "wb");
    bool ok = f && fwrite(data, 1, size, f) == size;
    if (f && fclose(f) != 0) ok = false;
    if (!ok) fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
    return ok;
}

std::vector<uint8_t> bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> packed(const std::vector<uint8_t> &data) {
    int32_t length = static_cast<int32_t>(data.size());
    std::vector<uint8_t> out(static_cast<size_t>(REF_encode(data.data(), length, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(data.data(), length, out.data())));
    return out;
}

bool saveBig(const std::string &path, const std::vector<BIGMEMBER> &members) {
    if (BIGWRITER_save(path.c_str(), members, BIGWRITEROPTIONS{})) return true;
    fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
    return false;
}

// The demo's team and player database in <game>/data/cmn/fe (see demodb.h).
bool writeDatabase(const std::string &game) {
    std::string folder = game + "/data/cmn/fe";
    if (makeFolders(folder) && DBWRITER_save(folder.c_str(), DEMODB_database())) return true;
    fprintf(stderr, "mkdemodata: cannot write the database in %s\n", folder.c_str());
    return false;
}

// The competition scripts of the modes the demo has, in <game>/data/cmn/fe
// (the folder scripts load from): the friendly, a league, a cup, a
// tournament and two three-year seasons with cup and continental cups.
bool writeCompetitionScripts(const std::string &game) {
    const std::pair<const char *, std::vector<uint8_t>> scripts[] = {
        {"friendly.trm", TRMWRITER_friendly()},
        {"england.trm", TRMWRITER_demoLeague()},
        {"efa.trm", TRMWRITER_demoCup()},
        {"world.trm", TRMWRITER_demoTournament()},
        {"germany.trm", TRMWRITER_demoSeason(4, 18, 3)},
        // The season of the demo's first league (80) as the team choice
        // starts it.
        {"austria.trm", TRMWRITER_demoSeason(13, 10, 3)}};
    for (const auto &[name, bytes] : scripts) {
        const std::string path = game + "/data/cmn/fe/" + name;
        if (bytes.empty() || !writeFile(path, bytes.data(), bytes.size())) {
            fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// The preference texts of the front end and of the pause menus, both read
// from the front end's art folder when the front end is entered: light
// text colours, readable on the dark demo background, but for colour 2, the
// highlighted rows' and buttons' text, which is dark navy, readable on the
// light highlight bars and buttons; and the demo's two fonts in slots 0 and
// 1 of every row.
bool writePreferences(const std::string &game) {
    static const int colours[16][4] = {
        {255, 255, 255, 255}, {200, 255, 200, 200}, {255, 16, 24, 72},      {160, 255, 230, 255},
        {230, 255, 255, 160}, {255, 255, 180, 180}, {180, 255, 255, 180}, {220, 255, 220, 255},
        {255, 255, 255, 200}, {140, 255, 140, 140}, {255, 255, 200, 120}, {200, 255, 255, 255},
        {255, 255, 160, 255}, {240, 255, 240, 240}, {180, 255, 180, 255}, {250, 255, 250, 183}};
    std::string text = "; Demo menu preferences: one [colour] entry per text colour, then the fonts.\n";
    for (const auto &c : colours)
        text += "[colour]\n" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) +
                ", " + std::to_string(c[3]) + "\n";
    text += "; row (-1: every Latin row), slot, font file name\n[font]\n-1, 0, demofont\n[font]\n-1, 1, demosmal\n";
    std::vector<uint8_t> font;
    if (!FONTWRITER_build(FONTWRITER_standard(), font)) return false;
    for (const char *name : {"/data/feart/ferpref.txt", "/data/feart/ferprfBE.txt"})
        if (!writeFile(game + name, text.data(), text.size())) return false;
    for (const char *name : {"/data/feart/demofont.sfn", "/data/feart/demosmal.sfn"})
        if (!writeFile(game + name, font.data(), font.size())) return false;
    return true;
}

// ------------------------------------------------------------ pictures
// Plain generated patterns: stripes, rings, checks and gradients.

SHAPEATTACHMENT attachment(uint8_t type, const std::string &data) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.data = bytes(data);
    return a;
}

SHAPEIMAGE picture(const std::string &name, uint8_t type, int w, int h) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = type;
    s.w = static_cast<uint16_t>(w);
    s.h = static_cast<uint16_t>(h);
    return s;
}

// A 32-bit picture; colour(x, y) gives red, green, blue and alpha.
template <typename F>
SHAPEIMAGE truecolour(const std::string &name, int w, int h, F colour) {
    SHAPEIMAGE s = picture(name, 0x05, w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c = colour(x, y);
            for (int i = 0; i < 4; i++) s.pixels.push_back(static_cast<uint8_t>(c >> (8 * i)));
        }
    return s;
}

uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(a & 0xFF) << 24;
}

// A title: 8-bit indices into a two-hue ramp, stored refpack-packed, found
// by its long name.
SHAPEIMAGE title(const std::string &name, const std::string &longName, int hue) {
    SHAPEIMAGE s = picture(name.substr(0, 4), 0x82, 256, 128);
    for (int y = 0; y < 128; y++)
        for (int x = 0; x < 256; x++) {
            int dx = x - 128, dy = 2 * (y - 64);
            s.pixels.push_back(static_cast<uint8_t>(((dx * dx + dy * dy) / 96 + (x / 32) * hue) & 0xFF));
        }
    SHAPEATTACHMENT clut;
    clut.type = 0x21;
    clut.w = 256;
    for (int i = 0; i < 256; i++) {
        uint32_t c = rgba(i, (i * hue) & 0xFF, 255 - i, 255);
        for (int b = 0; b < 4; b++) clut.data.push_back(static_cast<uint8_t>(c >> (8 * b)));
    }
    s.chain = {clut, attachment('p', longName), attachment('o', "demo title pattern")};
    return s;
}

// A DXT1 picture of 4 x 4 blocks shading from one end colour to the other.
SHAPEIMAGE blocks(const std::string &name, int w, int h) {
    SHAPEIMAGE s = picture(name, 0x60, w, h);
    for (int by = 0; by < h / 4; by++)
        for (int bx = 0; bx < w / 4; bx++) {
            uint16_t c0 = static_cast<uint16_t>((bx * 31 / (w / 4)) << 11 | (by * 63 / (h / 4)) << 5 | 12);
            uint16_t c1 = static_cast<uint16_t>(c0 ^ 0x001F);
            if (c0 < c1) std::swap(c0, c1);  // four-colour blocks
            uint8_t rows = static_cast<uint8_t>((bx + by) & 1 ? 0x1B : 0xE4);
            s.pixels.insert(s.pixels.end(), {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8),
                                             static_cast<uint8_t>(c1), static_cast<uint8_t>(c1 >> 8), rows, rows,
                                             rows, rows});
        }
    return s;
}

// Load-bar pieces, placed inside the texture page by the position fields of
// their flags (x in bits 0-11, y in bits 16-27).
SHAPEIMAGE piece(const std::string &name, int w, int h, int px, int py, uint32_t colour) {
    SHAPEIMAGE s = truecolour(name, w, h, [&](int x, int y) {
        bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return edge ? rgba(255, 255, 255, 255) : colour;
    });
    s.flags = static_cast<uint32_t>(px) | static_cast<uint32_t>(py) << 16;
    return s;
}

bool savePictures(const std::string &game) {
    SHAPEFILEDESC loading;
    loading.shapes.push_back(title("foot", "football", 3));
    loading.shapes.push_back(title("socc", "soccer", 5));
    loading.shapes.push_back(truecolour("0000", 128, 32, [](int x, int y) {
        return ((x / 8 + y / 8) & 1) ? rgba(240, 240, 240, 255) : rgba(20, 60, 20, 255);
    }));

    SHAPEFILEDESC bar;
    bar.shapes.push_back(piece("fram", 64, 32, 0, 0, rgba(0, 0, 64, 160)));
    bar.shapes.push_back(piece("last", 16, 16, 64, 0, rgba(255, 200, 0, 255)));
    bar.shapes.push_back(piece("seg", 16, 16, 80, 0, rgba(0, 160, 0, 255)));
    bar.shapes.push_back(piece("flsh", 16, 16, 96, 0, rgba(255, 255, 255, 128)));
    SHAPEIMAGE page = truecolour("XX00", 128, 64, [](int x, int y) { return rgba(x * 2, y * 4, 128, 255); });
    std::string metal = "VEXO240 metal bin attachment for runtime texture management";
    metal.resize(240, '\0');
    page.chain = {attachment('i', metal)};
    bar.shapes.push_back(page);

    SHAPEFILEDESC back;
    back.shapes.push_back(blocks("demo", 256, 128));

    const std::pair<std::string, const SHAPEFILEDESC *> files[] = {
        {"/data/feart/loading.ssh", &loading}, {"/data/beart/load12.ssh", &bar}, {"/data/back/demo.ssh", &back}};
    for (const auto &[name, desc] : files) {
        std::string path = game + name;
        if (!makeFolders(path.substr(0, path.rfind('/'))) || !SHAPEWRITER_save(path.c_str(), *desc)) {
            fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// The menus' art: texture pages with the images the screens name.
bool saveMenuArt(const std::string &game) {
    std::vector<DEMOFEARTFILE> files = DEMOFEART_files();
    const std::vector<DEMOFEARTFILE> flags = DEMOFEART_flagFiles();
    const std::vector<DEMOSCREENFILE> screens = DEMOSCREENS_files();
    if (files.empty() || flags.empty() || screens.empty()) {
        fprintf(stderr, "mkdemodata: cannot build the menu art and screens\n");
        return false;
    }
    files.insert(files.end(), flags.begin(), flags.end());
    for (const DEMOSCREENFILE &s : screens) files.push_back(DEMOFEARTFILE{s.path, s.bytes});
    const std::vector<uint8_t> fiesta = DEMOFIESTA_big();
    if (fiesta.empty()) {
        fprintf(stderr, "mkdemodata: cannot build the celebration effect's archive\n");
        return false;
    }
    files.push_back(DEMOFEARTFILE{"data/feart/fiesta.big", fiesta});
    for (const DEMOFEARTFILE &f : files) {
        const std::string path = game + "/" + f.path;
        if (!makeFolders(path.substr(0, path.rfind('/'))) || !writeFile(path, f.bytes.data(), f.bytes.size()))
            return false;
    }
    return true;
}

}  // namespace

// The match's scripted sequences: each script with its ".scb" control block
// (16 bytes at least), and one control block without a script.  The bytes are
// placeholders: the scripts' own format is the script player's.
bool saveScripts(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    // Three short scripts: the match intro's walk-on (kind 1, the first
    // stadium's), a corner (kind 3, shown at a shoot-out's start) and a goal
    // celebration (kind 5) with their commands (demoscripts),
    // each of 40 frames with two camera
    // variants and one camera curve; the goal's second variant is kept out
    // of the demo stadium 0 by its set-up block.
    struct Demo {
        const char *name;
        uint16_t kind;
        std::vector<uint8_t> setup;
        int16_t setupCount;
        std::vector<uint8_t> main;
        std::vector<uint8_t> camera;
    };
    const Demo demos[] = {{"kickoff", 1, {}, 0, DEMOSCRIPTS_walkOn(), DEMOSCRIPTS_kickOffCamera()},
                          {"corner", 3, {}, 0, DEMOSCRIPTS_corner(), {}},
                          {"goal", 5, {1, 1, 0xFD, 0}, 1, DEMOSCRIPTS_goal(), DEMOSCRIPTS_goalCamera()}};
    std::vector<BIGMEMBER> members;
    for (const Demo &demo : demos) {
        SCRIPTDESC desc;
        desc.kind = demo.kind;
        desc.name = demo.name;
        desc.length = 40;
        desc.setup = demo.setup;
        desc.setupCount = demo.setupCount;
        desc.mainStream = demo.main;
        desc.variants = {demo.camera, demo.camera};
        desc.cameras = {SCRIPTCAMDESC{2, 160.0f, 0, 0.0f}};
        const std::vector<uint8_t> blob = SCRIPTWRITER_blob(desc);
        const std::vector<uint8_t> script = SCRIPTWRITER_pack(blob);
        if (blob.empty() || script.empty()) return false;
        members.push_back(BIGMEMBER{std::string(demo.name) + ".scr", script});
        members.push_back(BIGMEMBER{std::string(demo.name) + ".scb",
                                    SCRIPTWRITER_index(demo.name, static_cast<uint8_t>(demo.kind), 0)});
        // The motion bank streamed in for the script: the demo's scripts move
        // the players with the match's own animations, so it holds none.
        if (!saveBig(folder + "/" + demo.name + ".viv", {})) return false;
    }
    members.push_back(BIGMEMBER{"unused.scb", std::vector<uint8_t>(16, 0)});
    return saveBig(folder + "/aiscript.viv", members);
}

// The collision geometry of stadium model 1 (the default stadium option by
// day, the model the simulation loads): rows of advertising boards around the
// demo's 74 x 115-yard pitch.
bool saveCollision(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    return COLLIDWRITER_save((folder + "/collid1.bin").c_str(), DEMOCOLLID_boards(3552, 5520)) == 1;
}

// The camera library and the camera scripts, for the demo's pitch.
// The audio files: the layout and loading-loop keys, the two tuning files in
// the game's saver text, the two (still empty) sound archives, and the
// English speech bank synthesised from its lines.
const char mchaudioIni[] =
    "// Audio start-up keys: the output layout (0 stereo, 1 two channels with\n"
    "// six render modes, 2 six channels encoded for DTS, 3 mono) and the\n"
    "// loading-screen loop (one loop bank, feloop00.bnk).\n"
    "AUDIO_MODE=0\n"
    "AUDIO_LOADLOOP_FILES_NUM=1\n"
    "AUDIO_LOADLOOP_FADEIN_TIME=1000\n"
    "AUDIO_LOADLOOP_VOLUME=80\n"
    "AUDIO_LOADLOOP_FADEOUT_TIME=1000\n";

// The demo's commentary lines: (phrase id, variant texts).  3068 is the
// lead-in spoken ahead of other phrases, 2705 closes the pre-match
// introduction, 393 opens the highlights of the first half.  Then the lines
// of the match's flow: the time checks near the end of each half, added
// time, the goal call's score lines (with the moment of a first goal), the
// substitutions, the one-two and the remarks after a goal replay.  Then the
// goal's shout and its description for the replay speech, the goal call's
// score lines, the saves by how the keeper saved, the openings of a miss
// and the calls of a goal kick, a throw-in, a corner and a penalty.  Then
// the open play: kicks, passes and interceptions, tackles, what a carrier
// does with the ball, the woodwork and blocks.
const struct {
    uint32_t id;
    std::vector<const char *> texts;
} demoLines[] = {
    {3068, {"Well,", "And now,"}},
    {2705, {"Let's get this match under way.", "Here we go, then."}},
    {393, {"Let's look back at the best of the first half."}},
    // Time checks: first half at 0-0, level, one side well clear, the home side one up.
    {1995, {"Half time is not far away, and there are still no goals."}},
    {1992, {"Nearly half time, and the two sides are level."}},
    {1994, {"Half time is close, and one side is well on top."}},
    {1991, {"Half time approaches, with the home side a goal to the good."}},
    // Second half: 0-0, level, one side well clear, the home side one up.
    {1990, {"Into the closing minutes, and still no goals."}},
    {1985, {"Only a few minutes left, and it is all square."}},
    {1989, {"The last few minutes now, and this one looks settled."}},
    {1984, {"Into the last minutes, and the home side lead by a single goal."}},
    // Added time, by its length.
    {1954, {"There will be one minute of added time."}},
    {1956, {"Two minutes of added time."}},
    {1957, {"Three minutes have been added on."}},
    {1958, {"Four minutes of added time."}},
    {1964, {"There will be at least five minutes of added time."}},
    // The score after a goal (the higher score first).
    {2782, {"One nil."}},
    {2783, {"One all."}},
    {2784, {"Two nil."}},
    {2785, {"Two one."}},
    {2786, {"Two all."}},
    {2895, {"Two one, and the game is alive again."}},
    {2787, {"Three nil."}},
    {2788, {"Three one."}},
    {2896, {"Three one, and they have pulled one back."}},
    // A first goal at 1-0, by its moment on the 45-minute scale.
    {2926, {"A goal inside the very first minute!"}},
    {2909, {"Barely a minute gone, and they are in front."}},
    {2912, {"Two minutes in, and the deadlock is broken."}},
    {2915, {"Only three minutes played, and they lead."}},
    {2916, {"Four minutes gone, and the first goal is in."}},
    {2917, {"Five minutes played, and they are ahead."}},
    {2918, {"Six minutes in, and we have the opening goal."}},
    {2919, {"Seven minutes gone, and they lead."}},
    {2920, {"Eight minutes played, and the first goal arrives."}},
    {2921, {"Nine minutes in, and they are in front."}},
    {2905, {"Ten minutes gone, and the first goal of the game."}},
    {2906, {"Twelve minutes played, and they have the lead."}},
    {2907, {"A quarter of an hour nearly gone, and they lead."}},
    {2908, {"Seventeen minutes in, and the opener is theirs."}},
    {2910, {"Twenty minutes played, and finally a goal."}},
    {2911, {"Twenty five minutes gone, and the first goal."}},
    {2913, {"Half an hour played, and they go in front."}},
    {2914, {"Thirty five minutes gone, and at last a goal."}},
    {2923, {"A goal just before half time."}},
    {2922, {"A goal early in the second half."}},
    {2925, {"The hour is up, and the first goal comes."}},
    {2924, {"So late in the game, and the first goal at last!"}},
    // After an own goal: level, one ahead, further ahead, still behind.
    {2930, {"And that own goal brings the scores level."}},
    {2932, {"That own goal puts them a goal in front."}},
    {2931, {"An own goal, and now they are well ahead."}},
    {2933, {"An own goal, to make matters worse."}},
    // Substitutions.
    {3085, {"The booked player makes way."}},
    {3086, {"A first substitution of the afternoon."}},
    {3095, {"That is their second change."}},
    {3090, {"And that is the last of their substitutions."}},
    {3087, {"A substitution."}},
    {3088, {"The injured player is replaced."}},
    {3089, {"A change of goalkeeper."}},
    {3091, {"Changes for both sides."}},
    {3092, {"Several changes there."}},
    {3093, {"One change for each side."}},
    {3094, {"A double substitution."}},
    {1384, {"A defensive change, that."}},
    {1386, {"An attacking change."}},
    {1387, {"Fresh legs in midfield."}},
    {1388, {"Like for like."}},
    // A pass straight back, and the remarks after the goal replay.
    {2567, {"A neat one two!"}},
    {2688, {"Let's see that goal again."}},
    {2696, {"Another look at that goal in extra time."}},
    {19, {"And the weather is taking a turn for the worse."}},
    // The shout of a goal: the first of the match, a level score, a lead, a
    // rout, a late goal that matters, an own goal.
    {2004, {"Goal!"}},
    {2025, {"And that is the first goal of the game!"}},
    {2026, {"The visitors have the first goal!"}},
    {2027, {"The home side have the first goal!"}},
    {2022, {"And they are back on level terms!"}},
    {2023, {"Level, and so late in the game!"}},
    {2024, {"They have scored again!"}},
    {2028, {"Another goal, and this is turning into a long afternoon."}},
    {2021, {"What a time to score!"}},
    {2029, {"And surely that is the winner!"}},
    {2047, {"Yet another, this is a rout!"}},
    {2048, {"And they are being taken apart here."}},
    {2030, {"Oh dear, that is an own goal."}},
    // The description for the speech after the replay, when no other line
    // fits: the finish and the scorer's first goal.
    {259, {"A fine finish.", "He makes no mistake with that one."}},
    {260, {"He struck that one sweetly from distance."}},
    {261, {"What a strike, that fairly flew in!"}},
    {297, {"Right up under the crossbar."}},
    {374, {"Placed high into the corner."}},
    {230, {"Low and hard into the corner."}},
    {326, {"His first goal of the match."}},
    {319, {"His first shot of the game, and it is a goal."}},
    {247, {"Their first shot of the match, and they score."}},
    {248, {"The first shot of the game, and it goes in."}},
    // The goal call's score lines, by the scoring side's margin.
    {2073, {"They lead by a goal."}},
    {2064, {"Their lead grows."}},
    {2074, {"All square now."}},
    {2093, {"They have pulled one back."}},
    {2094, {"A consolation, perhaps."}},
    {2068, {"And they lead, with time running out."}},
    {2069, {"Level, and the clock is against them."}},
    // Saves: catches, punches, gathers and the foot, then the long shot.
    {2749, {"Good catch by the keeper."}},
    {2750, {"A superb save, and he holds on to it!"}},
    {2776, {"Comfortable for the goalkeeper."}},
    {2716, {"He takes it at the second attempt."}},
    {2715, {"The keeper gathers the cross."}},
    {2753, {"Punched away."}},
    {2779, {"The keeper punches it clear."}},
    {2781, {"Pushed away by the keeper, and it is still in play."}},
    {2768, {"A strong punch from the goalkeeper."}},
    {2719, {"He gets a fist to it."}},
    {2777, {"The keeper gathers it safely."}},
    {2778, {"The keeper comes out and smothers it."}},
    {2756, {"He collects it without any fuss."}},
    {2767, {"Saved with his feet!"}},
    {2752, {"Tipped away by the keeper."}},
    {2754, {"A long range effort, and the keeper deals with it."}},
    {2755, {"From distance, and the keeper tips it over."}},
    {2709, {"What a save!"}},
    // The opening of a miss, by how it missed.
    {2426, {"Just wide of the post!"}},
    {2448, {"Wide of the target."}},
    {2447, {"Well wide, that."}},
    {2427, {"A speculative effort from distance, and it goes wide."}},
    {2425, {"Just over the bar!"}},
    {2446, {"Over the bar."}},
    {2419, {"High and wide."}},
    {2418, {"The header goes wide."}},
    {2417, {"The header goes over."}},
    {2449, {"He tried to bend it, but it does not come in."}},
    // Restarts: a goal kick, a throw-in, a corner and a penalty.
    {2516, {"A goal kick."}},
    {2539, {"It goes out for a goal kick."}},
    {2533, {"A throw-in."}},
    {2535, {"A throw-in in a dangerous position."}},
    {2494, {"A corner kick."}},
    {2496, {"The first corner of the match."}},
    {1221, {"The keeper's save gives away a corner."}},
    {1639, {"A penalty!"}},
    // Kicks: commented at once, headers, goal kicks by where they land, the keeper's long ball, clearances, crosses.
    {2469, {"Hit first time!"}},
    {2471, {"He tries his luck from there!"}},
    {2460, {"Flicked on."}},
    {2462, {"Head tennis now."}},
    {2467, {"Back up in the air again."}},
    {2464, {"Headed back."}},
    {2463, {"A glancing header."}},
    {2465, {"A header in the danger area."}},
    {2466, {"Headed away from inside the area."}},
    {2517, {"A long goal kick, and it is up for grabs."}},
    {2522, {"A goal kick into the middle."}},
    {2524, {"A long goal kick out to the flank."}},
    {2525, {"A short goal kick out wide."}},
    {2520, {"A short goal kick."}},
    {2523, {"A goal kick towards the wing."}},
    {2518, {"The goal kick goes straight out."}},
    {2519, {"The goal kick goes out over the touch line."}},
    {2288, {"The keeper sends it long."}},
    {1574, {"Cleared."}},
    {1575, {"Cleared from the danger area."}},
    {1576, {"Cleared off the line!"}},
    {2674, {"After that piece of skill, he crosses."}},
    {2673, {"He beats his man and crosses."}},
    {2672, {"A step over, and in comes the cross."}},
    {2676, {"He whips in a cross."}},
    {2675, {"A cross from deep."}},
    // Passes and interceptions.
    {2545, {"Back to the keeper."}},
    {2301, {"The keeper goes long."}},
    {2299, {"The keeper rolls it out."}},
    {2509, {"The corner finds a man in the box."}},
    {2536, {"The throw reaches the box."}},
    {2654, {"Into the penalty area."}},
    {2552, {"A cross into the box."}},
    {2553, {"A low cross into the box."}},
    {2537, {"A long throw."}},
    {2561, {"A long ball, and he has found space."}},
    {2562, {"A long ball forward."}},
    {2554, {"A long ball out of defence."}},
    {2454, {"Nice touch."}},
    {2563, {"Played forward."}},
    {2459, {"Controlled on the chest."}},
    {2560, {"A good passing move, this."}},
    {2558, {"A superb long pass."}},
    {2559, {"A fine ball through."}},
    {2556, {"A good ball forward."}},
    {2568, {"A switch of play to the other flank."}},
    {2653, {"The rebound is cleared."}},
    {1578, {"The cross is cut out."}},
    {1582, {"Intercepted, and the danger is gone."}},
    {1590, {"Cleared by the defence."}},
    {2300, {"The keeper's kick goes straight to the other side."}},
    {2290, {"The keeper gives it away."}},
    {2528, {"The throw is wasted."}},
    {2489, {"The corner is cleared."}},
    {1581, {"Intercepted at the back."}},
    {1580, {"Intercepted!"}},
    {2565, {"The long ball is read well."}},
    {1588, {"Won back high up the pitch."}},
    {1589, {"Won back in defence."}},
    {1591, {"Possession changes hands."}},
    {1587, {"Turned over in midfield."}},
    // Tackles.
    {3151, {"Ooh, that was a nasty challenge."}},
    {2410, {"But it is won by a fine tackle!"}},
    {3144, {"A tackle in the box wins it back."}},
    {3147, {"A great tackle in his own area."}},
    {3162, {"The tackle stops that run."}},
    {3140, {"Nicked off his toes."}},
    {3158, {"A hard challenge, and he was not even on the ball."}},
    {3159, {"A late challenge off the ball."}},
    {3142, {"A strong tackle wins it."}},
    {3143, {"Hard, but fair."}},
    {3160, {"That was a firm challenge."}},
    {1410, {"The referee waves play on."}},
    {1557, {"That was a heavy tackle."}},
    {1411, {"Another crunching challenge in this match."}},
    {2461, {"He is closed down."}},
    {3152, {"A last ditch tackle!"}},
    {3161, {"A clean tackle."}},
    {3139, {"Well won."}},
    {3153, {"The last man stands firm."}},
    {15, {"He is crowded out."}},
    {16, {"Stopped in his tracks."}},
    {3157, {"Good defending."}},
    {1409, {"It is slippery out there."}},
    {3156, {"He is shepherded away."}},
    {3155, {"Dispossessed."}},
    {1563, {"Closed down in the final third."}},
    {204, {"And the chance is gone."}},
    {3154, {"The last defender wins it."}},
    {1584, {"Everybody is back defending."}},
    {3148, {"Tackled just as he was getting into position."}},
    {1579, {"The attack breaks down."}},
    {209, {"They still cannot find a way through."}},
    {3145, {"A tackle deep in defence."}},
    {3149, {"Won near the touch line."}},
    {3146, {"A timely tackle in midfield."}},
    {3141, {"Won in the middle of the park."}},
    {3135, {"A sliding tackle."}},
    // Possession: quiet spells, keeping the ball in a third, runs past defenders and the keeper, the keeper's runs, a long run.
    {2411, {"Not much happening at the moment."}},
    {2683, {"He is taking his time."}},
    {2670, {"Patient build up play."}},
    {2406, {"It has gone quiet here."}},
    {2658, {"They are keeping the ball well."}},
    {2677, {"They are camped in the other side's third."}},
    {2678, {"They cannot get out of their own third."}},
    {2679, {"They are probing in midfield."}},
    {2656, {"He is in a crossing position."}},
    {2669, {"He has rounded the keeper!"}},
    {2668, {"He is clear!"}},
    {2655, {"Only the keeper to beat!"}},
    {1197, {"One on one now."}},
    {2652, {"He goes past his man."}},
    {2680, {"Just the last defender to beat."}},
    {2298, {"The keeper brings it out."}},
    {2289, {"The keeper is way out of his goal!"}},
    {2663, {"He is struggling with an injury."}},
    {2666, {"A great run from deep."}},
    {210, {"He has run half the length of the pitch."}},
    {2660, {"He is driving forward."}},
    {2667, {"They are throwing men forward."}},
    // The woodwork, what a goal would have meant, and blocks.
    {2423, {"Off the post and out!"}},
    {2424, {"Off the post, and still in play!"}},
    {2450, {"The woodwork again, and out!"}},
    {2451, {"The woodwork again!"}},
    {2421, {"Off the crossbar and over!"}},
    {2422, {"Off the bar and back into play!"}},
    {2579, {"The penalty hits the post and goes wide!"}},
    {2580, {"The penalty comes back off the post!"}},
    {2581, {"The penalty hits the post!"}},
    {2575, {"The penalty crashes off the bar and over!"}},
    {2576, {"Off the bar from the spot!"}},
    {2577, {"The penalty hits the bar!"}},
    {1073, {"And it has stayed out."}},
    {1074, {"And that is a miss."}},
    {997, {"He was not fully fit there."}},
    {1005, {"He was clean through."}},
    {992, {"He had only the keeper to beat."}},
    {984, {"He had skipped past his man."}},
    {998, {"The keeper has been busy."}},
    {999, {"And after the keeper gave it away too."}},
    {1007, {"He cannot buy a goal today."}},
    {1036, {"From such a tight angle."}},
    {994, {"Straight from the free kick!"}},
    {2433, {"That would have been the winner."}},
    {2432, {"That would have been the equaliser."}},
    {2435, {"That would only have been a consolation."}},
    {2434, {"That would have sealed it."}},
    {2430, {"That would have put them in front."}},
    {2431, {"That would have levelled it."}},
    {2429, {"That would have brought them back into it."}},
    {2428, {"That would have put the game out of sight."}},
    {1586, {"Blocked by the wall."}},
    {1585, {"Blocked!"}},
    {2615, {"It hits him again."}},
    // The match's phases: the friendly's opening, the teams coming out, the
    // kick-offs and the start of the second half.
    {2339, {"Welcome to this friendly match."}},
    {2340, {"Hello, and welcome to a friendly."}},
    {2384, {"Welcome along."}},
    {2387, {"The two teams are out on the pitch."}},
    {1967, {"And we are under way."}},
    {1969, {"The second half gets under way."}},
    {1968, {"And the second half begins."}},
    {1999, {"Here we go with the second half."}},
    {1998, {"The teams are back out for the second half."}},
    // Full time: the result from the speaking side, then the goodbye.
    {1844, {"A comfortable win in the end."}},
    {1840, {"A narrow win, by the odd goal."}},
    {1839, {"A deserved win."}},
    {1829, {"A heavy defeat."}},
    {1830, {"Beaten by the odd goal."}},
    {1828, {"A defeat, then."}},
    {1838, {"It finishes all square."}},
    {1825, {"What a scoreline."}},
    {1826, {"Honours even, after a goal feast."}},
    {1827, {"A rout, no less."}},
    {1898, {"That is all from here. Goodbye."}},
    // Fouls and bookings: the foul's call, the card and a colour line.
    {1624, {"A foul, and the referee blows for a free kick."}},
    {1620, {"The referee has seen it: a free kick."}},
    {1625, {"A hard challenge, and a free kick."}},
    {1626, {"He was fouled off the ball."}},
    {1619, {"A sliding tackle, and he has caught the man."}},
    {1621, {"A nasty foul, and he is hurt."}},
    {1593, {"That was a heavy challenge."}},
    {1596, {"The referee reaches for his pocket."}},
    {1612, {"And he goes into the book."}},
    {1602, {"And he is sent off!"}},
    {55, {"A free kick in a dangerous area."}},
    {33, {"He just wanted the ball, there."}},
    {47, {"An early booking."}},
};

// The half-time and full-time score lines, by the higher score h and the
// lower l: cell h (h + 1) / 2 + l of each table.
void addScoreLines(std::vector<std::pair<uint32_t, std::string>> &out) {
    static const char *const words[] = {"nil", "one", "two", "three", "four", "five", "six"};
    for (uint32_t h = 0; h <= 6; ++h) {
        for (uint32_t l = 0; l <= h; ++l) {
            const std::string score = h == l ? std::string(words[h]) + " all"
                                             : std::string(words[h]) + " " + words[l];
            if (h < 6) out.push_back({2114 + h * (h + 1) / 2 + l, "It is " + score + " at half time."});
            out.push_back({1795 + h * (h + 1) / 2 + l, "And it ends " + score + "."});
        }
    }
}

bool haveProgram(const char *name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Speaks text with the synthesiser and reads the clip back as the bank's
// PCM (mono, 16-bit, SPEECHWRITER_RATE Hz).  The text goes through a file,
// never through the command line.
bool synthesise(const std::string &work, const std::string &text, SPEECHCLIP &clip) {
    const std::string txt = work + "/line.txt", wav = work + "/line.wav", raw = work + "/line.raw";
    if (!writeFile(txt, text.data(), text.size())) return false;
    const std::string speak = "espeak-ng -v en -s 165 -f '" + txt + "' -w '" + wav + "' 2>/dev/null";
    const std::string convert = "sox '" + wav + "' -t raw -r " + std::to_string(SPEECHWRITER_RATE) +
                                " -c 1 -b 16 -e signed-integer -L '" + raw + "' 2>/dev/null";
    if (std::system(speak.c_str()) != 0 || std::system(convert.c_str()) != 0) {
        fprintf(stderr, "mkdemodata: cannot synthesise \"%s\"\n", text.c_str());
        return false;
    }
    FILE *f = fopen(raw.c_str(), "rb");
    if (!f) return false;
    clip.clear();
    uint8_t pair[2];
    while (fread(pair, 1, 2, f) == 2) clip.push_back(static_cast<int16_t>(pair[0] | pair[1] << 8));
    fclose(f);
    remove(txt.c_str());
    remove(wav.c_str());
    remove(raw.c_str());
    if (clip.empty()) fprintf(stderr, "mkdemodata: no sound for \"%s\"\n", text.c_str());
    return !clip.empty();
}

std::string narrow(const std::u16string &text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

bool saveSpeechBank(const std::string &game) {
    for (const char *program : {"espeak-ng", "sox"}) {
        if (!haveProgram(program)) {
            fprintf(stderr, "mkdemodata: the speech bank needs the program %s (scripts/setup.sh installs it)\n",
                    program);
            return false;
        }
    }
    const std::string dir = game + "/data/audio/SPC/eng";
    if (!makeFolders(dir)) return false;
    char work[] = "/tmp/mkdemodata-speech-XXXXXX";
    if (!mkdtemp(work)) {
        fprintf(stderr, "mkdemodata: no work folder for the speech bank\n");
        return false;
    }
    SPEECHBANK bank;
    bool ok = true;
    for (const auto &line : demoLines) {
        SPEECHPHRASE phrase;
        phrase.id = line.id;
        for (const char *text : line.texts) {
            SPEECHCLIP clip;
            ok = ok && synthesise(work, text, clip);
            phrase.variants.push_back(std::move(clip));
        }
        bank.phrases.push_back(std::move(phrase));
    }
    std::vector<std::pair<uint32_t, std::string>> scores;
    addScoreLines(scores);
    for (const auto &[id, text] : scores) {
        SPEECHPHRASE phrase;
        phrase.id = id;
        SPEECHCLIP clip;
        ok = ok && synthesise(work, text, clip);
        phrase.variants.push_back(std::move(clip));
        bank.phrases.push_back(std::move(phrase));
    }
    // The names of the demo match's sides and their squads: a team's first
    // clip names it as the home side, its second follows the first team.
    const DBWDATABASE db = DEMODB_database();
    const DBWSTRINGS &names = db.languages[0];
    for (size_t t = 0; ok && t < db.teams.size(); ++t) {
        const DBWTEAM &team = db.teams[t];
        if (team.id != 1318 && team.id != 1335) continue;
        const std::string name = narrow(names.teams[t].mediumName);
        SPEECHNAME entry;
        entry.id = team.id;
        for (const std::string &text : {name, "and " + name, name + "!"}) {
            SPEECHCLIP clip;
            ok = ok && synthesise(work, text, clip);
            entry.clips.push_back(std::move(clip));
        }
        bank.teams.push_back(std::move(entry));
        for (const DBWSQUADENTRY &member : team.squad) {
            for (size_t p = 0; ok && p < db.players.size(); ++p) {
                if (db.players[p].id != member.player) continue;
                const std::string surname = narrow(names.players[p].second);
                SPEECHNAME player;
                player.id = member.player;
                for (const std::string &text : {surname, surname + "!"}) {
                    SPEECHCLIP clip;
                    ok = ok && synthesise(work, text, clip);
                    player.clips.push_back(std::move(clip));
                }
                bank.players.push_back(std::move(player));
            }
        }
    }
    rmdir(work);
    if (!ok) return false;
    if (!SPEECHWRITER_save(dir, bank)) {
        fprintf(stderr, "mkdemodata: cannot write the speech bank in %s\n", dir.c_str());
        return false;
    }
    return true;
}

// Crowd ambience: 8 seconds of stereo ZVXA at 24 kHz, a murmur of low
// noise under slow swells, each side its own, that loops without a seam
// (the swells and the noise's colouring repeat with the file).
bool saveCrowdStream(const std::string &path) {
    constexpr int32_t rate = 24000, frames = 8 * rate;
    std::vector<std::vector<int16_t>> sides(2, std::vector<int16_t>(frames));
    uint32_t seed = 0x2545F491u;
    for (int32_t c = 0; c < 2; c++) {
        double lp = 0.0, lp2 = 0.0;
        for (int32_t pass = 0; pass < 2; pass++)  // the second pass starts from a settled filter
            for (int32_t i = 0; i < frames; i++) {
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                const double white = static_cast<double>(seed & 0xFFFF) / 32768.0 - 1.0;
                lp += 0.08 * (white - lp);
                lp2 += 0.08 * (lp - lp2);
                const double swell = 0.6 + 0.4 * std::sin(2.0 * M_PI * (i / static_cast<double>(frames) * 3 + c * 0.37));
                sides[c][i] = static_cast<int16_t>(std::lround(std::fmax(-32000.0, std::fmin(32000.0, 26000.0 * lp2 * swell))));
            }
    }
    SNDSTREAMWRITER w;
    w.sound({rate, 2, 10}, sides, 2016);
    if (!w.save(path)) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The demo crowd: a murmur that is always there and a roar that grows with
// the crowd level; events jump the level, the idle crowd drifts between 60
// and 160.
static CRDDESC demoCrowd() {
    CRDDESC d;
    d.startEvent = 0;
    d.controlShare = 60;
    d.low = 60;
    d.lowSpread = 30;
    d.fall = 300;
    d.fallSpread = 100;
    d.high = 160;
    d.highSpread = 40;
    d.rise = 250;
    d.riseSpread = 100;
    d.events[0] = {1, -1, 120, 300, 8 << 16, 0x40000};
    d.events[1] = {1, -1, 250, 480, 20 << 16, 0x80000};
    CRDTRACKDESC murmur, roar;
    murmur.patch = 0;
    roar.patch = 1;
    for (int32_t i = 0; i < 512; i++) {
        murmur.volume.push_back(static_cast<int8_t>(70 + i * 40 / 511));
        roar.volume.push_back(static_cast<int8_t>(10 + i * i / 2200));
        murmur.pitch.push_back(64);
        roar.pitch.push_back(static_cast<int8_t>(64 + i / 128));
    }
    d.tracks = {murmur, roar};
    return d;
}

// Renders a sox noise recipe (the arguments after "synth") to mono 16-bit
// PCM at 22,050 Hz.  Recipes are this program's own constants.
bool soxSound(const std::string &work, const char *recipe, std::vector<int16_t> &pcm) {
    const std::string raw = work + "/reaction.raw";
    const std::string command = "sox -n -r 22050 -c 1 -b 16 -e signed-integer -L '" + raw + "' synth " + recipe +
                                " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        fprintf(stderr, "mkdemodata: sox cannot make the crowd sound \"%s\"\n", recipe);
        return false;
    }
    FILE *f = fopen(raw.c_str(), "rb");
    if (!f) return false;
    pcm.clear();
    uint8_t pair[2];
    while (fread(pair, 1, 2, f) == 2) pcm.push_back(static_cast<int16_t>(pair[0] | pair[1] << 8));
    fclose(f);
    remove(raw.c_str());
    return !pcm.empty();
}

// The crowd reactions ("cmidi.bnk"): swelling and falling noise shaped by
// sox, one sound per kind, shared by the patches the crowd events play
// (cheers 2 and 3, the short roar 10, oohs 0 and 9, groans 7 and 15, jeers
// 12 and 33, applause 13 and 14, the gasp 26, the corner build-up 30).
bool crowdReactions(std::vector<uint8_t> &bank) {
    if (!haveProgram("sox")) {
        fprintf(stderr, "mkdemodata: the crowd sounds need the program sox (scripts/setup.sh installs it)\n");
        return false;
    }
    char work[] = "/tmp/mkdemodata-crowd-XXXXXX";
    if (!mkdtemp(work)) return false;
    struct RECIPE {
        const char *name, *synth;
    };
    static const RECIPE recipes[] = {
        {"cheer", "4 pinknoise highpass 250 lowpass 3500 tremolo 6 25 fade h 0.5 4 2.2 gain -3"},
        {"roar", "4 pinknoise bandpass 900 700 tremolo 3 20 fade h 0.8 4 2.5 gain -4"},
        {"swell", "1.6 pinknoise bandpass 1000 800 fade h 0.35 1.6 0.9 gain -4"},
        {"ooh", "1.5 brownnoise bandpass 450 250 fade h 0.2 1.5 0.9 gain 2"},
        {"groan", "2 brownnoise lowpass 380 fade h 0.25 2 1.4 gain 4"},
        {"jeer", "2.2 brownnoise bandpass 260 120 tremolo 3 45 fade h 0.3 2.2 1 gain 4"},
        {"applause", "3 whitenoise highpass 1400 tremolo 17 90 fade h 0.3 3 1.2 gain -8"},
        {"gasp", "0.6 whitenoise bandpass 2400 1400 fade h 0.05 0.6 0.35 gain -6"},
        {"buildup", "6 pinknoise lowpass 1500 fade h 1 6 1 gain -2"},
    };
    std::vector<SNDBW_SOUND> sounds;
    for (const RECIPE &r : recipes) {
        // A crowd's reaction dies away when its sequence lets go of the note.
        SNDBW_SOUND s{r.name, {}, 60, false, 40};
        if (!soxSound(work, r.synth, s.pcm)) {
            rmdir(work);
            return false;
        }
        sounds.push_back(std::move(s));
    }
    rmdir(work);
    enum { CHEER, ROAR, SWELL, OOH, GROAN, JEER, APPLAUSE, GASP, BUILDUP };
    std::vector<int32_t> soundOf(34, -1);
    const std::pair<int32_t, int32_t> patches[] = {
        {0, OOH},       {2, CHEER},     {3, ROAR}, {7, GROAN}, {9, OOH},      {10, SWELL},   {12, JEER},
        {13, APPLAUSE}, {14, APPLAUSE}, {15, GROAN}, {26, GASP}, {30, BUILDUP}, {33, JEER},
    };
    for (const auto &p : patches) soundOf[static_cast<size_t>(p.first)] = p.second;
    bank = SNDBW_bankmap(sounds, soundOf);
    return true;
}

// The crowd's sequences ("crowd.inf", "crowd.cat") over the reaction bank:
// applause for the draw at full time (4) and the two applause events (9,
// 10), jeers when a foul is not given (12), the build-up and a roar at a
// penalty (15).
CRDSEQUENCES crowdSequences() {
    // Each event's wait byte counts the sequencer ticks (100 a second) after
    // it: a note sounds for the wait of its note-on.
    auto one = [](int32_t program, int32_t velocity, int32_t hold) {
        SNDMIDIWRITER m(SNDMIDIWRITER::MIDX);
        m.program(0, 0, program).noteon(hold, 0, 60, velocity).noteoff(0, 0, 60).end();
        return m.finish();
    };
    SNDMIDIWRITER penalty(SNDMIDIWRITER::MIDX);
    penalty.program(0, 0, 30).program(0, 1, 10).noteon(120, 0, 60, 110).noteon(60, 1, 60, 120);
    penalty.noteoff(60, 0, 60).noteoff(0, 1, 60).end();
    std::vector<std::vector<std::vector<uint8_t>>> ids(32);
    ids[4] = {one(13, 110, 200), one(14, 100, 160)};
    ids[9] = {one(13, 127, 200), one(14, 120, 220)};
    ids[10] = {one(14, 90, 120), one(13, 80, 100)};
    ids[12] = {one(12, 120, 150), one(33, 110, 150)};
    ids[15] = {penalty.finish()};
    return CRDWRITER_sequences(ids);
}

// One mono 16-bit stream sound of a sox recipe, appended to a stream file
// image; the byte offset where it starts.
// The players' shouts of one language: "plrs<code>00.bnk" (the first
// archive) and "plrs<code>01.bnk" (the second).  The effect player plays ids
// 0 to 16 for the home side and 17 to 32 for the away side by patch number
// from the bank of that side's language, so each bank has all 33 patches,
// sharing a few calls spoken by the synthesiser in turn.
struct SHOUTLANGUAGE {
    const char *code, *voice;
    const char *words[4];
};
const SHOUTLANGUAGE kShouts[9] = {
    {"eng", "en-gb", {"Here!", "Pass it!", "Man on!", "Shoot!"}},
    {"fre", "fr-fr", {"Ici!", "Passe!", "Attention!", "Tire!"}},
    {"ger", "de", {"Hier!", "Abspielen!", "Hinter dir!", "Schiess!"}},
    {"ita", "it", {"Qui!", "Passala!", "Attento!", "Tira!"}},
    {"spa", "es", {"Aqui!", "Pasala!", "Cuidado!", "Tira!"}},
    {"bra", "pt-br", {"Aqui!", "Toca!", "Ladrao!", "Chuta!"}},
    {"jap", "en-gb", {"Here!", "Pass!", "Behind!", "Shoot!"}},
    {"kor", "en-gb", {"Here!", "Pass!", "Behind!", "Shoot!"}},
    {"gen", "en-gb", {"Here!", "Pass!", "Man on!", "Shoot!"}},
};

// Speaks a short call with the given synthesiser voice as 22,050 Hz mono
// PCM at a raised pitch and speed (shouted across a pitch).  The text goes
// through a file, never through the command line.
bool shout(const std::string &work, const char *voice, const char *text, std::vector<int16_t> &pcm) {
    const std::string txt = work + "/shout.txt", wav = work + "/shout.wav", raw = work + "/shout.raw";
    if (!writeFile(txt, text, strlen(text))) return false;
    const std::string speak =
        std::string("espeak-ng -v ") + voice + " -s 190 -p 70 -a 180 -f '" + txt + "' -w '" + wav + "' 2>/dev/null";
    const std::string convert = "sox '" + wav + "' -t raw -r 22050 -c 1 -b 16 -e signed-integer -L '" + raw +
                                "' highpass 200 gain -n -3 2>/dev/null";
    const bool made = std::system(speak.c_str()) == 0 && std::system(convert.c_str()) == 0;
    pcm.clear();
    if (FILE *f = made ? fopen(raw.c_str(), "rb") : nullptr) {
        uint8_t pair[2];
        while (fread(pair, 1, 2, f) == 2) pcm.push_back(static_cast<int16_t>(pair[0] | pair[1] << 8));
        fclose(f);
    }
    remove(txt.c_str());
    remove(wav.c_str());
    remove(raw.c_str());
    if (pcm.empty()) fprintf(stderr, "mkdemodata: cannot synthesise the call \"%s\"\n", text);
    return !pcm.empty();
}

// Both shout banks of every language, as archive members.
bool playerShoutBanks(std::vector<BIGMEMBER> &first, std::vector<BIGMEMBER> &second) {
    char work[] = "/tmp/mkdemodata-shouts-XXXXXX";
    if (!mkdtemp(work)) return false;
    for (const SHOUTLANGUAGE &l : kShouts) {
        std::vector<SNDBW_SOUND> calls;
        for (const char *word : l.words) {
            SNDBW_SOUND s{word, {}, 60};
            if (!shout(work, l.voice, word, s.pcm)) {
                rmdir(work);
                return false;
            }
            calls.push_back(std::move(s));
        }
        std::vector<int32_t> soundOf(33);
        for (size_t id = 0; id < soundOf.size(); id++) soundOf[id] = static_cast<int32_t>(id % calls.size());
        const std::vector<uint8_t> bank = SNDBW_bankmap(calls, soundOf);
        first.push_back(BIGMEMBER{std::string("plrs") + l.code + "00.bnk", bank});
        second.push_back(BIGMEMBER{std::string("plrs") + l.code + "01.bnk", bank});
    }
    rmdir(work);
    return true;
}

bool appendStreamSound(const std::string &work, const char *recipe, std::vector<uint8_t> &file, uint32_t *offset) {
    std::vector<int16_t> pcm;
    if (!soxSound(work, recipe, pcm)) return false;
    SNDSTREAMWRITER w;
    w.sound({22050, 1, 8}, {pcm}, 2048);
    if (offset) *offset = static_cast<uint32_t>(file.size());
    file.insert(file.end(), w.bytes().begin(), w.bytes().end());
    return true;
}

bool saveBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    if (writeFile(path, bytes.data(), bytes.size())) return true;
    fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
    return false;
}

// The music playlist (two short tunes of plucked tones), the crowd beds of
// the ambience, the chants (a clapped and chanted rhythm for the generic
// list and the home side's anthem and chant), the stadium announcer's lines
// and the menu, loading-loop and match effect banks.
bool saveMatchSounds(const std::string &game, std::vector<uint8_t> &menuBank, std::vector<BIGMEMBER> &chantLists) {
    const std::string audio = game + "/data/audio", misc = audio + "/sndmisc", music = audio + "/music";
    if (!makeFolders(music) || !makeFolders(misc + "/strloop")) return false;
    char work[] = "/tmp/mkdemodata-match-XXXXXX";
    if (!mkdtemp(work)) return false;
    bool ok = true;
    // Music.
    static const char *const songs[2] = {
        "0.3 pluck C4 : synth 0.3 pluck E4 : synth 0.3 pluck G4 : synth 0.6 pluck C5 : synth 0.3 pluck G4 : "
        "synth 0.3 pluck E4 : synth 0.9 pluck C4 gain -6",
        "0.4 pluck A3 : synth 0.2 pluck C4 : synth 0.4 pluck E4 : synth 0.2 pluck D4 : synth 0.4 pluck C4 : "
        "synth 0.8 pluck A3 gain -6",
    };
    for (int i = 0; ok && i < 2; ++i) {
        std::vector<uint8_t> file;
        ok = appendStreamSound(work, songs[i], file, nullptr) &&
             saveBytes(music + "/song0" + std::to_string(i + 1) + ".str", file);
    }
    // The highlight reels' themes ("H01.str", "H02.str", one drawn at
    // random): a short rising fanfare and a brighter variant.
    static const char *const themes[2] = {
        "0.25 pluck G4 : synth 0.25 pluck C5 : synth 0.25 pluck E5 : synth 0.75 pluck G5 : synth 0.25 pluck E5 : "
        "synth 1.0 pluck C5 gain -6",
        "0.2 pluck D4 : synth 0.2 pluck F#4 : synth 0.2 pluck A4 : synth 0.6 pluck D5 : synth 0.2 pluck A4 : "
        "synth 0.2 pluck D5 : synth 1.0 pluck F#5 gain -6",
    };
    for (int i = 0; ok && i < 2; ++i) {
        std::vector<uint8_t> file;
        ok = appendStreamSound(work, themes[i], file, nullptr) &&
             saveBytes(music + "/H0" + std::to_string(i + 1) + ".str", file);
    }
    const std::string tracks =
        "[ENGLAND]\r\nFILE song01.str\r\nTITLE 1\r\nARTIST 2\r\nALBUM 3\r\nLABEL 4\r\n"
        "FILE song02.str\r\nTITLE 5\r\nARTIST 2\r\nALBUM 3\r\nLABEL 4\r\n[END]\r\n";
    ok = ok && writeFile(music + "/tracks.txt", tracks.data(), tracks.size());
    // Crowd beds: murmuring noise of a few seconds each.
    static const char *const beds[3] = {
        "5 pinknoise lowpass 900 tremolo 0.7 30 gain -16",
        "5 brownnoise highpass 120 lowpass 1400 tremolo 0.5 25 gain -12",
        "5 pinknoise bandpass 700 500 tremolo 0.9 35 gain -15",
    };
    for (int i = 0; ok && i < 3; ++i) {
        std::vector<uint8_t> file;
        ok = appendStreamSound(work, beds[i], file, nullptr) &&
             saveBytes(misc + "/strloop/crdbed0" + std::to_string(i + 1) + ".str", file);
    }
    // Chants: claps on the beat under a chanted hum.
    const char *chant = "3 pinknoise bandpass 500 300 tremolo 2 95 gain -6";
    const char *anthem = "4 pinknoise bandpass 350 200 tremolo 1 60 gain -6";
    std::vector<uint8_t> generic, team;
    uint32_t g0 = 0, a0 = 0, c0 = 0;
    ok = ok && appendStreamSound(work, chant, generic, &g0) && appendStreamSound(work, anthem, team, &a0) &&
         appendStreamSound(work, chant, team, &c0);
    ok = ok && saveBytes(misc + "/CHNTGNRC.str", generic) &&
         saveBytes(misc + "/CHNTGNRC.off", CHANTWRITER_offsets({g0})) &&
         saveBytes(misc + "/ANTHEM.off", CHANTWRITER_groups({{1318, {a0}}}));
    // The localised archive carries the same offset lists (the streams stay
    // where they are).
    if (ok)
        chantLists = {BIGMEMBER{"CHNTGNRC.off", CHANTWRITER_offsets({g0})},
                      BIGMEMBER{"ANTHEM.off", CHANTWRITER_groups({{1318, {a0}}})},
                      BIGMEMBER{"CT_1318.off", CHANTWRITER_offsets({a0, c0})}};
    ok = ok && BIGWRITER_save((misc + "/CT.viv").c_str(),
                              {BIGMEMBER{"CT_1318.off", CHANTWRITER_offsets({a0, c0})}, BIGMEMBER{"CT_1318.str", team}},
                              BIGWRITEROPTIONS{});
    // The stadium announcer, by announcement number.
    static const char *const lines[7] = {
        "Welcome to the stadium.", "That is half time.", "That is full time.", "Goal!",
        "A yellow card.", "A red card.", "A substitution.",
    };
    std::vector<uint8_t> announcer;
    std::vector<CHANTWRITERGROUP> groups;
    for (int i = 0; ok && i < 7; ++i) {
        SPEECHCLIP clip;
        ok = synthesise(work, lines[i], clip);
        if (!ok) break;
        std::vector<int16_t> pcm(clip.begin(), clip.end());
        SNDSTREAMWRITER w;
        w.sound({SPEECHWRITER_RATE, 1, 8}, {pcm}, 2048);
        groups.push_back({static_cast<uint32_t>(i), {static_cast<uint32_t>(announcer.size())}});
        announcer.insert(announcer.end(), w.bytes().begin(), w.bytes().end());
    }
    ok = ok && saveBytes(misc + "/SAENG.str", announcer) && saveBytes(misc + "/SAENG.off", CHANTWRITER_groups(groups));
    // Menu clicks for the front end (sounds 0 to 10 play patches 80 to 90)
    // and the match menus, and the loading loop.
    std::vector<SNDBW_SOUND> clicks(2), loop(1);
    clicks[0] = {"click", {}, 60};
    clicks[1] = {"select", {}, 60};
    loop[0] = {"loop", {}, 60, true};
    ok = ok && soxSound(work, "0.05 square 1800 fade h 0 0.05 0.04 gain -10", clicks[0].pcm) &&
         soxSound(work, "0.12 sine 900-1500 fade h 0 0.12 0.08 gain -8", clicks[1].pcm) &&
         soxSound(work, "2 pluck A2 tremolo 4 40 gain -8", loop[0].pcm);
    rmdir(work);
    if (!ok) return false;
    std::vector<int32_t> menu(91, -1);
    for (int32_t i = 80; i <= 90; ++i) menu[static_cast<size_t>(i)] = i == 81 ? 1 : 0;
    menuBank = SNDBW_bankmap(clicks, menu);
    return saveBytes(misc + "/fesfx.bnk", menuBank) && saveBytes(misc + "/feloop00.bnk", SNDBW_bank(loop));
}

bool saveAudio(const std::string &game) {
    const std::string audio = game + "/data/audio", misc = audio + "/sndmisc";
    if (!makeFolders(misc)) return false;
    if (!writeFile(audio + "/mchaudio.ini", mchaudioIni, sizeof mchaudioIni - 1)) return false;
    // The demo's crowd levels: a murmur at the walk-out, a roar at goals and
    // big chances, quieter at restarts.
    const std::string levels =
        " ENTER_LEVEL=40 KICKOFF_LEVEL=50 INGAME_PENALTY_LEVEL=85 SHOOTOUT_LEVEL=60 SHOT_LEVEL=85 GOAL_LEVEL=100"
        " OWN_GOAL_LEVEL=70 PENALTY_SAVE_LEVEL=95 SAVE_LEVEL=80 MISS_LEVEL=75 SCORECHANCE_LEVEL=70"
        " FULLTIME_LEVEL=90 OFFSIDE_LEVEL=35 GOALKICK_LEVEL=30 ENDHALF_LEVEL=60 FOUL_LEVEL=45 CARD_LEVEL=55"
        " AWAY_GOAL_LEVEL=60";
    for (const char *name : {"AudCmtry.ini", "AudPitch.ini"}) {
        const std::string path = misc + "/" + name;
        const std::string command = std::string("'") + QURO_MKAUDTUNE + "' '" + path + "'" + levels;
        if (std::system(command.c_str()) != 0) {
            fprintf(stderr, "mkdemodata: cannot make %s\n", path.c_str());
            return false;
        }
    }
    // The resident archive holds the match effects bank (generated whistle,
    // kick and crowd swell, patches 0 to 2) and a short sequence over it;
    // the effects archive holds the same bank.
    const std::vector<uint8_t> bank = SNDBW_bank(SNDBW_matchsounds());
    SNDMIDIWRITER tune(SNDMIDIWRITER::MIDX);
    tune.program(0, 0, 1).program(0, 1, 2).program(0, 2, 0).controller(0, 1, 7, 90);
    tune.noteon(0, 1, 60, 100).loopstart(0);
    for (int32_t beat = 0; beat < 4; beat++) tune.noteon(25, 0, beat == 3 ? 55 : 60, 110).noteoff(0, 0, 60);
    tune.loopend(0, 1).noteoff(0, 1, 60).noteon(60, 2, 60, 120).noteoff(0, 2, 60).end();
    // The crowd loop: its data stays resident (the crowd server reads it
    // every tick), its bank is loaded from the temporary archive.
    const std::vector<BIGMEMBER> resident = {BIGMEMBER{"game00.bnk", bank}, BIGMEMBER{"crowd.mid", tune.finish()},
                                             BIGMEMBER{"crowd.crd", CRDWRITER_build(demoCrowd())}};
    // The match effects bank as the effect player numbers it: the whistles
    // (34, 35 and the crowd's 39 to 47) and the kicks, headers and passes.
    std::vector<int32_t> effectOf(48, -1);
    for (int32_t id : {34, 35, 39, 40, 41, 42, 43, 45, 46, 47}) effectOf[static_cast<size_t>(id)] = 0;
    for (int32_t id : {17, 18, 19, 20, 21, 23, 24, 25, 44}) effectOf[static_cast<size_t>(id)] = 1;
    const std::vector<uint8_t> effectsBank = SNDBW_bankmap(SNDBW_matchsounds(), effectOf);
    std::vector<uint8_t> menuBank;
    std::vector<BIGMEMBER> chantLists;
    if (!saveMatchSounds(game, menuBank, chantLists)) return false;
    std::vector<BIGMEMBER> effects = {BIGMEMBER{"game00.bnk", effectsBank}}, effects2;
    if (!haveProgram("espeak-ng") || !playerShoutBanks(effects, effects2)) {
        fprintf(stderr, "mkdemodata: the players' calls need the programs espeak-ng and sox\n");
        return false;
    }
    // The temporary archive: the crowd loop's bank, the crowd reactions and
    // their sequences.
    std::vector<uint8_t> reactions;
    if (!crowdReactions(reactions)) return false;
    const CRDSEQUENCES sequences = crowdSequences();
    const std::vector<BIGMEMBER> none = {BIGMEMBER{"crowd.bnk", SNDBW_bank(SNDBW_crowdbed())},
                                         BIGMEMBER{"cmidi.bnk", reactions}, BIGMEMBER{"crowd.inf", sequences.index},
                                         BIGMEMBER{"crowd.cat", sequences.catalogue}, BIGMEMBER{"besfx.bnk", menuBank}};
    // Members start on the driver's 64-byte unit: a bank's tables are read
    // as words where they lie, and its data travel by DMA from there.
    BIGWRITEROPTIONS aligned{};
    aligned.align = 64;
    if (!BIGWRITER_save((misc + "/audres.big").c_str(), resident, aligned) ||
        !BIGWRITER_save((misc + "/audsfx00.big").c_str(), effects, aligned) ||
        !BIGWRITER_save((misc + "/audsfx01.big").c_str(), effects2, aligned) ||
        !BIGWRITER_save((misc + "/audtmp.big").c_str(), none, aligned)) {
        fprintf(stderr, "mkdemodata: cannot write the sound archives in %s\n", misc.c_str());
        return false;
    }
    // The localised archive of the demo match's pair of sides: when it is
    // there it stands in for all of the above at once (effects, both sides'
    // player calls, the match menus, the crowd, the chant lists and the
    // tuning), so it
    // holds every member they give.  Named by the sides' language codes:
    // the home squad's nation has none of its own ("gen"), the away squad's
    // is German-speaking ("ger").
    std::vector<BIGMEMBER> local = {BIGMEMBER{"game00.bnk", effectsBank}, BIGMEMBER{"besfx.bnk", menuBank},
                                    BIGMEMBER{"crowd.crd", CRDWRITER_build(demoCrowd())}};
    for (const BIGMEMBER &m : none)
        if (m.name != "besfx.bnk") local.push_back(m);
    for (const std::vector<BIGMEMBER> *calls : {&effects, &effects2})
        for (const BIGMEMBER &m : *calls)
            if (m.name.rfind("plrsgen", 0) == 0 || m.name.rfind("plrsger", 0) == 0) local.push_back(m);
    local.insert(local.end(), chantLists.begin(), chantLists.end());
    // The audio tuning files are looked for in it first too.
    for (const char *name : {"AudCmtry.ini", "AudPitch.ini"}) {
        std::ifstream in(misc + "/" + name, std::ios::binary);
        if (!in) return false;
        local.push_back(BIGMEMBER{name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    if (!BIGWRITER_save((audio + "/genger.big").c_str(), local, aligned)) {
        fprintf(stderr, "mkdemodata: cannot write the localised sound archive in %s\n", audio.c_str());
        return false;
    }
    return saveCrowdStream(audio + "/crowd.str") && saveSpeechBank(game);
}

bool saveCameras(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    return CAMWRITER_save((folder + "/camera.dat").c_str(), CAMWRITER_buildLibrary(CAMWRITER_demoCameras(1776, 2760))) &&
           CAMWRITER_save((folder + "/camscrpt.dat").c_str(), CAMWRITER_buildScripts(CAMWRITER_demoScripts())) &&
           REPLAYSWRITER_save((folder + "/replays.bin").c_str(), REPLAYSWRITER_build(REPLAYSWRITER_demo()));
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // The packer works in the core library's memory.
    uint32_t base = EEMAP_ramBase();
    if (MEM_initadr(EEMAP_ptr(base), static_cast<int32_t>(EEMAP_ramEnd() - base)) <= 0) {
        fprintf(stderr, "mkdemodata: no memory\n");
        return 1;
    }
    std::string root = argv[1];
    std::string iop = root + "/rodazidi/iop";
    std::string game = root + "/qurodemo";
    std::string bedata = game + "/data/bedata";
    std::string fe = game + "/data/cmn/fe";
    if (!makeFolders(iop) || !makeFolders(bedata) || !makeFolders(fe) || !makeFolders(game + "/data/feart")) return 1;

    for (const char *name : moduleNames) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(iop + "/" + name, text.data(), text.size())) return 1;
    }
    // The sound library loads its two driver modules once more by its own
    // prefix, "host0:", from the top of the host tree.
    for (const char *name : {"libsd.irx", "snddrv.irx"}) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(root + "/" + name, text.data(), text.size())) return 1;
    }
    if (!writeFile(game + "/soccer.ini", soccerIni, sizeof soccerIni - 1)) return 1;
    // The renderer: its configuration, the match scene and the file
    // directory that serves the scene and names the load steps.
    {
        const std::string cfgDef = DEMORENDER_cfgDefIni(), cfgPs2 = DEMORENDER_cfgPs2Ini();
        const std::string mowPatterns = DEMORENDER_mowPatternIni();
        const std::vector<uint8_t> scene = DEMORENDER_scene(), directory = DEMORENDER_directory();
        const std::vector<uint8_t> statics = DEMORENDER_archive("static.big"), stadium = DEMORENDER_archive("stad1.big");
        const std::string scenePath = game + "/" + DEMORENDER_scenePath;
        if (!makeFolders(game + "/data/cmn") || !makeFolders(scenePath.substr(0, scenePath.rfind('/'))) ||
            !writeFile(game + "/data/cmn/cfg_def.ini", cfgDef.data(), cfgDef.size()) ||
            !writeFile(game + "/data/cmn/cfg_ps2.ini", cfgPs2.data(), cfgPs2.size()) ||
            !writeFile(game + "/data/cmn/mowpat.ini", mowPatterns.data(), mowPatterns.size()) ||
            !writeFile(scenePath, scene.data(), scene.size()) ||
            !writeFile(game + "/big.fat", directory.data(), directory.size()) ||
            !writeFile(game + "/data/static.big", statics.data(), statics.size()) ||
            !writeFile(game + "/data/stad1.big", stadium.data(), stadium.size())) {
            std::fprintf(stderr, "mkdemodata: cannot write the renderer's files\n");
            return 1;
        }
        // The match lighting, the effect placements and the shirt font.
        for (const DEMOFILE &f : DEMOLIGHTING_files()) {
            const std::string path = game + "/" + f.first;
            if (!makeFolders(path.substr(0, path.rfind('/'))) || !writeFile(path, f.second.data(), f.second.size()))
                return 1;
        }
        // The smoke flares' effects and their particle page.
        for (const DEMOFILE &f : DEMOSMOKE_files()) {
            const std::string path = game + "/" + f.first;
            if (f.second.empty() || !makeFolders(path.substr(0, path.rfind('/'))) ||
                !writeFile(path, f.second.data(), f.second.size())) {
                std::fprintf(stderr, "mkdemodata: cannot write %s\n", f.first.c_str());
                return 1;
            }
        }
        FILE *in = std::fopen(QURO_DEJAVU_FONT, "rb");
        std::vector<uint8_t> font;
        for (int c; in && (c = std::fgetc(in)) != EOF;) font.push_back(static_cast<uint8_t>(c));
        if (in) std::fclose(in);
        const std::string fontPath = game + "/" + DEMOLIGHTING_fontPath;
        if (font.empty() || !makeFolders(fontPath.substr(0, fontPath.rfind('/'))) ||
            !writeFile(fontPath, font.data(), font.size())) {
            std::fprintf(stderr, "mkdemodata: cannot copy the shirt font %s\n", QURO_DEJAVU_FONT);
            return 1;
        }
        // The directory finds disc files in data/ by the names the renderer
        // asks for: each name is a link to the one copy.
        for (const std::string &name : DEMOLIGHTING_fontNames()) {
            const std::string link = game + "/data/" + name;
            std::error_code error;
            std::filesystem::remove(link, error);
            std::filesystem::create_hard_link(fontPath, link, error);
            if (error && !writeFile(link, font.data(), font.size())) {
                std::fprintf(stderr, "mkdemodata: cannot write the shirt font %s\n", link.c_str());
                return 1;
            }
        }
    }
    // The intro movie the front end's title sequence plays: one second of
    // the moving test pattern at 320 x 224 with a tone.
    MOVIEOPTS intro;
    intro.width = 320;
    intro.height = 224;
    intro.frames = 25;
    intro.gop = 12;
    intro.audioMs = 1000;
    intro.chunkBytes = 8192;
    if (!makeFolders(game + "/data/video") || !MOVIE_save(game + "/data/video/intro_eu.mpc", intro)) {
        std::fprintf(stderr, "mkdemodata: cannot write the intro movie\n");
        return 1;
    }
    // The render methods the render layer links first ("data\vexorm.o"):
    // every built-in method of the graphics library, for the model files.
    std::vector<uint8_t> renderMethods;
    if (!ELFWRITER_build(MODELASSET_renderMethods(), renderMethods) ||
        !writeFile(game + "/data/vexorm.o", renderMethods.data(), renderMethods.size()))
        return 1;
    // The maker's logo and the trailer are named only (nothing in the demo
    // decodes them: the player skips a movie it cannot read).
    for (const char *name : {"zvl_eng.mpc", "xsell_eu.mpc"})
        if (!writeFile(game + "/data/video/" + name, "", 0)) return 1;
    const std::vector<uint8_t> iconSys = iconDescription(), listIco = iconPicture();
    if (!makeFolders(game + "/data/memicon") ||
        !writeFile(game + "/data/memicon/icon.sys", iconSys.data(), iconSys.size()) ||
        !writeFile(game + "/data/memicon/list.ico", listIco.data(), listIco.size()))
        return 1;

    std::vector<uint8_t> note = bytes("Stage data of the demo: nothing to load yet.\n");
    std::string longNote;
    for (int i = 0; i < 40; i++) longNote += "The demo's miscellaneous data, packed.\n";
    std::vector<BIGMEMBER> reminder(1), stage1(1), misc(2), inis(1);
    reminder[0] = BIGMEMBER{"reminder.txt", note};
    stage1[0] = BIGMEMBER{"ldstage1.txt", note};
    misc[0] = BIGMEMBER{"miscdata.txt", note};
    misc[1] = BIGMEMBER{"packed.txt", packed(bytes(longNote))};
    inis[0] = BIGMEMBER{"demo.ini", bytes("; INI files of the demo\n")};
    if (!saveBig(bedata + "/reminder.big", reminder) || !saveBig(bedata + "/ldstage1.big", stage1) ||
        !saveBig(bedata + "/miscdata.big", misc) || !saveBig(bedata + "/inis.big", inis))
        return 1;

    if (!writeDatabase(game) || !writeCompetitionScripts(game) || !saveScripts(game) || !saveCollision(game) ||
        !saveCameras(game))
        return 1;
    std::vector<BIGMEMBER> ai = {BIGMEMBER{"ai.ini", bytes(DEMOAI_aiIni)}, BIGMEMBER{"aiprop.ini", bytes(DEMOAI_aiPropIni)},
                                 BIGMEMBER{"aidiff.ini", bytes(DEMOAI_aiDiffIni)}, BIGMEMBER{"aimain.ini", bytes(DEMOAIMAIN_ini)}};
    if (!saveBig(game + "/data/cmn/be/ai.big", ai)) return 1;
    if (!saveBig(game + "/data/cmn/be/aicpu.big", DEMOAI_cpuMembers())) return 1;
    const std::string formations = game + "/data/cmn/be/formdata.kpr";
    if (!makeFolders(game + "/data/cmn/be") || !FORMWRITER_save(formations.c_str(), FORMWRITER_demo())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", formations.c_str());
        return 1;
    }
    const std::string runs = game + "/data/cmn/be/default.run";
    if (!RUNWRITER_save(runs.c_str(), RUNWRITER_demo())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", runs.c_str());
        return 1;
    }
    const std::string moai = game + "/data/cmn/be/moai.viv";
    if (!MOTIONWRITER_save(moai.c_str(), DEMOMOTION_anims(), DEMOFACES_members())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", moai.c_str());
        return 1;
    }
    const std::string mofe = game + "/data/cmn/be/mofe.viv";
    if (!MOTIONWRITER_save(mofe.c_str(), DEMOMOTION_frontEndAnims(), {})) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", mofe.c_str());
        return 1;
    }
    const std::string animlist = game + "/data/cmn/be/animlist.bin";
    if (!ANIMLISTWRITER_save(animlist.c_str(), DEMOANIMLIST_list())) {
        fprintf(stderr, "mkdemodata: cannot write %s\n", animlist.c_str());
        return 1;
    }

    LOCTABLE strings;
    strings.indexed = true;
    strings.ids = {54, 6397};
    strings.blocks = {{u"LOADING", u"Please wait"}};
    for (const DEMOSCREENTEXT &t : DEMOSCREENS_texts()) {
        strings.ids.push_back(t.id);
        strings.blocks[0].push_back(t.text);
    }
    for (const auto &t : POPUPWRITER_demoTexts()) {
        strings.ids.push_back(static_cast<uint16_t>(t.first));
        strings.blocks[0].push_back(t.second);
    }
    if (!LOCWRITER_save((fe + "/eng.loc").c_str(), strings)) {
        fprintf(stderr, "mkdemodata: cannot write %s/eng.loc\n", fe.c_str());
        return 1;
    }
    // The club facts of the stadium screen, in the one language the demo has.
    const std::vector<uint8_t> clubs = DEMOCLUBS_file();
    if (clubs.empty() || !writeFile(fe + "/engClubs.csv", clubs.data(), clubs.size())) {
        fprintf(stderr, "mkdemodata: cannot write %s/engClubs.csv\n", fe.c_str());
        return 1;
    }
    const std::vector<uint8_t> players = DEMOCLUBS_playerFile();
    if (players.empty() || !writeFile(fe + "/engPlayr.csv", players.data(), players.size())) {
        fprintf(stderr, "mkdemodata: cannot write %s/engPlayr.csv\n", fe.c_str());
        return 1;
    }
    // The in-match pop-up layouts.
    const std::string popups = game + "/data/popups";
    const std::vector<uint8_t> layouts = POPUPWRITER_archive(POPUPWRITER_demo());
    if (layouts.empty() || !makeFolders(popups) || !writeFile(popups + "/popups.big", layouts.data(), layouts.size())) {
        fprintf(stderr, "mkdemodata: cannot write %s/popups.big\n", popups.c_str());
        return 1;
    }
    // The pop-up pictures, packed.
    const std::vector<uint8_t> popupArt = DEMOFEART_popupFile(true);
    if (popupArt.empty() || !writeFile(popups + "/popups.abg", popupArt.data(), popupArt.size())) {
        fprintf(stderr, "mkdemodata: cannot write %s/popups.abg\n", popups.c_str());
        return 1;
    }
    if (!savePictures(game) || !saveMenuArt(game)) return 1;
    if (!saveAudio(game)) return 1;
    if (!writePreferences(game)) {
        fprintf(stderr, "mkdemodata: cannot write the preference texts and fonts\n");
        return 1;
    }
    // The ball tables of the demo's tuning, as the game computes them.
    const std::string tables = game + "/data/cmn/be/balltab.bin";
    const std::string command = std::string("'") + QURO_MKBALLTAB + "' '" + tables + "'";
    if (std::system(command.c_str()) != 0) {
        fprintf(stderr, "mkdemodata: cannot make %s\n", tables.c_str());
        return 1;
    }
    return 0;
}
