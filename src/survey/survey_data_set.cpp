/*
 * Turns a survey file already read and checked into the settings and data set that an evaluation
 * starts from. Texts go from UTF-8 to code page 437 and numbers to single precision on the way.
 * The levels are selected again from device and speed, whatever the file gives for them, and no
 * average or flag is copied over.
 */
#include "survey/survey_data_set.h"

#include "evaluation/friction_levels.h"
#include "records/measuring_devices.h"
#include "text/cp437.h"

namespace musurvey {
namespace {

// A text the reader has checked: code page 437 can show it.
std::string codePageText(const std::string& utf8) {
  std::string problem;
  return cp437::fromFileUtf8(utf8, problem).value_or("");
}

// A run's label is four characters ("10'L", " C/L", " 5'R"); the file gives it unpadded.
std::string labelOf(const std::string& location) {
  // Pads on the left: "C/L" becomes " C/L", while "10'L" already fills its four places.
  return location.size() < 4 ? std::string(4 - location.size(), ' ') + location : location;
}

}  // namespace

Survey surveyToEvaluate(const SurveyFile& file) {
  const SurveyIdentity& identity = file.identity;
  Survey survey;
  SessionSettings& settings = survey.settings;
  settings.deviceNumber = static_cast<float>(identity.deviceNumber);
  // Device numbers start at 1 and the table at 0, so device 1 takes entry 0.
  settings.deviceName = std::string(deviceTable[identity.deviceNumber - 1].storedName);
  settings.averagingInterval = static_cast<float>(identity.intervalFt);
  if (file.airportGiven) settings.airportName = codePageText(identity.airport);
  survey.airportGiven = file.airportGiven;
  if (file.dateGiven) survey.date = identity.date;

  TestDataSet& data = survey.data;
  data.speed = identity.speed;
  data.testType = identity.testType;
  data.runway = codePageText(identity.runway);
  data.operatorNote = codePageText(identity.note);
  // Has to follow the device number and the speed, which it reads.
  selectLevels(settings.deviceNumber, data.speed, data);
  data.runCount = file.runCount;
  data.maxPointCount = file.pointCount;
  for (int r = 1; r <= file.runCount; ++r) {
    data.runLabel[r] = identity.testType == TestType::single
                           ? std::string(singleRunLabel)
                           : labelOf(codePageText(file.locations[r]));
  }
  // Every run writes its points' distances again; the builder has held them equal, so the order of
  // rows does not matter.
  for (const SurveyRow& row : file.rows) {
    data.intervalStart[row.point] = static_cast<float>(row.fromFt);
    data.intervalEnd[row.point] = static_cast<float>(row.toFt);
    data.reading[row.run][row.point] = static_cast<float>(row.reading);
  }
  data.firstRun = 1;
  data.lastRun = data.runCount;
  return survey;
}

}  // namespace musurvey
