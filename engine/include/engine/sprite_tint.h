#pragma once
// A colour tint over the sprite of the same object, switched on and off by
// enabling the component. The tint reaches the drawer through the sprite
// renderer's property block, so the sprite's own colour (which fades write)
// and its shared material stay untouched.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class SpriteRenderer;

class SpriteTint : public Component {
public:
    static constexpr const char* kColorProperty = "_TintColor";
    static constexpr const char* kAmountProperty = "_TintAmount";

    Color tintColor = Color::white();
    // 0: no tint, 1: the tint colour replaces the sprite's colour.
    float amount = 1;

    // The component is enabled and its object active: the tint shows.
    bool isOn() const { return isActiveAndEnabled(); }
    // The colour drawn for a sprite colour while the tint shows (alpha is the sprite's).
    Color tinted(Color base) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Values changed while on reach the block before drawing.
    void lateUpdate() override;

private:
    void write(bool on);
};

}  // namespace engine
