/*
 * Builds the SVG by appending to one string, kind by kind: boxes, lines, dots, then texts. SVG
 * paints in document order, so texts end up on top and boxes at the back.
 */
#include "charts/marks_svg.h"

#include <cmath>
#include <cstdio>

namespace musurvey {
namespace {

// A length for SVG: at most two decimals, no trailing zeros.
std::string length(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // The format always writes two decimals, so stripping zeros stops at the point at the latest:
  // "100.00" becomes "100." and then "100", not "1".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A small negative value such as -0.001 prints as "-0.00" and arrives here as "-0".
  return text == "-0" ? "0" : text;
}

// Channels must lie within 0 to 1: 0.5 gives 128, written "80". The buffer holds exactly the hash,
// six digits and the terminating null.
std::string colourOf(const Rgb& colour) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x",
                static_cast<unsigned>(std::lround(colour.red * 255)),
                static_cast<unsigned>(std::lround(colour.green * 255)),
                static_cast<unsigned>(std::lround(colour.blue * 255)));
  return buffer;
}

// The cuts lie midway between the three anchors at 0, 0.5 and 1, so an align in between takes the
// nearest.
const char* anchorOf(double align) {
  if (align >= 0.75) return "end";
  if (align >= 0.25) return "middle";
  return "start";
}

}  // namespace

// Goes through the text once, so the ampersand of an entity just written is not escaped again.
// Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string svgOfMarks(const ChartMarks& marks, const std::string& className,
                       const std::string& label) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"" + xmlEscaped(className) +
                    "\" role=\"img\" aria-label=\"" + xmlEscaped(label) + "\" viewBox=\"0 0 " +
                    length(marks.width) + " " + length(marks.height) +
                    "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
  for (const BoxMark& mark : marks.boxes) {
    const ChartBox& box = mark.box;
    svg += "<rect x=\"" + length(box.left) + "\" y=\"" + length(box.top) + "\" width=\"" +
           length(box.right - box.left) + "\" height=\"" + length(box.bottom - box.top) +
           "\" fill=\"" + colourOf(mark.fill) + "\"";
    if (mark.outline > 0) {
      svg +=
          " stroke=\"" + colourOf(mark.stroke) + "\" stroke-width=\"" + length(mark.outline) + "\"";
    }
    svg += "/>\n";
  }
  for (const LineMark& mark : marks.lines) {
    // Without fill="none" SVG would fill the area the line encloses with black.
    svg += "<polyline fill=\"none\" stroke=\"" + colourOf(mark.colour) + "\" stroke-width=\"" +
           length(mark.width) + "\" stroke-linejoin=\"round\"";
    // A single number sets both dash and gap: 5 draws 5 points and skips 5.
    if (mark.dash > 0) svg += " stroke-dasharray=\"" + length(mark.dash) + "\"";
    svg += " points=\"";
    for (std::size_t i = 0; i < mark.points.size(); ++i) {
      if (i > 0) svg += ' ';
      svg += length(mark.points[i].x) + "," + length(mark.points[i].y);
    }
    svg += "\"/>\n";
  }
  for (const DotMark& mark : marks.dots) {
    svg += "<circle cx=\"" + length(mark.at.x) + "\" cy=\"" + length(mark.at.y) + "\" r=\"" +
           length(mark.radius) + "\" fill=\"" + colourOf(mark.fill) + "\"/>\n";
  }
  for (const TextMark& mark : marks.texts) {
    svg += "<text x=\"" + length(mark.at.x) + "\" y=\"" + length(mark.at.y) + "\" font-size=\"" +
           length(mark.size) + "\" fill=\"" + colourOf(mark.colour) + "\"";
    // Below 0.25 the anchor would be "start", SVG's default, so it is left out.
    if (mark.align >= 0.25) svg += std::string(" text-anchor=\"") + anchorOf(mark.align) + "\"";
    svg += ">" + xmlEscaped(mark.text) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace musurvey
