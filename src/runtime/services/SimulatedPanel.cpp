/*
 * Builds the stage-filling panel shared by the simulated services: a filled backdrop with an
 * outlined frame, two centred texts and one centred row of buttons. The caller gets it detached
 * and must add it to a parent, keep it and take it away; a press runs the button's callback and
 * does not itself close the panel.
 */
#include "runtime/services/SimulatedPanel.h"

#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"

namespace rt {

namespace {

std::shared_ptr<TextField> text(const std::string& s, double size, double x, double y, double w,
                                uint32_t colour) {
    auto t = std::make_shared<TextField>();
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = colour;
    style.align = TextStyle::Align::Center;
    t->setFormat(style);
    // The box is 1.6 times the letter size high: 83.2 for the title's 52, so the body, placed 100
    // lower, starts clear of it.
    t->setBoxSize(w, size * 1.6);
    t->setText(s);
    t->setPosition(x, y);
    t->setMouseEnabled(false);
    return t;
}

}  // namespace

std::shared_ptr<Container> makeSimulatedPanel(const std::string& name, double width, double height,
                                              const std::string& title, const std::string& body,
                                              std::vector<SimulatedButton> buttons) {
    auto panel = std::make_shared<Container>();
    panel->setName(name);
    panel->graphics().beginFill(0x222838);
    panel->graphics().drawRect(0, 0, width, height);
    panel->graphics().endFill();
    panel->graphics().lineStyle(4, 0xFFD84D);
    panel->graphics().drawRoundRect(40, 40, width - 80, height - 80, 30);
    panel->addChild(text(title, 52, 0, height * 0.2, width, 0xFFD84D));
    panel->addChild(text(body, 26, 60, height * 0.2 + 100, width - 120, 0xFFFFFF));
    const double bw = 300, bh = 90, gap = 40;
    // The zero test matters because size() is unsigned and 0 - 1 would wrap round. Two buttons
    // take 2 * 300 + 40 = 640, so on a panel 1000 wide they start at x = 180 and 520.
    const double total = buttons.size() * bw + (buttons.size() ? (buttons.size() - 1) * gap : 0);
    double x = (width - total) / 2;
    for (auto& b : buttons) {
        auto button = std::make_shared<Container>();
        button->setName(b.name);
        button->graphics().lineStyle(4, 0xFFFFFF);
        button->graphics().beginFill(b.colour);
        button->graphics().drawRoundRect(0, 0, bw, bh, 24);
        button->addChild(text(b.label, 28, 0, 24, bw, 0xFFFFFF));
        button->setPosition(x, height * 0.62);
        button->setButtonMode(true);
        button->setMouseChildren(false);
        auto fn = std::move(b.pressed);
        button->addEventListener(events::CLICK, Listener([fn](Event& e) {
                                     // Keeps the press from bubbling to the panel and the stage
                                     // beneath.
                                     e.stopPropagation();
                                     if (fn)
                                         fn();
                                 }));
        panel->addChild(button);
        x += bw + gap;
    }
    return panel;
}

}  // namespace rt
