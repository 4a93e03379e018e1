#pragma once
// The record the bus delivers: a type and up to three payloads of any simple value. Lives for one
// delivery; the bus makes it from the arguments of `send`.
#include <optional>
#include <string>
#include <variant>

#include "runtime/core/Geometry.h"

namespace sudrovan {

// "Any value" as the game's senders use it; monostate is null.
using BusValue = std::variant<std::monostate, int, double, std::string, rt::Point>;

// The value in text form ("" for null, shortest decimal form for numbers, "x,y" for a point).
std::string busValueText(const BusValue& value);
// Numbers cut toward zero, text parsed as a number then cut; null, points and bad text give 0.
int busValueInt(const BusValue& value);

struct BusEvent {
    std::string type;
    BusValue data;
    BusValue dataType;
    BusValue helpData;

    bool hasData() const { return !std::holds_alternative<std::monostate>(data); }
    bool hasDataType() const { return !std::holds_alternative<std::monostate>(dataType); }
    bool hasHelpData() const { return !std::holds_alternative<std::monostate>(helpData); }

    int dataAsInt() const { return busValueInt(data); }
    std::string dataText() const { return busValueText(data); }
    std::string dataTypeText() const { return busValueText(dataType); }
    // The point carried in `helpData`, when it carries one.
    std::optional<rt::Point> helpPoint() const;
};

}  // namespace sudrovan
