#pragma once

#include "ui/SVData.h"

namespace Quorrel {

/// The row record of a help page: only its place in the row of pages.
class HelpSVData : public SVData {};

}  // namespace Quorrel
