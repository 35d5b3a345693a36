// The load/save and autoload machines run whole card conversations in the
// front end (the flow driver over the real engine and jobs) against the card
// stand-in: each conversation's dialogs (type; text ids; buttons;
// highlight), what the card holds afterwards, and that it ends idle with no
// job pending.
#include "cmn/src/fescrn/feio.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "cmn/src/feeng/engine/feiofile.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "core/ustr.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/loadsavegame.h"
#include "cmn/src/fescrn/mcutil.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/locwriter.h"
#include "tools/lib/trmwriter.h"
#include "cmn/src/tm/tourn/tourn.h"

namespace {

// A dialog as the machine asked for it; the text with string ids shown.
struct SHOWN {
    int32_t type;
    std::string text;
    int32_t b1, b2, b3;
    int32_t hilite;  // 0 none, n "BTNn"
    bool operator==(const SHOWN &o) const {
        return type == o.type && text == o.text && b1 == o.b1 && b2 == o.b2 && b3 == o.b3 && hilite == o.hilite;
    }
};
std::ostream &operator<<(std::ostream &os, const SHOWN &s) {
    std::string t = s.text;
    for (char &c : t)
        if (c == '\n') c = '/';
    return os << "(" << s.type << ";" << t << ";" << s.b1 << "," << s.b2 << "," << s.b3 << ";" << s.hilite << ")";
}
using Dialogs = std::vector<SHOWN>;

std::vector<SHOWN> &seen() {
    static std::vector<SHOWN> s;
    return s;
}
void observe(int32_t type, const LOADSAVEDIALOG *d) {
    std::string text;
    for (const uint16_t *c = d->text; c && *c; ++c) text += static_cast<char>(*c);
    int32_t hilite = 0;
    for (int32_t n = 1; n <= 3; ++n) {
        const char name[5] = {'B', 'T', 'N', static_cast<char>('0' + n), 0};
        if (d->first == FESUB_strToID(name)) hilite = n;
    }
    seen().push_back({type, text, d->buttons[0], d->buttons[1], d->buttons[2], hilite});
}

// A step of a conversation: when the next dialog with buttons is up, the
// action runs and the answer (a button's message; 0 none) goes out.
struct STEP {
    int32_t answer;
    std::function<void()> action = nullptr;
};

class LoadSave : public LoopTest {
public:
    FLOWDRIVER fe;
    std::string cards, icons, locPath;
    std::vector<uint8_t> before;  // the card file before a conversation

    // An empty, formatted card in the slot, the card layer started afresh.
    void freshCard() {
        MC_reset();
        MC_setroot(cards.c_str());
        (void)!std::system(("rm -rf '" + cards + "'/*").c_str());
        VAR_setString("MEMCARD_NAME", "LSTEST");
        SYSMEMCARD_resetState();
        SYSMEMCARD_open();
        SYSMEMCARD_leave();
        SYSMEMCARD_enter();
    }

    void SetUp() override {
        LoopTest::SetUp();
        fe.boot("topMenu");
        fe.run(3);
        cards = testing::TempDir() + "loadsave_cards_XXXXXX";
        ASSERT_NE(mkdtemp(cards.data()), nullptr);
        icons = FLOWDRIVER::dataRoot() + "/data/memicon";
        mkdir(icons.c_str(), 0777);
        for (const auto &f : {std::pair<const char *, size_t>{"icon.sys", SYSMEMCARD_ICONSYSSIZE}, {"list.ico", 64}}) {
            std::FILE *out = std::fopen((icons + "/" + f.first).c_str(), "wb");
            ASSERT_NE(out, nullptr);
            const std::vector<uint8_t> bytes(f.second, 0x5A);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        freshCard();
        // A string table, so that texts show their string ids (one text
        // for the format test).
        LOCTABLE t;
        t.indexed = true;
        t.blocks.resize(1);
        t.ids = {1257};
        t.blocks[0] = {u"Card %s needs %d KB %n%x%%"};
        std::vector<uint8_t> loc;
        ASSERT_EQ(LOCWRITER_build(t, loc), 1);
        const std::string dir = FLOWDRIVER::dataRoot() + "/data/cmn/fe";
        (void)!std::system(("mkdir -p '" + dir + "'").c_str());
        locPath = dir + "/" + LANGUAGE_GetLangExtension(0) + ".loc";
        std::FILE *out = std::fopen(locPath.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(loc.data(), 1, loc.size(), out);
        std::fclose(out);
        LANGUAGE_Purge();
        LANGUAGE_SetLanguage(0);
        ASSERT_NE(languageInfo.file, nullptr);
        LANGUAGE_showStringIDs(1);
        seen().clear();
        LOADSAVEFSM_observeDialogs(observe);
        clearInLoadedGameFlag();
    }
    void TearDown() override {
        LOADSAVEFSM_observeDialogs(nullptr);
        FEIO_setResultHook(nullptr);
        LANGUAGE_showStringIDs(0);
        LANGUAGE_Purge();
        std::remove(locPath.c_str());
        TOURN_purgeMode();
        MC_reset();
        MC_setroot(nullptr);
        (void)!std::system(("rm -rf '" + cards + "' '" + icons + "'").c_str());
        FESVLD_setLoadSaveMode(0);
        fe.shutdown();
        LoopTest::TearDown();
    }

    FSMTABLE *machine() const { return LOADSAVEFSM_getStateMachine(0); }
    std::string filePath() const { return std::string(MC_cardfolder(0)) + "/LSTEST/LSTEST"; }
    std::vector<uint8_t> file() const {
        std::vector<uint8_t> bytes;
        if (std::FILE *f = std::fopen(filePath().c_str(), "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
            std::fclose(f);
        }
        return bytes;
    }
    // The card file replaced, as by another console: read afresh.
    void putFile(const std::vector<uint8_t> &bytes) const {
        std::FILE *f = std::fopen(filePath().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        FEIOFILE_emptyCache();
    }
    FEIODIRECTORY directory() const {
        FEIODIRECTORY d{};
        FEIO_getDirectory(0, &d, nullptr);
        return d;
    }

    // No job pending (the load/save screen checks the card again and again
    // while it is shown).
    static bool jobsOver() { return FEIO_jobState() == 0 || FESVLD_isShown(); }

    // Runs the front end until the conversation is over: every step taken,
    // the machine idle, no job pending and no load/save dialog up.  The
    // dialogs shown since the start.
    Dialogs converse(const std::function<void()> &start, std::vector<STEP> steps,
                     const std::function<void()> &onFrame = nullptr, int32_t frames = 4000) {
        const size_t mark = seen().size();
        start();
        size_t next = 0, handled = mark;
        int32_t waited = 0, quiet = 0;
        for (int32_t i = 0; i < frames && quiet < 5; ++i) {
            fe.frame();
            if (onFrame) onFrame();
            const int32_t active = FEMODE_getActiveScreenID();
            size_t last = seen().size();
            while (last > handled && !(seen()[last - 1].type && (seen()[last - 1].b1 || seen()[last - 1].b2 ||
                                                                   seen()[last - 1].b3)))
                --last;
            if (last > handled && active == seen()[last - 1].type && next < steps.size()) {
                // The question stays up a while, the card watched meanwhile.
                if (++waited >= 12) {
                    waited = 0;
                    handled = last;
                    const STEP &s = steps[next++];
                    if (s.action) s.action();
                    if (s.answer) fe.send(s.answer);
                }
            }
            const bool over = next == steps.size() && LOADSAVEFSM_getState() == LS_IDLE &&
                              LOADSAVEFSM_getStateMachine(1)->current == AL_IDLE && jobsOver() &&
                              (active < 41 || active > 43);
            quiet = over ? quiet + 1 : 0;
        }
        EXPECT_EQ(next, steps.size()) << "steps left";
        EXPECT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
        EXPECT_EQ(LOADSAVEFSM_getStateMachine(1)->current, AL_IDLE);
        EXPECT_TRUE(jobsOver()) << FEIO_jobState();
        return Dialogs(seen().begin() + static_cast<long>(mark), seen().end());
    }

    void saveGame() {
        FSM_setSave(machine(), LS_SAVEGAMEDONE);
        LOADSAVEFSM_sendEvent(LS_SAVEGAME);
    }
    // The load/save screen open to load, its first list built and the card
    // conversation it started over.
    void openLoadScreen() {
        FESVLD_setLoadSaveMode(LSMODE_LOADGAME);
        fe.send(FEMODE_SCREEN, nullptr, 16);
        for (int32_t i = 0; i < 400; ++i) {
            fe.frame();
            if (FESVLD_isListBuilt() && LOADSAVEFSM_getState() == LS_IDLE && FEMODE_getActiveScreenID() == 16) break;
        }
        ASSERT_TRUE(FESVLD_isListBuilt());
        ASSERT_EQ(FEMODE_getActiveScreenID(), 16);
    }
    void loadGame() {
        FESVLD_setLoadSaveMode(LSMODE_LOADGAME);
        FSM_setSave(machine(), LS_LOADGAMEDONE);
        LOADSAVEFSM_sendEvent(LS_LOADGAME);
    }
    void createFile() { ASSERT_EQ(FEIO_createSaveFile(0, nullptr), 1); }
    bool competition = false;  // a season started by this test
    // A league season a few games in, so that saved games load.
    void startCompetition() {
        competition = true;
        const std::vector<uint8_t> trm = TRMWRITER_demoSeason(4, 18, 3);
        std::FILE *out = std::fopen((FLOWDRIVER::dataRoot() + "/data/cmn/fe/germany.trm").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(trm.data(), 1, trm.size(), out);
        std::fclose(out);
        TMINITRECORD record{};
        record.mode = 4;
        record.userTeamCount = 1;
        record.userTeamIds[0] = 1341;
        ASSERT_EQ(TOURN_initMode(&record), 1);
        TOURN_update(1);
        TOURN_simNSeasonGames(3);
        TOURN_update(0);
    }
    // Games saved into the slots (a game saves the running competition:
    // one is started when the test has none).
    void saveSlots(std::initializer_list<int32_t> slots) {
        if (!competition) startCompetition();
        createFile();
        for (int32_t s : slots) ASSERT_EQ(FEIO_saveGame(0, s, nullptr), 1) << s;
    }
    void deleteGame() {
        FESVLD_setLoadSaveMode(LSMODE_DELETEGAME);
        FSM_setSave(machine(), LS_DELETEGAMEDONE);
        LOADSAVEFSM_sendEvent(LS_DELETEGAME);
    }
    static bool told(const FLOWDRIVER &fe, const std::string &what) {
        for (const std::string &m : fe.messages)
            if (m.find(what) != std::string::npos) return true;
        return false;
    }
    // Another card, without this game's save, in the slot.
    void swapCard() {
        (void)!std::system(("rm -rf '" + std::string(MC_cardfolder(0)) + "/LSTEST'").c_str());
        MC_changecard(0);
    }
};

const SHOWN kAskSettings{43, "7568", 6446, 6447, 0, 2};
const SHOWN kSavingSettings{41, "8150", 0, 0, 0, 0};
const SHOWN kSettingsSaved{41, "8079", 0, 0, 6444, 3};

// Saving the settings through every state of the card the user can meet.
TEST_F(LoadSave, SettingsSaveConversations) {
    struct Row {
        const char *name;
        std::function<void(LoadSave &)> card;
        std::vector<STEP> steps;
        std::function<void()> onFrame;
        Dialogs dialogs;
        bool settingsAfter;  // the card holds settings afterwards
    };
    const Row rows[] = {
        {"no card", [](LoadSave &) { MC_setcard(0, MC_CARD_NONE); }, {{10016}, {10018}}, nullptr,
         {kAskSettings, {41, "1256", 0, 0, 6444, 3}}, false},
        {"no save file: created, then saved", [](LoadSave &) {}, {{10016}, {10016}, {10018}}, nullptr,
         {kAskSettings, {41, "1259", 6446, 6447, 0, 2}, kSavingSettings, kSavingSettings, kSettingsSaved}, true},
        {"unformatted: formatted, created, saved", [](LoadSave &) { MC_setcard(0, MC_CARD_UNFORMATTED); },
         {{10016}, {10016}, {10017}, {10018}, {10018}},
         nullptr,
         {kAskSettings,
          {41, "1259", 6446, 6447, 0, 2},
          {42, "7002", 0, 6446, 6447, 3},
          {41, "1158", 0, 0, 0, 0},
          {41, "1162", 0, 0, 6444, 3},
          kSavingSettings,
          kSavingSettings,
          kSettingsSaved},
         true},
        {"no room for the file", [](LoadSave &) { MC_setcapacity(0, 10); }, {{10016}, {10017}}, nullptr,
         {kAskSettings, {41, "1257", 1116, 6445, 0, 1}}, false},
        {"on the card already: overwritten", [](LoadSave &l) { l.createFile(); FEIO_saveSettings(0, nullptr); },
         {{10016}, {10018}}, nullptr, {{43, "8078", 6446, 6447, 0, 2}, kSavingSettings, kSettingsSaved}, true},
        {"declined", [](LoadSave &) {}, {{10017}}, nullptr, {kAskSettings}, false},
        {"the settings appear after the question: asked again to overwrite", [](LoadSave &l) { l.createFile(); },
         {{10016, [] { ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1); }}, {10017}}, nullptr,
         {kAskSettings, {43, "8078", 6446, 6447, 0, 2}}, true},
        {"the card swapped while asked", [](LoadSave &l) { l.createFile(); },
         {{0, [this] { swapCard(); }}, {10018}}, nullptr, {kAskSettings, {41, "1086", 0, 0, 6444, 3}}, false},
        {"the card pulled while saving: the save reports it", [](LoadSave &l) { l.createFile(); MC_setlatency(40); },
         {{10016}, {10017}},
         [] {
             if (FEIO_isBusy() && !seen().empty() && seen().back().text == "8150") MC_setcard(0, MC_CARD_NONE);
         },
         {kAskSettings, kSavingSettings, {41, "1086\n1266", 0, 6444, 0, 2}}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        freshCard();
        r.card(*this);
        fe.allLog.clear();
        fe.messages.clear();
        EXPECT_EQ(converse([] { LOADSAVEFSM_saveSettings(); }, r.steps, r.onFrame), r.dialogs);
        MC_setlatency(0);
        MC_setcard(0, MC_CARD_PRESENT);
        MC_setcapacity(0, MC_DEFAULT_CLUSTERS);
        EXPECT_EQ(directory().settingsPresent != 0, r.settingsAfter);
        // The options hear of the end: the saved result, or none when
        // declined, and the flow is told the save is over (10028).
        if (std::string(r.name) == "declined") {
            EXPECT_EQ(fe.calls("FOPTION_cbPostSaveSetting"), (std::vector<std::string>{"FOPTION_cbPostSaveSetting(-999)"}));
            EXPECT_TRUE(told(fe, ",10028)"));
        }
    }
}

// What goes wrong on the card: damaged, foreign or unreadable files, a
// format or writes that always fail, codes this card layer never gives.
// Nothing is deleted unasked and every conversation ends.
int32_t gHookJob = -1, gHookResult = 0, gHookTimes = 0;
int32_t scripted(int32_t job, int32_t result) {
    if (job != gHookJob || gHookTimes == 0) return result;
    --gHookTimes;
    return gHookResult;
}
void hook(int32_t job, int32_t result, int32_t times = 1) {
    gHookJob = job;
    gHookResult = result;
    gHookTimes = times;
    FEIO_setResultHook(scripted);
}

TEST_F(LoadSave, FailuresAreShownAndEndIdle) {
    const SHOWN damaged{41, "8361", 6446, 6447, 0, 2};
    const Dialogs formatting = {kAskSettings, {41, "1259", 6446, 6447, 0, 2}, {42, "7002", 0, 6446, 6447, 3},
                                {41, "1158", 0, 0, 0, 0}};
    struct Row {
        const char *name;
        std::function<void(LoadSave &)> card;
        std::vector<STEP> steps;
        Dialogs dialogs;
        int32_t fileAfter;  // 1 the file as it was, 0 no file, -1 not checked
    };
    auto damage = [](LoadSave &l) {
        l.createFile();
        ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
        std::vector<uint8_t> f = l.file();
        ASSERT_GT(f.size(), 3000u);
        f.resize(f.size() - 1000);  // of the wrong size
        l.putFile(f);
        l.before = l.file();
    };
    auto badMagic = [](LoadSave &l) {
        l.createFile();
        std::vector<uint8_t> f = l.file();
        f[8] = 'X';
        l.putFile(f);
        l.before = l.file();
    };
    auto plus = [](Dialogs a, const Dialogs &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Row rows[] = {
        {"damaged file, not deleted", damage, {{10016}, {10017}}, {kAskSettings, damaged}, 1},
        {"damaged file, deleted when asked", damage, {{10016}, {10016}}, {kAskSettings, damaged}, 0},
        {"another format or version: offered as damaged", badMagic, {{10016}, {10017}}, {kAskSettings, damaged}, 1},
        {"a format failing three times: given up",
         [](LoadSave &) {
             MC_setcard(0, MC_CARD_UNFORMATTED);
             for (int32_t i = 0; i < 3; ++i) MC_inject(MC_FUNC_FORMAT, MC_RESULT_FULL);
         },
         {{10016}, {10016}, {10017}, {10018}}, plus(formatting, {{41, "8165", 0, 0, 6444, 3}}), 0},
        {"a format failing twice: the third one formats",
         [](LoadSave &) {
             MC_setcard(0, MC_CARD_UNFORMATTED);
             for (int32_t i = 0; i < 2; ++i) MC_inject(MC_FUNC_FORMAT, MC_RESULT_FULL);
         },
         {{10016}, {10016}, {10017}, {10018}, {10018}},
         plus(formatting, {{41, "1162", 0, 0, 6444, 3}, kSavingSettings, kSavingSettings, kSettingsSaved}), -1},
        {"every write failing: given up",
         [](LoadSave &l) {
             l.createFile();
             l.before = l.file();
             for (int32_t i = 0; i < 400; ++i) MC_inject(MC_FUNC_WRITE, MC_RESULT_FULL);
         },
         {{10016}, {10018}},
         {kAskSettings, kSavingSettings, kSavingSettings, kSavingSettings, {41, "1266", 0, 0, 6444, 3}}, 1},
        {"a card deemed broken while creating the file", [](LoadSave &) {},
         {{10016}, {10016, [] { hook(FEIOJOB_CREATE, -9); }}, {10017}},
         {kAskSettings, {41, "1259", 6446, 6447, 0, 2}, kSavingSettings, {41, "1078", 1116, 1104, 0, 1}}, -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        freshCard();
        before.clear();
        r.card(*this);
        EXPECT_EQ(converse([] { LOADSAVEFSM_saveSettings(); }, r.steps), r.dialogs);
        FEIO_setResultHook(nullptr);
        MC_reset();
        MC_setroot(cards.c_str());
        if (r.fileAfter == 1) {
            EXPECT_EQ(file(), before);
        } else if (r.fileAfter == 0) {
            EXPECT_TRUE(file().empty());
        }
        if (std::string(r.name).find("three") != std::string::npos) {
            MC_setcard(0, MC_CARD_UNFORMATTED);
            EXPECT_EQ(FEIO_checkDevice(0, nullptr), -8) << "no fourth format";
        }
    }
}

// Saving, loading and deleting games: the slot chosen, the questions and
// what the card holds afterwards.
TEST_F(LoadSave, GameConversations) {
    const SHOWN saveAsk{41, "7259", 6446, 6447, 0, 2};
    const SHOWN saving{41, "8146", 0, 0, 0, 0};
    const SHOWN saved{41, "8077", 0, 0, 6444, 3};
    const SHOWN loadAsk{41, "8135", 6446, 6447, 0, 2};
    const SHOWN loading{41, "8153", 0, 0, 0, 0};
    const SHOWN accessing{0, "8308", 0, 0, 0, 0};

    // A save goes into the first free slot.
    freshCard();
    saveSlots({1, 3});
    EXPECT_EQ(converse([this] { saveGame(); }, {{10016}, {10018}}), (Dialogs{saveAsk, saving, saved}));
    EXPECT_EQ(directory().slot[0].used, 1u);

    // Loading line 0 takes the first used slot (1, slot 0 free); saving on
    // the same card then proposes that slot though slot 0 is free.
    startCompetition();
    freshCard();
    saveSlots({1, 3});
    openLoadScreen();
    EXPECT_EQ(converse([this] { loadGame(); }, {{10016}}), (Dialogs{loadAsk, loading, accessing}));
    EXPECT_TRUE(told(fe, ",10029)"));
    EXPECT_STREQ(FEMODE_getCurrentMode()->name, "season") << "the loaded season's own mode";
    fe.send(FEMODE_SWITCH, "topMenu");
    fe.run(3);
    EXPECT_EQ(converse([this] { saveGame(); }, {{10016}, {10018}}),
              (Dialogs{{41, "8073", 6446, 6447, 0, 2}, saving, saved}));
    EXPECT_EQ(directory().slot[0].used, 0u);

    // All slots used and no game of this card loaded: delete one first?
    // Yes opens the load/save screen to delete.
    freshCard();
    clearInLoadedGameFlag();
    saveSlots({0, 1, 2, 3, 4});
    // The screen checks the card as it opens.
    EXPECT_EQ(converse([this] { saveGame(); }, {{10016}}),
              (Dialogs{{41, "8074", 8075, 6445, 0, 2}, {41, "7676", 0, 0, 0, 0}}));
    EXPECT_EQ(FESVLD_getLoadSaveMode(), LSMODE_DELETEGAME);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 16);
    fe.send(FEMODE_BACK);
    fe.run(3);

    // Deleting the picked game.
    freshCard();
    saveSlots({1, 3});
    EXPECT_EQ(converse([this] { deleteGame(); }, {{10016}, {10018}}),
              (Dialogs{{41, "7257", 6446, 6447, 0, 2}, {41, "7749", 0, 0, 0, 0}, {41, "7664", 0, 0, 6444, 3}}));
    EXPECT_EQ(directory().slot[1].used, 0u);
    EXPECT_EQ(directory().slot[3].used, 1u);

    // A game of another database is refused and the database kept.
    freshCard();
    saveSlots({0});
    {
        ASSERT_EQ(FEIO_checkDevice(0, nullptr), 1);
        std::vector<uint8_t> slot(FEIOFILE_SLOTBYTES);
        ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_GAME0, slot.data(), nullptr), 1);
        slot[FEIOFILE_SLOTCHANGES] ^= 0x5A;
        FEIOSLOTINFO info = FEIOFILE_header()->slot[0];
        ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_GAME0, slot.data(), &info), 1);
    }
    const std::vector<DBTESTDUMP> database = DBTEST_dump();
    openLoadScreen();
    EXPECT_EQ(converse([this] { loadGame(); }, {{10016}, {10018}}),
              (Dialogs{loadAsk, loading, {41, "1267", 0, 0, 6444, 3}}));
    const std::vector<DBTESTDUMP> after = DBTEST_dump();
    ASSERT_EQ(after.size(), database.size());
    for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i].bytes, database[i].bytes);
    fe.send(FEMODE_BACK);
    fe.run(3);

    // The card lost during the load: the failure message, then idle.
    freshCard();
    saveSlots({0});
    openLoadScreen();
    EXPECT_EQ(converse([this] { loadGame(); }, {{10016, [] { hook(FEIOJOB_LOADGAME, -4); }}, {10018}}),
              (Dialogs{loadAsk, loading, {41, "1086\n1267", 0, 0, 6444, 3}}));
    FEIO_setResultHook(nullptr);
    fe.send(FEMODE_BACK);
    fe.run(3);

    // The load/save screen's check with a message, no card in the slot: the
    // no-card message, then idle.
    freshCard();
    MC_setcard(0, MC_CARD_NONE);
    EXPECT_EQ(converse(
                  [this] {
                      FESVLD_setLoadSaveMode(LSMODE_LOADGAME);
                      FSM_setSave(machine(), 0);
                      LOADSAVEFSM_sendEvent(LS_CHECKDEVICEWITHPOPUP);
                  },
                  {{10018}}),
              (Dialogs{{41, "7676", 0, 0, 0, 0}, {41, "1256", 0, 0, 6444, 3}}));

    // Without the screen's list there is nothing to pick.
    fe.send(FEMODE_BACK);
    fe.run(3);
    ASSERT_FALSE(FESVLD_isListBuilt());
    EXPECT_EQ(converse([this] { loadGame(); }, {}), Dialogs{});
}

// The main menu's autoload: what the card holds is loaded and told.
TEST_F(LoadSave, AutoloadLoadsWhatTheCardHolds) {
    const SHOWN reading{41, "7676", 0, 0, 0, 0};
    const SHOWN again{0, "7676", 0, 0, 0, 0};
    struct Row {
        const char *name;
        std::function<void()> card;
        Dialogs dialogs;
        bool refreshed;  // mode message 10012 (6) at the end
    };
    const Row rows[] = {
        {"nothing saved", [] {}, {reading}, false},
        {"settings", [] { ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1); },
         {reading, again, {0, "8910", 0, 0, 0, 0}, {0, "8218", 0, 0, 0, 0}}, true},
        {"settings and team-management data",
         [] {
             ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
             ASSERT_EQ(FEIO_saveTM(0, nullptr), 1);
         },
         {reading, again, {0, "8025", 0, 0, 0, 0}, {0, "8911", 0, 0, 0, 0}}, true},
        {"the load failing",
         [] {
             ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
             hook(9, -1);
         },
         {reading, again, {0, "8910", 0, 0, 0, 0}, {0, "1086\n1267", 0, 0, 0, 0}}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        freshCard();
        createFile();
        r.card();
        fe.messages.clear();
        EXPECT_EQ(converse([] { FSM_sendEvent(LOADSAVEFSM_getStateMachine(1), 1); }, {}), r.dialogs);
        EXPECT_EQ(told(fe, ",10012)"), r.refreshed);
        FEIO_setResultHook(nullptr);
    }
}

// Loading settings or team-management data from the options hub.
TEST_F(LoadSave, SettingsLoadConversations) {
    struct Row {
        const char *name;
        int32_t choice;  // 10018 settings, 10019 team-management data
        std::function<void(LoadSave &)> card;
        std::vector<STEP> steps;
        Dialogs dialogs;
    };
    const Row rows[] = {
        {"settings", 10018, [](LoadSave &l) { l.createFile(); ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1); },
         {{10016}, {10018}}, {{41, "8137", 6446, 6447, 0, 2}, {41, "8218", 0, 0, 6444, 3}}},
        {"team-management data", 10019, [](LoadSave &l) { l.createFile(); ASSERT_EQ(FEIO_saveTM(0, nullptr), 1); },
         {{10016}, {10018}}, {{41, "8897", 6446, 6447, 0, 2}, {41, "8898", 0, 0, 6444, 3}}},
        {"nothing to load", 10018, [](LoadSave &l) { l.createFile(); }, {{10018}}, {{41, "8138", 0, 0, 6444, 3}}},
        {"declined", 10018, [](LoadSave &l) { l.createFile(); ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1); },
         {{10017}}, {{41, "8137", 6446, 6447, 0, 2}}},
        {"no card", 10018, [](LoadSave &) { MC_setcard(0, MC_CARD_NONE); }, {{10018}}, {{41, "1256", 0, 0, 6444, 3}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        freshCard();
        r.card(*this);
        fe.send(FEMODE_SCREEN, nullptr, 13);
        fe.run(2);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 13);
        EXPECT_EQ(converse([this, &r] { fe.send(r.choice); }, r.steps), r.dialogs);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 13);
        fe.send(FEMODE_BACK);
        fe.run(2);
    }
}

// Texts of the language files used as formats take the card slot's name and
// a number and nothing else; other conversions are shown as they stand.
TEST_F(LoadSave, TextFormatsTakeOnlyTheirArguments) {
    LANGUAGE_showStringIDs(0);
    MC_setcapacity(0, 10);
    int32_t clusters = 0;
    ASSERT_EQ(FEIO_getSaveDataSize(0, &clusters), 1);
    const Dialogs shown = converse([] { LOADSAVEFSM_saveSettings(); }, {{10016}, {10017}});
    ASSERT_EQ(shown.size(), 2u);
    std::string slotName;
    for (const uint16_t *c = FEIO_getDeviceName(0); c && *c; ++c) slotName += static_cast<char>(*c);
    ASSERT_FALSE(slotName.empty());
    EXPECT_EQ(shown[1].text, "Card " + slotName + " needs " + std::to_string(clusters) + " KB %n%x%");
}

// ---- the load/save game screen ----

FESCREENREC *listScreen() { return FESCREEN_getMainScreen(); }
int32_t listMessage(int32_t message, uint32_t p2 = 0) {
    return FESCREEN_sendMessage(listScreen(), FE_ID("TXT1"), message, 0, p2);
}
std::string listLine(int32_t n) {
    const auto *l = reinterpret_cast<const FEOBJ_LIST *>(FEOBJ_findObj(listScreen(), FE_ID("TXT1")));
    std::string out;
    if (!l || n >= l->itemCount) return out;
    for (const uint16_t *c = l->items + n * l->itemLength; *c; ++c) out += static_cast<char>(*c);
    return out;
}
void pick() { FESCREEN_messageProc(listScreen(), FESMSG_FORWARD, 0, 0x40000); }

// Slots 0 and 3 used: two lines in slot order; the second line's game is
// the one deleted.  After the deletion the list is rebuilt, the remembered
// line past its end taken back to the last line.
TEST_F(LoadSave, TheScreenListsTheUsedSlotsAndPicksBySlot) {
    startCompetition();
    freshCard();
    saveSlots({0, 1, 3, 4});
    ASSERT_EQ(FEIO_deleteGame(0, 1, nullptr), 1);
    ASSERT_EQ(FEIO_deleteGame(0, 4, nullptr), 1);
    openLoadScreen();
    FESVLD_setLoadSaveMode(LSMODE_DELETEGAME);
    ASSERT_EQ(listMessage(1008), 2);
    const FEIODIRECTORY d = directory();
    uint16_t expected[FESVLD_LINECHARS];
    for (int32_t line = 0; line < 2; ++line) {
        FESVLD_formatLine(&d.slot[line ? 3 : 0], expected, FESVLD_LINECHARS);
        std::string want;
        for (const uint16_t *c = expected; *c; ++c) want += static_cast<char>(*c);
        EXPECT_EQ(listLine(line), want) << line;
    }
    listMessage(1011, 1);
    EXPECT_EQ(converse(pick, {{10016}, {10018}}),
              (Dialogs{{41, "7257", 6446, 6447, 0, 2}, {41, "7749", 0, 0, 0, 0}, {41, "7664", 0, 0, 6444, 3}}));
    EXPECT_EQ(directory().slot[0].used, 1u);
    EXPECT_EQ(directory().slot[3].used, 0u);
    EXPECT_EQ(listMessage(1008), 1);
    EXPECT_EQ(listMessage(1012), 0) << "the remembered line 1 is past the end";
    fe.send(FEMODE_BACK);
    fe.run(3);
}

// No card: the check gives -4, the machine asks its no-card question
// through the check with a message, and the list says there is no saved
// game; picking then only plays a sound.  A card put in while the screen is
// shown differs from the last check and the list is rebuilt.
TEST_F(LoadSave, TheScreenFollowsTheCard) {
    freshCard();
    saveSlots({2});
    MC_setcard(0, MC_CARD_NONE);
    FESVLD_setLoadSaveMode(LSMODE_LOADGAME);
    EXPECT_EQ(converse([this] { fe.send(FEMODE_SCREEN, nullptr, 16); }, {{10018}}),
              (Dialogs{{41, "7676", 0, 0, 0, 0}, {41, "1256", 0, 0, 6444, 3}}));
    ASSERT_EQ(FEMODE_getActiveScreenID(), 16);
    EXPECT_TRUE(FESVLD_isListBuilt());
    EXPECT_EQ(listMessage(1008), 1);
    EXPECT_EQ(listLine(0), "7501") << "the first of the line's columns";
    EXPECT_EQ(converse(pick, {}), Dialogs{}) << "nothing to pick";

    // Back is refused while a conversation runs.
    LOADSAVEFSM_sendEvent(LS_CHECKDEVICEWITHPOPUP);
    EXPECT_EQ(FESCREEN_LOADSAVEGAME_messageProc(listScreen(), FESMSG_BACK, 0, 0), 0);
    EXPECT_EQ(FESVLD_getLoadSaveMode(), LSMODE_LOADGAME);
    FSM_setInitialState(machine(), LS_IDLE);
    fe.send(FEMODE_REMOVEDIALOG);
    fe.run(2);

    MC_setcard(0, MC_CARD_PRESENT);
    converse([] {}, {});
    for (int32_t i = 0; i < 200 && listMessage(1008) != 1; ++i) fe.frame();
    converse([] {}, {});
    EXPECT_EQ(listLine(0).rfind("7501", 0), std::string::npos) << listLine(0);
    EXPECT_EQ(FESCREEN_LOADSAVEGAME_messageProc(listScreen(), FESMSG_BACK, 0, 0), 1);
    fe.run(3);
    EXPECT_EQ(FESVLD_getLoadSaveMode(), LSMODE_NONE);
    EXPECT_NE(FEMODE_getActiveScreenID(), 16);
}

// Picking before the first list is built does nothing.
TEST_F(LoadSave, PickingWaitsForTheFirstList) {
    freshCard();
    saveSlots({0});
    FESVLD_setLoadSaveMode(LSMODE_LOADGAME);
    fe.send(FEMODE_SCREEN, nullptr, 16);
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 16);
    ASSERT_FALSE(FESVLD_isListBuilt());
    pick();
    for (const SHOWN &d : converse([] {}, {})) EXPECT_NE(d.text, "8135") << "the load question";
    fe.send(FEMODE_BACK);
    fe.run(3);
}

// A line: date, clubs cut to 15 characters, the competition's name, the
// season counted from 1 and the user teams; an unknown mode gives no name
// and counts out of range show as 0.
TEST_F(LoadSave, ListLinesShowTheSlotSummary) {
    VZDBTEAM team{}, original{};
    uint32_t id = 1;
    while (id < 0x10000 && !VZDB_readTeam(&original, id, 0)) ++id;
    ASSERT_LT(id, 0x10000u);
    team = original;
    const std::u16string longName = u"ABCDEFGHIJKLMNOPQRST";
    std::memset(team.longName, 0, sizeof team.longName);
    std::memcpy(team.longName, longName.data(), 2 * longName.size());
    ASSERT_EQ(VZDB_writeTeam(&team, id), 1);
    FEIOSLOTINFO slot{};
    slot.used = 1;
    slot.homeId = id;
    slot.awayId = id;
    const std::u16string date = u"12.08.2004";
    std::memcpy(slot.date, date.data(), 2 * date.size());
    struct Row {
        uint32_t mode, season, users;
        std::string tail;
    } rows[] = {{4, 2, 1, ", 6204 3, 1 6582"}, {4000, 0xFFFFFFFFu, 99, ", 6204 0, 0 6582"}};
    for (const Row &r : rows) {
        slot.modeId = r.mode;
        slot.season = r.season;
        slot.userCount = r.users;
        uint16_t line[FESVLD_LINECHARS], name[FEIOFILE_NAMECHARS + 1] = {};
        FESVLD_formatLine(&slot, line, FESVLD_LINECHARS);
        std::string modeName;
        if (r.mode < 64) {
            FEIO_setGameModeString(static_cast<int32_t>(r.mode), name);
            for (const uint16_t *c = name; *c; ++c) modeName += static_cast<char>(*c);
        }
        std::string got;
        for (const uint16_t *c = line; *c; ++c) got += static_cast<char>(*c);
        EXPECT_EQ(got, "12.08.2004 - ABCDEFGHIJKLMNO 7187 ABCDEFGHIJKLMNO\n" + modeName + r.tail) << r.mode;
    }
    // A short buffer is cut, never overrun.
    uint16_t small[8];
    small[7] = 0xBEEF;
    FESVLD_formatLine(&slot, small, 7);
    EXPECT_EQ(USTR_length(small), 6);
    EXPECT_EQ(small[7], 0xBEEF);
    ASSERT_EQ(VZDB_writeTeam(&original, id), 1);
}

// ---- the boot-up card check ----

class BootCheck : public LoadSave {
public:
    // The intro mode from its start; the title stays idle.
    void openBoot() {
        FEENGINE_setQuitState(0);
        FLOWDRIVER::answer(5, {});
        fe.send(FEMODE_SWITCH, "introMode");
        fe.run(2);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 1);
    }
    bool wentOn() const {
        for (const FLOWSHOWN &s : fe.shown)
            if (s.type == 128) return true;
        return false;
    }
};

TEST_F(BootCheck, CardResultsLeadToTheirDialogs) {
    const SHOWN noCard{42, "1256\n1247  1248  1249", 0, 1116, 6444, 2};
    struct Row {
        const char *name;
        std::function<void()> card;
        std::vector<STEP> steps;
        bool room;  // the room dialog (its text is a format), else the dialogs below
        Dialogs dialogs;
    } rows[] = {
        {"no card, retry", [] { hook(FEIOJOB_CHECK, -1); }, {{10017}}, false, {noCard}},
        {"no card, continue", [] { hook(FEIOJOB_CHECK, -4); }, {{10018}}, false, {noCard}},
        {"no room, continue", [] { hook(FEIOJOB_CHECK, -5); }, {{10017}}, true, {}},
        {"no room, retry", [] { hook(FEIOJOB_CHECK, -5); }, {{10018}}, true, {}},
        {"no save directory, room", [] {}, {}, false, {}},
        {"no save directory, no room", [] { MC_setcapacity(0, 10); }, {{10017}}, true, {}},
        {"wrong version", [] { hook(FEIOJOB_CHECK, -2); }, {}, false, {}},
        {"damaged", [] { hook(FEIOJOB_CHECK, -7); }, {}, false, {}},
        {"unformatted", [] { hook(FEIOJOB_CHECK, -8); }, {}, false, {}},
        {"changed card", [] { hook(FEIOJOB_CHECK, -3); }, {}, false, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        freshCard();
        r.card();
        fe.shown.clear();
        const Dialogs shown = converse([this] { openBoot(); }, r.steps, nullptr, 400);
        if (r.room) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].type, 42);
            EXPECT_EQ(shown[0].b2, 6444);
            EXPECT_EQ(shown[0].b3, 1116);
            EXPECT_EQ(shown[0].hilite, 3);
            EXPECT_EQ(shown[0].text.substr(shown[0].text.size() - 10), " 1248 1249");
        } else {
            EXPECT_EQ(shown, r.dialogs);
        }
        // Every row ends by going on: at once, after a retry that finds the
        // card, or after continue.
        for (int32_t i = 0; i < 60 && !wentOn(); ++i) fe.frame();
        EXPECT_TRUE(wentOn());
        FEIO_setResultHook(nullptr);
        MC_setcapacity(0, MC_DEFAULT_CLUSTERS);
    }
}

// The first check runs 20 ticks (and the two the countdown needs) after
// the screen opened; the region's artwork is hidden by a checked copy of
// "REGION", which the configuration keeps as it was.
int32_t gCheckFrame = -1, gFrame = 0;
int32_t whenChecked(int32_t job, int32_t result) {
    if (job == FEIOJOB_CHECK && gCheckFrame < 0) gCheckFrame = gFrame;
    return result;
}

TEST_F(BootCheck, TimingAndRegionArtwork) {
    freshCard();
    struct Row {
        const char *region;  // null: unset
        bool hidesSoccer, hidesFootball;
    } rows[] = {{"NA", false, true}, {"ko", false, true}, {"eu", true, false}, {nullptr, false, false},
                {"n/a;rm", false, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.region ? r.region : "unset");
        if (r.region) VAR_setString("REGION", r.region);
        else VAR_setString("REGION", "");
        gCheckFrame = -1;
        FEIO_setResultHook(whenChecked);
        FEENGINE_setQuitState(0);
        FLOWDRIVER::answer(5, {});
        fe.send(FEMODE_SWITCH, "introMode");
        for (gFrame = 0; gFrame < 40 && gCheckFrame < 0; ++gFrame) {
            fe.frame();
            if (gFrame == 1) {
                FESCREENREC *s = FESCREEN_getMainScreen();
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(FEOBJ_isHidden(FEOBJ_findObj(s, FE_ID("SOC0"))) != 0, r.hidesSoccer);
                EXPECT_EQ(FEOBJ_isHidden(FEOBJ_findObj(s, FE_ID("SOC1"))) != 0, r.hidesSoccer);
                EXPECT_EQ(FEOBJ_isHidden(FEOBJ_findObj(s, FE_ID("FOO0"))) != 0, r.hidesFootball);
                EXPECT_EQ(FEOBJ_isHidden(FEOBJ_findObj(s, FE_ID("FOO1"))) != 0, r.hidesFootball);
            }
        }
        EXPECT_EQ(gCheckFrame, 22);
        if (r.region) { EXPECT_STREQ(VAR_getString("REGION"), r.region); }
        FEIO_setResultHook(nullptr);
        converse([] {}, {}, nullptr, 100);
    }
    VAR_setString("REGION", "");
}

// The memory-card utility's damage is caught by the save file's check.
TEST_F(LoadSave, AFileTheUtilityDamagedReadsAsDamaged) {
    freshCard();
    createFile();
    ASSERT_EQ(FEIO_checkDevice(0, nullptr), 1);
    MCUTIL_initScreen(nullptr);
    ASSERT_NE(MCUTIL_work(), nullptr);
    MCDIRENTRY &selected = MCUTIL_work()->entries[0];
    selected = MCDIRENTRY{};
    std::strcpy(selected.name, "LSTEST/LSTEST");
    MCUTIL_corrupt(nullptr);
    EXPECT_STREQ(MCUTIL_lastMessage(), "Corrupted LSTEST/LSTEST");
    MCUTIL_purgeScreen();
    FEIOFILE_emptyCache();
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), -7);
}

}  // namespace
