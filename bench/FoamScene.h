/*
 * Builds a stage with a fixed painted picture under a crowd of bubbles that callers change between
 * frames. The constructor runs the drawing helpers back to front, records the bubble drawings,
 * then adds the bubbles through the same method callers use later. Each bubble is held twice, as a
 * child of the foam layer and in a queue ordered oldest first, and the two must change together.
 * Adding and fading draw from the application's one random generator, so each moves the sequence
 * on for the other. Nothing here runs a frame or renders: callers do that through app() and
 * stage().
 */
#pragma once
// A foam frame as the sponge step builds it: a full-stage wash-bay background of vector art and
// thousands of bubbles in five shared looks on a layer above it. Shared by the render benchmarks.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace bench {

namespace detail {

// The axis is given in the same coordinates as the shape it fills, not relative to the shape, so
// moving a shape means moving its gradient too.
inline rt::Gradient linear(double x1, double y1, double x2, double y2,
                           std::vector<rt::GradientStop> stops) {
    rt::Gradient g;
    g.kind = rt::GradientKind::Linear;
    g.x1 = x1, g.y1 = y1, g.x2 = x2, g.y2 = y2;
    g.stops = std::move(stops);
    return g;
}

// (cx, cy) and r give the outer circle and (fx, fy) the focus where the first stop sits; callers
// put the focus up and left of the centre to suggest light from there.
inline rt::Gradient radial(double cx, double cy, double r, double fx, double fy,
                           std::vector<rt::GradientStop> stops) {
    rt::Gradient g;
    g.kind = rt::GradientKind::Radial;
    g.cx = cx, g.cy = cy, g.r = r, g.fx = fx, g.fy = fy;
    g.stops = std::move(stops);
    return g;
}

inline rt::GradientStop stop(double offset, uint32_t rgb, double alpha = 1.0) {
    return {offset, {rgb, alpha}};
}

// Starts a separate stroked path, as each line of drawn art is its own path.
inline void pen(rt::Graphics& g, double width, uint32_t rgb, double alpha, double x, double y) {
    g.lineStyle(width, rgb, alpha);
    g.moveTo(x, y);
}

// Each builder fills one Shape of the background, as the art loader would make one per layer.
inline void drawSky(rt::Graphics& g) {
    g.beginGradientFill(
        linear(0, 0, 0, 520, {stop(0, 0x3A7BD5), stop(0.55, 0x8EC5FC), stop(1, 0xE0F0FF)}));
    g.drawRect(0, 0, 1280, 768);
    g.endFill();
    // The last stop has alpha 0 exactly at the circle's radius of 90, so the sun melts into the
    // sky instead of ending in a hard edge.
    g.beginGradientFill(radial(1080, 110, 90, 1060, 95,
                               {stop(0, 0xFFF8D0), stop(0.6, 0xFFE27A), stop(1, 0xFFC94A, 0)}));
    g.drawCircle(1080, 110, 90);
    g.endFill();
    // Clouds: a few overlapping puffs each.
    for (int c = 0; c < 6; ++c) {
        const double cx = 90 + c * 190, cy = 70 + (c % 3) * 35;
        for (int p = 0; p < 4; ++p) {
            g.beginGradientFill(
                linear(0, cy - 30, 0, cy + 30, {stop(0, 0xFFFFFF), stop(1, 0xDDE8F5)}));
            // Puffs are 70 wide but only 28 apart, so neighbours overlap by 42. With cx = 90 the
            // cloud runs from x = 50 to 204.
            g.drawEllipse(cx + p * 28 - 40, cy - 22 + (p % 2) * 10, 70, 44);
            g.endFill();
        }
    }
}

inline void drawGround(rt::Graphics& g) {
    g.beginGradientFill(linear(0, 560, 0, 768, {stop(0, 0x8A8F96), stop(1, 0x4E535A)}));
    g.drawRect(0, 560, 1280, 208);
    g.endFill();
    // Floor tiles and drain lines.
    g.lineStyle(2, 0x6B7078, 0.8);
    // The lines fan out from the middle: i = 8 runs straight down at x = 640, while i = 0 goes
    // from 0 to -640 and i = 16 from 1280 to 1920.
    for (int i = 0; i <= 16; ++i) {
        pen(g, 2, 0x6B7078, 0.8, i * 80, 560);
        g.lineTo(i * 160 - 640, 768);
    }
    // The squared term widens the gaps towards the viewer: y = 590, 631, 678, 731, so steps of 41,
    // 47 and 53.
    for (int j = 0; j < 5; ++j) {
        pen(g, 2, 0x6B7078, 0.8, 0, 590 + j * 38.0 + j * j * 3);
        g.lineTo(1280, 590 + j * 38.0 + j * j * 3);
    }
    g.lineStyle(0);
    // Puddles.
    for (int i = 0; i < 7; ++i) {
        const double cx = 120 + i * 170, cy = 650 + (i % 3) * 30;
        // The gradient is a circle of radius 60 under an ellipse only 28 high, so just the left
        // and right tips reach the faint last stop.
        g.beginGradientFill(
            radial(cx, cy, 60, cx - 15, cy - 8, {stop(0, 0xCFE9FF, 0.9), stop(1, 0x7FA9C9, 0.35)}));
        g.drawEllipse(cx - 60, cy - 14, 120, 28);
        g.endFill();
    }
    // Grass tufts along the kerb.
    g.lineStyle(2, 0x3F8F3A);
    for (int i = 0; i < 20; ++i) {
        const double x = 20 + i * 64;
        pen(g, 2, 0x3F8F3A, 1, x, 562);
        g.curveTo(x - 6, 548, x - 10, 540);
        pen(g, 2, 0x3F8F3A, 1, x + 4, 562);
        g.curveTo(x + 8, 546, x + 14, 538);
    }
    g.lineStyle(0);
}

inline void drawBuilding(rt::Graphics& g) {
    // Walls and roof.
    g.beginGradientFill(linear(0, 180, 0, 560, {stop(0, 0xF2E6D0), stop(1, 0xD8C6A6)}));
    g.lineStyle(3, 0x8C7A5B);
    g.drawRect(100, 200, 1080, 360);
    g.lineStyle(0);
    g.beginGradientFill(linear(0, 140, 0, 210, {stop(0, 0xD9453A), stop(1, 0xA62A22)}));
    g.lineStyle(3, 0x6E1A14);
    g.moveTo(80, 210);
    g.lineTo(200, 140);
    g.lineTo(1080, 140);
    g.lineTo(1200, 210);
    g.closePath();
    g.lineStyle(0);
    // Roof tiles.
    g.lineStyle(1.5, 0x7A1E17, 0.7);
    // The feet are 44 apart and the tops 40, which follows the roof as it widens downwards: the
    // first line leans left (200 to 150), the last leans right (1040 to 1074).
    for (int i = 0; i < 22; ++i) {
        pen(g, 1.5, 0x7A1E17, 0.7, 200 + i * 40, 142);
        g.lineTo(150 + i * 44, 208);
    }
    g.lineStyle(0);
    // Sign board.
    g.beginGradientFill(linear(0, 215, 0, 265, {stop(0, 0x2D9CDB), stop(1, 0x1B6FA8)}));
    g.lineStyle(4, 0xFFFFFF);
    g.drawRoundRect(470, 212, 340, 56, 18);
    g.lineStyle(0);
    for (int i = 0; i < 9; ++i) {
        g.beginFill(0xFFFFFF, 0.9);
        g.drawCircle(500 + i * 35, 240, 9);
        g.endFill();
    }
    // Windows with frames and mullions.
    for (int i = 0; i < 8; ++i) {
        // Four windows start at x = 130 and four at 880, which leaves the wall from 390 to 880
        // free for the bays.
        const double x = i < 4 ? 130 + i * 70 : 880 + (i - 4) * 70;
        g.beginGradientFill(linear(x, 290, x + 50, 340, {stop(0, 0xBFE3FF), stop(1, 0x6FA8D6)}));
        g.lineStyle(3, 0x5C4A32);
        g.drawRect(x, 290, 50, 50);
        g.lineStyle(0);
        g.lineStyle(2, 0x5C4A32);
        pen(g, 2, 0x5C4A32, 1, x + 25, 290);
        g.lineTo(x + 25, 340);
        pen(g, 2, 0x5C4A32, 1, x, 315);
        g.lineTo(x + 50, 315);
        g.lineStyle(0);
    }
}

inline void drawBays(rt::Graphics& g) {
    // Three wash bays: dark openings, a roll-up door in slats, and a brush in each.
    for (int b = 0; b < 3; ++b) {
        // Bays start at 420, 570 and 720. Each is 130 wide, so 20 of wall shows between them and
        // the last ends at 850.
        const double x = 420 + b * 150;
        g.beginGradientFill(linear(0, 290, 0, 560, {stop(0, 0x2B2F36), stop(1, 0x454B55)}));
        g.lineStyle(4, 0x9AA3AE);
        g.drawRect(x, 290, 130, 270);
        g.lineStyle(0);
        // Eight slats of 9 cover y = 292 to 364, which stops short of the brush drum at 372.
        for (int s = 0; s < 8; ++s) {
            g.beginGradientFill(
                linear(0, 290 + s * 9, 0, 299 + s * 9, {stop(0, 0xC9D1DA), stop(1, 0x8E99A6)}));
            g.lineStyle(1, 0x6D7784);
            g.drawRect(x + 2, 292 + s * 9, 126, 9);
            g.lineStyle(0);
        }
        // The brush: a drum with bristles.
        const double cx = x + 65;
        // The gradient runs across the drum, dark to light to dark, so the flat rectangle looks
        // round.
        g.beginGradientFill(linear(cx - 30, 0, cx + 30, 0,
                                   {stop(0, 0x1E5AA8), stop(0.5, 0x4FA3F7), stop(1, 0x1E5AA8)}));
        g.drawRoundRect(cx - 30, 372, 60, 180, 20);
        g.endFill();
        g.lineStyle(2, 0x9FD0FF, 0.8);
        for (int k = 0; k < 10; ++k) {
            pen(g, 2, 0x9FD0FF, 0.8, cx - 28, 380 + k * 17);
            g.curveTo(cx, 372 + k * 17, cx + 28, 380 + k * 17);
        }
        g.lineStyle(0);
    }
}

inline void drawPipesAndHoses(rt::Graphics& g) {
    g.lineStyle(8, 0x7D8793);
    g.moveTo(110, 250);
    g.lineTo(1170, 250);
    g.lineStyle(0);
    g.lineStyle(6, 0xF2C94C);
    for (int i = 0; i < 6; ++i) {
        const double x = 160 + i * 190;
        pen(g, 6, 0xF2C94C, 1, x, 250);
        g.cubicCurveTo(x + 40, 360, x - 50, 420, x + 20, 540);
    }
    g.lineStyle(0);
    // Uses the same x values as the hoses and comes after them, so each round fitting covers the
    // joint between hose and pipe.
    for (int i = 0; i < 6; ++i) {
        const double x = 160 + i * 190;
        g.beginGradientFill(radial(x, 250, 12, x - 4, 246, {stop(0, 0xFFFFFF), stop(1, 0x7D8793)}));
        g.lineStyle(2, 0x4A525C);
        g.drawCircle(x, 250, 12);
        g.lineStyle(0);
    }
    // Fence posts beside the bay.
    for (int i = 0; i < 10; ++i) {
        g.beginGradientFill(linear(0, 470, 0, 560, {stop(0, 0xFFFFFF), stop(1, 0xBDBDBD)}));
        g.lineStyle(1.5, 0x8A8A8A);
        // The extra 1140 moves the second five posts to the far side: i = 4 stands at x = 52, i =
        // 5 at 1200, clear of the walls at 100 to 1180.
        g.drawRect(20 + i * 8 + (i >= 5 ? 1140 : 0), 470, 6, 90);
        g.lineStyle(0);
    }
}

inline void drawCarAndBricks(rt::Graphics& g) {
    // Mortar lines on the wall between the windows and the bays.
    g.lineStyle(1, 0xBFAE8E, 0.8);
    // Each row is two strokes, broken between 410 and 870, because this layer is painted over the
    // bays and a full-width line would cross them.
    for (int row = 0; row < 14; ++row) {
        const double y = 360 + row * 14;
        pen(g, 1, 0xBFAE8E, 0.8, 110, y);
        g.lineTo(410, y);
        pen(g, 1, 0xBFAE8E, 0.8, 870, y);
        g.lineTo(1170, y);
    }
    g.lineStyle(0);
    // A car waiting at the mouth of the middle bay.
    const double x = 520, y = 600;
    g.beginGradientFill(linear(0, y - 60, 0, y + 30, {stop(0, 0xFF6B6B), stop(1, 0xB22222)}));
    g.lineStyle(3, 0x6E1010);
    g.moveTo(x - 120, y + 20);
    g.lineTo(x - 120, y - 10);
    g.cubicCurveTo(x - 110, y - 30, x - 80, y - 30, x - 60, y - 32);
    g.cubicCurveTo(x - 40, y - 70, x + 40, y - 70, x + 70, y - 32);
    g.cubicCurveTo(x + 100, y - 30, x + 120, y - 20, x + 125, y + 20);
    g.closePath();
    g.lineStyle(0);
    // Window, wheel and lamp are mirrored about x: side = -1 puts the wheel at 445, side = 1 at
    // 595.
    for (int side = -1; side <= 1; side += 2) {
        g.beginGradientFill(linear(0, y - 60, 0, y - 32, {stop(0, 0xE8F6FF), stop(1, 0x8CC8F0)}));
        g.lineStyle(2, 0x333333);
        g.moveTo(x + side * 8, y - 34);
        g.lineTo(x + side * 8, y - 58);
        g.lineTo(x + side * 40, y - 56);
        g.lineTo(x + side * 62, y - 34);
        g.closePath();
        g.lineStyle(0);
        const double wx = x + side * 75;
        g.beginGradientFill(
            radial(wx, y + 20, 22, wx - 5, y + 15, {stop(0, 0x555555), stop(1, 0x111111)}));
        g.drawCircle(wx, y + 20, 22);
        g.endFill();
        g.beginGradientFill(
            radial(wx, y + 20, 10, wx - 3, y + 17, {stop(0, 0xFFFFFF), stop(1, 0x9A9A9A)}));
        g.lineStyle(1.5, 0x666666);
        g.drawCircle(wx, y + 20, 10);
        g.lineStyle(0);
        // The pale lamp is on the left and the red one on the right, so the car faces left.
        g.beginFill(side < 0 ? 0xFFF3B0 : 0xFF4444);
        g.drawEllipse(x + side * 118 - 6, y - 12, 12, 10);
        g.endFill();
    }
    g.lineStyle(4, 0x999999);
    g.moveTo(x - 122, y + 22);
    g.lineTo(x + 127, y + 22);
    g.lineStyle(0);
}

// One bubble look: a soft white body fading to a pale blue rim, the rim line and a highlight.
inline std::shared_ptr<const rt::GraphicsData> bubbleLook(double r, uint32_t rim) {
    rt::Graphics g;
    // Everything is drawn around (0, 0), so a bubble's position is its centre and scaling leaves
    // that centre in place.
    g.beginGradientFill(
        radial(0, 0, r, -r * 0.3, -r * 0.35,
               {stop(0, 0xFFFFFF, 0.95), stop(0.7, 0xF4FAFF, 0.85), stop(1, rim, 0.75)}));
    // The rim grows with the bubble but is at least 1 wide: r = 30 gives 2.4, and the floor
    // applies below r = 12.5.
    g.lineStyle(std::max(1.0, r * 0.08), rim, 0.9);
    g.drawCircle(0, 0, r);
    g.lineStyle(0);
    g.beginFill(0xFFFFFF, 0.95);
    g.drawEllipse(-r * 0.55, -r * 0.6, r * 0.45, r * 0.3);
    g.endFill();
    g.beginFill(0xFFFFFF, 0.8);
    g.drawCircle(r * 0.35, r * 0.4, r * 0.1);
    g.endFill();
    return g.data();
}

}  // namespace detail

// Owns the application along with the scene. Change the foam through the methods here, since they
// keep the foam layer and the queue in step.
class FoamScene {
  public:
    static constexpr double kWidth = 1280, kHeight = 768;

    // A bubble count of zero or less leaves the foam empty; the background and looks are built all
    // the same.
    explicit FoamScene(int bubbles = 2000, uint64_t seed = 7) : m_app(kWidth, kHeight, 24, seed) {
        auto background = std::make_shared<rt::Container>();
        background->setName("background");
        // The list is the painting order, one Shape per builder. The sky fills the whole stage and
        // the ground covers its lower part; the bays must follow the building or its wall would
        // hide them.
        for (auto draw : {detail::drawSky, detail::drawGround, detail::drawBuilding,
                          detail::drawBays, detail::drawPipesAndHoses, detail::drawCarAndBricks}) {
            auto layer = std::make_shared<rt::Shape>();
            draw(layer->graphics());
            background->addChild(layer);
        }
        m_foam = std::make_shared<rt::Container>();
        m_foam->setName("foam");
        const uint32_t rims[] = {0xBFE4FF, 0xA8D8F8, 0xCDEBFF, 0x9FD3F5, 0xB5DFFB};
        // Radii are 14, 18, 22, 26 and 30. The looks must exist before the first addBubble(),
        // which indexes them from 0 to 4.
        for (int i = 0; i < 5; ++i)
            m_looks.push_back(detail::bubbleLook(14 + i * 4, rims[i]));
        // The background has to go in first: that puts it beneath the foam, and backgroundPaths()
        // looks for it at child 0.
        stage().addChild(background);
        stage().addChild(m_foam);
        for (int i = 0; i < bubbles; ++i)
            addBubble();
    }

    rt::Application& app() { return m_app; }
    rt::Stage& stage() { return m_app.stage(); }
    // Adding or removing children directly through this reference would leave the queue that
    // bubbleCount() and the methods below rely on out of date.
    rt::Container& foam() { return *m_foam; }
    int bubbleCount() const { return int(m_bubbles.size()); }
    // Paths in the background art (for reports).
    size_t backgroundPaths() {
        size_t n = 0;
        // Throws std::bad_cast if child 0 is not a container. The cast of the layers below is
        // unchecked and holds because the constructor puts only Shapes in the background.
        auto& bg = dynamic_cast<rt::Container&>(*stage().getChildAt(0));
        for (const auto& layer : bg.childList())
            n += static_cast<const rt::Shape&>(*layer).graphics().data()->items.size();
        return n;
    }

    // A new bubble on top, in a random look, scale and place, as the sponge leaves them.
    rt::Shape& addBubble() {
        auto& random = m_app.random();
        auto bubble = std::make_shared<rt::Shape>(m_looks[random.nextInt(0, 4)]);
        // A draw of 0.5 gives a scale of 1.2, so the largest look, radius 30, shows at radius 36.
        bubble->setScale(0.7 + random.next());
        bubble->setPosition(random.next() * kWidth, random.next() * kHeight);
        m_foam->addChild(bubble);
        m_bubbles.push_back(bubble);
        return *bubble;
    }

    void removeOldestBubble() {
        if (m_bubbles.empty())
            return;
        // Leave the layer first, then the queue: after pop_front(), front() would name the next
        // bubble and the wrong one would be removed.
        m_foam->removeChild(*m_bubbles.front());
        m_bubbles.pop_front();
    }

    // Gives `count` random bubbles a new opacity.
    void fadeBubbles(int count) {
        auto& random = m_app.random();
        // The same bubble may be picked more than once in a call. The empty check stops the index
        // range from becoming 0 to -1.
        for (int i = 0; i < count && !m_bubbles.empty(); ++i) {
            auto& b = *m_bubbles[random.nextInt(0, bubbleCount() - 1)];
            // Opacity swings between a low and a high band, so a pick makes a visible change: with
            // draws of 0.5, 1.0 becomes 0.45, and a second pick makes it 0.8.
            b.setAlpha(b.alpha() > 0.6 ? 0.3 + random.next() * 0.3 : 0.6 + random.next() * 0.4);
        }
    }

  private:
    // Declared first so that it is destroyed last, after this class has let go of its bubbles,
    // looks and foam layer.
    rt::Application m_app;
    std::shared_ptr<rt::Container> m_foam;
    // Thousands of bubbles point to these five drawings instead of each recording its own.
    std::vector<std::shared_ptr<const rt::GraphicsData>> m_looks;
    // In the order of adding, oldest at the front. A deque allows both cheap removal there and the
    // random indexing that fading needs.
    std::deque<std::shared_ptr<rt::Shape>> m_bubbles;
};

}  // namespace bench
