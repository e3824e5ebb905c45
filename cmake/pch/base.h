// The settled vocabulary of platform/base. A change to a header named here rebuilds everything.
#pragma once

#include "standard.h"
