/*
 * Runs one thread that takes texts from a queue, synthesizes each and hands the samples to the
 * output callbacks. The mutex guards the queue, the flags and a generation counter. A stop raises
 * the counter, and a text taken under an older number is dropped.
 */
#include "speech_worker.h"

#include <utility>

SpeechWorker::SpeechWorker(std::string language, SpeechOutput output)
    : output_(std::move(output)), language_(std::move(language)) {
    thread_ = std::thread([this] { run(); });
}

SpeechWorker::~SpeechWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
        ++generation_;
        queue_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void SpeechWorker::speak(const std::string& text) {
    stop();
    enqueue(text);
}

void SpeechWorker::enqueue(const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(text);
    }
    changed_.notify_all();
}

void SpeechWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A text taken at generation 4 now finds 5, so its synthesis ends early and its samples
        // are not played.
        ++generation_;
        queue_.clear();
    }
    if (output_.halt) output_.halt();
}

size_t SpeechWorker::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void SpeechWorker::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SpeechWorker::run() {
    SpeechSynth synth;
    const bool known = synth.setLanguage(language_);
    if (output_.started) output_.started(synth.ready(), known);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
        if (ending_) return;
        const std::string text = std::move(queue_.front());
        queue_.pop_front();
        const std::uint64_t generation = generation_;
        busy_ = true;
        // The cancel check locks this mutex itself, so keeping it held here would deadlock.
        lock.unlock();
        SpeechSamples samples = synth.synthesize(text, [this, generation] {
            std::lock_guard<std::mutex> guard(mutex_);
            return generation != generation_;
        });
        if (output_.prepare) output_.prepare(samples);
        lock.lock();
        // Compared and played under one lock: a stop comes before and prevents the play, or after
        // and halts it.
        if (generation == generation_ && output_.play) output_.play(samples);
        busy_ = false;
        changed_.notify_all();
    }
}
