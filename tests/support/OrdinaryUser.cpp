#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The traditional "nobody" account and group.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

}  // namespace

void AsOrdinaryUser(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    // A fresh copy of the program: no thread or open store of an earlier test comes along.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (setgid(kNoGroup) != 0 || setuid(kNobody) != 0) _exit(3);
            body();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "the body failed as an ordinary user (its failures are printed above)";
}

void MakeReadOnly(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read |
                                             perms::others_exec);
}
