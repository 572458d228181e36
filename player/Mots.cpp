/*
 * Mounts two copies of a gun model on a boat and fires them one shortly after the other. start
 * fetches the scene objects, builds the gun types and mounts the first; secletArma1 and
 * secletArma2 clear the mount, then take the same path down to mountPair. That method leaves the
 * copies in armiCorrentiIstanziate and their firing points in positionFire1 and positionFire2,
 * which fireBarrel picks by barrel number. Until a pair is mounted the list is empty and
 * fireMotoscafo returns at once.
 */
#include "player/Mots.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The copy's rotation becomes (0, 0, the boat body's whole-degree z angle).
void turnWithBoat(SceneObject* copy, const Ref<SceneObject>& corpo) {
    zStaticUtils::rotateAngleZ(copy, zStaticUtils::getAngleRotationFloat(corpo));
}

constexpr int kSecondCopyOrder = -7;
constexpr float kShotSpeed = 96;
constexpr float kSecondBarrelDelay = 0.05f;

}  // namespace

void Mots::AmmoInstantiate::setName1(const std::string& n) {
    name = n;
    // Built from the model's name, not from n. A type that has no model yet, as in
    // inizializzaAmmo, gets plain "fire".
    nameAnimation = (ammo ? ammo->name() : std::string{}) + "fire";
}

void Mots::AmmoInstantiate::playAnimationFromObject(const Ref<SceneObject>& padre, const std::string& nomeAnimazione) {
    SceneObject* p = padre.get();
    if (!p) return;
    if (auto* anim = p->getComponent<engine::Animator>()) anim->playInFixedTime(nomeAnimazione + "_fire", -1, 0);
}

void Mots::start() {
    SceneObject* player = SceneObject::find("Player");
    if (!player) return;
    plr = player->getComponent<CharacterMove>();
    posizione_arma_secondaria_motscafo = SceneObject::find("posizione_arma_secondaria_motscafo");
    posizione_arma_primaria_motscafo = SceneObject::find("posizione_arma_primaria_motscafo");
    currentArm = motoscafo_arma_1;
    // Must come first: it fills listAmmo, and the next call mounts only a name it finds there.
    recuperaMotsArm();
    istanziaGameobjectAmmoList(currentArm);
}

void Mots::recuperaMotsArm() {
    // The first type doubles as the mark that all are built, so a later call keeps the existing
    // ones.
    if (mots_arm_type_1_object) return;
    inizializzaAmmo();
    mots_arm_type_1_object->ammo = zStaticUtils::fromResourceLoad(baseUrl, motoscafo_arma_1);
    mots_arm_type_2_object->ammo = zStaticUtils::fromResourceLoad(baseUrl, motoscafo_arma_2);
    // The third type gets no model and stays out of this list, so asking for it by name mounts
    // nothing.
    listAmmo = {mots_arm_type_1_object, mots_arm_type_2_object};
}

void Mots::inizializzaAmmo() {
    auto make = [](const char* nome) {
        auto t = std::make_shared<AmmoInstantiate>();
        t->setName1(nome);
        t->infinite = true;
        return t;
    };
    mots_arm_type_1_object = make(motoscafo_arma_1);
    mots_arm_type_2_object = make(motoscafo_arma_2);
    mots_arm_type_3_object = make(motoscafo_arma_3);
}

SceneObject* Mots::istanziaGameobjectAmmoList(const std::string& nome) {
    // A name that is not listed leaves the mount and currentArm as they were. The result is
    // nullptr either way; the copies are reached through armiCorrentiIstanziate.
    for (const auto& type : listAmmo)
        if (type && type->name == nome) setAmmoPositionInstance(nome, nullptr);
    return nullptr;
}

void Mots::setAmmoPositionInstance(const std::string& nome, const Ref<SceneObject>&) {
    // nome can be a reference to currentArm itself, which makes this a harmless self-assignment.
    // For the same reason, changing currentArm before the comparisons would change nome too.
    currentArm = nome;
    if (nome == motoscafo_arma_1) istanziaArma1_1_2();
    else if (nome == motoscafo_arma_2) istanziaArma2_1_2();
}

// With the mount at (10, 5, 0) the copies are placed at (10, 5, 0) and (11, 6, 0).
void Mots::istanziaArma1_1_2() { mountPair(*mots_arm_type_1_object->ammo.checked(), {0, 0, 0}, {1, 1, 0}); }

void Mots::istanziaArma2_1_2() { mountPair(*mots_arm_type_2_object->ammo.checked(), {0.4f, 0, 0}, {0.2f, 0.5f, 0}); }

// Two copies of the gun model on the mount, each at its offset from it; the
// second draws behind the first.
void Mots::mountPair(const SceneObject& model, engine::Vector3 first, engine::Vector3 second) {
    SceneObject& mount = *posizione_arma_primaria_motscafo.checked();
    SceneObject* a = SceneObject::instantiate(model, mount.position(), engine::Quaternion::identity());
    a->setParent(&mount);
    a->setPosition(mount.position() + first);
    turnWithBoat(a, corpoMotoscafo);
    positionFire1 = zStaticUtils::findChildFromTag(a, "pistol1");

    SceneObject* b = SceneObject::instantiate(model, mount.position() + second, engine::Quaternion::identity());
    turnWithBoat(b, corpoMotoscafo);
    b->setParent(&mount);
    zStaticUtils::set_childd_changeOrderLayer(b, kSecondCopyOrder);
    positionFire2 = zStaticUtils::findChildFromTag(b, "pistol1");
    // The order counts: fireBarrel takes barrel 1 from index 0 and barrel 2 from index 1. The
    // previous list is replaced without destroying its objects, hence clearAmmo before a swap.
    armiCorrentiIstanziate = {a, b};
}

void Mots::clearAmmo() {
    // The loop runs over its own copy of the child list, so it stays valid if destroy alters the
    // original. Every child of the mount goes, not just the two guns.
    if (SceneObject* mount = posizione_arma_primaria_motscafo.get())
        for (SceneObject* c : std::vector<SceneObject*>(mount->children())) SceneObject::destroy(c);
    armiCorrentiIstanziate.clear();
}

void Mots::secletArma1() {
    // Clearing after the mounting would destroy the new pair as well.
    clearAmmo();
    currentArm = motoscafo_arma_1;
    istanziaGameobjectAmmoList(currentArm);
}

void Mots::secletArma2() {
    clearAmmo();
    currentArm = motoscafo_arma_2;
    istanziaGameobjectAmmoList(currentArm);
}

void Mots::fireMotoscafo() {
    if (armiCorrentiIstanziate.empty()) return;
    SceneObject* first = armiCorrentiIstanziate.front().get();
    const std::string name = first ? first->name() : std::string{};
    // The type comes from the first copy's name, not from currentArm, and the substring match
    // accepts extra text around it. If that copy is gone the name is empty and neither branch
    // runs.
    if (name.find(motoscafo_arma_1) != std::string::npos) {
        motoscafo_arma_1_fire_1();
        // This string must stay equal to the one registered for the method at the end of the file.
        invoke("motoscafo_arma_1_fire_2", kSecondBarrelDelay);
    } else if (name.find(motoscafo_arma_2) != std::string::npos) {
        motoscafo_arma_2_fire_1();
        invoke("motoscafo_arma_2_fire_2", kSecondBarrelDelay);
    }
}

void Mots::motoscafo_arma_1_fire_1() { fireBarrel(1, 1); }
void Mots::motoscafo_arma_1_fire_2() { fireBarrel(1, 2); }
void Mots::motoscafo_arma_2_fire_1() { fireBarrel(2, 1); }
void Mots::motoscafo_arma_2_fire_2() { fireBarrel(2, 2); }

void Mots::fireBarrel(int type, int k) {
    const std::size_t index = static_cast<std::size_t>(k - 1);
    // The second barrel fires after a delay, when clearAmmo may have emptied the list, so the
    // index is checked first. The check covers the animation alone.
    if (index < armiCorrentiIstanziate.size() && armiCorrentiIstanziate[index])
        AmmoInstantiate::playAnimationFromObject(armiCorrentiIstanziate[index],
                                                 type == 1 ? motoscafo_arma_1 : motoscafo_arma_2);
    const Ref<SceneObject>& barrel = k == 1 ? positionFire1 : positionFire2;
    SceneObject* flash = SceneObject::instantiate(*zStaticUtils::getListEsplosioniProiettili()->at(type == 1 ? 2 : 4));
    zStaticUtils::setExpPos(flash, barrel, plr, 0.5f, 0);

    CharacterMove& hero = *plr.checked();
    const Ref<SceneObject>& shot = type == 1 ? hero.proiettile_machine_gun_laser : hero.proiettile_pistol_dark;
    SceneObject* copy = SceneObject::instantiate(*shot.checked());
    // The shot takes its angle from the hero's object, whereas the guns were turned by
    // corpoMotoscafo when mounted.
    zStaticUtils::setPosiotionProiectMotoscafo(barrel, copy, kShotSpeed, 0,
                                               static_cast<float>(zStaticUtils::getAngleRotationInt(&hero.object())));
}

void Mots::addBulletCurrentAmmo(const std::string& nome) {
    for (const auto& type : listAmmo) settaBulletMax(type, nome);
}

// No caller and every type is infinite: kept as the content may bind it.
void Mots::settaBulletMax(const std::shared_ptr<AmmoInstantiate>& type, const std::string& nome) {
    if (!type || type->name != nome || type->infinite || type->bullet <= 0 || !mots_arm_type_1_object) return;
    const int before = mots_arm_type_1_object->bullet;
    mots_arm_type_1_object->bullet -= 1;
    type->bullet = before;
}

ENGINE_REGISTER_COMPONENT(Mots, r) {
    r.field("startPositionFire", &Mots::startPositionFire);
    r.field("corpoMotoscafo", &Mots::corpoMotoscafo);
    r.field("plr", &Mots::plr);
    r.field("currentArm", &Mots::currentArm);
    r.field("posizione_arma_secondaria_motscafo", &Mots::posizione_arma_secondaria_motscafo);
    r.field("posizione_arma_primaria_motscafo", &Mots::posizione_arma_primaria_motscafo);
    r.field("positionFire1", &Mots::positionFire1);
    r.field("positionFire2", &Mots::positionFire2);
    r.method("secletArma1", &Mots::secletArma1);
    r.method("secletArma2", &Mots::secletArma2);
    r.method("fireMotoscafo", &Mots::fireMotoscafo);
    r.method("motoscafo_arma_1_fire_1", &Mots::motoscafo_arma_1_fire_1);
    r.method("motoscafo_arma_1_fire_2", &Mots::motoscafo_arma_1_fire_2);
    r.method("motoscafo_arma_2_fire_1", &Mots::motoscafo_arma_2_fire_1);
    r.method("motoscafo_arma_2_fire_2", &Mots::motoscafo_arma_2_fire_2);
    r.method("fireColpo", &Mots::fireColpo);
    r.method("clearAmmo", &Mots::clearAmmo);
}
