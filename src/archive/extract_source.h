// Extraction from any source (the file behind extractAll, or memory in tests).
#pragma once

#include <memory>

#include "archive/archive.h"
#include "archive/member.h"
#include "archive/source.h"

namespace archive {

Format detectFormat(Source& src);
// The reader for a detected format; throws FormatError when its directory cannot be found.
std::unique_ptr<Reader> openReader(Source& src, Format format);
ExtractReport extractFrom(Source& src, const std::filesystem::path& dest, const ExtractOptions& options);

}  // namespace archive
