// The explosion table: the effect a projectile shows is chosen by its name.
#include <initializer_list>
#include <string>
#include <string_view>

#include "destruction/AddExpNew.h"
#include "destruction/ExplosionThread.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using List = zStaticUtils::TemplateList;

namespace {

// Exact comparison with the prefixed kind names.
bool named(std::string_view name, std::initializer_list<std::string_view> kinds) {
    // A name without the folder prefix matches nothing, and what follows the prefix must equal a
    // kind exactly: a suffix or another letter case fails.
    constexpr std::string_view prefix = CollisioneMissile::kNamePrefix;
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    for (std::string_view k : kinds)
        if (name == k) return true;
    return false;
}

SceneObject* item(const List& list, std::size_t index) {
    // A missing list or an index past its end gives null, so a short effect list costs the effect
    // and not a crash. With 12 items, index 11 is the last valid one.
    if (!list || list->size() <= index) return nullptr;
    return (*list)[index].get();
}

// Counts 0, 1, 2, 0, ...: the counter moves on and wraps at 3.
void stepCounter(int& counter) { counter = counter + 1 >= 3 ? 0 : counter + 1; }

}  // namespace

// Mirrors a forward offset by the facing stored at the start: 2.1 stays 2.1 to the right and
// becomes -2.1 to the left. Without a hero the effect sits on the projectile itself, as the offset
// is 0.
float CollisioneMissile::calcolaOffest(float d) const {
    if (!player) return 0;
    return isStartPlayerGiratoADestra ? d : -d;
}

// The same mirroring as calcolaOffest, but it does not need a hero.
float CollisioneMissile::specificaOffsetCorretto(float d) const { return isStartPlayerGiratoADestra ? d : -d; }

// Takes world x and y, not offsets, and keeps the projectile's own depth. Returns null when the
// list has no such item, so callers that use the copy must test it.
SceneObject* CollisioneMissile::copyAt(const List& list, std::size_t index, float x, float y) {
    SceneObject* effect = item(list, index);
    if (!effect) return nullptr;
    SceneObject* copy = SceneObject::instantiate(*effect);
    copy->setPosition({x, y, object().position().z});
    return copy;
}

// Tries three sources in order: the object's own AddExpNew, the table by name, and grey smoke when
// neither applies. The flag at the end limits this method to one effect per projectile until
// something clears it.
void CollisioneMissile::checkExplosion() {
    if (isEsplosoGia) return;
    if (AddExpNew* own = getComponent<AddExpNew>()) {
        own->eseguiEsplosione(object().position());
    } else if (!runExplosionRules()) {
        catalogue().exp_fumo_grigio(object().position(), 0, 0);
    }
    isEsplosoGia = true;
}

// The first matching rule wins, so the order matters where a name could fit two rules. True means
// a rule took the projectile, even if its list item was missing and nothing appeared;
// checkExplosion then shows no smoke.
bool CollisioneMissile::runExplosionRules() {
    const std::string& n = object().name();
    const Vector3 p = object().position();
    ExplosionThread& ex = catalogue();
    const List pe = zStaticUtils::getListEsplosioniProiettili();
    // Offsets are relative to the projectile's position read at the top, so two calls with the
    // same dx lay their effects on one point.
    auto peAt = [&](std::size_t i, float dx, float dy = 0) { copyAt(pe, i, p.x + dx, p.y + dy); };

    if (named(n, {"green_super_fire_colpo"})) return ex.exp_green_big(p, 0, 0), true;
    if (named(n, {"laser_bullet_yellow", "axe_proiect_greenX2"})) return ex.exp_green(p, 0, 0), true;
    if (named(n, {"proiettile_rifle_double_laser"})) return ex.exp_blue(p, 0, 0), true;
    if (named(n, {"proiettile_double_super_super"})) return peAt(19, calcolaOffest(2.1f)), true;
    if (named(n, {"proiettile_super_rifle_laser", "proiettile_rifle_laser", "super_proiettile_pistol_dark"}))
        return ex.exp_red_big(p, 0, 0), true;
    if (named(n, {"laser_bullet_red", "proiettile_red_super_obliquo_alto", "proiettile_red_super_obliquo_basso",
                  "proiettile_red_super", "proiettile_electric_sword_red", "proiettile_electric_axe_red"}))
        return ex.exp_red(p, 0, 0), true;
    if (named(n, {"laser_bullet_blue", "proiettile_super_rifle_laser2", "proiettile_electric_sword_blue"}))
        return ex.exp_blue(p, 0, 0), true;
    if (named(n, {"pistol_laser_super_colpo"})) return ex.exp_blue_big(p, 0, 0), true;
    if (named(n, {"proiettile_rifle_laser_super"})) return ex.exp_blue_super(p, 0, 0), true;
    if (named(n, {"super_proiettile_rifle_double_laser2", "super_proiettile_machine_gun_laser", "super_launcher_granade",
                  "medium_proiettile_launcher_granade"}))
        return peAt(11, calcolaOffest(3.6f)), true;
    if (named(n, {"super_proiettile_rifle_double_laser"})) return peAt(11, calcolaOffest(0.6f)), true;
    if (named(n, {"proiettile_blue_super_obliquo_alto", "proiettile_blue_super", "proiettile_blue_super_obliquo_basso",
                  "super_proiettile_super_rifle_laser"}))
        return peAt(11, calcolaOffest(3.6f)), true;
    if (named(n, {"super_proiettile_launcher_granade1", "super_proiettile_launcher_granade2"}))
        return peAt(12, calcolaOffest(1.6f)), true;
    // Unlike the other rules, this one can also play the sound and remove the projectile. It
    // declines without a hero, and the grenade kinds then fall through to false and get grey
    // smoke.
    if (esplosioneProiettileLanciaGranate()) return true;
    if (named(n, {"proiettile_samurai_sword"})) return ex.exp_blue(p, 0, 0), true;
    if (named(n, {"proiettile_electric_hammer_magic"})) {
        peAt(16, calcolaOffest(0.3f));
        peAt(10, calcolaOffest(0.3f));
        return true;
    }
    if (named(n, {"super_proiettile_bazooka1"})) {
        // Mirrored by the start facing alone: this one needs no hero.
        const float dx = isStartPlayerGiratoADestra ? 1.0f : -1.0f;
        peAt(14, dx);
        peAt(13, dx);
        return true;
    }
    if (named(n, {"super_proiettile_bazooka2"})) return peAt(10, calcolaOffest(2.1f)), true;
    if (named(n, {"proiettile_super_rifle_laser_super"})) {
        // Item 14 goes one unit below the projectile, unmirrored. Item 12 goes 0.7 ahead and is
        // made through copyAt directly, because its copy is needed to start the sound.
        peAt(14, 0, -1);
        if (SceneObject* spark = copyAt(pe, 12, p.x + calcolaOffest(0.7f), p.y))
            if (PrelodSounFx* fx = spark->getComponent<PrelodSounFx>()) fx->startSound();
        zStaticUtils::playSfxWithCheck("super_rifle_laser_super_crash");
        return true;
    }
    if (named(n, {"proiettile_super_rifle_laser_super2", "proiettile_electric_axe_red_start"})) return peAt(9, 0), true;
    if (named(n, {"proiettile_machine_gun_331"})) {
        // Over counter values 0, 1, 2 the effects are red smoke, big red, red smoke. The counter
        // is read before it steps, so starting from 0 the second pass shows the big one.
        if (counterExpMachineGun331 == 1) ex.exp_red_big(p, 0, 0);
        else ex.exp_fumo_red(p, 0, 0);
        stepCounter(counterExpMachineGun331);
        return true;
    }
    if (named(n, {"proiettile_1_rifle_demolition", "proiettile_2_rifle_demolition"})) {
        // The same cycle of three, but the full blue explosion comes at value 2, after two smokes.
        if (counterExp_rifleDemolition == 2) ex.exp_blue(p, 0, 0);
        else ex.exp_fumo_blue(p, 0, 0);
        stepCounter(counterExp_rifleDemolition);
        return true;
    }
    // A search inside the name, so neither the folder prefix nor an exact ending is needed, unlike
    // the rules using named.
    if (n.find("Drago_proiettile_1") != std::string::npos) {
        peAt(13, calcolaOffest(2.1f));
        peAt(12, calcolaOffest(2.1f));
        return true;
    }
    if (n.find("Drago_proiettile_2") != std::string::npos) {
        peAt(14, calcolaOffest(2.1f));
        peAt(12, calcolaOffest(2.1f));
        return true;
    }
    if (named(n, {"bullet_poriect"})) return ex.exp_bulletNormal(p, 0, 0), true;
    return false;
}

// Handles the grenade kinds completely: effect, sound and removal. True tells the caller that the
// projectile is dealt with; false means nothing was changed.
bool CollisioneMissile::esplosioneProiettileLanciaGranate() {
    const std::string& n = object().name();
    // The hero is required because the pooled explosion is drawn from the hero's poolerList.
    if (!player || !named(n, {"proiettile_launcher_granade", "proiettile_pistol_granade", "proiettile_pistol_granade_super",
                              "proiettile_bazooka", "proiettile_electric_sword_dragon2", "proiettile_electric_sword_dragon1"}))
        return false;
    const List ea = zStaticUtils::getInstance_EslopsioniAll();
    // Alternates two effects: counter 0 picks item 10 and sets 1, then 1 picks item 3 and sets 0.
    // The counter moves on even if the item is missing.
    SceneObject* explosion = item(ea, counterExpGranade != 0 ? 3 : 10);
    counterExpGranade = counterExpGranade == 0 ? 1 : 0;
    SceneObject* copy = explosion ? zStaticUtils::istanziaDaPooler_EXPLOSIONE2(Ref<SceneObject>(explosion), player->poolerList)
                                  : nullptr;
    if (named(n, {"proiettile_pistol_granade_super"})) superExplosion();
    const Vector3 p = object().position();
    float x;
    // The value -1 stands for no offset given, and the effect then goes one unit ahead. With an
    // offset of 2, a start facing left and p.x of 10, the field becomes -2 and x is 8.
    if (x_offset_su_proiect != -1) {
        // The mirrored value stays in the field.
        if (!isStartPlayerGiratoADestra) x_offset_su_proiect = -x_offset_su_proiect;
        x = p.x + x_offset_su_proiect;
    } else {
        x = p.x + (isStartPlayerGiratoADestra ? 1.0f : -1.0f);
    }
    // Depth is fixed at -7 instead of taken from the projectile, and the effect is raised by one
    // unit.
    if (copy) copy->setPosition({x, p.y + 1, -7});
    if (!isProiettileEsplosoSound) soundExplosionCorrelativa();
    // Last, because the name, position and offset above are all read from this object.
    destroyCheckPooler();
    return true;
}

// Adds three effects to the pooled one. They are plain copies, not drawn from the pool, and their
// shifts of -1 and -0.3 are not mirrored by the facing.
void CollisioneMissile::superExplosion() {
    const Vector3 p = object().position();
    const List pe = zStaticUtils::getListEsplosioniProiettili();
    const List ea = zStaticUtils::getInstance_EslopsioniAll();
    auto place = [&](const List& list, std::size_t i, float dx) {
        if (SceneObject* e = item(list, i)) SceneObject::instantiate(*e)->setPosition({p.x + dx, p.y, p.z});
    };
    place(pe, 12, 0);
    place(ea, 13, -1);
    place(ea, 7, -0.3f);
}

// Returns the list's own template, not a copy, so a caller must not move or destroy it as if it
// were an effect in the scene. Null means the kind is not in this table, which is separate from
// runExplosionRules: a new kind may need an entry in both.
SceneObject* CollisioneMissile::getEsplosioneCorrispettivaAlColpo() const {
    // A template still bears its bare resource name: copies take the
    // folder prefix only when they start.
    const std::string name = kNamePrefix + object().name();
    if (named(name, {"proiettile_super_rifle_laser_super2"})) return item(zStaticUtils::getListEsplosioniProiettili(), 9);
    if (named(name, {"laser_bullet_blue", "proiettile_super_rifle_laser", "proiettile_launcher_granade",
                     "proiettile_rifle_double_laser", "proiettile_1_rifle_demolition"}))
        return item(zStaticUtils::getListEsplosioni150Euro(), 1);
    if (named(name, {"laser_bullet_red", "proiettile_machine_gun_331", "proiettile_rifle_laser"}))
        return item(zStaticUtils::getListEsplosioni150Euro(), 0);
    if (named(name, {"laser_bullet_yellow"})) return item(zStaticUtils::getListEsplosioni150Euro(), 2);
    if (named(name, {"green_super_fire_colpo"})) return item(zStaticUtils::getListEsplosioni150Euro(), 3);
    if (named(name, {"proiettile_pistol_granade", "proiettile_pistol_granade_super", "proiettile_bazooka"})) {
        SceneObject* explosion = item(zStaticUtils::getInstance_EslopsioniAll(), 10);
        // Only item 10 is handed to the hero's pool here, not item 3, the other grenade effect.
        // Without a hero the template is still returned, just not pooled.
        if (explosion && player) addToPooler(Ref<SceneObject>(explosion), player->poolerList);
        return explosion;
    }
    return nullptr;
}
