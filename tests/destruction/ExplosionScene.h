#pragma once
// A runtime over a scratch content folder holding small explosion lists,
// a hero that never starts and the level's pool registry.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

#include "TempFolder.h"

namespace exptest {

using engine::SceneObject;
using engine::Vector3;

inline const std::string& flak() { return z_nomi::audio_crash_proiectile; }

// The lists as the catalogue reads them: "150euro/Scintille" s0..s4,
// "ProiettiliEsplosioni" p00..p17, "Crashterrain" c00..c11, one enemy
// explosion and one blood burst; sizes may be cut short.
struct Lists {
    int sparks = 5;
    int impacts = 18;
    int crash = 12;
    std::vector<std::string> buy{"exp_nemico_a", "water_big"};
    std::vector<std::string> blood{"blood_a"};
    // Components of every template, as JSON (an ObjectOffset, say).
    std::string components = "[]";
};

inline std::string numbered(const char* prefix, int i, bool twoDigits) {
    std::string n = std::to_string(i);
    if (twoDigits && i < 10) n = "0" + n;
    return prefix + n;
}

class ExplosionScene : public ::testing::Test {
protected:
    ExplosionScene() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        engine::Content::setDirectory(dir.path());
        zStaticUtils::resetAllStaticVariable();
        game.settings().declareTag("Player");
        game.settings().declareTag("--PoolerList");
        dir.write("resources/" + flak() + ".json", R"({"type": "audioClip", "length": 0.5})");
    }
    ~ExplosionScene() override {
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    void templ(const std::string& path, const std::string& components, bool active = true) const {
        const std::string name = path.substr(path.rfind('/') + 1);
        dir.write("resources/" + path + ".json", R"({"type": "template", "object": {"name": ")" + name +
                                                     R"(", "active": )" + (active ? "true" : "false") +
                                                     R"(, "components": )" + components + "}}");
    }
    void content(const Lists& l = {}) const {
        for (int i = 0; i < l.sparks; ++i) templ("150euro/Scintille/" + numbered("s", i, false), l.components);
        for (int i = 0; i < l.impacts; ++i) templ("ProiettiliEsplosioni/" + numbered("p", i, true), l.components);
        for (int i = 0; i < l.crash; ++i) templ("Crashterrain/" + numbered("c", i, true), l.components);
        for (const auto& n : l.buy) templ("EsplosioniBuy/" + n, l.components);
        for (const auto& n : l.blood) templ("BLOODEXP/" + n, l.components);
    }

    // "Player" with a switched-off controller that never starts: the look-up
    // finds it, and only its facing and pool object are read.
    CharacterMove* makeHero(bool facesLeft) {
        SceneObject* o = game.createObject("Player");
        o->setTag("Player");
        o->setActive(false);
        CharacterMove* h = o->addComponent<CharacterMove>();
        h->setEnabled(false);
        h->haRuotato = facesLeft;
        o->setActive(true);
        return h;
    }
    Quarnel* makeRegistry() {
        SceneObject* o = game.createObject("PoolerList");
        o->setTag("--PoolerList");
        return o->addComponent<Quarnel>();
    }
    // A pool for every template of every list the catalogue reads.
    void poolEveryTemplate(Quarnel& registry) const {
        for (auto list : {zStaticUtils::getListEsplosioni150Euro(), zStaticUtils::getListEsplosioniProiettili(),
                          zStaticUtils::getInstance_CrashTerrain(), zStaticUtils::getInstance_EslopsioniNemico(),
                          zStaticUtils::getListBloodExplosion()})
            for (const auto& t : *list) registry.addToMasterPoolNoDuplicate(t);
    }

    // Copies that the call made or switched on.
    template <class Call>
    std::vector<SceneObject*> spawnedBy(Call&& call) const {
        std::map<const SceneObject*, bool> before;
        for (SceneObject* o : game.allObjects()) before[o] = o->activeSelf();
        call();
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects()) {
            if (o->isTemplate() || o->name().find("(Clone)") == std::string::npos) continue;
            const auto it = before.find(o);
            if (it == before.end() || (!it->second && o->activeSelf())) out.push_back(o);
        }
        return out;
    }
    static std::size_t flakCount() { return engine::AudioLog::count(flak()); }

    TempFolder dir;
    engine::Game game;
};

inline void expectAt(const SceneObject& o, Vector3 want) {
    const Vector3 p = o.position();
    EXPECT_NEAR(p.x, want.x, 1e-4f);
    EXPECT_NEAR(p.y, want.y, 1e-4f);
    EXPECT_NEAR(p.z, want.z, 1e-4f);
}

}  // namespace exptest
