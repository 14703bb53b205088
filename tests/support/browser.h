#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace musurvey::testing {

// What Debian's chromium, headless, makes of a page on disk: the DOM it dumps, a screenshot of a
// window of the size (CSS pixels, one device pixel each), and the URLs the page itself asked
// for that are not files (from the browser's network log; the browser's own requests for
// updates and accounts are not the page's). The browser runs with a fresh profile, without its
// background services, and with every host name unresolvable.
struct BrowserView {
  int status = -1;
  std::string dom;
  std::string screenshotPng;
  std::vector<std::string> requestsOffFile;
  std::string err;
};

BrowserView viewInChromium(const std::filesystem::path& page, int width, int height);

// A page, written to a folder of its own, as the browser shows it in a wide window (a desk's) and
// a narrow one (a phone's) of the same height: what a suite that looks at one page keeps.
struct PageViews {
  BrowserView wide;
  BrowserView narrow;
};

PageViews viewPageAt(const std::string& html, int wideWidth, int narrowWidth, int height);

}  // namespace musurvey::testing
