#pragma once

#include <string>

namespace musurvey {

struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 2000;
};

// The system date; a seam so that tests can set the day.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
};

// The date as ten characters, MM-DD-YYYY.
std::string dateText(const CalendarDate& date);

// The host's local date.
class SystemClock : public Clock {
 public:
  CalendarDate today() override;
};

// A clock that tells a fixed date, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate today() override { return date_; }
  void set(CalendarDate date) { date_ = date; }

 private:
  CalendarDate date_;
};

}  // namespace musurvey
