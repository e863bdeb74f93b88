/*
 * Ties a uniquely named directory's lifetime to one object.
 */
#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

TemporaryDirectory::TemporaryDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern becomes the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code error;
    // With an error code, a failed removal doesn't throw, which would terminate here.
    std::filesystem::remove_all(path_, error);
}
