// The preference store: integers and texts under keys, kept between runs.
//
// Reads see every earlier write at once. A key holds one type: setting an integer on a text key
// replaces the text, and the other way round. A missing key, or a key of the other type, reads as
// 0 or as the empty text. Backends make the writes durable at Commit(), which the engine calls at
// the end of every frame, so a frame's changes land together or not at all (a backend may do the
// writing on a thread of its own, in the order of the commits: WaitForWrites() waits for it).
#pragma once

#include <string>
#include <string_view>

namespace crease {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  // Makes every write since the last commit durable as one unit. Cheap when nothing changed.
  virtual void Commit() = 0;
  // A quiet moment (scene load, panel switch): the backend may fold its journal back now.
  virtual void Checkpoint() {}
  // Returns once every commit made so far has reached the disk or failed. Only a backend that
  // writes on a thread of its own has anything to wait for.
  virtual void WaitForWrites() {}
  // Commit() and WaitForWrites() in one, for a caller that is about to report the writes as made.
  virtual void CommitAndWait() {
    Commit();
    WaitForWrites();
  }
};

}  // namespace crease
