#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PrefsStore;

// The game's settings as the game sees them: integers by name, read every frame from memory.
// Until a store is opened (and after it is closed) values live in memory only, so tests and
// tools that never open one work the same way. Used from the game thread only.
class Prefs {
  public:
    // The stored value, or defaultValue while the key was never written.
    static int GetInt(std::string_view key, int defaultValue);
    // Visible to the next read at once and committed to the open store straight away.
    static void SetInt(std::string_view key, int value);
    // Opens <dataDir>/prefs.db in place of any store that is open; what was only in memory
    // before is dropped, the file is what counts. Empty text on success; otherwise why the folder
    // cannot keep settings (another copy of the game uses it, it cannot be written ...), and
    // values live in memory only.
    static std::string Open(const std::filesystem::path& dataDir);
    // Open for a page whose first frame should not wait for the store: a folder that holds a
    // store opens at once, as with Open. One that holds none has only defaults to give, so its
    // store is made when the first value is written or OpenPending is called, whichever comes
    // first; every write is still committed before it is announced.
    static std::string OpenWhenNeeded(const std::filesystem::path& dataDir);
    // Makes the store that OpenWhenNeeded put off; nothing when none waits. A folder that then
    // cannot keep settings is logged, and values live in memory only.
    static void OpenPending();
    // Goes back to an empty store in memory.
    static void Close();
    // Called after every write the open store committed: a page copies its file system to
    // IndexedDB then. None by default.
    static void OnCommitted(std::function<void()> listener);

  private:
    static std::unique_ptr<PrefsStore>& Current();
    // The folder whose store OpenWhenNeeded put off.
    static std::optional<std::filesystem::path>& Pending();
    static std::function<void()>& Committed();
};
