// The attack: which weapon acts on a release, the firearms' volleys and
// shots, and the fire bar that decides a release's strength.
#include <initializer_list>
#include <string>

#include "destruction/ExplosionThread.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/FollowScript.h"
#include "player/Mots.h"
#include "shell/LevelList.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"
#include "weapons/z_parabolic_cannon.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The values do not rise with strength: medium is 1, normal 2 and super 3. Compare them with ==
// and not with < or >.
constexpr int kNormal = 2;
constexpr int kMedium = 1;
constexpr int kSuper = 3;

bool isOneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Sounds of this concern play by name at default volume and pitch, once
// registered with the sound manager; a weapon row may leave any of them empty.
void playSound(const std::string& name) {
    if (engine::SoundManager::isRegistered(name)) engine::SoundManager::playEffect(name);
}

// Weapons whose bar fills while the attack is held. The sword charges whatever the weapon number;
// a firearm outside the list, such as 2 or 13, leaves the bar as it is.
bool chargingWeapon(int weapon) {
    return armSelect::getInstance()->isSword || isOneOf(weapon, {12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24});
}

}  // namespace

// ------------------------------------------------------------ the attack

void CharacterMove::attacco() {
    // One release of the attack passes a row of gates: ammunition, running laser, swimming,
    // gioco_palla_UpDown mode, rope and the arming of the super shot. What gets through goes to
    // the boat, the sword or the firearm, and the charge is then reset.
    armSelect* arms = armSelect::getInstance();
    const int weapon = arms->getNameArmSelect();
    // A level without the ammunition display reads the count from the weapon itself.
    numeroProiettili = textProiettili ? zStaticUtils::getIntFromText(textProiettili)
                                      : zStaticUtils::StringToINT(arms->getMaxBulletArmaSelect());
    // An empty weapon does nothing, but the sword and weapon 14 may act with a count of zero.
    if (numeroProiettili == 0 && !isSpada && weapon != 14) return;

    if (isStartSoundCarica) {
        // Both loops are stopped because the sword or firearm sound was picked when the charge
        // began, and the mode may have changed since.
        zStaticUtils::snd_stopByName(&listaLoopLaserSound, z_nomi::snd_name_preparazione_laser);
        zStaticUtils::snd_stopByName(&listaLoopLaserSound, z_nomi::snd_name_preparazione_laser_spada);
        isStartSoundCarica = false;
    }

    if (isLaserInExecute) {
        const bool finishing = isOneOf(laserInUse, {z_nomi::tag_laser_rosso331_int, z_nomi::tag_laser_blue_rifle_int,
                                                    z_nomi::tag_laser_super_rifle_viola_int, z_nomi::tag_laser_fucile_int,
                                                    z_nomi::tag_laser_black_double_int,
                                                    z_nomi::tag_laser_black_double_2_int,
                                                    z_nomi::tag_laser_verde_fisso_int});
        // A super release finishes the held enemy with the laser's own explosion; the
        // controller answers by name, so the laser object may carry its own finish.
        if (finishing && getStatoFireBar() == kSuper) {
            if (SceneObject* laser = laserByNumber(laserInUse)) laser->sendMessage("sendExplosionANemico");
            return;
        }
        // While one of these lasers runs, the release fires no ordinary shot. A laser in neither
        // list does not block it.
        if (finishing || isOneOf(laserInUse, {z_nomi::tag_laser_blue_curvo_int, z_nomi::tag_laser_rosso_int,
                                              z_nomi::tag_laser_super_rifle_viola_verde_int}))
            return;
    }
    // In the water only the sword can attack.
    if (isNuota && !isSpada) return;
    // This mode shoots directly, without the arming step, the shield, the drawing of the gun or
    // the holster timer.
    if (gioco_palla_UpDown) {
        if (expTrhead) expTrhead->exp_yellow(object().position(), 2.1f, 0);
        sparaAramaDaFuoco();
        return;
    }
    if (isInRope) return;

    // A full bar's first release only arms the super shot; the next one fires it.
    if (!isRunnerGame() && proseguiFireColpoPesante == 0 && isSuperFire() && !disabilitaProseguiFireColpoPesante) {
        // The flag carries the strength over to the next release, even if the bar has been
        // restarted meanwhile. With a bar at 1 the first release sets the flag and fires nothing;
        // a second one at 0.2 still counts as super, and the flag goes back to 0 below.
        proseguiFireColpoPesante = 1;
        return;
    }

    if (isMotoscafo) {
        mots_gameObject.checked()->fireMotoscafo();
    } else {
        shieldOff();
        if (isSpada) {
            swingSword();
        } else {
            if (SceneObject* arm = object_animation_Fire.get(); arm && !arm->activeSelf()) arm->setActive(true);
            // Stops the timer left by the previous shot, which could otherwise put the gun away
            // during this one.
            cancelInvoke("rinfoderaPistola");
            // A holstered gun is only drawn: this release fires nothing.
            if (SceneObject* bare = bracciaAnimazione.get(); bare && bare->activeSelf()) {
                cacciaPistola1();
            } else {
                sparaAramaDaFuoco();
                // Each shot starts these five seconds anew, so the gun is holstered five seconds
                // after the last one.
                invoke("rinfoderaPistola", 5);
            }
        }
    }
    // The armed super shot is used up by this release. It must be cleared after the weapon has
    // acted, because getStatoFireBar reads it.
    if (proseguiFireColpoPesante == 1) proseguiFireColpoPesante = 0;
    resetFire();
}

// Decides how many shots a release gives, when they come, and which animation and extra sound go
// with them. The projectile itself is mostly made by sparaProiettilePistola1, called at once or by
// timer.
void CharacterMove::sparaAramaDaFuoco() {
    armSelect* arms = armSelect::getInstance();
    // Read once, before any shot, because sparaProiettilePistola1 ends by emptying the bar. A
    // release at 0.6 is medium here but would read as normal after now().
    const int state = getStatoFireBar();
    // Flips between 0 and 1 on each call, whatever the weapon; any other value is left alone.
    // Weapon 15 uses it to alternate between one and two shots.
    if (count_arma_tipo_machine_gun_laser == 0 || count_arma_tipo_machine_gun_laser == 1)
        count_arma_tipo_machine_gun_laser = 1 - count_arma_tipo_machine_gun_laser;

    const int inHand = arms->getNameArmSelect();
    const Ref<CharacterMove> self(this);
    auto fireAnimation = [&] { startAnimazioneInModoCorrett(zStaticUtils::nameByChangeFire(inHand, self)); };
    auto now = [&] { sparaProiettilePistola1(); };
    auto after = [&](float seconds) { invoke("sparaProiettilePistola1", seconds); };
    auto superSound = [&] { playSound(arms->getSoundFireArmaSelectSuperColpo()); };
    const std::string superSound2 = arms->getSoundFireArmaSelectSuperColpo2();
    // The fresh super-shot copies of weapons 18 and 20 use no ammunition.
    auto superCopy = [&](const Ref<SceneObject>& shot) {
        SceneObject* t = shot.get();
        if (!t) return;
        // With several copies in one release, bullet01 ends up holding the last one.
        bullet01 = SceneObject::instantiate(*t);
        setShotSpeed(bullet01.get(), 35);
        settaProtiettileFire(bullet01, kNoOffset, kNoOffset);
    };

    ExplosionThread* effects = expTrhead.get();
    const Vector3 muzzle = muzzlePosition(pistol1_position);
    // gioco_palla_UpDown mode uses the row of weapon 1 for the volley, while the animation name
    // still comes from the weapon in hand.
    switch (gioco_palla_UpDown ? 1 : inHand) {
        case 1: now(); fireAnimation(); break;
        // Three shots, all delayed, so none of them carries the charge of the release.
        case 2: after(0.1f); after(0.2f); after(0.3f); fireAnimation(); break;
        case 3: fireAnimation(); break;
        case 4: now(); after(0.1f); break;
        case 11:
            // Five shots within 0.18 seconds; the flash is shown once for the whole volley.
            for (float t : {0.1f, 0.12f, 0.14f, 0.15f, 0.18f}) after(t);
            flashAt(2, muzzlePosition(pistol1_position) + Vector3{0.5f, 0, 0});
            fireAnimation();
            break;
        // Four calls, and each hands its copy to doubleFire.
        case 13: now(); after(0.1f); after(0.2f); after(0.28f); break;
        case 15:
            after(0);
            if (count_arma_tipo_machine_gun_laser == 1) after(0.2f);
            fireAnimation();
            break;
        case 16:
            now();
            startAnimazioneInModoCorrett("pistol_dark_fire");
            if (state == kSuper) superSound();
            break;
        case 17:
            now();
            if (state == kSuper) superSound();
            else fireAnimation();
            break;
        case 12:
            now();
            // A medium release without a second sound falls through to the plain fire animation.
            if (state == kMedium && !superSound2.empty()) playSound(superSound2);
            else if (state == kSuper) superSound();
            else fireAnimation();
            break;
        case 14: now(); fireAnimation(); break;
        case 18:
            if (isStopFire) break;
            if (state != kSuper) {
                // The beam of an earlier super shot is switched off before normal fire begins.
                if (SceneObject* beam = proiettile_super_laser_331.get(); beam && beam->activeSelf())
                    beam->setActive(false);
                after(0);
                // Alternates one shot and two: with the counter at 0 a single shot is fired, and
                // the next release adds another after 0.2 seconds.
                if (count_proiettile_machine_gun_331 == 0) {
                    count_proiettile_machine_gun_331 = 1;
                } else {
                    after(0.2f);
                    count_proiettile_machine_gun_331 = 0;
                }
                fireAnimation();
            } else {
                // The super shot does not go through sparaProiettilePistola1, so its copies are
                // made and placed here and the bar is left to resetFire.
                superCopy(proiettile_red_super);
                superCopy(proiettile_red_super_obliquo_alto);
                startAnimazioneInModoCorrett("machine_gun_laser_331_super_fire");
                superSound();
            }
            break;
        case 19:
            now();
            if (effects) effects->exp_blue(muzzle, 0.5f, 0);
            if (state == kSuper) superSound();
            else fireAnimation();
            break;
        case 20:
            if (state != kSuper) {
                // Two shots, which take the two demolition projectiles in turn. The animation is
                // started by the shots themselves.
                after(0);
                after(0.2f);
            } else {
                superCopy(proiettile_blue_super);
                superCopy(proiettile_blue_super_obliquo_basso);
                superCopy(proiettile_blue_super_obliquo_alto);
                if (SceneObject* beam = laser_rifle_blue_super.get()) beam->setActive(true);
                superSound();
            }
            break;
        case 23:
            now();
            fireAnimation();
            // The sounds are the other way round from weapon 12: medium plays the first super
            // sound and super the second, if there is one.
            if (state == kMedium) superSound();
            else if (state == kSuper && !superSound2.empty()) playSound(superSound2);
            break;
        case 21:
            now();
            if (effects) effects->exp_blue_no_sound(muzzle, 0.5f, 0);
            fireAnimation();
            if (state == kSuper) superSound();
            break;
        case 22:
            if (state == kNormal) {
                // A normal release fires two projectiles: this one, and the one now() makes from
                // the second template. Only the latter goes through the ammunition count.
                if (SceneObject* copy = istanziaProiettile(proiettile_super_rifle_laser)) {
                    bullet01 = copy;
                    setShotSpeed(copy, 35);
                    settaProtiettileFire(bullet01, kNoOffset, kNoOffset);
                }
            } else if (state == kMedium) {
                // Set before now(), so that the shot leaves out its ordinary sound and only the
                // super sound below is heard.
                isSoundSuperColpoAvviato = true;
            }
            now();
            if (effects) effects->exp_fumo_blue_big(muzzle, 0.5f, 0);
            if (state == kNormal) fireAnimation();
            else playSound(superSound2);
            break;
        case 24:
            now();
            if (effects) effects->exp_blue(muzzle, 0.5f, 0);
            if (state == kSuper) superSound();
            else fireAnimation();
            break;
        // A weapon without a row plays its animation and fires nothing.
        default: fireAnimation(); break;
    }
}

// Makes one shot of the weapon in hand. It is also started by name through invoke, so a delayed
// shot uses whatever weapon is selected when the timer runs out.
void CharacterMove::sparaProiettilePistola1() {
    armSelect* arms = armSelect::getInstance();
    if (!gioco_palla_UpDown) {
        // Called outside the test for the label, so the weapon's count is also handled in a level
        // that has no ammunition display.
        const std::string left = arms->getSetMaxBulletArmaSelect();
        if (engine::Text* ammo = textProiettili.get()) ammo->text = left;
    }
    // A shot of the release sees the bar as released; a delayed one sees it
    // already emptied, so delayed shots are always normal.
    const int state = getStatoFireBar();
    // Marks that a super sound belongs to this shot, which keeps the ordinary one silent at the
    // end.
    if (state == kSuper) isSoundSuperColpoAvviato = true;
    // This mode has one projectile for all weapons. It returns before the ordinary sound and the
    // emptying of the bar, and the ammunition step above is skipped too.
    if (gioco_palla_UpDown) {
        settaProtiettileFire(istanziaProiettile(proiettile_rifle_laser), kNoOffset, kNoOffset);
        return;
    }

    const int weapon = arms->getNameArmSelect();
    const Ref<CharacterMove> self(this);
    auto fireAnimation = [&] { startAnimazioneInModoCorrett(zStaticUtils::nameByChangeFire(weapon, self)); };
    // A copy placed at muzzle 1; pooled from the registry or fresh from the template.
    auto shoot = [&](const Ref<SceneObject>& shot, bool pooled, float speed) {
        SceneObject* copy = pooled ? istanziaProiettile(shot) : (shot ? SceneObject::instantiate(*shot) : nullptr);
        // Without a template or a pooled copy there is no projectile, but the ordinary sound and
        // the emptying of the bar still follow.
        if (!copy) return static_cast<SceneObject*>(nullptr);
        setShotSpeed(copy, speed);
        settaProtiettileFire(copy, kNoOffset, kNoOffset);
        return copy;
    };
    auto fresh = [&](const Ref<SceneObject>& shot) { return shot ? SceneObject::instantiate(*shot) : nullptr; };
    const Vector3 muzzle = muzzlePosition(pistol1_position);
    ExplosionThread* effects = expTrhead.get();
    // The muzzle effect of the shot; none without the catalogue.
    auto effect = [&](void (ExplosionThread::*exp)(Vector3, float, float), float offsetX, float offsetY) {
        if (effects) (effects->*exp)(muzzle, offsetX, offsetY);
    };

    switch (weapon) {
        case 1:
            effect(&ExplosionThread::exp_fumo_grigio, 1, 1);
            settaProtiettileFire(fresh(proiectile1), kNoOffset, kNoOffset);
            break;
        case 2:
        case 11: settaProtiettileFire(fresh(proiectile1), kNoOffset, kNoOffset); break;
        case 4:
        case 13:
            if (SceneObject* copy = fresh(proiectile1)) doubleFire(copy);
            break;
        case 15:
            effect(&ExplosionThread::exp_fumo_blue, 0.5f, 0);
            fireAnimation();
            if (state == kNormal) shoot(proiettile_machine_gun_laser, true, 35);
            break;
        case 16:
            effect(state == kNormal   ? &ExplosionThread::exp_fumo_red
                   : state == kMedium ? &ExplosionThread::exp_funmo_red_particle
                                      : &ExplosionThread::exp_red,
                   0.2f, 0);
            if (state == kNormal) shoot(proiettile_pistol_dark, true, 35);
            else if (state == kMedium) shoot(proiettile_pistol_dark, false, 55);
            else shoot(super_proiettile_pistol_dark, true, 35);
            break;
        case 17:
            effect(state == kNormal ? &ExplosionThread::exp_funmo_verde : &ExplosionThread::exp_green, 0.5f, 0);
            // Medium raises the barrier in place of a shot. The return skips the ordinary sound
            // and the emptying below; in attacco the bar is then emptied by resetFire.
            if (state == kMedium) {
                BarrieraVerde();
                return;
            }
            if (state == kNormal) {
                shoot(proiettile_pistol_explosion_laser, false, 35);
            } else {
                shoot(green_super_fire_colpo, false, 35);
                fireAnimation();
            }
            break;
        case 12:
            effect(&ExplosionThread::exp_yellow, 0.5f, 0);
            if (state == kNormal) shoot(proiettile_launcher_granade, true, 35);
            else if (state == kMedium) shoot(super_proiettile_launcher_granade2, false, 35);
            else shoot(super_proiettile_launcher_granade1, false, 35);
            break;
        case 14:
            effect(&ExplosionThread::exp_fumo_blue, 0.5f, 0);
            if (state == kMedium) {
                BarrieraVerde();
                return;
            }
            if (state == kNormal) shoot(proiettile_machine_gun_laser, true, 35);
            else shoot(proiettile_pistol_laser_super_colpo, false, 35);
            break;
        case 18:
            effect(&ExplosionThread::exp_fumo_red, 0.5f, 0);
            fireAnimation();
            // One projectile for any charge, because a super release of this weapon is handled
            // completely in sparaAramaDaFuoco.
            shoot(proiettile_machine_gun_331, true, 35);
            break;
        case 19:
            startAnimazioneInModoCorrett("pistol_granade_fire_super");
            if (state == kNormal) shoot(proiettile_pistol_granade, true, 35);
            else if (state == kMedium) shoot(proiettile_pistol_granade, false, 35);
            else shoot(proiettile_pistol_granade_super, false, 35);
            break;
        case 20:
            effect(&ExplosionThread::exp_fumo_blue, 0.5f, 0);
            // The ordinary animation is left out while the bar is exactly full; delayed shots
            // normally find it emptied and do play it.
            if (!(fireBar && fireBar->fillAmount() == 1)) startAnimazioneInModoCorrett("rifle_demolition_fire");
            // The two projectiles take turns: a counter of 0 fires the first and becomes 1, then 1
            // fires the second and goes back to 0. A two-shot volley therefore uses one of each.
            if (counterRifleDemolition == 1) {
                counterRifleDemolition = 0;
                shoot(proiettile_2_rifle_demolition, true, 35);
            } else {
                counterRifleDemolition = 1;
                shoot(proiettile_1_rifle_demolition, true, 35);
            }
            break;
        case 23:
            effect(state == kSuper ? &ExplosionThread::exp_yellow : &ExplosionThread::exp_blue, 0.5f, 0);
            if (state == kNormal) shoot(proiettile_bazooka, true, 35);
            else if (state == kMedium) shoot(super_proiettile_bazooka2, false, 35);
            else shoot(super_proiettile_bazooka1, false, 35);
            break;
        case 21:
            // This weapon has no medium shot: a half charge fires the normal laser.
            if (state == kSuper) shoot(proiettile_rifle_laser_super, false, 50);
            else shoot(proiettile_rifle_laser, true, 65);
            break;
        case 22:
            if (state == kNormal) {
                if (SceneObject* copy = istanziaProiettile(proiettile_super_rifle_laser2)) {
                    setShotSpeed(copy, 40);
                    settaProtiettileFire2(copy);
                }
            } else if (state == kMedium) {
                shoot(proiettile_super_rifle_laser_super2, false, 35);
            } else {
                shoot(proiettile_super_rifle_laser_super, false, 35);
                fireAnimation();
            }
            break;
        case 24:
            if (state == kMedium) {
                BarrieraVerde();
                return;
            }
            if (state == kNormal) {
                // Keeps the ordinary sound from being played at the end of this call.
                isSoundSuperColpoAvviato = true;
                if (SceneObject* copy = istanziaProiettile(proiettile_rifle_double_laser)) {
                    // Successive first shots alternate between speeds 25 and 35, and a second shot
                    // follows by timer after 0.27 seconds.
                    setShotSpeed(copy, countVelocityDoubleLaser == 0 ? 25.0f : 35.0f);
                    settaProtiettileFire(copy, kNoOffset, kNoOffset);
                }
                countVelocityDoubleLaser = countVelocityDoubleLaser == 0 ? 1 : 0;
                invoke("sparaColpo2_double_rfile_conRitardo", 0.27f);
            } else if (SceneObject* copy = fresh(proiettile_double_super_super)) {
                setShotSpeed(copy, 65);
                // The height correction depends on the facing: 0.5 up when he faces left, 0.4 down
                // when he faces right.
                settaProtiettileFireYoffsset(copy, haRuotato ? 0.5f : -0.4f);
                fireAnimation();
            }
            break;
        default: break;
    }

    if (!isSoundSuperColpoAvviato) playSound(arms->getSoundFireArmaSelect());
    // Cleared here so that the mark silences one shot and not the next.
    isSoundSuperColpoAvviato = false;
    if (engine::Image* bar = fireBar.get()) {
        // Timer and bar must be emptied together: valutaSuperAttacco writes the timer into the
        // bar, so a timer left over would bring the old charge back.
        _timeHeld_fire = 0;
        bar->setFillAmount(0);
    }
}

// A copy of the hand bomb, thrown and placed beside the hero.
void CharacterMove::lanciaLaBomba() {
    SceneObject* bomb = bombaAMano.get();
    if (!bomb) return;
    SceneObject* copy = SceneObject::instantiate(*bomb);
    if (auto* cannon = copy->getComponent<z_parabolic_cannon>()) cannon->lanciaBomba(400, 1200);
    // The bomb starts 1.5 to the right of the hero and 0.6 below him, on the plane z = 0. From
    // (10, 2, 5) that gives (11.5, 1.4, 0).
    Vector3 p = gameObject()->position() + Vector3{1.5f, -0.6f, 0};
    p.z = 0;
    copy->setPosition(p);
}

void CharacterMove::fireDragonRunner() {
    if (SceneObject* dragon = drago.get())
        if (auto* f = dragon->getComponent<FollowScript>()) f->invokeFireDragon();
}

// ------------------------------------------------------------ fire bar

void CharacterMove::valutaSuperAttacco() {
    // This runs in every frame of the hold, but the loop must start once per charge. The flag is
    // set even with sound switched off, so the setting is looked at once per charge too.
    if (!isStartSoundCarica) {
        if (LevelList::getInstance()->soundOn == "true")
            zStaticUtils::snd_playLoopSoundLaserName(
                &listaLoopLaserSound,
                isSpada ? z_nomi::snd_name_preparazione_laser_spada : z_nomi::snd_name_preparazione_laser, true);
        isStartSoundCarica = true;
    }
    engine::Image* bar = fireBar.get();
    if (isInRope || !bar) return;
    // In a runner level the charge stops growing once the bar is full; elsewhere the timer goes on
    // counting past 1.
    if (chargingWeapon(armSelect::getInstance()->getNameArmSelect()) && (!isRunnerGame() || bar->fillAmount() < 1)) {
        // The 0.0025 a frame fills the bar a little sooner at high frame rates.
        _timeHeld_fire += engine::Time::deltaTime() + 0.0025f;
        bar->setFillAmount(_timeHeld_fire);
    }
}

int CharacterMove::getStatoFireBar() {
    const engine::Image* bar = fireBar.get();
    // Without a bar, or in a runner level, each release counts as normal.
    if (!bar || isRunnerGame()) return kNormal;
    // Tested before the fill, so an armed super shot stays super whatever the bar now shows.
    if (proseguiFireColpoPesante == 1) return kSuper;
    const double fill = bar->fillAmount();
    if (fill > 0.95 || fill == 1) {
        // The charge sound stops at the top; the flag stays set so it does not restart this charge.
        if (isStartSoundCarica) {
            zStaticUtils::snd_stopByName(&listaLoopLaserSound, z_nomi::snd_name_preparazione_laser);
            zStaticUtils::snd_stopByName(&listaLoopLaserSound, z_nomi::snd_name_preparazione_laser_spada);
        }
        return kSuper;
    }
    // Examples: 0.4 is normal, 0.5 medium and 0.96 super.
    return fill > 0.42 ? kMedium : kNormal;
}

bool CharacterMove::isSuperFire() const {
    const engine::Image* bar = fireBar.get();
    // Asks for an exactly full bar, which is stricter than kSuper. A release at 0.97 is therefore
    // super at once, without the arming step in attacco.
    return bar && bar->fillAmount() == 1 && proseguiFireColpoPesante == 0;
}

void CharacterMove::resetFire() {
    engine::Image* bar = fireBar.get();
    // In a runner level a full bar is kept, and with it the timer and the held state of the
    // button.
    if (!bar || (isRunnerGame() && bar->fillAmount() == 1)) return;
    fireUp_down = false;
    _timeHeld_fire = 0;
    bar->setFillAmount(0);
}

// Empties the bar in runner levels too, and leaves fireUp_down alone, so a button still held
// starts charging again from zero.
void CharacterMove::setFireBarZero() {
    if (engine::Image* bar = fireBar.get()) {
        _timeHeld_fire = 0;
        bar->setFillAmount(0);
    }
}

// Needs a bar to be present; unlike getStatoFireBar, it has no fallback value for a level without
// one.
float CharacterMove::getFillAmountFireBar() const { return fireBar.checked()->fillAmount(); }

void CharacterMove::resettaSuperAttacco() {
    if (!fireBar) return;
    const armSelect* arms = armSelect::getInstance();
    // Only the timer is cleared. The bar keeps its last fill until the next charging step writes
    // the timer into it.
    if (arms->isSword || isOneOf(arms->getNameArmSelect(), {14, 17, 18, 19, 20, 21, 22, 24})) _timeHeld_fire = 0;
}
