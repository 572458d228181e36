// The built platformer, headless over the demo level with the hero started
// just short of the enemy guns and turrets (a copy of the content whose hero,
// camera and coin collector stand 340 units further right): standing still
// he is out of every reach; walking right into the guns' reach costs health.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kGunsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kGunsRunContent = PLATFORMER_SOURCE_DIR "/content";

class DemoEnemyGunsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGunsRunBinary)) GTEST_SKIP() << kGunsRunBinary << " is not built";
        const std::filesystem::path content = dir.path() / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directory_symlink(kGunsRunContent / "resources", content / "resources");
        std::filesystem::copy_file(kGunsRunContent / "project.json", content / "project.json");
        for (const auto& f : std::filesystem::directory_iterator(kGunsRunContent / "scenes"))
            std::filesystem::copy_file(f.path(), content / "scenes" / f.path().filename());
        std::ifstream in(kGunsRunContent / "scenes/Arena.json", std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera" ||
                name == "RaccoglitoreMonete")
                o.at("transform").at("position").at(0) = o.at("transform").at("position").at(0).get<double>() + 340;
        }
        std::ofstream(content / "scenes/Arena.json", std::ios::binary) << level.dump();
        std::ofstream(dir.path() / "walk.txt") << "0.5 key right down\n2.5 key right up\n";
        std::ofstream(dir.path() / "still.txt") << "";
    }
    std::optional<nlohmann::json> run(int frames, const std::string& input) {
        const auto report = dir.path() / ("report_" + input + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kGunsRunBinary.string() + "' --headless --scene Arena --content '" +
                                (dir.path() / "content").string() + "' --data '" +
                                (dir.path() / ("data_" + input + std::to_string(frames))).string() + "' --frames " +
                                std::to_string(frames) + " --input '" + (dir.path() / input).string() +
                                "' --query 'Canvas/EnergiaFill:Image.fillAmount' --query Player:SceneObject.position"
                                " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static double fill(const nlohmann::json& r) {
        const nlohmann::json& q = r.at("queries").at(0);
        EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
        return q.at("value").get<double>();
    }
    TempFolder dir;
};

TEST_F(DemoEnemyGunsRun, WalkingIntoTheGunsReachCostsHealthStandingBackDoesNot) {
    struct Case {
        const char* input;
        int frames;
        bool hurt;
    } cases[] = {{"still.txt", 900, false}, {"walk.txt", 120, false}, {"walk.txt", 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.frames));
        const std::optional<nlohmann::json> r = run(c.frames, c.input);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        if (c.hurt) {
            EXPECT_LT(fill(*r), 1.0);
        } else {
            EXPECT_DOUBLE_EQ(fill(*r), 1.0);
        }
    }
}

}  // namespace
