#pragma once

#include <stdexcept>
#include <string>

namespace Quorrel {

/// A stage text that cannot be read: names the level, the stage (0 while unknown), the item
/// and the field that failed, so a broken table row can be found at once. Level starts catch
/// it; nothing of the stage is usable after it.
class StageTextError : public std::runtime_error {
  public:
    StageTextError(std::string field, std::string value, std::string problem);

    /// Where the bad field sits; the stage reader adds the level and item, the level builder
    /// the stage.
    void setLevel(int levelId);
    void setStage(int stage);
    void setItem(std::string item);

    const char* what() const noexcept override { return message.c_str(); }

    int levelId = 0;
    int stage = 0;
    /// For instance: free tile 2 "0^0^x^3".
    std::string item;
    std::string field;
    std::string value;
    std::string problem;

  private:
    void compose();
    std::string message;
};

}  // namespace Quorrel
