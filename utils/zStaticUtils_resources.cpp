/*
 * Loads effect templates and sprites from the resource folders and spawns explosion copies from
 * them. Folder getters go through cachedFolder or cachedFirst, which first make sure that the
 * static caches belong to the current game and then load only if the field is empty. The explosion
 * spawners pick a template by its index in such a list, so the order in which the folder is loaded
 * decides which effect appears. Once resetAllStaticVariable or the end of a game has dropped a
 * list, the next getter loads it again.
 */
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "utils/ObjectOffset.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The caches belong to one run of the game. Templates are objects of the
// runtime that loaded them, so a new runtime (a test, say) starts with none.
engine::Game* g_cacheRun = nullptr;

// Releases only the references held here; a list that a caller still holds keeps its contents, in
// contrast to emptyAndDrop. A new static cache has to be added here too, or its templates would be
// served to the next run.
void dropEveryCache() {
    for (auto* list :
         {&zStaticUtils::listaBlood, &zStaticUtils::listaEsplosioniProiettili_150, &zStaticUtils::listaEsplosioniProiettili,
          &zStaticUtils::listaBloodExplosion, &zStaticUtils::listExplosionCoins, &zStaticUtils::singleton_esplosioni_nemico,
          &zStaticUtils::singleton_esplosioni_all, &zStaticUtils::singleton_waterExplosion,
          &zStaticUtils::singleton_crashTerrain, &zStaticUtils::singleton_proiettili, &zStaticUtils::singleton_bones,
          &zStaticUtils::singleton_woods_new, &zStaticUtils::woods_explosion, &zStaticUtils::singleton_big_explosion})
        list->reset();
    zStaticUtils::singleton_oxygen.reset();
    zStaticUtils::singleton_barrier_gravity.reset();
}

// Compares the running game with the one the caches were filled under. With no game running the
// pointer is null, which counts as a run of its own.
void followCurrentRun() {
    engine::Game* now = engine::Game::currentOrNull();
    if (now == g_cacheRun) return;
    dropEveryCache();
    g_cacheRun = now;
}

class StaticCacheRun : public engine::Module {
public:
    ~StaticCacheRun() override {
        // Clearing the pointer matters as well as dropping the lists: a later game allocated at
        // the same address would otherwise look like the same run. The comparison keeps the end of
        // one game from wiping caches that were filled under another.
        if (g_cacheRun == &game()) {
            dropEveryCache();
            g_cacheRun = nullptr;
        }
    }
};

// Loaded once into a new list, kept even when the folder gave nothing.
zStaticUtils::TemplateList& cachedFolder(zStaticUtils::TemplateList& field, std::string_view folder,
                                         std::string_view nameFilter = {}) {
    // Must come before the test of field, since a list left from an earlier run would pass that
    // test and hand out its templates.
    followCurrentRun();
    if (!field) {
        field = std::make_shared<zStaticUtils::ObjectList>();
        // The filter is a case-sensitive substring test, so "nemico" keeps a template named
        // "Exp_nemico_1" but not "Nemico_1"; an empty filter keeps everything.
        for (SceneObject* t : engine::Resources::loadAllTemplates(folder))
            if (nameFilter.empty() || t->name().find(nameFilter) != std::string::npos) field->emplace_back(t);
    }
    return field;
}

// Tried again on every call until the folder holds a template.
SceneObject* cachedFirst(Ref<SceneObject>& field, std::string_view folder) {
    followCurrentRun();
    if (!field) {
        auto all = engine::Resources::loadAllTemplates(folder);
        // Just the first template is kept. An empty folder leaves field unset and the result null.
        if (!all.empty()) field = all.front();
    }
    return field.get();
}

// Clearing before the reset also empties the list for callers who took a shared copy from a
// getter; a reset alone would leave them their templates.
void emptyAndDrop(zStaticUtils::TemplateList& field) {
    if (!field) return;
    field->clear();
    field.reset();
}

// A plain copy of a cached template at the reference's position moved along
// x, then the flak sound at half volume.
template <class Shift>
void spawnAt(const zStaticUtils::TemplateList& list, std::size_t index, const Ref<SceneObject>& where, Shift shiftX) {
    // The index is checked by at(), so a list that is too short throws before any copy is made:
    // index 14 needs at least 15 templates.
    SceneObject* copy = SceneObject::instantiate(*list->at(index));
    Vector3 p = where->position();
    // shiftX is either a number or a callable. A callable is run only here, after the copy exists,
    // and its result is added to x: reference x 10 and shift 2 give 12.
    if constexpr (std::is_invocable_v<Shift>)
        p.x += shiftX();
    else
        p.x += shiftX;
    copy->setPosition(p);
    if (engine::AudioSource* source = engine::SoundManager::playEffect(z_nomi::audio_crash_proiectile)) source->setVolume(0.5f);
}

}  // namespace

ENGINE_REGISTER_MODULE(StaticCacheRun, 1000);

// ------------------------------------------------------------------ caches

zStaticUtils::TemplateList zStaticUtils::getListBlood() { return cachedFolder(listaBlood, "BLOOD"); }
zStaticUtils::TemplateList zStaticUtils::getListEsplosioni150Euro() {
    return cachedFolder(listaEsplosioniProiettili_150, "150euro/Scintille");
}
zStaticUtils::TemplateList zStaticUtils::getListEsplosioniProiettili() {
    return cachedFolder(listaEsplosioniProiettili, "ProiettiliEsplosioni");
}
zStaticUtils::TemplateList zStaticUtils::getListBloodExplosion() { return cachedFolder(listaBloodExplosion, "BLOODEXP"); }
zStaticUtils::TemplateList zStaticUtils::getExplosionCoins() { return cachedFolder(listExplosionCoins, "ParticleCoins"); }
// Draws on the same folder as getInstance_EslopsioniAll but keeps a separate list, so an index
// into one does not carry over to the other.
zStaticUtils::TemplateList zStaticUtils::getInstance_EslopsioniNemico() {
    return cachedFolder(singleton_esplosioni_nemico, "EsplosioniBuy", "nemico");
}
zStaticUtils::TemplateList zStaticUtils::getInstance_EslopsioniAll() {
    return cachedFolder(singleton_esplosioni_all, "EsplosioniBuy");
}
zStaticUtils::TemplateList zStaticUtils::getInstance_EslopsioniWater() {
    return cachedFolder(singleton_waterExplosion, "EsplosioniBuy", "water");
}
zStaticUtils::TemplateList zStaticUtils::getInstance_CrashTerrain() {
    return cachedFolder(singleton_crashTerrain, "Crashterrain");
}
zStaticUtils::TemplateList zStaticUtils::getProiettili() { return cachedFolder(singleton_proiettili, "Proiettili"); }
zStaticUtils::TemplateList zStaticUtils::getExpBones() { return cachedFolder(singleton_bones, "BonesExp"); }
zStaticUtils::TemplateList zStaticUtils::getExpWoodsNew() { return cachedFolder(singleton_woods_new, "WoodsExpNew"); }
zStaticUtils::TemplateList zStaticUtils::getWoodsExplosion() { return cachedFolder(woods_explosion, "WoodsExplosion"); }
zStaticUtils::TemplateList zStaticUtils::getBixExplosion() { return cachedFolder(singleton_big_explosion, "ExpBigBomb"); }
SceneObject* zStaticUtils::getOxyGenObject() { return cachedFirst(singleton_oxygen, "Oxigen"); }
SceneObject* zStaticUtils::getBarrierGreenGravity() {
    return cachedFirst(singleton_barrier_gravity, "BarrierGreenGravity");
}

// Lists handed out earlier become empty as well, so an index kept from before must not be used on
// them.
void zStaticUtils::resetAllStaticVariable() {
    for (auto* list : {&listaEsplosioniProiettili_150, &listaEsplosioniProiettili, &listaBloodExplosion,
                       &listExplosionCoins, &singleton_esplosioni_nemico, &singleton_esplosioni_all,
                       &singleton_waterExplosion, &singleton_crashTerrain, &singleton_proiettili, &singleton_bones,
                       &singleton_woods_new, &woods_explosion})
        emptyAndDrop(*list);
}

// ------------------------------------------------------- single resources

SceneObject* zStaticUtils::getResourceGameobjectName(const std::string& name) {
    return engine::Resources::loadTemplate(name);
}

// Joins the two parts with one slash, "Proiettili" and "a" giving "Proiettili/a", and returns the
// template rather than a scene copy.
SceneObject* zStaticUtils::fromResourceLoad(const std::string& urlBase, const std::string& oggettoDaReperire) {
    return engine::Resources::loadTemplate(urlBase + "/" + oggettoDaReperire);
}

SceneObject* zStaticUtils::fromResourceLoad2(const std::string& urlBase, const std::string& oggettoDaReperire) {
    return fromResourceLoad(urlBase, oggettoDaReperire);
}

// Turns an exception during loading into null, so callers of this method and its two wrappers need
// to test only for null.
std::shared_ptr<engine::Sprite> zStaticUtils::getSpriteFromName(std::string_view path) {
    try {
        return engine::Resources::load<engine::Sprite>(path);
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<engine::Sprite> zStaticUtils::get_resources_SpriteFromNameDiretto(const std::string& nameSprite) {
    return getSpriteFromName(nameSprite);
}

std::shared_ptr<engine::Sprite> zStaticUtils::get_resources_SpriteFromName(const std::string& nameSprite) {
    return getSpriteFromName("Button/" + nameSprite);
}

std::shared_ptr<engine::Sprite> zStaticUtils::GetSpriteByName(const std::string& directory,
                                                              const std::string& name) const {
    (void)directory;
    // No separator: the path is "sprites" + name + ".png" as it stands.
    const std::string path = "sprites" + name + ".png";
    try {
        if (auto one = engine::Resources::load<engine::Sprite>(path)) return one;
        // Reached only when the single load gave null without throwing; an exception there skips
        // this second try and yields null.
        auto all = engine::Resources::loadAll<engine::Sprite>(path);
        return all.empty() ? nullptr : all.front();
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<engine::Sprite> zStaticUtils::getSpriteFromGameObject(const Ref<SceneObject>& spriteGo) {
    SceneObject* o = spriteGo.get();
    auto* renderer = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

SceneObject* zStaticUtils::createRopeFollower() const { return engine::Resources::loadTemplate("RuotaFollower"); }

// ------------------------------------------------------ explosion spawners

void zStaticUtils::explosionRed(const Ref<SceneObject>& positionGameObj) {
    spawnAt(getListEsplosioniProiettili(), 5, positionGameObj, 0.0f);
}
void zStaticUtils::exp_blue(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioniProiettili(), 3, obj_position, 0.0f);
}
void zStaticUtils::exp_red(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioniProiettili(), 5, obj_position, 0.0f);
}
void zStaticUtils::exp_green(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioniProiettili(), 6, obj_position, 0.0f);
}
void zStaticUtils::exp_viola(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioniProiettili(), 9, obj_position, 0.0f);
}
void zStaticUtils::exp_yellow_big(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioni150Euro(), 0, obj_position, 0.0f);
}
void zStaticUtils::exp_red_big(const Ref<SceneObject>& obj_position) {
    spawnAt(getListEsplosioniProiettili(), 14, obj_position, 0.0f);
}
void zStaticUtils::exp_red_big_palla(const Ref<SceneObject>& obj_position, const Ref<CharacterMove>& player,
                                     float offset) {
    // Passed as a callable, the offset is worked out inside spawnAt. With offset 2 and reference x
    // 10 the copy lands at 12, or at 8 when haRuotato is set.
    spawnAt(getListEsplosioniProiettili(), 14, obj_position, [&] { return offsetHaRuotato(player, offset); });
}
void zStaticUtils::exp_blue_super(const Ref<SceneObject>& obj_position, float offset) {
    spawnAt(getListEsplosioniProiettili(), 10, obj_position, offset);
}
void zStaticUtils::exp_grey(const Ref<SceneObject>& obj_position, float offset) {
    spawnAt(getListEsplosioniProiettili(), 16, obj_position, offset);
}

// ------------------------------------------------------ other effect helpers

SceneObject* zStaticUtils::instantiateExplosion(const Ref<SceneObject>& explosion, Vector3 position) {
    SceneObject* copy = SceneObject::instantiate(*explosion);
    copy->setPosition(position);
    return copy;
}

// Moves the given object itself, not a copy, by its own ObjectOffset. The shift is added to the
// current position, so each call shifts again: x 4 with x_offset 1 goes to 5, then to 6.
void zStaticUtils::instanziaExpObjectOffsetInterno(const Ref<SceneObject>& explosion) {
    SceneObject& o = *explosion;
    if (auto* offset = o.getComponent<ObjectOffset>())
        o.setPosition(o.position() + Vector3(offset->x_offset, offset->y_offset, offset->z_offset));
}

// Mirrors only the x offset; y is added as given and z comes from the reference.
void zStaticUtils::setExpPos(const Ref<SceneObject>& obj, const Ref<SceneObject>& position,
                             const Ref<CharacterMove>& player, float offsetX, float offestY) {
    Vector3 p = position->position();
    p.x += offsetHaRuotato(player, offsetX);
    p.y += offestY;
    obj->setPosition(p);
}

void zStaticUtils::start_exp(const Ref<SceneObject>& positionSTART, int numberExp, const Ref<CharacterMove>& plr) {
    // A negative numberExp becomes a huge index in the cast, so at() throws instead of reading
    // before the list.
    SceneObject* copy = SceneObject::instantiate(*getListEsplosioniProiettili()->at(static_cast<std::size_t>(numberExp)));
    setExpPos(copy, positionSTART, plr, 1, 0);
}

float zStaticUtils::offsetHaRuotato(const Ref<CharacterMove>& player, float offset) {
    return player->haRuotato ? -offset : offset;
}
