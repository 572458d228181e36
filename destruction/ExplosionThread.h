#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// The explosion-effect catalogue. Each user makes one by plain construction
// with the hero it found and holds it; it is never attached to an object.
// Every effect operation spawns one copy of a fixed template of the explosion
// lists, places it by the member's depth and offset rules and, for most,
// plays the flak sound, all at once; none returns anything. A template index
// the content lacks makes the member do nothing, sound included.
class ExplosionThread : public engine::Component {
public:
    ExplosionThread() = default;
    explicit ExplosionThread(CharacterMove* hero);

    // The hero: its facing turns the x offsets, its pool object supplies the
    // pooled copies. Without one, pooled members show nothing (their sound
    // still plays) and the facing counts as right.
    engine::Ref<CharacterMove> plr;

    // Calls of exp_bulletNormal through every catalogue since the game
    // started; never reset, so the smoke-sparks-sparks rhythm runs on across
    // catalogues and level restarts.
    static inline int bullet_normal_Exp = 0;

    // ---- effects of "150euro/Scintille"
    void exp_red_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    void explosionRed(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_red(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_yellow(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_yellow_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_yellow_particle_150(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_blue(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_green(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_green_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    // Two calls in three the red sparks with the sound, every third (from the
    // first) exactly exp_fumo_grigio.
    void exp_bulletNormal(engine::Vector3 obj_position, float offsetX, float offsetY);

    // ---- effects of "ProiettiliEsplosioni"
    void exp_blood(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_fumo_grigio(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_fumo_blue(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_blue_no_sound(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_fumo_red(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_redScintille(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_greenScintille(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_funmo_verde(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_blue_little(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_viola(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_blue_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_blue_super(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_SFERA(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_yellowScintille(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_red_big_palla(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_funmo_red_particle(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_grey(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_grey_birds(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_fumo_blue_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    // exp_fumo_blue_big under the name the oxygen bubble calls.
    void fumo_blue_big_Coriuntine(engine::Vector3 obj_position, float offsetX, float offestY);

    // ---- effects of "Crashterrain", "EsplosioniBuy" and "BLOODEXP"
    void exp_wather(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_aggrappamento(engine::Vector3 obj_position, float offsetX, float offsetY);
    // A random enemy explosion exactly at the point; the offsets are ignored.
    void esplosioneMissile(engine::Vector3 obj_position, float offsetX, float offsetY);
    // A plain copy of explosion, or without one a random blood burst, exactly
    // at the point; the offsets are ignored.
    void esplosioneDiSangue(engine::Vector3 obj_position, float offsetX, float offsetY,
                            const engine::Ref<engine::SceneObject>& explosion);

    // ---- placement and spawning
    // (x + k * offsetX, y + offsetY, z): k is -0.2 while the hero faces left, else 1.
    engine::Vector3 getSetExpPos(engine::Vector3 obj, float offsetX, float offestY) const;
    // The same with k = -1 while the hero faces left.
    engine::Vector3 getSetExpPosPrecisa(engine::Vector3 obj, float offsetX, float offestY) const;
    // A copy from the hero's pool registry, or a new one when it keeps no
    // pool of that name; nothing without a hero.
    engine::SceneObject* istanzia_EXP_SeFromPool(const engine::Ref<engine::SceneObject>& exp) const;
    // The z_offset of the object's ObjectOffset; 0 without one.
    static float verificaSeContieneOffset(const engine::Ref<engine::SceneObject>& bloodExplosion);

    // One row of the member table (the source file): template, spawn,
    // depth, offset and sound rules.
    struct Member;

private:
    bool facesLeft() const;
    // False when the content lacks the template: then nothing happens, sound included.
    bool spawn(const Member& m, engine::Vector3 at, float offsetX, float offsetY);
    bool spawn(const Member& m, engine::SceneObject* original, engine::Vector3 at, float offsetX, float offsetY);
    void place(const Member& m, engine::SceneObject& copy, engine::Vector3 at, float offsetX, float offsetY) const;
};
