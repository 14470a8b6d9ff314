#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Escapes `text` as one URL component: UTF-8 bytes other than letters, digits and "-._~" are
/// percent-encoded (a space is "%20", a line break "%0A"), so the text cannot end its field
/// or add a field of its own.
std::string escapeUrlComponent(std::string_view text);
/// The inverse of escapeUrlComponent: "%XX" sequences back to their bytes.
std::string unescapeUrlComponent(std::string_view text);

}  // namespace engine
