#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"

#include "ContactRecorder.h"

using namespace engine;

namespace {

// Handle no contacts, each of a size of its own, so that one freed leaves its
// place to the next of its kind only.
struct SmallQuiet3D : Component {};
struct LargeQuiet3D : Component {
    unsigned char room[256] = {};
};

// Two triggers staying put, one inside the other, of which the zone's side
// hears nothing at first.
struct QuietZone3D {
    std::vector<std::string> log;  // before the runtime: its teardown still reports exits into it
    Game game;
    SceneObject* zone = box("zone", {4, 4, 4});
    SmallQuiet3D* first = nullptr;
    SmallQuiet3D* last = nullptr;
    SceneObject* blade = nullptr;

    QuietZone3D() {
        // Room in the zone's list for what is added later, made before the walk first looks at it.
        auto* spare = zone->addComponent<LargeQuiet3D>();
        auto* spare2 = zone->addComponent<LargeQuiet3D>();
        SceneObject::destroyImmediate(spare);
        SceneObject::destroyImmediate(spare2);
        first = zone->addComponent<SmallQuiet3D>();
        last = zone->addComponent<SmallQuiet3D>();
        blade = box("blade", {0.5f, 0.5f, 0.5f});
        listen(blade, "blade");
        steps(1);
        blade->setPosition({0, 0, 0.001f});  // moved: the pair of the two is tested
        steps(3);
    }
    SceneObject* box(const std::string& name, Vector3 size) {
        SceneObject* o = game.createObject(name);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = true;
        return o;
    }
    void listen(SceneObject* o, const std::string& label) {
        auto* ears = o->addComponent<Contacts3D>();
        ears->log = &log;
        ears->label = label;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.step(Game::kFixedDeltaTime);
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace

// A side that hears none of a pair's stays is passed over while its component
// list is as it was seen. However the list comes to hold a listener between
// two steps, the listener hears the stays from the next step on: the list
// grown, grown with its last component in the same place, or as long as
// before with a last component of the same call-backs elsewhere.
TEST(QuietContactSide3D, AListenerComingIntoTheListHearsTheNextStays) {
    enum class Change { Appended, AsLongAsBefore, BeforeANewLastInThePlaceOfTheOld };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"added after the quiet ones", Change::Appended},
        {"in the place of two freed, followed by another quiet one", Change::AsLongAsBefore},
        {"followed by a quiet one in the freed place of the last", Change::BeforeANewLastInThePlaceOfTheOld},
    };
    bool reuseWithheld = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietZone3D s;
        const int stays = s.count("blade triggerStay zone");
        ASSERT_GE(stays, 2);
        const std::size_t before = s.zone->components().size();
        const void* lastPlace = s.last;
        switch (c.change) {
            case Change::Appended:
                s.listen(s.zone, "zone");
                s.steps(2);
                break;
            case Change::AsLongAsBefore:
                SceneObject::destroyImmediate(s.first);
                SceneObject::destroyImmediate(s.last);
                s.listen(s.zone, "zone");
                s.zone->addComponent<SmallQuiet3D>();
                ASSERT_EQ(s.zone->components().size(), before);
                s.steps(2);
                break;
            case Change::BeforeANewLastInThePlaceOfTheOld:
                // Freed at the end of a frame that runs no step; the next of its size takes its place.
                SceneObject::destroyImmediate(s.last);
                s.game.step(Game::kFixedDeltaTime / 2);
                s.listen(s.zone, "zone");
                // The case needs the freed memory reused, which a sanitizer's allocator withholds.
                if (static_cast<const void*>(s.zone->addComponent<SmallQuiet3D>()) != lastPlace) {
                    reuseWithheld = true;
                    continue;
                }
                ASSERT_EQ(s.zone->components().size(), before + 1);
                s.game.step(Game::kFixedDeltaTime / 2);
                s.steps(1);
                break;
        }
        EXPECT_EQ(s.count("zone triggerStay blade"), 2);
        EXPECT_EQ(s.count("blade triggerStay zone"), stays + 2);
    }
    if (reuseWithheld) GTEST_SKIP() << "a new component did not get the freed memory";
}
