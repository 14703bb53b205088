#pragma once

#include <string>

// Survey files written by hand for the tests of their reader and of what reads it.
namespace musurvey::testing {

// The header row of an evaluated survey file, as the program writes it.
inline const std::string evaluatedHeader =
    "airport,device,device_number,speed,interval_ft,maintenance_planning_level,minimum_level,"
    "date,runway,note,test_type,run,location,point,from_ft,to_ft,reading,average,flag\r\n";

// The columns every row of a two-run survey of 09L repeats.
inline const std::string twoRunsSame =
    "\"O'HARE, \"\"NORTH\"\"\",ML AVIATION MU-METER,2,FORTY,500,52,42,2026-12-24,09L,,M,";

// That survey: run 1 at 10'L, run 2 at C/L, two points each, one reading not obtained, one
// average empty.
inline const std::string twoRunsSurvey = evaluatedHeader +                            //
                                         twoRunsSame + "1,10'L,1,0,500,60,60,\r\n" +  //
                                         twoRunsSame + "1,10'L,2,500,1000,41.5,41.5,**\r\n" +
                                         twoRunsSame + "2,C/L,1,0,500,0,0,\r\n" +  //
                                         twoRunsSame + "2,C/L,2,500,1000,44,,*\r\n";

// `text` with every occurrence of `from` replaced by `to`.
inline std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace musurvey::testing
