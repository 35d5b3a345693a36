// Test support for the ball carrier's tasks: players addressed by side and
// slot and put where a test wants them.
#pragma once
#include <cstring>
#include <string>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/anim/animseq.h"
#include "tools/lib/demoanimlist.h"

inline PLAYER *ATTACKENV_player(int32_t side, int32_t slot) { return &MEM_Players[side * TEAM_PLAYERS + slot]; }

// At (x, z) facing `facing`, at rest.
inline void ATTACKENV_put(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) {
    const int32_t at[3] = {x, 0, z};
    _ACTOR_hardBlip__X(p->actor, at);
    _ACTOR_blipFaceAngle__X(p->actor, facing);
    std::memcpy(p->pos, at, sizeof p->pos);
}

// The id of a demo sequence by its name, also for the names the program
// cannot look up (those outside the reference names); -1 when absent.
inline int32_t ATTACKENV_demoId(const char *name) {
    static const ANIMLIST list = DEMOANIMLIST_list();
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == name) return static_cast<int32_t>(i);
    return -1;
}
inline std::string ATTACKENV_demoName(const ANIMSEQUENCE *seq) {
    static const ANIMLIST list = DEMOANIMLIST_list();
    return seq && seq->id < list.seqs.size() ? list.seqs[seq->id].name : std::string();
}
// The name of the demo sequence the player's actor plays ("" for none).
inline std::string ATTACKENV_playing(const PLAYER *p) {
    return p->actor ? ATTACKENV_demoName(p->actor->sequence) : std::string();
}
