#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vastrel {

/// The ordered record of the service calls that the start sequence and the stand-in logic
/// objects make ("AdMng::Init", "LogicMng::Init"), for tests to read. Recording costs a string
/// per call and happens on the main thread only.
class CallSpy {
  public:
    static void Record(std::string_view call) { calls().emplace_back(call); }
    static const std::vector<std::string>& Calls() { return calls(); }
    /// How often `call` was recorded.
    static int Count(std::string_view call) {
        int n = 0;
        for (const auto& c : calls()) n += c == call;
        return n;
    }
    static void Clear() { calls().clear(); }

  private:
    static std::vector<std::string>& calls() {
        static std::vector<std::string> v;
        return v;
    }
};

}  // namespace Vastrel
