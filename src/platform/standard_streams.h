#pragma once

namespace musurvey {

// Opens /dev/null in place of each of standard input, output and error that the program was
// started without, so that no file the program opens later takes its number: screens written
// to a closed standard output would go into that file, and a closed standard input would read
// it as the operator's answers. The first thing the program does; never fails (what cannot be
// opened stays closed).
void openClosedStandardStreams();

}  // namespace musurvey
