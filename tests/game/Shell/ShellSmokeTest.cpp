/*
 * Passes when the game's type registration completes without throwing.
 */
#include "game/GameTypes.h"

#include <gtest/gtest.h>

TEST(ShellTypes, Register) { fp::game::RegisterGameTypes(); }
