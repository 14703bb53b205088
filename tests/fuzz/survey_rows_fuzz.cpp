// The survey file reader as the history reads it, on any bytes: it gives the rows or a
// SurveyFileError, nothing else; the fields it reads in place are those of a plain reader that
// copies every field a character at a time; a file it reads as evaluated reads to be evaluated as
// well, with the same rows; and what it gives summarizes to finite figures, with a digest that
// only the values decide.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "history/survey_digest.h"
#include "history/survey_summary.h"
#include "survey/survey_data_set.h"
#include "text/csv_records.h"

using namespace musurvey;

namespace {

// The records of comma-separated values read the plain way, a character at a time, each field
// copied: the reference the reader in place is held to.
class CopyingReader {
 public:
  explicit CopyingReader(std::string_view text) : text_(text) {}

  // The next record's fields with its line, nothing at the end; throws csv::FormatError.
  std::optional<std::pair<int, std::vector<std::string>>> next() {
    while (at_ < text_.size() && lineEnd()) skipLineEnd();
    if (at_ >= text_.size()) return std::nullopt;
    std::pair<int, std::vector<std::string>> record{line_, {}};
    for (;;) {
      record.second.push_back(at_ < text_.size() && text_[at_] == '"' ? quoted() : plain());
      if (at_ >= text_.size()) return record;
      if (lineEnd()) {
        skipLineEnd();
        return record;
      }
      ++at_;  // the comma; one at the very end leaves an empty last field
      if (at_ >= text_.size()) {
        record.second.emplace_back();
        return record;
      }
    }
  }

 private:
  bool lineEnd() const { return text_[at_] == '\r' || text_[at_] == '\n'; }
  void skipLineEnd() {
    at_ += text_.substr(at_, 2) == "\r\n" ? 2 : 1;
    ++line_;
  }
  std::string plain() {
    std::string field;
    for (; at_ < text_.size() && text_[at_] != ',' && !lineEnd(); ++at_) {
      if (text_[at_] == '"') {
        throw csv::FormatError(line_, "a quote inside a field that does not start with one");
      }
      field += text_[at_];
    }
    return field;
  }
  std::string quoted() {
    const int opened = line_;
    std::string field;
    for (++at_;;) {
      if (at_ >= text_.size()) throw csv::FormatError(opened, "a quoted field is not closed");
      if (text_.substr(at_, 2) == "\"\"") {
        field += '"';
        at_ += 2;
      } else if (text_[at_] == '"') {
        ++at_;
        if (at_ < text_.size() && text_[at_] != ',' && !lineEnd()) {
          throw csv::FormatError(line_, "text after the closing quote of a field");
        }
        return field;
      } else if (lineEnd()) {
        const std::size_t from = at_;
        skipLineEnd();
        field += text_.substr(from, at_ - from);
      } else {
        field += text_[at_++];
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// Both readers give the same records, or fail on the same line.
void sameRecords(const std::string& text) {
  CopyingReader copying(text);
  csv::FieldReader viewing(text);
  // Room for every field the text can hold.
  std::vector<std::string_view> room(text.size() + 1);
  for (;;) {
    std::optional<std::pair<int, std::vector<std::string>>> record;
    int copyingLine = -1, viewingLine = -1;
    bool more = false;
    try {
      record = copying.next();
    } catch (const csv::FormatError& error) {
      copyingLine = error.line();
    }
    try {
      more = viewing.next(room);
    } catch (const csv::FormatError& error) {
      viewingLine = error.line();
    }
    fuzz::check(copyingLine == viewingLine, "both readers fail on the same line, or neither");
    if (copyingLine >= 0) return;
    fuzz::check(record.has_value() == more, "both readers end together");
    if (!more) return;
    fuzz::check(record->first == viewing.line(), "a record starts on the same line");
    fuzz::check(record->second.size() == viewing.fieldCount(), "the same number of fields");
    fuzz::check(viewing.fieldCount() <= room.size(), "every field counted is kept");
    for (std::size_t i = 0; i < viewing.fieldCount(); ++i) {
      fuzz::check(record->second[i] == room[i], "the same fields");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  sameRecords(bytes);
  SurveyFile file;
  try {
    file = readSurveyFile(bytes, SurveyUse::evaluated);
  } catch (const SurveyFileError& error) {
    fuzz::check(error.line() >= 0, "a problem's line is 0 or a line of the file");
    return 0;
  }
  fuzz::check(!file.rows.empty(), "a survey has rows");
  for (const SurveyRow& row : file.rows) {
    fuzz::check(row.run >= 1 && row.run <= file.runCount, "runs 1 to the run count");
    fuzz::check(row.point >= 1 && row.point <= file.pointCount, "points 1 to the point count");
    fuzz::check(row.fromFt <= row.toFt, "an interval has no negative length");
  }
  // What is needed to evaluate a file is part of what an evaluated file needs.
  SurveyFile toEvaluate;
  try {
    toEvaluate = readSurveyFile(bytes, SurveyUse::toEvaluate);
  } catch (const SurveyFileError&) {
    fuzz::check(false, "an evaluated file reads to be evaluated");
  }
  fuzz::check(toEvaluate.rows.size() == file.rows.size(), "both uses read the same rows");
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    fuzz::check(toEvaluate.rows[i].reading == file.rows[i].reading, "the same readings");
  }
  const Survey survey = surveyToEvaluate(toEvaluate);
  fuzz::check(survey.data.runCount == file.runCount, "the data set has the file's runs");
  const SurveyDigest digest = surveyDigest(file);
  const SurveyDigest again = surveyDigest(readSurveyFile(bytes, SurveyUse::evaluated));
  fuzz::check(digest.fingerprint == again.fingerprint && digest.check == again.check, "one digest");
  const SurveySummary summary = summarize(file.identity, file.rows);
  fuzz::check(summary.runs >= 1 && summary.runs <= maxRuns, "1 to 11 runs");
  fuzz::check(summary.map.size() <= static_cast<std::size_t>(maxPoints), "a cell per point");
  for (const std::optional<double>& average : summary.thirdAverage) {
    fuzz::check(!average || std::isfinite(*average), "a third's average is a finite number");
  }
  fuzz::check(summary.immediateFt >= 0 && summary.correctiveFt >= 0 && summary.marginalFt >= 0,
              "no flagged length is negative");
  return 0;
}
