#ifndef QM_TOOLS_COMMON_TOOLSUPPORT_H
#define QM_TOOLS_COMMON_TOOLSUPPORT_H

// Small helpers shared by the data-file tools: an iconv converter that turns
// one character at a time, and a file writer that never leaves a partial file
// behind (the build would take a half-written output for an up-to-date one).

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <iconv.h>

namespace qm::tools {

/// Prints "<tool>: <message>" to the error stream; returns the failure exit code.
inline int fail(std::string_view tool, std::string_view message) {
  std::cerr << tool << ": " << message << '\n';
  return 1;
}

/**
 * @brief One iconv conversion direction, converting whole short texts.
 *
 * Each call starts from the initial shift state, so one failed character does
 * not disturb the next.
 */
class IconvConverter final {
public:
  IconvConverter(const char* to, const char* from) : mCd(iconv_open(to, from)) {
    if (!isOpen()) {
      mError = std::string("iconv cannot convert ") + from + " to " + to + ": " +
               std::strerror(errno);
    }
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter() {
    if (isOpen()) iconv_close(mCd);
  }

  bool isOpen() const noexcept { return mCd != reinterpret_cast<iconv_t>(-1); }
  /// Why the converter could not be opened (empty when it is open).
  const std::string& error() const noexcept { return mError; }

  /// The converted bytes, or nothing when the input has no complete mapping.
  std::optional<std::string> convert(std::string_view input) {
    iconv(mCd, nullptr, nullptr, nullptr, nullptr);
    std::string in(input);
    char out[64];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = in.size();
    std::size_t outLeft = sizeof out;
    if (iconv(mCd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    // Flush a pending shift sequence, if the target encoding has one.
    if (iconv(mCd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, outPtr);
  }

private:
  iconv_t mCd;
  std::string mError;
};

/// Writes the bytes to path through a temporary file renamed into place.
/// Returns an error message on failure.
inline std::optional<std::string> writeFileAtomically(const std::string& path,
                                                      std::string_view bytes) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + tmp;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(tmp.c_str());
      return "cannot write " + tmp;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    std::remove(tmp.c_str());
    return "cannot rename " + tmp + " to " + path + ": " + reason;
  }
  return std::nullopt;
}

}  // namespace qm::tools

#endif  // QM_TOOLS_COMMON_TOOLSUPPORT_H
