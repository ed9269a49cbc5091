/*
 * Turns a sprite's JSON into a checked SpriteFile whose shapes are finished contours with their
 * paints. Parse validates the top-level keys first, because the resolution read there is handed to
 * ParseShape for building the contours, and then takes the shapes in list order. The small readers
 * refuse a malformed value by throwing a Problem that says just what is wrong; Parse catches it
 * and adds the file name and, within the list, the shape's index. The first problem ends the
 * parse, so a caller gets a complete SpriteFile or an exception.
 */
#include "engine/render/SpriteFile.h"

#include "engine/render/RichText.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// Carries a message without its place. A type of its own lets Parse catch these alone and put the
// place in front; other exceptions pass through unchanged.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Geometry far beyond any picture would only overflow the rasteriser's pixel arithmetic.
constexpr double kLargestCoordinate = 100000;

float Number(const Json& j, const char* what) {
    if (!j.is_number()) throw Problem(std::string("\"") + what + "\" must be a number, found " + j.dump());
    double value = j.get<double>();
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused along
    // with the values out of range.
    if (!(std::abs(value) <= kLargestCoordinate))
        throw Problem(std::string("\"") + what + "\" must be a number from -100000 to 100000, found " +
                      j.dump());
    return static_cast<float>(value);
}

Vec2 Point(const Json& j, const char* what) {
    // Element types are tested here rather than left to Number, so the message shows the whole
    // pair; Number can then fail only on the range.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw Problem(std::string("\"") + what + "\" must be [x, y], found " + j.dump());
    return {Number(j[0], what), Number(j[1], what)};
}

Color ColorOf(const Json& j, const char* what) {
    // A string that ParseColor does not know falls through to the throw at the end. Array channels
    // are range-checked by Number but not clamped to 0..1, and a missing fourth one means opaque.
    if (j.is_string())
        if (auto c = RichText::ParseColor(j.get<std::string>())) return *c;
    if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); }))
        return {Number(j[0], what), Number(j[1], what), Number(j[2], what),
                j.size() == 4 ? Number(j[3], what) : 1.0f};
    throw Problem(std::string("\"") + what +
                  "\" must be a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a]), found " +
                  j.dump());
}

// Stream formatting drops trailing zeros: a resolution of 2 reads "2" in the message, where
// std::to_string would give "2.000000".
std::string Decimal(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The reference points into `shape`, so it is valid only as long as that JSON is.
const Json& Need(const Json& shape, const char* key) {
    if (!shape.contains(key)) throw Problem(std::string("needs \"") + key + "\"");
    return shape[key];
}

// One set serves all the types: a key that only another type reads, such as "radii" on a rect,
// passes this check and is not looked at.
const std::set<std::string> kShapeKeys{"type",    "rect",         "pos",      "size",   "radius",
                                       "center",  "radii",        "points",   "fill",   "gradient",
                                       "outline", "outlineWidth", "rotation", "opacity"};

// Works in three steps: the type's branch builds the contour and its centre, the rotation turns
// the contour about that centre, and the paints are read last. `ppu` is the sprite's resolution,
// passed on to the rectangle and ellipse builders.
VectorShape ParseShape(const Json& s, float ppu) {
    if (!s.is_object()) throw Problem("must be an object");
    for (auto& [key, value] : s.items())
        if (!kShapeKeys.count(key)) throw Problem("unknown key \"" + key + "\"");
    const Json& typeJson = Need(s, "type");
    std::string type = typeJson.is_string() ? typeJson.get<std::string>() : "";
    std::vector<Vec2> contour;
    Vec2 center;
    // Both names take the same path; it is "radius", 0 when left out, that rounds the corners.
    if (type == "rect" || type == "roundrect") {
        Vec2 min, ext;
        if (s.contains("rect")) {
            const Json& r = s["rect"];
            if (!r.is_array() || r.size() != 4 ||
                !std::all_of(r.begin(), r.end(), [](const Json& v) { return v.is_number(); }))
                throw Problem("\"rect\" must be [x, y, width, height], found " + r.dump());
            min = {Number(r[0], "rect"), Number(r[1], "rect")};
            ext = {Number(r[2], "rect"), Number(r[3], "rect")};
        } else if (s.contains("pos") || s.contains("size")) { // the same box written as a corner and a size
            // Either key selects this form, so Need names the other one when it is missing. With
            // "rect" present, neither is read.
            min = Point(Need(s, "pos"), "pos");
            ext = Point(Need(s, "size"), "size");
        } else {
            throw Problem("needs \"rect\": [x, y, width, height] (or \"pos\" and \"size\")");
        }
        if (ext.x <= 0 || ext.y <= 0) throw Problem("the rectangle needs a positive width and height");
        float radius = s.contains("radius") ? Number(s["radius"], "radius") : 0;
        contour = VectorShape::Rectangle(min, min + ext, radius, ppu);
        center = min + ext * 0.5f;
    } else if (type == "circle" || type == "ellipse") {
        center = Point(Need(s, "center"), "center");
        Vec2 radii;
        if (type == "circle") {
            float r = Number(Need(s, "radius"), "radius");
            radii = {r, r};
        } else
            radii = Point(Need(s, "radii"), "radii");
        if (radii.x <= 0 || radii.y <= 0) throw Problem("the radius must be above 0");
        contour = VectorShape::Ellipse(center, radii, ppu);
    } else if (type == "polygon") {
        const Json& pts = Need(s, "points");
        if (!pts.is_array() || pts.size() < 3)
            throw Problem("\"points\" must list at least three [x, y] points");
        // The bounds start inside out and far beyond kLargestCoordinate, so the first point
        // replaces all four.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (auto& p : pts) {
            contour.push_back(Point(p, "points"));
            lo = {std::min(lo.x, contour.back().x), std::min(lo.y, contour.back().y)};
            hi = {std::max(hi.x, contour.back().x), std::max(hi.y, contour.back().y)};
        }
        // The middle of the bounding box, not the average of the points: (0,0), (10,0), (0,4) turn
        // about (5,2).
        center = (lo + hi) * 0.5f;
    } else {
        throw Problem(
            "\"type\" must be \"rect\", \"roundrect\", \"circle\", \"ellipse\" or \"polygon\", found " +
            typeJson.dump());
    }
    if (s.contains("rotation")) VectorShape::Rotate(contour, center, Number(s["rotation"], "rotation"));

    VectorShape shape;
    shape.contours.push_back(std::move(contour));
    // Opacity is folded into the alpha of each paint instead of being kept on the shape: 0.5 over
    // a colour with alpha 0.8 stores 0.4.
    float opacity = s.contains("opacity") ? Clamp(Number(s["opacity"], "opacity"), 0, 1) : 1.0f;
    auto faded = [&](Color c) { return Color{c.r, c.g, c.b, c.a * opacity}; };
    if (s.contains("fill")) shape.fill = Paint{faded(ColorOf(s["fill"], "fill")), {}, {}, {}};
    if (s.contains("gradient")) {
        const Json& g = s["gradient"];
        if (!g.is_object() || !g.contains("colors") || !g["colors"].is_array() || g["colors"].size() < 2)
            throw Problem(
                "\"gradient\" must be {\"from\": [x, y], \"to\": [x, y], \"colors\": [two or more colours]}");
        Paint p;
        p.from = Point(Need(g, "from"), "from");
        p.to = Point(Need(g, "to"), "to");
        for (auto& c : g["colors"]) p.stops.push_back(faded(ColorOf(c, "colors")));
        // A gradient replaces a plain fill given beside it, though that fill was still parsed and
        // must be valid.
        shape.fill = p;
    }
    if (s.contains("outline")) {
        shape.outline = Paint{faded(ColorOf(s["outline"], "outline")), {}, {}, {}};
        // The width is read only when there is an outline; without one, "outlineWidth" has no
        // effect.
        shape.outlineWidth = s.contains("outlineWidth") ? Number(s["outlineWidth"], "outlineWidth") : 2.0f;
        if (shape.outlineWidth < 0) throw Problem("\"outlineWidth\" must not be negative");
    }
    if (!shape.fill && !shape.outline) throw Problem("needs \"fill\", \"gradient\" or \"outline\"");
    return shape;
}
} // namespace

SpriteFile SpriteFile::Parse(const Json& j, const std::string& fileName) {
    SpriteFile f;
    try {
        if (!j.is_object()) throw Problem("the file must hold an object");
        for (auto& [key, value] : j.items())
            if (key != "size" && key != "pivot" && key != "resolution" && key != "shapes")
                throw Problem("unknown key \"" + key + "\"");
        if (!j.contains("size")) throw Problem("needs \"size\": [width, height]");
        f.size = Point(j["size"], "size");
        if (f.size.x <= 0 || f.size.y <= 0 || f.size.x > 4096 || f.size.y > 4096)
            throw Problem("\"size\" must be above 0 and at most 4096");
        if (j.contains("pivot")) f.pivot = Point(j["pivot"], "pivot");
        if (j.contains("resolution")) {
            f.resolution = Number(j["resolution"], "resolution");
            if (f.resolution <= 0 || f.resolution > 8)
                throw Problem("\"resolution\" must be above 0 and at most 8");
        }
        // The picture is painted whole before the atlas takes it: one that cannot fit a page is
        // refused before its canvas is made.
        constexpr int kLargestPicture = SpriteAtlas::kPageSize - 2 * SpriteAtlas::kPadding;
        // The longer side in texture pixels, rounded up because a partly covered pixel still needs
        // room. The limit is 2048 - 2 * 2 = 2044: at resolution 2 a side of 1022 just fits, while
        // 1022.1 gives 2045 and is refused.
        const float widest = std::ceil(std::max(f.size.x, f.size.y) * f.resolution);
        if (widest > static_cast<float>(kLargestPicture))
            throw Problem("at resolution " + Decimal(f.resolution) + " the picture is " + Decimal(widest) +
                          " pixels across, the atlas holds at most " + std::to_string(kLargestPicture) +
                          ": lower \"resolution\" or \"size\"");
        // An empty list is accepted and gives a sprite file without shapes.
        if (!j.contains("shapes") || !j["shapes"].is_array()) throw Problem("needs \"shapes\": [...]");
    } catch (const Problem& p) {
        throw std::runtime_error(fileName + ": " + p.what());
    }
    // Counts from 0, so the first shape is reported as "shape 0".
    int index = 0;
    for (auto& s : j["shapes"]) {
        try {
            f.shapes.push_back(ParseShape(s, f.resolution));
        } catch (const Problem& p) {
            throw std::runtime_error(fileName + ": shape " + std::to_string(index) + ": " + p.what());
        }
        ++index;
    }
    return f;
}

} // namespace engine
