#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/test_data_set.h"
#include "survey/survey_fields.h"
#include "survey/survey_reader.h"

namespace musurvey {

// Builds the survey file row by row, checking each row against those before it: the data set's
// settings and identification the same on every row, each run and point given once, a run's
// location and a point's distances the same wherever they stand. Throws SurveyFileError.
class SurveyBuilder {
 public:
  // Takes the data set's settings and identification from the first row; add() takes its reading.
  SurveyBuilder(const SurveyHeader& header, const FieldRow& first, SurveyUse use);

  void add(const FieldRow& row);
  // The survey of every row added; throws when a run or a point has no row.
  SurveyFile finish();

 private:
  void readDataSetFields(const FieldRow& row);
  void sameDataSet(const FieldRow& row) const;
  void checkLocation(const FieldRow& row, int run);  // of a location not seen for the run yet
  void distances(const FieldRow& row, int point);    // of distances not seen for the point yet
  [[noreturn]] static void givenTwice(const FieldRow& row, int run, int point, int earlier);
  [[noreturn]] void distanceDiffers(const FieldRow& row, SurveyColumn column, int point,
                                    double earlier) const;
  bool rowsOf(int run) const;

  const SurveyHeader& header_;
  SurveyUse use_;
  int firstLine_;
  std::vector<std::pair<SurveyColumn, std::string>> firstValues_;
  SurveyColumn lastDataSetColumn_ = SurveyColumn::device_number;  // of those, the last in a row
  SurveyFile survey_;
  bool single_ = false;
  std::array<std::array<int, pointSlots>, runSlots> lineOf_{};  // 0: no row yet
  std::array<std::string, runSlots> locationFields_{};          // as the file gives them
  std::array<int, runSlots> locationLine_{};
  struct Distances {
    double from = 0, to = 0;
    std::string fromField, toField;  // as the file gives them
    int line = 0;                    // 0: not given yet
  };
  std::array<Distances, pointSlots> distances_{};
};

}  // namespace musurvey
