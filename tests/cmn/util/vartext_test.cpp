/*
 * Feeds single INI lines through the variable store and checks what VARTEXT_get yields for KEY
 * under each form, and whether an alert naming the key is printed. Every row starts from a purged
 * store, so no value carries over from the row before.
 */
#include "cmn/src/util/vartext.h"

#include <gtest/gtest.h>

#include <string>

#include "core/print.h"
#include "tests/cmn/varsource.h"

namespace {

std::string printed;
void capture(int32_t channel, const char *text) {
    if (channel == PRINT_ALERT) printed += text;
}

struct Row {
    const char *line;  // a line of an INI file
    int32_t form;
    const char *text;  // null: no text
    bool message;
};

TEST(VarText, TheTypeDecidesWhatATextKeyYields) {
    const Row rows[] = {
        {"KEY=5, 7", VARTEXT_LIST, "5, 7", false},
        {"KEY=12", VARTEXT_LIST, "12", false},
        {"KEY=-3", VARTEXT_LIST, "-3", false},
        {"KEY=0x10", VARTEXT_LIST, "16", false},
        {"KEY=1.5", VARTEXT_LIST, nullptr, true},  // not a team id
        {"KEY=menu", VARTEXT_TEXT, "menu", false},
        {"KEY=12", VARTEXT_TEXT, nullptr, true},
        {"OTHER=1", VARTEXT_TEXT, nullptr, false},  // KEY missing: no message
    };
    alignas(4) static uint8_t mem[4096];
    PRINT_setdevicename(5, "test", capture);
    PRINT_setdevicestate(5, 1);
    for (const Row &r : rows) {
        VAR_purge();
        ASSERT_NE(VAR_initAt(50, mem, sizeof mem), nullptr);
        VARSOURCE_apply(VARSOURCE_INI, r.line);
        // Emptied after the line is applied, so only alerts raised by the lookup itself count.
        printed.clear();
        // Integers come back as decimal text, 0x10 as "16", so the caller lends the space for the
        // digits.
        char number[VARTEXT_NUMBERBYTES];
        const char *text = VARTEXT_get("KEY", r.form, number);
        if (r.text)
            EXPECT_STREQ(text, r.text) << r.line;
        else
            EXPECT_EQ(text, nullptr) << r.line;
        EXPECT_EQ(printed.find("KEY") != std::string::npos, r.message) << r.line << ": " << printed;
    }
    PRINT_setdevicestate(5, 0);
    VAR_purge();
}

}  // namespace
