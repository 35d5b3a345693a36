// Every phrase id the commentary rules name in their code has its line in
// the demo's speech bank.  The rules name most of their phrases as numbers
// in the code (a call's argument, a branch of a choice, a table's cell, an
// assignment or a return), many in branches that a few matches never take:
// the test reads the rule sources themselves and takes every number that
// stands where a value is handed on, leaving out the arguments of calls
// that take no phrase and the numbers listed below as something else.  A
// number that starts a run the rule steps through (N + k) names the run,
// listed below with its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/src/aiaud/aiaudevt.h"
#include "tools/lib/demospeech.h"

namespace {

// The rule sources: every module that picks a phrase.
const char *const kRuleSources[] = {"aiaudend.cpp",  "aiaudflow.cpp", "aiaudfoul.cpp",  "aiaudfull.cpp",
                                    "aiaudgno.cpp",  "aiaudgoal.cpp", "aiaudhalf.cpp",  "aiaudhnd.cpp",
                                    "aiaudkick.cpp", "aiaudpass.cpp", "aiaudposs.cpp",  "aiaudres.cpp",
                                    "aiaudrod.cpp",  "aiaudsave.cpp", "aiaudsit.cpp",   "aiaudstake.cpp",
                                    "aiaudtkl.cpp",  "aiaudwood.cpp"};

// Calls whose arguments are never phrases: times, chances, bits, crowd
// events, sound effects, timers and ball actions.
const char *const kOtherCalls[] = {"within",
                                   "quietSince",
                                   "chance",
                                   "bit",
                                   "reachesBand",
                                   "preFabLeague",
                                   "row",
                                   "AiAUDIO_findDefender",
                                   "AiAUDIO_addTimer",
                                   "AiAUDIOSFX_crowdEvent",
                                   "AiAUDIOSFX_playSfxPanVol",
                                   "AiAUDIOSFX_playCrowdEvent",
                                   "AiAUDIOSFX_fadeOutChant",
                                   "AiAUDIOSFX_ballCollision",
                                   "AUDAMB_play",
                                   "AUDAMB_fadeOut",
                                   "CONMAN_updateBallAction"};

// Calls that speak a run of phrases from the one they are given: the leg
// line (b, b + 1 in a first leg, b + 2 in a second, b + 3 when that was
// not said).
struct STEPPING {
    const char *call;
    uint32_t count;
};
const STEPPING kSteppingCalls[] = {{"legLine", 4}};

// Numbers in a source that are no phrase (each with what it is).
struct OTHER {
    const char *file;
    std::vector<uint32_t> values;
    const char *what;
};
const OTHER kOtherNumbers[] = {
    {"aiaudend.cpp", {24}, "a game mode"},
    {"aiaudfull.cpp", {22, 24}, "game modes"},
    {"aiaudhalf.cpp", {14, 24, 300}, "a state, a game mode, a chant's fade time"},
    {"aiaudflow.cpp", {10, 12, 60, 480}, "a crowd event, a state, a step and a spacing in ticks"},
    {"aiaudflow.cpp",
     {50, 79, 199, 281, 401, 439, 461, 499, 521, 559, 581, 619, 739, 821, 859, 1001, 1039, 1181, 1481, 1519, 1781,
      2499, 3299},
     "the bounds of a first goal's moments on the period clock"},
    {"aiaudfoul.cpp", {10, 13, 14}, "crowd events"},
    {"aiaudgno.cpp", {65, 81, 193}, "the bounds of a shot's distance band"},
    {"aiaudhnd.cpp", {24, 25, 27}, "crowd events"},
    {"aiaudhnd.cpp", {12, 14, 49, 60, 81, 82, 187, 198, 201, 203, 205, 206, 207, 208, 211, 212, 213, 214},
     "the game events the handler table answers"},
    {"aiaudkick.cpp", {20}, "a delay in ticks"},
    {"aiaudposs.cpp", {461, 2640}, "a team id and a moment on the period clock"},
    {"aiaudrod.cpp", {11, 21, 22, 32, 64, 234, 461}, "team ids"},
    {"aiaudrod.cpp", {12, 13, 17, 18, 20, 21, 22}, "pop-up ids and season-history bits"},
    {"aiaudrod.cpp", {16}, "the first of two pop-up ids"},
    {"aiaudsave.cpp", {20, 21, 28, 29}, "crowd events"},
    {"aiaudsit.cpp", {2100}, "a moment on the period clock"},
    {"aiaudhnd.cpp", {39, 61}, "game events the handler table answers"},
    {"aiaudrod.cpp", {10, 14, 24}, "pop-up ids"},
    {"aiaudrod.cpp", {60}, "the flag the composed pieces are spoken with"},
    {"aiaudsave.cpp", {10}, "a performance value"},
    {"aiaudtkl.cpp", {2657, 2659}, "lines of an attacking move a won tackle cuts into (compared, not picked)"},
};

// Runs of phrases a rule steps through (base + k): the base as the code
// names it, the first k and how many.  A run of no length is held
// elsewhere: the team lines, one row of six a team, are the team speech
// table's, which the speech coverage test holds for the demo's teams.
struct RUN {
    const char *file;
    uint32_t base, from, count;
};
const RUN kRuns[] = {
    {"aiaudgoal.cpp", 325, 2, 7},   // a player's goals in the match, two to eight
    {"aiaudgoal.cpp", 2080, 2, 7},  // the same count's second part
    {"aiaudsave.cpp", 1240, 3, 3},  // the keeper's saves, three to five
    {"aiaudrod.cpp", 649, 0, 3},    // a stoppage fact about a player, one of three
    {"aiaudrod.cpp", 787, 0, 3},    // a formation with three at the back: three to five in midfield
    {"aiaudrod.cpp", 790, 0, 4},    // four at the back: two to five in midfield
    {"aiaudrod.cpp", 794, 0, 3},    // five at the back: two to four in midfield
    {"aiaudrod.cpp", 858, 0, 8},    // a side's form, two to nine
    {"aiaudrod.cpp", 853, 0, 4},    // ten to thirteen
    {"aiaudrod.cpp", 866, 0, 8},    // a side's record at this ground, zero to seven
    {"aiaudrod.cpp", 822, 0, 8},    // a side's run, two to nine
    {"aiaudposs.cpp", 3165, 0, 0},  // the team lines by score situation
    {"aiaudposs.cpp", 3185, 0, 0},
    {"aiaudposs.cpp", 3205, 0, 0},
    {"aiaudposs.cpp", 3225, 0, 0},
    {"aiaudposs.cpp", 3245, 0, 0},
    {"aiaudposs.cpp", 3265, 0, 0},
};

// Phrases a rule names that can never be picked as the rules stand, with
// why.
struct UNREACHABLE {
    uint32_t first, last;
    const char *why;
};
const UNREACHABLE kUnreachable[] = {
    {940, 941, "season-history marks whose bits no year end sets"},
    {943, 943, "a season-history mark whose bit no year end sets"},
    {950, 951, "season-history marks whose bits no year end sets"},
    {1207, 1207, "spoken only on event 95, which nothing in the game sends"},
    {2664, 2664, "spoken only on event 95, which nothing in the game sends"},
    {844, 844, "a side's record last season by a history bit no year end sets"},
    {849, 849, "a side's record last season by a history bit no year end sets"},
    {893, 893, "a team line of a team the demo database does not hold"},
    {897, 897, "a team line of a team the demo database does not hold"},
    {914, 914, "a team line of a team the demo database does not hold"},
    {918, 918, "a team line of a team the demo database does not hold"},
};

std::string readSource(const std::string &name) {
    std::ifstream in(std::string(QURO_SOURCE_DIR) + "/cmn/src/aiaud/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code without its comments, strings and characters (each string
// left as a 0, each comment as a space), lines kept where they were.
std::string codeOnly(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            for (size_t j = i; j < (end == std::string::npos ? s.size() : end); ++j)
                if (s[j] == '\n') out += '\n';
            out += ' ';
            i = end == std::string::npos ? s.size() : end + 2;
        } else if (s[i] == '"' || s[i] == '\'') {
            const char quote = s[i++];
            while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
            ++i;
            out += '0';
        } else {
            out += s[i++];
        }
    }
    return out;
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The function whose argument list holds position at, or "" when none
// does (a bracket or a brace comes first, or the parenthesis belongs to
// if, while, for, switch or return).  A cast looks through to its caller.
std::string enclosingCall(const std::string &src, size_t at) {
    int32_t depth = 0;
    for (size_t i = at; i-- > 0;) {
        const char c = src[i];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
        } else if (c == '(' || c == '[' || c == '{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c != '(') return "";
            size_t j = i;
            while (j > 0 && src[j - 1] == ' ') --j;
            if (j > 0 && src[j - 1] == '>') {
                const size_t open = src.rfind('<', j - 1);
                if (open == std::string::npos) return "";
                j = open;
            }
            size_t k = j;
            while (k > 0 && identChar(src[k - 1])) --k;
            const std::string name = src.substr(k, j - k);
            if (name == "static_cast") continue;
            if (name == "if" || name == "while" || name == "for" || name == "switch" || name == "return") return "";
            return name;
        } else if (c == ';' && depth == 0) {
            return "";
        }
    }
    return "";
}

struct NAMED {
    uint32_t id;
    int32_t line;
    bool runStart;   // followed by "+": the first of a run
    uint32_t steps;  // the argument of a call that speaks a run from it: its length, else 1
};

// The numbers of a rule source's code that stand where a value is handed
// on.
std::vector<NAMED> namedNumbersIn(const std::string &code) {
    const std::string src = codeOnly(code);
    const std::set<std::string> other(std::begin(kOtherCalls), std::end(kOtherCalls));
    std::vector<NAMED> out;
    for (size_t i = 0; i < src.size();) {
        if (!std::isdigit(static_cast<unsigned char>(src[i])) || (i > 0 && (identChar(src[i - 1]) || src[i - 1] == '.'))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < src.size() && (identChar(src[end]) || src[end] == '.')) ++end;
        const std::string digits = src.substr(i, end - i);
        const size_t start = i;
        i = end;
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;  // 0x10, 1u, 2.5
        const uint32_t value = static_cast<uint32_t>(std::stoul(digits));
        if (value < 10 || value >= AIAUDEVT_SPOKEN) continue;
        size_t a = end;
        while (a < src.size() && std::isspace(static_cast<unsigned char>(src[a]))) ++a;
        if (a >= src.size()) continue;
        const bool runStart = src[a] == '+';
        if (!runStart && !std::strchr(");,}:", src[a])) continue;
        size_t b = start;
        while (b > 0 && std::isspace(static_cast<unsigned char>(src[b - 1]))) --b;
        if (b == 0) continue;
        const char p = src[b - 1];
        const bool returned = b >= 6 && src.compare(b - 6, 6, "return") == 0 && (b == 6 || !identChar(src[b - 7]));
        const bool assigned = p == '=' && b >= 2 && !std::strchr("=<>!+-*/%&|^", src[b - 2]);
        const bool colon = p == ':' && !(b >= 2 && src[b - 2] == ':');
        const bool inCase = b >= 4 && src.compare(b - 4, 4, "case") == 0;
        if (inCase || !(returned || assigned || colon || std::strchr("(?,{", p))) continue;
        // A constant of an enumeration or of the module (NAME = value).
        if (assigned) {
            size_t n = b - 1;
            while (n > 0 && src[n - 1] == ' ') --n;
            size_t k = n;
            while (k > 0 && identChar(src[k - 1])) --k;
            const std::string name = src.substr(k, n - k);
            if (!name.empty() && std::isupper(static_cast<unsigned char>(name[0])) &&
                name.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
                continue;
        }
        const std::string call = enclosingCall(src, start);
        if (other.count(call)) continue;
        uint32_t steps = 1;
        for (const STEPPING &c : kSteppingCalls)
            if (call == c.call) steps = c.count;
        const int32_t line = 1 + static_cast<int32_t>(std::count(src.begin(), src.begin() + start, '\n'));
        out.push_back({value, line, runStart, steps});
    }
    return out;
}

std::vector<NAMED> namedNumbers(const std::string &file) {
    const std::string code = readSource(file);
    EXPECT_FALSE(code.empty()) << file << " could not be read";
    return namedNumbersIn(code);
}

std::map<uint32_t, size_t> demoBank() {
    std::map<uint32_t, size_t> bank;
    for (const DEMOSPEECHLINE &line : DEMOSPEECH_lines()) bank[line.id] = line.texts.size();
    return bank;
}

TEST(CommentaryRuleIds, EveryPhraseTheRuleCodeNamesHasADemoLine) {
    const std::map<uint32_t, size_t> bank = demoBank();
    std::set<uint32_t> unreachable;
    for (const UNREACHABLE &u : kUnreachable)
        for (uint32_t id = u.first; id <= u.last; ++id) unreachable.insert(id);
    std::set<uint32_t> named;
    for (const char *file : kRuleSources) {
        std::set<uint32_t> others;
        for (const OTHER &o : kOtherNumbers)
            if (std::strcmp(o.file, file) == 0) others.insert(o.values.begin(), o.values.end());
        for (const NAMED &n : namedNumbers(file)) {
            if (others.count(n.id)) continue;
            std::vector<uint32_t> ids;
            for (uint32_t k = 0; k < n.steps; ++k) ids.push_back(n.id + k);
            if (n.runStart) {
                const RUN *run = nullptr;
                for (const RUN &r : kRuns)
                    if (std::strcmp(r.file, file) == 0 && r.base == n.id) run = &r;
                if (!run) {
                    ADD_FAILURE() << file << ":" << n.line << ": " << n.id << " + ... starts a run not listed";
                    continue;
                }
                ids.clear();
                for (uint32_t k = 0; k < run->count; ++k) ids.push_back(run->base + run->from + k);
            }
            for (uint32_t id : ids) {
                named.insert(id);
                if (unreachable.count(id)) continue;
                const auto it = bank.find(id);
                if (it == bank.end() || it->second == 0)
                    ADD_FAILURE() << file << ":" << n.line << ": phrase " << id << " has no line in the demo's bank";
            }
        }
    }
    EXPECT_GT(named.size(), 500u) << "the rule sources were not read";
    for (const UNREACHABLE &u : kUnreachable)
        EXPECT_TRUE(named.count(u.first) || named.count(u.last)) << "phrase " << u.first << " is no longer named";
}

// What the reading takes from a line of code: the ids a phrase call, a
// choice, a table, an assignment or a return hands on, and not the numbers
// in comparisons, arithmetic, subscripts, case labels, comments, strings,
// constants or the arguments of calls that take no phrase.
TEST(CommentaryRuleIds, TheReadingTakesOnlyTheNumbersHandedOn) {
    const struct {
        const char *code;
        std::vector<uint32_t> ids;
    } cases[] = {
        {"if (x == 300) add(323, 2);", {323}},
        {"say(v.won ? 1731 : 1722);", {1731, 1722}},
        {"if (within(a.t[4], 360) && over >= 129) add(985, 2);", {985}},
        {"static const int32_t t[2] = {1774, 1770}; p = t[12];", {1774, 1770}},
        {"if (k.d2 < 401) return 267;  // not 268", {267}},
        {"case 205: phrase(2700); break;", {2700}},
        {"enum { STEP = 60 }; f(\"1207\"); AiAUDIOSFX_crowdEvent(20);", {}},
        {"return static_cast<uint32_t>(858 + f - 2);", {858}},
    };
    for (const auto &c : cases) {
        std::vector<uint32_t> got;
        for (const NAMED &n : namedNumbersIn(c.code)) got.push_back(n.id);
        EXPECT_EQ(got, c.ids) << c.code;
    }
    const std::vector<NAMED> run = namedNumbersIn("return static_cast<uint32_t>(858 + f - 2); legLine(2323);");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_TRUE(run[0].runStart);
    EXPECT_EQ(run[1].steps, 4u);
}

}  // namespace
