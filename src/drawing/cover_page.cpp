#include "drawing/cover_page.h"

#include <algorithm>
#include <array>

#include "charts/chart_colours.h"
#include "drawing/chart_painter.h"

namespace musurvey {
namespace {

using namespace chart_colours;

constexpr double titleSize = 20;
constexpr double subtitleSize = 12;
constexpr std::array<double, 4> bodySizes = {10, 9, 8, 7};
constexpr double labelColumn = 104;  // the labels' column, at every size
constexpr double leading = 1.3;
constexpr double signOffHeight = 112;
const Rgb headingColour{0.10, 0.10, 0.10};

// One line of an item's text as set, and how many of the item's phrases are complete at its end.
struct SetLine {
  std::string text;
  int phrasesDone = 0;
};

struct SetItem {
  const CoverItem* item = nullptr;
  std::vector<SetLine> lines;
  int shownLines = 0;  // all of them unless the page is too short
  bool shown = true;

  // The phrases not shown on a page too short for them: counted under the item's label.
  int phrasesNotShown() const {
    return static_cast<int>(item->phrases.size()) - lines[shownLines - 1].phrasesDone;
  }
};

struct SetSection {
  const CoverSection* section = nullptr;
  std::vector<SetItem> items;

  std::size_t notShown() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(items, [](const SetItem& set) { return !set.shown; }));
  }
  bool isCut() const {
    return std::ranges::any_of(items, [](const SetItem& set) {
      return !set.shown || set.shownLines < static_cast<int>(set.lines.size());
    });
  }
};

// Pieces of a word too wide for the column on its own, each as wide as fits.
std::vector<std::string> splitWord(Painter& paint, const std::string& word, double width) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    std::size_t next = i + 1;
    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
    const std::string character = word.substr(i, next - i);
    if (!piece.empty() && paint.textWidth(piece + character) > width) {
      pieces.push_back(piece);
      piece.clear();
    }
    piece += character;
    i = next;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

struct Word {
  std::string text;
  bool endsPhrase = false;
};

std::vector<Word> wordsOf(const std::vector<std::string>& phrases) {
  std::vector<Word> words;
  for (std::size_t p = 0; p < phrases.size(); ++p) {
    std::size_t start = 0;
    const std::string& phrase = phrases[p];
    while (start < phrase.size()) {
      std::size_t end = phrase.find(' ', start);
      if (end == std::string::npos) end = phrase.size();
      if (end > start) words.push_back({phrase.substr(start, end - start)});
      start = end + 1;
    }
    if (words.empty()) words.push_back({""});
    if (p + 1 < phrases.size()) words.back().text += ";";
    words.back().endsPhrase = true;
  }
  return words;
}

// The phrases of an item set in lines of at most `width` points, "; " between phrases. A line is
// as wide as its words and the blanks between them (the text is set without kerning), so each
// word is measured once.
std::vector<SetLine> setLines(Painter& paint, const CoverItem& item, double width) {
  std::vector<SetLine> lines;
  int done = 0;
  std::string line;
  double lineWidth = 0;
  const double blank = paint.textWidth(" ");
  const auto end = [&] {
    lines.push_back({line, done});
    line.clear();
    lineWidth = 0;
  };
  for (const Word& word : wordsOf(item.phrases)) {
    std::vector<std::string> pieces{word.text};
    if (paint.textWidth(word.text) > width) pieces = splitWord(paint, word.text, width);
    for (const std::string& piece : pieces) {
      const double pieceWidth = paint.textWidth(piece);
      if (!line.empty() && lineWidth + blank + pieceWidth > width) end();
      if (!line.empty()) {
        line += ' ';
        lineWidth += blank;
      }
      line += piece;
      lineWidth += pieceWidth;
    }
    if (word.endsPhrase) ++done;
  }
  if (!line.empty() || lines.empty()) end();
  lines.back().phrasesDone = done;
  return lines;
}

class CoverLayout {
 public:
  CoverLayout(Painter& paint, const CoverText& text, PaperSize paper)
      : paint_(paint), text_(text), paper_(paper) {}

  // The body size at which the sections stand on the page, the lists cut where even the
  // smallest is too large.
  void choose() {
    for (double size : bodySizes) {
      setAt(size);
      if (height() <= room()) return;
    }
    while (height() > room() && cutOneLine()) {
    }
  }

  void draw() {
    const double left = coverMargin;
    const double right = paper_.width - coverMargin;
    double y = coverMargin + titleSize * 0.76;
    paint_.font(titleSize);
    paint_.text(paint_.fitted(text_.title, right - left, titleSize, 12), left, y, black);
    y += subtitleSize * 1.6;
    const std::string subtitle = paint_.fitted(text_.subtitle, right - left, subtitleSize, 7);
    paint_.text(subtitle, left, y, textGrey);
    y += subtitleSize * 0.6;
    for (const SetSection& set : sections_) y = drawSection(set, y + size_ * 1.2);
    drawSignOff(paper_.height - coverMargin - signOffHeight);
  }

 private:
  double lineHeight() const { return size_ * leading; }
  double headingHeight() const { return size_ * 2.4; }
  double itemGap() const { return size_ * 0.3; }
  double titleBlock() const { return titleSize * 0.76 + subtitleSize * 2.2; }
  double room() const {
    return paper_.height - 2 * coverMargin - titleBlock() - signOffHeight - size_ * 1.5;
  }
  double textLeft() const { return coverMargin + labelColumn; }
  double textWidth() const { return paper_.width - coverMargin - textLeft(); }

  void setAt(double size) {
    size_ = size;
    sections_.clear();
    paint_.font(size);
    for (const CoverSection& section : text_.sections) {
      SetSection set{&section, {}};
      for (const CoverItem& item : section.items) {
        std::vector<SetLine> lines = setLines(paint_, item, textWidth());
        const int count = static_cast<int>(lines.size());
        set.items.push_back({&item, std::move(lines), count, true});
      }
      sections_.push_back(std::move(set));
    }
  }

  double height() const {
    double total = 0;
    for (const SetSection& set : sections_) {
      total += size_ * 1.2 + headingHeight();
      for (std::size_t i = 0; i < set.items.size(); ++i) {
        if (set.items[i].shown) {
          total += set.items[i].shownLines * lineHeight() + (i > 0 ? itemGap() : 0);
        }
      }
      if (set.isCut()) total += lineHeight() + itemGap();
    }
    return total;
  }

  // One line less of the lists that may be cut, of the highest rank that can lose one: the last
  // line of the entry with the most lines, or, when every entry shows one line only, the last
  // entry of the longest list. An entry keeps its first line, a list its first entry; a remark
  // (an item without a label) stays whole.
  bool cutOneLine() {
    for (int rank = 2; rank >= 1; --rank) {
      if (cutOneLine(rank)) return true;
    }
    return false;
  }

  bool cutOneLine(int rank) {
    SetItem* longest = nullptr;
    SetItem* lastOfLongestList = nullptr;
    std::size_t longestList = 1;
    for (SetSection& set : sections_) {
      if (set.section->cutRank != rank) continue;
      std::size_t entries = 0;
      SetItem* last = nullptr;
      for (SetItem& item : set.items) {
        if (!item.shown || item.item->label.empty()) continue;
        ++entries;
        last = &item;
        if (item.shownLines > 1 && (longest == nullptr || item.shownLines > longest->shownLines)) {
          longest = &item;
        }
      }
      if (entries > longestList) {
        longestList = entries;
        lastOfLongestList = last;
      }
    }
    if (longest != nullptr) {
      --longest->shownLines;
    } else if (lastOfLongestList != nullptr) {
      lastOfLongestList->shown = false;
    } else {
      return false;
    }
    return true;
  }

  double drawSection(const SetSection& set, double top) {
    const double left = coverMargin;
    const double right = paper_.width - coverMargin;
    double y = top + size_ * 1.25;
    paint_.font(size_ + 2);
    paint_.text(set.section->heading, left, y, headingColour);
    paint_.line(left, y + size_ * 0.45, right, y + size_ * 0.45, frameGrey, 0.6);
    y = top + headingHeight();
    for (std::size_t i = 0; i < set.items.size(); ++i) {
      const SetItem& item = set.items[i];
      if (!item.shown) continue;
      if (i > 0) y += itemGap();
      for (int l = 0; l < item.shownLines; ++l) {
        y += lineHeight();
        const double baseline = y - size_ * 0.35;
        if (l == 0) drawLabel(*item.item, baseline);
        if (l == 1 && item.phrasesNotShown() > 0) drawNotShown(item, baseline);
        paint_.font(size_);
        std::string text = item.lines[static_cast<std::size_t>(l)].text;
        if (l + 1 == item.shownLines && item.shownLines < static_cast<int>(item.lines.size())) {
          text = withEllipsis(text);
        }
        paint_.text(text, textLeft(), baseline, black);
      }
      if (item.shownLines == 1 && item.phrasesNotShown() > 0) {
        // No second line to count them under: after the label.
        drawNotShown(item, y - size_ * 0.35, paint_.textWidth(item.item->label) + 6);
      }
    }
    if (set.isCut()) {
      y += itemGap() + lineHeight();
      const std::size_t dropped = set.notShown();
      std::string note = "The report that follows gives every reading and flag.";
      if (dropped > 0) {
        note = std::to_string(dropped) + (dropped == 1 ? " run" : " runs") +
               " more not shown here. " + note;
      }
      paint_.text(paint_.fitted(note, textWidth(), size_, 6), textLeft(), y - size_ * 0.35,
                  textGrey);
    }
    return y;
  }

  // The line with an ellipsis at its end, words dropped from it until both fit the column.
  std::string withEllipsis(std::string line) {
    while (paint_.textWidth(line + " \u2026") > textWidth()) {
      const std::size_t blank = line.rfind(' ');
      if (blank == std::string::npos) break;
      line.erase(blank);
    }
    return line + " \u2026";
  }

  // "+12 more" in the labels' column: the phrases of the item that the page has no room for.
  void drawNotShown(const SetItem& item, double baseline, double indent = 0) {
    paint_.font(size_ - 1);
    paint_.text("+" + std::to_string(item.phrasesNotShown()) + " more", coverMargin + indent,
                baseline, textGrey);
  }

  void drawLabel(const CoverItem& item, double baseline) {
    const double left = coverMargin;
    paint_.font(size_);
    if (item.flag != Flag::none) {
      const double swatch = 24;
      paint_.fill({left, baseline - size_ * 0.95, left + swatch, baseline + size_ * 0.3},
                  flagCell[static_cast<std::size_t>(item.flag)]);
      paint_.text(item.label, left + swatch / 2, baseline, black, 0.5);
      return;
    }
    paint_.text(paint_.fitted(item.label, labelColumn - 8, size_, 6), left, baseline, textGrey);
  }

  // Two rows, "Surveyed by" and "Checked by", each with a line for the name, the signature and
  // the date and its caption under it.
  void drawSignOff(double top) {
    const double left = coverMargin;
    const double right = paper_.width - coverMargin;
    double y = top + 14;
    paint_.font(12);
    paint_.text("Sign-off", left, y, headingColour);
    paint_.line(left, y + 4.5, right, y + 4.5, frameGrey, 0.6);
    const double signLeft = left + labelColumn;
    const double width = right - signLeft;
    const std::array<double, 3> from = {signLeft, signLeft + width * 0.42, signLeft + width * 0.76};
    const std::array<double, 3> to = {signLeft + width * 0.38, signLeft + width * 0.72, right};
    const std::array<const char*, 3> captions = {"Name", "Signature", "Date (MM-DD-YYYY)"};
    for (const char* role : {"Surveyed by", "Checked by"}) {
      y += 40;
      paint_.font(10);
      paint_.text(role, left, y, black);
      for (std::size_t field = 0; field < from.size(); ++field) {
        paint_.line(from[field], y + 1, to[field], y + 1, black, 0.7);
        paint_.font(7.5);
        paint_.text(captions[field], from[field], y + 10, textGrey);
      }
    }
  }

  Painter& paint_;
  const CoverText& text_;
  PaperSize paper_;
  double size_ = bodySizes.front();
  std::vector<SetSection> sections_;
};

}  // namespace

void drawCoverPage(cairo_t* context, const CoverText& text, PaperSize paper,
                   const DocumentFonts& fonts) {
  Painter paint(context, fonts, 1);
  cairo_save(context);
  CoverLayout layout(paint, text, paper);
  layout.choose();
  layout.draw();
  cairo_restore(context);
  cairo_show_page(context);
}

}  // namespace musurvey
