/*
 * Runs the built game as a child process that writes screenshots, then checks what it left on
 * disk. One test compares the file names of a series with the expected times, the other compares
 * the pixels of a series with single screenshots from separate runs. The tests see only the exit
 * status and the files, and each works in an emptied folder that holds both the program's data and
 * its pictures.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running side by side apart. Within one process the same name
// gives the same folder, so old contents are removed first: a leftover picture would show up in
// Names.
fs::path FreshFolder(const std::string& what) {
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("carrera-series-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the real program offscreen; true when it exited with 0.
bool Carrera(const fs::path& data, const std::string& args) {
    // The GL driver leaves blocks behind at exit that a sanitizer build would blame on the run.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(CARRERA_BINARY) +
                                " --data-dir " + (data / "data").string() + " " + args +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked, and the code
    // has meaning only after a normal exit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. The names are zero-padded, so sorting them as text
    // also puts them in time order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> Pixels(const fs::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, which is why the size below uses
    // 4 and not the channel count. A file that cannot be read gives an empty vector.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) return {};
    std::vector<unsigned char> out(pixels, pixels + width * height * 4);
    stbi_image_free(pixels);
    return out;
}

struct Series {
    const char* what;
    const char* flags;
    std::vector<std::string> files;
};

class ScreenshotSeries : public ::testing::TestWithParam<Series> {};

TEST_P(ScreenshotSeries, WritesOnePictureForEachStepNamedByItsGameTime) {
    const fs::path dir = FreshFolder("names");
    // The folder is made when it is not there yet.
    const fs::path shots = dir / "shots" / "level1";
    ASSERT_TRUE(Carrera(
        dir, std::string("--level 1 ") + GetParam().flags + " --screenshot-dir " + shots.string()));
    EXPECT_EQ(Names(shots), GetParam().files);
    fs::remove_all(dir);
}

// With 0.4 the steps fall at 0, 0.4 and 0.8, and the next, 1.2, is past the end, so no picture is
// taken at 1. With 0.004 there would be a dozen steps in 0.05 seconds, but only four frames to
// show them.
INSTANTIATE_TEST_SUITE_P(Steps, ScreenshotSeries,
                         ::testing::Values(Series{"half seconds",
                                                  "--screenshot-every 0.5 --seconds 1",
                                                  {"0000.000.png", "0000.500.png", "0001.000.png"}},
                                           Series{"an end between two steps",
                                                  "--screenshot-every 0.4 --seconds 1",
                                                  {"0000.000.png", "0000.400.png", "0000.800.png"}},
                                           Series{"steps shorter than a frame take each frame once",
                                                  "--screenshot-every 0.004 --seconds 0.05",
                                                  {"0000.000.png", "0000.017.png", "0000.033.png",
                                                   "0000.050.png"}}));

TEST(ScreenshotSeriesFrames, APictureOfTheSeriesIsTheSingleScreenshotAtItsTime) {
    const fs::path dir = FreshFolder("same");
    const std::string win = TestGame::Fixture("win/level1.input").string();
    const std::string level = "--level 1 --input " + win;
    ASSERT_TRUE(Carrera(dir, level + " --screenshot-every 2.5 --seconds 5 --screenshot-dir " +
                                 (dir / "series").string()));
    for (const char* at : {"2.5", "5"}) {
        // Drops what the run before stored, so the single screenshot starts from the same empty
        // data folder as the series did.
        fs::remove_all(dir / "data");
        const fs::path single = dir / (std::string("single") + at + ".png");
        ASSERT_TRUE(Carrera(dir, level + " --screenshot " + single.string() + " --at " + at));
        const std::string name = std::string(at) == "5" ? "0005.000.png" : "0002.500.png";
        const std::vector<unsigned char> fromSeries = Pixels(dir / "series" / name);
        // Two unreadable pictures would both be empty and compare equal.
        ASSERT_FALSE(fromSeries.empty()) << name;
        EXPECT_TRUE(fromSeries == Pixels(single)) << at;
    }
    fs::remove_all(dir);
}

}  // namespace
