#pragma once
// A data file read at offsets (.dict, .dict.dz): dictzip files by their chunk table, other gzip
// files by inflating from the start, plain files as they are.
#include <cstdint>
#include <memory>
#include <string>

#include "tools/import/ImportError.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

class DataFile {
 public:
  virtual ~DataFile() = default;
  // `size` bytes at `offset`; ImportError at `where` when they run past the end of the data.
  virtual std::string read(std::uint64_t offset, std::uint64_t size, const Place& where) = 0;
};

std::unique_ptr<DataFile> openDataFile(const std::string& path);

}  // namespace kardyl::import
