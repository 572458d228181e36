#pragma once

#include "shell/ui/ChceckConn.h"

// The same spare connection-error panel as ChceckConn, under its other name.
class ChceckConnessione : public ChceckConn {
protected:
    ChceckConn* sameKindOn(engine::SceneObject& o) const override;
};
