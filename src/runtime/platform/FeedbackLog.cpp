/*
 * Appends a line to a text file for each press and sound, stamped with the application's frame
 * count, and flushes it at once; if the file cannot be opened, both calls do nothing.
 */
#include "runtime/platform/FeedbackLog.h"

#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"

namespace rt {

FeedbackLog::FeedbackLog(const std::filesystem::path& file, const Application& app,
                         std::function<std::string()> step)
    : m_file(std::fopen(file.c_str(), "w")), m_app(app), m_step(std::move(step)) {
    if (!m_file)
        trace("feedback log: cannot write " + file.string() + "; the run goes on without it");
}

void FeedbackLog::press(double x, double y) {
    if (!m_file)
        return;
    const std::string step = m_step ? m_step() : "-";
    // Coordinates keep six significant digits: x 123.4567, y 40 at frame 12 without a step gives
    // "12 press 123.457 40 -".
    std::fprintf(m_file.get(), "%lld press %.6g %.6g %s\n",
                 static_cast<long long>(m_app.frameCount()), x, y, step.c_str());
    std::fflush(m_file.get());
}

void FeedbackLog::sound(const std::string& name) {
    if (!m_file)
        return;
    std::fprintf(m_file.get(), "%lld sound %s\n", static_cast<long long>(m_app.frameCount()),
                 name.c_str());
    std::fflush(m_file.get());
}

}  // namespace rt
