#pragma once

#include "engine/component.h"

// Content marker on a crate's blob shadow; no behaviour of its own.
class CollisionBlobShadowCassa : public engine::Component {};
