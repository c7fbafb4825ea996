// Small helpers the store tests share: a scratch folder, a log catcher, and a side door into the
// database file that does not go through the store.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDir.h"
#include "engine/Log.h"
#include "engine/store/OpenPrefStore.h"
#include "engine/store/SqlitePrefStore.h"

namespace crease::testing {

// Collects log lines for the life of the object instead of printing them.
class LogCapture {
 public:
  LogCapture() {
    previous_ = SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  std::string All() const {
    std::string all;
    for (const std::string& line : lines_) {
      all += line + "\n";
    }
    return all;
  }

 private:
  LogSink previous_;
  std::vector<std::string> lines_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::uintmax_t SizeOrZero(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// A plain SQLite connection, for checking the file from outside the store and for setting up files
// the store did not write.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs one or more statements; returns "" or the error.
  std::string Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) {
      return {};
    }
    std::string error = message ? message : "unknown error";
    sqlite3_free(message);
    return error;
  }

  // Runs sql; returns the first column of the first row, or "error: ..." when it fails.
  std::string Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      return std::string("error: ") + sqlite3_errmsg(db_);
    }
    std::string first;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      first = text ? text : "";
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      }
    }
    if (rc != SQLITE_DONE) {
      first = std::string("error: ") + sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return first;
  }

 private:
  sqlite3* db_ = nullptr;
};

inline std::string IntegrityCheck(const std::filesystem::path& file) {
  return RawDb(file).Query("PRAGMA integrity_check");
}

// The store in `dir`'s file of saved games, expected to open as it is; null when it did not.
inline std::unique_ptr<SqlitePrefStore> OpenStoreIn(const TempDir& dir) {
  SqlitePrefStore::OpenOutcome outcome = SqlitePrefStore::Open(dir / kPrefsFileName);
  EXPECT_EQ(outcome.status, SqlitePrefStore::OpenStatus::kOpened) << outcome.reason;
  return std::move(outcome.store);
}

}  // namespace crease::testing
