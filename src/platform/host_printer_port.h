#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/device_table.h"
#include "platform/devices.h"

namespace musurvey {

// A printer port on the host: a device file, a plain file or a spooler command (see
// PrinterTarget). A spooler's bytes are kept as one job: when the spooler fails (at a send or at
// the close), the repeated step starts a new spooler and hands it the whole job again, so the
// printout comes out once and complete. No step waits longer than the timeout for the printer to
// take bytes or for a spooler to finish; a printer that stays silent that long is not on line (25).
class HostPrinterPort : public PrinterPort {
 public:
  explicit HostPrinterPort(std::chrono::milliseconds timeout) : timeout_(timeout) {}
  ~HostPrinterPort() override;
  HostPrinterPort(const HostPrinterPort&) = delete;
  HostPrinterPort& operator=(const HostPrinterPort&) = delete;

  // Opens `target`, whose path is already a host path. 25 when it cannot be reached or is off
  // line, 27 when the parallel-port driver reports it out of paper.
  void open(const PrinterTarget& target);
  // 25 or 27 as for open.
  void send(std::string_view bytes) override;
  // Waits for a spooler to finish; 25 when it fails or does not finish in time.
  void close();
  // Closes without reporting anything.
  void closeQuietly();
  bool isOpen() const { return open_; }
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

 private:
  void openFile(int flags);
  void startSpooler();
  // The exit of the spooler within the timeout: its error number, 0 when it succeeded.
  int finishSpooler();
  // What the parallel-port driver says of the printer: 0 ready, else 25 or 27.
  int linePrinterStatusNumber() const;
  // Starts a new spooler with the job so far when the last one failed.
  void resumeSpooler();
  void endSpooler();
  // Writes all bytes, waiting at most the timeout for the printer to take more: 0 or the errno
  // (EAGAIN when the time ran out).
  int writeWithin(std::string_view bytes);
  [[noreturn]] void failWrite(int hostErrno);

  std::chrono::milliseconds timeout_;
  PrinterTarget target_;
  bool open_ = false;
  bool linePrinter_ = false;  // a device of Linux's parallel-port driver
  int fd_ = -1;
  pid_t spooler_ = -1;
  std::string job_;  // the bytes a spooler has been given since the port was opened
};

}  // namespace musurvey
