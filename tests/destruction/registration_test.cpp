// What content, animation events and editor bindings may name on the coins,
// crates and blocks.
#include <gtest/gtest.h>

#include "RegistrationCheck.h"

// Holds, class by class, the names that must be registered, and hands the whole table to
// expectRegistered in one call. Each row is a class name, then its fields, then its methods, and
// an empty list names none, as with PreloadWoodsCrash. The names are plain strings, so the
// compiler does not notice when a member is renamed and its row is not: change both together.
// Spellings such as CassaSpadaCollisiom and isForceYffset are part of what is looked up and must
// stay letter for letter.
TEST(DestructionRegistration, CoinsCratesAndBlocksOfferTheirNames) {
    expectRegistered({
        {"WoodsCrash",
         {"isForceYffset", "isBrutalCrashInitial", "isHorizontal", "isGameLeops", "exp_bones_offset_y", "colpiDrago",
          "isCassa", "CassaDaDistruggere", "tipoDiEsplosione", "scale", "GeneratoreCassa", "offsetFromMine_X",
          "offsetFromMine_Y"},
         {"startExp", "startExpLos", "calcolaEsplosioneCheck", "initExp", "expBones", "exp_WOODS_NEW",
          "exp_WOODS_NEW_Normal", "exp_Woods_new_Thread", "explosion_Woods", "destroyAfter", "DestroyAllChild",
          "findCassaWithDelay", "reperimentoConDelay", "delayExit"}},
        {"WoodExplosion", {"tipoDiEsplosione", "scale"}, {"rotateRandom"}},
        {"PreloadWoodsCrash", {}, {}},
        {"woodsPadreDestroy", {}, {"destroyAllChild"}},
        {"CoinsCollision", {"spriteCoins", "textCoinsWhite", "textCoinsBlue", "textCoinsRed", "animatorContainer", "speedCoins"},
         {"particleStarExplosion", "startWithDelayBlue", "startWithDelayRed"}},
        {"CoinFollowCollider", {"player", "offsetX", "offsetY", "isFollowRotate", "onlyX"}, {}},
        {"CreateCoinsWithPos", {"expYellow", "isAutoExplosion", "exploderObj", "listaPosizioni", "sonoroAnimazioneDeath"},
         {"istanziaMoneteAfterCassaDistrutta", "azionaExploder", "playSonoroCassaExploder"}},
        {"CassaGenerator", {"fumoCassaCreazione", "baseUrlCassa", "CassaGiusta", "posizioneCassa", "delayCreation"},
         {"instanziaCassa", "CreazioneCassa"}},
        {"ListaGeneratoriCasse", {"countMax", "listaGeneratoriCassa"}, {"reperimentoConDelay"}},
        {"CassaLatoCheTocca", {"spriteRune1", "centerCassa", "player", "latoCheTocca", "enterExit"},
         {"exitJumpDelay", "runeByAngleRotation"}},
        {"CassaSpadaCollisiom", {"cassa"}, {"disableCollisionSwordFinish"}},
        {"CassaCollision", {"targetCameraFollowSecond"}, {}},
        {"CassaElevator", {"elevator"}, {}},
        {"CollisionAndExplosion", {}, {}},
        {"CollisionBlobShadowCassa", {}, {}},
        {"FollowPoints", {"isAzioneRun"}, {}},
        {"CameraPositionSecond", {"targetCamera"}, {"startCameraPosition"}},
    });
}
