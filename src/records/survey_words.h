#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The words of a friction test that the operator types, the files store and the report prints,
// held inside the program as types. Each has its texts here, in one place, and is converted only
// where it crosses a screen or a file.
namespace musurvey {

// The kind of test: one run on one side of the centre line, or up to 11 parallel runs.
enum class TestType : std::uint8_t {
  unset,     // not yet entered
  single,    // "S": single pass
  multiple,  // "M": multiple passes
};

// "S", "M"; empty while unset.
constexpr std::string_view testTypeLetter(TestType type) {
  switch (type) {
    case TestType::single:
      return "S";
    case TestType::multiple:
      return "M";
    case TestType::unset:
      break;
  }
  return "";
}

// The type that "S" or "M" names, exactly those letters; nothing for any other text.
constexpr std::optional<TestType> testTypeOfLetter(std::string_view letter) {
  if (letter == "S") return TestType::single;
  if (letter == "M") return TestType::multiple;
  return std::nullopt;
}

// The speed of the test vehicle, which selects the device's friction levels.
enum class TestSpeed : std::uint8_t {
  unset,  // not yet entered
  forty,  // "F" on the speed screen, "FORTY" in the report and the survey file
  sixty,  // "S", "SIXTY"
};

// "FORTY", "SIXTY"; empty while unset.
constexpr std::string_view speedWord(TestSpeed speed) {
  switch (speed) {
    case TestSpeed::forty:
      return "FORTY";
    case TestSpeed::sixty:
      return "SIXTY";
    case TestSpeed::unset:
      break;
  }
  return "";
}

// "F", "S"; empty while unset.
constexpr std::string_view speedLetter(TestSpeed speed) {
  switch (speed) {
    case TestSpeed::forty:
      return "F";
    case TestSpeed::sixty:
      return "S";
    case TestSpeed::unset:
      break;
  }
  return "";
}

// The speed that "FORTY" or "SIXTY" names; nothing for any other text.
constexpr std::optional<TestSpeed> speedOfWord(std::string_view word) {
  if (word == "FORTY") return TestSpeed::forty;
  if (word == "SIXTY") return TestSpeed::sixty;
  return std::nullopt;
}

// The speed that the letter "F" or "S" names; nothing for any other text.
constexpr std::optional<TestSpeed> speedOfLetter(std::string_view letter) {
  if (letter == "F") return TestSpeed::forty;
  if (letter == "S") return TestSpeed::sixty;
  return std::nullopt;
}

// The flag the evaluation gives an interval of a run, from none to the most urgent. The report
// prints it beside the reading and explains it in its legend; the document draws its class.
enum class Flag : std::uint8_t {
  none,
  marginal,    // "*": close monitoring required
  corrective,  // "**": corrective action required
  immediate,   // "!!": immediate corrective action required
};

// "", "*", "**" or "!!", as the report and the document print a flag.
constexpr std::string_view flagText(Flag flag) {
  switch (flag) {
    case Flag::none:
      break;
    case Flag::marginal:
      return "*";
    case Flag::corrective:
      return "**";
    case Flag::immediate:
      return "!!";
  }
  return "";
}

// The flag that "", "*", "**" or "!!" is, exactly those texts; nothing for any other text.
constexpr std::optional<Flag> flagOfText(std::string_view text) {
  for (Flag flag : {Flag::none, Flag::marginal, Flag::corrective, Flag::immediate}) {
    if (text == flagText(flag)) return flag;
  }
  return std::nullopt;
}

}  // namespace musurvey
