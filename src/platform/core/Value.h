#pragma once
// A dynamically typed value for the data boundary: operation arguments, inspectable fields and
// scenario steps. Inside C++ components use typed members.
#include <cstdint>
#include <string>
#include <variant>

namespace eng {

using Value = std::variant<std::monostate, bool, int32_t, float, std::string>;

enum class ValueKind { None, Bool, Int, Float, String };
inline ValueKind kindOf(const Value& v) {
    return static_cast<ValueKind>(v.index());
}
const char* kindName(ValueKind k);
std::string toDisplayString(const Value& v);

// Converts an argument to the kind an operation expects (ints and floats interconvert, as do
// bools and ints); returns false when they are unrelated.
bool coerce(const Value& in, ValueKind want, Value& out);

}  // namespace eng
