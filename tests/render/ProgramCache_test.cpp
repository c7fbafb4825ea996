// Programs kept between runs as the driver's binaries: one linked once is read back from its file
// on the next link, and a file that is damaged or cut short is linked again from the sources and
// written anew, never trusted.
#if CREASE_HAS_WINDOW

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestWindow.h"
#include "app/Window.h"
#include "common/TempDir.h"
#include "render/Gl.h"

namespace crease::testing {
namespace {

const char* kVertex = R"(#version 300 es
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
const char* kRed = R"(#version 300 es
precision mediump float;
uniform vec4 uRed;
out vec4 fragColor;
void main() { fragColor = uRed; }
)";
const char* kBlue = R"(#version 300 es
precision mediump float;
uniform vec4 uBlue;
out vec4 fragColor;
void main() { fragColor = uBlue; }
)";

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path());
  }
  return files;
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Links the sources and tells which of the two uniforms the program has.
std::string Linked(const char* fragment) {
  std::string error;
  const GLuint program = render::LinkProgram(kVertex, fragment, error);
  EXPECT_NE(program, 0u) << error;
  const std::string has = glGetUniformLocation(program, "uRed") >= 0    ? "red"
                          : glGetUniformLocation(program, "uBlue") >= 0 ? "blue"
                                                                        : "neither";
  glDeleteProgram(program);
  return has;
}

TEST(ProgramCache, AProgramIsReadBackFromItsFileAndABadFileIsLinkedAgain) {
  TestWindow test;
  if (test.skip) {
    GTEST_SKIP() << *test.skip;
  }
  ASSERT_NE(test.window, nullptr) << test.error;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) {
    GTEST_SKIP() << "this driver keeps no program binaries";
  }
  TempDir dir;
  const std::filesystem::path folder = dir / "programs";
  render::KeepProgramsIn(folder);

  EXPECT_EQ(Linked(kBlue), "blue");
  ASSERT_EQ(Files(folder).size(), 1u);
  const std::string blue = Read(Files(folder)[0]);
  std::filesystem::remove(Files(folder)[0]);
  EXPECT_EQ(Linked(kRed), "red");
  ASSERT_EQ(Files(folder).size(), 1u);
  const std::filesystem::path redFile = Files(folder)[0];
  const std::string red = Read(redFile);
  ASSERT_NE(red, blue);

  // The file is what the next link uses: the red program's file holding the blue program's binary
  // gives the blue program.
  Write(redFile, blue);
  EXPECT_EQ(Linked(kRed), "blue");

  // Damaged or cut short, it is not trusted: the sources are linked again and the file written anew.
  std::string flipped = red;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  for (const std::string& bad : {std::string("not a program at all"), red.substr(0, red.size() / 2),
                                 red + "trailing", flipped, std::string()}) {
    Write(redFile, bad);
    EXPECT_EQ(Linked(kRed), "red");
    EXPECT_EQ(Read(redFile), red);
  }
  EXPECT_EQ(Files(folder).size(), 1u);  // nothing left half written beside it

  // Where the folder cannot be made, programs are still linked.
  Write(dir / "file", "in the way");
  render::KeepProgramsIn(dir / "file" / "programs");
  EXPECT_EQ(Linked(kRed), "red");
  render::KeepProgramsIn({});
}

}  // namespace
}  // namespace crease::testing

#endif  // CREASE_HAS_WINDOW
