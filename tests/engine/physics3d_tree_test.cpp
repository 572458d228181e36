// The world's own moves of a leaf in Bullet's box tree against Bullet's: the
// same tree, node for node and bit for bit, after every move.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "SmallNumbers.h"
#include "engine/physics3d.h"

namespace {

// The same boxes with every standard library.
struct Numbers : SmallNumbers {
    // On a coarse grid, so that boxes often tie for the nearer child, signed zeros included.
    float coarse(float range) {
        const float v = static_cast<float>(below(9) - 4) * range / 4;
        return v == 0 && below(2) ? -0.0f : v;
    }
    float fine(float range) { return (static_cast<float>(below(20001)) / 10000 - 1) * range; }
};

btDbvtAabbMm boxAt(const btVector3& centre, const btVector3& half) {
    return btDbvtAabbMm::FromMM(centre - half, centre + half);
}

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

// Walks both trees together: the same shape, the same boxes to the bit, the same leaves,
// and each node of one always standing for the same node of the other.
class Pairing {
public:
    void check(const btDbvt& bullet, const btDbvt& ours) {
        ASSERT_TRUE(same(bullet.m_free, ours.m_free)) << "the spare node";
        ASSERT_TRUE(same(bullet.m_root, ours.m_root)) << "the root";
        if (bullet.m_root) {
            EXPECT_EQ(bullet.m_root->parent, nullptr);
            EXPECT_EQ(ours.m_root->parent, nullptr);
            walk(bullet.m_root, ours.m_root);
        }
    }

private:
    bool same(const btDbvtNode* a, const btDbvtNode* b) {
        if (!a || !b) return a == b;
        auto [ia, newA] = partner_.try_emplace(a, b);
        auto [ib, newB] = back_.try_emplace(b, a);
        return ia->second == b && ib->second == a && newA == newB;
    }
    void walk(const btDbvtNode* a, const btDbvtNode* b) {
        ASSERT_TRUE(same(a, b));
        ASSERT_TRUE(sameBits(a->volume.Mins(), b->volume.Mins()) && sameBits(a->volume.Maxs(), b->volume.Maxs()));
        ASSERT_EQ(a->isleaf(), b->isleaf());
        if (a->isleaf()) {
            ASSERT_EQ(a->data, b->data);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(same(a->childs[i]->parent, b->childs[i]->parent));
            ASSERT_EQ(a->childs[i]->parent, a);
            walk(a->childs[i], b->childs[i]);
        }
    }
    std::map<const btDbvtNode*, const btDbvtNode*> partner_, back_;
};

}  // namespace

TEST(Physics3DTree, MovingALeafMakesBulletsTreeNodeForNode) {
    struct Case {
        const char* name;
        int leaves;
        int lookahead;     // the tree's setting: -1 from the root, else that many steps up
        float spread;      // how far apart the leaves are
        float moves;       // how far a leaf moves, at most
        bool grid;         // on a coarse grid: many ties and signed zeros
        bool withMargin;   // the broad phase's update: a moved box grows by a margin and a velocity
        bool withNaN;      // now and then a box with a NaN
    };
    const Case cases[] = {
        {"one leaf", 1, -1, 1, 1, false, false, false},
        {"two leaves", 2, -1, 1, 3, false, false, false},
        {"small drifts", 60, -1, 10, 0.2f, false, true, false},
        {"jumps across", 60, -1, 10, 20, false, false, false},
        {"ties on a grid", 40, -1, 2, 2, true, true, false},
        {"a lookahead of one", 50, 1, 10, 3, false, false, false},
        {"a lookahead of three", 50, 3, 10, 3, true, true, false},
        {"NaNs", 30, -1, 5, 5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Numbers n{{12345u + static_cast<std::uint32_t>(c.leaves)}};
        btDbvt bullet, ours;
        bullet.m_lkhd = ours.m_lkhd = c.lookahead;
        std::vector<btDbvtNode*> inBullet, inOurs;
        std::vector<int> tags(static_cast<std::size_t>(c.leaves));
        auto someBox = [&](const btVector3& around, float range) {
            auto at = [&](float r) { return c.grid ? n.coarse(r) : n.fine(r); };
            const btVector3 centre = around + btVector3(at(range), at(range), at(range));
            const btVector3 half(std::fabs(at(1)) + 0.25f, std::fabs(at(1)) + 0.25f, std::fabs(at(1)) + 0.25f);
            btDbvtAabbMm box = boxAt(centre, half);
            if (c.withNaN && n.below(10) == 0) box.tMins().setY(std::numeric_limits<float>::quiet_NaN());
            return box;
        };
        for (int i = 0; i < c.leaves; ++i) {
            const btDbvtAabbMm box = someBox(btVector3(0, 0, 0), c.spread);
            inBullet.push_back(bullet.insert(box, &tags[static_cast<std::size_t>(i)]));
            inOurs.push_back(ours.insert(box, &tags[static_cast<std::size_t>(i)]));
        }
        Pairing pairing;
        pairing.check(bullet, ours);
        for (int move = 0; move < 400 && !::testing::Test::HasFailure(); ++move) {
            const auto i = static_cast<std::size_t>(n.below(c.leaves));
            const btDbvtAabbMm& now = inBullet[i]->volume;
            btDbvtAabbMm box = someBox(now.Center(), c.moves), copy = box;
            if (c.withMargin) {
                const btVector3 velocity(c.grid ? n.coarse(0.5f) : n.fine(0.5f), n.fine(0.5f), 0);
                const float margin = n.below(2) ? 0.05f : 0;
                const bool movedInBullet = bullet.update(inBullet[i], box, velocity, margin);
                EXPECT_EQ(engine::detail::moveLeaf(ours, inOurs[i], copy, velocity, margin), movedInBullet);
            } else {
                bullet.update(inBullet[i], box);
                engine::detail::moveLeaf(ours, inOurs[i], copy);
            }
            pairing.check(bullet, ours);
        }
        EXPECT_EQ(bullet.m_leaves, ours.m_leaves);
    }
}
