#pragma once

#include "engine/component.h"

// Content marker on breakable-block scenery; no behaviour of its own.
class PreloadWoodsCrash : public engine::Component {};
