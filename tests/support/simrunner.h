// Test support: a headless match (header only: it links the game's
// libraries, which the shared test library does not).  Console memory, a configuration table,
// the options, an empty event table and a data root on the host holding the
// simulation's configuration files, a stadium collision file (written by
// the collision writer), the demo's formation file (the formation writer's)
// and the demo's motion image and sequence table; then the match system
// starts on the motion and formation images, the match and its
// first period begin, and each tick sends the commands due and runs one
// simulation tick, returning the state digest after it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "ps2/src/fs/fs.h"
#include "tests/support/animfiles.h"
#include "tests/support/inibuilder.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/collidwriter.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/demodb.h"
#include "tools/lib/formwriter.h"
#include "tools/lib/runwriter.h"

// A command of the log: sent before tick `tick` (0: before the first; -1:
// at the match's start, before GAME_initMatch, where the back end sends the
// seed).
struct SIMCOMMAND {
    int32_t tick;
    uint8_t code;
    std::vector<uint8_t> data;
    bool operator==(const SIMCOMMAND &) const = default;
};

struct SIMCONFIG {
    std::string aiIni = {};      // "ai.ini" (empty: a regulation pitch at 60 ticks a second)
    std::string aiMainIni = {};  // "aimain.ini" (empty: plausible ball keys)
    std::string aiPropIni = {};  // "aiprop.ini" (empty: no player properties)
    std::string aiDiffIni = {};  // "aidiff.ini" (empty: no difficulty values)
    // The members of the computer's tuning archive "aicpu.big" (empty: no
    // archive, so no side has tactics or difficulty levels).
    std::vector<BIGMEMBER> cpuArchive = {};
    // The stadium's collision objects (empty: one board behind a goal).
    std::vector<COLLIDOBJECT> stadium = {};
    // The match rules the front end's default options give a match started
    // without the menus, as the demo starts its match: the difficulty level,
    // the referee's strictness, bookings, offsides and injuries; otherwise
    // the options as the runner leaves them (all zero: no bookings, no
    // offsides, the most lenient referee).  (The rest of those options, a cup
    // tie's extra time and shoot-out among them, stay as they are.)
    bool frontEndRules = false;
    // The options' half-length index (-1: the options' default).
    int32_t halfLength = -1;
    // The match's subscriptions as the back end makes them at match entry
    // (the event catalogue, then the presentation's): the rules and the
    // presentation's stand-in then run the match through its periods.
    // Without them nothing listens to the match's events.
    bool matchEvents = false;
    // Bytes of the demo's formation file zeroed from its start (a damaged
    // file: 0 keeps it whole).
    int32_t formationsZeroed = 0;
};

class SIMRUNNER {
public:
    SIMRUNNER();
    ~SIMRUNNER();
    SIMRUNNER(const SIMRUNNER &) = delete;
    SIMRUNNER &operator=(const SIMRUNNER &) = delete;

    // Starts the match system and a match whose generator is seeded with
    // seed (through the command stream, as the back end does).
    void start(uint32_t seed, const SIMCONFIG &config = {});
    // The same, sending the log's commands of tick -1 at the match's start
    // in place of the seed commands.
    void start(const std::vector<SIMCOMMAND> &log, const SIMCONFIG &config = {});
    // Sends every command of the log due before the next tick, runs it and
    // returns the digest.
    uint64_t tick(const std::vector<SIMCOMMAND> &log = {});
    // The same tick without the digest (the simulation alone, as the game
    // runs it).
    void advance(const std::vector<SIMCOMMAND> &log = {});
    // One update as the match shell runs it: the presentation first, then,
    // unless a replay holds the match, the commands due and one tick.  True
    // when the tick ran.
    bool update(const std::vector<SIMCOMMAND> &log = {});
    // A fresh start with seed, then ticks ticks of the log: the digest
    // after each.
    std::vector<uint64_t> run(uint32_t seed, const std::vector<SIMCOMMAND> &log, int32_t ticks);
    // A fresh start with the log's start-up commands, then ticks ticks of it.
    std::vector<uint64_t> replay(const std::vector<SIMCOMMAND> &log, int32_t ticks);
    // The seed commands the back end sends at the match's start.
    static std::vector<SIMCOMMAND> seedCommands(uint32_t seed);
    // Every command this runner passed to the command stream since its start,
    // with the tick it was sent before.
    const std::vector<SIMCOMMAND> &captured() const { return captured_; }
    // Whether the command stream executes what it is sent (it may stand in).
    int32_t ticksRun() const { return ticks_; }
    // The host folder the data root lives in.
    const std::string &root() const { return root_; }
    // Ends the match and lets go of what it holds (the match system, its
    // database and files) while the console memory still holds them; the
    // next start begins afresh.
    void finish() { stop(); }

private:
    void send(const SIMCOMMAND &command);
    std::vector<uint64_t> ticks(const std::vector<SIMCOMMAND> &log, int32_t count);
    void stop();
    std::string root_;
    void *motion_ = nullptr;      // the motion image the match system runs on
    void *formations_ = nullptr;  // the demo's formation file
    std::vector<SIMCOMMAND> captured_;
    int32_t ticks_ = 0;
    bool started_ = false;
};

namespace simrunner_detail {

constexpr uint8_t CMD_SEED = 12, CMD_ENDFRAME = 31;
constexpr int32_t ONE = 0x10000;
constexpr uint32_t HOME_TEAM = 1318, AWAY_TEAM = 1335;  // the demo match's teams

// Binds the demo's database (its main and English string images) and fills
// both sides from its two match teams as the front end's friendly does;
// false when a step fails.
inline bool bindDemoDatabase() {
    const DBWDATABASE db = DEMODB_database();
    std::vector<uint8_t> main, strings;
    if (VZDB_initDatabaseMemory() <= 0 || !DBWRITER_buildMain(db, main) || !DBWRITER_buildStrings(db, 0, strings))
        return false;
    if (VZDB_initDatabase(main.data(), static_cast<uint32_t>(main.size())) != 1 ||
        VZDB_initDatabaseData(main.data(), static_cast<uint32_t>(main.size())) != 1 ||
        VZDB_initDatabaseStrings(strings.data(), static_cast<uint32_t>(strings.size())) != 1)
        return false;
    VZDB_setIngameTeams(HOME_TEAM, AWAY_TEAM);
    FEDEBUG_setDefaultFETeamInfo(0, HOME_TEAM);
    FEDEBUG_setDefaultFETeamInfo(1, AWAY_TEAM);
    return FEteaminfo[0].playerCount > 0 && FEteaminfo[1].playerCount > 0;
}

alignas(4) inline uint8_t varMemory[65536];

inline void *load(const char *name, uint32_t flags, int32_t *size) { return VMFILE_loadSize(name, flags, size); }
inline void unload(void *image) { VMFILE_unload(image); }

inline std::string defaultAiIni() {
    // Loose balls are chased as in the demo data set.
    return INIBUILDER()
        .key("FIELD_WIDTH", 3552)
        .key("FIELD_LENGTH", 5520)
        .key("GAME_SPEED", 60)
        .key("EVALBALL_BESTCASEDELAY", 4)
        .key("EVALBALL_BESTCASESPEED", 7.0)
        .key("EVALBALL_WORSTCASEDELAY", 12)
        .key("EVALBALL_WORSTCASESPEED", 5.0)
        .key("EVALBALL_MAX_PLAYABLE_HEIGHT", 7)
        .key("AFTER_RUN_WAIT_TIME", 60)
        .text();
}

inline std::string defaultAiMainIni() {
    return INIBUILDER()
        .key("MAX_BALL_VELOCITY_XZ", 29.8)
        .key("MAX_BALL_VELOCITY_Y", 17.5)
        .key("BALL_AIR_RESISTANCE_XZ", 0.005)
        .key("BALL_AIR_RESISTANCE_Y", 0.002)
        .key("BALL_GRAVITY", -0.143)
        .key("BALL_BOUNCE_COEFF_Y", 0.6)
        .key("BALL_BOUNCE_COEFF_XZ", 0.8)
        .key("BALL_ROLLING_COEFF", 0.98)
        .key("PRETTY_LOB_MAX_Y_VELOCITY", 10.0)
        .key("BUMPY_GROUND_MIN_XZ_VEL", 131072)
        .key("BUMPY_GROUND_TESTS_X", 977)
        .key("BUMPY_GROUND_TESTS_Z", 1031)
        .key("BUMPY_GROUND_MAX_VEL_UP", 32768)
        .key("BALL_ROTATION_BLENDRATE_WITH_GROUND", 0.3)
        .key("BALL_ROTATION_MAX_KICK_STRENGTH", 1966080.0)
        .key("BALL_ROTATION_BACKSPIN_ADDITION_ON_MAX_KICK", 0.05)
        .key("BALL_ROTATION_BACKSPIN_ADDITION_ON_MIN_KICK", 0.01)
        .text();
}

inline bool writeText(const std::string &path, const std::string &text) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> word(uint32_t w) {
    return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w >> 16),
            static_cast<uint8_t>(w >> 24)};
}

}  // namespace simrunner_detail

inline SIMRUNNER::SIMRUNNER() {
    TESTRAM_init();
    KERNELENV_start();
    char tmpl[] = "/tmp/simrunXXXXXX";
    root_ = mkdtemp(tmpl);
}

inline SIMRUNNER::~SIMRUNNER() {
    stop();
    const std::string cmd = "rm -rf '" + root_ + "'";
    (void)!std::system(cmd.c_str());
}

inline void SIMRUNNER::stop() {
    if (!started_) return;
    GAME_purgeSystem();
    VMFILE_unload(motion_);
    motion_ = nullptr;
    VMFILE_unload(formations_);
    formations_ = nullptr;
    AICMD_deAlloc();
    gARCH[ARCH_FORMDATA] = 0;
    VZDB_purgeDatabaseMemory();
    FS_purge();
    FILESYS_restore();
    HOST_setroot(nullptr);
    VAR_setFileLoader(nullptr, nullptr);
    VAR_purge();
    EVENTMGR_purge();
    started_ = false;
}

inline void SIMRUNNER::send(const SIMCOMMAND &command) {
    captured_.push_back(command);
    AICMD_send(command.code, command.data.empty() ? nullptr : command.data.data(),
               static_cast<int32_t>(command.data.size()));
}

inline std::vector<SIMCOMMAND> SIMRUNNER::seedCommands(uint32_t seed) {
    return {SIMCOMMAND{-1, simrunner_detail::CMD_SEED, simrunner_detail::word(seed)}, SIMCOMMAND{-1, simrunner_detail::CMD_ENDFRAME, {}}};
}

inline void SIMRUNNER::start(uint32_t seed, const SIMCONFIG &config) { start(seedCommands(seed), config); }

inline void SIMRUNNER::start(const std::vector<SIMCOMMAND> &log, const SIMCONFIG &config) {
    stop();
    captured_.clear();
    ticks_ = 0;
    mkdir((root_ + "/data").c_str(), 0777);
    mkdir((root_ + "/data/cmn").c_str(), 0777);
    mkdir((root_ + "/data/cmn/be").c_str(), 0777);
    simrunner_detail::writeText(root_ + "/ai.ini", config.aiIni.empty() ? simrunner_detail::defaultAiIni() : config.aiIni);
    simrunner_detail::writeText(root_ + "/aiprop.ini", config.aiPropIni.empty() ? "; no player properties\n" : config.aiPropIni);
    simrunner_detail::writeText(root_ + "/aidiff.ini", config.aiDiffIni.empty() ? "; no difficulty values\n" : config.aiDiffIni);
    simrunner_detail::writeText(root_ + "/aimain.ini", config.aiMainIni.empty() ? simrunner_detail::defaultAiMainIni() : config.aiMainIni);
    const std::string archive = root_ + "/data/cmn/be/aicpu.big";
    std::remove(archive.c_str());
    if (!config.cpuArchive.empty()) BIGWRITER_save(archive.c_str(), config.cpuArchive, BIGWRITEROPTIONS{});
    COLLIDWRITER_save((root_ + "/data/cmn/be/collid1.bin").c_str(),
                      config.stadium.empty() ? std::vector<COLLIDOBJECT>{COLLIDWRITER_box({-1600, 0, -3008}, {1600, 48, -3000})}
                                             : config.stadium);
    ANIMFILES_write(root_);
    {
        std::vector<uint8_t> formations;
        FORMWRITER_build(FORMWRITER_demo(), formations);
        const size_t zeroed = std::min(formations.size(), static_cast<size_t>(std::max(config.formationsZeroed, 0)));
        std::fill(formations.begin(), formations.begin() + static_cast<std::ptrdiff_t>(zeroed), uint8_t{0});
        simrunner_detail::writeText(root_ + "/data/cmn/be/formdata.kpr", std::string(formations.begin(), formations.end()));
    }
    RUNWRITER_save((root_ + "/data/cmn/be/default.run").c_str(), RUNWRITER_demo());

    HOST_setroot(root_.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FILESYS_init(20, 1200, 30);
    FILESYS_setcurrentpath("host0:");
    FS_init();
    VAR_purge();
    VAR_initAt(400, simrunner_detail::varMemory, sizeof simrunner_detail::varMemory);
    VAR_setFileLoader(simrunner_detail::load, simrunner_detail::unload);
    OPTIONS_init();
    OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
    if (config.frontEndRules) {
        GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
        const GAMEOPTIONS reset = *options;
        FEDEBUG_setDefaultFEOptions();
        const GAMEOPTIONS frontEnd = *options;
        *options = reset;
        OPTIONS_setDifficultyLevel(options, OPTIONS_getDifficultyLevel(&frontEnd));
        OPTIONS_setBookings(options, OPTIONS_getBookings(&frontEnd));
        OPTIONS_setOffsides(options, OPTIONS_getOffsides(&frontEnd));
        OPTIONS_setInjuries(options, OPTIONS_getInjuries(&frontEnd));
        // Its setters derive the strictness the rules read (no random draw
        // while the strictness is not left to chance).
        OPTIONS_setRefereeStrictness(options, frontEnd.RefereeStrictness);
        OPTIONS_setRefereeStrictnessValue(options, frontEnd.RefereeStrictnessValue);
    }
    if (config.halfLength >= 0) OPTIONS_setHalfLength(OPTIONS_getCurrActiveOptions(), config.halfLength);
    EVENTMGR_purge();
    if (config.matchEvents) {
        EVENTMGR_init();
        CHOREO_registerEvents();
    }
    CALLLOG_clear();
    started_ = true;

    // The program's command buffer, as the main loop allocates it before the
    // match system starts.
    AICMD_preAlloc();
    AICMD_init();
    // Loaded as the platform hooks load it for the back end.
    motion_ = VMFILE_load("data\\cmn\\be\\moai.viv", 0);
    formations_ = VMFILE_load("data\\cmn\\be\\formdata.kpr", 0);
    // The line-ups resolve on the formation file, as the front end has it.
    gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(formations_);
    if (!simrunner_detail::bindDemoDatabase()) {
        std::fprintf(stderr, "simrunner: the demo database cannot be bound\n");
        std::abort();
    }
    GAME_initSystem(motion_, formations_, 0);
    ticks_ = -1;
    for (const SIMCOMMAND &c : log)
        if (c.tick == -1) send(c);
    ticks_ = 0;
    GAME_initMatch();
    GAME_initHalf();
}

inline void SIMRUNNER::advance(const std::vector<SIMCOMMAND> &log) {
    for (const SIMCOMMAND &c : log)
        if (c.tick == ticks_) send(c);
    CHOREO_update(1);  // the presentation runs before the simulation, as in the match loop
    GAME_updateSim(simrunner_detail::ONE, simrunner_detail::ONE);  // one tick of 1/60 s at 60 ticks a second
    ++ticks_;
}

inline bool SIMRUNNER::update(const std::vector<SIMCOMMAND> &log) {
    CHOREO_update(1);
    if (CHOREO_replayHoldsMatch()) return false;
    for (const SIMCOMMAND &c : log)
        if (c.tick == ticks_) send(c);
    GAME_updateSim(simrunner_detail::ONE, simrunner_detail::ONE);
    ++ticks_;
    return true;
}

inline uint64_t SIMRUNNER::tick(const std::vector<SIMCOMMAND> &log) {
    advance(log);
    return SIMDIGEST_compute();
}

inline std::vector<uint64_t> SIMRUNNER::ticks(const std::vector<SIMCOMMAND> &log, int32_t count) {
    std::vector<uint64_t> digests;
    for (int32_t i = 0; i < count; ++i) digests.push_back(tick(log));
    return digests;
}

inline std::vector<uint64_t> SIMRUNNER::run(uint32_t seed, const std::vector<SIMCOMMAND> &log, int32_t count) {
    start(seed);
    return ticks(log, count);
}

inline std::vector<uint64_t> SIMRUNNER::replay(const std::vector<SIMCOMMAND> &log, int32_t count) {
    start(log);
    return ticks(log, count);
}