/*
 * Turns fixed tables of weapon ids and resource paths into two in-memory lists, one of weapon
 * buttons and one of ammunition icons. The first getInstance call creates the object and fills
 * both lists through append, which loads each picture with loadPicture. Lookups then search a list
 * by id and load a fallback path only when no entry carries that id. A picture that fails to load
 * keeps its entry with a null sprite, so callers must be ready for null.
 */
#include "weapons/armListSprite.h"

#include <string_view>

#include "engine/resources.h"

namespace {

struct PictureEntry {
    int id;
    const char* path;
};

// Together with moreButtons this gives 27 button entries with no id repeated.
const PictureEntry firstButtons[] = {
    {1, "AMMO SPRITE/gun_sprite"},  {4, "AMMO SPRITE/sprite2gun"},
    {2, "AMMO SPRITE/mitra_button"}, {3, "AMMO SPRITE/laser_one"},
    {11, "AMMO SPRITE/fucile_normale_sprite"}, {448, "AMMO SPRITE/sword_one"},
};

const PictureEntry moreButtons[] = {
    {13, "AMMO SPRITE/uzi_sprite"},
    {14, "AMMO SPRITE/pistol_laser_sprite"},
    {15, "AMMO SPRITE/machine_gun_laser_sprite"},
    {16, "AMMO SPRITE/pistol_dark_sprite"},
    {17, "AMMO SPRITE/pistol_explosion_laser_sprite"},
    {12, "AMMO SPRITE/launcher_granade_sprite"},
    {18, "AMMO SPRITE/machine_gun_laser_331_sprite"},
    {19, "AMMO SPRITE/pistol_granade_sprite"},
    {20, "AMMO SPRITE/rifle_demolition_sprite"},
    {21, "AMMO SPRITE/rifle_laser_sprite"},
    {22, "AMMO SPRITE/supre_rifle_sprite"},
    {23, "AMMO SPRITE/bazooka_sprite"},
    {24, "AMMO SPRITE/rifle_double_laser_sprite"},
    {430, "AMMO SPRITE/electric_sword_blue_sprite"},
    {431, "AMMO SPRITE/electric_sword_red_sprite"},
    {432, "AMMO SPRITE/electric_axe_red_sprite"},
    {433, "AMMO SPRITE/electric_axe_green_sprite"},
    {444, "AMMO SPRITE/axe_normal_sprite"},
    {445, "AMMO SPRITE/hammer_magic_sprite"},
    {446, "AMMO SPRITE/sword_dragon_sprite"},
    {447, "AMMO SPRITE/samurai_sword_sprite"},
};

// With moreBullets this makes 17 entries. Id 1 and the ids from 430 up have none, so a bullet
// lookup for them goes to bulletFallback.
const PictureEntry firstBullets[] = {
    {4, "AMMO BULLET SPRITE/bullet_double_pistol"},
    {2, "AMMO BULLET SPRITE/bullet_machine_gun_1"},
    {3, "AMMO BULLET SPRITE/bullet_laser_one"},
    {11, "AMMO BULLET SPRITE/bullet_fucile"},
};

// The spelling of each path, "mahcine" included, is the key handed to the loader; changing it asks
// for a different resource.
const PictureEntry moreBullets[] = {
    {13, "AMMO BULLET SPRITE/uzi"},
    {14, "AMMO BULLET SPRITE/pistol laser"},
    {15, "AMMO BULLET SPRITE/mahcine gun laser"},
    {16, "AMMO BULLET SPRITE/pistol dark"},
    // From the weapon-button folder, as the content has it.
    {17, "AMMO SPRITE/pistol explosion"},
    {12, "AMMO BULLET SPRITE/pistol red laser"},
    {18, "AMMO BULLET SPRITE/machine gun 331"},
    {19, "AMMO BULLET SPRITE/pistol granade"},
    {20, "AMMO BULLET SPRITE/rifle demolition"},
    {21, "AMMO BULLET SPRITE/rifle laser"},
    {22, "AMMO BULLET SPRITE/super rifle laser"},
    {23, "AMMO BULLET SPRITE/bazooka"},
    {24, "AMMO BULLET SPRITE/rifle double laser"},
};

constexpr std::string_view buttonFallback = "AMMO SPRITE/gun_sprite";
constexpr std::string_view bulletFallback = "AMMO SPRITE/bullet_double_pistol";

// A picture that cannot be loaded is simply absent.
std::shared_ptr<engine::Sprite> loadPicture(std::string_view path) {
    // Any exception ends here, so one missing picture cannot stop the rest of a table from
    // loading.
    try {
        return engine::Resources::load<engine::Sprite>(path);
    } catch (...) {
        return nullptr;
    }
}

// N is deduced from the array, so a new table row needs no count changed elsewhere.
template <std::size_t N>
void append(std::vector<armListSprite::Sprite2Name>& list, const PictureEntry (&entries)[N]) {
    for (const PictureEntry& e : entries) list.push_back({e.id, loadPicture(e.path)});
}

std::shared_ptr<engine::Sprite> find(const std::vector<armListSprite::Sprite2Name>& list, int id,
                                     std::string_view fallback) {
    // The first match wins even when its sprite is null: if the picture for id 13 failed to load,
    // asking for 13 gives null, not the fallback.
    for (const auto& e : list)
        if (e.nome == id) return e.sprite_Corrispettivo;
    // The fallback is requested again on each miss and is not added to the list.
    return loadPicture(fallback);
}

}  // namespace

armListSprite* armListSprite::getInstance() {
    // No lock guards this check, so the first call must finish before another thread calls.
    if (!instance) {
        instance = new armListSprite();
        instance->caricaSprite();
        instance->caricaSpriteBullet();
    }
    return instance;
}

// Appends without clearing; a second call would load everything again and leave duplicates that
// find never reaches.
void armListSprite::caricaSprite() {
    append(listaButtonSprite, firstButtons);
    aggiunteArmi(listaButtonSprite);
}

void armListSprite::aggiunteArmi(std::vector<Sprite2Name>& list) { append(list, moreButtons); }

void armListSprite::caricaSpriteBullet() {
    append(listaBulletSpriteMenu, firstBullets);
    aggiunteBullet(listaBulletSpriteMenu);
}

void armListSprite::aggiunteBullet(std::vector<Sprite2Name>& list) { append(list, moreBullets); }

std::shared_ptr<engine::Sprite> armListSprite::getSpriteByNameInt(int nameArmaInt) const {
    return find(listaButtonSprite, nameArmaInt, buttonFallback);
}

std::shared_ptr<engine::Sprite> armListSprite::getSpriteBulletByNameInt(int nameArmaInt) const {
    return find(listaBulletSpriteMenu, nameArmaInt, bulletFallback);
}
