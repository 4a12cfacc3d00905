#include "later_writes.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "file_io.h"
#include "pending_save.h"

namespace {

// One queued write.
struct LaterWrite {
    std::string path;
    std::function<std::string()> make;
    std::string label;  // what a failure is told as: the caller's own name for the write
};

// The queue and its thread. The thread is started by the first queued write and
// lives until the process exits; an exit handler empties the queue and joins it.
struct Writer {
    std::mutex lock;
    std::condition_variable wake;  // a write was queued, or the writer must stop
    std::condition_variable idle;  // the queue is empty and no write is under way
    std::deque<LaterWrite> queue;
    bool writing = false;
    bool stopping = false;
    std::vector<std::string> failed;
    std::thread thread;
};

// The one writer; never destroyed, so that an exit handler can still use it.
Writer& writer() {
    static Writer* const instance = new Writer;
    return *instance;
}

// The writer thread: makes and writes each queued file in turn.
void writeQueued() {
    Writer& w = writer();
    std::unique_lock<std::mutex> held(w.lock);
    for (;;) {
        w.wake.wait(held, [&w] { return w.stopping || !w.queue.empty(); });
        if (w.queue.empty()) return;
        LaterWrite job = std::move(w.queue.front());
        w.queue.pop_front();
        w.writing = true;
        held.unlock();
        const bool written = writeFileAtomic(job.path, job.make());
        held.lock();
        w.writing = false;
        if (!written) w.failed.push_back(job.label);
        if (w.queue.empty()) w.idle.notify_all();
    }
}

// Exit handler: ends the queued writes and the thread.
void stopWriter() {
    Writer& w = writer();
    {
        const std::lock_guard<std::mutex> held(w.lock);
        w.stopping = true;
    }
    w.wake.notify_all();
    if (w.thread.joinable()) w.thread.join();
}

}  // namespace

void writeFileLater(const std::string& path, std::function<std::string()> make, const std::string& label) {
    const std::string told = label.empty() ? path : label;
    Writer& w = writer();
    {
        const std::lock_guard<std::mutex> held(w.lock);
        // While the process exits, a write is made at once.
        if (w.stopping) {
            if (!writeFileAtomic(path, make())) w.failed.push_back(told);
            return;
        }
        if (!w.thread.joinable()) {
            w.thread = std::thread(writeQueued);
            std::atexit(stopWriter);
        }
        bool replaced = false;
        for (LaterWrite& queued : w.queue) {
            if (queued.path != path) continue;
            queued.make = std::move(make);
            queued.label = told;
            replaced = true;
            break;
        }
        if (!replaced) w.queue.push_back(LaterWrite{path, std::move(make), told});
    }
    w.wake.notify_one();
}

void finishLaterWrites() {
    commitPendingSave();
    Writer& w = writer();
    std::unique_lock<std::mutex> held(w.lock);
    w.idle.wait(held, [&w] { return w.queue.empty() && !w.writing; });
}

void tellFailedLaterWrite(const std::string& label) {
    Writer& w = writer();
    const std::lock_guard<std::mutex> held(w.lock);
    w.failed.push_back(label);
}

std::vector<std::string> takeFailedLaterWrites() {
    Writer& w = writer();
    const std::lock_guard<std::mutex> held(w.lock);
    return std::exchange(w.failed, {});
}
