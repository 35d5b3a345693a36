// Builds the demo data set: the folder of files the game runs on, made with
// the writers of this directory (no original game data exists or is used).
//
// <folder>/rodazidi/iop/*.irx       the I/O-processor modules start-up loads
// <folder>/qurodemo/soccer.ini      the start-up configuration
// <folder>/qurodemo/data/bedata/    the archives of the stage file groups
// <folder>/qurodemo/data/cmn/fe/    the English string table
// <folder>/qurodemo/data/feart/     the team and player database, English names
//
// The game runs on it from <folder> in host mode ("-h").
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/refpack.h"
#include "platform/memory/eemap.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/locwriter.h"

namespace {

const char *const moduleNames[] = {"sio2man.irx", "mtapman.irx", "padman.irx", "libsd.irx",
                                   "sdrdrv.irx",  "snddrv.irx",  "mcman.irx",  "mcserv.irx"};

const char soccerIni[] =
    "// Start-up configuration of the demo data set.\n"
    "// The front end is not there yet: run one demonstration game.\n"
    "GAME_SPEED=60\n"
    "DEMO_MODE=1\n"
    "DISABLE_PAUSE_MENU=1\n"
    "DEMO_MAX_HALVES=2\n"
    "DEMO_ONE_GAME_ONLY=1\n";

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

// The demo's team and player database in <game>/data/feart: a parent group
// of two leagues and a national pool, invented clubs with full squads and
// kits, among them the teams of the demo match (1318 and 1335).
bool writeDatabase(const std::string &game) {
    const char *const places[] = {"Arlow", "Brenmouth", "Calder Vale", "Dunmere", "Eastry", "Fenwick",
                                  "Galloway Rise", "Harrowgate", "Islington Marsh", "Jarrow Bay"};
    const char *const kinds[] = {"Rovers", "Athletic", "United", "Wanderers", "Albion",
                                 "City", "Town", "Harriers", "Nationals", "Select"};
    const char *const firsts[] = {"Alden", "Bram", "Cato", "Dario", "Emil", "Fenn", "Goran", "Hale",
                                  "Ivo", "Jory", "Kasim", "Lev", "Milo", "Niko", "Oren", "Pim"};
    const char *const seconds[] = {"Ashby", "Brook", "Corran", "Dell", "Everly", "Frost", "Garrow", "Hollis",
                                   "Ince", "Jessop", "Kell", "Larkin", "Morrow", "Nesbit", "Orme", "Pryde"};
    auto u16 = [](const std::string &t) { return std::u16string(t.begin(), t.end()); };
    const uint16_t teamIds[] = {1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341, 1401, 1402};
    DBWDATABASE db;
    DBWSTRINGS eng;
    eng.extension = "eng";
    const char *const groupNames[] = {"Demo Football Association", "Premier Demo League", "Demo League One",
                                      "Demo National Pool"};
    for (uint16_t g = 0; g < 4; g++) {
        DBWGROUP group;
        group.id = static_cast<uint16_t>(1 + g);
        group.parent = g ? 1 : 0;
        group.parentFlag = g == 0;
        group.league = g == 1 || g == 2;
        if (g == 0) group.members = {2, 3, 4};
        for (int t = 0; t < 10 && g; t++)
            if (t / 4 + 1 == g || (g == 3 && t >= 8)) group.members.push_back(teamIds[t]);
        db.groups.push_back(group);
        eng.groups.push_back(u16(groupNames[g]));
    }
    uint16_t playerId = 20001;
    for (int t = 0; t < 10; t++) {
        DBWTEAM team;
        team.id = teamIds[t];
        team.reference = team.id;
        team.club = t < 8;
        team.nation = static_cast<uint8_t>(1 + t % 3);
        team.budget = 250000 + 50000u * static_cast<uint32_t>(t);
        team.rank = static_cast<uint8_t>(6 + t);
        for (int k = 0; k < 3; k++)
            for (int c = 0; c < 3; c++) team.kits[k].colour[c] = static_cast<uint8_t>((t * 5 + k * 7 + c * 3) % 23);
        team.kits[0].longSleeves = static_cast<uint8_t>(t % 2);
        std::string place = places[t], name = place + " " + kinds[t];
        for (int p = 0; p < 18; p++) {
            DBWPLAYER player;
            player.id = playerId++;
            player.value = static_cast<uint16_t>(200 + (t * 18 + p) * 13 % 900);
            player.position = static_cast<uint8_t>(p == 0 || p == 11 ? 0 : p < 5 ? p : p < 9 ? 9 + p : 26 + p % 6);
            player.foot = static_cast<uint8_t>(p % 3 == 0);
            player.nationality = team.nation;
            player.height = static_cast<uint8_t>(168 + (p * 7 + t) % 25);
            player.weight = static_cast<uint8_t>(64 + (p * 5 + t) % 20);
            for (int a = 0; a < 12; a++) player.attributes[a] = static_cast<uint8_t>((p * 3 + a * 5 + t) % 7 + 3);
            player.face = static_cast<uint8_t>(p % 8);
            player.hairStyle = static_cast<uint8_t>(p % 12);
            player.hairColour = static_cast<uint8_t>(p % 6);
            db.players.push_back(player);
            team.squad.push_back({player.id, static_cast<uint8_t>(p + 1), static_cast<uint8_t>(p < 11 ? p : 32)});
            eng.players.push_back({u16(firsts[(p + t) % 16]), u16(seconds[(p * 5 + t * 3) % 16]), 0, false, 0});
        }
        team.captain = team.squad[5].player;
        db.teams.push_back(team);
        std::string shortName = place.substr(0, 3);
        for (char &c : shortName) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        eng.teams.push_back({u16(shortName), u16(place), u16(name), u16(name)});
    }
    db.languages.push_back(eng);
    std::string folder = game + "/data/feart";
    if (makeFolders(folder) && DBWRITER_save(folder.c_str(), db)) return true;
    fprintf(stderr, "mkdemodata: cannot write the database in %s\n", folder.c_str());
    return false;
}

}  // namespace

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
    if (!makeFolders(iop) || !makeFolders(bedata) || !makeFolders(fe)) return 1;

    for (const char *name : moduleNames) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(iop + "/" + name, text.data(), text.size())) return 1;
    }
    if (!writeFile(game + "/soccer.ini", soccerIni, sizeof soccerIni - 1)) return 1;

    std::vector<uint8_t> note = bytes("Stage data of the demo: nothing to load yet.\n");
    std::string longNote;
    for (int i = 0; i < 40; i++) longNote += "The demo's miscellaneous data, packed.\n";
    std::vector<BIGMEMBER> reminder(1), misc(2), inis(1);
    reminder[0] = BIGMEMBER{"reminder.txt", note};
    misc[0] = BIGMEMBER{"miscdata.txt", note};
    misc[1] = BIGMEMBER{"packed.txt", packed(bytes(longNote))};
    inis[0] = BIGMEMBER{"demo.ini", bytes("; INI files of the demo\n")};
    if (!saveBig(bedata + "/reminder.big", reminder) || !saveBig(bedata + "/miscdata.big", misc) ||
        !saveBig(bedata + "/inis.big", inis))
        return 1;

    if (!writeDatabase(game)) return 1;

    LOCTABLE strings;
    strings.indexed = true;
    strings.ids = {54, 6397};
    strings.blocks = {{u"LOADING", u"Please wait"}};
    if (!LOCWRITER_save((fe + "/eng.loc").c_str(), strings)) {
        fprintf(stderr, "mkdemodata: cannot write %s/eng.loc\n", fe.c_str());
        return 1;
    }
    return 0;
}
