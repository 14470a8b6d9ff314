// The game's harness hooks for the level tests.
#include "tests/app/GameHarness.h"
