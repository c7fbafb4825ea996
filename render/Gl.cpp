/*
 * Builds shader programs and sizes off-screen render targets for the GL renderer. LinkProgram
 * first looks for a driver binary kept on disk under a hash of the driver and both sources, and
 * compiles only when none is accepted, then keeps the result for later. KeepProgramsIn sets the
 * folder and driver hash that this lookup shares, so it has to run before the links that are to
 * benefit. TextureTarget rebuilds its attachments when the requested size changes and drops them
 * all when it cannot. Everything here needs a current GL context, except releasing a target that
 * holds nothing.
 */
#if CREASE_HAS_WINDOW

#include "render/Gl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace crease::render {

namespace {

// Where programs are kept, and the hash of the driver that made them (empty: not kept).
struct ProgramKeeping {
  std::filesystem::path folder;
  std::uint64_t driver = 0;
};
ProgramKeeping& Keeping() {
  static ProgramKeeping keeping;
  return keeping;
}

// A kept program's file: this header, then the driver's binary.
constexpr char kProgramMagic[8] = {'C', 'R', 'P', 'R', 'O', 'G', '0', '1'};
// Written to disk as raw bytes in the machine's own byte order. A change of layout needs a new
// magic, or old files would be misread.
struct ProgramHeader {
  char magic[8];
  std::uint32_t format;
  std::uint32_t length;
};
constexpr std::uint32_t kLongestProgram = 16u << 20;

// Chains: the result of one text is the starting hash of the next. A null text counts as an empty
// one, which still changes the hash through the closing step.
std::uint64_t Fnv1a(std::uint64_t hash, const char* text) {
  for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001b3ull;
  }
  return (hash ^ 0xffu) * 0x100000001b3ull;  // ends each text, so "ab"+"c" is not "a"+"bc"
}

// The file of the program of these sources on this driver; empty when programs are not kept.
std::filesystem::path ProgramFile(const char* vertexSource, const char* fragmentSource) {
  const ProgramKeeping& keeping = Keeping();
  if (keeping.folder.empty()) {
    return {};
  }
  // An edited shader or an updated driver gives another file name, so a stale binary is simply not
  // found. The old file stays on disk.
  const std::uint64_t hash = Fnv1a(Fnv1a(keeping.driver, vertexSource), fragmentSource);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(hash));
  return keeping.folder / name;
}

// The program kept in `file`, or 0 when there is none this driver takes.
GLuint ReadProgram(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  ProgramHeader header{};
  // The length is checked before it sizes the buffer, so a damaged header cannot ask for more than
  // 16 MiB.
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.magic, kProgramMagic, sizeof kProgramMagic) != 0 || header.length == 0 ||
      header.length > kLongestProgram) {
    return 0;
  }
  std::vector<char> binary(header.length);
  // The file must end exactly where the header says: a short read or one byte too many rejects it.
  if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) || in.peek() != EOF) {
    return 0;
  }
  const GLuint program = glCreateProgram();
  // A driver may refuse a binary it made earlier. That shows only in the link status, and the
  // caller then compiles from source.
  glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Keeps the linked `program` in `file`, whole or not at all; quiet when it cannot.
void WriteProgram(GLuint program, const std::filesystem::path& file) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<std::uint32_t>(length) > kLongestProgram) {
    return;
  }
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, binary.data());
  if (written <= 0) {
    return;
  }
  ProgramHeader header{};
  std::memcpy(header.magic, kProgramMagic, sizeof kProgramMagic);
  header.format = format;
  // The count the driver actually wrote, not the size it announced, since the reader compares this
  // with the end of the file.
  header.length = static_cast<std::uint32_t>(written);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path part = file;
  part += ".part";
  {
    // The inner scope closes the stream before the rename. A failed flush removes the partial
    // file, so the final name never receives it.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(binary.data(), written);
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
  }
}

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so an object with no log gives an empty string rather than a read
  // past the buffer.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

void KeepProgramsIn(const std::filesystem::path& folder) {
  ProgramKeeping& keeping = Keeping();
  // Cleared first, so a call that returns early also turns off keeping set up by a previous call.
  keeping = {};
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (folder.empty() || formats <= 0) {
    return;  // nowhere to keep them, or a driver with no binary format
  }
  keeping.folder = folder;
  keeping.driver = 0xcbf29ce484222325ull;
  for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    keeping.driver = Fnv1a(keeping.driver, reinterpret_cast<const char*>(glGetString(name)));
  }
}

// Returns a program the caller must delete, or 0 with `error` filled in. A failure to read or
// write the kept file is not an error.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const std::filesystem::path file = ProgramFile(vertexSource, fragmentSource);
  if (!file.empty()) {
    if (const GLuint kept = ReadProgram(file); kept != 0) {
      return kept;
    }
  }
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (vs == 0) {
    return 0;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  if (!file.empty()) {
    // The hint takes effect at the next link, so it must come before glLinkProgram.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  }
  glLinkProgram(program);
  // A shader still attached lives as long as its program, with the whole of its compiled form;
  // the linked program needs neither.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    // The log belongs to the program and has to be read before the delete.
    error = "shader link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  if (!file.empty()) {
    WriteProgram(program, file);
  }
  return program;
}

namespace {

// Storage is immutable with a single level, so a new size needs a new texture. Leaves no 2D
// texture bound on the active unit.
GLuint NearestTexture(GLenum format, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

// When the size already fits, no GL state is touched. Otherwise the old picture is lost,
// framebuffer 0 ends up bound, and `remade` tells the caller to draw everything again.
bool TextureTarget::Fit(int width, int height, bool* remade) {
  if (remade != nullptr) {
    *remade = false;
  }
  if (framebuffer_ != 0 && width == width_ && height == height_) {
    return true;
  }
  Release();
  if (width <= 0 || height <= 0) {
    return false;
  }
  if (remade != nullptr) {
    *remade = true;
  }
  // The texture helper binds on the active unit, so only unit 0 loses its binding.
  glActiveTexture(GL_TEXTURE0);
  colour_ = NearestTexture(GL_RGBA8, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  // Depth comes either as a texture that shaders can sample, without stencil, or as a renderbuffer
  // with stencil that they cannot.
  if (depth_ == Depth::Texture) {
    depthTexture_ = NearestTexture(GL_DEPTH_COMPONENT24, width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  } else {
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  // Recorded only once the framebuffer is complete. After a failure the size stays 0 x 0 and the
  // next call tries again.
  width_ = width;
  height_ = height;
  return true;
}

void TextureTarget::Release() {
  if (framebuffer_ == 0 && colour_ == 0 && depthTexture_ == 0 && depthStencil_ == 0) {
    return;
  }
  // GL ignores the name 0 in deletes, so a half-built target or the unused kind of depth needs no
  // special case.
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depthStencil_);
  glDeleteTextures(1, &depthTexture_);
  glDeleteTextures(1, &colour_);
  framebuffer_ = colour_ = depthTexture_ = depthStencil_ = 0;
  width_ = height_ = 0;
}

}  // namespace crease::render

#endif  // CREASE_HAS_WINDOW
