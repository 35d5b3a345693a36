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
//                  data/back/demo.ssh, demo_eng.ssh  the title, load-bar and background
//                  pictures (the background's English one the same picture; title and
//                  background see demopictures.h)
// <folder>/qurodemo/data/feart/ferpref.txt, ferprfBE.txt  the text colours and
//                  fonts of the menus and the pause menus; data/feart/*.sfn  their fonts
// <folder>/qurodemo/data/feart/global, title, treatmnt, flags, kits; data/beart/pause.abg,
//                  treatmnt  the menus' and pause menus' art (see demofeart.h)
// <folder>/qurodemo/data/feart/*.bly, common/; data/beart/pause.big  the
//                  screen layouts (see demoscreens.h)
//
// <folder>/qurodemo/data/cmn/be/covmap00.fsh to covmap02.fsh, data/direct_*.ini,
//                  data/irad_*.dat, data/baked.ini, data/effcts00.dnt to effcts02.dnt
//                  the match lighting and effect placements (model 2: the
//                  stadium by night), and data/effcts<nn>.dnt, the same
//                  placements, for every other stadium model the match
//                  options can pick (and data/stad<n>.big, its
//                  boards); data/fonts/shirt.ttf
//                  the shirt and pitch-text font (see demolighting.h)
//
// <folder>/qurodemo/data/lg_*.pfx, md_*.pfx, sm_*.pfx, data/par1.ssh
//                  the smoke flares' particle effects and page (see demosmoke.h)
//
// The game runs on it from <folder> in host mode ("-h").
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/memory/eemap.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/clipcache.h"
#include "tools/lib/demolighting.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/popupwriter.h"
#include "tools/lib/demorender.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/wv/wvlooks.h"
#include "tools/lib/crdwriter.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/camwriter.h"
#include "tools/lib/replayswriter.h"
#include "tools/lib/chantwriter.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audsfx.h"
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
#include "tools/lib/demopictures.h"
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
#include "tools/lib/demospeech.h"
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
    "// Halves of four minutes: short enough for a demonstration, long enough\n"
    "// for the match to go out of play, be stopped for a foul and be shot at,\n"
    "// so that a viewer sees the set pieces' cameras, the close-ups and the\n"
    "// replays (two-minute halves often pass without any of them).\n"
    "[OPTIONS]\n"
    "HALF_MINUTES=4\n";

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

// The stadium models the match options can pick (and model 1, which a
// stadium falls back to), in order.
std::vector<int32_t> stadiumModels() {
    std::vector<int32_t> models{1};
    for (int32_t stadium = 0; stadium < WV_STADIUMOPTIONS; ++stadium)
        for (int32_t night = 0; night < 2; ++night)
            if (const int32_t m = WV_getStadiumTableModel(stadium, night); m >= 0) models.push_back(m);
    std::sort(models.begin(), models.end());
    models.erase(std::unique(models.begin(), models.end()), models.end());
    return models;
}

// The effect placement files of those models.
std::vector<std::string> stadiumEffects() {
    std::vector<std::string> names;
    for (int32_t m : stadiumModels()) {
        char name[32];
        std::snprintf(name, sizeof name, "data/effcts%02d.dnt", static_cast<int>(m));
        names.push_back(name);
    }
    return names;
}

// The stage file groups the game keeps in memory while a stage reads them:
// the files of each stage, as written, become members of its group's
// archive (the loose copies stay on the disc, where a reader that looks
// for them without the groups finds them).  The match's simulation archive
// (group 5, loaded before the match system starts and kept to the end) also
// carries the start-up's configuration, pop-up art, load bar and audio
// settings, and the club facts the menus' stadium screen reads (the only
// group loaded in the menus); the first stage group (left when the match's scene loads) the match entry's files;
// the miscellaneous group (left at the end of the match entry) the files read
// after the first stage group is gone.  Without the groups these files are
// read one by one from the disc, each with the file system's notice.
bool addMembers(std::vector<BIGMEMBER> &members, const std::string &game, const std::vector<std::string> &paths) {
    for (const std::string &path : paths) {
        const std::string file = game + "/" + path;
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            fprintf(stderr, "mkdemodata: cannot read %s for its stage group\n", file.c_str());
            return false;
        }
        members.push_back(BIGMEMBER{std::filesystem::path(path).filename().string(), std::move(data)});
    }
    return true;
}

// The people's kit pages: every team's kits in its kit archives (the
// database's colours as the match's kit colours show them, a pattern by
// team and kit; the goalkeeper block's colours for its goalkeeper), the
// generic goalkeeper kits (the built-in goalkeeper kits 1 to 8) and the
// officials' kit sets (in the built-in referee kits' colours: yellow when
// a team is dark, red when the other then wears a warm colour; sets 0 to
// 5 by competition) in theirs.
std::vector<std::pair<std::string, std::vector<uint8_t>>> kitArchives() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    auto look = [](uint32_t a, uint32_t b, uint32_t c, int32_t pattern) {
        DEMOKITLOOK l;
        l.colour[0] = WV_getKitColourARGB(static_cast<int32_t>(a));
        l.colour[1] = WV_getKitColourARGB(static_cast<int32_t>(b));
        l.colour[2] = WV_getKitColourARGB(static_cast<int32_t>(c));
        l.pattern = pattern;
        return l;
    };
    for (const DBWTEAM &team : DEMODB_database().teams) {
        const DBWKIT &gk = team.kits[3];
        const DEMOKITLOOK keeper = look(gk.colour[0], gk.colour[1], gk.colour[2], DEMOKIT_PLAIN);
        const uint32_t id = static_cast<uint32_t>(team.id) * 4u;
        for (int32_t k = 0; k < 3; ++k) {
            const DBWKIT &kit = team.kits[k];
            if (k > 0 && kit.missing) continue;
            const DEMOKITLOOK l = look(kit.colour[0], kit.colour[1], kit.colour[2], (team.id + k) % DEMOKIT_PATTERNS);
            out.push_back({DEMORENDER_teamKitArchive("hat"[k], team.id),
                           DEMORENDER_teamKits(team.id, l, id + static_cast<uint32_t>(k) + 1u, keeper, id + 4u)});
        }
    }
    std::vector<DEMOKITLOOK> keepers;
    uint32_t d[VZKIT_WORDS] = {};
    for (int32_t n = 1; n <= 8; ++n) {
        VZKIT_fillGoalieKitInfo(d, n);
        keepers.push_back(look(d[3], d[4], d[5], DEMOKIT_PLAIN));
    }
    std::vector<std::pair<int32_t, DEMOKITLOOK>> officials;
    const int32_t referee[][2] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 1}, {-2, 0}, {-3, 2}};
    for (const auto &set : referee) {
        VZKIT_fillRefereeKitInfo(d, set[1]);
        officials.push_back({set[0], look(d[3], d[4], d[5], DEMOKIT_PLAIN)});
    }
    out.push_back({"dplyrkit.big", DEMORENDER_keeperKits(keepers)});
    out.push_back({"miscrefr.big", DEMORENDER_officialsKits(officials)});
    return out;
}

// The demo's team and player database in <game>/data/cmn/fe (see demodb.h).
bool writeDatabase(const std::string &game) {
    std::string folder = game + "/data/cmn/fe";
    if (makeFolders(folder) && DBWRITER_save(folder.c_str(), DEMODB_database())) return true;
    fprintf(stderr, "mkdemodata: cannot write the database in %s\n", folder.c_str());
    return false;
}

// The competition scripts of the modes the demo has, in <game>/data/cmn/fe
// (the folder scripts load from): the friendly, a cup, a world
// tour, the continental club championship, the regional cup, the ladder, the
// special cup, the club championship of league 332 and three three-year seasons with cup and continental cups.
bool writeCompetitionScripts(const std::string &game) {
    const std::pair<const char *, std::vector<uint8_t>> scripts[] = {
        {"friendly.trm", TRMWRITER_friendly()},
        // Mode 3 is a season (the first national list's twenty clubs): its
        // script has the domestic cup and the continental cups the season
        // puts the player's club into, as every season's does.
        {"england.trm", TRMWRITER_demoSeason(3, 20, 3)},
        {"efa.trm", TRMWRITER_demoCup()},
        {"world.trm", TRMWRITER_demoWorldTour()},
        {"ecc.trm", TRMWRITER_demoClubCup()},
        {"regional.trm", TRMWRITER_demoRegional()},
        {"ladder.trm", TRMWRITER_demoLadder()},
        {"special.trm", TRMWRITER_demoSpecial()},
        {"clubcham.trm", TRMWRITER_demoClubChampionship()},
        {"germany.trm", TRMWRITER_demoSeason(4, 18, 3)},
        // The season of the demo's first league (80) as the team choice
        // starts it: that league's four clubs, so that the player's club
        // plays in it and the season goes on into its next year.
        {"austria.trm", TRMWRITER_demoSeason(13, 4, 3, true, true, {1318, 1320, 1322, 1324})}};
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
// text colours, readable on the dark demo background and on the blue
// buttons, but for colour 2, which is dark navy, readable on the light title
// and pause panels; and the demo's two fonts in slots 0 and 1 of every row
// (both the menus' font, whose lines measure as tall as they stand).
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
    if (!FONTWRITER_build(FONTWRITER_menu(), font)) return false;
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


// A 32-bit picture; colour(x, y) gives red, green, blue and alpha.
template <typename F>
SHAPEIMAGE truecolour(const std::string &name, int w, int h, F colour) {
    SHAPEIMAGE s = SHAPEWRITER_image(name, 0x05, w, h);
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
    const SHAPEFILEDESC loading = DEMOPICTURES_loading();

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

    const SHAPEFILEDESC back = DEMOPICTURES_background();

    // The background picture in the demo's one language (the picture has no
    // text, so it is the plain one's copy), which the screen takes first.
    const std::pair<std::string, const SHAPEFILEDESC *> files[] = {{"/data/feart/loading.ssh", &loading},
                                                                   {"/data/beart/load12.ssh", &bar},
                                                                   {"/data/back/demo.ssh", &back},
                                                                   {"/data/back/demo_eng.ssh", &back}};
    for (const auto &[name, desc] : files) {
        std::string path = game + name;
        std::vector<uint8_t> image;
        if (!makeFolders(path.substr(0, path.rfind('/'))) || !SHAPEWRITER_build(*desc, image)) {
            fprintf(stderr, "mkdemodata: cannot write %s\n", path.c_str());
            return false;
        }
        // The whole-screen pictures are stored refpack-packed (the file
        // layer unpacks them as it loads them): their plain pixels would
        // cost the disc time.
        if (desc != &bar) image = packed(image);
        if (!writeFile(path, image.data(), image.size())) return false;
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
// day, the model the simulation loads) and of model 2 (the same stadium by
// night, "STADIUM_MODEL=2"): rows of advertising boards around the demo's
// 74 x 115-yard pitch.
bool saveCollision(const std::string &game) {
    const std::string folder = game + "/data/cmn/be";
    if (!makeFolders(folder)) return false;
    for (const char *file : {"/collid1.bin", "/collid2.bin"})
        if (COLLIDWRITER_save((folder + file).c_str(), DEMOCOLLID_boards(3552, 5520)) != 1) return false;
    return true;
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



bool haveProgram(const char *name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Speaks text with the synthesiser and reads the clip back as the bank's
// PCM (mono, 16-bit, SPEECHWRITER_RATE Hz), its leading and trailing
// silence cut down to a short pause at its end.  The text goes through a file,
// never through the command line.  Every sox here runs repeatable (-R): its
// dither and noise are seeded alike on every run, so that two builds from
// the same sources write the same bytes.
bool synthesise(const std::string &work, const std::string &text, SPEECHCLIP &clip) {
    // An empty text is a pause of a third of a second.
    if (text.empty()) {
        clip.assign(SPEECHWRITER_RATE / 3, 0);
        return true;
    }
    const std::string txt = work + "/line.txt", wav = work + "/line.wav", raw = work + "/line.raw";
    if (!writeFile(txt, text.data(), text.size())) return false;
    const std::string speak = "espeak-ng -v en -s 165 -f '" + txt + "' -w '" + wav + "' 2>/dev/null";
    const std::string convert = "sox -R '" + wav + "' -t raw -r " + std::to_string(SPEECHWRITER_RATE) +
                                " -c 1 -b 16 -e signed-integer -L '" + raw +
                                "' silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0 0.08 2>/dev/null";
    // One shell for both programs: the clips are many.
    if (!CLIPCACHE_make(CLIPCACHE_folder(), work, text, speak + " && " + convert, raw)) {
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

// Runs job(folder, i) for i below count on a few workers at once, each in a
// work folder of its own under work; the jobs write their results by index,
// so what they make does not depend on the workers.  False when one failed.
template <typename JOB>
bool runJobs(const std::string &work, size_t count, JOB job) {
    const unsigned workers = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            const std::string folder = work + "/" + std::to_string(w);
            if (mkdir(folder.c_str(), 0700) != 0) {
                ok = false;
                return;
            }
            for (size_t i = next++; ok && i < count; i = next++)
                if (!job(folder, i)) ok = false;
            rmdir(folder.c_str());
        });
    }
    for (std::thread &t : pool) t.join();
    return ok;
}

// Speaks every text into its clip (see runJobs).
bool synthesiseAll(const std::string &work, const std::vector<std::string> &texts, std::vector<SPEECHCLIP> &clips) {
    clips.assign(texts.size(), SPEECHCLIP());
    return runJobs(work, texts.size(),
                   [&](const std::string &folder, size_t i) { return synthesise(folder, texts[i], clips[i]); });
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
    // Every clip's text, in the bank's order: the phrases' variants, then
    // each team's three name clips (the first names it as the home side, the
    // second follows the first team, the third is called out), then each
    // player's plain and called-out name.  Every team and player of the
    // database has his clips, so that any pair of sides is named.
    std::vector<std::string> texts;
    SPEECHBANK bank;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines()) {
        bank.phrases.push_back({line.id, line.type, std::vector<SPEECHCLIP>(line.texts.size())});
        texts.insert(texts.end(), line.texts.begin(), line.texts.end());
    }
    const DBWDATABASE db = DEMODB_database();
    const DBWSTRINGS &names = db.languages[0];
    for (size_t t = 0; t < db.teams.size(); ++t) {
        const std::string name = narrow(names.teams[t].mediumName);
        bank.teams.push_back({db.teams[t].id, std::vector<SPEECHCLIP>(3)});
        texts.insert(texts.end(), {name, "and " + name, name + "!"});
    }
    for (size_t p = 0; p < db.players.size(); ++p) {
        const std::string surname = narrow(names.players[p].second);
        bank.players.push_back({db.players[p].id, std::vector<SPEECHCLIP>(2)});
        texts.insert(texts.end(), {surname, surname + "!"});
    }
    std::vector<SPEECHCLIP> clips;
    const bool ok = synthesiseAll(work, texts, clips);
    rmdir(work);
    if (!ok) return false;
    size_t at = 0;
    for (SPEECHPHRASE &phrase : bank.phrases)
        for (SPEECHCLIP &clip : phrase.variants) clip = std::move(clips[at++]);
    for (SPEECHNAME &team : bank.teams)
        for (SPEECHCLIP &clip : team.clips) clip = std::move(clips[at++]);
    for (SPEECHNAME &player : bank.players)
        for (SPEECHCLIP &clip : player.clips) clip = std::move(clips[at++]);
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
    const std::string command = "sox -R -n -r 22050 -c 1 -b 16 -e signed-integer -L '" + raw + "' synth " + recipe +
                                " 2>/dev/null";
    if (!CLIPCACHE_make(CLIPCACHE_folder(), work, recipe, command, raw)) {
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
    const std::string convert = "sox -R '" + wav + "' -t raw -r 22050 -c 1 -b 16 -e signed-integer -L '" + raw +
                                "' highpass 200 gain -n -3 2>/dev/null";
    const bool made = CLIPCACHE_make(CLIPCACHE_folder(), work, std::string(voice) + '\0' + text,
                                     speak + " && " + convert, raw);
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

// A crowd chanting text: the synthesiser's low voice, its silences cut,
// spread into a chorus in a big stand, mono at 11,025 Hz, as a stream sound.  The text
// goes through a file, never through the command line.
bool chantSound(const std::string &work, const std::string &text, std::vector<uint8_t> &stream) {
    const std::string txt = work + "/chant.txt", wav = work + "/chant.wav", raw = work + "/chant.raw";
    if (!writeFile(txt, text.data(), text.size())) return false;
    const std::string speak = "espeak-ng -v en -s 150 -p 30 -a 170 -f '" + txt + "' -w '" + wav + "' 2>/dev/null";
    const std::string convert = "sox -R '" + wav + "' -t raw -r 11025 -c 1 -b 16 -e signed-integer -L '" + raw +
                                "' silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse"
                                " chorus 0.6 0.9 55 0.4 0.25 2 -t 40 0.3 0.3 1.5 -s reverb 30 gain -n -4 2>/dev/null";
    const bool made = CLIPCACHE_make(CLIPCACHE_folder(), work, text, speak + " && " + convert, raw);
    std::vector<int16_t> pcm;
    if (FILE *f = made ? fopen(raw.c_str(), "rb") : nullptr) {
        uint8_t pair[2];
        while (fread(pair, 1, 2, f) == 2) pcm.push_back(static_cast<int16_t>(pair[0] | pair[1] << 8));
        fclose(f);
    }
    remove(txt.c_str());
    remove(wav.c_str());
    remove(raw.c_str());
    if (pcm.empty()) {
        fprintf(stderr, "mkdemodata: cannot synthesise the chant \"%s\"\n", text.c_str());
        return false;
    }
    SNDSTREAMWRITER w;
    w.sound({11025, 1, 10}, {pcm}, 2016);  // packed as ZVXA: a crowd needs no more
    stream = w.bytes();
    return true;
}

// The chants: the generic list (claps on the beat under a chanted hum), the
// penalty chants (a nervous whistle, a crowd urging the taker on), and for
// every team of the database its chant file in "CT.viv" (its anthem, then
// the crowd chanting its name; teams sharing a chant team id share one
// file) and for every player his chant in "CP.viv" (the crowd chanting his
// name), with the anthem list of every team, and the special chants the
// crowd sings at a scoreline ("CT_9996" in "CT.viv").  chantLists gets
// every offset list for the localised archives, which stand in for the
// loose files.
bool saveChants(const std::string &work, const std::string &misc, std::vector<BIGMEMBER> &chantLists) {
    const char *clapped = "3 pinknoise bandpass 500 300 tremolo 2 95 gain -6";
    const char *anthem = "4 pinknoise bandpass 350 200 tremolo 1 60 gain -6";
    const char *whistle = "3 pinknoise bandpass 2600 400 tremolo 7 80 gain -12";
    std::vector<uint8_t> generic, penalty, anthemSound;
    uint32_t g0 = 0, p0 = 0, a0 = 0;
    std::vector<int16_t> anthemPcm;
    if (!appendStreamSound(work, clapped, generic, &g0) || !appendStreamSound(work, whistle, penalty, &p0) ||
        !soxSound(work, anthem, anthemPcm))
        return false;
    // Every team's file starts with the anthem: packed, as the chants are.
    SNDSTREAMWRITER anthemStream;
    anthemStream.sound({22050, 1, 10}, {anthemPcm}, 2016);
    anthemSound = anthemStream.bytes();
    // The chanted texts: the penalty's, then one per chant team, then one
    // per player.
    const DBWDATABASE db = DEMODB_database();
    const DBWSTRINGS &names = db.languages[0];
    std::vector<std::string> texts = {"Score! Score! Score!"};
    std::vector<int32_t> chantTeams;
    std::vector<CHANTWRITERGROUP> anthems;
    for (size_t t = 0; t < db.teams.size(); ++t) {
        const int32_t id = AUDCHT_getChantTeamID(static_cast<int32_t>(db.teams[t].id));
        anthems.push_back({db.teams[t].id, {0}});
        if (std::find(chantTeams.begin(), chantTeams.end(), id) != chantTeams.end()) continue;
        chantTeams.push_back(id);
        // A chant team id shared by several teams is sung for none by name.
        const std::string name = id == static_cast<int32_t>(db.teams[t].id) ? narrow(names.teams[t].mediumName)
                                                                              : std::string("Come on");
        texts.push_back(name + "! " + name + "! " + name + "!");
    }
    for (size_t p = 0; p < db.players.size(); ++p) {
        const std::string surname = narrow(names.players[p].second);
        texts.push_back(surname + "! " + surname + "!");
    }
    // The special chants ("CT_9996"), by the number the chant director asks
    // for: after a goal that makes it two, three or four nil (0 to 2); a
    // side two goals or more ahead (3 to 5, 7 and 9; 4 for team 11); an
    // equaliser (6, 8); the home side pressing to come back (10).
    static const char *const specials[11] = {
        "Two nil! Two nil!",        "Three nil! Three nil!",    "Four nil! Four nil!",
        "Easy! Easy! Easy!",        "Here we go! Here we go!",  "Ole! Ole! Ole!",
        "We are level! Level now!", "Can you hear us? Can you hear us?", "All square! All square!",
        "Going home! Going home!",  "Attack! Attack! Attack!",
    };
    const size_t firstSpecial = texts.size();
    texts.insert(texts.end(), std::begin(specials), std::end(specials));
    // The crowd's own chants after the clapping (entries 1 to 19 of the
    // generic list): any of them is sung when a side has no chants of its
    // own, and the goal celebration draws from 1, 4, 11, 13 and 15 to 19, so
    // those are the goal's.
    static const char *const crowd[19] = {
        "Goal! Goal! Goal!",        "Come on! Come on!",          "Here we go! Here we go!",
        "What a goal! What a goal!", "Let's go! Let's go!",       "Push up! Push up!",
        "We want more! We want more!", "Keep it up! Keep it up!", "Stand up! Stand up!",
        "Sing up! Sing up!",         "Ole! Ole! Ole! Ole!",       "Forward! Forward!",
        "Get in! Get in!",           "Come on you blues!",        "One more! One more!",
        "Into the net! Into the net!", "Yes! Yes! Yes!",          "Here we go again!",
        "Celebrate! Celebrate!",
    };
    const size_t firstCrowd = texts.size();
    texts.insert(texts.end(), std::begin(crowd), std::end(crowd));
    std::vector<std::vector<uint8_t>> chants(texts.size());
    if (!runJobs(work, texts.size(), [&](const std::string &folder, size_t i) {
            return chantSound(folder, texts[i], chants[i]);
        }))
        return false;
    const uint32_t p1 = static_cast<uint32_t>(penalty.size());
    penalty.insert(penalty.end(), chants[0].begin(), chants[0].end());
    std::vector<uint32_t> genericStarts = {g0};
    for (size_t i = firstCrowd; i < texts.size(); ++i) {
        genericStarts.push_back(static_cast<uint32_t>(generic.size()));
        generic.insert(generic.end(), chants[i].begin(), chants[i].end());
    }
    chantLists = {BIGMEMBER{"CHNTGNRC.off", CHANTWRITER_offsets(genericStarts)},
                  BIGMEMBER{"CHNTPNTY.off", CHANTWRITER_offsets({p0, p1})},
                  BIGMEMBER{"ANTHEM.off", CHANTWRITER_groups(anthems)}};
    std::vector<BIGMEMBER> teamFiles, playerFiles;
    for (size_t c = 0; c < chantTeams.size(); ++c) {
        const std::string base = "CT_" + std::to_string(chantTeams[c]);
        std::vector<uint8_t> file = anthemSound;
        const uint32_t chant = static_cast<uint32_t>(file.size());
        file.insert(file.end(), chants[1 + c].begin(), chants[1 + c].end());
        const std::vector<uint8_t> offsets = CHANTWRITER_offsets({a0, chant});
        teamFiles.push_back({base + ".off", offsets});
        teamFiles.push_back({base + ".str", std::move(file)});
        chantLists.push_back({base + ".off", offsets});
    }
    {
        std::vector<uint8_t> file;
        std::vector<uint32_t> starts;
        for (size_t i = firstSpecial; i < firstCrowd; ++i) {
            starts.push_back(static_cast<uint32_t>(file.size()));
            file.insert(file.end(), chants[i].begin(), chants[i].end());
        }
        const std::string base = "CT_" + std::to_string(AUDCHT_SPECIALTEAM);
        const std::vector<uint8_t> offsets = CHANTWRITER_offsets(starts);
        teamFiles.push_back({base + ".off", offsets});
        teamFiles.push_back({base + ".str", std::move(file)});
        chantLists.push_back({base + ".off", offsets});
    }
    for (size_t p = 0; p < db.players.size(); ++p) {
        const std::string base = "CP_" + std::to_string(db.players[p].id);
        const std::vector<uint8_t> offsets = CHANTWRITER_offsets({0});
        playerFiles.push_back({base + ".off", offsets});
        playerFiles.push_back({base + ".str", std::move(chants[1 + chantTeams.size() + p])});
        chantLists.push_back({base + ".off", offsets});
    }
    return saveBytes(misc + "/CHNTGNRC.str", generic) && saveBytes(misc + "/CHNTGNRC.off", chantLists[0].data) &&
           saveBytes(misc + "/CHNTPNTY.str", penalty) && saveBytes(misc + "/CHNTPNTY.off", chantLists[1].data) &&
           saveBytes(misc + "/ANTHEM.off", chantLists[2].data) &&
           BIGWRITER_save((misc + "/CT.viv").c_str(), teamFiles, BIGWRITEROPTIONS{}) &&
           BIGWRITER_save((misc + "/CP.viv").c_str(), playerFiles, BIGWRITEROPTIONS{});
}

// The music playlist (two short tunes of plucked tones), the crowd beds of
// the ambience, the chants (see saveChants), the stadium announcer's lines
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
    ok = ok && saveChants(work, misc, chantLists);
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
    // The localised archives, one for every pair of the sides' language
    // codes the database's teams give (home code, then away code): when the
    // match's one is there it stands in for all of the above at once
    // (effects, both sides' player calls, the match menus, the crowd, the
    // chant lists and the tuning), so it holds every member they give.
    std::vector<BIGMEMBER> common = {BIGMEMBER{"game00.bnk", effectsBank}, BIGMEMBER{"besfx.bnk", menuBank},
                                     BIGMEMBER{"crowd.crd", CRDWRITER_build(demoCrowd())}};
    for (const BIGMEMBER &m : none)
        if (m.name != "besfx.bnk") common.push_back(m);
    common.insert(common.end(), chantLists.begin(), chantLists.end());
    // The audio tuning files are looked for in it first too.
    for (const char *name : {"AudCmtry.ini", "AudPitch.ini"}) {
        std::ifstream in(misc + "/" + name, std::ios::binary);
        if (!in) return false;
        common.push_back(BIGMEMBER{name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    std::vector<std::string> codes;
    for (const DBWTEAM &team : DEMODB_database().teams) {
        const std::string code = kShouts[AUDSFX_languageOfNationality(team.nation)].code;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    for (const std::string &home : codes) {
        for (const std::string &away : codes) {
            std::vector<BIGMEMBER> local = common;
            for (const std::vector<BIGMEMBER> *calls : {&effects, &effects2})
                for (const BIGMEMBER &m : *calls)
                    if (m.name.rfind("plrs" + home, 0) == 0 || m.name.rfind("plrs" + away, 0) == 0)
                        local.push_back(m);
            const std::string path = audio + "/" + home + away + ".big";
            if (!BIGWRITER_save(path.c_str(), local, aligned)) {
                fprintf(stderr, "mkdemodata: cannot write the localised sound archive %s\n", path.c_str());
                return false;
            }
        }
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
        const auto kits = kitArchives();
        std::vector<std::string> teamKits;
        for (const auto &k : kits)
            if (k.first != "dplyrkit.big" && k.first != "miscrefr.big") teamKits.push_back(k.first);
        const std::vector<uint8_t> scene = DEMORENDER_scene(),
                                   directory = DEMORENDER_directory(teamKits, stadiumModels());
        const std::vector<uint8_t> statics = DEMORENDER_archive("static.big"), stadium = DEMORENDER_archive("stad1.big"),
                                   night = DEMORENDER_archive("stad2.big");
        const std::string scenePath = game + "/" + DEMORENDER_scenePath;
        if (!makeFolders(game + "/data/cmn") || !makeFolders(scenePath.substr(0, scenePath.rfind('/'))) ||
            !writeFile(game + "/data/cmn/cfg_def.ini", cfgDef.data(), cfgDef.size()) ||
            !writeFile(game + "/data/cmn/cfg_ps2.ini", cfgPs2.data(), cfgPs2.size()) ||
            !writeFile(game + "/data/cmn/mowpat.ini", mowPatterns.data(), mowPatterns.size()) ||
            !writeFile(scenePath, scene.data(), scene.size()) ||
            !writeFile(game + "/big.fat", directory.data(), directory.size()) ||
            !writeFile(game + "/data/static.big", statics.data(), statics.size()) ||
            !writeFile(game + "/data/stad1.big", stadium.data(), stadium.size()) ||
            !writeFile(game + "/data/stad2.big", night.data(), night.size())) {
            std::fprintf(stderr, "mkdemodata: cannot write the renderer's files\n");
            return 1;
        }
        // Every other stadium model the options can pick has its own archive
        // of the same boards, which its match loads.
        for (int32_t model : stadiumModels()) {
            if (model == 1 || model == 2) continue;
            const std::string name = DEMORENDER_stadiumArchive(model);
            if (!writeFile(game + "/data/" + name, stadium.data(), stadium.size())) {
                std::fprintf(stderr, "mkdemodata: cannot write %s\n", name.c_str());
                return 1;
            }
        }
        // The people's figures, their blank page and their kits.
        for (const char *name : {"dplyrgeo.big", "dplyrtex.big"}) {
            const std::vector<uint8_t> bytes = DEMORENDER_archive(name);
            if (bytes.empty() || !writeFile(game + "/data/" + name, bytes.data(), bytes.size())) return 1;
        }
        for (const auto &k : kits)
            if (k.second.empty() || !writeFile(game + "/data/" + k.first, k.second.data(), k.second.size())) {
                std::fprintf(stderr, "mkdemodata: cannot write %s\n", k.first.c_str());
                return 1;
            }
        // The match lighting, the effect placements and the shirt font.
        std::vector<uint8_t> placements;
        for (const DEMOFILE &f : DEMOLIGHTING_files()) {
            const std::string path = game + "/" + f.first;
            if (!makeFolders(path.substr(0, path.rfind('/'))) || !writeFile(path, f.second.data(), f.second.size()))
                return 1;
            if (f.first == "data/effcts01.dnt") placements = f.second;
        }
        // Every other stadium the options can pick has the same placements.
        for (const std::string &name : stadiumEffects()) {
            const std::string path = game + "/" + name;
            if (!std::filesystem::exists(path) && !writeFile(path, placements.data(), placements.size())) return 1;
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
    if (!saveBig(bedata + "/reminder.big", reminder) || !saveBig(bedata + "/inis.big", inis)) return 1;

    if (!writeDatabase(game) || !writeCompetitionScripts(game) || !saveScripts(game) || !saveCollision(game) ||
        !saveCameras(game))
        return 1;
    std::vector<BIGMEMBER> ai = {BIGMEMBER{"ai.ini", bytes(DEMOAI_aiIni)}, BIGMEMBER{"aiprop.ini", bytes(DEMOAI_aiPropIni)},
                                 BIGMEMBER{"aidiff.ini", bytes(DEMOAI_aiDiffIni)}, BIGMEMBER{"aimain.ini", bytes(DEMOAIMAIN_ini)}};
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
    // The stage groups, last, from the files written above.
    if (!addMembers(ai, game,
                    {"data/cmn/cfg_def.ini", "data/cmn/cfg_ps2.ini", "data/popups/popups.abg", "data/beart/load12.ssh",
                     "data/audio/mchaudio.ini", "data/cmn/fe/engClubs.csv"}) ||
        !addMembers(stage1, game,
                    {"data/back/demo_eng.ssh", "data/cmn/be/aicpu.big", "data/cmn/be/collid1.bin", "data/cmn/be/animlist.bin",
                     "data/cmn/be/default.run", "data/cmn/be/replays.bin", "data/cmn/fe/engPlayr.csv",
                     "data/cmn/mowpat.ini", "data/cmn/be/covmap01.fsh", "data/direct_od.ini", "data/irad_od0.dat",
                     "data/irad_od1.dat"}) ||
        !addMembers(stage1, game, stadiumEffects()) ||
        !addMembers(misc, game, {"data/md_blue.pfx", "data/md_pink.pfx", "data/cmn/charmap.ini", "data/popups/popups.big"}))
        return 1;
    if (!saveBig(game + "/data/cmn/be/ai.big", ai) || !saveBig(bedata + "/ldstage1.big", stage1) ||
        !saveBig(bedata + "/miscdata.big", misc))
        return 1;
    return 0;
}
