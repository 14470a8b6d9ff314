// Checks the shipped level content: one line per level, non-zero exit naming what failed.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/LevelValidator.h"

int main(int argc, char** argv) {
    // The model's own failure logs would interleave with the report; the report names them.
    engine::Log::setStderr(false);
    return Quorrel::LevelValidator::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
}
