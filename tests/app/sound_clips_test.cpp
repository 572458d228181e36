// The shipped sounds: every clip a scene, a template or the code names loads,
// its WAV file is there and agrees with its descriptor, the loop list holds
// every loop the hero asks it for, and scripts/make_sounds still makes the
// committed files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "destruction/CoinsCollision.h"
#include "destruction/WoodsCrash.h"
#include "engine/audio.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "player/CharacterMove.h"
#include "player/FollowScript.h"
#include "utils/z_nomi.h"
#include "weapons/armList.h"
#include "world/BallsAnimation.h"
#include "world/WaterEnterExit.h"

namespace {

namespace fs = std::filesystem;

// PLATFORMER_SOURCE_DIR has to be a string literal, since it is joined to "/content" by literal
// concatenation. The engine's content directory and the direct file checks below share this root,
// so a descriptor's file name is resolved against it.
const fs::path kSoundContent = PLATFORMER_SOURCE_DIR "/content";

// ok stays false until a data chunk turns up after a usable fmt chunk, so test it before trusting
// the numbers. A frame is one sample for every channel, which makes frames / rate the length in
// seconds.
struct WavHeader {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::uint64_t frames = 0;
};

// Builds a little-endian number from its highest byte down: the bytes 44 AC 00 00 give 0xAC44,
// which is 44100. The cast to unsigned char keeps bytes of 0x80 and above from being
// sign-extended. The caller must make sure that at + bytes lies within b and that bytes is at most
// 4.
std::uint32_t soundLe(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Reads the RIFF chunks far enough to know the format and the sample count.
WavHeader soundReadWav(const fs::path& file) {
    WavHeader h;
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves b empty and ends here with ok false. The size test
    // comes first so that offsets 0 to 11 exist before they are compared.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return h;
    bool fmt = false;
    // Chunks start after the 12-byte RIFF header, and the loop goes on while a whole 8-byte chunk
    // header is left to read.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::uint32_t size = soundLe(b, at + 4, 4);
        std::size_t body = at + 8;
        // A chunk claiming more bytes than the file has left makes it a failed read; this also
        // keeps the fmt fields below inside the buffer.
        if (body + size > b.size()) return h;
        // The last field read ends at offset 16 of the body, hence the least size.
        if (id == "fmt " && size >= 16) {
            h.format = static_cast<int>(soundLe(b, body, 2));
            h.channels = static_cast<int>(soundLe(b, body + 2, 2));
            h.rate = static_cast<int>(soundLe(b, body + 4, 4));
            h.bits = static_cast<int>(soundLe(b, body + 14, 2));
            fmt = true;
        } else if (id == "data" && fmt && h.channels > 0 && h.bits > 0) {
            // Stereo at 16 bits takes 2 * (16 / 8) = 4 bytes a frame, so a data chunk of 176400
            // bytes holds 44100 frames.
            h.frames = size / (static_cast<std::uint64_t>(h.channels) * (h.bits / 8));
            h.ok = true;
            return h;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: after a 5-byte
        // body the next chunk starts 6 bytes on. Without this the following ids would be read one
        // byte off.
        at = body + size + (size & 1);
    }
    return h;
}

// Every "clip" of an audio source in a scene or template, with where it stands.
void soundCollectClips(const nlohmann::json& j, const std::string& where,
                       std::vector<std::pair<std::string, std::string>>& out) {
    // Walks the tree depth first. A source whose clip is missing or not a string adds nothing, and
    // a clip used by several sources is listed once for each, so that a failure can name every
    // place.
    if (j.is_object()) {
        if (j.value("class", std::string()) == "AudioSource") {
            auto f = j.find("fields");
            if (f != j.end() && f->is_object() && f->contains("clip") && (*f)["clip"].is_string())
                out.emplace_back((*f)["clip"].get<std::string>(), where);
        }
        // Goes on into the values of a matched AudioSource too, so sources nested at any depth are
        // found.
        for (const auto& [k, v] : j.items()) soundCollectClips(v, where, out);
    } else if (j.is_array()) {
        for (const auto& v : j) soundCollectClips(v, where, out);
    }
}

// With exceptions turned off, a missing or malformed file gives a discarded value instead of
// throwing, so callers check is_discarded() before they look inside.
nlohmann::json soundReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

class SoundClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        engine::Content::setDirectory(kSoundContent);
    }
    // The content directory is static state, so it is reset here rather than left for later tests
    // in the same process.
    void TearDown() override { engine::Content::setDirectory({}); }

    // The clip loads, its file is a 16-bit PCM WAV and the descriptor's
    // frequency, channels and length are the file's.
    void expectPlayable(const std::string& path, const std::string& where) {
        // The trace puts the clip and its origin into every failure below. A failed ASSERT returns
        // from this method alone, so the calling loops still go on to the next clip.
        SCOPED_TRACE(path + " (" + where + ")");
        auto clip = engine::Resources::load<engine::AudioClip>(path);
        ASSERT_TRUE(clip) << "no audio clip resource " << path;
        ASSERT_FALSE(clip->file.empty());
        fs::path file = kSoundContent / clip->file;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        WavHeader h = soundReadWav(file);
        ASSERT_TRUE(h.ok) << "not a WAV file: " << file;
        // Format code 1 is uncompressed PCM.
        EXPECT_EQ(h.format, 1);
        EXPECT_EQ(h.bits, 16);
        EXPECT_EQ(h.rate, clip->frequency);
        EXPECT_EQ(h.channels, clip->channels);
        EXPECT_GT(h.frames, 0u);
        // Allows a millisecond of rounding in the descriptor: 44100 frames at 44100 Hz accept a
        // length from 0.999 to 1.001.
        EXPECT_NEAR(static_cast<double>(h.frames) / h.rate, clip->length, 1e-3);
    }

    // Built with the fixture, before SetUp, and destroyed after TearDown, so a Game exists
    // throughout each test although none uses it by name.
    engine::Game game;
};

TEST_F(SoundClipsTest, EveryClipOfTheScenesAndTemplatesPlays) {
    std::vector<std::pair<std::string, std::string>> clips;
    for (const auto& e : fs::recursive_directory_iterator(kSoundContent)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        nlohmann::json j = soundReadJson(e.path());
        if (j.is_discarded()) continue;
        // A scene is known by its folder and a template by its "type" field; other JSON files are
        // passed over.
        bool scene = e.path().parent_path().filename() == "scenes";
        if (!scene && j.value("type", std::string()) != "template") continue;
        soundCollectClips(j, e.path().lexically_relative(kSoundContent).generic_string(), clips);
    }
    // The levels' music and the loop list at least.
    EXPECT_GE(clips.size(), 8u);
    for (const auto& [clip, where] : clips) expectPlayable(clip, where);
}

// Starts from the descriptors instead of their users, so a clip that nothing refers to is checked
// as well.
TEST_F(SoundClipsTest, EveryClipDescriptorMatchesItsFile) {
    int count = 0;
    const fs::path resources = kSoundContent / "resources";
    for (const auto& e : fs::recursive_directory_iterator(resources)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        nlohmann::json j = soundReadJson(e.path());
        if (j.is_discarded() || j.value("type", std::string()) != "audioClip") continue;
        fs::path rel = e.path().lexically_relative(resources);
        rel.replace_extension();
        expectPlayable(rel.generic_string(), "descriptor");
        ++count;
    }
    // Without this an empty walk would pass, having checked nothing.
    EXPECT_GT(count, 0);
}

TEST_F(SoundClipsTest, EveryClipTheCodePlaysByNameIsThere) {
    // A set, so a name shared by several constants or weapons is checked once.
    std::set<std::string> names = {
        z_nomi::snd_tamburo_jump, z_nomi::snd_woods_crash, z_nomi::snd_exp_palletta, z_nomi::snd_jump,
        z_nomi::snd_teleport_loop_end, z_nomi::audio_pistol_laser, z_nomi::audio_pistol_laser_super,
        z_nomi::audio_launcher_granade, z_nomi::audio_launcher_granade_super,
        z_nomi::machine_machine_gun_laser_super, z_nomi::audio_arma_rifle_laser,
        z_nomi::audio_super_rifle_laser_super_crash, z_nomi::audio_crash_pistol_laser, z_nomi::laser_swing1,
        z_nomi::laser_swing2, z_nomi::laser_swing3, z_nomi::laser_hit1, z_nomi::laser_hit2,
        z_nomi::musica_game_over, z_nomi::sound_enemy_nemicoMarrone, z_nomi::sound_marrone_scia,
        z_nomi::sound_ala_uno_fly, z_nomi::sound_ninja_uno, z_nomi::fire_end, z_nomi::slow_on, z_nomi::slow_off,
        z_nomi::fire_ball_release, z_nomi::audio_crash_proiectile, z_nomi::audio_blood_splat_1,
        z_nomi::audio_pistol1, z_nomi::audio_fire_enemy_colpo_giallo, z_nomi::end_level_x_snd,
        z_nomi::snd_exp_bones, z_nomi::snd_power_up, z_nomi::snd_power_up_not, z_nomi::snd_japan_fight,
        z_nomi::audio_lancia_granate_super_2, z_nomi::audio_pistol_dark, z_nomi::audio_pistoldark_super,
        z_nomi::audio_machine_gun_laser, z_nomi::audio_pistol_explosion_laser,
        z_nomi::audio_pistol_explosion_laser_super, z_nomi::audio_machin_gun_laser_331,
        z_nomi::audio_machin_gun_laser_331_super, z_nomi::audio_pistol_granade, z_nomi::audio_pistol_granade_super,
        z_nomi::audio_pistol_granade_super2, z_nomi::audio_rifle_demolition, z_nomi::audio_rifle_demolition_super,
        z_nomi::audio_rifle_laser_super, z_nomi::audio_super_rifle_laser, z_nomi::audio_super_rifle_laser_super,
        z_nomi::audio_super_rifle_laser_super2, z_nomi::audio_bazooka, z_nomi::audio_bazooka_super,
        z_nomi::audio_bazooka_super2, z_nomi::audio_rifle_double_laser, z_nomi::audio_rifle_double_laser_super,
        z_nomi::laser_sound, z_nomi::coins_sound, z_nomi::max_super_colpo_spada,
        CoinsCollision::kSound, WoodsCrash::kSndWoods, BallsAnimation::kDrumSound,
        // The story intro's clips.
        "introFumetto", "china", "musica_fumetto",
    };
    // This name and the ones below come from freshly constructed objects, so it is the defaults in
    // the code that are checked.
    names.insert(CharacterMove().recuperaCanzoneCorrelativaAlQuadro());
    FollowScript dragon;
    names.insert({dragon.drago_roar_1, dragon.drago_roar_2});
    WaterEnterExit water;
    names.insert({water.sound_entrata_in_acqua, water.sound_uscita_in_acqua, water.sound_uscita_in_acqua_2});

    // Every sound of every weapon record.
    // The new-game catalogue, built on the shared list and the list put back.
    armList* catalogue = armList::getInstance();
    std::vector<std::shared_ptr<armModel>> kept;
    // Swapping parks the shared list in kept and leaves it empty, so rows ends up with just what
    // inizializzaLista builds.
    kept.swap(catalogue->listArms);
    catalogue->inizializzaLista();
    std::vector<std::shared_ptr<armModel>> rows;
    rows.swap(catalogue->listArms);
    // The list must be put back before the ASSERT below, which returns from the test on failure
    // and would otherwise leave the shared catalogue empty.
    catalogue->listArms = std::move(kept);
    ASSERT_FALSE(rows.empty());
    // An empty sound field names no clip and is skipped.
    for (const auto& a : rows)
        for (const std::string* s : {&a->name_sound, &a->name_sound2, &a->name_sound3, &a->name_sound_super,
                                     &a->name_sound_super_2, &a->name_sound_sword_super, &a->name_sound_explosion,
                                     &a->name_sound_explosion2})
            if (!s->empty()) names.insert(*s);

    for (const std::string& name : names) expectPlayable(name, "played by name");
}

TEST_F(SoundClipsTest, TheLoopListHoldsEveryLoopTheHeroAsksFor) {
    nlohmann::json list = soundReadJson(kSoundContent / "resources" / (z_nomi::snd_laser_loop_list_all + ".json"));
    ASSERT_FALSE(list.is_discarded());
    std::set<std::string> children;
    // Takes the direct children only. If a key is missing, operator[] yields null, the loop runs
    // zero times and each expected name below then fails.
    for (const auto& c : list["object"]["children"]) children.insert(c.value("name", std::string()));
    for (const std::string* name :
         {&z_nomi::snd_jump, &z_nomi::snd_name_preparazione_laser, &z_nomi::snd_name_preparazione_laser_spada,
          &z_nomi::snd_name_laserLoopBluePistola_gun, &z_nomi::snd_name_laser_blue_sound,
          &z_nomi::snd_name_laser_rosso_gun, &z_nomi::snd_name_laser_rosso331_gun,
          &z_nomi::snd_name_laser_blue_rifle_gun, &z_nomi::snd_name_laser_super_rifle_viola_gun,
          &z_nomi::snd_name_laser_super_rifle_viola_verde_gun, &z_nomi::snd_name_laser_black_double_gun,
          &z_nomi::snd_name_laser_black_double_2_gun})
        EXPECT_TRUE(children.count(*name)) << *name;
}

// The committed clips are the script's output, byte for byte (the script
// seeds its noise, so a second run changes nothing).
TEST_F(SoundClipsTest, TheScriptRemakesTheCommittedClips) {
    // A machine without Python skips the test rather than failing it; the redirection keeps the
    // probe's output out of the log.
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The single quotes keep a source path with spaces as one shell argument.
    const std::string cmd = "python3 '" PLATFORMER_SOURCE_DIR "/scripts/make_sounds' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "scripts/make_sounds gives other files than the committed ones";
}

}  // namespace
