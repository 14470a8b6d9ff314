#pragma once

#include <memory>

namespace sdk {

/// The platform's tracking-permission prompt as the game calls it.
class TrackingPrompt {
  public:
    virtual ~TrackingPrompt() = default;
    /// Asks the player once for permission to track; the platform remembers the answer.
    virtual void requestAuthorization() = 0;

    static TrackingPrompt& current();
    /// Replaces the prompt; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<TrackingPrompt> prompt);
};

/// The desktop stand-in: the desktop has no such prompt; requests are counted for tests.
class TrackingPromptRecorder : public TrackingPrompt {
  public:
    /// Makes a fresh recorder the current prompt and hands it to the caller (tests).
    static std::shared_ptr<TrackingPromptRecorder> install();

    void requestAuthorization() override { ++requests; }

    int requests = 0;
};

}  // namespace sdk
