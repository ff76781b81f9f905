/*
 * Checks where DataFolder::Get points: to the folder given to Set, or, when none is chosen, to one
 * derived from XDG_DATA_HOME or HOME. The environment and the chosen folder both belong to the
 * whole process, so a guard restores the variables and the tests clear the choice.
 */
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears one environment variable and puts it back as it was afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv or unsetenv below may invalidate the pointer from
        // getenv. An empty optional means the variable was unset, which differs from set but
        // empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly too early.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Not copied, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct DefaultCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

void PrintTo(const DefaultCase& folder, std::ostream* out) {
    *out << folder.name;
}

class DataFolderDefaultTest : public testing::TestWithParam<DefaultCase> {
  protected:
    // A folder left chosen by an earlier test would win over the environment.
    void SetUp() override { DataFolder::Set({}); }
    void TearDown() override { DataFolder::Set({}); }
};

TEST_P(DataFolderDefaultTest, FollowsTheXdgRules) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(DataFolder::Get(), std::filesystem::path(GetParam().expected));
}

// An empty or relative XDG_DATA_HOME counts as unset: "xdg/data" falls back to the folder under
// HOME.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderDefaultTest,
    testing::Values(
        DefaultCase{"XdgSet", "/xdg/data", "/home/pilot", "/xdg/data/carrera"},
        DefaultCase{"XdgUnset", nullptr, "/home/pilot", "/home/pilot/.local/share/carrera"},
        DefaultCase{"XdgEmpty", "", "/home/pilot", "/home/pilot/.local/share/carrera"},
        DefaultCase{"XdgRelative", "xdg/data", "/home/pilot", "/home/pilot/.local/share/carrera"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderTest, AChosenFolderWinsUntilItIsCleared) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    DataFolder::Set("/games/carrera-data");
    EXPECT_EQ(DataFolder::Get(), std::filesystem::path("/games/carrera-data"));
    DataFolder::Set({});
    EXPECT_EQ(DataFolder::Get(), std::filesystem::path("/xdg/data/carrera"));
}

}  // namespace
