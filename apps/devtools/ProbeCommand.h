#pragma once

#include <string>
#include <vector>

#include "tools/probes/ProbeCatalog.h"

namespace Quorrel {

/// `devtools probe` and `devtools netload`: one probe entry run in a headless game of its own,
/// on a data folder that is made for the run and removed after it, so no saved record of the
/// developer's game is read or written. Log lines go to standard output, the log's warnings and
/// errors and what ended the entry to standard error.
class ProbeCommand {
  public:
    /// Every entry's form, one a line.
    static void List();
    /// 0 when the entry ran to its end, 1 when it failed or ran past `boundSeconds` (its own
    /// bound when 0).
    static int Run(const ProbeCatalog::Entry& entry, const std::vector<std::string>& args,
                   double boundSeconds = 0);
};

}  // namespace Quorrel
