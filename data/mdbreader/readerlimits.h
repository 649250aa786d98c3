#pragma once

namespace natalis::reader {

// The limits the reader sets on itself before it touches a file: no core files from a reader that
// a damaged file brought down, an address-space cap (what the process has plus 128 MiB) so that a
// runaway allocation ends the reader and not the machine, and death with the process that started
// it. The parent is the one named by NATALIS_READER_PARENT, else the one at the start. False when
// the parent has already gone: the reader then ends at once.
bool ApplyReaderLimits();

} // namespace natalis::reader
