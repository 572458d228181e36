// The one-shot sounds the shipped templates carry: every hero projectile its
// impact, the enemy guns' muzzle smoke its shot and the scorpion king's
// laser its own; each clip is in the content and plays on request, never at
// the copy's creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "shell/PrelodSounFx.h"
#include "weapons/CollisioneMissile.h"

#include "ShellTestSupport.h"

using engine::AudioLog;
using engine::SceneObject;

namespace {

class TemplateSounds : public shelltest::ShellTest {
protected:
    TemplateSounds() { engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content"); }
    ~TemplateSounds() override { engine::Content::setDirectory({}); }

    // A copy of the template, after its first frame: what a pool or a shot makes.
    void expectSoundOnRequestOnly(const SceneObject& templ) {
        SCOPED_TRACE(templ.name());
        const auto* sound = templ.getComponent<PrelodSounFx>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->audioX, nullptr) << "a clip of the content";
        const std::string clip = sound->audioX->name;
        AudioLog::clear();
        SceneObject* copy = SceneObject::instantiate(templ);
        game->step(0.02f);
        EXPECT_EQ(AudioLog::count(clip), 0u) << "silent when made";
        copy->getComponent<PrelodSounFx>()->startSound();
        EXPECT_EQ(AudioLog::count(clip), 1u);
    }
};

}  // namespace

// The shots whose contact rules play the impact; the thrown bomb and the
// straight missile burst by their own movers, and the bomb's blast sounds.
TEST_F(TemplateSounds, EveryHeroProjectileSoundsItsImpact) {
    const std::vector<SceneObject*> projectiles = engine::Resources::loadAllTemplates("Proiettili");
    ASSERT_FALSE(projectiles.empty());
    for (const SceneObject* p : projectiles)
        if (p->getComponent<CollisioneMissile>()) expectSoundOnRequestOnly(*p);
}

TEST_F(TemplateSounds, TheHandBombsBlastSoundsWhenItBursts) {
    const SceneObject* blast = engine::Resources::loadTemplate("Bomba/esplosione_bomba");
    ASSERT_NE(blast, nullptr);
    const auto* sound = blast->getComponent<PrelodSounFx>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->audioX, nullptr);
    AudioLog::clear();
    SceneObject::instantiate(*blast);
    game->step(0.02f);
    EXPECT_EQ(AudioLog::count(sound->audioX->name), 1u);
}

TEST_F(TemplateSounds, TheEnemyGunsSmokeAndTheKingsLaserSoundTheirShots) {
    for (const char* path : {"Enemies/fumo_cannone", "Enemies/re_scorpione_laser"}) {
        const SceneObject* templ = engine::Resources::loadTemplate(path);
        ASSERT_NE(templ, nullptr) << path;
        expectSoundOnRequestOnly(*templ);
    }
}
