/*
 * Wraps the platform's rating extension so that the rest of the program can call it without asking
 * whether it is there. The constructor sets the extension up and subscribes to its events; the
 * later methods pass calls on only if supported() says so. Otherwise the actions do nothing and
 * the queries answer false.
 */
#include "app/RatePrompt.h"

#include "app/Market.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/Extensions.h"

namespace sudrovan {

RatePrompt::RatePrompt(rt::Stage& stage, std::optional<std::string> identifier, std::string title,
                       std::string message, std::string labelRate, std::string askMeLater,
                       std::string neverAskAgain, int threshold1, int threshold2, int threshold3,
                       int threshold4)
    : m_stage(stage) {
    if (auto* ext = rt::Extensions::current())
        m_ext = ext->rating;
    // Must come before the first use of m_ext. Leaving here also means that no texts are stored
    // and no listeners are added.
    if (!supported()) {
        rt::trace("rate prompt: not supported on this platform");
        return;
    }
    Title = std::move(title);
    Message = std::move(message);
    LabelRate = std::move(labelRate);
    AskMeLater = std::move(askMeLater);
    NeverAskAgain = std::move(neverAskAgain);
    m_ext->create(identifier.value_or(""), {Title, Message, LabelRate, AskMeLater, NeverAskAgain},
                  {threshold1, threshold2, threshold3, threshold4});
    // Switched off before the first launch is reported, so that counting a launch does not bring
    // up the dialog by itself; setAutoPrompt can turn it on later.
    m_ext->setAutoPrompt(false);
    m_ext->reportLaunch();
    // Each return to the foreground counts as a launch too, in addition to the one reported above.
    m_listening.listen(m_stage, rt::events::ACTIVATE, [this] { m_ext->reportLaunch(); });
    if (Market::getInstance().getCurrentMarket() == Market::AMAZON)
        m_ext->useAmazonStore();
    const std::pair<const char*, const char*> outcomes[] = {
        {rt::rating::RATE_CHOSEN, "User did rate!"},
        {rt::rating::LATER_CHOSEN, "user declined to rate."},
        {rt::rating::NEVER_CHOSEN, "user will never rate!"},
        {rt::rating::NETWORK_UNAVAILABLE, "Prompt could not be shown (internet connection?)"},
        {rt::rating::DIALOG_SHOWN, "Prompt is showing"},
    };
    // These listeners only log. Each captures a pointer to a string literal, which stays valid
    // after the local table is gone.
    for (const auto& [type, line] : outcomes)
        m_listening.listen(*m_ext, type, [line] { rt::trace(line); });
}

// False can mean either that the conditions are not met or that there is no rating support.
bool RatePrompt::areRatingConditionsMet() const {
    return supported() && m_ext->areConditionsMet();
}
bool RatePrompt::didRateCurrentVersion() const {
    return supported() && m_ext->didRateCurrentVersion();
}

// The texts are sent again with each call, so the dialog gets what the members hold now. The
// conditions are not tested here; that is up to the caller.
void RatePrompt::showRatingDialog() {
    if (supported())
        m_ext->showPrompt({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
}
void RatePrompt::incrementEventCounter() {
    if (supported())
        m_ext->incrementEventCounter();
}
void RatePrompt::enableInlineStoreView() {
    if (supported())
        m_ext->setInlineStoreView(true);
}
void RatePrompt::disableInlineStoreView() {
    if (supported())
        m_ext->setInlineStoreView(false);
}
void RatePrompt::setAutoPrompt(bool on) {
    if (supported())
        m_ext->setAutoPrompt(on);
}
void RatePrompt::goToRatingPage() {
    if (supported())
        m_ext->goToRatingPage();
}
void RatePrompt::resetRatingConditions() {
    if (supported())
        m_ext->resetConditions();
}
// Works without rating support as well, and then logs "no" for both.
void RatePrompt::showInfo() const {
    rt::trace(std::string("rate prompt: conditions met ") +
              (areRatingConditionsMet() ? "yes" : "no") + ", rated this version " +
              (didRateCurrentVersion() ? "yes" : "no"));
}

}  // namespace sudrovan
