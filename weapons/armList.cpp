/*
 * Holds the weapon catalogue and the player's state on it: what is bought, how many bullets there
 * are and which slot a weapon sits in. Two constant tables are turned into shared armModel
 * records, and all later calls search and change those records in place. Weapons are found by
 * numeric id or by menu name, so both should stay unique. inizializzaLista has to fill the list
 * before look-ups can succeed. Putting a weapon in a slot also informs armSelect.
 */
#include "weapons/armList.h"

#include <algorithm>

#include "engine/text.h"
#include "weapons/armSelect.h"

namespace {

// One row of the new-game catalogue. Fields not listed keep the record's
// defaults; an empty text stays unset.
struct CatalogueRow {
    // The weapon's id, the key for getArmsFromList and the slot methods; it must not repeat across
    // the two tables.
    int name1;
    const char* nome_arma_menu;  // empty for blades: derived from the picture name
    bool isComprata;
    // The slot at the start: rows 14, 17 and 430 begin in 1, 2 and 3, all others carry -1.
    int selected_arm;
    // The starting count that the aggiornaBullet methods add to.
    int bulletReloaded;
    int xBulletReloaded;
    int power_bullet;
    int powerBullet_magic;
    int power_shield;
    int laser_time;
    int count_super_colpo_spada;
    int minChapter;
    armModel::Coins price;
    armModel::Coins bullet_price;
    int video_monete_corrispettive;
    int video_corrispettivi_colpi;
    // Picture name; when the menu name is empty it also supplies that text, so changing it renames
    // the weapon in the menu.
    const char* spriteName;
    const char* name_sound;
    const char* name_sound2;
    const char* name_sound3;
    const char* name_sound_super;
    const char* name_sound_super_2;
    const char* name_sound_sword_super;
    const char* name_sound_explosion;
    const char* name_sound_explosion2;
};

constexpr const char* flak = "104398__plimoraz__flak-exp";
constexpr const char* pistol1 = "pistol1__quobenst";

// ids 1, 4, 448, 2, 3, 11, 13
const CatalogueRow firstRows[] = {
    {1, "Magnum", true, -1, -1, 0, 20, 0, 1000, -1, -1, 0, {0, 0, 0}, {0, 0, 0}, 0, 0,
     "gun_sprite", pistol1, "", "", "", "", "", flak, ""},
    {4, "Double Pistol", true, -1, 200, 500, 20, 0, 0, -1, -1, 0, {10, 4, 0}, {1, 0, 0}, 4, 100,
     "missile_sprite", pistol1, "", "", "", "", "", flak, ""},
    {448, "GreatSword", true, -1, -1, 0, 0, 0, 1, -1, -1, 0, {10, 4, 0}, {0, 0, 0}, 4, 0,
     "sword_one", pistol1, "", "", "", "", "", flak, ""},
    {2, "MachineGun 1", true, -1, 250, 700, 20, 0, 0, -1, -1, 0, {22, 3, 0}, {1, 0, 0}, 4, 1,
     "mitra_button", pistol1, "", "", "", "", "", flak, ""},
    {3, "Laser One", false, -1, 50, 70, 1, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1,
     "laser_one", pistol1, "", "", "", "", "", flak, ""},
    {11, "Fucile Normale", false, -1, 50, 270, 15, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1,
     "laser_one", pistol1, "", "", "", "", "", flak, ""},
    {13, "uzi", false, -1, 50, 270, 10, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1,
     "uzi_sprite", pistol1, "", "", "", "", "", flak, ""},
};

// ids 14 to 17, 12, 18 to 24, 430 to 433, 444 to 447
const CatalogueRow laterRows[] = {
    {14, "pistol laser", true, 1, 50, 270, 2, 4, 0, 3, -1, 0, {0, 0, 0}, {1, 0, 0}, 250, 1,
     "pistol_laser_sprite", "gun", "", "", "gun_super", "", "", flak, ""},
    {15, "machine gun laser", false, -1, 50, 500, 4, 1, 0, -1, -1, 0, {0, 0, 30}, {0, 5, 0}, 250, 250,
     "machine_gun_laser_sprite", "audio_machine_gun_laser", "", "", "audio_machine_gun_laser_super", "", "", flak, ""},
    {16, "pistol dark", false, -1, 50, 250, 6, 6, 0, 5, -1, 0, {0, 0, 50}, {0, 5, 2}, 250, 250,
     "pistol_dark_sprite", "audio_pistol_dark", "", "", "audio_pistoldark_super", "", "", flak, ""},
    {17, "pistol explosion laser", true, 2, 50, 500, 5, 4, 0, 5, -1, 0, {0, 0, 0}, {0, 5, 2}, 250, 250,
     "explosion_laser_sprite", "audio_pistol_explosion_laser", "", "", "audio_pistol_explosion_laser_super", "", "",
     flak, ""},
    {12, "launcher granade", false, -1, 50, 40, 15, 30, 0, -1, -1, 2, {0, 0, 100}, {0, 0, 1}, 500, 40,
     "launcher_granade_sprite", "lancia_granate_2", "", "", "lancia_granate_1", "audio_lancia_granate_super_2", "",
     flak, ""},
    {18, "machine gun laser 331", false, -1, 50, 100, 18, 9, 0, 6, -1, 2, {0, 0, 125}, {0, 0, 1}, 500, 500,
     "machin_gun_laser_331_sprite", "audio_machin_gun_laser_331", "", "", "audio_machin_gun_laser_331_super", "", "",
     flak, ""},
    {19, "pistol granade", false, -1, 50, 40, 25, 65, 0, -1, -1, 2, {0, 0, 150}, {0, 0, 1}, 500, 1,
     "pistol_granade_sprite", "audio_pistol_granade", "", "", "audio_pistol_granade_super",
     "audio_pistol_granade_super2", "", flak, ""},
    {20, "rifle demolition", false, -1, 50, 100, 16, 8, 0, 6, -1, 2, {0, 0, 125}, {0, 0, 1}, 500, 1,
     "rifle_demolition_sprite", "audio_rifle_demolition", "", "", "audio_rifle_demolition_super", "", "", flak, ""},
    {21, "rifle laser", false, -1, 50, 50, 35, 100, 0, 3, -1, 3, {0, 0, 350}, {0, 0, 5}, 500, 1,
     "rifle_laser_sprite", "audio_rifle_laser", "", "", "gun_super", "", "", flak, ""},
    {22, "super rifle laser", false, -1, 50, 150, 40, 50, 0, 3, -1, 3, {0, 0, 500}, {0, 0, 5}, 1000, 1,
     "super_rifle_laser_sprite", "audio_super_rifle_laser", "", "", "audio_super_rifle_laser_super",
     "audio_super_rifle_laser_super2", "", flak, ""},
    // The bazooka's laser time is 0, not the default -1.
    {23, "bazooka", false, -1, 50, 50, 100, 300, 0, 0, -1, 3, {0, 0, 650}, {0, 0, 5}, 1000, 1,
     "bazooka_sprite", "audio_bazooka", "", "", "audio_bazooka_super", "audio_bazooka_super2", "", flak, ""},
    {24, "rifle double laser", false, -1, 50, 150, 55, 60, 0, 3, -1, 3, {0, 0, 800}, {0, 0, 5}, 1000, 1,
     "rifle_double_laser_sprite", "audio_rifle_double_laser", "", "", "audio_rifle_double_laser_super", "", "", flak,
     ""},
    {430, "", true, 3, 50, 270, 7, 14, 0, -1, 2, 0, {0, 0, 0}, {1, 0, 0}, 250, 1,
     "electric_sword_blue_sprite", "laser_blad_sw2", "laser_blad_sw3", "laser_blad_sw4", "", "",
     "arma_tipo_electric_sword_blue_super", "laser_blad_hit2", "laser_blad_hit"},
    {431, "", false, -1, 50, 270, 10, 20, 0, -1, 1, 0, {0, 0, 40}, {0, 0, 0}, 250, 1,
     "electric_sword_red_sprite", "laser_blad_sw2", "laser_blad_sw3", "laser_blad_sw4", "", "",
     "arma_tipo_electric_sword_red_super", "electric_one_exp", ""},
    {432, "", false, -1, 50, 270, 150, 150, 0, -1, 2, 3, {0, 0, 700}, {1, 0, 0}, 1000, 1,
     "electric_axe_red_sprite", "spada_arma_tipo_electric_axe_red_1", "spada_arma_tipo_electric_axe_red_2",
     "spada_arma_tipo_electric_axe_red_3", "", "", "spada_arma_tipo_electric_axe_red_super", "electric_one_exp", ""},
    {433, "", false, -1, 50, 270, 250, 180, 0, -1, 2, 3, {3, 0, 900}, {1, 0, 0}, 1000, 1,
     "electric_axe_green_sprite", "spada_arma_tipo_electric_axe_green_1", "spada_arma_tipo_electric_axe_green_2",
     "spada_arma_tipo_electric_axe_green_3", "", "", "spada_arma_tipo_electric_axe_green_super", "electric_two_exp",
     ""},
    {444, "", false, -1, 50, 270, 15, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1,
     "axe_normal_sprite", "gun", "", "", "", "", "", flak, ""},
    {445, "", false, -1, 50, 270, 35, 75, 0, -1, 2, 2, {0, 0, 125}, {1, 0, 0}, 500, 1,
     "hammer_magic_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_hammer_magic_super",
     "electric_two_exp", ""},
    {446, "", false, -1, 50, 270, 50, 100, 0, -1, 2, 2, {3, 0, 170}, {125, 0, 0}, 500, 1,
     "sword_dragon_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_sword_dragon_super",
     "electric_two_exp", ""},
    {447, "", false, -1, 50, 270, 75, 70, 0, -1, 2, 2, {0, 0, 400}, {1, 0, 0}, 1000, 1,
     "samurai_sword_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_samurai_sword_super",
     "electric_one_exp", ""},
};

// Builds a fresh record on each call, so purchases and bullet counts never alter the constant
// tables. The text pointers must not be null, as they are made into strings; an empty text is
// fine.
std::shared_ptr<armModel> makeRow(const CatalogueRow& r) {
    auto m = std::make_shared<armModel>();
    m->name1 = r.name1;
    m->spriteName = r.spriteName;
    // Reads spriteName from the record, so that must be assigned first. Row 430 has no menu name
    // and gets "electric sword blue" from "electric_sword_blue_sprite".
    m->nome_arma_menu = *r.nome_arma_menu ? std::string(r.nome_arma_menu) : armList::changeCharacterFromName(m->spriteName);
    m->isComprata = r.isComprata;
    m->selected_arm = r.selected_arm;
    m->bulletReloaded = r.bulletReloaded;
    m->xBulletReloaded = r.xBulletReloaded;
    m->power_bullet = r.power_bullet;
    m->powerBullet_magic = r.powerBullet_magic;
    m->power_shield = r.power_shield;
    m->laser_time = r.laser_time;
    m->count_super_colpo_spada = r.count_super_colpo_spada;
    m->minChapter = r.minChapter;
    m->price = r.price;
    m->bullet_price = r.bullet_price;
    m->video_monete_corrispettive = r.video_monete_corrispettive;
    m->video_corrispettivi_colpi = r.video_corrispettivi_colpi;
    m->name_sound = r.name_sound;
    m->name_sound2 = r.name_sound2;
    m->name_sound3 = r.name_sound3;
    m->name_sound_super = r.name_sound_super;
    m->name_sound_super_2 = r.name_sound_super_2;
    m->name_sound_sword_super = r.name_sound_sword_super;
    m->name_sound_explosion = r.name_sound_explosion;
    m->name_sound_explosion2 = r.name_sound_explosion2;
    return m;
}

}  // namespace

// Created on the first call and shared from then on; callers must not delete the pointer.
armList* armList::getInstance() {
    if (!instance) instance = new armList();
    return instance;
}

// Appends 7 rows and then 20 more without clearing, so calling it twice would hold every weapon
// double. Look-ups by id would then return the first copy, while changes by menu name would hit
// both.
void armList::inizializzaLista() {
    for (const CatalogueRow& r : firstRows) listArms.push_back(makeRow(r));
    addAmmoDaFuoco();
}

// Despite its name it adds the blades, axes and hammer as well as firearms.
void armList::addAmmoDaFuoco() {
    for (const CatalogueRow& r : laterRows) listArms.push_back(makeRow(r));
}

// Gives the live record, not a copy, so a change made through the result is a change to the
// catalogue. Null when no row has the id.
std::shared_ptr<armModel> armList::getArmsFromList(int nameS) const {
    for (const auto& a : listArms)
        if (a && a->name1 == nameS) return a;
    return nullptr;
}

// Ignores ASCII letter case, so "BAZOOKA" finds the row "bazooka". The first match is returned, or
// null.
std::shared_ptr<armModel> armList::getArmSelectByList(std::string_view nameMenu) const {
    for (const auto& a : listArms)
        if (a && engine::equalsIgnoreCaseAscii(a->nome_arma_menu, nameMenu)) return a;
    return nullptr;
}

// Case counts here, unlike in getArmSelectByList: "magnum" does not find "Magnum" and gives false.
// An unknown name also gives false, the same answer as a weapon not yet bought.
bool armList::isComprataByNameMenu(std::string_view nameMenu) const {
    for (const auto& a : listArms)
        if (a && a->nome_arma_menu == nameMenu && a->isComprata) return true;
    return false;
}

void armList::setIsComprataByNameMenu(const std::shared_ptr<armModel>& arma) {
    if (!arma) return;
    // Copied first: arma may be one of the rows being changed.
    const std::string name = arma->nome_arma_menu;
    // Matches by exact name, so arma itself may be a separate record and need not belong to the
    // list.
    for (const auto& a : listArms)
        if (a && a->nome_arma_menu == name) a->isComprata = true;
}

void armList::aggiornaCompraArmaAndVisualizzazioni(bool comprata, std::string_view nomeArmaMenu) {
    // False leaves everything as it is; this method cannot take a purchase back.
    if (!comprata) return;
    for (const auto& a : listArms)
        if (a && engine::equalsIgnoreCaseAscii(a->nome_arma_menu, nomeArmaMenu)) a->isComprata = true;
}

// Works on the exact menu name. A negative bulletAdd lowers the count, and no lower or upper limit
// is applied here.
void armList::aggiornaBulletAndPrice(int bulletAdd, std::string_view nomeArmaMenu) {
    for (const auto& a : listArms)
        if (a && a->nome_arma_menu == nomeArmaMenu) a->bulletReloaded += bulletAdd;
}

void armList::aggiornaBulletAndVisualizzazioniBullet(int bulletAdd, std::string_view nomeArmaMenu) {
    for (const auto& a : listArms) {
        if (!a || a->nome_arma_menu != nomeArmaMenu) continue;
        a->bulletReloaded += bulletAdd;
        // The counter survives only when bulletAdd is 0. From 4, a call with 0 makes it 5, while a
        // call with 50 adds 50 bullets and sets it to 0.
        a->bullet_current_visualizzation += 1;
        if (bulletAdd != 0) a->bullet_current_visualizzation = 0;
    }
}

// Tells whether the weapon already occupies a slot other than the one asked for. With weapon 14 in
// slot 1, asking for slot 2 gives true and asking for slot 1 gives false. The state is read from
// the list's row with that id, not from arma.
bool armList::verificaSeArmaPresenteInAltroBraccio(int braccioSlezionato, const std::shared_ptr<armModel>& arma) const {
    if (!arma) return false;
    for (const auto& a : listArms) {
        if (!a || a->name1 != arma->name1) continue;
        if (a->selected_arm == armModel::selected_notSelected) return false;
        if (a->selected_arm != braccioSlezionato) return true;
    }
    return false;
}

// Frees the slot in every row that holds it, so a slot assigned twice by mistake is emptied too.
void armList::clearBraccio(int braccioSlezionato) {
    for (const auto& a : listArms)
        if (a && a->selected_arm == braccioSlezionato) a->selected_arm = armModel::selected_notSelected;
}

void armList::reset_selected_Arm(int selctArm) { clearBraccio(selctArm); }

// Puts a weapon in a slot and returns whether it worked. Weapon 14 starts in slot 1 and 17 in slot
// 2: asking for 17 in slot 1 is refused, while 15 in slot 1 pushes 14 out and takes its place.
bool armList::setArmListByName(const std::shared_ptr<armModel>& arma, int arma1_arma2_o_swor) {
    if (!arma) return false;
    // Tested before anything is cleared, so a refused request leaves the slots as they were.
    if (verificaSeArmaPresenteInAltroBraccio(arma1_arma2_o_swor, arma)) return false;
    // Read before clearing: arma may be the row in the slot.
    const int id = arma->name1;
    clearBraccio(arma1_arma2_o_swor);
    // The list's own row is changed and passed on, as arma may be another record with the same id.
    // If the id is unknown the result is false, but the slot has already been emptied.
    if (auto row = getArmsFromList(id)) {
        row->selected_arm = arma1_arma2_o_swor;
        // Called after selected_arm is set, so armSelect receives a row that already shows its new
        // slot.
        armSelect::getInstance()->settaArmaCorrsipettiva(row);
        return true;
    }
    return false;
}

// Makes a menu text from a picture name: "machin_gun_laser_331_sprite" becomes "machin gun laser
// 331". Letter case is kept.
std::string armList::changeCharacterFromName(std::string_view name) {
    std::string s(name);
    static constexpr std::string_view suffix = "_sprite";
    // Removes the text wherever it stands, not just at the end. It must run before the underscores
    // are replaced, or "_sprite" would no longer be found. The search goes on from the cut, so a
    // match formed across the cut is left in.
    for (auto pos = s.find(suffix); pos != std::string::npos; pos = s.find(suffix, pos)) s.erase(pos, suffix.size());
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Chapters 2 and 3 override the passed value with 500 and 1000. Any other chapter returns it
// unchanged, so chapter 0 with 250 gives 250.
int armList::getMoneteInBaseAlCapitolo(int minChapter, int monenteValue) {
    if (minChapter == 3) return 1000;
    if (minChapter == 2) return 500;
    return monenteValue;
}

void armList::copyArmInto(const std::shared_ptr<armModel>&, const std::shared_ptr<armModel>&) {}
