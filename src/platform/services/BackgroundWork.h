#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs slow chores (file writes) one after another on a thread of its own so the game thread
// never waits for them. A chore reports trouble by returning a message; the messages are
// handed back to the caller's thread, since the log must only be written from there. The
// thread starts with the first chore and is joined when the object goes, after the queue ran
// dry, so nothing posted is lost at shutdown. Where there are no threads (a browser page) a
// chore runs at once, inside Post.
class BackgroundWork {
  public:
    // Returns a message for the log, or an empty string when all went well.
    using Chore = std::function<std::string()>;

    BackgroundWork() = default;
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    void Post(Chore chore);
    // Blocks until every chore posted so far has finished.
    void Wait();
    std::vector<std::string> TakeMessages();

  private:
    void Run();
    bool NextChore(std::unique_lock<std::mutex>& lock, Chore& chore);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Chore> chores_;
    std::vector<std::string> messages_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
