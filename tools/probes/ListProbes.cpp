/*
 * Runs sorting, slicing, random picking, copying and pair unpacking on small fixed inputs and logs
 * what comes out, to be compared by eye. Nothing is asserted and the methods share no state, so
 * they can run in any order.
 */
#include "tools/probes/ListProbes.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/core/ListExtension.h"
#include "foundation/core/Util.h"

namespace Quorrel {

using Vastrel::ListExtension;
using Vastrel::Util;

namespace {

// Counts from 0, so `upTo(5)` gives 0 to 4. The count must not be negative, since the cast would
// turn it into a huge size.
std::vector<int> upTo(int count) {
    std::vector<int> list(static_cast<size_t>(count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

}  // namespace

void CollectionExtensionTest::Test() {
    std::vector<int> l = {1, 2, 3, 4, 5};
    std::vector<int> ll = l;
    // Ascending order of the negated values is descending order of the values, so `ll` becomes 5,
    // 4, 3, 2, 1 while `l` keeps its order.
    std::stable_sort(ll.begin(), ll.end(), [](int a, int b) { return -a < -b; });
    Util::PrintJsonStrTight(l, "l: ");
    Util::PrintJsonStrTight(ll, "ll: ");
}

void CollectionExtensionTest::Test1() {
    std::vector<int> l = upTo(10);
    Util::PrintJsonStr(l, "List: ");
    auto a = ListExtension::Slice(l, 0, 5);
    Util::PrintJsonStr(a, "l.Slice(0, 5): ");
    auto b = ListExtension::Slice(l, 1, 5);
    Util::PrintJsonStr(b, "l.Slice(1, 5): ");
    auto c = ListExtension::Slice(l, 5);
    Util::PrintJsonStr(c, "l.Slice(5): ");
}

void CollectionExtensionTest::Test2() {
    std::vector<int> l = {0, 1};
    Util::PrintJsonStr(l, "List: ");
    auto a = ListExtension::GetRandomElements(l, 3);
    // The source is printed again after the pick, so a change the pick made to it would show.
    Util::PrintJsonStr(l, "l: ");
    Util::PrintJsonStr(a, "a: ");
}

void LinqTest::Test() {
    std::vector<A> list = {{300, 10, 3}, {300, 10, 2}, {300, 20, 2}, {300, 20, 3}, {400, 20, 3}};
    std::stable_sort(list.begin(), list.end(), [](const A& p, const A& q) {
        if (p.X != q.X) return p.X < q.X;
        if (p.Y != q.Y) return p.Y < q.Y;
        return p.Z < q.Z;
    });
    Util::PrintJsonStr(list, "");
}

void ListTest::Test() {
    std::vector<int> a = upTo(5);
    Util::PrintJsonStr(a, "List: ");
    engine::Log::info("a.Last: " + std::to_string(a.back()));
    std::vector<int> b = a;
    // `erase` must not be given `end()`; the value 3 is in 0 to 4, so `find` always hits here.
    b.erase(std::find(b.begin(), b.end(), 3));
    Util::PrintJsonStr(b, "List b: ");
    Util::PrintJsonStr(a, "List a: ");
}

std::pair<std::string, int> TupleTest::GetSong() {
    return {"song", 1};
}

void TupleTest::Test() {
    const auto [name, number] = GetSong();
    engine::Log::info(name);
    engine::Log::info(std::to_string(number));
}

}  // namespace Quorrel
