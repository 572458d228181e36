#pragma once

#include <memory>

#include "engine/object_ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class CharacterMove;

// The hero's health record: 10 points at the start of a level, shown as the
// fill of the health bar.
class AdaptorPlayer {
public:
    AdaptorPlayer() = default;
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

    int getHealthPoints() const { return healthPoint; }
    // No clamping and no display update.
    void setHelathPoints(int points) { healthPoint = points; }
    // Fill = points / 10 for 0 to 10 points; other values leave the bar as it is.
    void setImageHealtByInt(int points);
    // Moves the hero to "PositionPlayer", or else to "POSIZIONE PLAYER".
    void riposizionaPlayer();
    // Either grip flag of the hero's rope control.
    // Still to come: the rope control's grip flags; until then the hero grips nothing.
    bool isAggrappamento() const { return false; }
};
