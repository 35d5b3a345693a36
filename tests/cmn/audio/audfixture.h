// Shared set-up of the audio tests: console memory, the kernel on its manual
// clock at 100 ticks a second, a host data root of the test's own, the
// configuration table and the options, a cleared call log, silent stream
// channels, and every audio record back at its start state.
#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "tests/support/calllogread.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/thread.h"
#include "platform/host/host.h"
#include "sound/cmn/sndpending.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
// A test that links the library's own stream channels defines
// AUDTEST_REAL_STREAMS before including this file.
#ifndef AUDTEST_REAL_STREAMS
#include "tests/cmn/audio/sndstrmfake.h"
#endif

namespace audtest {

inline char rootPath[32];

inline std::string root() {
    if (!rootPath[0]) {
        std::snprintf(rootPath, sizeof rootPath, "/tmp/audtestXXXXXX");
        if (!mkdtemp(rootPath)) std::abort();
        std::atexit([] {
            const std::string cmd = std::string("rm -rf '") + rootPath + "'";
            (void)!std::system(cmd.c_str());
        });
    }
    return rootPath;
}

// The start-up's loader of ini files, over the file layer.
inline void *loadIni(const char *name, uint32_t flags, int32_t *size) { return FILE_loadsize(name, size, flags); }
inline void unloadIni(void *image) { MEM_free(image); }

// Writes a file under the data root, making its folders.
inline void writeFile(const std::string &name, const std::vector<uint8_t> &data) {
    std::string path = root() + "/" + name;
    for (size_t i = root().size() + 1; i < path.size(); ++i)
        if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

inline void removeFile(const std::string &name) { std::remove((root() + "/" + name).c_str()); }

using calllogtest::entries;
using calllogtest::entriesOf;

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        static bool started = false;
        if (!started) {
            started = true;
            TESTRAM_init();
            KERNELENV_start(100);
            HOST_setroot(root().c_str());
            FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
            VAR_setFileLoader(loadIni, unloadIni);
            ASSERT_GT(FILESYS_init(20, 1200, 30), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
            OPTIONS_init();
        }
        // A configuration table of the test's own.
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        AUDSPC_purge();
        AUDSTRM_resetAll();
        gAudSys = AUDSYSSTATE{};
        AUDSYS_reset();
        for (int32_t g = 0; g < AUDSYS_GROUPS; ++g) gAudSys.relVol[g] = 100;
        AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
        for (int32_t &w : gAudDbgOpt) w = 0;
        for (int32_t w = 0; w <= AUDDBG_MUSIC; ++w) gAudDbgOpt[w] = 1;
#ifndef AUDTEST_REAL_STREAMS
        SNDPENDING_reset();
#endif
        resetManagers();
        CALLLOG_clear();
    }
    // The managers' records back at their start (their streams went with
    // AUDSTRM_resetAll).
    static void resetManagers() {
        gAudMsc = AUDMSCSTATE{};
        gAudAmb = AUDAMBSTATE{};
        gAudOop = AUDOOPSTATE{};
        gAudOop.state = AUDOOP_STOPPED;
        gAudCht = AUDCHTSTATE{};
    }
    void TearDown() override {
        AUDSPC_purge();
        AUDSTRM_resetAll();
        CALLLOG_clear();
    }
};

}  // namespace audtest
