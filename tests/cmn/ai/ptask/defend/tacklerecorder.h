// Test support: records the tackle events a test subscribes to, each with
// the bytes of its payload the event catalogue declares.
#pragma once
#include <cstring>
#include <vector>

#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/be/beevents.h"

struct TACKLESENT {
    int32_t id;
    TACKLEEVENT record;
};

inline std::vector<TACKLESENT> &TACKLERECORDER_sent() {
    static std::vector<TACKLESENT> sent;
    return sent;
}

inline int32_t TACKLERECORDER_keep(int32_t id, void *payload) {
    TACKLESENT s{id, {}};
    const size_t bytes = static_cast<size_t>(BEEVENTS_payloadBytes[id]);
    std::memcpy(&s.record, payload, bytes < sizeof s.record ? bytes : sizeof s.record);
    TACKLERECORDER_sent().push_back(s);
    return 0;
}

// The ids recorded so far, in order.
inline std::vector<int32_t> TACKLERECORDER_ids() {
    std::vector<int32_t> v;
    for (const TACKLESENT &s : TACKLERECORDER_sent()) v.push_back(s.id);
    return v;
}

// The last record of an id, null when none.
inline const TACKLESENT *TACKLERECORDER_last(int32_t id) {
    const std::vector<TACKLESENT> &sent = TACKLERECORDER_sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}
