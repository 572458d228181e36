#pragma once

#include <memory>

#include "engine/object_ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class CharacterMove;
class MyRopeControl;

// The hero's health record: 10 points at the start of a level, shown as the
// fill of the health bar. The damage step (zStaticUtils::decreaseHelathPoints)
// and the health pickups change it.
class AdaptorPlayer {
public:
    static constexpr int health_10 = 10;
    static constexpr int health_ = 9;
    static constexpr int health_8 = 8;
    static constexpr int health_7 = 7;
    static constexpr int health_6 = 6;
    static constexpr int health_5 = 5;
    static constexpr int health_4 = 4;
    static constexpr int health_3 = 3;
    static constexpr int health_2 = 2;
    static constexpr int health_1 = 1;
    static constexpr int health_0 = 0;

    AdaptorPlayer() = default;
    virtual ~AdaptorPlayer() = default;
    // The record the hero makes at start-up: finds the bar "EnergiaFill" and
    // loads the pictures "health/sprite_health_0" to "health/sprite_health_10".
    explicit AdaptorPlayer(CharacterMove* hero);

    int healthPoint = 10;
    // The bar: the image of the scene object "EnergiaFill".
    engine::Ref<engine::Image> energiaFill;
    // The hero's controller that made the record.
    engine::Ref<CharacterMove> playerInstance;
    // Loaded, but nothing displays them.
    std::shared_ptr<engine::Sprite> sprite_h_0;
    std::shared_ptr<engine::Sprite> sprite_h_1;
    std::shared_ptr<engine::Sprite> sprite_h_2;
    std::shared_ptr<engine::Sprite> sprite_h_3;
    std::shared_ptr<engine::Sprite> sprite_h_4;
    std::shared_ptr<engine::Sprite> sprite_h_5;
    std::shared_ptr<engine::Sprite> sprite_h_6;
    std::shared_ptr<engine::Sprite> sprite_h_7;
    std::shared_ptr<engine::Sprite> sprite_h_8;
    std::shared_ptr<engine::Sprite> sprite_h_9;
    std::shared_ptr<engine::Sprite> sprite_h_10;
    // Nothing sets these, so setImageHealtDefault shows nothing in the game.
    engine::Ref<engine::Image> imageHealth;
    std::shared_ptr<engine::Sprite> resource_spirte_full;

    int getHealthPoints() const { return healthPoint; }
    // No clamping and no display update.
    void setHelathPoints(int helath) { healthPoint = helath; }
    // Fill = points / 10 for 0 to 10 points; other values leave the bar as it is.
    void setImageHealtByInt(int statusHelath);
    // The full picture on imageHealth, when that image is set.
    void setImageHealtDefault();
    // Kept for the damage step, which passes 1400; it pushes nothing.
    void forceToPlayer(float) {}
    // Moves the hero to "PositionPlayer", or else to "POSIZIONE PLAYER".
    void riposizionaPlayer();

    // The grip flags of the hero's rope control; false without the hero or
    // his rope control. Virtual, so that a record standing in for the hero
    // can report a grip.
    virtual bool isAggrappamentoSinistro() const;
    virtual bool isAggrappamentoDetro() const;
    bool isAggrappamento() const { return isAggrappamentoSinistro() || isAggrappamentoDetro(); }
    // Clears both grip flags when either is set.
    virtual void resetAggrappamento();

private:
    MyRopeControl* ropeControl() const;
};
