// The settled vocabulary of the engine and the foundation, for the folders above them.
#pragma once

#include "base.h"

#include "foundation/async/promise.h"
