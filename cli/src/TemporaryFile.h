#pragma once

namespace cli {

// A file of this process alone, with no name (in TMPDIR, else /tmp), read and written through
// the descriptor returned, and gone once it is closed; -1 with errno set when none can be made.
int UnnamedTemporaryFile();

} // namespace cli
