/*
 * Measures a piece of terrain at start and can hand it to a distance tracker. createTerrain finds
 * the outermost path vertices, settaOnOffDistance widens them into a world range, and meshDistanza
 * passes range and corner points to a MeshDistance on a new parent object. Separately, old builds
 * a second, hidden terrain from a copy of this one. If that copy exists before start runs, start
 * skips the measuring.
 */
#include "world/LateralCollisionPerfect.h"

#include "engine/game.h"
#include "engine/mesh.h"
#include "engine/path_terrain.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/MeshDistance.h"

using engine::PathTerrain;

void LateralCollisionPerfect::start() {
    // The height band is centred on CenterDistanceUP when set, else on the piece: centre 10 and
    // y_distance 4 give 6 to 14.
    const float centre = CenterDistanceUP ? CenterDistanceUP->position().y : object().position().y;
    yDisntance_min = centre - y_distance;
    yDisntance_max = centre + y_distance;
    player = zStaticUtils::getPlayer();
    if (!terrainInstance2) createTerrain();
}

void LateralCollisionPerfect::createTerrain() {
    auto* path = getComponent<PathTerrain>();
    if (!path) return;
    // A stored edge of exactly 0 counts as not yet set, as the levels were measured.
    for (const engine::Vector2& v : path->pathVertices) {
        if (minXVertice == 0 || minXVertice > v.x) {
            minXVertice = v.x;
            pointMaxLeft = v;
        }
    }
    for (const engine::Vector2& v : path->pathVertices) {
        if (maxVertice == 0 || maxVertice < v.x) {
            maxVertice = v.x;
            pointMaxRight = v;
        }
    }
    // The scans must be finished first, since this call overwrites both edges with world values.
    settaOnOffDistance();
}

// Turns the path's own x values into world ones with a margin. With edges -3 and 5, the piece at x
// 100 and x_distance 20, the range becomes 77 to 125. The corner points stay in path coordinates.
// It adds to the stored edges, so a second call would shift and widen them again.
void LateralCollisionPerfect::settaOnOffDistance() {
    if (!isDistanceDelete) return;
    const float x = object().position().x;
    maxVertice = maxVertice + x + x_distance;
    minXVertice = minXVertice + x - x_distance;
    if (isAutoGestione) meshDistanza();
}

void LateralCollisionPerfect::meshDistanza() {
    engine::SceneObject& piece = object();
    // The holder takes the piece's present parent, so this must be read before the piece is moved
    // under the holder.
    engine::SceneObject* holder = engine::Game::current().createObject(piece.name() + " distance", piece.parent());
    // The holder is placed while still empty; moving it after the piece had joined would carry the
    // piece along.
    holder->setPosition(piece.position());
    padre = holder;
    auto* tracker = holder->addComponent<MeshDistance>();
    tracker->autoSetPlayer();
    tracker->catenaRealtiva = &piece;
    tracker->isInCorner = true;
    tracker->setRangeXMax(maxVertice);
    tracker->setRangeXmin(minXVertice);
    tracker->settaVerticeDestro(pointMaxRight);
    tracker->settaVerticeSinistro(pointMaxLeft);
    // The range and both corner points are set before the corners are generated.
    tracker->generazioneCorner();
    piece.setParent(holder);
}

// This has an effect on old only if it runs first, since old reads scostamentoInY when it places
// the copy.
void LateralCollisionPerfect::setOffset() {
    if (tipologiaTerreno == "MaterialPP") scostamentoInY = 0;
}

void LateralCollisionPerfect::old() {
    auto* source = getComponent<PathTerrain>();
    if (!source) return;
    // The copy is taken before the source's offsets change, so settings not written below, such as
    // its bottom offset, keep the source's earlier values.
    engine::SceneObject* copy = engine::SceneObject::instantiate(object(), object().parent());
    terrainInstance2 = copy;
    source->surfaceOffset[PathTerrain::Bottom] = 0;
    const engine::Vector3 at = object().position();
    copy->setPosition({at.x, at.y + scostamentoInY, at.z});
    auto* path = copy->getComponent<PathTerrain>();
    path->surfaceOffset[PathTerrain::Top] = 0;
    path->edgeCollision[PathTerrain::Top] = false;
    // This branch overrides the top settings made just above. Of the copy's edges only top and
    // left then collide, and the source's side offsets stay as they are.
    if (tipologiaTerreno == roccia_gialla) {
        path->edgeCollision[PathTerrain::Top] = true;
        path->surfaceOffset[PathTerrain::Top] = 0.00001f;
        path->surfaceOffset[PathTerrain::Left] = 0;
        path->surfaceOffset[PathTerrain::Right] = -0.2f;
        path->edgeCollision[PathTerrain::Bottom] = false;
        path->edgeCollision[PathTerrain::Left] = true;
        path->edgeCollision[PathTerrain::Right] = false;
    } else {
        // Other terrain changes both pieces: the source's sides get -5 and the copy's -0.3. The
        // copy's top and bottom do not collide, while its left and right keep the collision
        // setting copied from the source.
        source->surfaceOffset[PathTerrain::Left] = source->surfaceOffset[PathTerrain::Right] = -5;
        path->surfaceOffset[PathTerrain::Left] = path->surfaceOffset[PathTerrain::Right] = -0.3f;
        path->edgeCollision[PathTerrain::Bottom] = false;
    }
    // The copy is not drawn but carries the terrain tag, so code that looks for that tag finds it
    // as well.
    path->setMeshVisible(false);
    copy->setTag("terrain");
}

ENGINE_REGISTER_COMPONENT(LateralCollisionPerfect, r) {
    r.field("CenterDistanceUP", &LateralCollisionPerfect::CenterDistanceUP);
    r.field("isAutoGestione", &LateralCollisionPerfect::isAutoGestione);
    r.field("y_distance", &LateralCollisionPerfect::y_distance);
    r.field("scostamentoInY", &LateralCollisionPerfect::scostamentoInY);
    r.field("tipologiaTerreno", &LateralCollisionPerfect::tipologiaTerreno);
    r.method("old", &LateralCollisionPerfect::old);
}
