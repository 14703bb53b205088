#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/test_data_set.h"
#include "report/survey_file_fields.h"
#include "report/survey_file_reader.h"

namespace musurvey {

// Builds the survey row by row, checking each row against those before it: the data set's
// settings and identification the same on every row, each run and point given once, a run's
// location and a point's distances the same wherever they stand. Throws SurveyFileError.
class SurveyBuilder {
 public:
  // Takes the data set's settings and identification from the first row; add() takes its reading.
  SurveyBuilder(const SurveyHeader& header, const SurveyRow& first);

  void add(const SurveyRow& row);
  // The survey of every row added; throws when a run or a point has no row.
  Survey finish();

 private:
  void readDataSetFields(const SurveyRow& row);
  void sameDataSet(const SurveyRow& row) const;
  void checkLocation(const SurveyRow& row, int run);  // of a location not seen for the run yet
  void distances(const SurveyRow& row, int point);    // of distances not seen for the point yet
  [[noreturn]] static void givenTwice(const SurveyRow& row, int run, int point, int earlier);
  [[noreturn]] void distanceDiffers(const SurveyRow& row, SurveyColumn column, int point,
                                    float earlier) const;
  bool rowsOf(int run) const;

  const SurveyHeader& header_;
  int firstLine_;
  std::vector<std::pair<SurveyColumn, std::string>> firstValues_;
  SurveyColumn lastDataSetColumn_ = SurveyColumn::device_number;  // of those, the last in a row
  Survey survey_;
  bool single_ = false;
  std::array<std::array<int, pointSlots>, runSlots> lineOf_{};  // 0: no row yet
  std::array<std::string, runSlots> locations_{};               // as the report has them
  std::array<std::string, runSlots> locationFields_{};          // as the file gives them
  std::array<int, runSlots> locationLine_{};
  std::array<int, pointSlots> distanceLine_{};
  std::array<std::string, pointSlots> fromFields_{};  // as the file gives them
  std::array<std::string, pointSlots> toFields_{};
};

}  // namespace musurvey
