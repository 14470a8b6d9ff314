#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Vastrel {

/// Base of every table row: a row type reads its columns by position from the row's cells,
/// with the shared cell parsers below.
class ElementBase {
  public:
    virtual ~ElementBase() = default;

    // Lists joined by "|" (and rows by "||"); an empty cell gives an empty list, and an empty
    // part between separators fails to parse as a number. Throw TableCellError without a column.
    static std::vector<int> CreateIntArray(std::string_view str);
    static std::vector<float> CreateFloatArray(std::string_view str);
    static std::vector<std::string> CreateStringArray(std::string_view str);
    static std::vector<std::vector<int>> CreateIntArray2(std::string_view str);
    static std::vector<std::vector<std::string>> CreateStringArray2(std::string_view str);
    /// The first two, three or four integers of the list; zeros when it is shorter.
    static std::array<float, 2> CreateVector2(std::string_view str);
    static std::array<float, 3> CreateVector3(std::string_view str);
    static std::array<float, 4> CreateVector4(std::string_view str);

    /// A 32-bit decimal integer; an empty cell reads as 0.
    static int ParseInt(std::string_view cell);
    /// A float with a point as the decimal separator, whatever the locale; empty reads as 0.
    static float ParseFloat(std::string_view cell);

  protected:
    /// The cells of one row, read in column order; a missing cell or one that does not parse
    /// throws TableCellError naming the column.
    class Cells {
      public:
        explicit Cells(const std::vector<std::string>& cells) : cells(cells) {}
        int Int(const char* column);
        float Float(const char* column);
        std::string Text(const char* column);
        std::vector<float> FloatList(const char* column);

      private:
        const std::string& next(const char* column);
        const std::vector<std::string>& cells;
        size_t at = 0;
    };
};

}  // namespace Vastrel
