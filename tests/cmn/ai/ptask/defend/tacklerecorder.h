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
