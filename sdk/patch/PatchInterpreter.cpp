/*
 * Holds the process-wide patch interpreter and implements the refusing one used by default. A
 * patch handed to it is read to its end, logged by size and stored as plain bytes, and nothing in
 * it is executed.
 */
#include "sdk/patch/PatchInterpreter.h"

#include <iterator>

#include "engine/core/Log.h"

namespace sdk {
namespace {

std::shared_ptr<PatchInterpreter>& slot() {
    static std::shared_ptr<PatchInterpreter> interpreter = std::make_shared<RefusingPatchInterpreter>();
    return interpreter;
}

}  // namespace

PatchInterpreter& PatchInterpreter::current() {
    return *slot();
}

void PatchInterpreter::setCurrent(std::shared_ptr<PatchInterpreter> interpreter) {
    slot() = interpreter ? std::move(interpreter) : std::make_shared<RefusingPatchInterpreter>();
}

std::shared_ptr<RefusingPatchInterpreter> RefusingPatchInterpreter::install() {
    auto interpreter = std::make_shared<RefusingPatchInterpreter>();
    setCurrent(interpreter);
    return interpreter;
}

void RefusingPatchInterpreter::load(std::unique_ptr<std::istream> patch, bool /*checkForNew*/) {
    std::string bytes;
    // A null stream counts as a patch of 0 bytes and is still logged and recorded.
    if (patch) bytes.assign(std::istreambuf_iterator<char>(*patch), {});
    engine::Log::warning("PatchInterpreter refused a patch of " + std::to_string(bytes.size()) +
                         " bytes: this build runs no downloaded code");
    // Moving empties `bytes`, so the size has to be logged before this.
    refused.push_back(std::move(bytes));
}

}  // namespace sdk
