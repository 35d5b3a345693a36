#include "tools/lib/scenewriter.h"

namespace {
const std::string &orNone(const std::string &s) {
    static const std::string none = "0";
    return s.empty() ? none : s;
}
}  // namespace

std::string SCENEWRITER_scene(const std::vector<SCENESLOT> &slots, const std::vector<std::string> &binds) {
    std::string out = "# match scene: slots in drawing order\n";
    for (const SCENESLOT &s : slots) {
        out += "slot " + orNone(s.init) + " " + orNone(s.render) + " " + orNone(s.purge);
        if (!s.enable.empty()) out += " " + s.enable;
        out += "\n";
    }
    for (const std::string &b : binds) out += "bind " + b + "\n";
    return out;
}

std::string SCENEWRITER_directory(const std::vector<VFSENTRY> &files, const std::vector<std::string> &loadSteps) {
    std::string out = "# match file directory\n";
    for (const VFSENTRY &f : files) out += "file " + f.name + " " + f.path + "\n";
    for (const std::string &s : loadSteps) out += "load " + s + "\n";
    return out;
}
