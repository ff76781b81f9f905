/*
 * Turns the text of an input script into a list of timed touches. Load reads the file and hands
 * its text to Parse, which checks it line by line and stops at the first fault with a message
 * naming the line. The stored events are replaced only once the whole text has passed, so a failed
 * call keeps the earlier script.
 */
#include "app/headless/ScriptedInput.h"

#include <sstream>

#include "app/headless/EchoToken.h"
#include "platform/scene/TextFile.h"

std::string ScriptedInput::Load(const std::string& path) {
    std::string text;
    if (std::string problem = TextFile::Read(path, text, kMaxBytes); !problem.empty()) {
        return EchoToken(path) + ": " +
               (problem == TextFile::kMissing ? "cannot be opened" : problem);
    }
    return Parse(text, EchoToken(path));
}

std::string ScriptedInput::Parse(const std::string& text, const std::string& name) {
    std::vector<TouchEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0.0;
    glm::vec2 position{540.0f, 960.0f};
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        TouchEvent event;
        std::istringstream timeText(first);
        // Asking for the end of the word refuses trailing characters: '1.5s' is an error, not 1.5.
        if (!(timeText >> event.time) || !timeText.eof() || event.time < 0.0) {
            return where + "expected a time in seconds, got '" + EchoToken(first) + "'";
        }
        // Equal times pass, so two changes may share one instant.
        if (event.time < last) return where + "time goes back (" + EchoToken(first) + ")";
        last = event.time;
        std::string action;
        if (!(words >> action) || (action != "press" && action != "release")) {
            return where + "expected 'press' or 'release'";
        }
        event.pressed = action == "press";
        event.position = position;  // a release without a position lifts where the finger is
        float x = 0.0f;
        float y = 0.0f;
        // A failed read at the end of the line means no position was given; one that stops earlier
        // met a word that is no number.
        if (words >> x) {
            if (!(words >> y)) return where + "a position needs X and Y";
            if (x < 0.0f || x > 1080.0f || y < 0.0f || y > 1920.0f) {
                return where + "position outside the 1080x1920 screen";
            }
            event.position = {x, y};
            // Kept for the lines below: after 'press 100 200' a bare release, or a bare press,
            // happens at 100, 200.
            position = event.position;
        } else if (!words.eof()) {
            return where + "expected X and Y numbers";
        }
        std::string extra;
        if (words.clear(), words >> extra) return where + "unexpected '" + EchoToken(extra) + "'";
        events.push_back(event);
    }
    events_ = std::move(events);
    return {};
}
