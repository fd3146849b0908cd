/*
 * Passes when registering the game's types returns without throwing or crashing.
 */
#include "game/GameTypes.h"

#include <gtest/gtest.h>

TEST(UtilTypes, Register) { fp::game::RegisterGameTypes(); }
