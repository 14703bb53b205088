#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/device_table.h"
#include "platform/devices.h"

namespace musurvey {

// A printer port on the host: a device file, a plain file or a spooler command (see
// PrinterTarget). No step waits longer than the timeout for the printer to take bytes or for a
// spooler to finish; a printer that stays silent that long is not on line (25).
class HostPrinterPort : public PrinterPort {
 public:
  explicit HostPrinterPort(std::chrono::milliseconds timeout) : timeout_(timeout) {}
  ~HostPrinterPort() override;
  HostPrinterPort(const HostPrinterPort&) = delete;
  HostPrinterPort& operator=(const HostPrinterPort&) = delete;

  // Opens `target`, whose path is already a host path. 25 when it cannot be reached or is off
  // line, 27 when the parallel-port driver reports it out of paper.
  void open(const PrinterTarget& target);
  // 25 or 27 as for open. A spooler that has died is started again, as a new job.
  void send(std::string_view bytes) override;
  // Waits for a spooler to finish; 25 when it fails or does not finish in time. The port is
  // closed afterwards in every case.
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
  [[noreturn]] void failWrite(int hostErrno);

  std::chrono::milliseconds timeout_;
  PrinterTarget target_;
  bool open_ = false;
  bool linePrinter_ = false;  // a device of Linux's parallel-port driver
  int fd_ = -1;
  pid_t spooler_ = -1;
};

}  // namespace musurvey
