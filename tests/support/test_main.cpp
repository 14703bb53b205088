// The tests' own main: GoogleTest's, except that a run in which a case skipped and none failed
// ends with 77, which ctest shows as a skipped test instead of a passed one. The skipped cases
// are named, with their reasons, so that the one-process run says which they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int skippedStatus = 77;

void listSkipped(const ::testing::UnitTest& unit) {
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      const ::testing::TestResult& result = *test.result();
      if (!result.Skipped()) continue;
      std::string reason;
      for (int p = 0; p < result.total_part_count(); ++p) {
        if (result.GetTestPartResult(p).skipped()) reason = result.GetTestPartResult(p).message();
      }
      std::printf("skipped test: %s.%s: %s\n", suite.name(), test.name(), reason.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  if (status != 0 || unit.skipped_test_count() == 0) return status;
  listSkipped(unit);
  std::fflush(stdout);
  return skippedStatus;
}
