#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace musurvey {

// The bytes of a file being written, held until it is closed. A report appends several hundred
// short texts (a reading with its flag is seven characters, a line end two), so a text of up to
// sixteen characters is copied in place, a word or two at a time, instead of by a library call.
class HeldBytes {
 public:
  HeldBytes() = default;
  // Its ends point into its own room.
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;

  std::size_t size() const { return static_cast<std::size_t>(end_ - storage_.data()); }
  const char* data() const { return storage_.data(); }
  std::string_view view() const { return {storage_.data(), size()}; }
  void clear() { end_ = storage_.data(); }
  // Forgets the bytes after the first `count`.
  void truncate(std::size_t count) {
    if (count < size()) end_ = storage_.data() + count;
  }
  // Makes room for `count` bytes in all, so that appending up to them allocates nothing.
  void reserve(std::size_t count) {
    if (count > storage_.size()) resize(count);
  }

  void append(std::string_view text) {
    const std::size_t count = text.size();
    if (count > static_cast<std::size_t>(limit_ - end_)) resize(2 * storage_.size() + count);
    char* const to = end_;
    const char* const from = text.data();
    if (count >= 8 && count <= 16) {
      copyEnds<std::uint64_t>(to, from, count);
    } else if (count >= 4 && count < 8) {
      copyEnds<std::uint32_t>(to, from, count);
    } else if (count >= 2 && count < 4) {
      copyEnds<std::uint16_t>(to, from, count);
    } else if (count == 1) {
      *to = *from;
    } else if (count > 16) {
      std::memcpy(to, from, count);
    }
    end_ += count;
  }

 private:
  // The first and the last word of a text of one to two words, overlapping in the middle.
  template <class Word>
  static void copyEnds(char* to, const char* from, std::size_t count) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + count - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + count - sizeof(Word), &last, sizeof(Word));
  }

  [[gnu::noinline]] void resize(std::size_t room) {
    const std::size_t kept = size();
    storage_.resize(room);
    end_ = storage_.data() + kept;
    limit_ = storage_.data() + storage_.size();
  }

  std::vector<char> storage_;
  // The end of the bytes held and the end of the room for them.
  char* end_ = nullptr;
  char* limit_ = nullptr;
};

}  // namespace musurvey
