#pragma once
// Values given to a script from outside (`--set NAME=VALUE`), and the `${NAME}` replacement that
// puts them into its lines, so one script can run once per vehicle.
#include <map>
#include <string>
#include <string_view>

namespace rt::script {

using ScriptValues = std::map<std::string, std::string, std::less<>>;

// A name is a letter or '_', then letters, digits or '_'.
bool isValueName(std::string_view name);

// Replaces every `${NAME}` in `line`. On a name that is not set, an empty or bad name or a '${'
// left open, sets `error` and returns false. A '$' not followed by '{' stays as it is.
bool substituteValues(std::string_view line, const ScriptValues& values, std::string& out,
                      std::string& error);
// The length `line` has with its values filled in, counted without filling them (a long value
// used many times is measured before it is made); every `${` that cannot be filled counts as
// written.
size_t filledSize(std::string_view line, const ScriptValues& values);

}  // namespace rt::script
