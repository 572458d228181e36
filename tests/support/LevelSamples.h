#pragma once
// Samples of a level's played run: at each of some frame counts, queries and
// the checks their answers must pass.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace gamerun {

using Check = std::function<void(const nlohmann::json& answer)>;

// The query read exactly `v`.
inline Check is(nlohmann::json v) {
    return [v = std::move(v)](const nlohmann::json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        EXPECT_EQ(a.at("value"), v);
    };
}

// The query found nothing to read: the object is gone.
inline Check gone() {
    return [](const nlohmann::json& a) { EXPECT_FALSE(a.at("ok").get<bool>()) << a.dump(); };
}

struct Sample {
    const char* what;
    int frames;  // of 0.02 s from the level's start
    std::vector<std::pair<std::string, Check>> checks;
};

// Plays `scene` alone by its timeline to each sample's frame count, with no
// error or warning on the way, and checks the sample's answers.
inline void checkSamples(const std::string& scene, const std::vector<Sample>& samples) {
    const LevelPlays play(scene);
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        std::vector<std::string> queries;
        for (const auto& c : s.checks) queries.push_back(c.first);
        const std::optional<nlohmann::json> r = play(s.frames, queries);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        for (std::size_t i = 0; i < s.checks.size(); ++i) {
            SCOPED_TRACE(s.checks[i].first);
            s.checks[i].second(r->at("queries").at(i));
        }
    }
}

}  // namespace gamerun
