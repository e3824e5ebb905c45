#pragma once

#include <string>

#include "platform/base/encoding.h"
#include "platform/base/files.h"

namespace tresk {

/// Packs a log file for keeping or sending.
struct GZipFileCompressor {
  static void CompressFile(const std::string& fileName, const std::string& archiveFileName) {
    WriteFile(archiveFileName, Gzip(ReadFile(fileName)));
  }
};

}  // namespace tresk
