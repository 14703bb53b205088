#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/device_table.h"
#include "platform/devices.h"

namespace musurvey {

// A printer port on the host: a device file, a plain file or a spooler command (see
// PrinterTarget). A device file takes the bytes as they come. A plain file and a spooler are
// handed the report once, whole, when the port is closed: a step that the trap repeats while the
// report is written never prints twice, and a job that is refused (a spooler that fails, a file
// on a full disk) stays with the port, so that the repeated close hands over the whole job again
// (a spooler) or the part the file did not take. No step waits longer than the timeout for the
// printer to take bytes or for a spooler to finish; a printer that stays silent that long is not
// on line (25).
class HostPrinterPort : public PrinterPort {
 public:
  explicit HostPrinterPort(std::chrono::milliseconds timeout) : timeout_(timeout) {}
  ~HostPrinterPort() override;
  HostPrinterPort(const HostPrinterPort&) = delete;
  HostPrinterPort& operator=(const HostPrinterPort&) = delete;

  // Opens `target`, whose path is already a host path. 25 when it cannot be reached or is off
  // line, 27 when the parallel-port driver reports it out of paper. A system port whose device
  // file does not exist goes to the default destination of the CUPS client (`lp -o raw`); 25
  // when there is none (no CUPS client, no default, the scheduler not running). `shownPath` is
  // the name the operator is shown for a file or device, when it is not its path.
  void open(const PrinterTarget& target, std::string shownPath = {});
  // 25 or 27 as for open when a device file does not take the bytes.
  void send(std::string_view bytes) override;
  std::string destination() const override;
  // Hands a plain file or a spooler its job: 25 when the spooler fails or does not finish in
  // time or the file does not take it, 27 for a file on a full disk.
  void close();
  // Closes without reporting anything; the job is dropped.
  void closeQuietly();
  bool isOpen() const { return open_; }
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

 private:
  void openFile(int flags);
  // What the parallel-port driver says of the printer: 0 ready, else 25 or 27.
  int linePrinterStatusNumber() const;
  // Writes the bytes, waiting at most the timeout for the printer to take more, and counts what
  // it wrote: 0 or the errno (EAGAIN when the time ran out).
  int writeWithin(std::string_view bytes, std::size_t& written);
  void appendJobToFile();
  void submitJob();

  std::chrono::milliseconds timeout_;
  PrinterTarget target_;  // never a system port: the device or destination it stands for
  std::string shownPath_;
  bool open_ = false;
  bool linePrinter_ = false;  // a device of Linux's parallel-port driver
  int fd_ = -1;
  std::string job_;             // what a plain file or a spooler is to be handed at the close
  std::size_t jobWritten_ = 0;  // how much of it a plain file has taken
};

}  // namespace musurvey
