#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class LevelModel;

// The bonus panel of the end of a level: shows the stars and medal the
// level's pickup total earned, pays that star count's bonus into the wallet
// once, and hands out the weapon gifts of two levels.
class BonusPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> go_medaglia_1, go_medaglia_2, go_medaglia_3;
    engine::Ref<engine::SceneObject> go_star_empty, go_star_full;

    void onEnable() override;

    void onClickOk();
    void settaArmiBonus();
    // On the two gift levels: marks the gift bought and returns its picture.
    std::shared_ptr<engine::Sprite> get_regalo_arma_spada_in_base_al_livello();
    std::shared_ptr<engine::Sprite> get_regalo_arma_da_fuoco_in_base_al_livello();
    void setta_Numero_Stelle_e_medaglia();
    // The amount split into white, blue and red on the three bonus texts.
    void settaTextMonete(int numeroMonete);
    // Marks the best unclaimed bonus of the star count as claimed and shows it.
    void settaPunteggiBonusCoins();

    int stelle() const { return numeroStelletteCorrenti; }

private:
    void wireElements();
    template <class T>
    T* element(const std::string& name);
    // The gift of that column for the row, marked bought; null elsewhere.
    std::shared_ptr<engine::Sprite> regalo(bool firearm);

    int numeroStelletteCorrenti = 0;
    std::shared_ptr<LevelModel> livello_e_specifiche;
    std::shared_ptr<engine::Sprite> sprite_go_medaglia_1, sprite_go_medaglia_2, sprite_go_medaglia_3;
    std::shared_ptr<engine::Sprite> sprite_go_star_empty, sprite_go_star_full;
    engine::Ref<engine::Text> bonus_text_white, bonus_text_blue, bonus_text_red;
    engine::Ref<engine::Image> bonus_medaglia;
    engine::Ref<engine::Image> bonus_star1, bonus_star2, bonus_star3;
    engine::Ref<engine::Image> bonus_arma_1_regalo, bonus_arma_2_regalo;
};
