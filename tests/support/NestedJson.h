#pragma once
// JSON text of objects nested `levels` deep, {"a":{"a":...1...}}: deeper than any recursion
// over a document survives, for tests of readers of files from outside.

#include <string>

namespace heft::test {

std::string NestedJson(int levels);

} // namespace heft::test
