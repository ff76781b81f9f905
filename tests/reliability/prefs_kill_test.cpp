#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kKeys = 12;
constexpr int kMaxDelayMicros = 3000;
// A child that is never killed in time still ends soon: it stops after this many writes.
constexpr int kMaxWritesPerChild = 2000;
constexpr std::int32_t kValuesPerChild = 1'000'000;
constexpr std::uint32_t kSeed = 20240611;

// What a child tells its parent: the write it committed, or kReady once its store is open.
struct Ack {
    std::int32_t index;
    std::int32_t value;
};
constexpr std::int32_t kReady = -1;

std::string Key(int index) {
    return "setting" + std::to_string(index % kKeys);
}

// Child i writes base + n as its n-th write, to key n mod kKeys: values only ever grow, so a
// stored value older than the last acknowledged one shows a lost write.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, std::int32_t base, int out) {
    Prefs::Open(dir);
    Ack ready{kReady, 0};
    if (write(out, &ready, sizeof ready) != sizeof ready) _exit(3);
    for (int n = 0; n < kMaxWritesPerChild; ++n) {
        Prefs::SetInt(Key(n), base + n);
        Ack ack{n, base + n};
        if (write(out, &ack, sizeof ack) != sizeof ack) _exit(3);
    }
    Prefs::Close();
    _exit(0);
}

// Reaps the child even when an assertion leaves the test early.
class Child {
  public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ > 0) Kill();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

  private:
    pid_t pid_;
};

std::vector<Ack> ReadAll(int in) {
    std::vector<Ack> acks;
    Ack ack{};
    // Eight-byte writes to a pipe are atomic, so records never come torn.
    while (read(in, &ack, sizeof ack) == sizeof ack)
        acks.push_back(ack);
    return acks;
}

class PrefsUnderKills : public testing::Test {
  protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override {
        Prefs::Close();
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    // Forks a writer, kills it after a random delay and returns what it acknowledged.
    std::vector<Ack> RunAndKill(std::int32_t base, std::mt19937& random) {
        int channel[2];
        EXPECT_EQ(pipe(channel), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(channel[0]);
            WriteUntilKilled(dir_, base, channel[1]);
        }
        close(channel[1]);
        Child child(pid);
        // Half the kills count from the fork so some land while the store is opening and
        // recovering the log the previous child left; the rest count from the open store.
        if (random() % 2 == 0) {
            Ack ready{};
            if (read(channel[0], &ready, sizeof ready) != sizeof ready) ADD_FAILURE();
        }
        std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        int status = child.Kill();
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "child status " << status;
        std::vector<Ack> acks = ReadAll(channel[0]);
        close(channel[0]);
        return acks;
    }

    fs::path dir_ = fs::path(testing::TempDir()) /
                    ("carrera-kill-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    static inline int counter_ = 0;
};

TEST_F(PrefsUnderKills, EveryAcknowledgedWriteSurvivesAndTheFileIsNeverDamaged) {
    std::mt19937 random(kSeed);
    std::map<std::string, std::int32_t> acknowledged;
    int writesAcknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(kSeed));
        const std::int32_t base = kill * kValuesPerChild;
        std::vector<Ack> acks = RunAndKill(base, random);
        // The one write that may have been committed without its acknowledgement.
        int inFlight = 0;
        for (const Ack& ack : acks) {
            if (ack.index == kReady) continue;
            acknowledged[Key(ack.index)] = ack.value;
            inFlight = ack.index + 1;
            ++writesAcknowledged;
        }

        LogCapture log;
        Prefs::Open(dir_);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        for (auto& [key, value] : acknowledged) {
            const int stored = Prefs::GetInt(key, -1);
            const bool committedUnacknowledged = key == Key(inFlight) && stored == base + inFlight;
            ASSERT_TRUE(stored == value || committedUnacknowledged)
                << key << " holds " << stored << ", acknowledged " << value;
            // A write seen on disk is as good as acknowledged from here on.
            value = stored;
        }
        Prefs::Close();
    }
    // Without a single acknowledged write the kills would have proven nothing.
    EXPECT_GT(writesAcknowledged, 0);
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos)
            << entry.path();
    }
}

}  // namespace
