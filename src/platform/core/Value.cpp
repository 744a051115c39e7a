/*
 * Names, prints and converts a Value by switching on the kind it holds. Conversion covers only
 * numbers and flags; text is neither parsed nor produced by it, and printing is a separate path.
 */
#include "platform/core/Value.h"

#include <fmt/format.h>

namespace eng {

const char* kindName(ValueKind k) {
    switch (k) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
    }
    return "?";
}

std::string toDisplayString(const Value& v) {
    switch (kindOf(v)) {
        case ValueKind::None:
            return "";
        case ValueKind::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(std::get<int32_t>(v));
        case ValueKind::Float:
            // Gives the shortest text that reads back as the same float, so 0.1f shows as 0.1.
            return fmt::format("{}", std::get<float>(v));
        case ValueKind::String:
            return std::get<std::string>(v);
    }
    return "";
}

// Returns false when there is no conversion, and then leaves `out` untouched.
bool coerce(const Value& in, ValueKind want, Value& out) {
    ValueKind have = kindOf(in);
    if (have == want) {
        out = in;
        return true;
    }
    switch (want) {
        case ValueKind::None:
            // Asking for no value accepts any input and drops it.
            out = std::monostate{};
            return true;
        case ValueKind::Int:
            if (have == ValueKind::Float) {
                // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
                out = static_cast<int32_t>(std::get<float>(in));
                return true;
            }
            if (have == ValueKind::Bool) {
                out = static_cast<int32_t>(std::get<bool>(in));
                return true;
            }
            return false;
        case ValueKind::Float:
            if (have == ValueKind::Int) {
                out = static_cast<float>(std::get<int32_t>(in));
                return true;
            }
            // A bool converts to int but not to float.
            return false;
        case ValueKind::Bool:
            if (have == ValueKind::Int) {
                // Any nonzero number is true, -3 included.
                out = std::get<int32_t>(in) != 0;
                return true;
            }
            return false;
        case ValueKind::String:
            // A string input has already returned above, so only other kinds get here.
            return false;
    }
    return false;
}

}  // namespace eng
