// The motorboat and dragon classes can be made by content, with the fields
// their scenes set and the methods buttons, delayed calls and animation
// events name.
#include <gtest/gtest.h>

#include "RegistrationCheck.h"

// The table goes to expectRegistered in one call, a row per class: the class name, then its field
// names, then its method names. An empty list, as for the methods of "MotoscafoChangeArmCollider",
// means the row asks for no names of that kind. The strings are the names content uses, so
// spellings such as "secletArma1", "offesetX" and "JumMotoscafoStop" must stay letter for letter;
// tidying one here would ask for a different name.
TEST(BoatAndDragonRegistration, ContentNamesAreRegistered) {
    expectRegistered({
        {"Mots",
         {"corpoMotoscafo", "posizione_arma_primaria_motscafo", "currentArm"},
         {"secletArma1", "secletArma2", "fireMotoscafo", "motoscafo_arma_1_fire_2", "motoscafo_arma_2_fire_2",
          "fireColpo"}},
        {"MotoscafoChangeArmCollider", {"nameArmaDaIstanziare"}, {}},
        {"MotoscafoPlayerBullet", {"xPosition", "yPosition"}, {}},
        {"FollowScript",
         {"isDragon", "followObject", "offesetX", "offesetY", "speedAnimationDrago1", "positionStartFire",
          "fireObject", "isLockPosition_y_Dragon"},
         {"invokeFireDragon", "startWithDealyDragonRun", "fireDragon", "fireDragon2", "sparaProiettile2Dragone_2",
          "sparaProiettile2Dragone_3", "sparaProiettile2Dragone_3_3", "sparaProiettile2Dragone_4",
          "sparaProiettile2Dragone_5"}},
        {"AnimazioniDrago", {"animazioneAla1", "animazioneAla2"}, {"stopAla", "restartAla"}},
        {"DragoStopAltezza", {"isStop"}, {}},
        {"CharacterMove",
         {"isMotoscafo", "moscafoJ1", "moscafoJ2"},
         {"fireDragonRunner", "invokeLoopMotoscafoConDelay", "JumMotoscafoStop", "loopMotoscafo",
          "resetPositionMotoscafo", "instantiateMotscafoBullet"}},
    });
}
