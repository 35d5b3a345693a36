// Shared set-up of the fuzz targets: the kernel stand-in and memory class 0,
// inputs split into parts, and a private host folder for file images.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzBytes = std::vector<uint8_t>;

// Once per process: the caller becomes the kernel's main thread with the
// timer running at 100 Hz, and memory class 0 covers the console's main
// memory.
void FUZZENV_start();

// The number of blocks allocated in memory class 0: equal before and after
// a reader's work when it gives back everything it took.  (Free bytes are no
// measure: a freed block's alignment slack may stay with its neighbour.)
int32_t FUZZ_allocatedblocks();

// The separator between the parts of a multi-part input; the corpus maker
// joins parts with it.
inline constexpr char FUZZ_SEPARATOR[] = "\n--8<--\n";
// The input cut at each separator (an input without one is one part).
std::vector<FuzzBytes> FUZZ_split(const uint8_t *data, size_t size);
FuzzBytes FUZZ_join(const std::vector<FuzzBytes> &parts);

// A folder of this process's own below the temporary folder, removed at exit.
const std::string &FUZZ_folder();
// Writes bytes to a host file (made or replaced); false when it cannot.
bool FUZZ_writefile(const std::string &path, const FuzzBytes &bytes);
// Removes everything inside a folder (the folder stays).
void FUZZ_clearfolder(const std::string &path);

// Ends the process at once with a message and status 1 when a target's
// set-up failed (what names it), so that a target that could no longer
// reach its reader never passes; ok otherwise.
bool FUZZ_setup(bool ok, const char *what);

// Ends the process with a message when a property of the reader does not
// hold, so that libFuzzer records the input.
[[noreturn]] void FUZZ_fail(const char *what);
inline void FUZZ_check(bool ok, const char *what) {
    if (!ok) FUZZ_fail(what);
}
