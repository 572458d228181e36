// The hero's own effects through its catalogue, with the game's content: the
// red burst of the rope jump and the end of the fireball.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "destruction/ExplosionThread.h"
#include "engine/content.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Calls two hero actions and checks that each leaves exactly one copy of its burst at a set offset
// from the hero. The fixture points the content system at the game's folder and resets the static
// variables both before and after, because this state is global and would leak into other tests.
// Copies are found by template name plus the "(Clone)" suffix.
class HeroEffects : public HeroScene {
protected:
    HeroEffects() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
    }
    ~HeroEffects() override {
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }
    std::vector<SceneObject*> copiesOf(const std::string& templ) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == templ + "(Clone)") out.push_back(o);
        return out;
    }
};

}  // namespace

TEST_F(HeroEffects, TheRopeJumpAndTheFireballEndShowTheirBursts) {
    ground();
    buildHero();
    settle();
    // Both names are taken by list position, so reordering those lists changes which burst the
    // test expects.
    const std::string red = zStaticUtils::getListEsplosioni150Euro()->at(0)->name();
    const std::string sfera = zStaticUtils::getListEsplosioniProiettili()->at(11)->name();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string templ;
        Vector3 offset;  // from the hero, at the depth given
        bool keepsDepth;
    };
    const std::vector<Case> cases = {
        // Airborne, so that no jump is started as well.
        {"rope jump",
         [&] {
             hero->jumpCount = 1;
             hero->delayJUP2();
         },
         red, {1, 1, 0}, false},
        {"fireball end",
         [&] {
             hero->sferaFuoco = true;
             hero->firesSfera = world->createObject("sfera");
             hero->SferaDiFuocoActionOFF();
         },
         sfera, {1.5f, -1.5f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected x offsets are written for this value of the flag, so each case starts from
        // it.
        hero->haRuotato = false;
        const Vector3 at = playerObject->position();
        c.act();
        const auto copies = copiesOf(c.templ);
        // Stops the test here on failure, since copies[0] below needs an element.
        ASSERT_EQ(copies.size(), 1u);
        const Vector3 p = copies[0]->position();
        EXPECT_NEAR(p.x, at.x + c.offset.x, 1e-4f);
        EXPECT_NEAR(p.y, at.y + c.offset.y, 1e-4f);
        // The rope burst goes to the fixed depth -7, while the fireball's keeps the hero's z;
        // offset.z is not used.
        EXPECT_NEAR(p.z, c.keepsDepth ? at.z : -7, 1e-4f);
    }
}
