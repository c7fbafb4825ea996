// The automation driver: one command per line in, exactly one answer line out ("ok", "ok VALUE"
// or "err MESSAGE"; `tree` alone answers with several lines, the last being "ok"). A command that
// changes state acts at once, before the next frame; `step` answers after its frames have run and
// committed. Scripts outside the code rely on this protocol: extend it only by adding commands.
//
// The commands are one table (name, arguments, one line of help, handler); `crease --help` and
// the README's list of commands are written from it.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace crease {

class Button;
class GameObject;
class UiInput;

class Driver {
 public:
  // `frame` runs one frame (headless: a fixed 1/60 s step); `screenshot` saves the window, or is
  // empty when there is none.
  Driver(Engine& engine, std::function<void()> frame,
         std::function<std::string(const std::string&)> screenshot = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  std::string Execute(std::string_view line);
  bool quitRequested() const { return quit_; }
  // Whether the frames that commands run are to be shown in the window (`draw off` stops it).
  bool drawsFrames() const { return drawFrames_; }

  // What a command is told by: its name, the rest of its line, and the whole line.
  struct Request {
    std::string_view command;
    std::string_view rest;
    std::string_view line;
  };
  struct Command {
    std::string_view name;
    std::string_view arguments;  // as written in the help: "PATH SECONDS", "[PATH]", "" for none
    std::string_view help;       // one line: what it does or answers
    std::string (Driver::*handler)(Request&);
  };
  static std::span<const Command> Commands();
  // The commands as help lines ("  step SECONDS      runs frames …"), one per command.
  static std::string HelpText();
  // The commands as the rows of a Markdown table ("| `step SECONDS` | runs frames … |").
  static std::string MarkdownTable();

 private:
  struct OneCommit;
  static const Command kCommands[];

  GameObject* Object(const Request& request, std::string_view path, std::string& error) const;
  template <typename Fn>
  std::string OnObject(Request& r, Fn&& fn);
  template <typename T, typename Fn>
  std::string OnComponent(Request& r, std::string_view missing, Fn&& fn);

  std::string Step(Request& r);
  std::string Wait(Request& r);
  std::string Click(Request& r);
  std::string WaitClickable(Request& r);
  std::string ClickRefusal(GameObject& o, Button& button, std::string_view path) const;
  std::string Type(Request& r);
  std::string Text(Request& r);
  std::string Active(Request& r);
  std::string Interactable(Request& r);
  std::string Sprite(Request& r);
  std::string Fill(Request& r);
  std::string Colour(Request& r);
  std::string Scene(Request& r);
  std::string Time(Request& r);
  std::string Rng(Request& r);
  std::string Pref(Request& r);
  std::string Tree(Request& r);
  std::string Screenshot(Request& r);
  std::string Draw(Request& r);
  std::string Ads(Request& r);
  std::string Quit(Request& r);

  std::string RunFor(double seconds);

  Engine& engine_;
  std::function<void()> frame_;
  std::function<std::string(const std::string&)> screenshot_;
  std::unique_ptr<UiInput> pointer_;  // taps as a user's finger would make them
  bool quit_ = false;
  bool drawFrames_ = true;
};

}  // namespace crease
