/*
 * Keeps one program-wide list of marked entries, which each mark joins through its constructor.
 */
#include "tools/EditorButtonAttribute.h"

#include <utility>

namespace Quorrel {

EditorButtonAttribute::EditorButtonAttribute(std::string c, std::string e,
                                             std::function<engine::Task<void>()> p)
    : component(std::move(c)), entry(std::move(e)), press(std::move(p)) {
    registry().push_back(*this);
}

std::vector<EditorButtonAttribute>& EditorButtonAttribute::registry() {
    // Built on first use, so marks made during static initialisation find the list ready whatever
    // order their files start in.
    static std::vector<EditorButtonAttribute> marked;
    return marked;
}

const std::vector<EditorButtonAttribute>& EditorButtonAttribute::All() {
    return registry();
}

engine::Task<void> EditorButtonAttribute::Done() {
    co_return;
}

}  // namespace Quorrel
