#include "history/survey_digest.h"

#include <bit>
#include <string_view>

namespace musurvey {
namespace {

// Both hashes fed one value at a time: a text byte by byte, a number as its bits.
class Hashes {
 public:
  void add(std::string_view text) {
    for (unsigned char byte : text) word(byte);
    word(0x1FF);  // ends the text, so that "ab","c" and "a","bc" differ
  }
  void add(double value) { word(std::bit_cast<std::uint64_t>(value + 0.0)); }  // -0 as 0
  void add(int value) { word(static_cast<std::uint64_t>(value)); }

  SurveyDigest digest() const { return {fnv_, mixed_}; }

 private:
  void word(std::uint64_t part) {
    fnv_ = (fnv_ ^ part) * 0x100000001b3ULL;
    // Each value stirred with the murmur finaliser's constants before it is folded in.
    std::uint64_t z = part + 0x9e3779b97f4a7c15ULL + mixed_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    mixed_ = std::rotl(mixed_, 23) ^ (z ^ (z >> 31));
  }

  std::uint64_t fnv_ = 0xcbf29ce484222325ULL;
  std::uint64_t mixed_ = 0;
};

}  // namespace

SurveyDigest surveyDigest(const SurveyFile& file) {
  Hashes hashes;
  const SurveyIdentity& identity = file.identity;
  for (std::string_view text :
       {identity.airport, identity.runway, identity.device, identity.note}) {
    hashes.add(text);
  }
  for (int number : {identity.deviceNumber, static_cast<int>(identity.speed), identity.intervalFt,
                     static_cast<int>(identity.testType), identity.date.year, identity.date.month,
                     identity.date.day}) {
    hashes.add(number);
  }
  hashes.add(identity.maintenancePlanningLevel);
  hashes.add(identity.minimumLevel);
  for (const std::string& location : file.locations) hashes.add(location);
  for (const SurveyRow& row : file.rows) {
    hashes.add(row.run);
    hashes.add(row.point);
    hashes.add(row.fromFt);
    hashes.add(row.toFt);
    hashes.add(row.reading);
    hashes.add(row.average.has_value() ? 1 : 0);
    hashes.add(row.average.value_or(0));
    hashes.add(static_cast<int>(row.flag));
  }
  return hashes.digest();
}

}  // namespace musurvey
