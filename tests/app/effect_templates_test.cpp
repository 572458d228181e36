// The shipped effect templates burst into particles that end with them:
// every smoke, spark, splash, blood and debris template carries a particle
// system that plays once on each life of its copy (pooled copies are revived
// by switching them on), small enough for the particle budget, and whose
// particles die before the copy is taken away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

constexpr int kMostParticlesAnEffect = 64;

// The seconds a copy lives: its timed removal, or its particle system's duration.
double lifeOf(const json& object) {
    for (const json& c : object.value("components", json::array())) {
        const std::string cls = c.value("class", "");
        const json f = c.value("fields", json::object());
        if (cls == "AutoDestroyDelay") return f.value("secondDelay", 0.0);
        if (cls == "AutoDestroyPlayParticle")
            for (const json& p : object.at("components"))
                if (p.value("class", "") == "ParticleSystem") return p.value("fields", json::object()).value("duration", 5.0);
    }
    return -1;  // ended by its own code (flying pieces)
}

void collectSystems(const json& object, std::vector<json>& out) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("class", "") == "ParticleSystem") out.push_back(c.value("fields", json::object()));
    for (const json& child : object.value("children", json::array())) collectSystems(child, out);
}

TEST(EffectTemplates, EveryEffectBurstsIntoParticlesThatEndWithIt) {
    const std::filesystem::path resources = PLATFORMER_SOURCE_DIR "/content/resources";
    const char* folders[] = {"ProiettiliEsplosioni", "EsplosioniBuy", "Crashterrain", "BonesExp", "WoodsExpNew",
                             "WoodsExplosion", "BLOODEXP", "150euro/Scintille", "ParticleCoins"};
    int checked = 0;
    for (const char* folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(resources / folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path());
            const json object = json::parse(in).at("object");
            std::vector<json> systems;
            collectSystems(object, systems);
            ASSERT_FALSE(systems.empty()) << "no particle system";
            const double life = lifeOf(object);
            int particles = 0;
            for (const json& s : systems) {
                EXPECT_FALSE(s.value("loop", true)) << "a looping effect never ends";
                EXPECT_GT(s.value("burstCount", 0), 0);
                EXPECT_LE(s.value("maxParticles", 1000), kMostParticlesAnEffect);
                particles += s.value("maxParticles", 1000);
                if (life > 0) {
                    EXPECT_LE(s.value("startLifetime", 5.0), life + 1e-6) << "particles cut off by the removal";
                }
            }
            EXPECT_LE(particles, kMostParticlesAnEffect);
            ++checked;
        }
    }
    EXPECT_GT(checked, 70);
}

}  // namespace
