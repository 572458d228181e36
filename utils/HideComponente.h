#pragma once

#include "engine/component.h"

// Hides its object's placement from the editor's inspector; nothing at run time.
class HideComponente : public engine::Component {};
