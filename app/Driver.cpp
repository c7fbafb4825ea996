#include "app/Driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "ads/AdDriverCommands.h"
#include "engine/compat/Charconv.h"
#include "engine/ui/Graphic.h"

namespace crease {

namespace {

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

std::string Ok(std::string_view value = {}) {
  return value.empty() ? "ok" : "ok " + OneLine(value);
}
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
  return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestStep;
}

bool ParseInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

std::string Number(double v) {
  std::ostringstream s;
  s.precision(9);
  s << v;
  return s.str();
}

std::string Hex(Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

const char* Bool(bool b) {
  return b ? "true" : "false";
}

}  // namespace

Driver::Driver(Engine& engine, std::function<void()> frame,
               std::function<std::string(const std::string&)> screenshot)
    : engine_(engine), frame_(std::move(frame)), screenshot_(std::move(screenshot)) {}

std::string Driver::Step(double seconds) {
  const std::int64_t target = engine_.nowUs() + SecondsToMicros(seconds);
  while (engine_.nowUs() < target && !engine_.quitRequested()) {
    frame_();
  }
  return Ok();
}

std::string Driver::Wait(std::string_view path, double seconds) {
  const std::int64_t deadline = engine_.nowUs() + SecondsToMicros(seconds);
  for (;;) {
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

std::string Driver::Tree(std::string_view path) const {
  std::ostringstream out;
  auto line = [&](auto&& self, const GameObject* o, int depth) -> void {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o->name()
        << (o->activeSelf() ? " +" : " -");
    if (auto* t = o->GetComponent<Text>()) {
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
    for (std::size_t r = 0; r < engine_.rootCount(); ++r) {
      line(line, engine_.GetRoot(r), 0);
    }
  } else if (GameObject* o = engine_.Find(path)) {
    line(line, o, 0);
  } else {
    return Err("no object at " + std::string(path));
  }
  return out.str() + "ok";
}

std::string Driver::Execute(std::string_view input) {
  if (!input.empty() && input.back() == '\r') {
    input.remove_suffix(1);
  }
  std::string_view rest = input;
  const std::string_view command = NextWord(rest);
  if (command.empty()) {
    return Err("empty command");
  }

  // Commands on one object: find it first, with one message for every command.
  auto object = [&](std::string_view path, std::string& error) -> GameObject* {
    if (path.empty()) {
      error = Err(std::string(command) + " needs a PATH");
      return nullptr;
    }
    GameObject* o = engine_.Find(path);
    if (o == nullptr) {
      error = Err("no object at " + std::string(path));
    }
    return o;
  };
  std::string error;

  if (command == "step") {
    double s = 0;
    if (!ParseSeconds(NextWord(rest), s)) {
      return Err("step needs SECONDS, a number from 0 to 86400");
    }
    return Step(s);
  }
  if (command == "wait") {
    const std::string_view path = NextPath(rest);
    double s = 0;
    if (path.empty() || !ParseSeconds(NextWord(rest), s)) {
      return Err("wait needs PATH and SECONDS");
    }
    return Wait(path, s);
  }
  if (command == "click") {
    const std::string_view path = NextPath(rest);
    GameObject* o = object(path, error);
    if (o == nullptr) {
      return error;
    }
    auto* button = o->GetComponent<Button>();
    if (button == nullptr) {
      return Err(std::string(path) + " is not a button");
    }
    if (!o->activeInHierarchy() || !button->enabled()) {
      return Err(std::string(path) + " is not active");
    }
    if (!button->interactable) {
      return Err(std::string(path) + " is not interactable");
    }
    button->onClick.Invoke();
    return Ok();
  }
  if (command == "type") {
    const std::string_view path = NextPath(rest);
    GameObject* o = object(path, error);
    if (o == nullptr) {
      return error;
    }
    auto* field = o->GetComponent<InputField>();
    if (field == nullptr) {
      return Err(std::string(path) + " is not an input field");
    }
    if (!o->activeInHierarchy()) {
      return Err(std::string(path) + " is not active");
    }
    field->SetText(std::string(rest));
    field->onEndEdit.Invoke(field->text());
    return Ok();
  }
  if (command == "text") {
    const std::string_view path = NextPath(rest);
    GameObject* o = object(path, error);
    if (o == nullptr) {
      return error;
    }
    if (auto* t = o->GetComponent<Text>()) {
      return t->text.empty() ? Ok() : Ok(t->text);
    }
    if (auto* f = o->GetComponent<InputField>()) {
      return Ok(f->text());
    }
    return Err(std::string(path) + " has no text");
  }
  if (command == "active") {
    GameObject* o = object(NextPath(rest), error);
    return o == nullptr ? error : Ok(Bool(o->activeInHierarchy()));
  }
  if (command == "interactable") {
    const std::string_view path = NextPath(rest);
    GameObject* o = object(path, error);
    if (o == nullptr) {
      return error;
    }
    auto* button = o->GetComponent<Button>();
    return button == nullptr ? Err(std::string(path) + " is not a button") : Ok(Bool(button->interactable));
  }
  if (command == "sprite" || command == "fill" || command == "color") {
    const std::string_view path = NextPath(rest);
    GameObject* o = object(path, error);
    if (o == nullptr) {
      return error;
    }
    if (command == "color") {
      if (auto* g = o->GetComponent<Graphic>()) {
        return Ok(Hex(g->color));
      }
      return Err(std::string(path) + " is not drawn");
    }
    auto* image = o->GetComponent<Image>();
    if (image == nullptr) {
      return Err(std::string(path) + " is not an image");
    }
    if (command == "fill") {
      return Ok(Number(image->fillAmount()));
    }
    return image->sprite == nullptr ? Ok() : Ok(image->sprite->name);
  }
  if (command == "scene") {
    return Ok(std::to_string(engine_.ActiveSceneIndex()));
  }
  if (command == "time") {
    return Ok(Number(static_cast<double>(engine_.nowUs()) / kMicrosPerSecond));
  }
  if (command == "rng") {
    std::vector<int> values;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
      int v = 0;
      if (!ParseInt(w, v)) {
        return Err("rng takes whole numbers, not '" + std::string(w) + "'");
      }
      values.push_back(v);
    }
    if (values.empty()) {
      return Err("rng needs at least one value");
    }
    engine_.random().Script(values);
    return Ok();
  }
  if (command.starts_with("pref-")) {
    const std::string key(NextWord(rest));
    if (key.empty()) {
      return Err(std::string(command) + " needs a KEY");
    }
    PrefStore& prefs = engine_.prefs();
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
      if (!ParseInt(NextWord(rest), v)) {
        return Err("pref-set-int needs KEY and a 32-bit whole number");
      }
      prefs.SetInt(key, v);
      return Ok();
    }
    if (command == "pref-set-str") {
      prefs.SetString(key, rest);
      return Ok();
    }
    if (command == "pref-del") {
      prefs.DeleteKey(key);
      return Ok();
    }
  }
  if (command == "tree") {
    return Tree(NextPath(rest));
  }
  if (command == "screenshot") {
    if (!screenshot_) {
      return Err("screenshot needs a window (this game runs headless)");
    }
    const std::string file(rest);
    if (file.empty()) {
      return Err("screenshot needs a FILE");
    }
    const std::string problem = screenshot_(file);
    return problem.empty() ? Ok() : Err(problem);
  }
  if (command == "quit") {
    quit_ = true;
    engine_.Quit();
    return Ok();
  }
  if (auto answer = ExecuteAdCommand(input)) {
    return *answer;
  }
  return Err("unknown command '" + std::string(command) + "'");
}

}  // namespace crease
