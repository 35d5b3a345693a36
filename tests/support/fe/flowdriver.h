// A headless driver of the front end's flows over the real engine: it boots
// the front end as the program does (FE_init and FE_enter with the menus
// on) on the smallest database (or the one a test sets) and the demo's
// layouts, texts and flag files in a temporary
// folder, then runs its frames one by one (the body of FE_run) on the
// virtual clock; the calls of the stand-ins are seen through the call log's
// echo.  Pad 0 reads a scripted state (tests/support/inputenv.h).  A test answers for screen types that have no screen of
// their own yet (each time the type is shown, the next message of its
// script goes out on its first tick) and sends mode messages as screens
// do.  The driver records the screens shown as (mode, type, layout), the
// flows' mode messages and the quit state.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "cmn/src/arch/feloop.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/util/var.h"
#include "core/asyncfile.h"
#include "core/filesys.h"
#include "core/synctask.h"
#include "tests/cmn/calllogview.h"
#include "tests/cmn/dbfiles.h"
#include "tests/support/inputenv.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demofeart.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/demoscreens.h"

struct FLOWSHOWN {
    std::string mode;
    int32_t type;
    std::string layout;
    bool operator==(const FLOWSHOWN &o) const { return mode == o.mode && type == o.type && layout == o.layout; }
};

inline std::ostream &operator<<(std::ostream &os, const FLOWSHOWN &s) {
    return os << "(" << s.mode << "," << s.type << "," << s.layout << ")";
}

// An answer: the message a screen of that type sends (p1 a mode name for
// the mode switches, else 0; p2 as given).
struct FLOWANSWER {
    int32_t message;
    int32_t p2 = 0;
};

class FLOWDRIVER {
public:
    // Boots the front end once per process (the start-up binds the
    // database once); later boots start the mode manager afresh.  With
    // start given, that mode is switched to at once (in place of the intro
    // mode of the first entry).  The flows' globals start as at power-on.
    void boot(const char *start = nullptr) {
        if (!booted()) {
            booted() = true;
            KERNELENV_start();
            TESTRAM_init();
            FILESYS_init(8, 0, 16);
            ASYNCFILE_init(8, 0);  // as the program's start-up does
            root() = DBFILES_install(database());
            ASSERT_FALSE(root().empty());
            std::atexit([] { DBFILES_remove(root()); });
            for (const DEMOSCREENFILE &f : DEMOSCREENS_files()) write(f.path, f.bytes);
            for (const DEMOFEARTFILE &f : DEMOFEART_flagFiles()) write(f.path, f.bytes);
            // The screens' texts, as the demo's string table holds them.
            LOCTABLE strings;
            strings.indexed = true;
            strings.blocks.resize(1);
            for (const DEMOSCREENTEXT &t : DEMOSCREENS_texts()) {
                strings.ids.push_back(t.id);
                strings.blocks[0].push_back(t.text);
            }
            std::vector<uint8_t> table;
            if (LOCWRITER_build(strings, table)) write("data/cmn/fe/eng.loc", table);
            VAR_setInt("DEMO_MODE", 0);
            VAR_setInt("SKIP_FE", 0);
            CALLLOG_setEcho(echo);
            FE_init();
            FE_enter();
            scriptedPads();
            // The start-up's own calls are not the flows': the run's log
            // starts here, as it does after a later boot.
            echoed().clear();
        } else {
            VAR_setInt("DEMO_MODE", 0);
            VAR_setInt("SKIP_FE", 0);
            FEMODE_init();
            FEENGINE_setQuitState(0);
            FEMESSAGE_sendMessage(0, FEMODE_SWITCH, "introMode", 0);
        }
        CALLLOG_setResult("FEMODE_introLegalScreen", 0);
        firstTime = 1;
        optionsSet = 0;
        gameMode = 0;
        for (auto &a : answers()) install(a.first);
        if (start) FEMESSAGE_sendMessage(0, FEMODE_SWITCH, start, 0);
    }

    // Forgets the answers and the scripted results; the screens answered
    // get their own procedures back.
    void shutdown() {
        answers().clear();
        FEENGINE_initScreens();
        CALLLOG_clear();
        echoed().clear();
    }

    // Screens of type answer with the script, one message per showing.
    static void answer(int32_t type, std::vector<FLOWANSWER> script) {
        answers()[type] = Script{std::move(script), 0};
        install(type);
    }

    // The state (PADSTATE_* bits) pad 0 holds from the next frame on.
    static void hold(uint16_t state) {
        gInputEnvPads[0].connected = 1;
        gInputEnvPads[0].state = state;
    }
    // Presses and releases pad 0's buttons over two frames each.
    void press(uint16_t state) {
        hold(state);
        run(2);
        hold(0);
        run(2);
    }

    // A mode message as a screen sends it (object id 0).
    void send(int32_t message, const void *p1 = nullptr, int32_t p2 = 0) {
        FEMESSAGE_sendMessage(0, message, p1, p2);
    }

    // Runs up to n frames; a frame that sets a quit state is followed by one
    // more step, as the front-end loop does, and the run stops.
    void run(int32_t n) {
        for (int32_t i = 0; i < n && FEENGINE_getQuitState() == 0; ++i) frame();
        if (FEENGINE_getQuitState() != 0) frame();
    }
    // One frame of the front-end loop, a tick of the virtual clock apart.
    void frame() {
        KERNELENV_stepTicks(1);
        fe_update();
        INPUTSYS_message(3, nullptr, 0);  // the pads' state out to the engine
        FEENGINE_process();
        SYNCTASK_run(0);
        log_ = echoed();  // with what was sent since the last frame
        echoed().clear();
        for (const std::string &e : log_) {
            if (e.rfind("FEMESSAGE_sendMessage", 0) == 0) messages.push_back(e);
            if (e.rfind("FEENGINE_setQuitState", 0) == 0) quits.push_back(e);
        }
        allLog.insert(allLog.end(), log_.begin(), log_.end());
        const FEMODEREC *mode = FEMODE_getCurrentMode();
        const char *layout = FEMODE_getActiveScreenName();
        FLOWSHOWN now{mode ? mode->name : "", FEMODE_getActiveScreenID(), layout ? layout : ""};
        if (now.type && (shown.empty() || !(shown.back() == now))) shown.push_back(now);
    }
    // The database the first boot installs (the smallest one unless a test
    // sets another before it).
    static DBWDATABASE &database() {
        static DBWDATABASE db = DBWRITER_generate(1, 1, 1);
        return db;
    }
    // The folder the driver's data files live in (the host root).
    static const std::string &dataRoot() { return root(); }
    // The calls of the last frame (and of the sends before it).
    const std::vector<std::string> &lastLog() const { return log_; }
    // Calls of the whole run that begin with prefix.
    std::vector<std::string> calls(const std::string &prefix) const {
        std::vector<std::string> out;
        for (const std::string &e : allLog)
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
        return out;
    }

    std::vector<FLOWSHOWN> shown;
    std::vector<std::string> messages;  // the mode messages sent, as the call log has them
    std::vector<std::string> quits;
    std::vector<std::string> allLog;

private:
    struct Script {
        std::vector<FLOWANSWER> messages;
        size_t next;
        bool pending = false;
    };
    // Every call recorded, kept by the log or not.
    static std::vector<std::string> &echoed() {
        static std::vector<std::string> e;
        return e;
    }
    static void echo(const char *entry) { echoed().emplace_back(entry); }
    static std::map<int32_t, Script> &answers() {
        static std::map<int32_t, Script> a;
        return a;
    }
    static int32_t answerProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
        FESCREEN_defMessageProc(screen, message, p1, p2);
        auto it = answers().find(FEMODE_getActiveScreenID());
        if (it == answers().end()) return 1;
        Script &s = it->second;
        if (message == FESMSG_MODESPECIFICS) s.pending = true;
        if (message != FESMSG_TICK || !s.pending) return 1;
        s.pending = false;
        if (s.next >= s.messages.size()) return 1;
        const FLOWANSWER a = s.messages[s.next++];
        FEMESSAGE_sendMessage(0, a.message, nullptr, a.p2);
        return 1;
    }
    // The pads of the input system read the scripted states.
    static void scriptedPads() {
        for (int32_t n = 0; n < INPUTDEV_MAXDEVICES; ++n) {
            if (!INPUTDEV_device(n)) {
                INPUTDEVICE device = {};
                device.kind = INPUTDEV_KINDPAD;
                device.index = static_cast<uint8_t>(n);
                INPUTDEV_registerDevice(&device);
            }
            INPUTDEVICE *d = INPUTDEV_device(n);
            d->kind = INPUTDEV_KINDPAD;
            d->index = static_cast<uint8_t>(n);
            d->read = INPUTENV_read;
            d->remap = 0;
            std::memset(d->mapping, 0, sizeof d->mapping);
            INPUTSYS_message(31, nullptr, n);
            gInputEnvPads[n] = INPUTENVPAD{};
        }
        INPUTSYS_clearInput();
        INPUTSYS_message(6, nullptr, INPUTMODE_MENU);
        INPUTDEV_isDeviceActiveChangedSync();
    }
    static void install(int32_t type) {
        FESCREEN_registerScreenMsgProc(type, FESCREEN_isScreenDialog(type), answerProc);
    }
    static void write(const std::string &path, const std::vector<uint8_t> &bytes) {
        size_t from = 0;
        for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
            mkdir((root() + "/" + path.substr(0, slash)).c_str(), 0777);
        if (FILE *f = std::fopen((root() + "/" + path).c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    static bool &booted() {
        static bool b = false;
        return b;
    }
    static std::string &root() {
        static std::string r;
        return r;
    }
    std::vector<std::string> log_;
};
