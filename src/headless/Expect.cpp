/*
 * Evaluates one expect command: CheckExpect finds the value with Lookup, judges it with Compare
 * and, on failure, words the message from that same value. A path with nothing there fails under
 * every operator, != included.
 */
#include "headless/Expect.h"

#include <cmath>

namespace headless {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kNear = 0.01;
// Decimal tolerances are not exact in binary: 1.01 ~ 1 must hold.
constexpr double kSlack = 1e-9;

}  // namespace

bool Compare(const Json& actual, CompareOp op, const Json& expected) {
    const bool numbers = actual.is_number() && expected.is_number();
    if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
        // Numbers go through double so that 1 equals 1.0; a number and a string, such as 1 and
        // "1", are unequal.
        bool equal = numbers ? actual.get<double>() == expected.get<double>() : actual == expected;
        return op == CompareOp::Equal ? equal : !equal;
    }
    if (!numbers) return false;
    const double a = actual.get<double>();
    const double e = expected.get<double>();
    switch (op) {
        case CompareOp::Less:
            return a < e;
        case CompareOp::LessEqual:
            return a <= e;
        case CompareOp::Greater:
            return a > e;
        case CompareOp::GreaterEqual:
            return a >= e;
        case CompareOp::Near:
            // In binary 1.01 - 1 comes out slightly above 0.01; the slack admits it, while 1.011
            // against 1 still fails.
            return std::fabs(a - e) <= kNear + kSlack;
        default:
            return false;
    }
}

const Json* Lookup(const Json& doc, const std::string& pointer) {
    try {
        // An empty pointer selects the whole document. The result points into doc, so it is valid
        // only while doc lives unchanged.
        return &doc.at(Json::json_pointer(pointer));
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

std::string ValueText(const Json& value) {
    // Invalid UTF-8 is replaced because dump's default handler would throw while the failure
    // message is being built.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> CheckExpect(const Json& snapshot, const Command& expect) {
    const Json* actual = Lookup(snapshot, expect.path);
    if (actual && Compare(*actual, expect.op, expect.value)) return std::nullopt;
    return "line " + std::to_string(expect.line) + ": \"" + expect.text + "\" failed: path " +
           (expect.path.empty() ? std::string("(whole snapshot)") : expect.path) + ", expected " +
           CompareOpText(expect.op) + " " + expect.valueText + ", actual " +
           (actual ? ValueText(*actual) : std::string("(nothing at this path)"));
}

}  // namespace headless
