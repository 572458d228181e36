#pragma once

#include "engine/component.h"

// A marker component: no fields, no behaviour.
class linkMusic : public engine::Component {};
