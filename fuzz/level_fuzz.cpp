// libFuzzer target on the level loader: every input is a scene file. It must either build or be
// refused with a message; what builds also runs its first half second, so that the components'
// start-up sees every value the loader lets through.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"

namespace {

constexpr int kFrames = 30;
constexpr double kFrame = 1.0 / 60.0;

std::filesystem::path& DataDir() {
    static std::filesystem::path dir;
    return dir;
}

void RemoveDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(DataDir(), ignored);
}

void EmptyDataDir() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir(), ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Logging every refusal would cost more than loading it.
    Debug::SetSink([](std::string_view) {});
    // The boot scene records analytics in the data folder: keep that out of the player's.
    std::string dir = (std::filesystem::temp_directory_path() / "carrera-fuzz-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        std::perror("fuzz_level: no data folder");
        std::abort();
    }
    DataDir() = dir;
    DataFolder::Set(dir);
    std::atexit(RemoveDataDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // A fresh engine per input resets the game's static values and event listeners, so a
        // crash replays from its input alone. There is no build list: a scene change that a
        // component asks for is refused, which keeps each run on the input's own objects.
        Engine engine;
        const std::string text(reinterpret_cast<const char*>(data), size);
        if (engine.LoadSceneText(text, "fuzz.json").empty()) {
            for (int i = 0; i < kFrames; ++i)
                engine.Tick(kFrame);
        }
    }
    // Nothing an input leaves behind may reach the next: the analytics record, the settings.
    Analytics::Flush();
    EmptyDataDir();
    Prefs::Close();
    return 0;
}
