#pragma once

#include <string>
#include <utility>

namespace Quorrel {

/// The record `LinqTest` sorts.
class A {
  public:
    A() = default;
    A(int x, int y, int z) : X(x), Y(y), Z(z) {}
    int X = 0;
    int Y = 0;
    int Z = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("X", X);
        v.field("Y", Y);
        v.field("Z", Z);
    }
};

/// The list extensions on fixed lists.
class CollectionExtensionTest {
  public:
    /// 1 to 5 ordered by their negation: "l: " and "ll: " as compact JSON.
    void Test();
    /// Slices of 0 to 9: (0, 5), (1, 5) and (5).
    void Test1();
    /// Three random picks asked of the two numbers 0 and 1.
    void Test2();
};

/// Five records ordered by X, then Y, then Z.
class LinqTest {
  public:
    void Test();
};

/// A list and a copy without the value 3.
class ListTest {
  public:
    void Test();
};

class TupleTest {
  public:
    void Test();

  private:
    static std::pair<std::string, int> GetSong();
};

/// Empty: it logs nothing.
class StackTest {
  public:
    void Test() {}
};

}  // namespace Quorrel
