// Disc image writer: runs xorriso's mkisofs emulation on an argument vector.
#include "tools/lib/isoimage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

extern char **environ;

namespace {

// A path that cannot be taken for an option.
std::string operand(const char *path) {
    std::string p(path);
    // A folder named "-disc" becomes "./-disc", which names the same place.
    if (!p.empty() && p[0] == '-') p = "./" + p;
    return p;
}

}  // namespace

// Starts xorriso directly, with no shell between, so spaces and quotes in the paths need no
// escaping, and waits for it to end.
int32_t ISOIMAGE_make(const char *folder, const char *image) {
    if (!folder || !image || !*folder || !*image) return 0;
    std::string in = operand(folder);
    std::string out = operand(image);
    const char *argv[] = {"xorriso", "-as", "mkisofs", "-quiet", "-iso-level", "2", "-o", out.c_str(), in.c_str(), nullptr};

    // xorriso's messages are kept aside and shown only when it fails.
    FILE *messages = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Without a temporary file the child inherits this process's stderr, so its messages appear at
    // once.
    if (messages) posix_spawn_file_actions_adddup2(&actions, fileno(messages), STDERR_FILENO);
    pid_t pid;
    // The error number is the return value, not errno; pid holds a child only when it is 0, so the
    // wait below depends on err.
    int err = posix_spawnp(&pid, "xorriso", &actions, nullptr, const_cast<char *const *>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (err == 0) {
        while (waitpid(pid, &status, 0) < 0) {
            // A signal can interrupt the wait while the child still runs, so EINTR waits again;
            // another error sets a status that does not count as a normal exit.
            if (errno != EINTR) {
                status = -1;
                break;
            }
        }
    }
    bool ok = err == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        if (err != 0) {
            std::fprintf(stderr, "ISOIMAGE_make: cannot start xorriso\n");
        } else {
            std::fprintf(stderr, "ISOIMAGE_make: xorriso failed making %s\n", image);
            if (messages) {
                // The child wrote through a duplicate of this descriptor, which shares its file
                // position, so reading must go back to the start.
                std::rewind(messages);
                char line[512];
                while (std::fgets(line, sizeof line, messages)) std::fputs(line, stderr);
            }
        }
    }
    if (messages) std::fclose(messages);
    return ok ? 1 : 0;
}
