/*
 * Builds a fixed x window once in start() and compares the camera with it on every physics step,
 * setting the chain only when the answer differs from its current state. The order in start()
 * matters: the half-widths get their defaults before the bounds are built from them. The camera is
 * also looked up there, since isINRANGE() needs it from the first step on.
 */
#include "world/MyRopeDistanceRemove.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kRopeWindowDefault = 40;
const std::string kRopeMainCameraTag = "MainCamera";
}  // namespace

void MyRopeDistanceRemove::start() {
    autoSetPlayer();
    // Each side defaults on its own: at x = 100 with rangeXMax_add 10 and rangeXMin_add 0 the
    // window runs from 60 to 110.
    if (rangeXMax_add == 0) rangeXMax_add = kRopeWindowDefault;
    if (rangeXMin_add == 0) rangeXMin_add = kRopeWindowDefault;
    cameraInstance = zStaticUtils::firstWithTag(kRopeMainCameraTag);
    setRangeXMax();
    setRangeXmin();
    // The chain begins switched off; the first fixedUpdate() turns it on if the camera is already
    // inside.
    if (engine::SceneObject* chain = catenaRealtiva.get()) chain->setActive(false);
    else engine::SceneObject::destroy(&object());
}

void MyRopeDistanceRemove::fixedUpdate() {
    engine::SceneObject* chain = catenaRealtiva.get();
    if (!chain) return;
    const bool inRange = isINRANGE();
    if (inRange != chain->activeSelf()) chain->setActive(inRange);
}

bool MyRopeDistanceRemove::isINRANGE() const {
    const float x = cameraInstance.checked()->position().x;
    return x > rangeXMin && x < rangeXMax;
}

// The bounds do not follow the object: after it moves, both setters must run again to re-centre
// the window.
void MyRopeDistanceRemove::setRangeXMax() { rangeXMax = object().position().x + rangeXMax_add; }
void MyRopeDistanceRemove::setRangeXmin() { rangeXMin = object().position().x - rangeXMin_add; }
void MyRopeDistanceRemove::autoSetPlayer() { player = zStaticUtils::getPlayer(); }

ENGINE_REGISTER_COMPONENT(MyRopeDistanceRemove, r) {
    r.field("catenaRealtiva", &MyRopeDistanceRemove::catenaRealtiva);
    r.field("player", &MyRopeDistanceRemove::player);
    r.field("rangeXMax_add", &MyRopeDistanceRemove::rangeXMax_add);
    r.field("rangeXMin_add", &MyRopeDistanceRemove::rangeXMin_add);
    r.field("rangeXMax", &MyRopeDistanceRemove::rangeXMax);
    r.field("rangeXMin", &MyRopeDistanceRemove::rangeXMin);
    r.field("cameraInstance", &MyRopeDistanceRemove::cameraInstance);
    r.method("setRangeXMax", &MyRopeDistanceRemove::setRangeXMax);
    r.method("setRangeXmin", &MyRopeDistanceRemove::setRangeXmin);
    r.method("autoSetPlayer", &MyRopeDistanceRemove::autoSetPlayer);
}
