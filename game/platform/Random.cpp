/*
 * Defines the shared generator, whose state is 1 until seeded.
 */
#include "game/platform/Random.h"

SharedRandom gRandom;
