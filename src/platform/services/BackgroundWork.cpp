#include "platform/services/BackgroundWork.h"

#include <utility>

namespace {

// A browser page built without threads has no thread to give the chores.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

}  // namespace

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWork::Post(Chore chore) {
    if constexpr (!kThreads) {
        // At once, then: the messages still wait to be taken, as if the thread had done it.
        std::string message = chore();
        std::lock_guard<std::mutex> lock(mutex_);
        if (!message.empty()) messages_.push_back(std::move(message));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        chores_.push_back(std::move(chore));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void BackgroundWork::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return chores_.empty() && !busy_; });
}

std::vector<std::string> BackgroundWork::TakeMessages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(messages_, {});
}

void BackgroundWork::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    Chore chore;
    while (NextChore(lock, chore)) {
        busy_ = true;
        lock.unlock();
        std::string message = chore();
        chore = nullptr;
        lock.lock();
        busy_ = false;
        if (!message.empty()) messages_.push_back(std::move(message));
        if (chores_.empty()) idle_.notify_all();
    }
}

// Stopping still drains the queue: a chore posted just before shutdown is carried out.
bool BackgroundWork::NextChore(std::unique_lock<std::mutex>& lock, Chore& chore) {
    wake_.wait(lock, [this] { return stopping_ || !chores_.empty(); });
    if (chores_.empty()) return false;
    chore = std::move(chores_.front());
    chores_.pop_front();
    return true;
}
