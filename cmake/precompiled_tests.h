// The precompiled headers of the game's sources, and the test framework.
#pragma once

#include "precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
