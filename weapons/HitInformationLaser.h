#pragma once

#include "engine/component.h"

// A marker on laser objects; it has no state and does nothing.
class HitInformationLaser : public engine::Component {};
