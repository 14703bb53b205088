/*
 * Runs Chromium once per view and gathers what it leaves behind: exit status, standard output with
 * the dumped DOM, error text, screenshot file and network log. The last two pass through a scratch
 * directory of that one call. The log is then searched for addresses the page asked for outside
 * its own files. viewPageAt puts HTML text on disk and takes two such views of the same file.
 */
#include "support/browser.h"

#include <unistd.h>

#include <regex>
#include <sstream>

#include "support/host_files.h"
#include "support/program_run.h"

namespace musurvey::testing {

BrowserView viewInChromium(const std::filesystem::path& page, int width, int height) {
  ScratchDirectory scratch;
  const std::filesystem::path screenshot = scratch.path() / "screenshot.png";
  const std::filesystem::path netLog = scratch.path() / "net-log.json";
  std::vector<std::string> arguments = {
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--user-data-dir=" + (scratch.path() / "profile").string(),
      "--host-resolver-rules=MAP * ~NOTFOUND",
      "--log-net-log=" + netLog.string(),
      "--force-device-scale-factor=1",
      "--hide-scrollbars",
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
      "--screenshot=" + screenshot.string(),
      "--dump-dom",
  };
  // The browser's sandbox refuses to start for root, as in a container.
  if (geteuid() == 0) arguments.push_back("--no-sandbox");
  // A file URL needs an absolute path, so a relative page is resolved against this process's
  // current directory.
  arguments.push_back("file://" + std::filesystem::absolute(page).string());
  const ProgramResult result = runProgram(scratch.path(), "", "chromium", arguments);
  BrowserView view;
  view.status = result.status;
  view.dom = result.out;
  view.err = result.err;
  // A run that wrote no screenshot yields an empty string here and does not throw; status and err
  // then tell why.
  view.screenshotPng = readHostFile(screenshot).value_or("");
  // One event a line; a request of the page has the file's site for its cookies.
  std::istringstream log(readHostFile(netLog).value_or(""));
  static const std::regex url(R"re("url":"([^"]*)")re");
  for (std::string line; std::getline(log, line);) {
    if (line.find("SiteForCookies: {site=file://") == std::string::npos) continue;
    std::smatch match;
    // The page's own load is logged too and is dropped by its file: scheme. Nothing merges
    // repeats, so an address found in several events is listed several times.
    if (std::regex_search(line, match, url) && !match[1].str().starts_with("file:")) {
      view.requestsOffFile.push_back(match[1]);
    }
  }
  return view;
}

PageViews viewPageAt(const std::string& html, int wideWidth, int narrowWidth, int height) {
  ScratchDirectory scratch;
  const std::filesystem::path page = scratch.path() / "page.html";
  writeHostFile(page, html);
  // Braces evaluate left to right, so the wide view is finished before the narrow one starts.
  return {viewInChromium(page, wideWidth, height), viewInChromium(page, narrowWidth, height)};
}

}  // namespace musurvey::testing
