/*
 * Breaks a coin holder in two steps: one makes the coins at the markers and destroys the holder,
 * the other moves two prepared fragment copies into place and shatters them. start makes those
 * copies in advance and parks them, so the second step does nothing, sound included, when no
 * template was set. Contact runs both steps if isAutoExplosion is on, and other callers can run
 * either alone. Only the coin step guards itself against repetition.
 */
#include "destruction/CreateCoinsWithPos.h"

#include "destruction/AzionaExploded2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "utils/MeshSortingOrder.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

const Vector3 kParked{1000, 1000, 1000};

// Gives null when the resource is not found, so callers have to test the result.
SceneObject* copyOf(const char* resource) {
    SceneObject* t = zStaticUtils::getResourceGameobjectName(resource);
    return t ? SceneObject::instantiate(*t) : nullptr;
}

void shatter(const engine::Ref<SceneObject>& copy, Vector3 at) {
    if (!copy) return;
    copy->setPosition(at);
    if (auto* a = copy->getComponent<AzionaExploded2d>()) a->azionaEsplosione();
}

}  // namespace

void CreateCoinsWithPos::start() {
    if (!sonoroAnimazioneDeath.empty()) zStaticUtils::preloadSoundRuntime(sonoroAnimazioneDeath, this);
    if (!exploderObj) return;
    fakeCassa = zStaticUtils::getChildFromName(gameObject(), "FakeCassa");
    explosionExploder = SceneObject::instantiate(*exploderObj);
    explosionExploder2 = SceneObject::instantiate(*exploderObj);
    explosionExploder->setPosition(kParked);
    explosionExploder2->setPosition(kParked);
}

void CreateCoinsWithPos::onTriggerEnter(engine::Collider& other) {
    if (!isAutoExplosion) return;
    // Lowering the name first lets "Enemy" and "ENEMY" both match the "enem" search below.
    const std::string lower = engine::toLowerAscii(other.object().name());
    const engine::Ref<engine::Collider> ref(&other);
    const bool breaks = other.compareTag(z_nomi::collison_player3d) || other.compareTag(z_nomi::bullet_pistol_one) ||
                        zStaticUtils::isSpada(ref) || zStaticUtils::isSpadaElectric(ref) ||
                        lower.find("enem") != std::string::npos;
    if (!breaks) return;
    // This order relies on destroy taking effect later: azionaExploder still reads this object's
    // position and fields after its removal has been requested.
    istanziaMoneteAfterCassaDistrutta();
    azionaExploder();
}

void CreateCoinsWithPos::istanziaMoneteAfterCassaDistrutta() {
    // Holds for direct calls as well as contacts. With an empty marker list the holder is still
    // destroyed, just without coins.
    if (isCoinsCreate) return;
    for (const auto& marker : listaPosizioni) InstanceCoins(marker.get());
    isCoinsCreate = true;
    SceneObject::destroy(gameObject());
}

// Makes one coin from the kCoinWhite template and, while numeroMondo is 1 to 3, a second one at
// the same marker. With numeroMondo 2, that is a kCoinWhite copy renamed to argento and a
// kCoinBlue copy under its own name.
void CreateCoinsWithPos::InstanceCoins(SceneObject* posizione) {
    SceneObject* coin = copyOf(kCoinWhite);
    const int mondo = CharacterMove::numeroMondo;
    // CoinsCollision prices a coin by its object name, so renaming changes what it is worth while
    // it keeps the look of its template.
    if (coin && (mondo == 1 || mondo == 2)) coin->setName(z_nomi::argento);
    if (coin && mondo == 3) coin->setName(z_nomi::platino);
    if (mondo >= 1 && mondo <= 3) {
        const char* second = mondo == 1 ? kCoinWhite : mondo == 2 ? kCoinBlue : kCoinRed;
        if (SceneObject* extra = copyOf(second)) {
            // It keeps its template's name, and so counts by it.
            if (posizione) extra->setPosition({posizione->position().x, posizione->position().y, 0});
            if (SceneObject* c = zStaticUtils::getFirstChild(extra))
                if (auto* order = c->getComponent<MeshSortingOrder>()) {
                    // Both coins share one marker point, so the second one's picture gets its own
                    // sorting order and depth.
                    order->order = 5;
                    const Vector3 p = c->localPosition();
                    c->setLocalPosition({p.x, p.y, -5});
                }
        }
    }
    // A null marker leaves the coin where it was instantiated. Otherwise only x and y are taken
    // from the marker and z is set to 0.
    if (coin && posizione) coin->setPosition({posizione->position().x, posizione->position().y, 0});
    // A direct call for a single marker also removes the holder.
    SceneObject::destroy(gameObject());
}

void CreateCoinsWithPos::azionaExploder() {
    if (!explosionExploder) return;
    playSonoroCassaExploder();
    const Vector3 at = object().position();
    shatter(explosionExploder, at);
    shatter(explosionExploder2, at);
    if (fakeCassa) fakeCassa->setActive(false);
    // Reached only when the fragment copies exist, so a holder without exploderObj shows no extra
    // burst either.
    if (expYellow) SceneObject::instantiate(*expYellow, at, expYellow->rotation());
}

void CreateCoinsWithPos::playSonoroCassaExploder() {
    if (!sonoroAnimazioneDeath.empty()) engine::SoundManager::playEffect(sonoroAnimazioneDeath);
}

ENGINE_REGISTER_COMPONENT(CreateCoinsWithPos, r) {
    r.field("expYellow", &CreateCoinsWithPos::expYellow);
    r.field("isAutoExplosion", &CreateCoinsWithPos::isAutoExplosion);
    r.field("exploderObj", &CreateCoinsWithPos::exploderObj);
    r.field("listaPosizioni", &CreateCoinsWithPos::listaPosizioni);
    r.field("sonoroAnimazioneDeath", &CreateCoinsWithPos::sonoroAnimazioneDeath);
    r.method("istanziaMoneteAfterCassaDistrutta", &CreateCoinsWithPos::istanziaMoneteAfterCassaDistrutta);
    r.method("azionaExploder", &CreateCoinsWithPos::azionaExploder);
    r.method("playSonoroCassaExploder", &CreateCoinsWithPos::playSonoroCassaExploder);
}
