#pragma once
// Input timeline files for scripted runs (--input).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"

// Either a JSON list of events (the form InputTimeline::fromJson reads) or
// one event a line:
//   TIME key NAME down|up|press [DURATION]       NAME may hold spaces ("left shift")
//   TIME touch FINGER began|moved|stationary|ended|canceled|tap X Y [DURATION]
//   TIME mouse BUTTON down|up|click X Y [DURATION]
//   TIME move X Y
//   scene NAME
// TIME is real seconds from start-up; X Y are screen pixels from the bottom-left
// corner; DURATION (default 0.1 s) goes with press, tap and click; '#' starts a
// comment. A "scene NAME" line starts a section whose times count from the frame
// that scene next becomes the active one, after the section before it was fed,
// so one file can play through several scenes whatever their loads take.
// On a bad file fills error (naming the line or event) and returns nullopt.
struct InputScript {
    struct Section {
        std::string scene;
        engine::InputTimeline events;
    };
    engine::InputTimeline start;    // fed at start-up
    std::vector<Section> sections;  // in order
};
std::optional<InputScript> parseInputScript(std::string_view text, std::string& error);
std::optional<InputScript> readInputScript(const std::filesystem::path& file, std::string& error);
