// Parsing of the game program's command line.
#include "engine/backend/headless/run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace eng {
namespace {

// Turns the program's arguments into a RunOptions, and holds the help text. The arguments are read
// from left to right; an option that needs a value takes the argument after it, and small helpers
// check seconds, tag lists and window sizes. The first mistake ends the parse with a message in
// error, while options read before it stay set, so a caller must check ok() first. Nothing here
// opens a file or acts on an option.
std::optional<double> parse_seconds(const std::string& s) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end == s.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.0) return std::nullopt;
  return v;
}

// Spaces are dropped wherever they stand, even inside a tag, and empty tags are skipped: "a b,,c"
// gives "ab" and "c". An empty text gives an empty list.
std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::optional<int> parse_side(const std::string& s) {
  // At most five digits keeps v at 99999 or below, so the sum cannot overflow an int. Leading
  // zeros count towards the five: "00720" is 720, but "000720" is refused.
  if (s.empty() || s.size() > 5) return std::nullopt;
  int v = 0;
  for (char c : s) {
    // Only digits pass, so signs, blanks and decimal points are refused, which also refuses a
    // second separator as in "10x20x30".
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < WindowSize::LEAST || v > WindowSize::GREATEST) return std::nullopt;
  return v;
}

}  // namespace

std::optional<WindowSize> parse_window_size(const std::string& text) {
  static constexpr std::string_view TIMES = "\xC3\x97";  // the multiplication sign in UTF-8
  // The multiplication sign is looked for first and takes two bytes in UTF-8, so gap holds how
  // many bytes to skip after the width. Either letter takes one.
  std::size_t at = text.find(TIMES);
  std::size_t gap = TIMES.size();
  if (at == std::string::npos) {
    at = text.find_first_of("xX");
    gap = 1;
  }
  if (at == std::string::npos) return std::nullopt;
  const auto w = parse_side(text.substr(0, at));
  // For "1080x2400" the separator is at 4, so the sides are "1080" and "2400". With nothing after
  // the separator, substr starts at the end of the text and gives an empty string, which
  // parse_side refuses.
  const auto h = parse_side(text.substr(at + gap));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

// When an option with a single value is repeated, the last one wins; screenshots and dumps are
// added to their lists in the order given.
RunOptionsResult parse_run_options(const std::vector<std::string>& args) {
  RunOptionsResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. The value is taken whatever it looks like, even with leading dashes. The reference a
    // was bound before i moves and still names the option in later messages. On nullptr the error
    // is already set and the caller only has to return.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Asking for help does not end the parse, so a bad option after it still gives an error.
      r.options.show_help = true;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--data-dir") {
      const auto* v = value();
      if (!v) return r;
      r.options.data_dir = *v;
    } else if (a == "--features") {
      const auto* v = value();
      if (!v) return r;
      // Setting the optional, even to an empty list, is what tells given features from none given;
      // only an unset value leaves the compiled-in tags in place.
      r.options.features = split_commas(*v);
    } else if (a == "--run-for") {
      const auto* v = value();
      if (!v) return r;
      const auto s = parse_seconds(*v);
      // Zero is accepted; negative, non-finite and partly numeric texts are not.
      if (!s) {
        r.error = "--run-for takes a number of seconds";
        return r;
      }
      r.options.run_for = *s;
    } else if (a == "--screenshot" || a == "--dump") {
      const auto* v = value();
      if (!v) return r;
      // The split is at the first colon, so the path may contain more of them: "2.5:out/a:b.png"
      // means 2.5 seconds and the file "out/a:b.png".
      const auto colon = v->find(':');
      const auto s = colon == std::string::npos ? std::nullopt : parse_seconds(v->substr(0, colon));
      const bool shot = a == "--screenshot";
      // Without a colon s is empty, and the test stops there before colon + 1 is worked out from
      // npos. The second half refuses an empty path, as in "3:".
      if (!s || colon + 1 >= v->size()) {
        r.error = a + (shot ? " takes SECONDS:FILE.png" : " takes SECONDS:FILE.json");
        return r;
      }
      (shot ? r.options.screenshots : r.options.dumps).push_back({*s, v->substr(colon + 1)});
    } else if (a == "--script") {
      const auto* v = value();
      if (!v) return r;
      r.options.script_path = *v;
    } else if (a == "--window") {
      const auto* v = value();
      if (!v) return r;
      r.options.window = parse_window_size(*v);
      if (!r.options.window) {
        // The limits in this message are written out by hand and must follow WindowSize::LEAST and
        // GREATEST when those change.
        r.error = "--window takes WIDTHxHEIGHT in pixels, each 16 to 8192 (for example 1080x2400)";
        return r;
      }
    } else if (a == "--api-base") {
      const auto* v = value();
      if (!v) return r;
      // Stored as given; the address is not checked in this parser.
      r.options.api_base = *v;
    } else if (a == "--autoplay") {
      const auto* v = value();
      if (!v) return r;
      // The match is exact, so "Easy" is refused.
      if (*v != "easy" && *v != "normal" && *v != "hard") {
        r.error = "--autoplay takes easy, normal or hard";
        return r;
      }
      r.options.autoplay = *v;
    } else if (a == "--frame-times") {
      const auto* v = value();
      if (!v) return r;
      r.options.frame_times = *v;
    } else if (a == "--duel-trace") {
      const auto* v = value();
      if (!v) return r;
      r.options.duel_trace = *v;
    } else if (a == "--test-token") {
      const auto* v = value();
      if (!v) return r;
      r.options.test_token = *v;
    } else if (a == "--vk-app-id") {
      const auto* v = value();
      if (!v) return r;
      r.options.vk_app_id = *v;
    } else if (a == "--open-urls-to") {
      const auto* v = value();
      if (!v) return r;
      r.options.opened_urls_file = *v;
    } else {
      // Every argument that is neither a known option nor the value of one ends up here, including
      // a bare file name.
      r.error = "unknown option '" + a + "' (try --help)";
      return r;
    }
  }
  return r;
}

// The text is one string literal joined from its lines, so it lives as long as the program and the
// caller must not free it. It repeats facts kept elsewhere, such as the option names read above
// and the 10 seconds of ScriptCommand::DEFAULT_WAIT_FOR_SECONDS, and has to be changed along with
// them.
const char* run_options_help() {
  return "usage: vornix [options]\n"
         "  --data-dir DIR            per-user data folder (default: VORNIX_DATA_DIR or ~/.local/share/vornix)\n"
         "  --features a,b            build feature tags replacing the compiled-in ones\n"
         "  --headless                no window; the clock steps one fixed frame at a time\n"
         "  --run-for SECONDS         quit after this much game time\n"
         "  --screenshot SECONDS:FILE write a PNG screenshot at that game time (repeatable)\n"
         "  --dump SECONDS:FILE       write the screen text dump (below) at that game time (repeatable)\n"
         "  --window WxH              the window's size in pixels, headless too (default: 720x1280 headless,\n"
         "                            720x1280 fitted to the screen in a window). The logical screen is\n"
         "                            720 wide; a window taller than 9:16 makes it 720 x 720*H/W (1080x2400\n"
         "                            gives 720 x 1600), a wider one keeps 720 x 1280 with bars at the sides.\n"
         "                            Screenshots have the window's pixels; taps and dumps are logical.\n"
         "  --api-base URL            a game server on this machine: http://127.0.0.1:PORT or\n"
         "                            http://localhost:PORT (default: VORNIX_API_BASE; anything else is refused)\n"
         "  --test-token TOKEN        sign in to that server with this token (default: VORNIX_TEST_TOKEN)\n"
         "  --vk-app-id ID            the VK ID app id of sign-ins against that server (default: the build's;\n"
         "                            without one the sign-in asks for a pasted code)\n"
         "  --open-urls-to FILE       for tests: every address the game would open in the browser (the VK ID\n"
         "                            authorize address of a sign-in, with its state and PKCE challenge; never\n"
         "                            the verifier or a token) is written to FILE instead, one a line, the\n"
         "                            whole list rewritten each time\n"
         "  --autoplay DIFFICULTY     the computer plays the player's side of every battle (easy, normal or\n"
         "                            hard): the ability when its energy is full, else the swap it chooses,\n"
         "                            0.35 s after the turn comes back; a battle then plays itself to its end\n"
         "  --frame-times FILE        at exit, write one line per frame: the milliseconds of real time from\n"
         "                            the frame's start to the next frame's start\n"
         "  --duel-trace FILE         write one line per resolved step of every online duel, so that the two\n"
         "                            copies of one duel can be compared (the file is emptied at start):\n"
         "      match seed=S first=me|foe                   a duel begins (a rematch too)\n"
         "      step N by=me|foe hp=MINE/FOES energy=MINE/FOES shield=MINE/FOES board=HASH\n"
         "                                after each chain or ability of either side (N from 1 in each\n"
         "                                duel; HASH: 64-bit FNV-1a of the board's text rows, hex)\n"
         "      end won=1|0 hp=MINE/FOES                    the duel is over on this side\n"
         "  --script FILE             play a script of inputs, one command a line ('#' starts a comment):\n"
         "      wait SECONDS              let game time pass\n"
         "      tap X Y                   press and release at a logical point\n"
         "      swipe X1 Y1 X2 Y2         press, move in steps, release\n"
         "      press NAME                tap the middle of the topmost visible, enabled control of that\n"
         "                                name; the run fails (exit code 1) when there is none.\n"
         "                                OUTER/NAME names one inside an ancestor named OUTER\n"
         "      wait_for NAME [SECONDS]   wait until a visible node of that name is on screen, at most\n"
         "                                SECONDS (default 10); the run fails (exit code 1) at the time-out\n"
         "      back                      the back key\n"
         "      shot FILE.png             write a screenshot\n"
         "      dump FILE.json            write the screen text dump\n"
         "                            A script with a bad line is refused before the game starts (exit\n"
         "                            code 2, with the line number).\n"
         "\n"
         "The screen text dump is one JSON object:\n"
         "  {\"viewport\": [W, H], \"controls\": [{\"path\", \"name\", \"type\", \"text\", \"rect\": [X, Y, W, H],\n"
         "   \"alpha\", \"disabled\", \"pressed\"}, ...]}\n"
         "viewport is the logical screen size; controls are the controls drawn on screen, in draw order\n"
         "(later ones on top): node path and name, the control's class (Label, Button, Panel, ...), the text\n"
         "of labels, buttons and line edits (\"\" otherwise), the screen rectangle in logical pixels as\n"
         "drawn, the alpha drawn with (its own and its parents' modulate), and the disabled and pressed flags.\n"
         "\n"
         "Exit codes: 0 a clean run, 1 a failed script step, screenshot or dump (or no display), 2 bad\n"
         "options or a bad script.\n";
}

}  // namespace eng
