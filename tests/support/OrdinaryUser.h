#pragma once

#include <filesystem>
#include <functional>

// Runs `body` as an ordinary user. Root writes through any permission, so when the tests run as
// root (as in CI) the body runs in a fresh copy of the test program that gives up root first;
// its failures fail the calling test.
void AsOrdinaryUser(const std::function<void()>& body);

// Leaves `folder` readable and searchable by everyone and writable by no one.
void MakeReadOnly(const std::filesystem::path& folder);
