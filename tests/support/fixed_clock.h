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

}  // namespace musurvey
