#pragma once

#include "platform/clock.h"

namespace musurvey {

// A clock that tells a fixed date (at midnight, unless a time is set), so that a test knows the
// date the program writes.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : time_{date} {}
  CalendarDate today() override { return time_.date; }
  LocalTime now() override { return time_; }
  void set(CalendarDate date) { time_.date = date; }
  void set(LocalTime time) { time_ = time; }

 private:
  LocalTime time_;
};

namespace testing {

// A clock whose every reading is a day later than the one before, as if each were made just
// after a midnight: 03-01-1996 first.
class SteppingClock : public Clock {
 public:
  CalendarDate today() override { return CalendarDate{3, ++day_, 1996}; }

 private:
  int day_ = 0;
};

}  // namespace testing
}  // namespace musurvey
