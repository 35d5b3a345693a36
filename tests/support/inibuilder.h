// Test support: builds the text of a configuration (INI) file key by key,
// in order, with sections where asked.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class INIBUILDER {
public:
    INIBUILDER &section(const std::string &name) {
        text_ += "[" + name + "]\n";
        return *this;
    }
    INIBUILDER &key(const std::string &name, const std::string &value) {
        text_ += name + "=" + value + "\n";
        return *this;
    }
    INIBUILDER &key(const std::string &name, int32_t value) { return key(name, std::to_string(value)); }
    INIBUILDER &key(const std::string &name, double value) {
        // Plain digits with a point: the configuration parser reads no
        // exponent form.
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", value);
        return key(name, text);
    }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};
