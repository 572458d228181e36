#include <gtest/gtest.h>

#include <vector>

#include "engine/game.h"
#include "engine/scene_object.h"

using namespace engine;

namespace {

struct Plain : Component {};
struct Base : Component {
    int value = 0;
};
struct Derived : Base {};
struct MoreDerived : Derived {};
// Its Component part does not start the object: a look-up must hand back the
// pointer to the class asked for, not the component's own.
struct Side {
    virtual ~Side() = default;
    int pad[7] = {};
};
struct Mixed : Side, Component {};
template <int N>
struct Filler : Component {};

// The look-up's answer as the plain cast walk gives it.
template <class T>
T* castWalk(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> castWalkAll(const SceneObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Asks every class of the table of one object, against the cast walk.
void expectSameAnswers(const SceneObject& o) {
    EXPECT_EQ(o.getComponent<Component>(), castWalk<Component>(o));
    EXPECT_EQ(o.getComponent<Plain>(), castWalk<Plain>(o));
    EXPECT_EQ(o.getComponent<Base>(), castWalk<Base>(o));
    EXPECT_EQ(o.getComponent<Derived>(), castWalk<Derived>(o));
    EXPECT_EQ(o.getComponent<MoreDerived>(), castWalk<MoreDerived>(o));
    EXPECT_EQ(o.getComponent<Mixed>(), castWalk<Mixed>(o));
    EXPECT_EQ(o.getComponent<Side>(), castWalk<Side>(o));
    EXPECT_EQ(o.getComponents<Base>(), castWalkAll<Base>(o));
    EXPECT_EQ(o.getComponents<Side>(), castWalkAll<Side>(o));
    EXPECT_EQ(o.getComponents<Filler<3>>(), castWalkAll<Filler<3>>(o));
}

TEST(SceneObjectComponents, LookUpsGiveTheCastsAnswersForEveryClassAndOrder) {
    Game game;
    // Objects whose classes come in other orders and numbers: more classes
    // than a look-up keeps answers for, a class met first as a miss and then
    // as a hit, and base classes found through their derived ones.
    std::vector<SceneObject*> objects;
    auto make = [&](auto... adders) {
        SceneObject* o = game.createObject("o" + std::to_string(objects.size()));
        (adders(*o), ...);
        objects.push_back(o);
    };
    auto plain = [](SceneObject& o) { o.addComponent<Plain>(); };
    auto derived = [](SceneObject& o) { o.addComponent<Derived>(); };
    auto moreDerived = [](SceneObject& o) { o.addComponent<MoreDerived>(); };
    auto base = [](SceneObject& o) { o.addComponent<Base>(); };
    auto mixed = [](SceneObject& o) { o.addComponent<Mixed>(); };
    auto f1 = [](SceneObject& o) { o.addComponent<Filler<1>>(); };
    auto f2 = [](SceneObject& o) { o.addComponent<Filler<2>>(); };
    auto f3 = [](SceneObject& o) { o.addComponent<Filler<3>>(); };
    auto f4 = [](SceneObject& o) { o.addComponent<Filler<4>>(); };
    auto f5 = [](SceneObject& o) { o.addComponent<Filler<5>>(); };
    auto f6to9 = [](SceneObject& o) {
        o.addComponent<Filler<6>>();
        o.addComponent<Filler<7>>();
        o.addComponent<Filler<8>>();
        o.addComponent<Filler<9>>();
    };
    make(f1, f2, f3, f4, f5, plain, derived, mixed);
    make(mixed, derived, plain);
    make(moreDerived, base, f3, mixed, f3);
    make(base, derived, moreDerived);
    make(f5, f4, f3, f2, f1);
    make();
    make(plain, plain, mixed, mixed);
    make(f1, f2, f3, f4, f5, f6to9, plain, mixed, base);
    // Rounds in turn and back: the answers kept from one object must not
    // answer for another's classes.
    for (int round = 0; round < 3; ++round) {
        for (SceneObject* o : objects) expectSameAnswers(*o);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) expectSameAnswers(**it);
    }
    // The side-based class is handed back through its own part, not the component's.
    const SceneObject& first = *objects[0];
    auto* m = first.getComponent<Mixed>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(static_cast<Component*>(m), first.components()[7].get());
    EXPECT_EQ(first.getComponent<Side>(), static_cast<Side*>(m));
    EXPECT_NE(static_cast<void*>(first.getComponent<Side>()), static_cast<void*>(first.components()[7].get()));
}

TEST(SceneObjectComponents, LookUpsPassOverDestroyedComponents) {
    Game game;
    SceneObject* o = game.createObject("o");
    auto* gone = o->addComponent<Derived>();
    auto* kept = o->addComponent<MoreDerived>();
    EXPECT_EQ(o->getComponent<Base>(), gone);
    game.destroy(gone);
    game.step(1.0f / 60);
    EXPECT_EQ(o->getComponent<Base>(), kept);
    EXPECT_EQ(o->getComponent<Derived>(), kept);
    EXPECT_EQ(o->getComponents<Base>(), std::vector<Base*>{kept});
}

}  // namespace
