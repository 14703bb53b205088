// A failing check names the values it compares in words, not as a dump of their bytes.
#include "support/printers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "support/memory_devices.h"
#include "support/screen_dumps.h"

namespace musurvey {
namespace {

using ::testing::PrintToString;

// The flag and the averages are set by hand, as the printer shows what is stored and works nothing
// out. The checks look for fragments, so other parts of the text can change without breaking them.
TEST(Printers, ADataSetShowsItsIdentificationAndEachRunsReadingsWithTheirFlags) {
  TestDataSet data;
  data.runway = "09L";
  data.speed = TestSpeed::forty;
  data.maintenancePlanningLevel = 52;
  data.minimumLevel = 42;
  data.testType = TestType::single;
  data.runCount = 1;
  data.maxPointCount = 2;
  data.intervalStart[1] = 500;
  data.intervalEnd[1] = 1000;
  data.intervalStart[2] = 1000;
  data.intervalEnd[2] = 1500;
  // Seven blanks, which only the quotes make visible in the message.
  data.runLabel[1] = "       ";
  data.reading[1][1] = 60;
  data.reading[1][2] = 38;
  data.flag[1][2] = Flag::corrective;
  // The second average is left unset and is expected as 0, which shows that every point up to
  // maxPointCount is printed.
  data.average[1][1] = 49;
  const std::string shown = PrintToString(data);
  EXPECT_NE(shown.find("runway \"09L\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("levels 52 and 42"), std::string::npos) << shown;
  EXPECT_NE(shown.find("intervals: 500-1000 1000-1500"), std::string::npos) << shown;
  EXPECT_NE(shown.find("run 1 \"       \" at 0: readings 60 38**; averages 49 0"),
            std::string::npos)
      << shown;
}

TEST(Printers, SettingsFilesAndScreensInWords) {
  // The fields are given in the struct's order, name before number; the printed text has the
  // number first.
  const SessionSettings settings{true, "KENNEDY", "ML AVIATION MU-METER", 2, "C:\\MUDATA",
                                 500,  "1"};
  EXPECT_EQ(PrintToString(settings),
            "{configured \"1\", airport \"KENNEDY\", device 2 \"ML AVIATION MU-METER\", path "
            "\"C:\\\\MUDATA\", interval 500, printer port \"1\"}");
  // The backslashes are doubled because the expected text holds the escapes themselves, not a real
  // line end.
  EXPECT_EQ(PrintToString(InputFile{"HEADER", "0\r\n", 3}),
            "{\"HEADER\" at byte 3 of 3: \"0\\r\\n\"}");
  EXPECT_EQ(PrintToString(Flag::immediate), "\"!!\"");
  EXPECT_EQ(PrintToString(testing::DeviceCall{testing::DeviceOperation::closeFile, "HEADER"}),
            "close HEADER");

  testing::ScreenDump screen;
  screen.row = 17;
  screen.column = 3;
  // `rows` counts from 0 and the screen from 1, so index 16 is shown as 17. The rows left empty
  // are not listed.
  screen.rows[16] = "? Y";
  EXPECT_EQ(PrintToString(screen), "screen with the cursor at 17,3:\n  17|? Y");
}

TEST(Printers, AFailedComparisonOfFlagsNamesThem) {
  // This passes only if the inner comparison fails and its message holds the given text. If flags
  // were printed by number, "*" would not appear there.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Flag::marginal, Flag::none), "Which is: \"*\"");
}

}  // namespace
}  // namespace musurvey
