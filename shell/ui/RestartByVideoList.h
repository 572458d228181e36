#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/adverts.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class CharacterMove;
class ControlCheckConnection;
class RestartByVideoScript;

// The checkpoint restart panel ("PanelRestartPosition" under "Canvas"): shows
// the price of the checkpoint it offers, buys that checkpoint's restart with
// a rewarded video or with coins, or restarts the level normally.
class RestartByVideoList : public engine::Component {
public:
    using Price = std::array<int, 3>;  // white, blue, red

    engine::Ref<CharacterMove> player;
    // Tag of the checkpoint whose restart the panel offers.
    int tag_pannello_aperto = 0;
    // Where prices and wallet counts are written. (scene; replaced by the coins button)
    engine::Ref<engine::Text> textCoinsWhite;
    engine::Ref<engine::Text> textCoinsBlue;
    engine::Ref<engine::Text> textCoinsRed;
    engine::Ref<engine::SceneObject> bottoneVideo;  // (scene)
    // The level's checkpoint objects. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaRestartingLevelPosition;
    // The connection-error panel; set only by recuperaPanelCheckConnection.
    engine::Ref<ControlCheckConnection> panelCheckConnection;
    // Shown when there is no network. (scene)
    engine::Ref<engine::SceneObject> checkConnectionPanel;
    // The child "panelNonAbbastanzaMonete", found on first use.
    engine::Ref<engine::SceneObject> panelNonAbbastanzaMonete;
    // Scene to reload on a normal restart.
    std::string currentLevel;

    void start() override;

    // Writes the price of the checkpoint with that tag into the texts, then
    // the open checkpoint's price over it when there is one.
    void settaCostoRipatenzaByTag(int taggo);
    // The open checkpoint's price, also written into the texts; zeros (and
    // nothing written) when no listed checkpoint has the open tag.
    Price getCostoRipartenza();

    // The video button: a rewarded video, which on finishing buys the restart.
    void bottoneVideoPremutoEVideoVisto();
    void HandleAdResult(engine::ShowResult result);
    // Buys the open checkpoint's restart.
    void videoVisto();
    // The coins button: pays the open checkpoint's price from the wallet.
    void bottoneCoinsPremutoEUsatiCoins();
    // Takes the heads-up display's coin texts as the three texts.
    void autoRetriveText();
    void showPanelNonAbbastanzaMonete();

    // The normal restart button: the gems of the level are forgotten and the
    // level reloads 3 s later.
    void restartLevelNormal();
    void showLoading();
    void restartWithDealy();

    // True without a network, opening panelCheckConnection when there is one.
    bool isNoConnection();
    // Keeps the ControlCheckConnection of the object "PanelConnectionError".
    void recuperaPanelCheckConnection();
    void closeConnectionPanel();

private:
    void writePrice(const std::vector<int>& price);
    void writeWallet();
    // Some listed checkpoint has the open tag.
    bool hasOpenCheckpoint() const;
    // The checkpoint component of a listed entry; null for missing ones.
    static RestartByVideoScript* checkpointOf(const engine::Ref<engine::SceneObject>& entry);
};
