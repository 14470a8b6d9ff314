// The game's harness hooks for the app tests.
#include "tests/app/GameHarness.h"
