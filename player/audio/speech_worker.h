// Speaking off the frame: a thread of its own synthesizes the queued texts one
// after the other and hands each one's samples to a player, so a frame never
// waits for eSpeak NG. Starting another text or stopping cancels what is
// queued and what is being synthesized.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "speech_synth.h"

// What the worker does with a synthesized text, called on its thread. `prepare`
// runs first, outside any lock (converting the samples); `play` then runs only
// when the text was not cancelled meanwhile, with stop() waiting for it.
struct SpeechOutput {
    std::function<void(SpeechSamples&)> prepare;
    std::function<void(SpeechSamples&)> play;
    std::function<void()> halt;                              // on the caller's thread, by stop()
    // Once eSpeak NG started (or did not): whether it did and whether it knew the language.
    std::function<void(bool started, bool languageKnown)> started;
};

// The speaking thread and its queue.
class SpeechWorker {
public:
    // Starts the thread, which starts eSpeak NG and sets `language`.
    SpeechWorker(std::string language, SpeechOutput output);
    // Cancels everything and ends the thread.
    ~SpeechWorker();
    SpeechWorker(const SpeechWorker&) = delete;
    SpeechWorker& operator=(const SpeechWorker&) = delete;

    // Stops what is spoken and queued, then queues `text`.
    void speak(const std::string& text);
    // Queues `text` after those already queued.
    void enqueue(const std::string& text);
    // Empties the queue, cancels the synthesis under way and halts the speech playing.
    void stop();
    // The texts queued and not yet taken by the thread.
    size_t queued() const;
    // Waits until the thread has taken and finished every queued text (for tests).
    void waitUntilIdle();

private:
    // The thread: takes texts until the worker ends.
    void run();

    SpeechOutput output_;
    std::string language_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::uint64_t generation_ = 0;  // raised by every stop: older texts are cancelled
    bool busy_ = false;             // a taken text is being synthesized or played
    bool ending_ = false;
    std::thread thread_;
};
