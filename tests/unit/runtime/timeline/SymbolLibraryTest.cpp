/*
 * Checks that defining a symbol name twice keeps the later factory and logs a warning, while a
 * first definition logs no such warning.
 */
#include "runtime/timeline/SymbolLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Container.h"

namespace rt {
namespace {

// The name is the only difference between the two factories' objects, so it tells which factory
// create used.
std::shared_ptr<DisplayObject> named(const char* name) {
    auto o = std::make_shared<Container>();
    o->setName(name);
    return o;
}

TEST(SymbolLibrary, ASecondDefinitionReplacesTheFirstAndSaysSo) {
    const testing::QuietTrace quiet;
    clearTraceLog();
    SymbolLibrary library;
    library.define("Badge", [] { return named("first"); });
    EXPECT_EQ(traceLog().find("defined again"), std::string::npos);
    library.define("Badge", [] { return named("second"); });
    EXPECT_NE(traceLog().find("library: symbol \"Badge\" defined again"), std::string::npos)
        << traceLog();
    EXPECT_EQ(library.create("Badge")->name(), "second");
}

}  // namespace
}  // namespace rt
