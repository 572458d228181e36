#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/texture.h"
#include "utils/GameEIndice.h"

namespace engine {
class Animator;
class AudioClip;
class Camera;
class Collider;
class Collider2D;
class Image;
class Rigidbody2D;
class SceneObject;
class SoundManager;
class Text;
struct Touch;
enum class CollisionDetectionMode2D;
}  // namespace engine

class CharacterMove;
class PlayerInput;
class TouchElement;
class Character_friend_script;
class z_enemyFollowPlayer;
class ControlAudioSource;
class PrelodSounFx;
class Sound;
class z_audio_effect;
class Pool;

// The helper library nearly every component calls: look-ups, caches, and
// small conversions. Everything is static except where noted; it runs on the
// main thread only. It is a component so that content may name it, but no
// scene needs to carry one and its own call-backs do nothing.
//
// A missing object is one that is absent or already destroyed; object
// arguments are checked references so that both count alike. Look-ups answer
// nullptr (or an empty list) for nothing found unless noted.
class zStaticUtils : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    // ---------------------------------------------------------------- look-ups

    // The CharacterMove of the object named "Player"; failures swallowed.
    static CharacterMove* getPlayer();
    // The same with no guard: a missing "Player" throws MissingReferenceError.
    static CharacterMove* getCharacterMove();
    // The PlayerInput of the object named "pInput"; failures swallowed.
    static PlayerInput* getPlayerInput();
    // The object of the character in control: p1's while p1.enablePlayerMove,
    // else p2's. Nothing for a missing p1; a missing p2 throws.
    static engine::SceneObject* getCorrectPlayer(const engine::Ref<CharacterMove>& p1,
                                                 const engine::Ref<Character_friend_script>& p2);

    // The first active object tagged `name`, set active or inactive before it is
    // returned. An inactive object is never found; an undeclared tag gives nothing.
    static engine::SceneObject* getWithFindTag(const std::string& name, bool active);
    // The first active object with that tag, left as it is; nothing for an undeclared tag.
    static engine::SceneObject* firstWithTag(const std::string& tag);
    static engine::SceneObject* getGestioneArea();
    static ObjectList getEnemyList();
    static std::string getSceneName();

    // Direct children only, in hierarchy order, inactive ones included.
    static ObjectList getChildList(const engine::Ref<engine::SceneObject>& padre);
    static engine::SceneObject* getFirstChild(const engine::Ref<engine::SceneObject>& padre);
    // Containment, ignoring case: "RIFLE_LASER" finds "super_rifle_laser_scheletro".
    static engine::SceneObject* getChildFromName(const engine::Ref<engine::SceneObject>& padre,
                                                 const std::string& nameChild);
    // Counted from 1.
    static engine::SceneObject* getChildAt(const engine::Ref<engine::SceneObject>& padre, int position);
    // Counted from 0.
    static engine::SceneObject* getChildPosition(const engine::Ref<engine::SceneObject>& padre, int pos);
    // Exact, case-sensitive tag.
    static engine::SceneObject* findChildFromTag(const engine::Ref<engine::SceneObject>& padre,
                                                 const std::string& tagDaCercare);

    static void recuperaFiglioEDeattivalo(const std::string& nomeFiglio, const engine::Ref<engine::SceneObject>& padre);
    // Deactivates the firearm models held below padreGo; failures swallowed.
    static void rinfoderaPistolaCorrettoByPadre(const engine::Ref<engine::SceneObject>& padreGo);
    // A missing list, or missing entries, are skipped.
    static void activeAllObject(const ObjectList* listaArmi, bool actives);
    // Puts padre under figlio (figlio becomes the parent, as the name does not
    // suggest); failures swallowed.
    static void addGameoBjectToOther(const engine::Ref<engine::SceneObject>& padre,
                                     const engine::Ref<engine::SceneObject>& figlio);
    // padre must carry a sprite renderer; a missing padre does nothing.
    static void set_childd_changeOrderLayer(const engine::Ref<engine::SceneObject>& padre, int orderLayer);
    static void setBoxCollider2dEnable(const engine::Ref<engine::SceneObject>& gObject, bool enable);
    static void enableDisableBool(bool enable);

    // True for a missing list or one with no entries (missing entries count).
    static bool isEmptyList(const ObjectList* listaArmi);
    static z_enemyFollowPlayer* getEFPScript(const engine::Ref<engine::SceneObject>& enemy);
    static bool isColpoEnemyBullet(const engine::Ref<engine::SceneObject>& bullet);

    // ------------------------------------ resource caches and explosion spawners

    // Folders of effect and projectile templates, each loaded on first use and
    // then kept for the run of the game; callers pick entries by fixed index
    // (.at(), so a short folder is an out_of_range error). A list keeps the
    // folder's order and is the same object on every call until
    // resetAllStaticVariable drops it; whoever kept a dropped list sees it empty.
    using TemplateList = std::shared_ptr<ObjectList>;
    static inline TemplateList listaBlood;                     // "BLOOD"
    static inline TemplateList listaEsplosioniProiettili_150;  // "150euro/Scintille"
    static inline TemplateList listaEsplosioniProiettili;      // "ProiettiliEsplosioni"
    static inline TemplateList listaBloodExplosion;            // "BLOODEXP"
    static inline TemplateList listExplosionCoins;             // "ParticleCoins"
    static inline TemplateList singleton_esplosioni_nemico;    // "EsplosioniBuy", names containing "nemico"
    static inline TemplateList singleton_esplosioni_all;       // "EsplosioniBuy"
    static inline TemplateList singleton_waterExplosion;       // "EsplosioniBuy", names containing "water"
    static inline TemplateList singleton_crashTerrain;         // "Crashterrain"
    static inline TemplateList singleton_proiettili;           // "Proiettili"
    static inline TemplateList singleton_bones;                // "BonesExp"
    static inline TemplateList singleton_woods_new;            // "WoodsExpNew"
    static inline TemplateList woods_explosion;                // "WoodsExplosion"
    static inline TemplateList singleton_big_explosion;        // "ExpBigBomb"
    // The first template of "Oxigen" and of "BarrierGreenGravity".
    static inline engine::Ref<engine::SceneObject> singleton_oxygen;
    static inline engine::Ref<engine::SceneObject> singleton_barrier_gravity;

    static TemplateList getListBlood();
    static TemplateList getListEsplosioni150Euro();
    static TemplateList getListEsplosioniProiettili();
    static TemplateList getListBloodExplosion();
    static TemplateList getExplosionCoins();
    static TemplateList getInstance_EslopsioniNemico();
    static TemplateList getInstance_EslopsioniAll();
    static TemplateList getInstance_EslopsioniWater();
    static TemplateList getInstance_CrashTerrain();
    static TemplateList getProiettili();
    static TemplateList getExpBones();
    static TemplateList getExpWoodsNew();
    static TemplateList getWoodsExplosion();
    static TemplateList getBixExplosion();
    // Nothing while the folder is empty; tried again on every call until it is not.
    static engine::SceneObject* getOxyGenObject();
    static engine::SceneObject* getBarrierGreenGravity();
    // Empties and drops the caches that a level restart loads again; the
    // blood and big-bomb lists and the two single templates stay.
    static void resetAllStaticVariable();

    // Templates and sprites by resource path; nothing when there is none.
    static engine::SceneObject* getResourceGameobjectName(const std::string& name);
    // urlBase + "/" + oggettoDaReperire.
    static engine::SceneObject* fromResourceLoad(const std::string& urlBase, const std::string& oggettoDaReperire);
    static engine::SceneObject* fromResourceLoad2(const std::string& urlBase, const std::string& oggettoDaReperire);
    // The sprite at a resource path; null when there is none or the load fails.
    static std::shared_ptr<engine::Sprite> getSpriteFromName(std::string_view path);
    static std::shared_ptr<engine::Sprite> get_resources_SpriteFromNameDiretto(const std::string& nameSprite);
    // Under "Button/".
    static std::shared_ptr<engine::Sprite> get_resources_SpriteFromName(const std::string& nameSprite);
    // The first sprite at "sprites" + name + ".png"; directory plays no part.
    std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& directory, const std::string& name) const;
    // The sprite of the object's sprite renderer; null without object or renderer.
    static std::shared_ptr<engine::Sprite> getSpriteFromGameObject(const engine::Ref<engine::SceneObject>& spriteGo);
    // The template "RuotaFollower" itself, not a copy.
    engine::SceneObject* createRopeFollower() const;

    // Plain copies of "ProiettiliEsplosioni" entries (exp_yellow_big: of
    // "150euro/Scintille" entry 0) at the reference object's position, x
    // shifted where an offset is given, each followed by the flak sound at
    // volume 0.5. A missing reference object throws after the copy is made.
    static void explosionRed(const engine::Ref<engine::SceneObject>& positionGameObj);  // 5
    static void exp_blue(const engine::Ref<engine::SceneObject>& obj_position);         // 3
    static void exp_red(const engine::Ref<engine::SceneObject>& obj_position);          // 5
    static void exp_green(const engine::Ref<engine::SceneObject>& obj_position);        // 6
    static void exp_viola(const engine::Ref<engine::SceneObject>& obj_position);        // 9
    static void exp_yellow_big(const engine::Ref<engine::SceneObject>& obj_position);
    static void exp_red_big(const engine::Ref<engine::SceneObject>& obj_position);  // 14
    // 14, x moved by -offset when the hero has turned.
    static void exp_red_big_palla(const engine::Ref<engine::SceneObject>& obj_position,
                                  const engine::Ref<CharacterMove>& player, float offset);
    static void exp_blue_super(const engine::Ref<engine::SceneObject>& obj_position, float offset);  // 10
    static void exp_grey(const engine::Ref<engine::SceneObject>& obj_position, float offset);        // 16

    static engine::SceneObject* instantiateExplosion(const engine::Ref<engine::SceneObject>& explosion,
                                                     engine::Vector3 position);
    // Moves a placed effect by its ObjectOffset, when it carries one.
    static void instanziaExpObjectOffsetInterno(const engine::Ref<engine::SceneObject>& explosion);
    // At position's place moved by (offsetX, offestY), offsetX negated when
    // the hero has turned.
    static void setExpPos(const engine::Ref<engine::SceneObject>& obj, const engine::Ref<engine::SceneObject>& position,
                          const engine::Ref<CharacterMove>& player, float offsetX, float offestY);
    // A copy of "ProiettiliEsplosioni" entry numberExp, one unit ahead of positionSTART.
    static void start_exp(const engine::Ref<engine::SceneObject>& positionSTART, int numberExp,
                          const engine::Ref<CharacterMove>& plr);
    static float offsetHaRuotato(const engine::Ref<CharacterMove>& player, float offset);

    // ------------------------------------------------------ weapon animation names

    // Weapons by number: firearms and lasers 1 to 4 and 11 to 24, blades 430
    // to 433 (electric) and 444 to 448. A model in the hero's hands carries
    // its number as decimal text in its tag (read with StringToINT). "Active"
    // below is the model's own active flag; missing entries are skipped.

    // The fire animation state; the empty text for a number without one.
    // Numbers 4 and 13 take the second state while the hero's barrel counter
    // is odd, and need a present hero.
    static std::string nameByChangeFire(int changeFire, const engine::Ref<CharacterMove>& player);
    // Plays the draw animation from its start at speed 1; nothing for a
    // number without one.
    static void aimazioneCacciaFuori(int tag_tipo_arma_selezionata, const engine::Ref<engine::Animator>& anim);
    // Closes the lasers of the other active models, then shows objectAnimator
    // and plays the new weapon's draw animation. Nothing for a missing list.
    static void nameChangeFireArm(const ObjectList* armi, int tag_tipo_arma_selezionata,
                                  const engine::Ref<engine::Animator>& anim,
                                  const engine::Ref<engine::SceneObject>& objectAnimator);
    // Fires the laser of every active model of that number.
    static void laserFireTag(const ObjectList* armi, int tag_tipo_arma_selezionata);
    // laserFire and laserOff of the object's z_z_close_laser, when it has one.
    static void sparaLaser(const engine::Ref<engine::SceneObject>& objectQualsiasi);
    static void chiudisSeEUnLaser(const engine::Ref<engine::SceneObject>& objectQualsiasi);
    static void forceCloseLAserAll(const ObjectList* armi);
    // Appends the active models tagged "1", "2", "3", "4", "11", "12", "13",
    // "15", "18", "19", "23", "24", in that order, nothing for each not found;
    // each found is switched off except the "4" model. The list is not cleared.
    static void getAllAmmoByTag(ObjectList& listaArmi);
    // Only into an empty list: the blades "448", "430" to "433", "444" to
    // "447", each found switched off.
    static void getAllAmmoByTagBlade(ObjectList& listaBlade);
    // Only the blade of that number stays active.
    static void setActiveCorretBlade(int nameBladeSelcet, const ObjectList* listaBlade);
    // The touching shape's object is tagged "444" to "448" (plain blades) or
    // "430" to "433" (electric blades); exact text.
    static bool isSpada(const engine::Ref<engine::Collider>& collider);
    static bool isSpadaElectric(const engine::Ref<engine::Collider>& collider);
    // The first state machine whose object's name is tag_sword.
    static engine::Animator* getAnimatorCorrenteSword(const std::vector<engine::Ref<engine::Animator>>* listaAnimazioni,
                                                      const std::string& tag_sword);
    // Whether anim is in that state on its first layer; if so its speed
    // follows the swing speed: 0 gives 0.2, |3| 0.3, |10| 0.5, |14| 0.7, any
    // other leaves it.
    static bool isAnimationNameSword(const engine::Ref<engine::Animator>& anim, const std::string& nomeAnimazione,
                                     float speed);
    // A blade's laser super strike: plays nomeAnimazione (when not empty) on
    // the hero's sword state machine and shows armaLaser; true, with firing
    // stopped for `second` seconds, when armaLaser carries z_z_close_laser.
    static bool isSganciaSuperColpoLaserSword(const std::string& nomeAnimazione, float second,
                                              const engine::Ref<engine::SceneObject>& armaLaser,
                                              const engine::Ref<CharacterMove>& player);

    // The hero's projectile template of a weapon number; weapons 20 and 22
    // also register their second template with the hero's pool.
    static engine::SceneObject* getCorrectProiectile(int proiettile_selezionato, const engine::Ref<CharacterMove>& player);
    // By full resource name ("Proiettili/laser_bullet_red"); the first eight
    // names only, any other gives the blue laser bullet.
    static engine::SceneObject* getProiettileByNameProiettile(const std::string& nomeProiettile,
                                                              const engine::Ref<CharacterMove>& player);
    // By name without the folder: "Proiettili/" is put in front; the whole table.
    static engine::SceneObject* getProiettileByNameProiettilePooler(const std::string& nomeProiettile,
                                                                    const engine::Ref<CharacterMove>& player);

    // A plain copy of the template with its CollisioneMissile speed and z
    // angle set, handed to the hero's placement; each returns the copy.
    // At the blade's launch point raised by offsetFireY.
    static engine::SceneObject* startFireSword(const engine::Ref<CharacterMove>& plr,
                                               const engine::Ref<engine::SceneObject>& proiectileInstance, float speed,
                                               float offsetFireY, float angle);
    static engine::SceneObject* startFireSword_shiftX(const engine::Ref<CharacterMove>& plr,
                                                      const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                      float speed, float offsetFireY, float angle);
    // Marks the copy as thrown facing left when the hero has turned.
    static engine::SceneObject* startFireSwordSpecialAxe(const engine::Ref<CharacterMove>& plr,
                                                         const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                         float speed, float offsetFireY, float angle);
    // At muzzle 1 without height offset; offsetFireY plays no part.
    static engine::SceneObject* startFireSwordSpecial(const engine::Ref<CharacterMove>& plr,
                                                      const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                      float speed, float offsetFireY, float angle);
    static engine::SceneObject* startFireColpo1(const engine::Ref<CharacterMove>& plr,
                                                const engine::Ref<engine::SceneObject>& proiectileInstance, float speed,
                                                float offsetFireY, float angle);
    static engine::SceneObject* startFireSuperColpoNotStandard(const engine::Ref<CharacterMove>& plr,
                                                               const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                               float speed, float offsetFireY, float angle);
    // The firearm placement with offsetFireY as its height offset.
    static engine::SceneObject* startFireColpo1OFX(const engine::Ref<CharacterMove>& plr,
                                                   const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                   float speed, float offsetFireY, float angle);
    // At muzzle 2.
    static engine::SceneObject* startFireColpo2(const engine::Ref<CharacterMove>& plr,
                                                const engine::Ref<engine::SceneObject>& proiectileInstance, float speed,
                                                float offsetFireY, float angle);
    // Only the copy: no speed, angle or placement.
    static engine::SceneObject* startFireSwordSpecialAxeGreen(const engine::Ref<CharacterMove>& plr,
                                                              const engine::Ref<engine::SceneObject>& proiectileInstance,
                                                              float speed, float offsetFireY, float angle);

    // A copy the caller made (it carries CollisioneMissile): speed (negated
    // when the hero has turned), padre's position raised by offsetFireY, z angle.
    static void starCloenProiect(const engine::Ref<CharacterMove>& player, const engine::Ref<engine::SceneObject>& padre,
                                 const engine::Ref<engine::SceneObject>& bullet01, float speed, float offsetFireY,
                                 float angle);
    // The same; the copy keeps padre's x, offsetFireX plays no part.
    static void starCloenProiectX(const engine::Ref<CharacterMove>& player, const engine::Ref<engine::SceneObject>& padre,
                                  const engine::Ref<engine::SceneObject>& bullet01, float speed, float offsetFireX,
                                  float offsetFireY, float angle);
    // Motorboat shots: the speed as given, never negated.
    static void setPosiotionProiectMotoscafo(const engine::Ref<engine::SceneObject>& positionStart,
                                             const engine::Ref<engine::SceneObject>& bullet01, float speed,
                                             float offsetFireY, float angle);

    // ------------------------------------------------------------ animation helpers

    // State machines are read on layer 0. These four presume a present state
    // machine (a missing one throws MissingReferenceError).
    // From the beginning, even when the state is current; speed unchanged.
    static void startAnimazioneInModoCorrett(const std::string& nomeAnimazione,
                                             const engine::Ref<engine::Animator>& animation_fire);
    // Without a start time: a current state runs on where it is.
    static void startAnimazioneInModoCorrettPlayFixed(const std::string& nomeAnimazione,
                                                      const engine::Ref<engine::Animator>& animation_fire);
    static void startAnimazioneInModoCorrettPlayFixedSpeed(const std::string& nomeAnimazione,
                                                           const engine::Ref<engine::Animator>& animation_fire,
                                                           float speed);
    static void startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(const std::string& nomeAnimazione,
                                                                    const engine::Ref<engine::Animator>& animation_fire,
                                                                    float speed);
    // Without a start time; nothing for an empty name or a missing state
    // machine, failures swallowed.
    static void playAnimation(const engine::Ref<engine::Animator>& animator, const std::string& nameAnimation);
    static void speedAnimation(const engine::Ref<engine::Animator>& animator, float speed);
    // Ends the replay of a recording; normal play goes on.
    static void stopAnimation(const engine::Ref<engine::Animator>& animator);

    // All false for a missing state machine.
    static bool isAnimationName(const engine::Ref<engine::Animator>& anim, const std::string& nomeAnimazione);
    // Normalised time above 1.
    static bool isAnimazioneFinita(const engine::Ref<engine::Animator>& animatorController);
    // Only the name: no time test.
    static bool isAnimazioneFinitaAnimator(const engine::Ref<engine::Animator>& animatorController,
                                           const std::string& nameAnimazione);
    // The named state has played through and is blending into another.
    static bool isAnimationInCorsoConNome(const engine::Ref<engine::Animator>& animatior, const std::string& name);
    static bool isAnimationInCorsoNOT(const engine::Ref<engine::Animator>& animatior);

    // Both wings at realSpeedAnimation; the hero's velocity does not change it.
    static void aliChangeAnimation(const engine::Ref<engine::Animator>& animAla1,
                                   const engine::Ref<engine::Animator>& animAla2, float veloctySpeed,
                                   float realSpeedAnimation);
    // The robot's walk state for a run-speed code (0, 3, 10, -3, -10, compared
    // exactly) at speedReal; any other code changes nothing.
    static void animazioneRobotGenerica(bool isReverse, const engine::Ref<engine::Animator>& animator, float speed,
                                        float speedReal);

    // ----------------------------------------------------------- touch and screen

    // An area from percentages of CharacterMove::resolution as it is now: x
    // from xFrom to xTo, y from yFrom (bottom) to yTo (top). A later change of
    // the resolution does not move it.
    static std::unique_ptr<TouchElement> createTouchElement(float xFrom, float xTo, float yFrom, float yTo);
    // Strictly inside: a touch on an edge is outside. A missing area throws
    // MissingReferenceError.
    static bool isInTouchArea2(const engine::Touch& touch, const TouchElement* touchElement);
    // The same strict test against percentages of the current screen size.
    static bool isInTouchArea(const engine::Touch& touch, float xFrom, float xTo, float yFrom, float yTo);
    // Screen point of the renderer bounds' maximum corner less that of the
    // minimum; (0, 0) without a renderer. A missing cam means the main camera.
    // The object must be present.
    static engine::Vector2 SpriteScreenSize(const engine::Ref<engine::SceneObject>& o,
                                            const engine::Ref<engine::Camera>& cam);
    // Off the screen by at least its own on-screen size; false without a
    // renderer. A missing cam means the main camera. The object must be present.
    static bool IsOutOfScreen(const engine::Ref<engine::SceneObject>& o, const engine::Ref<engine::Camera>& cam);
    // Seen by a camera at the latest visibility test; false for a missing object or renderer.
    static bool isVisibleSpriteRender(const engine::Ref<engine::SceneObject>& meshEnemy);
    // The same for a renderer of any kind.
    static bool isVisibleByMesh(const engine::Ref<engine::SceneObject>& meshEnemy);
    // No device counts as a tablet.
    bool isTablet() const;

    // ------------------------------------------------------------------- gameplay

    // Level rules. Enemies are the active objects tagged "EnemyTipe", coins
    // those tagged "corpo_collision_coins"; an undeclared tag counts none.

    // Hides the level's three gems in its enemies, left to right (none in a
    // runner level). With fewer than four candidates it gives what it can.
    static void setta_i_tre_cristalli_nei_nemici();
    // The entry with the smallest x (the earliest of equal ones) and its
    // index; the empty record for a missing or empty list.
    static GameEIndice getNemicoPiuVicinoAlloZero(const ObjectList* lista);
    // The same objects by x, smallest first, the earliest of equal x first.
    // Missing entries are left out; objects at x 10,000,000 or beyond, which
    // the search never takes, follow in their own order.
    static ObjectList oridnaListaToArrayInBaseAllaDistanza(const ObjectList* lista);
    static int getNumeroNemiciNelQuadro();
    static int getNumeroMoneteNelQuadro();
    // tipo 3: every coin becomes a platinum coin; any other tipo does nothing.
    static void changeMoneteNelQuadro(int tipo);
    // The world (1 to 3) of the active scene, by its name, ignoring case.
    static int numeroMondo();

    // Hero and second character. These presume a present hero (a missing one
    // throws MissingReferenceError), changeCharacter also a sound registry
    // on the main camera.
    static void changeCharacter(const engine::Ref<CharacterMove>& player, bool toPlayer);
    // One health step, the rule of every kind of damage: at 0 points or less
    // the hero dies; otherwise he loses d points (1, or 2 for an enemy sword)
    // and the bar shows what is left, empty below 0.
    static void decreaseHelathPoints(const engine::Ref<CharacterMove>& player, int d = 1);
    // Knocks the hero away from collidera with potenza along the axis.
    static void applicazioneForzaContrariaAlNemico(const engine::Ref<CharacterMove>& player, float potenza,
                                                   const engine::Ref<engine::SceneObject>& collidera);
    // The push strength for the whole part of an angle in degrees; the
    // second argument plays no part.
    static float generaPotenzaXInBaseAllAngolo(float angle, float potenzaDaApplicare);

    // Rotations act on the world rotation, flips on the local scale. The
    // setters presume a present object.
    static void rotateAngleZ(const engine::Ref<engine::SceneObject>& bullet01, float zAngle);
    // Rotation (0, 0, 180 - zAngle).
    static void rotateAngleZOpposit(const engine::Ref<engine::SceneObject>& bullet01, float zAngle);
    // The y angle lowered by 180 degrees.
    static void ruotaElementInX(const engine::Ref<engine::SceneObject>& gameobjectInstance);
    // 180 - angolo when angolo > 0, else |angolo| - 180.
    static float calcolaAngoloOpposto(float angolo);
    // The whole part of the z angle (0..360); 0 for a missing object.
    static float getAngleRotationFloat(const engine::Ref<engine::SceneObject>& objectG);
    static int getAngleRotationInt(const engine::Ref<engine::SceneObject>& objectG);
    // Torque 25 (left) or -25 while the key is held, else no spin; nothing
    // for a missing body.
    static void RotateLeftRightFly(const engine::Ref<engine::Rigidbody2D>& rb, bool keyDown, bool left);
    // True once |totalRotation| >= |rotationAmount|; otherwise turns the
    // object about x by its x angle plus 5 degrees per second of frame time.
    static bool isEndRotation(const engine::Ref<engine::SceneObject>& objectO, float totalRotation,
                              float rotationAmount);
    // Negates the local scale's x; nothing for a missing object.
    static void flipX(const engine::Ref<engine::SceneObject>& goj);
    // Negates the local scale's y; nothing for a missing object.
    static void flipy(const engine::Ref<engine::SceneObject>& goj);
    // A whole number in [min, max); min when they are equal.
    static int randomRangeRotate(int min, int max);

    // Positions and ranges.
    // Moves the object along the world y; nothing for a missing object.
    static void add_y_to_go(const engine::Ref<engine::SceneObject>& go, float offsety);
    // The object's position plus the offsets; the object must be present.
    static engine::Vector3 sfsamentoPosizione(const engine::Ref<engine::SceneObject>& ObjectPosition,
                                              float sfsaemntoX, float sfsamentoY, float sfasamentoZ);
    // The object's x and y with z 0; zero for a missing object.
    static engine::Vector3 settaPosizioneXYEnemyBullet(const engine::Ref<engine::SceneObject>& gO);
    // rangeLeft < x < rangeRight; false for a missing object.
    static bool isInRangeLEFTRIGHT(const engine::Ref<engine::SceneObject>& pxy, float rangeLeft, float rangeRight);
    // Always true when rangeYUp is exactly -1 (no vertical test); otherwise
    // rangeYDown < y < rangeYUp, false for a missing object.
    static bool isInRangeUp(const engine::Ref<engine::SceneObject>& pxy, float rangeYUp, float rangeYDown);
    static std::vector<engine::Vector2> copyVector(const std::vector<engine::Vector2>* lista);
    // Two points, both (0, 0).
    static std::array<engine::Vector2, 2> jumpResetDiPrecisione(
        const engine::Ref<engine::SceneObject>& terrainInstance2, const engine::Ref<engine::Collider2D>& collider,
        const engine::Ref<CharacterMove>& player);

    // Rigid bodies of chain pieces; nothing for a missing body.
    // Circle shape of pezzoCatena off, kinematic, discrete, asleep.
    static void disable_RigidBody(const engine::Ref<engine::Rigidbody2D>& rigidbody,
                                  const engine::Ref<engine::SceneObject>& pezzoCatena);
    static void enable_RigidBody(const engine::Ref<engine::Rigidbody2D>& rigidbody, bool isKinematic,
                                 engine::CollisionDetectionMode2D typeCollision,
                                 const engine::Ref<engine::SceneObject>& pezzoCatena);

    // ---------------------------------------------------- numbers, text, colours

    // The marker of a price the wallet cannot pay.
    static constexpr int constant_soldi_negativo = -99999;

    // Decimal, optional sign, blanks around; 0 for anything else or beyond 32 bits.
    static int StringToINT(const std::string& stringaDaConvertire);
    static std::string integerToString(int intero);
    // StringToINT of the element's text; the element must be present.
    static int getIntFromText(const engine::Ref<engine::Text>& testo);
    // 0 for a missing element; otherwise its text as a decimal number (blanks
    // around, optional sign, point, exponent). Throws std::invalid_argument
    // for a text that is not a number.
    static double parsetTextToFloat(const engine::Ref<engine::Text>& testoSlow);
    // "RRGGBB" or "RRGGBBAA", any "0x" and "#" removed first. Throws
    // std::invalid_argument for fewer than 6 digits or a non-hex digit.
    static engine::Color hexToColor(const std::string& hex);
    // HTML notation ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name);
    // all four components 0 when it does not parse.
    static engine::Color getColorFromString(const std::string& hexColo);
    // The wallet less the price {white, blue, red}, as coins; {0, 0, 0} when
    // nothing is left. The wallet is not changed.
    static std::array<int, 3> calculateDifference(const std::array<int, 3>& prezzo);
    static int chekcControlNumberOk(int minStart, int firstCurrent, int secondCurrent);
    static bool isListIsInRangeGameobject(const ObjectList* list, int i);
    static bool isListIsInRangeInt(const std::vector<int>* list, int i);
    static bool isListIsInRangeFloat(const std::vector<float>* list, int i);
    static bool isListIsInRangeString(const std::vector<std::string>* list, int i);

    // ---------------------------------------------------------------- preferences

    // Settings under text keys: the engine's preference store on Android, the
    // key-value file (Shared_secure) everywhere else, chosen on every call.
    // Every set is written through at once. Booleans are the texts "true" and
    // "false". Absent keys read "Default value" on Android and "" elsewhere as
    // text, 0 as a number and false as a boolean.
    static void setSharedPreferencesString(const std::string& sharedName, const std::string& sharedValue);
    static std::string getSharedPreferencesString(const std::string& sharedName);
    static void setValueFromSharedPreferencesInt(const std::string& sharedName, int sharedValue);
    static int getValueFromSharedPreferencesInt(const std::string& sharedName);
    static void setValueFromSharedPreferencesBool(const std::string& sharedName, bool sharedValue);
    // True for "true" in any case.
    static bool getValueFromSharedPreferencesBool(const std::string& sharedName);

    // ---------------------------------------------------------------------- pools

    // The scene object tagged "--PoolerList" (the level's pool registry), or nothing.
    static engine::SceneObject* getPoolerList();
    static engine::SceneObject* istanziaNoPooler(const engine::Ref<engine::SceneObject>& colpo);
    // A copy from the pool named like the template on pooler's registry, at
    // the template's placement; a plain copy without pooler or pool. A pooler
    // object without a registry throws.
    static engine::SceneObject* istanziaDaPooler_1_objDefaultInst_2_pooler(const engine::Ref<engine::SceneObject>& colpo,
                                                                         const engine::Ref<engine::SceneObject>& pooler);
    // The same, with a plain copy also when pooler carries no registry.
    static engine::SceneObject* istanziaDaPooler_EXPLOSIONE2(const engine::Ref<engine::SceneObject>& colpo,
                                                             const engine::Ref<engine::SceneObject>& pooler);
    // As istanziaDaPooler_EXPLOSIONE2; only a plain copy is moved to the position.
    static engine::SceneObject* istanziaDaPooler_EXPLOSIONE(const engine::Ref<engine::SceneObject>& colpo,
                                                            const engine::Ref<engine::SceneObject>& pooler,
                                                            float position_x, float position_y, float position_z);
    // Exact names; a missing list counts as empty, missing entries are skipped.
    static bool isListaPoolContainsName(const std::vector<std::shared_ptr<Pool>>* listaPool, const std::string& name);
    static bool NMC_IS_LISTA_CONTAINS_NAME(const ObjectList* lista, const std::string& name);
    static engine::SceneObject* NMC_GET_GOBJECT_FROM_LIST(const ObjectList* lista, const std::string& name);
    static engine::SceneObject* NMC_GET_GOBJECT_FROM_LIST_OR_RETURN_GO(const ObjectList* lista, const std::string& name,
                                                                       const engine::Ref<engine::SceneObject>& GoNormal);
    // Appends the template resourceUrl + "/" + name for each object of the
    // first list whose name the second list lacks; an empty url does nothing.
    static void NMC_ADD_RES_L_CONTROL_L_ADD(const std::string& resourceUrl, const ObjectList* listaDaControllare,
                                            ObjectList* listaACuiAggiungere);

    // ------------------------------------------------------------------------- UI

    // The wallet's white, blue and red counts as decimal text; a missing text is skipped.
    static void updateTextCoins(const engine::Ref<engine::Text>& textW, const engine::Ref<engine::Text>& textB,
                                const engine::Ref<engine::Text>& textR);
    // The swipe button shows while automatic swipe is off.
    static void settaButtonSwipe(bool isSwipeAuto, const engine::Ref<engine::Image>& image_button_swipe);
    // The active object of that name, hidden; nothing when there is none.
    static engine::SceneObject* panel_get_Panel_exist(const std::string& nome);
    // Ends the hero's slow motion if it runs, pauses the game (time scale 0),
    // shows the panel and scales it to (sizeX, sizeY, 0).
    static void panel_openPanelAndSetScale(const engine::Ref<engine::SceneObject>& panelGO, float sizeX, float sizeY,
                                           const engine::Ref<CharacterMove>& player);
    static void panel_deactive(const engine::Ref<engine::SceneObject>& panelGO);
    static void autoScaleTextUi(const engine::Ref<engine::Text>& image, float reduce);
    // The object's sprite in white, opaque or at alpha 0.2.
    static void FadeInImmediately(const engine::Ref<engine::SceneObject>& objectInstance);
    static void FadeOutImmediately(const engine::Ref<engine::SceneObject>& objectInstance);
    static void autoScaleButton(const engine::Ref<engine::Image>& image, float reduce);
    static void canvasConfiguration(const engine::Ref<CharacterMove>& character);

    // --------------------------------------------------------------------- sounds

    // Short effects go through the sound manager; the hero's loop sounds are
    // the ControlAudioSource children of the scene copy of "X-AudioLoopList",
    // matched by exact object name. List operations do nothing for a missing
    // or empty list and skip missing entries.
    using LoopSoundList = std::vector<engine::Ref<ControlAudioSource>>;

    // Plays a registered effect once at the manager's defaults; nothing for
    // an empty or unregistered name, failures swallowed.
    static void playSfxWithCheck(const std::string& nomeSound);
    // Registers the clip of that name as an effect (a missing clip adds an
    // empty entry); nothing for an empty name. contesto is not used.
    static void preloadSoundRuntime(const std::string& nomeSound, const engine::Component* contesto);
    // The same, failures swallowed; it plays nothing.
    static void preloadSoundRuntimeAndPlay(const std::string& nomeSound);
    // Master, music and effects volumes 0.
    static void settaVolumeZero();
    static engine::SoundManager* getSoundManager();
    // Stops the entry's source when both exist.
    static void stopSound(const Sound* sound);
    // z_audio_effect.stopSound on every object that carries one.
    static void stopSoundApi(const ObjectList* enemyList);
    // Adds a positional sound to the object; none for a missing object.
    static z_audio_effect* z_audio_effect_ADD(const engine::Ref<engine::SceneObject>& oggettoBase,
                                              const std::string& nameAudio, float speedSound);
    // Plays the clip at volume 0 on a source of its own (a short-lived
    // object); gameObject is not used.
    static void pre_playAudioClip_zero(const std::shared_ptr<engine::AudioClip>& audioClippo,
                                       const engine::Ref<engine::SceneObject>& gameObject);
    // Warms up the object's PrelodSounFx and returns it; none without one.
    static PrelodSounFx* getAndLoadPreloadSound(const engine::Ref<engine::SceneObject>& objectWithSound);
    // The scene copy nomeResource + "(Clone)" when there is one; otherwise
    // makes that copy from the template and answers none. monoB is not used.
    static engine::SceneObject* istanziaOggettoNonDuplicatoNellaScena(const std::string& nomeResource,
                                                                      const engine::Component* monoB);
    // The holder's ControlAudioSource children in child order.
    static LoopSoundList snd_getLaserLoopSound();
    static ControlAudioSource* snd_getLaserLoopSoundName(const std::string& name);
    // playAudio (isPlay) or stopAudio on every entry of that name.
    static void snd_playLoopSoundLaserName(const LoopSoundList* lista, const std::string& nameSnd, bool isPlay);
    // Stops the source of every entry of that name; the volume stays.
    static void snd_stopByName(const LoopSoundList* lista, const std::string& name);
    static void snd_stopAllLoopSoundLaserName(const LoopSoundList* lista);
    // Pitch 0.4 (isPitch) or back to each entry's speed.
    static void snd_ptichAllLoopSoundLaserName(const LoopSoundList* lista, bool isPitch);
};
