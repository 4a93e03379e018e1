#include "runtime/platform/browser/BrowserInspector.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>

#include "runtime/platform/headless/ScriptCondition.h"
#include "runtime/platform/headless/ScriptConditionParser.h"
#include "runtime/platform/headless/ScriptWords.h"
#include "runtime/platform/headless/StateDump.h"

namespace rt::browser {

namespace {

// The page has one game: the questions from its script find it here, and the last answer stays
// here while the script reads it.
struct Inspection {
    HarnessTarget* target = nullptr;
    std::string answer;
};
Inspection g_inspection;

std::string error(std::string_view why) {
    return "{\"error\":" + jsonQuote(std::string(why)) + "}";
}

// "path a.b.c": where the node lies on the stage.
std::string path(HarnessTarget& target, std::string_view name) {
    const NodeInfo info = target.findPath(name);
    std::string out = "{\"exists\":" + std::string(info.exists ? "true" : "false");
    if (info.exists) {
        const Rect& b = info.stageBounds;
        out += ",\"x\":" + jsonNumber(b.x, 10) + ",\"y\":" + jsonNumber(b.y, 10) +
               ",\"width\":" + jsonNumber(b.width, 10) + ",\"height\":" + jsonNumber(b.height, 10) +
               ",\"visible\":" + (info.visibleOnStage ? "true" : "false");
        if (info.frame)
            out += ",\"frame\":" + std::to_string(*info.frame);
    }
    return out + "}";
}

// "holds CONDITION": a condition as a script's `until` and `expect` write it.
std::string holds(HarnessTarget& target, std::string_view condition) {
    const script::Words words(condition);
    const script::Args args{words, 0, words.size()};
    script::Condition parsed;
    script::Problem problem;
    if (!script::readCondition(args, target.gameNumberWords(), parsed, problem))
        return error(problem.reason.empty() ? problem.usage : problem.reason);
    const script::Verdict verdict = script::evaluate(parsed, target);
    return "{\"held\":" + std::string(verdict.held ? "true" : "false") +
           ",\"detail\":" + jsonQuote(verdict.detail) + "}";
}

std::string answer(std::string_view question) {
    if (!g_inspection.target)
        return error("no game to ask");
    HarnessTarget& target = *g_inspection.target;
    const auto space = question.find(' ');
    const std::string_view verb = question.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : question.substr(space + 1);
    if (verb == "frames")
        return "{\"frames\":" + std::to_string(target.framesRun()) + "}";
    if (verb == "path")
        return path(target, rest.starts_with('@') ? rest.substr(1) : rest);
    if (verb == "holds")
        return holds(target, rest);
    return error("unknown question " + std::string(verb) + " (frames, path @P, holds CONDITION)");
}

}  // namespace

void inspectWith(HarnessTarget* target) {
    g_inspection.target = target;
}

}  // namespace rt::browser

// Called by the page's script; the answer, JSON text, stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sudrovan_inspect(const char* question) {
    auto& inspection = rt::browser::g_inspection;
    inspection.answer = rt::browser::answer(question ? question : "");
    return inspection.answer.c_str();
}
