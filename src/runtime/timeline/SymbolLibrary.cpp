/*
 * Keeps recipes by name and runs the matching one on each create(), while a separate queue holds
 * warm-up work that is done from the front, one piece per call.
 */
#include "runtime/timeline/SymbolLibrary.h"

#include "runtime/core/Trace.h"

namespace rt {

void SymbolLibrary::define(std::string name, Factory factory) {
    // The later definition wins; a second one is a slip in the order of definitions, worth a line.
    if (has(name))
        trace("library: symbol \"" + name + "\" defined again");
    m_symbols[std::move(name)] = std::move(factory);
}

bool SymbolLibrary::has(std::string_view name) const {
    return m_symbols.find(name) != m_symbols.end();
}

std::vector<std::string> SymbolLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : m_symbols)
        out.push_back(n);
    return out;
}

std::shared_ptr<DisplayObject> SymbolLibrary::create(std::string_view name) const {
    auto it = m_symbols.find(name);
    if (it == m_symbols.end()) {
        trace("library: no symbol \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second();
}

// The name is looked up when the recipe runs, so a placement may name a symbol that is defined
// later. The recipe holds this library by pointer and must not outlive it.
SymbolLibrary::Factory SymbolLibrary::maker(std::string name) const {
    return [this, name = std::move(name)] { return create(name); };
}

bool SymbolLibrary::warmUpNext() {
    if (m_warmUp.empty())
        return false;
    // Taken off the queue before it runs, so a piece may itself add work or call back here.
    auto piece = std::move(m_warmUp.front());
    m_warmUp.pop_front();
    piece();
    return true;
}

}  // namespace rt
