/*
 * Writes 2 into the shared LevelList when the scene name matches exactly; in other scenes nothing
 * changes.
 */
#include "shell/NextLevel.h"

#include "shell/LevelList.h"
#include "utils/zStaticUtils.h"

void NextLevel::setLevelArrived() {
    if (zStaticUtils::getSceneName() == "Livello 16") LevelList::getInstance()->currentLevelArrived = 2;
}

ENGINE_REGISTER_COMPONENT(NextLevel, r) { r.method("setLevelArrived", &NextLevel::setLevelArrived); }
