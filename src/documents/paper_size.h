#pragma once

#include <optional>
#include <string_view>

#include "records/document_setup.h"

namespace musurvey {

// The paper the way Debian's paperconf chooses it: the PAPERSIZE variable when it is set and not
// empty, else the first word of /etc/papersize that is not in a comment ("#" lines), else Letter.
// A name other than a4 or letter (in any case) gives Letter too: those are the two sizes made.
PaperSize choosePaperSize(std::optional<std::string_view> papersizeVariable,
                          std::optional<std::string_view> papersizeFile);

// The paper this host's PAPERSIZE and /etc/papersize choose.
PaperSize hostPaperSize();

}  // namespace musurvey
