#pragma once

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>

// What a level author calls an object, its tag or a track tells the renderer how to draw it:
// the words are matched whatever their case.
inline std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline bool HasAnyWord(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&text](const char* word) { return text.find(word) != std::string::npos; });
}
