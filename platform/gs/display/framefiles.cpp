#include "platform/gs/display/framefiles.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/kernel/kernel.h"

namespace {

constexpr size_t WORKERS = 2, QUEUED = 4;

struct Job {
    std::string path;
    GSFRAME frame;
    uint64_t order;  // the files' order of writing
};

struct Files {
    std::mutex lock;
    std::condition_variable work, room;
    std::deque<Job> queue;
    size_t busy = 0;  // jobs taken and not finished
    bool failed = false, started = false, told = false;
    uint64_t next = 0;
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
        const bool ok = skip || GSPNG_write(job.path.c_str(), job.frame, &why);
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

void GSFRAMEFILES_write(std::string path, GSFRAME frame) {
    Files &f = F();
    std::unique_lock<std::mutex> hold(f.lock);
    if (!f.started) {
        f.started = true;
        for (size_t i = 0; i < WORKERS; i++) std::thread(worker).detach();
        // Every file is on disc before the program ends.
        KERNEL_atexit(GSFRAMEFILES_drain);
    }
    f.room.wait(hold, [&f] { return f.queue.size() < QUEUED; });
    if (f.failed) return;
    f.queue.push_back(Job{std::move(path), std::move(frame), f.next++});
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
}
