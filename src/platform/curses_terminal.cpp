#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include <curses.h>

#include "platform/curses_colors.h"
#include "platform/curses_keys.h"
#include "text/cp437.h"
#include "text/screen_model.h"

// Last: its capability macros (lines, columns, ...) would stand for names in the headers above.
#include <term.h>

namespace musurvey {
namespace {

constexpr int keyPollMilliseconds = 100;  // how soon a recorded signal is noticed
constexpr int escapeDelayMilliseconds = 25;
constexpr char sizeNotice[] =
    "Please make this terminal at least 80 columns wide and 25 rows high.";

// Wide curses needs the locale's character set; a plain C locale gets UTF-8 so that the code
// page 437 glyphs can be shown at all.
void useCharacterLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

bool isCapability(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

// Sends a capability's bytes to the terminal at once, past curses' own output buffer: bytes put
// there with putp just after a resize never reached the terminal. Called only when curses has
// sent what it had (after a refresh, or a key read), so the order holds.
std::string sentBytes;
int keepSentByte(int byte) {
  sentBytes += static_cast<char>(byte);
  return byte;
}

void sendNow(const char* capability) {
  sentBytes.clear();
  tputs(capability, 1, keepSentByte);
  std::size_t written = 0;
  while (written < sentBytes.size()) {
    const ssize_t count =
        ::write(STDOUT_FILENO, sentBytes.data() + written, sentBytes.size() - written);
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

// After the terminal itself has moved the cursor (leaving the alternate screen puts it back where
// the shell left it; tmux moves it on a resize as it brings back lines of its history), it is
// moved to the top left, where curses takes it to be after a clear. A terminal that cannot clear
// in colour (screen, tmux) is cleared by writing blanks from where curses believes the cursor to
// be, and the shell's text would stay above them.
void homeCursor() {
  const char* move = tigetstr("cup");
  if (isCapability(move)) sendNow(tiparm(move, 0, 0));
}

// Curses starts on the alternate screen and switches back at the end, which would take the last
// screen away. Right after the start, leave the alternate screen (curses has already sent the
// switch to it), and empty the two capability strings in curses' own copy so that it never
// switches again. Leaving puts the cursor back where the shell left it (see homeCursor).
void keepNormalScreen() {
  char* enter = tigetstr("smcup");
  char* leave = tigetstr("rmcup");
  if (!isCapability(leave)) return;
  wrefresh(stdscr);
  sendNow(leave);
  homeCursor();
  clearok(curscr, TRUE);
  leave[0] = '\0';
  if (isCapability(enter)) enter[0] = '\0';
}

// The bytes that put the terminal's attributes back (colours, a visible cursor, the keypad's
// own mode), for a fault that leaves no time for curses to end.
std::string attributeReset() {
  std::string bytes;
  for (const char* capability : {"sgr0", "cnorm", "rmkx"}) {
    const char* text = tigetstr(capability);
    if (isCapability(text)) bytes += text;
  }
  return bytes;
}

// The quit character (Ctrl-\) would end the program with a core dump, past every restore: it is
// switched off while the program runs, and the key arrives as a control key, which is ignored.
// curses keeps the modes as they then are for the program, and puts the shell's back at its end.
void switchQuitCharacterOff() {
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

bool inputHungUp() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  useCharacterLocale();
  termios shellModes{};
  ::tcgetattr(STDIN_FILENO, &shellModes);
  // Installed before curses starts, so that curses leaves these signals to us.
  signals_.install(shellModes);
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) {
    signals_.uninstall();
    throw std::runtime_error("cannot drive this terminal (is TERM set to a known type?)");
  }
  signals_.setFaultReset(attributeReset());
  keepNormalScreen();
  cbreak();
  noecho();
  nonl();
  switchQuitCharacterOff();
  keypad(stdscr, TRUE);
  wtimeout(stdscr, keyPollMilliseconds);
  set_escdelay(escapeDelayMilliseconds);
  if (has_colors()) {
    start_color();
    // The normal colours are pair 0, the pair curses returns to after every update: a key echoed
    // in them is then sent as the character alone, without switching colours before and after.
    assume_default_colors(cursesForeground(color::lightGrey, COLORS).color,
                          cursesBackground(color::blue, COLORS));
  }
}

CursesTerminal::~CursesTerminal() {
  restore();
}

void CursesTerminal::restore() {
  if (curses_ == nullptr) return;
  endwin();
  delscreen(curses_);
  curses_ = nullptr;
  signals_.uninstall();
}

bool CursesTerminal::tooSmall() const {
  return LINES < screenRows || COLS < screenColumns;
}

short CursesTerminal::colorPair(std::uint8_t foreground, std::uint8_t background) {
  if (!has_colors()) return 0;
  if (foreground == color::lightGrey && background == color::blue) return 0;
  short& pair = pairs_[(foreground & 15) * 16 + (background & 15)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, cursesForeground(foreground, COLORS).color,
              cursesBackground(background, COLORS));
    pair = nextPair_++;
  }
  return pair;
}

void CursesTerminal::showSizeNotice() {
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  mvwaddnstr(stdscr, 0, 0, sizeNotice, -1);
  wrefresh(stdscr);
}

void CursesTerminal::draw(const ScreenModel& model) {
  if (tooSmall()) {
    showSizeNotice();
    return;
  }
  const int colorCount = has_colors() ? COLORS : 0;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const Cell& cell = model.cell(row, column);
      const wchar_t glyph[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.character)), L'\0'};
      const attr_t attributes =
          cursesForeground(cell.foreground, colorCount).bold ? A_BOLD : A_NORMAL;
      cchar_t shown{};
      setcchar(&shown, glyph, attributes, colorPair(cell.foreground, cell.background), nullptr);
      // The bottom right cell reports an error (the cursor cannot move on) but is drawn.
      mvwadd_wch(stdscr, row - 1, column - 1, &shown);
    }
  }
  wmove(stdscr, model.row() - 1, model.shownColumn() - 1);
  wrefresh(stdscr);
}

void CursesTerminal::beginAnswer(const ScreenModel& screen) {
  draw(screen);
}

void CursesTerminal::throwIfSignalled() {
  const int number = TerminalSignals::pending();
  if (number == 0) return;
  restore();
  throw InterruptedBySignal(number);
}

// An Escape that curses did not recognise as a key starts the sequence of an unknown key (or an
// Alt combination): what belongs to it is dropped, the keys typed after it are kept.
void CursesTerminal::discardEscapeSequence() {
  wtimeout(stdscr, 0);
  wint_t code = 0;
  if (wget_wch(stdscr, &code) == OK) {
    if (code == U'[') {
      // Parameters and intermediates up to the final character of the control sequence.
      while (wget_wch(stdscr, &code) == OK && !(code >= 0x40 && code <= 0x7E)) {
      }
    } else if (code == U'O') {
      wget_wch(stdscr, &code);
    }
  }
  wtimeout(stdscr, keyPollMilliseconds);
}

Key CursesTerminal::readKey(const ScreenModel& screen) {
  draw(screen);
  for (;;) {
    throwIfSignalled();
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      if (inputHungUp()) {
        restore();
        throw InputEnded();
      }
      continue;
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      homeCursor();
      werase(stdscr);
      clearok(stdscr, TRUE);
      draw(screen);
      continue;
    }
    if (status != KEY_CODE_YES && code == 27) {
      discardEscapeSequence();
      continue;
    }
    if (tooSmall()) continue;
    const auto key = status == KEY_CODE_YES ? keyFromFunctionKey(static_cast<int>(code))
                                            : keyFromCharacter(code, locks_);
    if (key) return *key;
  }
}

void CursesTerminal::finish(const ScreenModel& screen) {
  if (curses_ == nullptr) return;
  draw(screen);
  // The shell goes on below the last screen, on a line in the terminal's own colours.
  if (!tooSmall()) {
    wattrset(stdscr, A_NORMAL);
    wmove(stdscr, screenRows - 1, 0);
    wclrtoeol(stdscr);
    wrefresh(stdscr);
  }
  restore();
}

}  // namespace musurvey
