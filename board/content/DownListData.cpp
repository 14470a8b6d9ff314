/*
 * Turns a stack's type list into tile cards, each taking the stack's place and direction and its
 * own index as Layer.
 */
#include "board/content/DownListData.h"

#include <string>

#include "board/content/StageText.h"
#include "board/content/StageTextError.h"

namespace Quorrel {

void DownListData::SetValue(std::string_view sValue) {
    const auto pieces = StageText::Cut(sValue, '%');
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto type = StageText::ParseInt(pieces[i]);
        // Pieces are counted from 1 in the message: "4%x%4" fails at "Type 2", though its index is
        // 1.
        if (!type)
            throw StageTextError("Type " + std::to_string(i + 1), std::string(pieces[i]),
                                 "is not a whole number");
        TileCardData tile;
        tile.Layer = static_cast<int>(i);
        tile.X = X;
        tile.Y = Y;
        tile.Type = *type;
        tile.Direction = Direction;
        AllTiles.push_back(tile);
    }
    Blocks = static_cast<int>(AllTiles.size());
}

}  // namespace Quorrel
