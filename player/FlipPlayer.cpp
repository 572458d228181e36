/*
 * Writes mirror flags to the sprite renderers of nine separate body parts, so the hero's figure
 * can be turned without rotating its objects. The flags are assigned from isFlip, not toggled, so
 * repeated calls with the same isFlip give the same picture.
 */
#include "player/FlipPlayer.h"

#include <string>

#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace {

// Never returns null: a part without a sprite renderer throws, with its name in the message. Parts
// handled before the throw keep their new flags.
engine::SpriteRenderer& spriteOf(const engine::Ref<engine::SceneObject>& part, const char* which) {
    auto* sprite = part.checked()->getComponent<engine::SpriteRenderer>();
    if (!sprite) throw engine::MissingReferenceError(std::string("the body part ") + which + " has no sprite renderer");
    return *sprite;
}

}  // namespace

void FlipPlayer::flipCharacter() {
    // With isFlip false, f is true and all nine parts are mirrored; with isFlip true, the eight
    // limb parts go back to unmirrored and only the head stays flipped.
    const bool f = !isFlip;
    spriteOf(gamba_Destra, "gamba_Destra").flipX = f;
    spriteOf(piede_Destro, "piede_Destro").flipX = f;
    spriteOf(gamba_sinistra, "gamba_sinistra").flipX = f;
    spriteOf(piede_sinistro, "piede_sinistro").flipX = f;
    spriteOf(testa, "testa").flipX = true;
    spriteOf(braccio_Destro_sopra, "braccio_Destro_sopra").flipY = f;
    spriteOf(braccio_Destro_sotto, "braccio_Destro_sotto").flipY = f;
    spriteOf(braccio_sinistra_sopra, "braccio_sinistra_sopra").flipY = f;
    spriteOf(braccio_sinistro_sotto, "braccio_sinistro_sotto").flipY = f;
}

ENGINE_REGISTER_COMPONENT(FlipPlayer, r) {
    r.field("gamba_Destra", &FlipPlayer::gamba_Destra);
    r.field("piede_Destro", &FlipPlayer::piede_Destro);
    r.field("gamba_sinistra", &FlipPlayer::gamba_sinistra);
    r.field("piede_sinistro", &FlipPlayer::piede_sinistro);
    r.field("braccio_Destro_sopra", &FlipPlayer::braccio_Destro_sopra);
    r.field("braccio_Destro_sotto", &FlipPlayer::braccio_Destro_sotto);
    r.field("braccio_sinistra_sopra", &FlipPlayer::braccio_sinistra_sopra);
    r.field("braccio_sinistro_sotto", &FlipPlayer::braccio_sinistro_sotto);
    r.field("testa", &FlipPlayer::testa);
    r.field("isFlip", &FlipPlayer::isFlip);
    r.field("boxCollider", &FlipPlayer::boxCollider);
    r.method("flipCharacter", &FlipPlayer::flipCharacter);
    r.method("enableDisableBoxCollider", &FlipPlayer::enableDisableBoxCollider);
}
