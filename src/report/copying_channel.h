#pragma once

#include <string>

#include "text/output_channel.h"

namespace musurvey {

// Passes everything to a channel and keeps a copy of what the channel took: the report file's
// bytes, for the document that shows its lines. What the channel refuses is not copied, and
// what the error trap takes back from it is taken back from the copy.
class CopyingChannel : public OutputChannel {
 public:
  explicit CopyingChannel(OutputChannel& channel)
      : channel_(channel), base_(channel.retractable()) {}

  const std::string& copy() const { return copy_; }

  int lineWidth() const override { return channel_.lineWidth(); }
  bool fitsItems() const override { return channel_.fitsItems(); }
  int column() const override { return channel_.column(); }
  void put(std::uint8_t character) override {
    channel_.put(character);
    copy_ += static_cast<char>(character);
  }
  void putText(std::string_view text) override {
    channel_.putText(text);
    copy_ += text;
  }
  void endLine() override {
    channel_.endLine();
    copy_ += "\r\n";
  }
  std::size_t retractable() const override { return channel_.retractable(); }
  void retractTo(std::size_t count) override {
    channel_.retractTo(count);
    copy_.resize(std::min(copy_.size(), count > base_ ? count - base_ : 0));
  }

 private:
  OutputChannel& channel_;
  std::size_t base_;
  std::string copy_;
};

}  // namespace musurvey
