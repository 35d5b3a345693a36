// Shared set-up of the loop tests: a small configuration table, the options
// and a cleared call log.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

class LoopTest : public ::testing::Test {
protected:
    alignas(4) uint8_t varMem[16384];

    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        CALLLOG_clear();
    }
    void TearDown() override { VAR_purge(); }

    static std::vector<std::string> log() { return CALLLOGVIEW_topLevel(); }
    // Entries of the log that begin with prefix.
    static std::vector<std::string> calls(const char *prefix) { return CALLLOGVIEW_calls(prefix); }
};
