// Test support: builds the text of a configuration (INI) file key by key,
// in order, with sections where asked.
#pragma once
#include <cstdint>
#include <sstream>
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
        std::ostringstream s;
        s << value;
        return key(name, s.str());
    }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};
