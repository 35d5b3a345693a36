// Test support: the smallest database files on a host folder, for tests
// that run the front end's start-up (which binds the database).
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "core/filesys.h"
#include "platform/host/host.h"
#include "tools/lib/dbwriter.h"

// Writes "vzdb.dbi" and "vzdb_eng.dbi" of db (by default one group, team
// and player) into <new temporary folder>/data/cmn/fe/, makes that folder the
// host's data root and the file system's current path "host0:"; returns the
// folder ("" on failure).  The file system must be running.
inline std::string DBFILES_install(const DBWDATABASE &db = DBWRITER_generate(1, 1, 1)) {
    char pattern[] = "/tmp/qurodbXXXXXX";
    if (!mkdtemp(pattern)) return "";
    std::string root = pattern;
    std::string data = root + "/data/cmn/fe";
    for (const char *d : {"/data", "/data/cmn", "/data/cmn/fe"})
        if (mkdir((root + d).c_str(), 0777) != 0) return "";
    if (!DBWRITER_save(data.c_str(), db)) return "";
    HOST_setroot(root.c_str());
    if (FILESYS_setcurrentpath("host0:") != 1) return "";
    return root;
}

// Removes the folder made by DBFILES_install and restores the data root.
inline void DBFILES_remove(const std::string &root) {
    HOST_setroot(nullptr);
    if (!root.empty()) std::system(("rm -rf '" + root + "'").c_str());
}
