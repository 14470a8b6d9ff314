/*
 * Hands the record to StorageHelp, which encrypts and writes its file.
 */
#include "foundation/data/Storage.h"

#include "foundation/data/StorageHelp.h"

namespace Vastrel::Data {

void Storage::Save() {
    StorageHelp::Save(*this);
}

}  // namespace Vastrel::Data
