// Test support: commentary as data.  A small match fixture (the real match
// records, two sides of 11 placed on the pitch), a synthesised speech bank
// whose sample offsets map back to (phrase, variant), and a runner that
// plays a scenario text through the event manager and the director's
// per-tick update on the real speech player, giving rows:
//
//   <tick> speak <phrase> <variant> <mode>
//   <tick> name <player id> <clip> <mode>
//   <tick> crowd <event>
//   <tick> chant <request>
//   <tick> call <generator call as logged>
//
// Scenario rows, one a line ('#' starts a comment):
//   seed <n>                              the core generator's seed
//   at <tick> set <target> <value>        a match record field (see setField)
//   at <tick> event <id> [name=value ...] a match event with payload fields
//   at <tick> speech-done                 the queued speech finishes
//   at <tick> do <action>                 one of the caller's named actions
//   end <tick>                            the last tick run (default: the last row's)
// Values: integers, or pN for MEM_Players[N].
//
// Header only: it links the game's libraries.
#pragma once
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"
#include "core/random.h"
#include "tools/lib/speechwriter.h"

namespace cmt {

// ---- The match fixture ----

// Two sides of 11 on a regulation pitch: side 0 attacks +z (end 0), side 1
// attacks -z; slot 0 is each side's keeper on his goal line; nobody has the
// ball; play is on (state 9).
inline void setupMatch() {
    Game = GAME{};
    GameTime = GAMETIME{};
    Ball = BALL{};
    Ball.forecast.goalOffset = -1;
    Fault = FAULT{};
    ConMan = CONMAN{};
    AIstats = AISTATS{};
    Field = FIELD{};
    Field.length = 5280;
    Field.halfLength = 2640;
    Field.width = 3360;
    Field.halfWidth = 1680;
    Field.goalHeight = 128;
    Field.goalHalfWidth = 192;
    Field.goalAreaHalfWidth = 480;
    Field.boxHalfWidth = 1056;
    Field.boxLineZ = 2640 - 864;
    Field.sixYardLineZ = 2640 - 288;
    for (int32_t s = 0; s < 2; ++s) {
        TEAM &t = Team[s];
        t = TEAM{};
        t.index = s;
        t.end = s;
        t.opponent = &Team[1 - s];
        t.playerCount = TEAM_PLAYERS;
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            PLAYER &p = MEM_Players[s * TEAM_PLAYERS + i];
            p = PLAYER{};
            p.slot = i;
            p.team = s;
            p.side = &t;
            p.role = i == 0 ? 0 : 1;
            p.dbId = static_cast<uint16_t>(100 * s + i + 1);
            const int32_t dir = s == 0 ? 1 : -1;
            p.pos[0] = i == 0 ? 0 : -1200 + 240 * i;
            p.pos[2] = i == 0 ? -dir * 2640 : -dir * (2000 - 180 * i);
            t.roster[i] = &p;
        }
        t.goalie = t.roster[0];
    }
    Game.state = 9;
    FEteaminfo[0] = FETEAMINFO{};
    FEteaminfo[1] = FETEAMINFO{};
}

inline PLAYER *player(int32_t i) { return i >= 0 && i < MEM_PLAYERCOUNT ? &MEM_Players[i] : nullptr; }

// ---- The speech bank ----

struct BANKPHRASE {
    uint32_t id;
    int32_t variants;
};

// Maps speech.str offsets back to (phrase, variant).
struct BANK {
    SPEECHFILES files;
    std::map<uint32_t, std::pair<uint32_t, int32_t>> byOffset;
    // players.str offsets back to (player id, clip).
    std::map<uint32_t, std::pair<uint32_t, int32_t>> nameByOffset;
};

// A writer for buildBank that puts each file under root, making its folders.
inline auto writeUnder(const std::string &root) {
    return [root](const std::string &name, const std::vector<uint8_t> &bytes) {
        const std::string path = root + "/" + name;
        for (size_t i = root.size() + 1; i < path.size(); ++i)
            if (path[i] == '/') mkdir(path.substr(0, i).c_str(), 0777);
        if (FILE *f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    };
}

// Writes a bank of the phrases (each variant a clip of its own length)
// through write(name, bytes) and indexes its offsets.
template <typename WRITE>
inline bool buildBank(const std::vector<BANKPHRASE> &phrases, BANK &bank, WRITE write,
                      const std::vector<uint32_t> &players = {}) {
    SPEECHBANK b;
    b.language = 1;
    int32_t len = 1;
    // The bank's samples run in phrase id order.
    std::vector<BANKPHRASE> sorted = phrases;
    std::sort(sorted.begin(), sorted.end(), [](const BANKPHRASE &x, const BANKPHRASE &y) { return x.id < y.id; });
    for (const BANKPHRASE &p : sorted) {
        SPEECHPHRASE sp{p.id, 0, {}};
        for (int32_t v = 0; v < p.variants; ++v) sp.variants.push_back(SPEECHCLIP(static_cast<size_t>(len++), 100));
        b.phrases.push_back(sp);
    }
    // Each player's plain and excited name clip; players.str holds them in
    // this order.
    uint32_t nameOffset = 0;
    for (uint32_t id : players) {
        SPEECHNAME n{id, {}};
        for (int32_t clip = 0; clip < SPEECHWRITER_PLAYERCLIPS; ++clip) {
            n.clips.push_back(SPEECHCLIP(static_cast<size_t>(len++), 100));
            bank.nameByOffset[nameOffset] = {id, clip};
            nameOffset += static_cast<uint32_t>(SPEECHWRITER_clip(n.clips.back()).size());
        }
        b.players.push_back(n);
    }
    if (!SPEECHWRITER_build(b, bank.files)) return false;
    size_t sample = 0;
    for (const SPEECHPHRASE &p : b.phrases)
        for (int32_t v = 0; v < static_cast<int32_t>(p.variants.size()); ++v)
            bank.byOffset[bank.files.sampleOffsets[sample++]] = {p.id, v};
    write("data/audio/SPC/eng/speech.inf", bank.files.inf);
    write("data/audio/SPC/eng/audspc.big", bank.files.big);
    return true;
}

// Empties the speech stream, as if everything queued had been spoken.
inline void speechDone() {
    AUDSTRMREC *s = AUDSPC_getStreamHandle();
    if (!s) return;
    AUDSTRM_clearPending(s);
    for (int32_t i = 0; i < AUDSTRM_QUEUE && s->count > 0; ++i) AUDSTRM_stop(s);
}

// ---- Scenario rows ----

struct QUEUED {
    int32_t offset, mode;
    bool operator==(const QUEUED &) const = default;
};

inline std::vector<QUEUED> speechQueue() {
    std::vector<QUEUED> out;
    const AUDSTRMREC *s = AUDSPC_getStreamHandle();
    if (!s) return out;
    for (int32_t i = 0; i < s->count; ++i)
        if (std::strstr(s->queue[i].name, "speech.str")) out.push_back({s->queue[i].offset, s->queue[i].mode});
        else if (std::strstr(s->queue[i].name, "players.str")) out.push_back({-1 - s->queue[i].offset, s->queue[i].mode});
    return out;
}

// The value of a token: pN a player's address as a payload word, else an integer.
inline uint32_t value(const std::string &v) {
    if (!v.empty() && v[0] == 'p')
        return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(player(std::stoi(v.substr(1)))));
    return static_cast<uint32_t>(std::stol(v, nullptr, 0));
}

// Sets one match record field by name; false for a name it does not know.
inline bool setField(const std::string &target, const std::string &v) {
    const uint32_t x = value(v);
    const int32_t i = static_cast<int32_t>(x);
    PLAYER *pl = reinterpret_cast<PLAYER *>(static_cast<uintptr_t>(x));
    static const std::map<std::string, int32_t *> ints = {
        {"Game.state", &Game.state},
        {"Game.restartState", &Game.restartState},
        {"Game.endingState", &Game.endingState},
        {"GameTime.periodIndex", &GameTime.periodIndex},
        {"GameTime.periodType", &GameTime.periodType},
        {"Ball.x", &Ball.pos[0]},
        {"Ball.y", &Ball.pos[1]},
        {"Ball.z", &Ball.pos[2]},
        {"Ball.outX", &Ball.outPos[0]},
        {"Ball.outY", &Ball.outPos[1]},
        {"ConMan.ballAction", &ConMan.ballAction},
        {"ConMan.prevBallAction", &ConMan.prevBallAction},
        {"ConMan.contactKind", &ConMan.contactKind},
        {"ConMan.wallActive", &ConMan.wallActive},
        {"ConMan.wallCount", &ConMan.wallCount},
        {"ConMan.shot", &ConMan.shot},
        {"Fault.card", &Fault.card},
    };
    if (auto it = ints.find(target); it != ints.end()) {
        *it->second = i;
        return true;
    }
    static const std::map<std::string, int8_t GAMEOPTIONS::*> options = {
        {"DerivedPlayMode", &GAMEOPTIONS::DerivedPlayMode},
        {"DerivedSeasonMode", &GAMEOPTIONS::DerivedSeasonMode},
        {"DerivedPlayerSubsAllowed", &GAMEOPTIONS::DerivedPlayerSubsAllowed},
        {"InternalPreFabCup", &GAMEOPTIONS::InternalPreFabCup},
        {"InternalPreFabLeague", &GAMEOPTIONS::InternalPreFabLeague},
        {"InternalRoundType", &GAMEOPTIONS::InternalRoundType},
        {"InternalLeg", &GAMEOPTIONS::InternalLeg},
        {"InternalSpeechLanguage", &GAMEOPTIONS::InternalSpeechLanguage},
        {"InternalGameMode", &GAMEOPTIONS::InternalGameMode},
        {"InternalTieMode", &GAMEOPTIONS::InternalTieMode},
        {"InternalTeamsToGoThrough", &GAMEOPTIONS::InternalTeamsToGoThrough},
        {"InternalNumRelegated", &GAMEOPTIONS::InternalNumRelegated},
    };
    if (target.rfind("Options.", 0) == 0) {
        auto it = options.find(target.substr(8));
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        if (it == options.end() || !o) return false;
        o->*it->second = static_cast<int8_t>(i);
        return true;
    }
    if (target.rfind("FEteaminfo", 0) == 0 && target.size() > 12 && target[11] == '.') {
        FETEAMINFO &t = FEteaminfo[target[10] == '1' ? 1 : 0];
        const std::string f = target.substr(12);
        static const std::map<std::string, int32_t FETEAMINFO::*> fields = {
            {"tablePosition", &FETEAMINFO::tablePosition},   {"gamesPlayed", &FETEAMINFO::gamesPlayed},
            {"totalGames", &FETEAMINFO::totalGames},         {"pointsLastFive", &FETEAMINFO::pointsLastFive},
            {"groupTeamCount", &FETEAMINFO::groupTeamCount}, {"statusFlags", &FETEAMINFO::statusFlags},
            {"firstLegGoals", &FETEAMINFO::firstLegGoals},   {"aggregateGoals", &FETEAMINFO::aggregateGoals},
        };
        if (auto it = fields.find(f); it != fields.end()) {
            t.*it->second = i;
            return true;
        }
        if (f.rfind("position", 0) == 0 && f.size() == 9 && f[8] >= '0' && f[8] < '6') {
            t.possiblePosition[f[8] - '0'] = i;
            return true;
        }
        if (f.rfind("champion", 0) == 0 && f.size() == 9 && f[8] >= '0' && f[8] < '6') {
            t.championStatus[f[8] - '0'] = i;
            return true;
        }
        return false;
    }
    if (target == "Ball.possessor") Ball.possessor = pl;
    else if (target == "Ball.flags") Ball.flags = x;
    else if (target == "Game.subPlayer") Game.subPlayer = pl;
    else if (target == "AiAudio.sfxMix") AiAudio.sfxMix = x;
    else if (target == "AiAudio.resultCalled") AiAudio.resultCalled = x;
    else if (target == "AiAudio.bookingPending") AiAudio.bookingPending = x;
    else if (target == "AiAudio.foulSanction") AiAudio.foulSanction = static_cast<uint16_t>(x);
    else if (target == "AiAudio.injuryTimeCalled") AiAudio.injuryTimeCalled = x;
    else if (target == "AiAudio.goalCallFlag") AiAudio.goalCallFlag = x;
    else if (target == "AiAudio.lastScoringSide") AiAudio.lastScoringSide = static_cast<uint16_t>(x);
    else if (target == "AiAudio.goalClockSeconds") AiAudio.goalClockSeconds = x;
    else if (target == "AiAudio.goalPhraseA") AiAudio.goalPhraseA = static_cast<uint16_t>(x);
    else if (target == "AiAudio.goalPhraseB") AiAudio.goalPhraseB = static_cast<uint16_t>(x);
    else if (target == "AiAudio.replayPhrase") AiAudio.replayPhrase = static_cast<uint16_t>(x);
    else if (target == "AiAudio.substituteType") AiAudio.substituteType = x;
    else if (target == "AiAudio.tackleTime") AiAudio.tackleTime = x;
    else if (target == "AiAudio.kicker") AiAudio.kicker = pl;
    else if (target == "GameTime.periodSecs") GameTime.periodSecs = x;
    else if (target == "GameTime.clockSecs") GameTime.clockSecs = x;
    else if (target == "GameTime.matchSecs") GameTime.matchSecs = x;
    else if (target == "GameTime.addedSecs") GameTime.addedSecs = x;
    else if (target == "AIstats.goals0") AIstats.goals[0] = i;
    else if (target == "AIstats.goals1") AIstats.goals[1] = i;
    else if (target == "AIstats.shootOut.goals0") AIstats.shootOut.goals[0] = x;
    else if (target == "AIstats.shootOut.goals1") AIstats.shootOut.goals[1] = x;
    else if (target == "AIstats.shootOut.kickNumber") AIstats.shootOut.kickNumber = x;
    else if (target == "AIstats.shootOut.flags") AIstats.shootOut.flags = x;
    else if (target == "Game.scorer") Game.scorer = pl;
    else if (target.size() > 3 && target[0] == 'p' && target.find('.') != std::string::npos) {
        PLAYER *p = player(std::stoi(target.substr(1, target.find('.') - 1)));
        const std::string f = target.substr(target.find('.') + 1);
        if (!p) return false;
        if (f == "x") p->pos[0] = i;
        else if (f == "z") p->pos[2] = i;
        else if (f == "role") p->role = i;
        else if (f == "flags") p->flags = x;
        else if (f == "y") p->pos[1] = i;
        else return false;
    } else {
        return false;
    }
    return true;
}

// Payload word of a field name for an event id (the layouts of the events).
inline int32_t fieldWord(int32_t id, const std::string &name) {
    if (name.size() > 1 && name[0] == 'w' && std::isdigit(static_cast<unsigned char>(name[1])))
        return std::stoi(name.substr(1));
    if (id == EVENTMGR_AUDIOEVENT) {
        if (name == "kind") return 0;
        if (name == "arg1") return 1;
        if (name == "arg2") return 2;
        return -1;
    }
    static const std::map<std::string, int32_t> tackle = {
        {"tackler", 0}, {"tackled", 1}, {"receiver", 2}, {"victim", 7},
        {"kind", 8},    {"severity", 9}, {"outcome", 13}, {"sanction", 14},
    };
    if ((id >= 130 && id <= 145) || id == 180 || id == 198) {
        auto it = tackle.find(name);
        return it == tackle.end() ? -1 : it->second;
    }
    if (name == "player" || name == "keeper") return 0;
    if (name == "scorer") return 1;
    return -1;
}

struct RESULT {
    std::vector<std::string> rows;
    std::string error;  // empty when the scenario ran
};

// Plays the scenario from a fresh director state and an empty speech stream
// on the current bank and match records (the call log must have room for
// its calls).
typedef std::map<std::string, std::function<void()>> ACTIONS;

inline RESULT run(const std::string &text, const BANK &bank, const ACTIONS &actions = {}) {
    RESULT out;
    struct ROW {
        int32_t tick;
        std::string kind;
        std::vector<std::string> args;
    };
    std::vector<ROW> rows;
    int32_t end = 0;
    uint32_t seed = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::vector<std::string> tok;
        for (std::string t; ls >> t;) tok.push_back(t);
        if (tok.empty()) continue;
        if (tok[0] == "seed" && tok.size() == 2) {
            seed = static_cast<uint32_t>(std::stoul(tok[1]));
        } else if (tok[0] == "end" && tok.size() == 2) {
            end = std::stoi(tok[1]);
        } else if (tok[0] == "at" && tok.size() >= 3) {
            ROW r{std::stoi(tok[1]), tok[2], {tok.begin() + 3, tok.end()}};
            if (r.tick > end) end = r.tick;
            rows.push_back(r);
        } else {
            out.error = "bad row: " + line;
            return out;
        }
    }
    seedrandom(seed);
    speechDone();
    AiAUDIO_init();
    // The log is read on from here, not cleared: the results a test
    // scripted stay set.
    int32_t seen = CALLLOG_count();
    std::vector<QUEUED> before = speechQueue();
    auto harvest = [&](int32_t tick) {
        const std::vector<QUEUED> now = speechQueue();
        size_t common = 0;
        if (now.size() >= before.size() && std::equal(before.begin(), before.end(), now.begin())) common = before.size();
        for (size_t i = common; i < now.size(); ++i) {
            // Name clips are kept as -1 - offset, phrases as the offset.
            const bool name = now[i].offset < 0;
            const uint32_t offset = static_cast<uint32_t>(name ? -1 - now[i].offset : now[i].offset);
            const auto &index = name ? bank.nameByOffset : bank.byOffset;
            auto it = index.find(offset);
            const std::string what = it == index.end()
                                         ? "? " + std::to_string(offset)
                                         : std::to_string(it->second.first) + " " + std::to_string(it->second.second);
            out.rows.push_back(std::to_string(tick) + (name ? " name " : " speak ") + what + " " +
                               std::to_string(now[i].mode));
        }
        before = now;
        for (; seen < CALLLOG_count(); ++seen) {
            const std::string e = CALLLOG_entry(seen);
            const std::string t = std::to_string(tick) + " ";
            if (e.rfind("AiAUDIOSFX_crowdEvent(", 0) == 0 || e.rfind("AiAUDIOSFX_playCrowdEvent(", 0) == 0) {
                const size_t open = e.find('('), stop = e.find_first_of(",)", open);
                out.rows.push_back(t + "crowd " + e.substr(open + 1, stop - open - 1));
            } else if (e.rfind("AiAUDIOSFX_fadeOutChant", 0) == 0) {
                out.rows.push_back(t + "chant " + e.substr(std::strlen("AiAUDIOSFX_")));
            } else if (e.rfind("AiAUDIOGEN_", 0) == 0 || e.rfind("RODERA_", 0) == 0 ||
                       e.rfind("AIAUDIO_CallPlayerName", 0) == 0 || e == "AiAUDIO_goalkickCalled" ||
                       e == "AiAUDIO_throwinCalled" || e == "AiAUDIO_cornerCalled" ||
                       e == "AiAUDIO_introCommentary" || e.rfind("AiAUDIO_scriptTrigger", 0) == 0) {
                out.rows.push_back(t + "call " + e);
            }
        }
    };
    size_t next = 0;
    for (int32_t tick = 0; tick <= end; ++tick) {
        GameTime.ticks = tick;
        GameTime.frameTicks = 1;
        for (; next < rows.size() && rows[next].tick == tick; ++next) {
            const ROW &r = rows[next];
            if (r.kind == "set" && r.args.size() == 2) {
                if (!setField(r.args[0], r.args[1])) {
                    out.error = "unknown field " + r.args[0];
                    return out;
                }
            } else if (r.kind == "do" && r.args.size() == 1) {
                auto it = actions.find(r.args[0]);
                if (it == actions.end()) {
                    out.error = "unknown action " + r.args[0];
                    return out;
                }
                it->second();
            } else if (r.kind == "speech-done") {
                speechDone();
                before = speechQueue();
            } else if (r.kind == "event" && !r.args.empty()) {
                const int32_t id = std::stoi(r.args[0]);
                uint32_t words[EVENTMGR_MAXPAYLOAD / 4] = {};
                for (size_t a = 1; a < r.args.size(); ++a) {
                    const size_t eq = r.args[a].find('=');
                    const int32_t w = eq == std::string::npos ? -1 : fieldWord(id, r.args[a].substr(0, eq));
                    if (w < 0 || w >= EVENTMGR_MAXPAYLOAD / 4) {
                        out.error = "unknown payload field " + r.args[a];
                        return out;
                    }
                    words[w] = value(r.args[a].substr(eq + 1));
                }
                EVENTMGR_sendEvent(id, words);
            } else {
                out.error = "bad row at tick " + std::to_string(tick);
                return out;
            }
        }
        if (next < rows.size() && rows[next].tick < tick) {
            out.error = "rows out of tick order";
            return out;
        }
        AiAUDIO_updateMatch();
        harvest(tick);
    }
    return out;
}

// The two row lists side by side where they differ, for a failure message.
inline std::string difference(const std::vector<std::string> &got, const std::vector<std::string> &want) {
    std::string d;
    const size_t n = got.size() > want.size() ? got.size() : want.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string g = i < got.size() ? got[i] : "-", w = i < want.size() ? want[i] : "-";
        d += (g == w ? "   " : " ! ") + g + std::string(g.size() < 40 ? 40 - g.size() : 1, ' ') + w + "\n";
    }
    return d;
}

}  // namespace cmt
