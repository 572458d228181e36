// Asking for a rewarded video without a network, the connection-error panel
// and its copies, the result forwarder, the video client's start-up, and the
// checkpoint panel's coins button with nothing to buy.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/adverts.h"
#include "engine/button.h"
#include "engine/files.h"
#include "engine/reachability.h"
#include "engine/scene_object.h"
#include "shell/PlayAds.h"
#include "shell/PubblicitaController.h"
#include "shell/TessulSettingsInit.h"
#include "shell/ui/ChceckConn.h"
#include "shell/ui/ChceckConnessione.h"
#include "shell/ui/ControlCheckConnection.h"
#include "shell/ui/RestartByVideoList.h"
#include "shell/ui/RestartByVideoScript.h"

#include "ShellTestSupport.h"

using engine::SceneObject;

namespace {

class ConnectionPanel : public shelltest::ShellTest {
protected:
    // The base class has already built the game when the scripted client is installed. The tests
    // read the placements it was asked to show through the reference kept here.
    ConnectionPanel() : video(engine::Adverts::installRewardedVideo<engine::ScriptedRewardedVideo>()) {}
    // The forced network state is static and would reach the next test; an empty value lifts it.
    ~ConnectionPanel() override { engine::Reachability::setForced(std::nullopt); }

    // "PanelConnectionError" with its close button "btnConnection".
    template <class Panel>
    Panel* makePanel(SceneObject* parent = nullptr) {
        SceneObject* panel = SceneObject::create("PanelConnectionError", parent);
        SceneObject* button = SceneObject::create("btnConnection", panel);
        button->addComponent<engine::Button>();
        // The panel component goes on last, so that the name and the close button are already
        // there when it sets itself up.
        return panel->addComponent<Panel>();
    }
    static engine::Button* closeButton(const engine::Component& panel) {
        return panel.object().findChild("btnConnection")->getComponent<engine::Button>();
    }
    void frame() { game->step(0.02f); }

    engine::ScriptedRewardedVideo& video;
};

}  // namespace

TEST_F(ConnectionPanel, WithoutANetworkTheDeathAdvertOpensThePanelAtSeventyPercentAndShowsNoVideo) {
    ControlCheckConnection* panel = makePanel<ControlCheckConnection>();
    auto* adverts = SceneObject::create("PubblicitaController")->addComponent<PubblicitaController>();
    adverts->recuperaPanelCheckConnection();  // while the panel is still up
    EXPECT_EQ(adverts->panelCheckConnection.get(), panel);
    frame();
    EXPECT_FALSE(panel->object().activeSelf()) << "hidden when it starts";

    // From here the runtime reports no network whatever the test machine has.
    engine::Reachability::setForced(false);
    EXPECT_TRUE(adverts->isNoConnection());
    panel->object().setActive(false);
    adverts->onButtonClickVideo();
    EXPECT_TRUE(panel->object().activeSelf());
    // Only width and height shrink; the depth stays 1.
    EXPECT_EQ(panel->object().localScale(), (engine::Vector3{0.7f, 0.7f, 1}));
    EXPECT_TRUE(video.shownPlacements.empty());
    // The click goes through the button itself, which shows that the panel has wired its close
    // handler.
    closeButton(*panel)->click();
    EXPECT_FALSE(panel->object().activeSelf());

    // A panel of its own comes first, at its own size.
    SceneObject* own = SceneObject::create("NoNetwork");
    // An assigned panel takes precedence over the one found earlier, which must stay hidden during
    // the next press.
    adverts->checkConnectionPanel = own;
    own->setActive(false);
    adverts->onButtonClickVideo();
    EXPECT_TRUE(own->activeSelf());
    EXPECT_FALSE(panel->object().activeSelf());
    adverts->closeConnectionPanel();
    EXPECT_FALSE(own->activeSelf());

    engine::Reachability::setForced(true);
    EXPECT_FALSE(adverts->isNoConnection());
    adverts->onButtonClickVideo();
    // One entry for the whole test: the two presses without a network left no trace, and only the
    // press with the network asked for a video.
    EXPECT_EQ(video.shownPlacements, std::vector<std::string>{""});
}

TEST_F(ConnectionPanel, WithoutANetworkTheCheckpointVideoButtonOpensThePanel) {
    ControlCheckConnection* panel = makePanel<ControlCheckConnection>();
    auto* list = SceneObject::create("PanelRestartPosition")->addComponent<RestartByVideoList>();
    // Looked up before the first frame, because the panel hides itself when it starts.
    list->recuperaPanelCheckConnection();
    frame();
    engine::Reachability::setForced(false);
    list->bottoneVideoPremutoEVideoVisto();
    EXPECT_TRUE(panel->object().activeSelf());
    EXPECT_EQ(panel->object().localScale(), (engine::Vector3{0.7f, 0.7f, 1}));
    EXPECT_TRUE(video.shownPlacements.empty());
}

TEST_F(ConnectionPanel, NoPanelInTheSceneLeavesOpeningAndClosingInert) {
    auto* panel = SceneObject::create("Holder")->addComponent<ControlCheckConnection>();
    frame();
    // The start-up search found nothing, so the two calls below have to cope with an empty
    // reference.
    EXPECT_FALSE(panel->panelConnection);
    panel->openPanelConnection();
    panel->closePanelConnection();
    EXPECT_TRUE(panel->object().activeSelf());
    // The fixture emptied the log, so this covers the start-up search as well as both calls.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(ConnectionPanel, TheCopiesSetUpOnlyWhenAskedFindThePanelByPathAndOpenItFull) {
    // The two panels share one name and differ only in their parent, so the path is what tells
    // them apart.
    SceneObject* connection = SceneObject::create("Connection");
    ChceckConn* first = makePanel<ChceckConn>(connection);
    ChceckConnessione* second = makePanel<ChceckConnessione>(SceneObject::create("Other"));
    frame();
    EXPECT_TRUE(first->object().activeSelf()) << "no set-up at start";
    EXPECT_FALSE(first->panelConnection);

    // Set-up hides the panel and binds the button; until this call it stays as the scene made it.
    first->initOggetto();
    EXPECT_FALSE(first->object().activeSelf());
    first->openPanelConnection();
    // These copies open at full size, unlike the 0.7 of ControlCheckConnection.
    EXPECT_EQ(first->object().localScale(), (engine::Vector3{1, 1, 1}));
    closeButton(*first)->click();
    EXPECT_FALSE(first->object().activeSelf());

    second->initOggetto();  // its panel is not under "Connection"
    EXPECT_FALSE(second->panelConnection);
    EXPECT_EQ(second->istanziaOggetto(), nullptr) << "no resource template here";
}

TEST_F(ConnectionPanel, PlayAdsIsSharedAndItsResultReachesNoOne) {
    PlayAds* ads = PlayAds::getAds();
    EXPECT_EQ(PlayAds::getAds(), ads);
    ads->showAds();
    frame();
    EXPECT_EQ(video.shownPlacements, std::vector<std::string>{""});
    // Nothing is checked afterwards: the test passes if the call returns without a caller to
    // report to.
    ads->HandleAdResult(engine::ShowResult::Finished);  // no caller: nothing
}

TEST_F(ConnectionPanel, TheVideoClientStartsWithTheSettingNeverTheContentField) {
    // The settings are shared by the whole process, so a copy is kept and put back at the end. A
    // failed EXPECT does not leave the test, so the restore is still reached.
    const engine::AdvertSettings saved = engine::Adverts::settings();
    engine::Adverts::settings().accessToken = "setting-value";
    auto* init = SceneObject::create("Tessul")->addComponent<TessulSettingsInit>();
    // Both values are in place before the frame in which the component starts, and they differ, so
    // the check can tell which one was used.
    init->access_token = "content-value";
    frame();
    // A cast to a reference throws if another kind of client is installed, so the test cannot read
    // the wrong object.
    auto& client = dynamic_cast<engine::LocalVideoAdClient&>(engine::Adverts::client());
    EXPECT_EQ(client.accessToken(), "setting-value");
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u) << "the content field is said to be ignored";
    // Neither value may appear in a log message, and that includes the warning counted above.
    for (const auto& entry : engine::Log::entries()) {
        EXPECT_EQ(entry.message.find("setting-value"), std::string::npos);
        EXPECT_EQ(entry.message.find("content-value"), std::string::npos);
    }
    engine::Adverts::settings() = saved;
}

TEST_F(ConnectionPanel, TheCoinsButtonDoesNothingWithoutACheckpointOfTheOpenTag) {
    SceneObject* checkpoint = SceneObject::create("Checkpoint");
    auto* script = checkpoint->addComponent<RestartByVideoScript>();
    script->tag_restart = 1;
    // The wallet of 25 could pay this price of 10, so only the tag, 1 against the open 9, stands
    // in the way of the purchase.
    script->costoRipartenza = {10, 0, 0};
    auto* list = SceneObject::create("PanelRestartPosition")->addComponent<RestartByVideoList>();
    list->listaRestartingLevelPosition = {checkpoint};
    frame();
    list->tag_pannello_aperto = 9;
    MoneyScript* wallet = MoneyScript::getInstance();
    // Split again, 25 white would become 5 white and 2 blue, so finding {25, 0, 0} afterwards
    // shows that the wallet was not rewritten.
    wallet->conis_whyte = 25;  // not a normal wallet: a re-split would show
    const auto saveFile = std::filesystem::path(engine::Files::persistentDataPath() + Save_Load::getInstance()->fileName);
    // Clears a save made earlier in the test, so a file found after the press could only come from
    // the press. Removing a file that is not there is no error.
    std::filesystem::remove(saveFile);

    list->bottoneCoinsPremutoEUsatiCoins();

    EXPECT_EQ(wallet->getMyMoneyArray(), (MoneyScript::Coins{25, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(saveFile));
    EXPECT_FALSE(script->isEnableRestart);
    // Without a matching checkpoint the price is zero in all three colours, not that of the
    // checkpoint in the list.
    EXPECT_EQ(list->getCostoRipartenza(), (RestartByVideoList::Price{0, 0, 0}));
    // The unmatched tag is reported once, by the press and the price query together.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u);
}
