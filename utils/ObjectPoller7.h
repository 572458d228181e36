#pragma once

#include "utils/ObjectPooler.h"

// An ObjectPooler under another name, for content that places several.
class ObjectPoller7 : public ObjectPooler {};
