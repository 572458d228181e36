#pragma once
// Hero shots over the small explosion lists of the destruction tests: a hero
// that never starts (its facing and pool object are all a shot reads), and
// shots made in code as the firing code leaves them, started by one frame.

#include <string>

#include "destruction/ExplosionScene.h"
#include "engine/audio.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "shell/PrelodSounFx.h"
#include "weapons/CollisioneMissile.h"

namespace shottest {

using engine::SceneObject;
using engine::Vector3;
using exptest::expectAt;

// The impact sound every test shot carries.
inline const char* kHit = "shot_hit";

class ProjectileScene : public exptest::ExplosionScene {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ProjectileScene() {
        for (const char* tag : {"terrain", "Terrain", ":_barriera_nemica", "EnemyTipe", "RobotEnemy", "enemy_bullet"})
            game.settings().declareTag(tag);
        dir.write(std::string("resources/") + kHit + ".json", R"({"type": "audioClip", "length": 0.2})");
        exptest::Lists l;
        l.crash = 13;  // the bubble burst is item 12
        // "EsplosioniBuy" as the grenades read it: 14 entries, the first an enemy explosion.
        l.buy.clear();
        l.buy.push_back("a00_nemico");
        for (int i = 1; i < 14; ++i) l.buy.push_back(exptest::numbered("a", i, true));
        content(l);
        CollisioneMissile::counterExpGranade = 0;
        CollisioneMissile::counterExpMachineGun331 = 0;
        CollisioneMissile::counterExp_rifleDemolition = 0;
        engine::AudioLog::clear();
    }

    // A copy as the firing code leaves it: named like the engine's copies,
    // at `at`, with its impact sound; not started until the next frame.
    CollisioneMissile* shot(const std::string& kind, Vector3 at = {0, 0, 0}) {
        SceneObject* o = game.createObject(kind + "(Clone)");
        o->setPosition(at);
        auto* fx = o->addComponent<PrelodSounFx>();
        fx->audioX = engine::Resources::load<engine::AudioClip>(kHit);
        return o->addComponent<CollisioneMissile>();
    }
    CollisioneMissile* started(const std::string& kind, Vector3 at = {0, 0, 0}) {
        CollisioneMissile* m = shot(kind, at);
        game.step(kFrame);
        return m;
    }
    static std::size_t hits() { return engine::AudioLog::count(kHit); }

    // A solid box to touch; an EnemyBullet rides on it when asked.
    engine::Collider* shape(const std::string& tag) {
        SceneObject* o = game.createObject("shape_" + tag);
        o->setTag(tag);
        return o->addComponent<engine::BoxCollider>();
    }

    // Effect copies by the list item they were made from.
    static std::string copyOf(const zStaticUtils::TemplateList& list, std::size_t i) {
        return (*list)[i]->name() + "(Clone)";
    }
    static std::string pe(std::size_t i) { return copyOf(zStaticUtils::getListEsplosioniProiettili(), i); }
    static std::string e150(std::size_t i) { return copyOf(zStaticUtils::getListEsplosioni150Euro(), i); }
    static std::string ea(std::size_t i) { return copyOf(zStaticUtils::getInstance_EslopsioniAll(), i); }
};

inline std::vector<std::string> namesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (const SceneObject* o : objects) out.push_back(o->name());
    return out;
}

}  // namespace shottest
