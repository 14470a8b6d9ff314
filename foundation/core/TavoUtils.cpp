/*
 * Hashes a text, or a file read whole into memory as raw bytes, with the same MD5 routine.
 */
#include "foundation/core/TavoUtils.h"

#include <fstream>
#include <sstream>

#include "foundation/data/SecurityUtil.h"

namespace Vastrel {

std::string TavoUtils::GetMD5HashFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file does not set this flag and is hashed as empty text.
    if (in.bad()) return "";
    return Data::SecurityUtil::CalcMD5(bytes.str());
}

std::string TavoUtils::GetMD5Hash(std::string_view text) {
    return Data::SecurityUtil::CalcMD5(text);
}

}  // namespace Vastrel
