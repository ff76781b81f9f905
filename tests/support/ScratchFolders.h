#pragma once

#include <filesystem>

// Folders a test process writes under the test temporary folder. Each is removed when the process
// ends, so thousands of test runs (one process per test) leave nothing behind on the disk.
void RemoveAtExit(const std::filesystem::path& folder);
