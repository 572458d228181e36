/*
 * Lets the inherited istanziaOggetto accept a ChceckConnessione on the copied template.
 */
#include "shell/ui/ChceckConnessione.h"

#include "engine/scene_object.h"

ChceckConn* ChceckConnessione::sameKindOn(engine::SceneObject& o) const { return o.getComponent<ChceckConnessione>(); }

ENGINE_REGISTER_COMPONENT(ChceckConnessione, r) { r.inherits<ChceckConn>(); }
