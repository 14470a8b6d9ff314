/*
 * Builds the message of a stage-text failure from parts that become known at different times. The
 * constructor and each setter end in compose, which rebuilds the whole message; a public field
 * written directly shows in what() only after the next compose.
 */
#include "board/content/StageTextError.h"

#include <utility>

namespace Quorrel {

StageTextError::StageTextError(std::string field, std::string value, std::string problem)
    : std::runtime_error("stage text"),
      field(std::move(field)),
      value(std::move(value)),
      problem(std::move(problem)) {
    compose();
}

void StageTextError::setLevel(int id) {
    levelId = id;
    compose();
}

void StageTextError::setStage(int s) {
    stage = s;
    compose();
}

void StageTextError::setItem(std::string i) {
    item = std::move(i);
    compose();
}

void StageTextError::compose() {
    message = "level " + std::to_string(levelId);
    if (stage > 0) message += " stage " + std::to_string(stage);
    if (!item.empty()) message += " " + item;
    message += ": field " + field + " \"" + value + "\" " + problem;
}

}  // namespace Quorrel
