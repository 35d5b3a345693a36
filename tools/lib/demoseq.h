// Building blocks of the demo's sequence sets: an animation part, a
// sequence, the tags most sets use, and a sequence's id by name.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/animlistwriter.h"

inline ANIMLISTANIM DEMOSEQ_anim(const char *name, int16_t last, int16_t offset = 0, int16_t blend = 0,
                                 uint32_t flags = 0) {
    ANIMLISTANIM a;
    a.name = name;
    a.last = last;
    a.offset = offset;
    a.blend = blend;
    a.flags = flags;
    return a;
}

inline ANIMLISTSEQ DEMOSEQ_seq(std::string name, uint16_t type, uint32_t flags, std::vector<ANIMLISTANIM> anims,
                               uint16_t next, std::vector<ANIMLISTTAG> tags = {}) {
    ANIMLISTSEQ s;
    s.name = std::move(name);
    s.type = type;
    s.flags = flags;
    s.anims = std::move(anims);
    s.tags = std::move(tags);
    s.next = next;
    return s;
}

// A tag that only marks its tick.
inline ANIMLISTTAG DEMOSEQ_marker(const char *name, int16_t tick) { return {name, 0, tick, {}, {}}; }

// A tag placing the ball at tick ("TOUCH", "CONTACT", "BALLPOS"): angle,
// distance and height from the sequence's origin (its start facing along +z).
inline ANIMLISTTAG DEMOSEQ_ball(const char *name, int16_t tick, int32_t angle, uint32_t distance,
                                uint32_t height = 0) {
    return {name, 2, tick, {static_cast<uint32_t>(angle), distance, height}, {}};
}
inline ANIMLISTTAG DEMOSEQ_touch(int16_t tick, int32_t angle, uint32_t distance, uint32_t height = 0) {
    return DEMOSEQ_ball("TOUCH", tick, angle, distance, height);
}

// A partner link ("PLAYERINFO"): the partner stands distance away at angle
// from this player's facing and faces facing from it; next is the following
// sequence of the chain (0xFFFF none).
inline ANIMLISTTAG DEMOSEQ_partner(uint32_t distance, int32_t angle, int32_t facing, uint32_t next) {
    return {"PLAYERINFO", 11, 0, {distance, static_cast<uint32_t>(angle), static_cast<uint32_t>(facing), next}, {}};
}

// The id of the named sequence; 0xFFFF when the list has none of that name.
inline uint16_t DEMOSEQ_find(const ANIMLIST &list, const char *name) {
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == name) return static_cast<uint16_t>(i);
    return 0xFFFF;
}
