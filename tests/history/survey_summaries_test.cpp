// The survey files of a history read and summarized on several threads: the same results, in
// the order of the files, as on one.
#include "history/survey_summaries.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <string>
#include <vector>

#include "support/survey_texts.h"

namespace musurvey {
namespace {

using testing::replacedAll;

// Files in memory: surveys of 09L on other dates, and files that are no survey or cannot be read.
struct Folder {
  Folder() {
    for (int i = 0; i < 60; ++i) {
      const std::string name = "f" + std::to_string(i) + ".csv";
      names.push_back(name);
      if (i % 7 == 3) continue;  // not there
      const std::string day = (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
      bytes[name] = i % 5 == 4 ? "airport,run\r\nX,1\r\n"
                               : replacedAll(testing::twoRunsSurvey, "2026-12-24",
                                             "20" + std::to_string(10 + i % 17) + "-01-" + day);
    }
    source.read = [this](const std::string& name, std::string& problem) {
      const auto found = bytes.find(name);
      if (found == bytes.end()) {
        problem = name + ": cannot be read";
        return std::optional<std::string>();
      }
      return std::optional<std::string>(found->second);
    };
    source.shownName = [](const std::string& name) { return "shown " + name; };
  }
  std::vector<std::string> names;
  std::map<std::string, std::string> bytes;
  SurveySource source;
};

TEST(SurveySummaries, SeveralThreadsGiveTheResultsOfOneInTheOrderOfTheFiles) {
  const Folder folder;
  const SurveyChoice everything;
  const std::vector<SummarizedFile> one =
      summarizeSurveyFiles(folder.names, folder.source, everything, 1);
  ASSERT_EQ(one.size(), folder.names.size());
  EXPECT_EQ(one[3].problem, "f3.csv: cannot be read");
  EXPECT_FALSE(one[3].survey);
  EXPECT_EQ(one[4].problem, "shown f4.csv:1: column \"device_number\" is missing");
  EXPECT_FALSE(one[4].survey);
  ASSERT_TRUE(one[5].summary);
  EXPECT_EQ(one[5].summary->path, "f5.csv");
  EXPECT_EQ(one[5].summary->survey.date.year, 2015);
  EXPECT_NE(one[5].summary->fingerprint, one[6].summary->fingerprint);

  for (unsigned threads : {2u, 8u, 200u}) {
    SCOPED_TRACE(threads);
    const std::vector<SummarizedFile> many =
        summarizeSurveyFiles(folder.names, folder.source, everything, threads);
    ASSERT_EQ(many.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
      EXPECT_EQ(many[i].survey, one[i].survey) << i;
      EXPECT_EQ(many[i].problem, one[i].problem) << i;
      ASSERT_EQ(many[i].summary.has_value(), one[i].summary.has_value()) << i;
      if (!one[i].summary) continue;
      EXPECT_EQ(many[i].summary->path, one[i].summary->path);
      EXPECT_EQ(many[i].summary->fingerprint, one[i].summary->fingerprint);
      EXPECT_EQ(many[i].summary->fingerprintCheck, one[i].summary->fingerprintCheck);
      EXPECT_EQ(many[i].summary->thirdAverage, one[i].summary->thirdAverage);
    }
  }
  EXPECT_TRUE(summarizeSurveyFiles({}, folder.source, everything, 8).empty());
}

TEST(SurveySummaries, TheChoiceKeepsTheSurveysItWantsAndCountsTheOthersAsRead) {
  const Folder folder;
  struct Case {
    SurveyChoice choice;
    bool wanted;
  };
  const Case cases[] = {
      {{{"09L"}, std::nullopt}, true},
      {{{" 09l"}, std::nullopt}, true},  // blanks and case aside, as the log's key has it
      {{{"27R"}, std::nullopt}, false},
      {{{}, CalendarDate{1, 6, 2015}}, true},  // f5.csv is of 2015-01-06
      {{{}, CalendarDate{1, 7, 2015}}, false},
  };
  const std::vector<std::string> f5{"f5.csv"};
  for (const Case& c : cases) {
    const std::vector<SummarizedFile> results =
        summarizeSurveyFiles(f5, folder.source, c.choice, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].survey);
    EXPECT_EQ(results[0].summary.has_value(), c.wanted);
  }
}

// A failure that is no problem of a file (memory running out) ends the step on every thread and
// reaches the caller.
TEST(SurveySummaries, AFailureThatIsNoFilesProblemReachesTheCaller) {
  Folder folder;
  const auto read = folder.source.read;
  folder.source.read = [&](const std::string& name, std::string& problem) {
    if (name == "f40.csv") throw std::bad_alloc();
    return read(name, problem);
  };
  for (unsigned threads : {1u, 4u}) {
    EXPECT_THROW(summarizeSurveyFiles(folder.names, folder.source, {}, threads), std::bad_alloc);
  }
}

}  // namespace
}  // namespace musurvey
