// Distance switching by the main camera: per-object windows, path pieces
// measured from their vertices, and the self-managed tracker.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/path_terrain.h"
#include "engine/physics2d.h"
#include "world/DistanceController.h"
#include "world/LateralCollisionPerfect.h"
#include "world/MeshDistance.h"
#include "world/OcclusingObject.h"
#include "world/Proximity.h"
#include "world/PuntualOcclusion.h"
#include "player/CharacterMove.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kProxFrame = 1.0f / 60.0f;

// Holds one camera tagged as the main one and builds objects with the tag the switcher looks for.
// Objects have to exist before the first frame after switcher(), since it lists them once, when it
// starts.
class ProximityScene : public ::testing::Test {
protected:
    ProximityScene() {
        engine::Log::setEcho(false);
        // The log is shared between tests, so it is emptied here and a later count of warnings
        // starts from zero.
        engine::Log::clear();
        game.settings().declareTag("Nemici");
        camera = game.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
    }
    void cameraAt(float x, float y = 0) { camera->setPosition({x, y, -10}); }
    // A half of 0 means the default half width of 230. The ranges below and above count only when
    // upper is true.
    SceneObject* holder(float x, float y = 0, float half = 0, bool upper = false, float below = 0, float above = 0) {
        SceneObject* o = game.createObject("holder");
        o->setTag("Nemici");
        o->setPosition({x, y, 0});
        auto* d = o->addComponent<DistanceController>();
        d->distanceOcclusing = half;
        d->isUpperControlDistance = upper;
        d->y_min_distance = below;
        d->y_max_distance = above;
        return o;
    }
    // The vertices are relative to the piece: -10 on a piece at x 300 lies at 290. A yBand of 0
    // means no check of height. With self set, the piece is switched by a tracker of its own and
    // not by the Proximity object.
    SceneObject* pathPiece(float x, std::vector<engine::Vector2> path, bool self, float yBand = 0) {
        SceneObject* o = game.createObject("piece");
        o->setTag("Nemici");
        o->setPosition({x, 0, 0});
        o->addComponent<engine::PathTerrain>()->pathVertices = std::move(path);
        auto* l = o->addComponent<LateralCollisionPerfect>();
        l->isAutoGestione = self;
        l->y_distance = yBand;
        return o;
    }
    Proximity* switcher(bool vertex = false) {
        auto* p = game.createObject("Proximity")->addComponent<Proximity>();
        p->taggo = "Nemici";
        p->isDistanceTerreainVertex = vertex;
        return p;
    }
    // Rounds to whole frames: 0.45 s is 27 frames, 0.05 s is 3.
    void run(float seconds) { game.runFrames(static_cast<int>(seconds / kProxFrame + 0.5f), kProxFrame); }

    engine::Game game;
    SceneObject* camera = nullptr;
};

TEST_F(ProximityScene, WindowEdgesOfAHolder) {
    struct Case {
        const char* name;
        float half;
        bool upper;
        float camX, camY;
        bool on;
    } cases[] = {
        {"inside the default 230", 0, false, 229, 0, true},
        {"exactly at x_max_distance is out", 0, false, 230, 0, false},
        {"exactly at x_min_distance is out", 0, false, -230, 0, false},
        {"vertical range ignored when not asked", 0, false, 0, 500, true},
        {"vertical range applies when asked", 0, true, 0, 500, false},
        {"inside the vertical range", 0, true, 0, 5, true},
        {"negative half width: never in range", -10, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A game of its own per case, so the list and the timing of the passes start afresh.
        engine::Game local;
        local.settings().declareTag("Nemici");
        SceneObject* cam = local.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        cam->setPosition({c.camX, c.camY, -10});
        SceneObject* o = local.createObject("holder");
        o->setTag("Nemici");
        auto* d = o->addComponent<DistanceController>();
        // The window is open at both ends: 229 is in, 230 is out. With -10 its limits become 10
        // and -10, and no camera position is above the first and below the second.
        d->distanceOcclusing = c.half;
        d->isUpperControlDistance = c.upper;
        d->y_min_distance = 10;
        d->y_max_distance = 10;
        auto* p = local.createObject("Proximity")->addComponent<Proximity>();
        p->taggo = "Nemici";
        // Half a second, enough for a pass at 0.4 s.
        local.runFrames(30, kProxFrame);
        EXPECT_EQ(o->activeSelf(), c.on);
        if (c.half == 0) {
            EXPECT_FLOAT_EQ(d->xMaxDistance(), 230);
        }
    }
}

TEST_F(ProximityScene, PassesEveryFourTenthsAndStandStillInPause) {
    SceneObject* far = holder(1000);
    switcher();
    cameraAt(0);
    run(0.5f);
    EXPECT_FALSE(far->activeSelf());
    cameraAt(1000);
    // Frames go on with a time scale of 0, but the clock of the passes does not, so the camera's
    // move goes unnoticed.
    game.setTimeScale(0);
    run(1.0f);
    EXPECT_FALSE(far->activeSelf()) << "no pass while paused";
    game.setTimeScale(1);
    // Longer than 0.4 s, so a pass falls within it whatever time was left before the pause.
    run(0.45f);
    EXPECT_TRUE(far->activeSelf());
}

TEST_F(ProximityScene, ListHoldsOnlyObjectsActiveAtStart) {
    SceneObject* later = holder(0);
    later->setActive(false);
    switcher();
    // The list must be taken while the object is still off; turning it on before this run would
    // get it listed.
    run(0.1f);
    later->setActive(true);
    cameraAt(5000);
    run(1.0f);
    EXPECT_TRUE(later->activeSelf()) << "not listed, so never switched";
}

TEST_F(ProximityScene, DestroyedEntriesAreSkipped) {
    SceneObject* gone = holder(0);
    SceneObject* kept = holder(2000);
    switcher();
    run(0.1f);
    SceneObject::destroy(gone);
    // The list was taken before the destruction, so the passes meet a dead entry and must go over
    // it without a warning.
    run(1.0f);
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

TEST_F(ProximityScene, VertexScanTakesZeroAsUnset) {
    SceneObject* o = pathPiece(0, {{0, 0}, {5, 1}, {10, 0}}, false);
    o->getComponent<LateralCollisionPerfect>()->isDistanceDelete = false;
    run(0.05f);
    auto* l = o->getComponent<LateralCollisionPerfect>();
    // The vertices are at x 0, 5 and 10. A minimum of 0 looks unset, so the vertex at 5 replaces
    // it, and 10 is not smaller.
    EXPECT_FLOAT_EQ(l->minXVertice, 5);
    EXPECT_FLOAT_EQ(l->maxVertice, 10);
    EXPECT_FLOAT_EQ(l->pointMaxLeft.x, 5);
}

TEST_F(ProximityScene, SelfManagedPieceGetsItsTrackerWindow) {
    SceneObject* piece = pathPiece(300, {{-10, 0}, {10, 0}, {10, -2}, {-10, -2}}, true);
    cameraAt(0);
    run(0.05f);
    auto* l = piece->getComponent<LateralCollisionPerfect>();
    // The vertices span 290 to 310. A margin of 50 gives the tracker 240 to 360, and another 50
    // gives 190 to 410 for the switcher.
    EXPECT_FLOAT_EQ(l->minXVertice, 240);
    EXPECT_FLOAT_EQ(l->maxVertice, 360);
    EXPECT_FLOAT_EQ(l->getMin_V_Float(), 190);
    EXPECT_FLOAT_EQ(l->getMax_V_Float(), 410);
    ASSERT_TRUE(l->padre);
    // The tracker sits on the parent of the piece, so it goes on running while the piece is
    // switched off and can turn it on again.
    EXPECT_EQ(piece->parent(), l->padre.get());
    auto* tracker = l->padre->getComponent<MeshDistance>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_FLOAT_EQ(tracker->rangeXMin, 240);
    EXPECT_FLOAT_EQ(tracker->rangeXMax, 360);
    EXPECT_FALSE(piece->activeSelf());

    struct Case {
        const char* name;
        float camX;
        bool on;
    } cases[] = {
        {"inside", 300, true},
        {"exactly at the right edge: off", 360, false},
        {"between tracker and switcher windows: off", 380, false},
        {"back inside", 241, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameraAt(c.camX);
        // Three frames are enough for the tracker, against the 0.4 s between the passes of the
        // switcher.
        run(0.05f);
        EXPECT_EQ(piece->activeSelf(), c.on);
    }
}

TEST_F(ProximityScene, CrateInsideKeepsSelfManagedPieceOn) {
    // The crate at 300 lies within 240 to 360, which keeps the piece on although the camera is far
    // outside.
    game.createObject("CassaGiusta")->setPosition({300, 0, 0});
    SceneObject* piece = pathPiece(300, {{-10, 0}, {10, 0}, {10, -2}}, true);
    cameraAt(-5000);
    run(0.2f);
    EXPECT_TRUE(piece->activeSelf());
}

TEST_F(ProximityScene, VertexModeSwitchesPiecesButLeavesSelfManagedOnes) {
    SceneObject* listed = pathPiece(300, {{-10, 0}, {10, 0}, {10, -2}}, false);
    SceneObject* own = pathPiece(300, {{-10, 0}, {10, 0}, {10, -2}}, true);
    SceneObject* banded = pathPiece(300, {{-10, 0}, {10, 0}, {10, -2}}, false, 20);
    switcher(true);
    struct Case {
        const char* name;
        float camX, camY;
        bool listedOn, bandedOn, ownOn;
    } cases[] = {
        {"inside the wider switcher window", 400, 0, true, true, false},
        {"exactly at 410: off", 410, 0, false, false, false},
        {"above the band", 300, 25, true, false, true},
        {"just inside 190", 191, 0, true, true, false},
    };
    for (const Case& c : cases) {
        // At camera x 400 the listed pieces are within 190 to 410, but the self-managed one is
        // outside 240 to 360. At height 25 the piece with a band of 20 goes off, while the listed
        // one without a band stays on.
        SCOPED_TRACE(c.name);
        cameraAt(c.camX, c.camY);
        run(0.45f);
        EXPECT_EQ(listed->activeSelf(), c.listedOn);
        EXPECT_EQ(banded->activeSelf(), c.bandedOn);
        EXPECT_EQ(own->activeSelf(), c.ownOn) << "only its own tracker's 240..360 counts";
    }
}

TEST_F(ProximityScene, PointOcclusionFollowsTheHeroInItsBox) {
    SceneObject* heroObject = game.createObject("Player");
    auto* heroMove = heroObject->addComponent<CharacterMove>();
    (void)heroMove;
    SceneObject* occluder = game.createObject("occluder");
    auto* p = game.createObject("occlusion")->addComponent<PuntualOcclusion>();
    p->occlusionObject = occluder;
    p->minPosition = game.createObject("left");
    p->minPosition->setPosition({10, 0, 0});
    p->maxPosition = game.createObject("right");
    p->maxPosition->setPosition({20, 0, 0});
    struct Case {
        const char* name;
        float x, y;
        bool on;
    } cases[] = {
        {"inside", 15, 0, true},
        {"exactly at the right edge", 20, 0, false},
        {"no y markers: any height", 15, 500, true},
        {"left of the box", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heroObject->setPosition({c.x, c.y, 0});
        // Called directly after the hero is placed, so no physics step can move him in between.
        p->fixedUpdate();
        EXPECT_EQ(occluder->activeSelf(), c.on);
    }
}

TEST_F(ProximityScene, ObjectLeavingAnOcclusionZoneGoesOff) {
    SceneObject* zone = game.createObject("zone");
    auto* occ = zone->addComponent<OcclusingObject>();
    struct Case {
        const char* name;
        const char* tag;
        bool exitTurnsOff;
    } cases[] = {
        {"plain object", "Untagged", true},
        {"rope stays", "rope2D", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.settings().declareTag(c.tag);
        SceneObject* o = game.createObject("mover");
        o->setTag(c.tag);
        auto* shape = o->addComponent<engine::BoxCollider2D>();
        shape->isTrigger = true;
        game.step(kProxFrame);
        // Leaving turns the plain object off and staying turns it on again; a rope2D object keeps
        // its state on leaving.
        occ->onTriggerExit2D(*shape);
        EXPECT_EQ(!o->activeSelf(), c.exitTurnsOff);
        occ->onTriggerStay2D(*shape);
        EXPECT_TRUE(o->activeSelf());
    }
}

}  // namespace
