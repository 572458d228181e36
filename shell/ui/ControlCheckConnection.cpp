/*
 * Looks up the connection-error panel when the component starts, binds its close button and leaves
 * it hidden until openPanelConnection is called. panelConnection links the steps: while it is
 * empty, opening and closing do nothing. preparePanel is static and takes the close action as a
 * function, so other panel components can use it with their own.
 */
#include "shell/ui/ControlCheckConnection.h"

#include "engine/button.h"
#include "engine/reachability.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

bool ControlCheckConnection::isConnect() { return engine::Reachability::isReachable(); }

void ControlCheckConnection::start() { initOggetto(); }

void ControlCheckConnection::preparePanel(SceneObject* panel, const std::string& buttonName,
                                          std::function<void()> onClose) {
    if (!panel) return;
    if (SceneObject* child = zStaticUtils::getChildFromName(panel, buttonName))
        if (engine::Button* button = child->getComponent<engine::Button>()) button->addListener(std::move(onClose));
    // Outside the button tests, so a panel without a matching button is hidden all the same.
    panel->setActive(false);
}

void ControlCheckConnection::initOggetto() {
    // Searches by the bare panel name, not by the path in namePanelErrorConnection.
    panelConnection = SceneObject::find(namePanelErrorConnectionStatic);
    if (!panelConnection) return;
    // The listener keeps a Ref so that a press after this component is gone finds null and does
    // nothing.
    engine::Ref<ControlCheckConnection> self(this);
    preparePanel(panelConnection.get(), nameBtnConnection, [self] {
        if (ControlCheckConnection* c = self.get()) c->closePanelConnection();
    });
}

void ControlCheckConnection::openPanelConnection() {
    SceneObject* panel = panelConnection.get();
    if (!panel) return;
    panel->setActive(true);
    panel->setLocalScale({0.7f, 0.7f, 1});
}

void ControlCheckConnection::closePanelConnection() {
    if (SceneObject* panel = panelConnection.get()) panel->setActive(false);
}

void ControlCheckConnection::istanziaOggetto() {
    // The set-up runs on the component found on the panel object, which need not be this one;
    // without such an object or component nothing happens.
    if (SceneObject* o = SceneObject::find(namePanelErrorConnectionStatic))
        if (auto* c = o->getComponent<ControlCheckConnection>()) c->initOggetto();
}

ENGINE_REGISTER_COMPONENT(ControlCheckConnection, r) {
    r.field("nameBtnConnection", &ControlCheckConnection::nameBtnConnection);
    r.field("namePanelErrorConnection", &ControlCheckConnection::namePanelErrorConnection);
    r.field("panelConnection", &ControlCheckConnection::panelConnection);
    r.method("initOggetto", &ControlCheckConnection::initOggetto);
    r.method("openPanelConnection", &ControlCheckConnection::openPanelConnection);
    r.method("closePanelConnection", &ControlCheckConnection::closePanelConnection);
    r.method("istanziaOggetto", &ControlCheckConnection::istanziaOggetto);
}
