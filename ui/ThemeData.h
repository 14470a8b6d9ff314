/*
 * Holds the selected theme's id and picture names with their defaults, and offers them by key to a
 * visitor.
 */
#pragma once

#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's chosen background theme; nothing loads or saves it yet.
class ThemeData : public Vastrel::Data::StorageOf<ThemeData> {
  public:
    int Version = 1;
    int SelectedThemeId = 1;
    std::string SelectedThemeName = "bg_Wildflowers";
    std::string SelectedMainThemeName = "main_Wildflowers";

    std::string GetName() const override { return "ThemeData"; }

    // The members themselves are passed, not copies; a new field has to be listed here as well or
    // visitors miss it.
    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("SelectedThemeId", SelectedThemeId);
        v.field("SelectedThemeName", SelectedThemeName);
        v.field("SelectedMainThemeName", SelectedMainThemeName);
    }
};

}  // namespace Quorrel
