#include "tools/lib/clipcache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string readAll(const std::string &path, bool &ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return ok ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

// Writes through a temporary name and renames, so that two makers running at
// once never see half a file.
bool writeAtomically(const std::string &path, const std::string &bytes) {
    const std::string tmp = path + ".tmp" + std::to_string(getpid()) + "-" +
                            std::to_string(reinterpret_cast<uintptr_t>(&bytes));
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

uint64_t fnv1a(const std::string &s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

std::string CLIPCACHE_folder() {
    const char *env = std::getenv("QURO_CLIP_CACHE");
    return env ? std::string(env) : std::string();
}

bool CLIPCACHE_make(const std::string &cache, const std::string &work, const std::string &text,
                    const std::string &commands, const std::string &raw) {
    if (cache.empty()) return std::system(commands.c_str()) == 0;
    std::string recipe = commands;
    for (size_t at = 0; !work.empty() && (at = recipe.find(work, at)) != std::string::npos;)
        recipe.replace(at, work.size(), "@"), at += 1;
    recipe = text + '\0' + recipe;
    char name[24];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(fnv1a(recipe)));
    const std::string base = cache + "/" + name;
    // A hit needs the same recipe, kept beside the clip: a hash collision is a miss.
    bool haveKey = false, haveClip = false;
    const std::string key = readAll(base + ".key", haveKey);
    if (haveKey && key == recipe) {
        const std::string clip = readAll(base + ".raw", haveClip);
        if (haveClip) {
            std::ofstream out(raw, std::ios::binary);
            if (out.write(clip.data(), static_cast<std::streamsize>(clip.size()))) return true;
        }
    }
    if (std::system(commands.c_str()) != 0) return false;
    bool made = false;
    const std::string clip = readAll(raw, made);
    if (!made) return true;  // the caller finds no clip and says so
    std::error_code ec;
    std::filesystem::create_directories(cache, ec);
    // The clip first, then its key: a key on disc always has its clip.
    if (!ec && writeAtomically(base + ".raw", clip)) writeAtomically(base + ".key", recipe);
    return true;
}
