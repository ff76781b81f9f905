#pragma once

#include <filesystem>
#include <string_view>

// Folders a test process writes under the test temporary folder. Each is removed when the process
// ends, so thousands of test runs (one process per test) leave nothing behind on the disk.
void RemoveAtExit(const std::filesystem::path& folder);

// A new, empty folder under the test temporary folder, named after `prefix` and a random part.
// Never one a test of another process used: a process's number comes round again, and a forked
// copy of a test (a death test's) ends without cleaning up what it wrote.
std::filesystem::path NewScratchFolder(std::string_view prefix);
