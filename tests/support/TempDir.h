#ifndef QM_TESTS_SUPPORT_TEMPDIR_H
#define QM_TESTS_SUPPORT_TEMPDIR_H

#include <string>
#include <string_view>

namespace qm::tests {

/// A fresh folder under the system's temporary directory, removed with everything
/// in it when the object goes.
class TempDir final {
public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::string& path() const noexcept { return mPath; }
  /// The path of a file in the folder.
  std::string file(std::string_view name) const;
  /// Writes a file in the folder (bytes as given) and returns its path.
  std::string write(std::string_view name, std::string_view bytes) const;

private:
  std::string mPath;
};

}  // namespace qm::tests

#endif
