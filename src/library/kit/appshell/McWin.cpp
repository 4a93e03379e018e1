/*
 * Builds the privacy window's artwork and registers it, with a separate badge, in the symbol
 * library. The window is a list of placements, some cut from the art file and some made as text
 * fields in code. When a window is constructed, it looks up two of these pieces by name and uses
 * one to mask the other, so the names in the list and in the constructor must match.
 */
#include "library/kit/appshell/McWin.h"

#include "runtime/display/TextField.h"

namespace sudrovan {

namespace {

constexpr const char* ART = "appshell/privacy.svg";

// A named part of the art with its own placement; an empty container when the art is missing.
rt::ChildPlacement part(rt::ArtFiles& art, const char* id) {
    return {id,
            1,
            1,
            [&art, id]() -> std::shared_ptr<rt::DisplayObject> {
                if (const rt::ArtNode* node = art.part(ART, id))
                    return rt::buildDisplay(*node);
                auto empty = std::make_shared<rt::Container>();
                empty->setName(id);
                return empty;
            },
            {}};
}

std::shared_ptr<rt::TextField> policyField() {
    auto field = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = 24;
    style.color = 0x2B2B3A;
    style.multiline = true;
    style.wordWrap = true;
    style.leading = 4;
    // The field gets its look and place here but no text.
    field->setBoxSize(McWin::TEXT_WIDTH, 600);
    field->setFormat(style);
    field->setPosition(McWin::TEXT_X, McWin::TEXT_Y);
    return field;
}

std::shared_ptr<rt::TextField> title() {
    auto field = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = 40;
    style.bold = true;
    style.color = 0x2B2B3A;
    style.multiline = true;
    style.wordWrap = true;
    style.align = rt::TextStyle::Align::Center;
    field->setBoxSize(180, 120);
    field->setFormat(style);
    field->setText("Privacy Policy");
    // The box spans x -580 to -400 and so ends 40 pixels left of the policy text.
    field->setPosition(-580, -250);
    field->setMouseEnabled(false);
    return field;
}

}  // namespace

McWin::McWin(std::shared_ptr<const rt::Timeline> timeline) : rt::Clip(std::move(timeline)) {
    stop();
    // The text shows only on its paper, however far it is moved.
    auto txt = getChildByName("txt");
    // The timeline may be null and either piece may be absent, so both are checked before masking.
    auto area = getChildByName("txtArea");
    if (txt && area)
        txt->setMask(area);
}

void defineMcWin(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "McWin";
    t->placements.push_back(part(art, "winFrame"));
    t->placements.push_back({"title", 1, 1, [] { return title(); }, {}});
    t->placements.push_back(part(art, "txtArea"));
    t->placements.push_back({"txt", 1, 1, [] { return policyField(); }, {}});
    t->placements.push_back(part(art, "btnScroll"));
    t->placements.push_back(part(art, "btnClose"));
    library.defineClip<McWin>(t);
    library.define("PrivacyBadge", [&art]() -> std::shared_ptr<rt::DisplayObject> {
        auto badge = std::make_shared<rt::Container>();
        // Missing art gives an empty badge, not a null one.
        if (const rt::ArtNode* node = art.part(ART, "privacyBadge"))
            rt::buildChildrenInto(*badge, *node);
        return badge;
    });
}

}  // namespace sudrovan
