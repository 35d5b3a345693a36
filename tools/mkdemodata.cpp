// Builds the demo data set: the folder of files the game runs on, made with
// the writers of this directory (no original game data exists or is used).
//
// <folder>/rodazidi/iop/*.irx       the I/O-processor modules start-up loads
// <folder>/qurodemo/soccer.ini      the start-up configuration
// <folder>/qurodemo/data/bedata/    the archives of the stage file groups
// <folder>/qurodemo/data/feart/     the English string table, the team and player database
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
#include "tools/lib/demodb.h"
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

// The demo's team and player database in <game>/data/feart (see demodb.h).
bool writeDatabase(const std::string &game) {
    std::string folder = game + "/data/feart";
    if (makeFolders(folder) && DBWRITER_save(folder.c_str(), DEMODB_database())) return true;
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
    std::string fe = game + "/data/feart";
    if (!makeFolders(iop) || !makeFolders(bedata) || !makeFolders(fe)) return 1;

    for (const char *name : moduleNames) {
        std::string text = std::string("placeholder I/O-processor module ") + name + "\n";
        if (!writeFile(iop + "/" + name, text.data(), text.size())) return 1;
    }
    if (!writeFile(game + "/soccer.ini", soccerIni, sizeof soccerIni - 1)) return 1;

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
