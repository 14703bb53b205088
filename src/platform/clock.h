#pragma once

#include <string>

namespace musurvey {

struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 2000;
  bool operator==(const CalendarDate&) const = default;
};

// A moment of the local time, to the second.
struct LocalTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The system date and time; a seam so that tests can set the day.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() = 0;
  // The date and time of day; midnight of today() for a clock that knows only the day.
  virtual LocalTime now() { return LocalTime{today()}; }
};

// The date as ten characters, MM-DD-YYYY.
std::string dateText(const CalendarDate& date);

// The time of day as eight characters, HH:MM:SS.
std::string timeText(const LocalTime& time);

// The host's local date and time, which several threads may ask at once.
class SystemClock : public Clock {
 public:
  CalendarDate today() override;
  LocalTime now() override;
};

}  // namespace musurvey
