#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// A spare form of the connection-error panel: set up only on request, finds
// its panel by the path in namePanelErrorConnection, opens it at full size,
// and can make its own panel from the resource template "PanelConnectionError".
class ChceckConn : public engine::Component {
public:
    std::string nameBtnConnection = "btnConnection";
    std::string namePanelErrorConnection = "Connection/PanelConnectionError";
    inline static const std::string namePanelErrorConnectionStatic = "PanelConnectionError";
    engine::Ref<engine::SceneObject> panelConnection;

    static bool isConnect();

    void initOggetto();
    void openPanelConnection();
    void closePanelConnection();
    // A copy of the template; its component of this kind, set up, or nothing.
    ChceckConn* istanziaOggetto();

protected:
    // The component of this same kind on `o`, or null.
    virtual ChceckConn* sameKindOn(engine::SceneObject& o) const;
};
