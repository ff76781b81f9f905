#pragma once

#include <string>
#include <string_view>

// A token from the command line or a file name as an error message shows it: at most `limit`
// bytes of it (then "..."), with control bytes written as \xNN, so a huge or hostile token can
// neither flood the terminal nor drive it.
inline constexpr std::size_t kMaxEchoed = 80;
std::string EchoToken(std::string_view token, std::size_t limit = kMaxEchoed);
