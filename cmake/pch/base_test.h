// For the tests of the lower floors.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base.h"
