#include "platform/gs/display/framefiles.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/kernel.h"

namespace {

// The queue evens out a run of dear pictures: the game thread waits for
// room only when the workers fall behind for longer.
constexpr size_t WORKERS = 3, QUEUED = 8;

// A picture's file bytes, made once by whichever worker comes first.
struct Encoded {
    std::shared_ptr<const GSHELD> picture;
    std::once_flag once;
    std::vector<uint8_t> png;
    const char *why = nullptr;  // null once made
    bool made = false;
};

struct Job {
    std::string path;
    std::shared_ptr<Encoded> file;
    uint64_t order;  // the files' order of writing
};

struct Files {
    std::mutex lock;
    std::condition_variable work, room;
    std::deque<Job> queue;
    size_t busy = 0;  // jobs taken and not finished
    bool failed = false, started = false, told = false;
    uint64_t next = 0;
    std::shared_ptr<Encoded> previous;  // the last picture queued (the game thread's)
    // The first file (in writing order) that failed: two workers may fail
    // out of order, so it is told once the jobs in flight are done.
    std::string firstPath;
    uint64_t firstOrder = 0;
    const char *why = nullptr;
};

Files &F() {
    static Files *files = new Files;  // never destroyed: workers may outlive static destruction
    return *files;
}

void encode(Encoded *e) {
    thread_local GSFRAME frame;  // the worker's picture, its buffer kept
    GSREADOUT_convert(*e->picture, &frame);
    const char *why = nullptr;
    e->made = GSPNG_encode(frame, &e->png, &why) != 0;
    e->why = why;
}

bool writeFile(const Job &job, const char **why) {
    Encoded &e = *job.file;
    std::call_once(e.once, encode, &e);
    if (!e.made) {
        *why = e.why;
        return false;
    }
    return GSPNG_save(job.path.c_str(), e.png, why) != 0;
}

void worker() {
    Files &f = F();
    for (;;) {
        std::unique_lock<std::mutex> hold(f.lock);
        f.work.wait(hold, [&f] { return !f.queue.empty(); });
        Job job = std::move(f.queue.front());
        f.queue.pop_front();
        f.busy++;
        const bool skip = f.failed;
        hold.unlock();
        const char *why = nullptr;
        const bool ok = skip || writeFile(job, &why);
        job.file.reset();  // the picture's copy goes back for reuse
        hold.lock();
        if (!ok && (!f.failed || job.order < f.firstOrder)) {
            f.failed = true;
            f.firstPath = job.path, f.firstOrder = job.order, f.why = why;
        }
        f.busy--;
        if (f.failed && !f.told && f.busy == 0) {
            f.told = true;
            KERNEL_outputfailed(f.firstPath.c_str());
            std::fprintf(stderr, "GS display: cannot write \"%s\" (%s): no more frames written\n",
                         f.firstPath.c_str(), f.why);
        }
        f.room.notify_all();
    }
}

}  // namespace

void GSFRAMEFILES_write(std::string path, std::shared_ptr<const GSHELD> picture) {
    Files &f = F();
    // Only this thread sets previous: it is compared outside the lock.
    std::shared_ptr<Encoded> file = f.previous;
    if (!file || !GSREADOUT_same(*file->picture, *picture)) {
        file = std::make_shared<Encoded>();
        file->picture = std::move(picture);
    }
    std::unique_lock<std::mutex> hold(f.lock);
    if (!f.started) {
        f.started = true;
        for (size_t i = 0; i < WORKERS; i++) std::thread(worker).detach();
        // Every file is on disc before the program ends.
        KERNEL_atexit(GSFRAMEFILES_drain);
    }
    f.room.wait(hold, [&f] { return f.queue.size() < QUEUED; });
    if (f.failed) return;
    f.previous = file;
    f.queue.push_back(Job{std::move(path), std::move(file), f.next++});
    f.work.notify_one();
}

int32_t GSFRAMEFILES_failed() {
    Files &f = F();
    std::lock_guard<std::mutex> hold(f.lock);
    return f.failed ? 1 : 0;
}

void GSFRAMEFILES_drain() {
    Files &f = F();
    std::unique_lock<std::mutex> hold(f.lock);
    f.room.wait(hold, [&f] { return f.queue.empty() && f.busy == 0; });
}

void GSFRAMEFILES_reset() {
    GSFRAMEFILES_drain();
    Files &f = F();
    std::lock_guard<std::mutex> hold(f.lock);
    f.failed = f.told = false;
    f.previous.reset();
}
