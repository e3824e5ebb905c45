// For the tests of the game.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "features.h"
