/*
 * Picks a store name from two texts and keeps it in one shared object, built on the first
 * getInstance call.
 */
#include "app/Market.h"

#include <algorithm>
#include <cctype>

#include "app/AppShellConfig.h"
#include "runtime/core/Trace.h"
#include "runtime/services/DeviceInfo.h"

namespace sudrovan {

namespace {

std::string lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

Market::Market(const std::string& manufacturer, const std::string& contentName) {
    if (manufacturer.find("iOS") != std::string::npos) {
        m_target = APPSTORE;
        return;
    }
    // Amazon is tested last, so a name holding both words gives "amazon"; one with neither keeps
    // "playstore".
    const std::string name = lower(contentName);
    if (name.find("samsung") != std::string::npos)
        m_target = SAMSUNG;
    if (name.find("amazon") != std::string::npos)
        m_target = AMAZON;
    rt::trace("there market" + m_target);
}

Market& Market::getInstance() {
    auto& m = slot();
    if (!m) {
        std::string manufacturer;
        // Without a stage or device the text stays empty and the content name alone decides.
        if (rt::Stage* stage = runStage(); stage && stage->platform().device)
            manufacturer = stage->platform().device->manufacturer();
        m = std::make_unique<Market>(manufacturer, config::CONTENT_NAME);
    }
    return *m;
}

}  // namespace sudrovan
