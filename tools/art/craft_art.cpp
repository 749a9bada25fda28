/*
 * Draws the craft frame by frame, joins the frames into one sheet and writes the XML that
 * describes it. kCraftAnimations drives both: its order sets the rows painted and the frame
 * numbers listed, so sheet and XML stay in step. Each frame is painted in layers around a centre
 * column picked by the bank, then outlined, with the flame last.
 */
#include "craft_art.h"

#include <sstream>
#include <vector>

namespace content {

const CraftAnimation kCraftAnimations[kCraftRows] = {
    {"Down", Bank::kLevel}, {"Right", Bank::kRight}, {"Left", Bank::kLeft}};

namespace {

constexpr Rgb kOutline{18, 20, 44};
constexpr Rgb kHull{228, 234, 244};
constexpr Rgb kWing{218, 46, 42};
constexpr Rgb kWingTip{252, 212, 44};
constexpr Rgb kStripe{218, 46, 42};
constexpr Rgb kCanopy{70, 190, 250};
constexpr Rgb kGlint{225, 250, 255};
constexpr Rgb kNozzle{70, 72, 86};

// Banking rolls one wing towards the viewer and one away: both look shorter, the raised one
// catches more light and the hull slides a pixel towards the turn.
struct Pose {
    int centre;
    int left_span;
    int right_span;
    int left_light;
    int right_light;
};

Pose pose_for(Bank bank) {
    switch (bank) {
        case Bank::kRight:
            return {17, 8, 6, 30, -50};
        case Bank::kLeft:
            return {15, 6, 8, -50, 30};
        default:
            return {16, 10, 10, 0, 0};
    }
}

void paint_wing(Canvas& frame, int root, int side, int span, int light) {
    // side is -1 for the left wing and 1 for the right. In level flight the left root is 16 - 4 =
    // 12 and its tip 12 - 10 = 2, and the stripe covers the last two columns, 2 and 3.
    const int tip = root + side * span;
    frame.fill_polygon({{root, 11}, {tip, 13}, {tip, 17}, {root, 23}}, lighten(kWing, light));
    const int stripe = tip - side * 2;
    frame.fill_polygon({{tip, 13}, {stripe, 13}, {stripe, 18}, {tip, 17}},
                       lighten(kWingTip, light));
}

void paint_fins(Canvas& frame, int c) {
    frame.fill_polygon({{c - 3, 6}, {c - 8, 4}, {c - 8, 7}, {c - 3, 11}}, lighten(kWing, -20));
    frame.fill_polygon({{c + 3, 6}, {c + 8, 4}, {c + 8, 7}, {c + 3, 11}}, lighten(kWing, -20));
}

void paint_hull(Canvas& frame, int c) {
    frame.fill_polygon({{c - 3, 5},
                        {c + 3, 5},
                        {c + 4, 12},
                        {c + 4, 22},
                        {c + 2, 27},
                        {c, 30},
                        {c - 2, 27},
                        {c - 4, 22},
                        {c - 4, 12}},
                       kHull);
    // The far side of the hull is in shade, which rounds it.
    for (int y = 5; y < 30; ++y) {
        for (int x = c + 2; x < c + 4; ++x) {
            // Touches only pixels still in hull colour, since the hull narrows towards the nose
            // and these two columns then hold something else.
            if (frame.get(x, y) == kHull) frame.set(x, y, lighten(kHull, -40));
        }
    }
    frame.fill_rect(c - 1, 7, c, 16, kStripe);
    frame.fill_polygon({{c - 2, 27}, {c + 2, 27}, {c, 30}}, kStripe);
    frame.fill_rect(c - 2, 5, c + 1, 6, kNozzle);
}

void paint_canopy(Canvas& frame, int c) {
    frame.fill_polygon(
        {{c - 1, 18}, {c + 1, 18}, {c + 2, 20}, {c + 2, 23}, {c, 25}, {c - 2, 23}, {c - 2, 20}},
        kCanopy);
    frame.set(c - 1, 19, kGlint);
    frame.set(c - 2, 20, kGlint);
}

bool is_body(const Canvas& frame, int x, int y) {
    // contains() goes first because outline() also asks about neighbours of border pixels, which
    // may lie outside the frame.
    return frame.contains(x, y) && frame.get(x, y) != kMaskPink && frame.get(x, y) != kOutline;
}

// A dark line around the whole craft keeps it readable over any ground.
void outline(Canvas& frame) {
    // Collects first and paints after the scan, so the frame is not altered while it is being
    // read. A pixel with several body neighbours is listed several times, which changes nothing.
    std::vector<Point> edge;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.get(x, y) != kMaskPink) continue;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (is_body(frame, x + dx, y + dy)) edge.push_back({x, y});
                }
            }
        }
    }
    for (const Point& p : edge) frame.set(p.x, p.y, kOutline);
}

// The exhaust trails up the screen, behind the craft; each flicker step has its own length.
void paint_flame(Canvas& frame, int c, int flame) {
    static constexpr int kLengths[] = {5, 3, 4, 2};
    const int length = kLengths[flame % 4];
    for (int i = 0; i < length; ++i) {
        // With length 5 the rows run from 4 up to 0, each four pixels wide but the last, which is
        // two.
        const int y = 4 - i;
        const Rgb hot = mix({255, 248, 200}, {255, 120, 24}, i * 256 / 5);
        const int half = i + 1 < length ? 2 : 1;
        frame.fill_rect(c - half, y, c + half - 1, y, hot);
    }
    // A spark just past the flame's end, its column set by flame % 2. For length 5 it would fall
    // on row -1, which set() ignores.
    if (length > 2) frame.set(c - 1 + flame % 2, 4 - length, {255, 200, 60});
}

}  // namespace

void paint_craft(Canvas& frame, Bank bank, int flame) {
    const Pose pose = pose_for(bank);
    const int c = pose.centre;
    // Later layers cover earlier ones, so the hull hides the wing roots and the canopy sits on the
    // hull. The outline comes before the flame, so the exhaust gets no dark edge and paints over
    // the line behind the hull.
    paint_fins(frame, c);
    paint_wing(frame, c - 4, -1, pose.left_span, pose.left_light);
    paint_wing(frame, c + 4, 1, pose.right_span, pose.right_light);
    paint_hull(frame, c);
    paint_canopy(frame, c);
    outline(frame);
    paint_flame(frame, c, flame);
}

BITMAP* make_craft_sheet() {
    // Cells are 33 apart with one more pixel at the far edge: 4 * 33 + 1 = 133 wide, 3 * 33 + 1 =
    // 100 high.
    const int pitch = kCraftSize + 1;
    Canvas sheet(kCraftColumns * pitch + 1, kCraftRows * pitch + 1, kMaskPink);
    for (int row = 0; row < kCraftRows; ++row) {
        for (int column = 0; column < kCraftColumns; ++column) {
            Canvas frame(kCraftSize, kCraftSize, kMaskPink);
            paint_craft(frame, kCraftAnimations[row].bank, column);
            sheet.draw_masked(frame, column * pitch + 1, row * pitch + 1, 1);
        }
    }
    return sheet.to_bitmap();
}

std::string craft_xml(const std::string& sheet_name) {
    std::ostringstream xml;
    xml << "<sprite>\n"
        << "  <tileset type=\"grid\" width=\"" << kCraftSize << "\" height=\"" << kCraftSize
        << "\" type_numx=\"" << kCraftColumns << "\" type_numy=\"" << kCraftRows << "\" fileName=\""
        << sheet_name << "\"/>\n"
        << "  <animations>\n";
    for (int row = 0; row < kCraftRows; ++row) {
        xml << "    <animation name=\"" << kCraftAnimations[row].name << "\">";
        for (int column = 0; column < kCraftColumns; ++column) {
            // Frames are numbered along the rows, so row 2, column 1 is 2 * 4 + 1 = 9, the place
            // where make_craft_sheet() paints it.
            xml << "<frame num=\"" << row * kCraftColumns + column << "\" delay=\""
                << kCraftFrameDelay << "\"/>";
        }
        xml << "</animation>\n";
    }
    xml << "  </animations>\n</sprite>\n";
    return xml.str();
}

}  // namespace content
