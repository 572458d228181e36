/*
 * Finds a connection-error panel in the scene, ties its close button to this component, and opens
 * or hides it on request. initOggetto must run before the open and close calls, which do nothing
 * while panelConnection is empty. The network test and the button set-up are borrowed from
 * ControlCheckConnection.
 */
#include "shell/ui/ChceckConn.h"

#include "engine/scene_object.h"
#include "shell/ui/ControlCheckConnection.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

bool ChceckConn::isConnect() { return ControlCheckConnection::isConnect(); }

void ChceckConn::initOggetto() {
    panelConnection = SceneObject::find(namePanelErrorConnection);
    if (!panelConnection) return;
    // The listener holds a Ref and checks it on each press instead of keeping a bare this, as the
    // button may outlast the component.
    engine::Ref<ChceckConn> self(this);
    ControlCheckConnection::preparePanel(panelConnection.get(), nameBtnConnection, [self] {
        if (ChceckConn* c = self.get()) c->closePanelConnection();
    });
}

void ChceckConn::openPanelConnection() {
    SceneObject* panel = panelConnection.get();
    if (!panel) return;
    panel->setActive(true);
    panel->setLocalScale({1, 1, 1});
}

void ChceckConn::closePanelConnection() {
    if (SceneObject* panel = panelConnection.get()) panel->setActive(false);
}

ChceckConn* ChceckConn::sameKindOn(SceneObject& o) const {
    ChceckConn* c = o.getComponent<ChceckConn>();
    // A ChceckConnessione is a different kind of panel.
    return c && typeid(*c) == typeid(ChceckConn) ? c : nullptr;
}

ChceckConn* ChceckConn::istanziaOggetto() {
    const SceneObject* original = zStaticUtils::getResourceGameobjectName(namePanelErrorConnectionStatic);
    if (!original) return nullptr;
    SceneObject* copy = SceneObject::instantiate(*original);
    ChceckConn* c = copy ? sameKindOn(*copy) : nullptr;
    // Sets up the component on the copy, not the one this was called on.
    if (c) c->initOggetto();
    return c;
}

ENGINE_REGISTER_COMPONENT(ChceckConn, r) {
    r.field("nameBtnConnection", &ChceckConn::nameBtnConnection);
    r.field("namePanelErrorConnection", &ChceckConn::namePanelErrorConnection);
    r.field("panelConnection", &ChceckConn::panelConnection);
    r.method("initOggetto", &ChceckConn::initOggetto);
    r.method("openPanelConnection", &ChceckConn::openPanelConnection);
    r.method("closePanelConnection", &ChceckConn::closePanelConnection);
    r.method("istanziaOggetto", &ChceckConn::istanziaOggetto);
}
