/*
 * Turns one row of text cells into a typed theme record.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One background theme: its picture names, icon and unlock level.
class ThemeElement : public Vastrel::ElementBase {
  public:
    // Cells are asked for by column name, so these strings must stay in step with the table's
    // columns, while the order of the reads is free.
    explicit ThemeElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        Bg_name = cells.Text("Bg_name");
        Main_bg = cells.Text("Main_bg");
        Theme_show = cells.Text("Theme_show");
        Theme_icon = cells.Text("Theme_icon");
        Unlock_level = cells.Int("Unlock_level");
    }

    int Id = 0;
    std::string Bg_name;
    std::string Main_bg;
    std::string Theme_show;
    std::string Theme_icon;
    int Unlock_level = 0;
};

}  // namespace Quorrel
