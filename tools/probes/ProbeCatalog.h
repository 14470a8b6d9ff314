#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace Quorrel {

/// A probe name or argument that does not fit: the text names the expected form.
class ProbeUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Every entry a developer runs by hand: the plain probes' entry operations and the marked
/// tool entries, each as "Class.Entry" with the arguments it takes.
class ProbeCatalog {
  public:
    struct Param {
        std::string name;
        /// A whole number; otherwise any text.
        bool number = true;
    };
    struct Entry {
        std::string name;
        std::vector<Param> params;
        /// Starts the entry with its arguments, already checked against `params`.
        std::function<engine::Task<void>(std::vector<std::string>)> start;
        /// Time the run goes on after the entry's task, for the timers it leaves running.
        double settleSeconds = 0;
        /// Longest time the run may take, in seconds of frames.
        double boundSeconds = 60;
    };

    static const std::vector<Entry>& Entries();
    /// `GameNetworkTest.TestBase` with its player and round counts set.
    static Entry TestBase(int players, int rounds);
    /// Throws ProbeUsageError naming the list for an unknown name.
    static const Entry& Find(const std::string& name);
    /// "Class.Entry PARAM ...".
    static std::string Form(const Entry& entry);
    /// Throws ProbeUsageError naming the form when `args` do not fit.
    static void Check(const Entry& entry, const std::vector<std::string>& args);
};

/// One run of an entry in a running headless game: the entry is started, frames are stepped
/// until its task (and the settle time after it) is over or its bound is reached, and every log
/// line written meanwhile is handed on as it comes.
class ProbeRun {
  public:
    using Step = std::function<void()>;
    using Sink = std::function<void(const engine::LogEntry&)>;

    /// Empty when the entry ran to its end, else what ended it (the driven service's error or the
    /// time bound). Throws ProbeUsageError before anything runs.
    static std::string Run(const std::string& name, const std::vector<std::string>& args, const Step& step,
                           const Sink& sink);
    /// The same for an entry made by the caller, bounded by `boundSeconds` (its own bound when 0).
    static std::string Run(const ProbeCatalog::Entry& entry, const std::vector<std::string>& args,
                           const Step& step, const Sink& sink, double boundSeconds = 0);
};

}  // namespace Quorrel
