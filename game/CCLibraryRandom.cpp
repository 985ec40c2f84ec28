/*
 * Draws from std::rand, whose state the whole process shares.
 */
#include "game/CCLibraryRandom.h"

#include <cstdlib>

int CCLibraryRandom::Next() {
    return std::rand();
}
