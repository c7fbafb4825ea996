/*
 * Runs one text command at a time against the game and returns its answer as text. Execute cuts
 * the command word off the line, finds its row in kCommands and calls that row's handler, which
 * cuts its own arguments from the rest. Step and the two waits run frames through the frame_
 * callback until a time or a condition is reached; the other handlers run none themselves. The
 * help text and the Markdown table come from the same rows, so a new command needs a row and a
 * handler.
 */
#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "ads/AdDriverCommands.h"
#include "engine/compat/Charconv.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace crease {

namespace {

// 86400 s is 86,400,000,000 microseconds, which needs the 64-bit times used below.
constexpr double kLongestStep = 24 * 3600;  // a day of game time per command is plenty

// Answers are single lines: line breaks inside a value are written as \n.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// An empty value answers a bare "ok", with no space after it.
std::string Ok(std::string_view value = {}) {
  return value.empty() ? "ok" : "ok " + OneLine(value);
}
// WaitClickable cuts this four-character prefix off again, so the two must change together.
std::string Err(std::string_view message) {
  return "err " + OneLine(message);
}

// Splits off the first word; the rest keeps its inner spaces (texts may hold them).
std::string_view NextWord(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  const auto space = rest.find(' ');
  std::string_view word = rest.substr(0, space);
  // Only one space is dropped after the word, so a text argument keeps further ones: "pref-set-str
  // k  v" with two spaces before v stores " v". With no space left, find gives npos and the word
  // is everything to the end.
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

// A PATH is one word, or any text in double quotes when a name holds spaces ("*/Harbour Gulls").
std::string_view NextPath(std::string_view& rest) {
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  if (rest.size() >= 2 && rest.front() == '"') {
    const auto close = rest.find('"', 1);
    if (close != std::string_view::npos) {
      std::string_view path = rest.substr(1, close - 1);
      rest.remove_prefix(close + 1);
      if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
      }
      return path;
    }
  }
  return NextWord(rest);
}

bool ParseSeconds(std::string_view text, double& out) {
  auto [end, ec] = compat::FromChars(text.data(), text.data() + text.size(), out);
  // The whole word must be a number, so "5s" fails because parsing stops at the s. The last tests
  // turn away nan, infinities, negative values and anything above 86400.
  return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestStep;
}

bool ParseInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // 2147483648 does not fit an int and is refused through ec, not wrapped. The caller's value is
  // then left as it was.
  return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

std::string Number(double v) {
  std::ostringstream s;
  // Nine significant digits tell any two floats apart. Trailing zeros are not written, so 2.0
  // gives "2", and values from 1e9 up take the exponent form.
  s.precision(9);
  s << v;
  return s.str();
}

std::string Hex(Color c) {
  // Clamping first keeps each channel to two hex digits: 1.7 becomes ff, and 0.5 gives 127.5,
  // which rounds to 128, or 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

const char* Bool(bool b) {
  return b ? "true" : "false";
}

}  // namespace

// Members may name the private handlers; the table is one, in the order the help lists it.
const Driver::Command Driver::kCommands[] = {
    {"step", "SECONDS", "runs frames for that much game time", &Driver::Step},
    {"wait", "PATH SECONDS", "runs frames until PATH is active; err on time-out", &Driver::Wait},
    {"wait-clickable", "PATH SECONDS",
     "runs frames until a click on the button PATH would be taken; err on time-out", &Driver::WaitClickable},
    {"click", "PATH", "taps a button as the pointer does (err if inactive, not interactable or covered)",
     &Driver::Click},
    {"type", "PATH TEXT", "types TEXT into an input field and submits it", &Driver::Type},
    {"text", "PATH", "the text of a label or an input field", &Driver::Text},
    {"active", "PATH", "true when the object is active in the hierarchy", &Driver::Active},
    {"interactable", "PATH", "true when the button can be pressed", &Driver::Interactable},
    {"sprite", "PATH", "the name of the image's sprite", &Driver::Sprite},
    {"fill", "PATH", "the image's fill amount, 0 to 1", &Driver::Fill},
    {"color", "PATH", "the drawn colour as #rrggbbaa", &Driver::Colour},
    {"scene", "", "the running scene's build index", &Driver::Scene},
    {"time", "", "the game time in seconds", &Driver::Time},
    {"rng", "V...", "queues scripted values for the next random draws (to force dice)", &Driver::Rng},
    {"pref-int", "KEY", "reads a whole number from the store (0 when missing)", &Driver::Pref},
    {"pref-str", "KEY", "reads a text from the store (empty when missing)", &Driver::Pref},
    {"pref-has", "KEY", "true when the store holds KEY", &Driver::Pref},
    {"pref-set-int", "KEY V", "writes a 32-bit whole number to the store", &Driver::Pref},
    {"pref-set-str", "KEY TEXT", "writes a text to the store", &Driver::Pref},
    {"pref-del", "KEY", "removes KEY from the store", &Driver::Pref},
    {"tree", "[PATH]", "the object tree with active flags (+/-), texts and sprites, then ok", &Driver::Tree},
    {"screenshot", "FILE", "saves the window as a PNG (window only)", &Driver::Screenshot},
    {"draw", "on|off", "off: the window is not redrawn for the frames commands run; a screenshot still draws",
     &Driver::Draw},
    {"ads-fill", "on|off", "off: the local ad network drops its loaded ads and loads none", &Driver::Ads},
    {"ads-fail-show", "on|off", "on: every ad show fails", &Driver::Ads},
    {"ads-close-early", "on|off", "on: a rewarded ad closes itself halfway, without the reward",
     &Driver::Ads},
    {"ads-ready", "", "true when a rewarded ad is loaded and ready to show", &Driver::Ads},
    {"quit", "", "commits and exits", &Driver::Quit},
};

namespace {

std::string Usage(const Driver::Command& c) {
  return c.arguments.empty() ? std::string(c.name) : std::string(c.name) + " " + std::string(c.arguments);
}

}  // namespace

std::span<const Driver::Command> Driver::Commands() {
  return kCommands;
}

// The first pass finds the widest usage, so the padding count in the second cannot go below 2. The
// widest is "wait-clickable PATH SECONDS" with 27 characters, so "step SECONDS" with 12 is
// followed by 17 spaces.
std::string Driver::HelpText() {
  std::size_t width = 0;
  for (const Command& c : kCommands) {
    width = std::max(width, Usage(c).size());
  }
  std::string out;
  for (const Command& c : kCommands) {
    const std::string usage = Usage(c);
    out += "  " + usage + std::string(width + 2 - usage.size(), ' ') + std::string(c.help) + "\n";
  }
  return out;
}

std::string Driver::MarkdownTable() {
  std::string out = "| command | does |\n|---|---|\n";
  for (const Command& c : kCommands) {
    std::string help(c.help);
    // A bare pipe would end the table cell, so on|off is written with a backslash before the pipe.
    // The search goes on at + 2, past both characters; from the same place it would find the same
    // pipe for ever.
    for (std::size_t at = help.find('|'); at != std::string::npos; at = help.find('|', at + 2)) {
      help.replace(at, 1, "\\|");
    }
    std::string usage = Usage(c);
    for (std::size_t at = usage.find('|'); at != std::string::npos; at = usage.find('|', at + 2)) {
      usage.replace(at, 1, "\\|");
    }
    out += "| `" + usage + "` | " + help + " |\n";
  }
  return out;
}

// An empty screenshot function marks a headless run: Screenshot refuses, and steps and waits defer
// their commits.
Driver::Driver(Engine& engine, std::function<void()> frame,
               std::function<std::string(const std::string&)> screenshot)
    : engine_(engine),
      frame_(std::move(frame)),
      screenshot_(std::move(screenshot)),
      pointer_(std::make_unique<UiInput>(engine)) {}

// Defined here, where UiInput is a complete type, as deleting pointer_ needs.
Driver::~Driver() = default;

std::string Driver::Execute(std::string_view input) {
  // Input with CRLF line ends leaves a carriage return after the line is cut at the newline;
  // "quit" would not match its row with it.
  if (!input.empty() && input.back() == '\r') {
    input.remove_suffix(1);
  }
  // The parts are views into the caller's text, which must live until the handler returns. The
  // handler shortens rest as it reads, while line stays whole for the ad commands.
  Request request{{}, input, input};
  request.command = NextWord(request.rest);
  if (request.command.empty()) {
    return Err("empty command");
  }
  for (const Command& c : kCommands) {
    if (c.name == request.command) {
      return (this->*c.handler)(request);
    }
  }
  return Err("unknown command '" + std::string(request.command) + "'");
}

// Commands on one object find it first, with one message for every command.
GameObject* Driver::Object(const Request& request, std::string_view path, std::string& error) const {
  if (path.empty()) {
    error = Err(std::string(request.command) + " needs a PATH");
    return nullptr;
  }
  // The error is set exactly when null is returned, so callers need test only the pointer.
  GameObject* o = engine_.Find(path);
  if (o == nullptr) {
    error = Err("no object at " + std::string(path));
  }
  return o;
}

// The object at the request's next PATH, handed to `fn` with its path; or the answer that says
// why there is none.
template <typename Fn>
std::string Driver::OnObject(Request& r, Fn&& fn) {
  // The path is cut off before fn runs, so fn finds only the remaining arguments in r.rest; Type
  // takes its text from there.
  const std::string_view path = NextPath(r.rest);
  std::string error;
  GameObject* o = Object(r, path, error);
  return o == nullptr ? error : fn(*o, path);
}

// As OnObject, for a command that needs the object's component T: without one the answer is
// "err PATH " followed by `missing` ("is not a button").
template <typename T, typename Fn>
std::string Driver::OnComponent(Request& r, std::string_view missing, Fn&& fn) {
  return OnObject(r, [&](GameObject& o, std::string_view path) {
    T* component = o.GetComponent<T>();
    return component == nullptr ? Err(std::string(path) + " " + std::string(missing))
                                : fn(o, *component, path);
  });
}

std::string Driver::RunFor(double seconds) {
  // Frames run whole, so the time may end past the target: with frames of 20 ms, a step of 0.05 s
  // runs three and ends at 0.06 s. A step of 0 runs none. A quit request ends it early, still with
  // ok.
  const std::int64_t target = engine_.nowUs() + SecondsToMicros(seconds);
  while (engine_.nowUs() < target && !engine_.quitRequested()) {
    frame_();
  }
  return Ok();
}

// Headless (no screen to shoot) or with drawing off, a step or a wait is a fast-forward: its frames'
// writes are committed once, at its end, before the answer acknowledges them. In a window each frame
// shown commits its own.
struct Driver::OneCommit {
  Engine& engine;
  OneCommit(Engine& e, bool fastForward) : engine(e) { engine.SetCommitsDeferred(fastForward); }
  // Being a destructor, this covers every way out of a wait, time-outs included, and it runs
  // before the caller gets the answer.
  ~OneCommit() { engine.SetCommitsDeferred(false); }
};

std::string Driver::Step(Request& r) {
  double s = 0;
  if (!ParseSeconds(NextWord(r.rest), s)) {
    return Err("step needs SECONDS, a number from 0 to 86400");
  }
  const OneCommit oneCommit(engine_, !screenshot_ || !drawFrames_);
  return RunFor(s);
}

std::string Driver::Wait(Request& r) {
  const std::string_view path = NextPath(r.rest);
  double seconds = 0;
  if (path.empty() || !ParseSeconds(NextWord(r.rest), seconds)) {
    return Err("wait needs PATH and SECONDS");
  }
  const std::int64_t deadline = engine_.nowUs() + SecondsToMicros(seconds);
  const OneCommit oneCommit(engine_, !screenshot_ || !drawFrames_);
  for (;;) {
    // Looked up again each time, since the object may appear or go between frames. The test comes
    // before the deadline, so a wait of 0 succeeds on an object that is already active, and the
    // state after the last frame still counts.
    if (GameObject* o = engine_.Find(path); o != nullptr && o->activeInHierarchy()) {
      return Ok();
    }
    if (engine_.nowUs() >= deadline || engine_.quitRequested()) {
      return Err("timed out after " + Number(seconds) + " s waiting for " + std::string(path) +
                 " to be active");
    }
    frame_();
  }
}

// Why a tap on the button would not be taken now; empty when it would.
std::string Driver::ClickRefusal(GameObject& o, Button& button, std::string_view path) const {
  // The tests go from the button itself to what lies over it, and the first that fails gives the
  // message. A disabled button is reported as not active too.
  if (!o.activeInHierarchy() || !button.enabled()) {
    return Err(std::string(path) + " is not active");
  }
  if (!button.interactable) {
    return Err(std::string(path) + " is not interactable");
  }
  // A user taps the button's centre: whatever is on top there is what the tap reaches.
  const auto* rect = o.GetComponent<RectTransform>();
  if (rect == nullptr) {
    return Err(std::string(path) + " has no place on the screen");
  }
  const Vec2 centre = rect->CanvasRect().center();
  // The press must arrive at this very object. HitTest is asked only afterwards, to name what is
  // there instead.
  if (PressReceiver(engine_, centre) != &o) {
    if (const GameObject* top = HitTest(engine_, centre)) {
      return Err("covered by " + top->Path());
    }
    return Err(std::string(path) + " takes no taps: nothing at its centre receives the pointer");
  }
  return {};
}

std::string Driver::Click(Request& r) {
  return OnComponent<Button>(r, "is not a button", [&](GameObject& o, Button& button, std::string_view path) {
    // Asked first because a refusal carries its reason, while a false from the pointer's Click
    // carries none.
    if (std::string refusal = ClickRefusal(o, button, path); !refusal.empty()) {
      return refusal;
    }
    if (!pointer_->Click(button)) {
      return Err(std::string(path) + " did not click");
    }
    return Ok();
  });
}

std::string Driver::WaitClickable(Request& r) {
  const std::string_view path = NextPath(r.rest);
  double seconds = 0;
  if (path.empty() || !ParseSeconds(NextWord(r.rest), seconds)) {
    return Err("wait-clickable needs PATH and SECONDS");
  }
  const std::int64_t deadline = engine_.nowUs() + SecondsToMicros(seconds);
  const OneCommit oneCommit(engine_, !screenshot_ || !drawFrames_);
  for (;;) {
    // Kept from the latest look, so the time-out can say what stood in the way at the end.
    std::string refusal = Err("no object at " + std::string(path));
    if (GameObject* o = engine_.Find(path)) {
      auto* button = o->GetComponent<Button>();
      // A missing object may still appear and is waited for, but one without a Button ends the
      // wait at once.
      if (button == nullptr) {
        return Err(std::string(path) + " is not a button");
      }
      refusal = ClickRefusal(*o, *button, path);
      if (refusal.empty()) {
        return Ok();
      }
    }
    if (engine_.nowUs() >= deadline || engine_.quitRequested()) {
      // substr(4) drops the "err " of the refusal, so "err covered by X" ends up as "(covered by
      // X)". The refusal cannot be empty here, as an empty one has already returned ok.
      return Err("timed out after " + Number(seconds) + " s waiting for " + std::string(path) +
                 " to take a click (" + refusal.substr(4) + ")");
    }
    frame_();
  }
}

std::string Driver::Type(Request& r) {
  return OnComponent<InputField>(r, "is not an input field",
                                 [&](GameObject& o, InputField& field, std::string_view path) {
                                   if (!o.activeInHierarchy()) {
                                     return Err(std::string(path) + " is not active");
                                   }
                                   // The text is all that follows the path, inner spaces included;
                                   // with nothing there the field is set to empty. The event comes
                                   // after the change and passes the field's own text, so its
                                   // listeners get what the field holds.
                                   field.SetText(std::string(r.rest));
                                   field.onEndEdit.Invoke(field.text());
                                   return Ok();
                                 });
}

std::string Driver::Text(Request& r) {
  return OnObject(r, [](GameObject& o, std::string_view path) {
    // Qualified because a plain Text here would mean the member function of that name. An object
    // with both components answers with its label.
    if (auto* t = o.GetComponent<crease::Text>()) {
      return t->text.empty() ? Ok() : Ok(t->text);
    }
    if (auto* f = o.GetComponent<InputField>()) {
      return Ok(f->text());
    }
    return Err(std::string(path) + " has no text");
  });
}

std::string Driver::Active(Request& r) {
  return OnObject(r, [](GameObject& o, std::string_view) { return Ok(Bool(o.activeInHierarchy())); });
}

std::string Driver::Interactable(Request& r) {
  return OnComponent<Button>(r, "is not a button", [](GameObject&, Button& button, std::string_view) {
    // The button's own flag alone: an inactive or covered button can answer true here and still
    // refuse a click.
    return Ok(Bool(button.interactable));
  });
}

std::string Driver::Sprite(Request& r) {
  return OnComponent<Image>(r, "is not an image", [](GameObject&, Image& image, std::string_view) {
    // An image without a sprite is no error and answers a bare ok.
    return image.sprite == nullptr ? Ok() : Ok(image.sprite->name);
  });
}

std::string Driver::Fill(Request& r) {
  return OnComponent<Image>(r, "is not an image", [](GameObject&, Image& image, std::string_view) {
    return Ok(Number(image.fillAmount()));
  });
}

std::string Driver::Colour(Request& r) {
  return OnComponent<Graphic>(r, "is not drawn",
                              [](GameObject&, Graphic& g, std::string_view) { return Ok(Hex(g.color)); });
}

std::string Driver::Scene(Request&) {
  return Ok(std::to_string(engine_.ActiveSceneIndex()));
}

std::string Driver::Time(Request&) {
  // Converted before the division so that the fraction survives: 1,500,000 microseconds give 1.5.
  return Ok(Number(static_cast<double>(engine_.nowUs()) / kMicrosPerSecond));
}

std::string Driver::Rng(Request& r) {
  std::vector<int> values;
  for (std::string_view w = NextWord(r.rest); !w.empty(); w = NextWord(r.rest)) {
    int v = 0;
    if (!ParseInt(w, v)) {
      return Err("rng takes whole numbers, not '" + std::string(w) + "'");
    }
    values.push_back(v);
  }
  if (values.empty()) {
    return Err("rng needs at least one value");
  }
  // Reached only when every word has parsed, so "rng 3 x" queues nothing rather than just the 3.
  engine_.random().Script(values);
  return Ok();
}

std::string Driver::Pref(Request& r) {
  // The key is a single word; quotes have no meaning here, unlike in a PATH.
  const std::string key(NextWord(r.rest));
  if (key.empty()) {
    return Err(std::string(r.command) + " needs a KEY");
  }
  PrefStore& prefs = engine_.prefs();
  // One handler serves all the pref rows, and the command word picks the branch. Deletion is what
  // remains at the end, so a new pref row needs its own branch above it or it would delete the
  // key.
  const std::string_view command = r.command;
  if (command == "pref-int") {
    return Ok(std::to_string(prefs.GetInt(key)));
  }
  if (command == "pref-str") {
    const std::string v = prefs.GetString(key);
    return v.empty() ? Ok() : Ok(v);
  }
  if (command == "pref-has") {
    return Ok(Bool(prefs.HasKey(key)));
  }
  if (command == "pref-set-int") {
    int v = 0;
    if (!ParseInt(NextWord(r.rest), v)) {
      return Err("pref-set-int needs KEY and a 32-bit whole number");
    }
    prefs.SetInt(key, v);
    return Ok();
  }
  if (command == "pref-set-str") {
    // The rest of the line is stored as it stands; with nothing after the key, an empty text is
    // written.
    prefs.SetString(key, r.rest);
    return Ok();
  }
  prefs.DeleteKey(key);  // pref-del
  return Ok();
}

std::string Driver::Tree(Request& r) {
  const std::string_view path = NextPath(r.rest);
  std::ostringstream out;
  // A lambda cannot name itself, so it is passed to itself as self, and the stated void return
  // type lets it make that call. Each level indents by two spaces.
  auto line = [&](auto&& self, const GameObject* o, int depth) -> void {
    // The sign is the object's own flag, so a child marked + under a parent marked - is still
    // inactive for the active command.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o->name()
        << (o->activeSelf() ? " +" : " -");
    if (auto* t = o->GetComponent<crease::Text>()) {
      out << " \"" << OneLine(t->text) << '"';
    }
    if (auto* f = o->GetComponent<InputField>()) {
      out << " input=\"" << OneLine(f->text()) << '"';
    }
    if (auto* i = o->GetComponent<Image>(); i != nullptr && i->sprite != nullptr) {
      out << " [" << i->sprite->folder << i->sprite->name << ']';
    }
    out << '\n';
    for (std::size_t k = 0; k < o->childCount(); ++k) {
      self(self, o->GetChild(k), depth + 1);
    }
  };
  if (path.empty()) {
    for (std::size_t k = 0; k < engine_.rootCount(); ++k) {
      line(line, engine_.GetRoot(k), 0);
    }
  } else if (GameObject* o = engine_.Find(path)) {
    line(line, o, 0);
  } else {
    return Err("no object at " + std::string(path));
  }
  // Each object's line ends in a newline, so the ok stands on a line of its own and closes the
  // answer.
  return out.str() + "ok";
}

std::string Driver::Screenshot(Request& r) {
  if (!screenshot_) {
    return Err("screenshot needs a window (this game runs headless)");
  }
  // The whole rest of the line is the file name, so it may hold spaces and takes no quotes.
  const std::string file(r.rest);
  if (file.empty()) {
    return Err("screenshot needs a FILE");
  }
  // The callback returns the problem as text, and empty means success.
  const std::string problem = screenshot_(file);
  return problem.empty() ? Ok() : Err(problem);
}

// A script that only takes screenshots need not pay for drawing every frame between them.
std::string Driver::Draw(Request& r) {
  const std::string_view value = NextWord(r.rest);
  // Checked before the flag is touched, so a wrong word leaves drawing as it was.
  if (value != "on" && value != "off") {
    return Err("draw needs on or off");
  }
  drawFrames_ = value == "on";
  return Ok();
}

std::string Driver::Ads(Request& r) {
  // Gets the whole line, command word included, and may return no answer, which is then reported
  // as an unknown command.
  if (auto answer = ExecuteAdCommand(r.line)) {
    return *answer;
  }
  return Err("unknown command '" + std::string(r.command) + "'");
}

std::string Driver::Quit(Request&) {
  // Both the driver and the engine are told; Execute still returns, so the caller gets its ok.
  quit_ = true;
  engine_.Quit();
  return Ok();
}

}  // namespace crease
